// The class report: the views the host serves as JSON (api/<view>), drawn as sortable tables and
// plain SVG charts. Each table downloads as the host's CSV of the same table; the page prints
// without its controls. Texts come from texts.js and the host (column headings); every value
// from the host is set as text, never as markup.
'use strict';

const L = VelmoraLanguage;
const SVG_NS = 'http://www.w3.org/2000/svg';
const FILTER_KEY = 'velmora.classpage.filter';
const RECORDS_SHOWN = 200;
const DAYS_SHOWN = 60;
// Columns of long texts, which wrap; every other cell stays on one line.
const WRAPPED = new Set(['struggled_names', 'item', 'last_result']);

const state = {
  filter: loadFilter(),
  route: null,
  data: null,
  sort: {},
  expanded: {},
  choices: null,
};

// ---- small helpers ----

function el(tag, attributes, ...children) {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes || {})) {
    if (value === undefined || value === null || value === false)
      continue;
    if (name === 'class')
      element.className = value;
    else if (name.startsWith('on'))
      element.addEventListener(name.slice(2), value);
    else
      element.setAttribute(name, value === true ? '' : value);
  }
  element.append(...children.filter((child) => child !== null && child !== undefined));
  return element;
}

function svg(tag, attributes, ...children) {
  const element = document.createElementNS(SVG_NS, tag);
  for (const [name, value] of Object.entries(attributes || {}))
    element.setAttribute(name, value);
  element.append(...children.filter((child) => child !== null && child !== undefined));
  return element;
}

function loadFilter() {
  try {
    const saved = JSON.parse(sessionStorage.getItem(FILTER_KEY) || '{}');
    return {class: saved.class || '', subject: saved.subject || '', from: saved.from || '', to: saved.to || ''};
  } catch (e) {
    return {class: '', subject: '', from: '', to: ''};
  }
}

function saveFilter() {
  try {
    sessionStorage.setItem(FILTER_KEY, JSON.stringify(state.filter));
  } catch (e) {
    // Kept for this view only.
  }
}

function queryOf(params) {
  const query = new URLSearchParams();
  for (const [name, value] of Object.entries(params))
    if (value !== undefined && value !== null && value !== '')
      query.set(name, value);
  return query.toString();
}

async function getJson(view, params) {
  const answer = await fetch('api/' + view + '?' + queryOf(params), {credentials: 'same-origin'});
  if (answer.status === 401) {
    // The session ended (a school day passed, or the host restarted): back to the sign-in form.
    location.reload();
    throw new Error('signed out');
  }
  if (answer.status === 404)
    return null;
  if (!answer.ok)
    throw new Error('answer ' + answer.status);
  return answer.json();
}

// ---- formatting ----

function locale() {
  return L.current() === 'hi' ? 'hi-IN' : 'en-IN';
}

function formatMinutes(ms) {
  const minutes = ms / 60000;
  if (minutes < 1 && minutes > 0)
    return L.text('minutes', {m: minutes.toFixed(1)});
  const whole = Math.round(minutes);
  if (whole < 60)
    return L.text('minutes', {m: whole});
  return L.text('hoursMinutes', {h: Math.floor(whole / 60), m: String(whole % 60).padStart(2, '0')});
}

function formatDateTime(ms) {
  return new Intl.DateTimeFormat(locale(), {dateStyle: 'medium', timeStyle: 'short'}).format(new Date(ms));
}

function formatDay(day, style) {
  const [year, month, date] = day.split('-').map(Number);
  return new Intl.DateTimeFormat(locale(), style || {dateStyle: 'medium'}).format(new Date(year, month - 1, date));
}

function formatCell(kind, value, statuses) {
  if (value === null || value === undefined || value === '')
    return kind === 'text' ? '' : '–';
  switch (kind) {
  case 'minutes': return formatMinutes(value);
  case 'percent': return value + ' %';
  case 'datetime': return formatDateTime(value);
  case 'day': return formatDay(value);
  case 'count': return new Intl.NumberFormat(locale()).format(value);
  case 'status': return statuses && statuses[value] ? statuses[value][L.current()] : value;
  default: return String(value);
  }
}

// ---- tables ----

function compareValues(a, b, kind) {
  const emptyA = a === null || a === undefined || a === '';
  const emptyB = b === null || b === undefined || b === '';
  if (emptyA || emptyB)
    return emptyA === emptyB ? 0 : emptyA ? 1 : -1;
  if (typeof a === 'number' && typeof b === 'number')
    return a - b;
  return String(a).localeCompare(String(b), locale(), {numeric: true, sensitivity: 'base'});
}

