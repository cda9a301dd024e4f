#!/usr/bin/python3
"""The teacher's class page in a real browser (Debian's chromium through chromedriver and
python3-selenium), against the real velmora-host on a free loopback port.

Pupils' PCs deliver usage records as the reports client sends them: the body a JSON object of
texts, to the write proxy's two routes. The teacher is refused without the password, signs in,
sees the pupil, opens the pupil, switches to Hindi, downloads the pupil's records as CSV and finds
exactly the records delivered; the language is remembered; signing out closes the page again.
Screenshots of every view at 1366x768 and at a phone's 390x844 are kept in --artifacts.
"""

import argparse
import csv
import datetime
import glob
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request

from selenium import webdriver
from selenium.common.exceptions import StaleElementReferenceException, TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ready
from selenium.webdriver.support.ui import WebDriverWait

PASSWORD = 'blackboard-and-chalk'
NGO = 'NGO7'
PROJECT = 'PRJ3'

# The installation's token, which the pupils' PCs send and the host's relay takes (its setting
# VELMORA_RELAY_TOKEN); the teacher's password is another credential.
RELAY_TOKEN = 'class-page-test-token'


def record(timestamp, app_id, user_id, username, class_id, subject, category, kind, content, name, time_ms,
           mastery=None, pages=None, topic=''):
    """A usage record's upload body as a pupil's PC builds it: every value a text, trimmed by kind."""
    body = {
        'timestamp': str(timestamp), 'board': 'cbse', 'language': 'hi' if class_id == '6' else 'en', 'class': class_id,
        'category_id': category, 'content_id': content, 'content_name': name, 'time': str(time_ms), 'user_id': user_id,
        'platform_type': 'windows', 'mastery': '0.0', 'topic_name': topic, 'topicID': content + '-topic',
        'username': username, 'content_type': kind, 'pages_read': '0', 'total_pages': '0', 'subject_id': subject[0],
        'subject_name': subject[1], 'marks': '0.0', 'app_id': app_id, 'project_id': PROJECT,
    }
    if kind in ('video', 'audio', 'html'):
        for key in ('pages_read', 'total_pages', 'mastery', 'marks'):
            del body[key]
    elif kind == 'pdf':
        del body['marks'], body['mastery']
        body['pages_read'], body['total_pages'] = str(pages[0]), str(pages[1])
    elif category == 'practice':
        del body['marks'], body['pages_read'], body['total_pages']
        body['mastery'] = str(mastery)
    return body


def routes(body):
    tail = f"{NGO}/{body['app_id']}_75S{body['timestamp']}"
    return [f'/reports/quorvel/raw_usage/{tail}', f'/reports/quorvel/raw_usage_unprocessed/{tail}']


def class_records(now_ms):
    maths = ('maths', 'गणित')
    science = ('science', 'Science')
    asha = dict(app_id='PC-01', user_id='7', username='आशा वर्मा', class_id='6')
    ravi = dict(app_id='PC-02', user_id='7', username='Ravi Kumar', class_id='7')
    day = 24 * 3600 * 1000
    return [
        record(now_ms - 3 * day, **asha, subject=maths, category='video', kind='video', content='v-1', name='भिन्न: परिचय',
               time_ms=600000),
        record(now_ms - 3 * day + 700000, **asha, subject=maths, category='practice', kind='assessment', content='p-1',
               name='भिन्न अभ्यास', time_ms=240000, mastery=33, topic='भिन्न'),
        record(now_ms - 2 * day, **asha, subject=maths, category='practice', kind='assessment', content='p-1',
               name='भिन्न अभ्यास', time_ms=300000, mastery=100, topic='भिन्न'),
        record(now_ms - 2 * day + 400000, **asha, subject=science, category='book', kind='pdf', content='b-1',
               name='Light and Shadows', time_ms=125000, pages=(4, 12)),
        record(now_ms - day, **asha, subject=science, category='practice', kind='assessment', content='p-2',
               name='Magnets practice', time_ms=90000, mastery=25, topic='Magnets'),
        record(now_ms - 5 * 3600 * 1000, **asha, subject=science, category='simulation', kind='html', content='s-1',
               name='Circuit lab', time_ms=410000),
        record(now_ms - 2 * day + 5000, **ravi, subject=maths, category='video', kind='video', content='v-1',
               name='भिन्न: परिचय', time_ms=520000),
        record(now_ms - day + 5000, **ravi, subject=maths, category='practice', kind='assessment', content='p-1',
               name='भिन्न अभ्यास', time_ms=200000, mastery=0, topic='भिन्न'),
    ]


def deliver_through_relay(base, bodies):
    """Each record to both routes, as a pupil's PC uploads it."""
    for body in bodies:
        for route in routes(body):
            request = urllib.request.Request(
                base + '/firebase/call/post?' + urllib.parse.urlencode({'firebaseRoute': route}),
                data=json.dumps(body).encode('utf-8'), method='POST',
                headers={'Authorization': RELAY_TOKEN, 'Content-Type': 'application/json'})
            with urllib.request.urlopen(request, timeout=10) as answer:
                assert answer.status == 200, f'the relay answered {answer.status} for {route}'


