// The class page's own words in English and Hindi, and the teacher's choice of language, which
// this browser remembers. Column headings come from the host with each table.
'use strict';

const VelmoraTexts = {
  en: {
    pageTitle: 'Class report',
    signInTitle: 'Class report: teacher sign-in',
    password: 'Teacher password',
    signIn: 'Sign in',
    signOut: 'Sign out',
    wrongPassword: 'That password is not right.',
    wait: 'Too many wrong passwords. Try again in {s} seconds.',
    noPassword: 'No teacher password is set on this host yet. On the host, run: velmora-host --set-teacher-password',
    failed: 'The host did not answer. Try again.',
    navClass: 'Class',
    navSubjects: 'Subjects',
    navRelay: 'Reports relay',
    print: 'Print',
    csv: 'Download CSV',
    filterClass: 'Class',
    filterSubject: 'Subject',
    filterFrom: 'From',
    filterTo: 'To',
    all: 'All',
    apply: 'Apply',
    reset: 'Clear',
    loading: 'Loading…',
    classTitle: 'Pupils',
    classHint: 'Every pupil whose PC delivered usage. Struggling: latest practice below 50 %, or the topic was lost.',
    noRecords: 'No usage has arrived yet. It comes as the pupils\' PCs deliver it to this host.',
    noRows: 'Nothing for this filter.',
    pupilTitle: 'Pupil',
    pc: 'PC',
    back: 'Back to the class',
    timePerSubject: 'Time per subject',
    timePerDay: 'Time per day',
    masteryOverTime: 'Practice topics: mastery over time',
    topics: 'Practice topics',
    records: 'Every record',
    showAll: 'Show all {n}',
    subjectsTitle: 'Subjects',
    subjectTitle: 'Subject',
    subjectPupils: 'Pupils who used it',
    subjectTopics: 'Topics pupils struggle with most',
    relayTitle: 'Reports relay',
    relayHint: 'Usage the pupils\' PCs delivered here waits until the reports server can be reached.',
    notFound: 'Nothing found here.',
    minutes: '{m} min',
    hoursMinutes: '{h} h {m} min',
    printedOn: 'Printed {d}',
    sortHint: 'Sort',
    days: 'Last {n} days shown',
  },
  hi: {
    pageTitle: 'कक्षा रिपोर्ट',
    signInTitle: 'कक्षा रिपोर्ट: शिक्षक साइन-इन',
    password: 'शिक्षक पासवर्ड',
    signIn: 'साइन इन करें',
    signOut: 'साइन आउट',
    wrongPassword: 'यह पासवर्ड सही नहीं है।',
    wait: 'बहुत सारे गलत पासवर्ड। {s} सेकंड बाद फिर कोशिश करें।',
    noPassword: 'इस होस्ट पर अभी कोई शिक्षक पासवर्ड नहीं है। होस्ट पर चलाएँ: velmora-host --set-teacher-password',
    failed: 'होस्ट ने उत्तर नहीं दिया। फिर कोशिश करें।',
    navClass: 'कक्षा',
    navSubjects: 'विषय',
    navRelay: 'रिपोर्ट रिले',
    print: 'प्रिंट करें',
    csv: 'CSV डाउनलोड करें',
    filterClass: 'कक्षा',
    filterSubject: 'विषय',
    filterFrom: 'से',
    filterTo: 'तक',
    all: 'सभी',
    apply: 'लागू करें',
    reset: 'हटाएँ',
    loading: 'लोड हो रहा है…',
    classTitle: 'विद्यार्थी',
    classHint: 'हर वह विद्यार्थी जिसके पीसी ने उपयोग भेजा। कठिनाई: अंतिम अभ्यास 50 % से कम, या टॉपिक छूट गया।',
    noRecords: 'अभी तक कोई उपयोग नहीं आया है। यह तब आता है जब विद्यार्थियों के पीसी इसे इस होस्ट को भेजते हैं।',
    noRows: 'इस फ़िल्टर के लिए कुछ नहीं है।',
    pupilTitle: 'विद्यार्थी',
    pc: 'पीसी',
    back: 'कक्षा पर वापस',
    timePerSubject: 'विषय अनुसार समय',
    timePerDay: 'दिन अनुसार समय',
    masteryOverTime: 'अभ्यास टॉपिक: समय के साथ महारत',
    topics: 'अभ्यास टॉपिक',
    records: 'सभी रिकॉर्ड',
    showAll: 'सभी {n} दिखाएँ',
    subjectsTitle: 'विषय',
    subjectTitle: 'विषय',
    subjectPupils: 'जिन विद्यार्थियों ने इसका उपयोग किया',
    subjectTopics: 'जिन टॉपिक में सबसे अधिक कठिनाई है',
    relayTitle: 'रिपोर्ट रिले',
    relayHint: 'विद्यार्थियों के पीसी से आया उपयोग यहाँ तब तक रुकता है जब तक रिपोर्ट सर्वर से संपर्क न हो।',
    notFound: 'यहाँ कुछ नहीं मिला।',
    minutes: '{m} मिनट',
    hoursMinutes: '{h} घंटे {m} मिनट',
    printedOn: 'प्रिंट किया गया {d}',
    sortHint: 'क्रम बदलें',
    days: 'पिछले {n} दिन दिखाए गए',
  },
};

const VelmoraLanguage = {
  key: 'velmora.classpage.language',
  current() {
    try {
      return localStorage.getItem(this.key) === 'hi' ? 'hi' : 'en';
    } catch (e) {
      return 'en';
    }
  },
  set(language) {
    try {
      localStorage.setItem(this.key, language);
    } catch (e) {
      // A browser that keeps nothing still switches for this visit.
    }
    this.applyTo(document);
  },
  // The text `key` in the current language, with {name} places filled from `values`.
  text(key, values) {
    const texts = VelmoraTexts[this.current()];
    let text = texts[key] !== undefined ? texts[key] : VelmoraTexts.en[key] || key;
    for (const [name, value] of Object.entries(values || {}))
      text = text.replace('{' + name + '}', value);
    return text;
  },
  // Fills every element that names a text (data-text) and marks the language choice.
  applyTo(root) {
    const language = this.current();
    document.documentElement.lang = language;
    for (const element of root.querySelectorAll('[data-text]'))
      element.textContent = this.text(element.dataset.text);
    for (const button of root.querySelectorAll('[data-language]'))
      button.setAttribute('aria-pressed', String(button.dataset.language === language));
  },
  // The language buttons in `root` switch and then call `changed`.
  wire(root, changed) {
    for (const button of root.querySelectorAll('[data-language]')) {
      button.addEventListener('click', () => {
        this.set(button.dataset.language);
        if (changed)
          changed();
      });
    }
    this.applyTo(root);
  },
};