// A section with a heading, the CSV download of the table and the table itself (sortable by any
// column; a pupil's or subject's first cell opens it).
function tableSection(options) {
  const {title, hint, view, name, table, params, statuses, linkTo, vertical, limit} = options;
  const key = view + '/' + name;
  const csvHref = 'api/csv?' + queryOf(Object.assign({}, params, {view: view, table: name, lang: L.current()}));
  const section = el('section', {class: 'report', 'data-table': name},
    el('div', {class: 'section-head'},
      el('h2', {}, title),
      el('a', {class: 'csv button', href: csvHref, download: '', 'data-table': name}, L.text('csv'))),
    hint ? el('p', {class: 'hint'}, hint) : null);
  if (table.rows.length === 0) {
    section.append(el('p', {class: 'empty'}, L.text('noRows')));
    return section;
  }
  if (vertical) {
    const list = el('dl', {class: 'facts'});
    table.columns.forEach((column, i) => {
      list.append(el('dt', {}, column[L.current()]), el('dd', {}, formatCell(column.kind, table.rows[0][i], statuses) || '–'));
    });
    section.append(list);
    return section;
  }

  const sort = state.sort[key];
  const order = table.rows.map((row, i) => i);
  if (sort) {
    const kind = table.columns[sort.column].kind;
    order.sort((a, b) => sort.direction * compareValues(table.rows[a][sort.column], table.rows[b][sort.column], kind));
  }
  const shown = limit && !state.expanded[key] ? order.slice(0, limit) : order;

  const head = el('tr', {});
  table.columns.forEach((column, i) => {
    const sorted = sort && sort.column === i;
    head.append(el('th', {scope: 'col', class: column.kind === 'text' || column.kind === 'status' ? '' : 'number',
      'aria-sort': sorted ? (sort.direction > 0 ? 'ascending' : 'descending') : null},
    el('button', {type: 'button', title: L.text('sortHint'), onclick: () => {
      const direction = sorted ? -sort.direction : (column.kind === 'text' ? 1 : -1);
      state.sort[key] = {column: i, direction: direction};
      render();
    }}, column[L.current()], el('span', {class: 'sort-mark', 'aria-hidden': 'true'}, sorted ? (sort.direction > 0 ? ' ▲' : ' ▼') : ''))));
  });
  const body = el('tbody', {});
  for (const index of shown) {
    const row = table.rows[index];
    const link = linkTo && table.links[index] ? linkTo(table.links[index]) : null;
    const line = el('tr', {'data-row': index});
    table.columns.forEach((column, i) => {
      const text = formatCell(column.kind, row[i], statuses);
      const numeric = column.kind !== 'text' && column.kind !== 'status';
      const content = i === 0 && link ? el('a', {href: link, class: 'open'}, text) : text;
      const look = numeric ? 'number' : column.kind === 'status' ? 'status-' + row[i] : WRAPPED.has(column.key) ? 'wrap' : '';
      line.append(el(i === 0 ? 'th' : 'td', {class: look, scope: i === 0 ? 'row' : null}, content));
    });
    body.append(line);
  }
  section.append(el('div', {class: 'table-wrap'}, el('table', {}, el('thead', {}, head), body)));
  if (shown.length < order.length) {
    section.append(el('button', {type: 'button', class: 'show-all', onclick: () => {
      state.expanded[key] = true;
      render();
    }}, L.text('showAll', {n: order.length})));
  }
  return section;
}

// ---- charts (plain SVG) ----

function chartSection(title, chart, note) {
  return el('section', {class: 'report chart'}, el('h2', {}, title), chart, note ? el('p', {class: 'hint'}, note) : null);
}

// Charts are drawn at the width they are shown at, so their texts keep their size on a phone.
function chartWidth() {
  const main = document.getElementById('view');
  return Math.round(Math.max(300, Math.min(760, (main ? main.clientWidth : 760) - 36)));
}