def start_host(program, folder, state):
    drive = os.path.join(folder, 'drive')
    os.makedirs(os.path.join(drive, '.Tarsel_content', 'offlinetab'), exist_ok=True)
    setting = subprocess.run([program, '--set-teacher-password', '--state', state], input=PASSWORD + '\n',
                             capture_output=True, text=True, timeout=60)
    assert setting.returncode == 0, setting.stderr
    environment = dict(os.environ, VELMORA_RELAY_TOKEN=RELAY_TOKEN)
    host = subprocess.Popen([program, '--drive', drive, '--listen', '127.0.0.1', '--port', '0', '--state', state],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=environment)
    line = host.stdout.readline()
    found = re.search(r' on http://([0-9.]+):(\d+)', line)
    assert found, f'velmora-host did not start: {line}'
    return host, f'http://{found.group(1)}:{found.group(2)}'


def browser(downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ('--headless=new', '--no-sandbox', '--disable-dev-shm-usage', '--disable-gpu',
                     '--window-size=1366,768', '--lang=en-IN', '--force-device-scale-factor=1'):
        options.add_argument(argument)
    options.add_experimental_option('prefs', {
        'download.default_directory': downloads, 'download.prompt_for_download': False,
        'safebrowsing.enabled': False})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.execute_cdp_cmd('Page.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
    return driver


class Walk:
    def __init__(self, driver, base, artifacts):
        self.driver = driver
        self.base = base
        self.artifacts = artifacts
        self.wait = WebDriverWait(driver, 20)
        self.resize(1366, 768)

    def open(self, path):
        self.driver.get(self.base + path)

    def find(self, css):
        return self.wait.until(ready.visibility_of_element_located((By.CSS_SELECTOR, css)))

    def click(self, css, by=By.CSS_SELECTOR):
        """Clicks the element, found again if the page drew its view anew meanwhile (it does
        after a change of size, as a screenshot makes); returns its address, if a link."""
        for _ in range(10):
            try:
                element = self.wait.until(ready.element_to_be_clickable((by, css)))
                address = element.get_attribute('href')
                element.click()
                return address
            except StaleElementReferenceException:
                time.sleep(0.2)
        raise AssertionError(f'{css} kept being drawn anew')

    def text_of(self, css, text):
        self.wait.until(ready.text_to_be_present_in_element((By.CSS_SELECTOR, css), text))

    def resize(self, width, height):
        """The page's viewport, as a PC's window or a phone's screen (a phone's narrower than a
        desktop window may be)."""
        self.size = (width, height)
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': width < 600})

    def shot(self, name):
        # The whole page, as tall as it is, at the viewport's width.
        width, height = self.size
        full = self.driver.execute_script('return document.documentElement.scrollHeight')
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': max(height, min(full, 8000)), 'deviceScaleFactor': 1, 'mobile': width < 600})
        time.sleep(0.3)
        self.driver.save_screenshot(os.path.join(self.artifacts, name + '.png'))
        self.resize(width, height)

    def api_status(self, path):
        """The status the page's own origin gets for a route, with the browser's cookies."""
        return self.driver.execute_async_script(
            'const done = arguments[arguments.length - 1];'
            'fetch(arguments[0], {credentials: "same-origin"}).then((a) => done(a.status), () => done(0));', path)


def expected_csv_rows(bodies, app_id, user_id):
    rows = []
    for body in sorted((b for b in bodies if b['app_id'] == app_id and b['user_id'] == user_id),
                       key=lambda b: -int(b['timestamp'])):
        when = datetime.datetime.fromtimestamp(int(body['timestamp']) / 1000).strftime('%Y-%m-%d %H:%M')
        rows.append([when, body['subject_name'], body['content_name'], body['category_id'],
                     f"{int(body['time']) / 60000:.1f}", body.get('pages_read', ''), body.get('total_pages', ''),
                     body.get('mastery', '')])
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--host', required=True)
    parser.add_argument('--artifacts', required=True)
    arguments = parser.parse_args()
    os.makedirs(arguments.artifacts, exist_ok=True)
    for old in glob.glob(os.path.join(arguments.artifacts, '*.png')):
        os.remove(old)

    with tempfile.TemporaryDirectory() as folder:
        state = os.path.join(folder, 'state')
        downloads = os.path.join(folder, 'downloads')
        os.makedirs(downloads)
        bodies = class_records(int(time.time() * 1000))
        host, base = start_host(arguments.host, folder, state)
        driver = None
        try:
            deliver_through_relay(base, bodies)
            driver = browser(downloads)
            walk = Walk(driver, base, arguments.artifacts)

            # Without the password: the sign-in form, a wrong password refused, no data reachable.
            walk.open('/class/')
            walk.find('#password')
            walk.shot('01-signin-1366')
            assert 'आशा' not in driver.page_source
            for route in ('api/class', 'api/pupil?pc=PC-01&user=7', 'api/csv?view=class&table=pupils', 'app.js'):
                assert walk.api_status(route) == 401, route
            walk.find('#password').send_keys('not-the-password')
            walk.find('#signin-button').click()
            walk.text_of('#message', 'not right')
            assert walk.api_status('api/class') == 401

            # Signed in: the class, with the pupil whose PC delivered records.
            walk.find('#password').clear()
            walk.find('#password').send_keys(PASSWORD)
            walk.find('#signin-button').click()
            walk.wait.until(ready.element_to_be_clickable((By.LINK_TEXT, 'आशा वर्मा')))
            walk.find('section[data-table="pupils"] table')
            rows = driver.find_elements(By.CSS_SELECTOR, 'section[data-table="pupils"] tbody tr')
            assert len(rows) == 2, [row.text for row in rows]
            asha_row = [row for row in rows if 'आशा वर्मा' in row.text][0].text
            assert 'PC-01' in asha_row and 'Magnets' in asha_row, asha_row
            walk.shot('02-class-1366')

            # The pupil: charts, topics, every record.
            walk.click('आशा वर्मा', By.LINK_TEXT)
            walk.text_of('#pupil-name', 'आशा वर्मा')
            walk.find('svg.bars')
            walk.find('svg.columns')
            assert len(driver.find_elements(By.CSS_SELECTOR, 'svg.lines')) == 2
            records = driver.find_elements(By.CSS_SELECTOR, 'section[data-table="records"] tbody tr')
            assert len(records) == 6, len(records)
            walk.shot('03-pupil-1366')

            # Hindi, and the CSV of the pupil's records in it.
            walk.click('#lang-hi')
            walk.text_of('#nav-class', 'कक्षा')
            walk.text_of('section[data-table="records"] h2', 'सभी रिकॉर्ड')
            assert driver.find_element(By.CSS_SELECTOR, 'html').get_attribute('lang') == 'hi'
            walk.shot('04-pupil-hindi-1366')
            csv_address = walk.click('a.csv[data-table="records"]')
            assert 'lang=hi' in csv_address, csv_address
            deadline = time.time() + 20
            files = []
            while time.time() < deadline:
                files = [f for f in glob.glob(os.path.join(downloads, '*.csv'))]
                if files:
                    break
                time.sleep(0.2)
            assert files, 'no CSV was downloaded'
            name = os.path.basename(files[0])
            assert name.startswith('pupil-records_') and '_class-6_' in name and \
                name.endswith(datetime.date.today().isoformat() + '.csv'), name
            raw = open(files[0], 'rb').read()
            assert raw.startswith(b'\xef\xbb\xbf'), 'the CSV lacks the byte order mark Excel needs for Devanagari'
            table = list(csv.reader(io.StringIO(raw.decode('utf-8-sig'), newline='')))
            assert table[0][:3] == ['दिनांक', 'विषय', 'सामग्री'], table[0]
            expected = expected_csv_rows(bodies, 'PC-01', '7')
            assert table[1:] == expected, f'{table[1:]}\n!=\n{expected}'

            # The choice of language is remembered.
            driver.refresh()
            walk.text_of('#nav-class', 'कक्षा')

            # Every other view, in both window sizes.
            views = [('class', '#/class', 'section[data-table="pupils"] tbody tr'),
                     ('pupil', '#/pupil?pc=PC-01&user=7', 'svg.bars'),
                     ('subjects', '#/subjects', 'section[data-table="subjects"] tbody tr'),
                     ('subject', '#/subject?subject=maths', 'section[data-table="topics"] tbody tr'),
                     ('relay', '#/relay', 'section[data-table="relay"] dl')]
            for width, height, size in ((1366, 768, '1366'), (390, 844, 'phone')):
                walk.resize(width, height)
                for language in ('hi', 'en'):
                    if size == '1366' and language == 'hi':
                        continue
                    driver.execute_script('localStorage.setItem("velmora.classpage.language", arguments[0])', language)
                    for index, (view, route, marker) in enumerate(views):
                        walk.open('/class/' + route)
                        driver.refresh()
                        walk.find(marker)
                        walk.shot(f'{10 + index}-{view}-{language}-{size}')
            walk.resize(1366, 768)

            # On paper: the pupil's tables and charts without the page's controls.
            walk.open('/class/#/pupil?pc=PC-01&user=7')
            driver.refresh()
            walk.find('svg.bars')
            driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print'})
            assert not driver.find_element(By.ID, 'filters').is_displayed()
            assert not driver.find_element(By.CSS_SELECTOR, 'a.csv').is_displayed()
            walk.shot('20-pupil-print')
            driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': ''})

            # The subject view names the topic most pupils struggle with.
            walk.open('/class/#/subject?subject=maths')
            driver.refresh()
            first_topic = walk.find('section[data-table="topics"] tbody tr').text
            assert 'भिन्न' in first_topic, first_topic

            # Signing out closes the page.
            walk.find('#signout').click()
            walk.find('#password')
            assert walk.api_status('api/class') == 401
        except (AssertionError, TimeoutException):
            if driver:
                driver.save_screenshot(os.path.join(arguments.artifacts, 'failure.png'))
            raise
        finally:
            if driver:
                driver.quit()
            host.terminate()
            host.wait(10)
    print('class page walk: passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
