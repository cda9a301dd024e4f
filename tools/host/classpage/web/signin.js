// The sign-in form: posts the password and, once the host has set the session cookie, loads the
// page again, which the host now answers with the class report.
'use strict';

document.addEventListener('DOMContentLoaded', () => {
  VelmoraLanguage.wire(document, () => { document.title = VelmoraLanguage.text('signInTitle'); });
  document.title = VelmoraLanguage.text('signInTitle');
  const form = document.getElementById('signin');
  const message = document.getElementById('message');
  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    message.textContent = '';
    const button = form.querySelector('button');
    button.disabled = true;
    try {
      const answer = await fetch('api/signin', {
        method: 'POST',
        headers: {'Content-Type': 'application/json'},
        body: JSON.stringify({password: document.getElementById('password').value}),
        credentials: 'same-origin',
      });
      if (answer.status === 204) {
        location.reload();
        return;
      }
      if (answer.status === 429)
        message.textContent = VelmoraLanguage.text('wait', {s: answer.headers.get('Retry-After') || '1'});
      else if (answer.status === 503)
        message.textContent = VelmoraLanguage.text('noPassword');
      else
        message.textContent = VelmoraLanguage.text('wrongPassword');
    } catch (e) {
      message.textContent = VelmoraLanguage.text('failed');
    } finally {
      button.disabled = false;
    }
  });
});