// Horizontal bars, one per item, longest first.
function barChart(items, format) {
  const width = chartWidth();
  const labelWidth = Math.min(170, Math.round(width * 0.3));
  const valueWidth = 90;
  const rowHeight = 30;
  const height = items.length * rowHeight + 8;
  const largest = Math.max(1, ...items.map((item) => item.value));
  const chart = svg('svg', {viewBox: `0 0 ${width} ${height}`, width: width, class: 'bars', role: 'img'});
  items.forEach((item, i) => {
    const y = 4 + i * rowHeight;
    const length = Math.max(2, (width - labelWidth - valueWidth) * item.value / largest);
    const room = Math.floor(labelWidth / 8);
    const label = item.label.length > room ? item.label.slice(0, room - 1) + '…' : item.label;
    chart.append(
      svg('text', {x: labelWidth - 8, y: y + 19, 'text-anchor': 'end', class: 'label'}, label),
      svg('rect', {x: labelWidth, y: y + 5, width: length, height: rowHeight - 10, rx: 3, class: 'bar'},
        svg('title', {}, item.label + ': ' + format(item.value))),
      svg('text', {x: labelWidth + length + 6, y: y + 19, class: 'value'}, format(item.value)));
  });
  return chart;
}

// Columns, one per day from the first to the last day with records (the last DAYS_SHOWN days).
function dayChart(days) {
  const byDay = new Map(days.map((row) => [row[0], row[1]]));
  const last = new Date(days[days.length - 1][0] + 'T00:00');
  let first = new Date(days[0][0] + 'T00:00');
  const earliest = new Date(last);
  earliest.setDate(earliest.getDate() - (DAYS_SHOWN - 1));
  const cut = first < earliest;
  if (cut)
    first = earliest;
  const calendar = [];
  for (const day = new Date(first); day <= last; day.setDate(day.getDate() + 1)) {
    const text = `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, '0')}-${String(day.getDate()).padStart(2, '0')}`;
    calendar.push({day: text, value: byDay.get(text) || 0});
  }
  const width = chartWidth();
  const height = 200;
  const left = 56;
  const bottom = 28;
  const top = 10;
  const largest = Math.max(60000, ...calendar.map((entry) => entry.value));
  const step = (width - left - 8) / calendar.length;
  const chart = svg('svg', {viewBox: `0 0 ${width} ${height}`, width: width, class: 'columns', role: 'img'},
    svg('line', {x1: left, y1: height - bottom, x2: width - 4, y2: height - bottom, class: 'axis'}),
    svg('text', {x: left - 6, y: top + 8, 'text-anchor': 'end', class: 'value'}, formatMinutes(largest)),
    svg('text', {x: left - 6, y: height - bottom, 'text-anchor': 'end', class: 'value'}, '0'));
  calendar.forEach((entry, i) => {
    const barHeight = (height - bottom - top) * entry.value / largest;
    const barWidth = Math.max(1, Math.min(36, step * 0.7));
    const x = left + (i + 0.5) * step - barWidth / 2;
    chart.append(svg('rect', {x: x, y: height - bottom - barHeight, width: barWidth, height: barHeight, class: 'bar'},
      svg('title', {}, formatDay(entry.day) + ': ' + formatMinutes(entry.value))));
  });
  const labelled = calendar.length === 1 ? [0] : [0, Math.floor((calendar.length - 1) / 2), calendar.length - 1];
  for (const i of new Set(labelled)) {
    chart.append(svg('text', {x: left + (i + 0.5) * step, y: height - 8, 'text-anchor': 'middle', class: 'label'},
      formatDay(calendar[i].day, {day: 'numeric', month: 'short'})));
  }
  return {chart: chart, note: cut ? L.text('days', {n: DAYS_SHOWN}) : null};
}

