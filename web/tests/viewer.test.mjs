// The card table, Prüfen and the exports on the page, against the native
// kartei and the desktop viewer's texts.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  launch, openPage, folder, removeFolder, cardFile, write, copyExamples, kartei, bytes, openFiles, dropFiles,
  download, join, writeLargeCardFile, sortedFronts, ankiRows,
} from './support.mjs';

let browser;
let dir;
const englisch = () => join(dir, 'ENGLISCH.vk');

before(async () => {
  browser = await launch();
  dir = folder();
  copyExamples(dir);
  kartei(dir, ['wandeln', 'ENGLISCH.V0', 'V-LISTE']);
});
after(async () => {
  await browser.close();
  removeFolder(dir);
});

const rowTexts = (page) => page.$$eval('#cards .body [role="row"]', (rows) =>
  rows.map((row) => [...row.children].map((cell) => cell.textContent)));
const count = (page) => page.textContent('#count');

test('The table shows one line per card, the header card set apart, and the selected card in full', async () => {
  const page = await openPage(browser);
  await openFiles(page, [englisch()]);
  const rows = await rowTexts(page);
  assert.deepEqual(rows[0], ['Kopfkarte', '0', 'Deutsch', 'Englisch', 'nein', '0', '0']);
  assert.deepEqual(rows[1].slice(0, 4), ['1', '1', 'Käse · der', 'cheese']);
  assert.equal(rows.length, 11);
  assert.ok(await page.$eval('#cards .body [role="row"]', (row) => row.classList.contains('header-card')));
  assert.equal(await count(page), '10 Karten'); // the header card is no card
  // The first card is selected; its lines stand one below the other.
  assert.deepEqual([await page.inputValue('#side-vorn'), await page.inputValue('#side-hinten')],
    ['Käse\nder', 'cheese']);
  await page.context().close();
});

test('The search folds letter case, the sharp s and umlauts as the viewer does', async () => {
  const page = await openPage(browser);
  await openFiles(page, [englisch()]);
  const cases = [
    ['STRASSE', ['Straße · die, -n']],
    ['strasse', ['Straße · die, -n']],
    ['käse', ['Käse · der']],
    ['KÄSE', ['Käse · der']],
    ['Kase', []],
    ['Kaese', ['Käse · der']], // as typed without the key
    ['Käse der', ['Käse · der']], // a side's lines read as one text
    ['STRASSE DIE', ['Straße · die, -n']],
    ['der cheese', []], // but not into the other side
    ['soccer', ['Fußball · der']], // the back is searched too
  ];
  for (const [search, fronts] of cases) {
    await page.fill('#search', search);
    assert.deepEqual((await rowTexts(page)).map((row) => row[2]), fronts, search);
    assert.equal(await count(page), `${fronts.length} von 10 Karten`);
  }
  await page.press('#search', 'Escape');
  assert.equal(await count(page), '10 Karten');
  await page.context().close();
});

test('Sorting keeps the header card first and an umlaut beside its letter', async () => {
  const page = await openPage(browser);
  await openFiles(page, [englisch()]);
  const header = page.getByRole('button', { name: 'Vorderseite', exact: true });
  const fronts = async () => (await rowTexts(page)).map((row) => row[2].split(' · ')[0]);
  await header.click();
  assert.deepEqual(await fronts(),
    ['Deutsch', 'Äpfel', 'Brötchen', 'Fußball', 'größer', 'Käse', 'Öl', 'Straße', 'süß', 'Tür', 'Übung']);
  assert.equal(await page.getAttribute('[role="columnheader"]:nth-child(3)', 'aria-sort'), 'ascending');
  await header.click();
  assert.deepEqual((await fronts()).slice(0, 3), ['Deutsch', 'Übung', 'Tür']);
  await header.click();
  assert.deepEqual((await fronts()).slice(0, 3), ['Deutsch', 'Käse', 'Brötchen']);
  await page.context().close();
});

// The fronts that the desktop viewer sorts in this order too (its test reads the same file).
test('Sorting orders punctuation, letter case, umlauts and ß as the desktop viewer does', async () => {
  const fronts = sortedFronts(dir);
  const page = await openPage(browser, { width: 1366, height: 2400 }); // every row in sight
  await openFiles(page, [fronts.path]);
  await page.getByRole('button', { name: 'Vorderseite', exact: true }).click();
  assert.deepEqual((await rowTexts(page)).map((row) => row[0]), fronts.positions);
  await page.context().close();
});

