// Tables in and out on the page: the spreadsheet CSV that kartei export
// --tabelle writes, and a table made into a new card file as kartei import
// makes it, with a header card from two languages or from a card file.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  launch, openPage, folder, removeFolder, cardFile, write, kartei, failures, bytes, openFiles, download, runTool, join,
} from './support.mjs';

let browser;
let dir;
// Fronts that a spreadsheet takes for numbers, dates or formulas unless
// they are kept text.
const tricky = ['007', '1234567890123456789', '1.2.', '-ung', '=', '+', '@', '=1+1', 'Käse', '=HYPERLINK("x")'];

before(async () => {
  browser = await launch();
  dir = folder();
  write(dir, 'WOERTER.vk', cardFile([['Deutsch'], ['Englisch']],
    tricky.map((front, k) => [[front, k % 2 ? 'zweite Zeile' : ''], [`back ${k}`], { gedreht: k % 2, markeVorn: k }])));
});
after(async () => {
  await browser.close();
  removeFolder(dir);
});

test('A card file goes out as a spreadsheet table and comes back the same card file', async () => {
  const page = await openPage(browser);
  await openFiles(page, [join(dir, 'WOERTER.vk')]);
  const table = await download(page, page.getByRole('button', { name: 'Tabelle exportieren' }));
  assert.equal(table.name, 'WOERTER.csv');
  assert.equal(kartei(dir, ['export', 'WOERTER.vk', '--tabelle', '-o', 'WOERTER.csv']).status, 0);
  assert.ok(bytes(join(dir, 'WOERTER.csv')).equals(table.bytes), 'the table differs from kartei export --tabelle');

  // Opened, the table is offered on the Tabelle tab; with the card file's
  // header card it gives the card file back byte for byte.
  write(dir, 'woerter-tabelle.csv', table.bytes);
  await openFiles(page, [join(dir, 'woerter-tabelle.csv')]);
  assert.equal(await page.getAttribute('#tab-tabelle', 'aria-selected'), 'true');
  assert.equal(await page.inputValue('#tabelle-file'), 'woerter-tabelle.csv');
  const fromPattern = await runTool(page, 'tabelle', async () => {
    await page.check('#tabelle-aus-kartei');
    await page.selectOption('#tabelle-vorlage', 'WOERTER.vk');
  });
  assert.deepEqual(fromPattern.failures, []);
  assert.deepEqual(fromPattern.status, ['Die neue Datei heißt: woerter-tabelle.vk']);
  assert.ok(fromPattern.outputs['woerter-tabelle.vk'].equals(bytes(join(dir, 'WOERTER.vk'))));

  // With two languages typed, kartei import --vorn --hinten's bytes; the new
  // file stands in the folder and opens in the table.
  const typed = await runTool(page, 'tabelle', async () => {
    await page.check('#tabelle-neu');
    await page.fill('#tabelle-vorn', 'Deutsch');
    await page.fill('#tabelle-hinten', 'Französisch');
  });
  assert.equal(kartei(dir, ['import', 'woerter-tabelle.csv', '--vorn', 'Deutsch', '--hinten', 'Französisch',
    '-o', 'woerter-tabelle.vk']).status, 0);
  assert.ok(typed.outputs['woerter-tabelle.vk'].equals(bytes(join(dir, 'woerter-tabelle.vk'))));
  await page.getByRole('button', { name: 'woerter-tabelle.vk ansehen' }).click();
  assert.equal(await page.textContent('#viewer-title'), 'woerter-tabelle.vk');
  assert.equal(await page.textContent('#count'), `${tricky.length} Karten`);
  assert.equal(await page.textContent('#cards [aria-rowindex="3"] [role="gridcell"]:nth-child(3)'), tricky[0]);
  await page.context().close();
});

test('A table that does not fit is refused in kartei import\'s words, a missing language in the viewer\'s', async () => {
  const page = await openPage(browser);
  write(dir, 'kaputt.csv', Buffer.from('Vorderseite;Rückseite\r\n"a;b\r\n'));
  await openFiles(page, [join(dir, 'kaputt.csv')]);
  const broken = await runTool(page, 'tabelle', async () => {
    await page.fill('#tabelle-vorn', 'Deutsch');
    await page.fill('#tabelle-hinten', 'Englisch');
  });
  const expected = kartei(dir, ['import', 'kaputt.csv', '--vorn', 'Deutsch', '--hinten', 'Englisch', '-o', 'kaputt.vk']);
  assert.equal(expected.status, 1);
  assert.deepEqual(broken.failures, failures(expected));
  assert.deepEqual(broken.status, ['Keine Kartei angelegt']);
  assert.deepEqual(broken.outputs, {});

  // The viewer's words for a new card file without a language's name.
  const unnamed = await runTool(page, 'tabelle', () => page.fill('#tabelle-hinten', ' '));
  assert.deepEqual(unnamed.failures, ['Es fehlt der Name der Sprache der Rückseite']);
  assert.deepEqual(await page.$$eval('#file-list .name', (names) => names.map((name) => name.textContent)), ['kaputt.csv']);
  await page.context().close();
});