// One small line chart per practice topic: mastery (0 to 100 %) at each attempt, with the line at
// one half below which a topic counts as struggled with.
function masteryCharts(series) {
  const grid = el('div', {class: 'small-charts'});
  for (const topic of series) {
    const width = 300;
    const height = 130;
    const left = 34;
    const right = 10;
    const top = 10;
    const bottom = 22;
    const times = topic.points.map((point) => point[0]);
    const first = Math.min(...times);
    const last = Math.max(...times);
    const x = (t) => last === first ? (left + width - right) / 2 : left + (width - left - right) * (t - first) / (last - first);
    const y = (value) => top + (height - top - bottom) * (1 - value / 100);
    const chart = svg('svg', {viewBox: `0 0 ${width} ${height}`, class: 'lines', role: 'img'},
      svg('line', {x1: left, y1: y(50), x2: width - right, y2: y(50), class: 'half'}),
      svg('line', {x1: left, y1: y(0), x2: width - right, y2: y(0), class: 'axis'}),
      svg('text', {x: left - 4, y: y(100) + 4, 'text-anchor': 'end', class: 'value'}, '100'),
      svg('text', {x: left - 4, y: y(50) + 4, 'text-anchor': 'end', class: 'value'}, '50'),
      svg('text', {x: left - 4, y: y(0) + 4, 'text-anchor': 'end', class: 'value'}, '0'),
      svg('polyline', {points: topic.points.map((point) => `${x(point[0])},${y(point[1])}`).join(' '), class: 'line'}));
    for (const point of topic.points) {
      chart.append(svg('circle', {cx: x(point[0]), cy: y(point[1]), r: 3.5, class: point[1] < 50 ? 'dot low' : 'dot'},
        svg('title', {}, formatDateTime(point[0]) + ': ' + point[1] + ' %')));
    }
    chart.append(svg('text', {x: left, y: height - 6, class: 'label'}, formatDay(isoDay(first), {day: 'numeric', month: 'short'})));
    if (last !== first)
      chart.append(svg('text', {x: width - right, y: height - 6, 'text-anchor': 'end', class: 'label'},
        formatDay(isoDay(last), {day: 'numeric', month: 'short'})));
    grid.append(el('figure', {}, el('figcaption', {}, topic.topic), chart));
  }
  return grid;
}

function isoDay(ms) {
  const day = new Date(ms);
  return `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, '0')}-${String(day.getDate()).padStart(2, '0')}`;
}

// ---- views ----

function pupilHref(link) {
  return '#/pupil?' + queryOf({pc: link.pc, user: link.user});
}

function subjectHref(link) {
  return '#/subject?' + queryOf({subject: link.subject});
}

function renderClass(data, params) {
  const table = data.tables.pupils;
  return [
    tableSection({title: L.text('classTitle'), hint: L.text('classHint'), view: 'class', name: 'pupils', table: table,
      params: params, linkTo: pupilHref}),
  ];
}

function renderPupil(data, params) {
  const pupil = data.pupil;
  const subjects = data.tables.subjects;
  const days = data.tables.days;
  const parts = [
    el('p', {class: 'back'}, el('a', {href: '#/class'}, '← ' + L.text('back'))),
    el('h2', {class: 'view-title', id: 'pupil-name'}, pupil.name),
    el('p', {class: 'pupil-facts'}, `${L.text('filterClass')}: ${pupil.class} · ${L.text('pc')}: ${pupil.pc}`),
    chartSection(L.text('timePerSubject'), barChart(subjects.rows.map((row) => ({label: row[0], value: row[1]})), formatMinutes)),
  ];
  const dayParts = dayChart(days.rows);
  parts.push(chartSection(L.text('timePerDay'), dayParts.chart, dayParts.note));
  if (data.series.length)
    parts.push(chartSection(L.text('masteryOverTime'), masteryCharts(data.series)));
  parts.push(
    tableSection({title: L.text('topics'), view: 'pupil', name: 'topics', table: data.tables.topics, params: params,
      statuses: data.statuses}),
    tableSection({title: L.text('timePerSubject'), view: 'pupil', name: 'subjects', table: subjects, params: params,
      linkTo: subjectHref}),
    tableSection({title: L.text('timePerDay'), view: 'pupil', name: 'days', table: days, params: params}),
    tableSection({title: L.text('records'), view: 'pupil', name: 'records', table: data.tables.records, params: params,
      limit: RECORDS_SHOWN}));
  return parts;
}

function renderSubjects(data, params) {
  return [
    tableSection({title: L.text('subjectsTitle'), view: 'subjects', name: 'subjects', table: data.tables.subjects,
      params: params, linkTo: subjectHref}),
  ];
}

function renderSubject(data, params) {
  return [
    el('p', {class: 'back'}, el('a', {href: '#/subjects'}, '← ' + L.text('subjectsTitle'))),
    el('h2', {class: 'view-title'}, data.subject.name),
    tableSection({title: L.text('subjectTopics'), view: 'subject', name: 'topics', table: data.tables.topics, params: params}),
    tableSection({title: L.text('subjectPupils'), view: 'subject', name: 'pupils', table: data.tables.pupils, params: params,
      linkTo: pupilHref}),
  ];
}

function renderRelay(data, params) {
  return [
    tableSection({title: L.text('relayTitle'), hint: L.text('relayHint'), view: 'relay', name: 'relay', table: data.tables.relay,
      params: params, vertical: true}),
  ];
}