test('A file of 65,535 cards shows its table and scrolls to its end', async () => {
  const large = folder();
  try {
    const path = join(large, 'GROSS.vk');
    writeLargeCardFile(path, 65535);
    const page = await openPage(browser);
    await openFiles(page, [path]);
    assert.equal(await count(page), '65534 Karten');
    assert.ok((await rowTexts(page)).length < 100, 'only the rows in sight are drawn');
    await page.focus('#cards [role="grid"]');
    await page.keyboard.press('End');
    const rows = await rowTexts(page);
    assert.deepEqual(rows.at(-1).slice(0, 4), ['65534', '65534', 'Käse 65534 · der Käse, die Käse', 'cheese 65534']);
    assert.equal(await page.getAttribute('#cards [role="grid"]', 'aria-activedescendant'), 'card-row-65534');
    await page.fill('#search', 'cheese 6553');
    assert.equal(await count(page), '6 von 65534 Karten'); // 6553 and 65530 to 65534
    await page.context().close();
  } finally {
    removeFolder(large);
  }
});

test('An empty file and a file that is no card file get the viewer\'s refusal', async () => {
  const page = await openPage(browser);
  const files = folder();
  try {
    await openFiles(page, [write(files, 'LEER.vk', Buffer.alloc(0))]);
    assert.equal(await page.textContent('#viewer-message'),
      'Die Datei „LEER.vk“ enthält keine vollständige Karte und kann nicht angezeigt werden');
    assert.equal(await page.isVisible('#cards'), false);
    await openFiles(page, [write(files, 'notiz.txt', Buffer.from('Keine Kartei.\n'))]);
    assert.equal(await page.textContent('#viewer-message'),
      'Die Datei „notiz.txt“ enthält keine vollständige Karte und kann nicht angezeigt werden');
    // Longer than a card, it is read as cards, and the rest is named.
    await openFiles(page, [write(files, 'lang.txt', Buffer.alloc(1000, 0x61))]);
    assert.equal(await count(page), '0 Karten'); // the header card alone
    assert.equal(await page.textContent('#viewer-message'), 'Am Ende stehen 262 Bytes, die keine ganze Karte sind.');
  } finally {
    removeFolder(files);
    await page.context().close();
  }
});

test('Prüfen finds what kartei pruefen finds, in its words', async () => {
  const files = folder();
  try {
    const damaged = Buffer.concat([
      cardFile([['Kopf'], ['head'], { nummer: 3 }], [
        [['null'], ['zero'], { nummer: 0 }],
        [['gedreht'], ['turned'], { gedreht: 2 }],
        [['lang'], ['long'], { length: { line: 1, value: 200, back: true } }],
        [['doppelt'], ['twice'], { nummer: 2 }],
      ]),
      Buffer.from('Rest'),
    ]);
    write(files, 'KAPUTT.vk', damaged);
    const run = kartei(files, ['pruefen', 'KAPUTT.vk']);
    const expected = run.out.trim().split('\n').map((line) => line.replace(/^KAPUTT\.vk, /, ''));
    assert.ok(expected.length >= 5);

    const page = await openPage(browser);
    await openFiles(page, [join(files, 'KAPUTT.vk')]);
    await page.click('#check-button');
    assert.deepEqual(await page.locator('#findings-list button').allTextContents(), expected);
    assert.equal(await page.textContent('#findings-summary'),
      `Die Prüfung hat ${expected.length} Auffälligkeiten gefunden:`);
    // A finding leads to its card.
    await page.locator('#findings-list button', { hasText: 'Stelle 4: Die Karte trägt' }).click();
    assert.match(await page.textContent('#details .facts'), /^Stelle 4 · Nummer 2/);

    await openFiles(page, [englisch()]);
    await page.click('#check-button');
    assert.match(kartei(dir, ['pruefen', 'ENGLISCH.vk']).out, /in Ordnung/);
    assert.equal(await page.textContent('#findings-summary'), 'Die Prüfung hat nichts gefunden: die Kartei ist in Ordnung.');
    await page.context().close();
  } finally {
    removeFolder(files);
  }
});

test('The exports are kartei export\'s bytes under the viewer\'s names', async () => {
  const page = await openPage(browser);
  await openFiles(page, [englisch()]);
  for (const [button, format, name] of [['#export-csv', 'csv', 'ENGLISCH.csv'], ['#export-anki', 'anki', 'ENGLISCH.txt']]) {
    const saved = await download(page, page.locator(button));
    assert.equal(saved.name, name);
    kartei(dir, ['export', 'ENGLISCH.vk', '--format', format, '-o', name, '--ersetzen']);
    assert.ok(bytes(join(dir, name)).equals(saved.bytes), `${name} differs from kartei's`);
  }
  await page.context().close();
});

test('The Anki package holds the collection that kartei export writes at the same time', async () => {
  const at = '2026-01-02 03:04:05';
  const page = await openPage(browser);
  await page.clock.setFixedTime(new Date(`${at}Z`));
  await openFiles(page, [englisch()]);
  const saved = await download(page, page.getByRole('button', { name: 'Anki-Paket exportieren' }));
  assert.equal(saved.name, 'ENGLISCH.apkg');
  const web = write(dir, 'web.apkg', saved.bytes);
  const run = kartei(dir, ['export', '--format', 'apkg', '-o', 'ENGLISCH.apkg', '--ersetzen', 'ENGLISCH.vk'], { at });
  assert.equal(run.status, 0, run.err);
  const expected = ankiRows(join(dir, 'ENGLISCH.apkg'));
  assert.equal(expected.rows.notes.length, 10);
  assert.deepEqual(ankiRows(web), expected);
  assert.equal(await page.textContent('#viewer-message'), 'Exportiert als ENGLISCH.apkg');
  await page.context().close();
});