const VIEWS = {
  class: {render: renderClass, nav: 'nav-class'},
  pupil: {render: renderPupil, nav: 'nav-class'},
  subjects: {render: renderSubjects, nav: 'nav-subjects'},
  subject: {render: renderSubject, nav: 'nav-subjects'},
  relay: {render: renderRelay, nav: 'nav-relay'},
};

function routeOf(hash) {
  const match = /^#\/([a-z]+)(?:\?(.*))?$/.exec(hash || '');
  const name = match && VIEWS[match[1]] ? match[1] : 'class';
  const own = Object.fromEntries(new URLSearchParams(match && match[2] ? match[2] : ''));
  // The filter applies to every view; a subject view's own subject takes the filter's place.
  const params = name === 'relay' ? {} : Object.assign({}, state.filter, own);
  return {name: name, params: params};
}

function render() {
  const main = document.getElementById('view');
  L.applyTo(document);
  document.title = L.text('pageTitle');
  for (const view of Object.values(VIEWS))
    document.getElementById(view.nav).classList.remove('current');
  document.getElementById(VIEWS[state.route.name].nav).classList.add('current');
  document.getElementById('filters').hidden = state.route.name === 'relay';
  renderChoices();
  if (state.data === undefined) {
    main.replaceChildren(el('p', {class: 'loading'}, L.text('loading')));
    return;
  }
  if (state.data === null) {
    main.replaceChildren(el('p', {class: 'empty'}, L.text('notFound')));
    return;
  }
  const empty = state.choices && state.choices.classes.length === 0 && state.route.name !== 'relay';
  main.replaceChildren(...(empty ? [el('p', {class: 'empty', id: 'no-records'}, L.text('noRecords'))]
    : VIEWS[state.route.name].render(state.data, state.route.params)));
}

function renderChoices() {
  const fill = (select, options, chosen) => {
    select.replaceChildren(el('option', {value: ''}, L.text('all')),
      ...options.map((option) => el('option', {value: option.value, selected: option.value === chosen}, option.label)));
  };
  const choices = state.choices || {classes: [], subjects: []};
  fill(document.getElementById('filter-class'), choices.classes.map((value) => ({value: value, label: value})), state.filter.class);
  fill(document.getElementById('filter-subject'),
    choices.subjects.map((subject) => ({value: subject.id, label: subject.name}))
      .sort((a, b) => a.label.localeCompare(b.label, locale())), state.filter.subject);
  document.getElementById('filter-from').value = state.filter.from;
  document.getElementById('filter-to').value = state.filter.to;
}

async function show() {
  state.route = routeOf(location.hash);
  state.data = undefined;
  render();
  try {
    if (!state.choices)
      state.choices = (await getJson('choices', {})).choices;
    const route = state.route;
    const data = await getJson(route.name, route.params);
    if (route !== state.route)
      return;
    state.data = data;
  } catch (e) {
    state.data = null;
  }
  render();
}

document.addEventListener('DOMContentLoaded', () => {
  L.wire(document, () => { if (state.route) render(); });
  let resizing = null;
  window.addEventListener('resize', () => {
    clearTimeout(resizing);
    resizing = setTimeout(() => { if (state.route && state.data) render(); }, 200);
  });
  window.addEventListener('hashchange', () => {
    state.expanded = {};
    show();
  });
  document.getElementById('filters').addEventListener('submit', (event) => {
    event.preventDefault();
    const form = new FormData(event.target);
    state.filter = {class: form.get('class') || '', subject: form.get('subject') || '', from: form.get('from') || '',
      to: form.get('to') || ''};
    saveFilter();
    show();
  });
  document.getElementById('filter-reset').addEventListener('click', () => {
    state.filter = {class: '', subject: '', from: '', to: ''};
    saveFilter();
    show();
  });
  document.getElementById('print').addEventListener('click', () => window.print());
  window.addEventListener('beforeprint', () => {
    const filter = [state.filter.class, state.filter.from && state.filter.to ? `${state.filter.from} – ${state.filter.to}` : '']
      .filter(Boolean).join(' · ');
    document.getElementById('print-note').textContent =
      [filter, L.text('printedOn', {d: formatDateTime(Date.now())})].filter(Boolean).join(' · ');
  });
  document.getElementById('signout').addEventListener('click', async () => {
    await fetch('api/signout', {method: 'POST', credentials: 'same-origin'});
    location.replace('./');
  });
  show();
});