test('An Anki export names the cards that Anki would not take, as kartei export does', async () => {
  const files = folder();
  try {
    write(files, 'LUECKE.vk', cardFile([['Kopf'], ['head']], [[['eins'], ['one']], [[], ['nothing in front']], [['  '], ['blanks']]]));
    const run = kartei(files, ['export', 'LUECKE.vk', '--format', 'anki', '-o', 'LUECKE.txt']);
    const expected = run.err.trim().split('\n').map((line) => line.replace(/^kartei export: LUECKE\.vk, /, ''));
    assert.equal(expected.length, 2, run.err);
    const page = await openPage(browser);
    await openFiles(page, [join(files, 'LUECKE.vk')]);
    const saved = await download(page, page.locator('#export-anki'));
    assert.ok(bytes(join(files, 'LUECKE.txt')).equals(saved.bytes));
    assert.deepEqual(await page.locator('#findings-list button').allTextContents(), expected);
    assert.equal(await page.textContent('#findings-summary'),
      'Nicht exportiert, weil Anki Karten ohne Vorderseite nicht nimmt: 2 Karten');
    await page.context().close();
  } finally {
    removeFolder(files);
  }
});

test('Both directions and a decomposed name give kartei export --beide-richtungen\'s bytes', async () => {
  const files = folder();
  try {
    // "Übung" as a Mac writes it: U and a combining diaeresis; the deck is composed.
    const name = 'U\u0308bung 1 .vk';
    write(files, name, cardFile([['Deutsch'], ['Englisch']], [[['Bank'], ['bench']], [['Bank'], ['bank']]]));
    kartei(files, ['export', name, '--format', 'anki', '--beide-richtungen', '-o', 'beide.txt']);
    const page = await openPage(browser);
    await openFiles(page, [join(files, name)]);
    await page.check('#both-directions');
    const saved = await download(page, page.locator('#export-anki'));
    assert.ok(bytes(join(files, 'beide.txt')).equals(saved.bytes), saved.bytes.toString());
    assert.match(saved.bytes.toString(), /\t\u00dcbung 1\t/);
    await page.context().close();
  } finally {
    removeFolder(files);
  }
});

test('Dropped files open; old files are known by their names', async () => {
  const page = await openPage(browser);
  await dropFiles(page, ['ENGLISCH.V0', 'V-LISTE', 'ENGLISCH.vk'].map((name) =>
    ({ name, content: bytes(join(dir, name)) })));
  await page.waitForSelector('#file-list li:nth-child(3)');
  const kinds = await page.$$eval('#file-list li', (items) => items.map((item) =>
    [item.querySelector('.name').textContent, item.querySelector('.kind').textContent]));
  assert.deepEqual(kinds, [['ENGLISCH.V0', 'alte Datei'], ['ENGLISCH.vk', 'Kartei'], ['V-LISTE', 'alte Datei']]);
  assert.equal(await page.textContent('#viewer-title'), 'ENGLISCH.vk');
  assert.deepEqual(await page.locator('#wandeln-list label').allTextContents(), ['ENGLISCH.V0', 'V-LISTE']);
  assert.deepEqual(await page.locator('#wenden-file option').allTextContents(), ['ENGLISCH.vk']);
  await page.context().close();
});

test('Everything goes by keyboard', async () => {
  const page = await openPage(browser);
  await openFiles(page, [englisch()]);
  // The table: arrows move the selection, the card below follows.
  await page.focus('#cards [role="grid"]');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.match(await page.textContent('#details .facts'), /^Stelle 3 /);
  await page.keyboard.press('Home');
  assert.match(await page.textContent('#details .facts'), /^Kopfkarte/);
  // Ctrl+F searches, Enter goes back to the table.
  await page.keyboard.press('Control+f');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'search');
  await page.keyboard.type('tür');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('role')), 'grid');
  // The tools' tabs take the arrow keys; a tool runs with Enter.
  await page.focus('#tab-wenden');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'tab-teilen');
  assert.equal(await page.isVisible('#tool-teilen'), true);
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'teilen-file');
  await page.keyboard.press('Tab');
  await page.keyboard.type('4');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#teilen-result p.status');
  assert.equal(await page.textContent('#teilen-result p.status'), '...erledigt!');
  // Every button and field is reached with Tab.
  const reached = new Set();
  await page.focus('#open-button');
  for (let k = 0; k < 60; ++k) {
    reached.add(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent));
    await page.keyboard.press('Tab');
  }
  for (const id of ['open-button', 'search', 'check-button', 'export-csv', 'export-anki', 'teilen-number'])
    assert.ok(reached.has(id), `${id} is not reached with Tab`);
  await page.context().close();
});
