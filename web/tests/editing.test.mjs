// Editing on the page with the desktop viewer's keys, in Chromium and in
// Firefox: the same edits as the viewer's window test makes, and the
// downloaded file byte for byte the desktop's result of them
// (kt_edit_replay: the editing model that the viewer edits with, whose
// result its window test checks its keys against); refusals in German,
// a new file, search and replace, and leaving with unsaved changes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import puppeteer from 'puppeteer-core';
import { pathToFileURL } from 'node:url';
import {
  PAGE, launch, openPage, folder, removeFolder, cardFile, write, bytes, openFiles, join,
} from './support.mjs';

const REPLAY = process.env.KARTEI_EDIT_REPLAY;
const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';

let chromium;
let dir;
before(async () => {
  chromium = await launch();
  dir = folder();
});
after(async () => {
  await chromium.close();
  removeFolder(dir);
});

// The viewer's test file, with a turn flag and marks that no edit may lose.
const vocabulary = () => write(dir, 'Englisch.vk', cardFile([['Deutsch'], ['Englisch']], [
  [['Käse'], ['cheese'], { markeVorn: 2 }],
  [['Straße', 'die Straßen'], ['street'], { gedreht: 1, markeHinten: 5 }],
  [['Übung'], ['exercise']],
]));

// The desktop's bytes for the edits, one array of parts each (see edit_replay.cpp).
function desktopResult(edits) {
  const output = join(dir, `desktop-${Math.random().toString(36).slice(2)}.vk`);
  const run = spawnSync(REPLAY, [output], {
    input: edits.map((edit) => edit.join('\t').replaceAll('\n', '\\n')).join('\n'), encoding: 'utf8',
  });
  assert.equal(run.status, 0, run.stderr);
  return bytes(output);
}

// The question answered: gone, and what the answer does done.
const answered = (page) => page.locator('dialog').waitFor({ state: 'detached' });

// What both browsers' drivers offer alike: clicks, keys and the page's state.
const row = (index) => `#cards [role="row"][aria-rowindex="${index + 2}"]`;
async function chord(page, modifier, key) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}
const fronts = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#cards .body [role="row"]')].map((line) => line.children[2].textContent));
const state = (page) => page.evaluate(() => ({
  focus: document.activeElement.id || document.activeElement.getAttribute('role'),
  vorn: document.getElementById('side-vorn').value,
  hinten: document.getElementById('side-hinten').value,
  title: document.getElementById('viewer-title').textContent,
  documentTitle: document.title,
  message: document.getElementById('viewer-message').textContent,
  selected: document.querySelector('#cards [aria-selected="true"]')?.dataset.index,
}));

// The viewer window test's edits, key by key; Strg+S saves at the end, and
// `saved` gives the bytes that the page offered for download.
async function editLikeTheViewer(page, saved) {
  await page.click(row(1));
  await page.keyboard.press('F2'); // into the front, its text selected
  assert.deepEqual(await page.evaluate(() => {
    const field = document.activeElement;
    return [field.id, field.value.slice(field.selectionStart, field.selectionEnd)];
  }), ['side-vorn', 'Käse']);
  await page.keyboard.type('Quark');
  assert.equal((await fronts(page))[1], 'Quark');
  let now = await state(page);
  assert.equal(now.title, 'Englisch.vk*');
  assert.equal(now.documentTitle, 'Englisch.vk* – Kartei');
  await page.keyboard.press('Tab');
  assert.equal((await state(page)).focus, 'side-hinten');
  await page.keyboard.press('End');
  await page.keyboard.type(' curd');
  await page.keyboard.press('Enter');
  await page.keyboard.type('Quark');
  assert.equal((await state(page)).hinten, 'cheese curd\nQuark');

  // Undo and redo from inside the pane take back the cards' edits, not the field's.
  await chord(page, 'Control', 'z');
  assert.equal((await state(page)).hinten, 'cheese');
  await chord(page, 'Control', 'z');
  now = await state(page);
  assert.equal(now.vorn, 'Käse');
  assert.equal(now.title, 'Englisch.vk');
  await chord(page, 'Control', 'y');
  assert.equal((await state(page)).vorn, 'Quark');

  // Einfg after the selected card, Enter into its front, Alt+↑ moves it up from the pane.
  await page.click(row(2));
  await page.keyboard.press('Insert');
  assert.equal((await state(page)).selected, '3');
  assert.equal((await fronts(page)).length, 5);
  await page.keyboard.press('Enter');
  assert.equal((await state(page)).focus, 'side-vorn');
  await page.keyboard.type('neu');
  await chord(page, 'Alt', 'ArrowUp');
  assert.equal((await state(page)).focus, 'side-vorn');
  assert.deepEqual(await fronts(page), ['Deutsch', 'Quark', 'neu', 'Straße · die Straßen', 'Übung']);
  await page.click(row(2));
  for (let k = 0; k < 3; ++k) await chord(page, 'Alt', 'ArrowDown'); // the third at the end: nothing
  assert.deepEqual(await fronts(page), ['Deutsch', 'Quark', 'Straße · die Straßen', 'Übung', 'neu']);

  // Entf removes the selected card, never the header card.
  await page.click(row(0));
  await page.keyboard.press('Delete');
  assert.equal((await state(page)).message,
    'Die Kopfkarte lässt sich nicht löschen; sie trägt die Namen der beiden Sprachen');
  await page.click(row(2));
  await page.keyboard.press('Delete');
  assert.deepEqual(await fronts(page), ['Deutsch', 'Quark', 'Übung', 'neu']);

  // What a card cannot hold is refused as it is typed, in the viewer's words.
  await page.click(row(1));
  await page.keyboard.press('F2');
  await page.keyboard.press('End');
  await page.keyboard.type('ł');
  now = await state(page);
  assert.equal(now.vorn, 'Quark');
  assert.equal(now.message,
    'Das Zeichen „ł“ gibt es in Windows-1252 nicht, dem Zeichensatz der Kartei; sie kann es nicht speichern');
  await page.keyboard.type(`${'x'.repeat(55)}y`);
  now = await state(page);
  assert.equal(now.vorn, `Quark${'x'.repeat(55)}`);
  assert.equal(now.message, 'Die 1. Zeile hätte 61 Zeichen; eine Zeile hat höchstens 60');
  for (const line of ['2', '3', '4', '5', '6', '7']) {
    await page.keyboard.press('Enter');
    await page.keyboard.type(line);
  }
  now = await state(page);
  assert.equal(now.vorn, `Quark${'x'.repeat(55)}\n2\n3\n4\n5\n6\n`);
  assert.equal(now.message, 'Eine Seite hat höchstens 6 Zeilen');
  await chord(page, 'Control', 'z'); // the lines typed are one edit
  assert.equal((await state(page)).vorn, 'Quark');

  // Strg+S from inside the pane.
  await page.click(row(3));
  await page.keyboard.press('F2');
  const download = await saved(() => chord(page, 'Control', 's'));
  assert.equal(download.name, 'Englisch.vk');
  now = await state(page);
  assert.equal(now.title, 'Englisch.vk');
  assert.equal(now.message, 'Gespeichert: Englisch.vk');

  assert.ok(download.bytes.equals(desktopResult([
    ['open', join(dir, 'Englisch.vk')],
    ['side', 1, 'vorn', 'Quark'], ['side', 1, 'hinten', 'cheese curd\nQuark'], ['undo'], ['undo'], ['redo'],
    ['insert', 3], ['side', 3, 'vorn', 'neu'], ['move', 3, -1],
    ['move', 2, 1], ['move', 3, 1], ['move', 4, 1],
    ['remove', 2],
    ['side', 1, 'vorn', `Quark${'x'.repeat(55)}\n2\n3\n4\n5\n6`], ['undo'],
  ])), 'the page saved what the viewer saves');
}

test('Chromium: every key of the viewer edits the cards, and Strg+S downloads the viewer\'s bytes', async () => {
  const page = await openPage(chromium);
  await openFiles(page, [vocabulary()]);
  await editLikeTheViewer(page, async (press) => {
    const [file] = await Promise.all([page.waitForEvent('download'), press()]);
    return { name: file.suggestedFilename(), bytes: bytes(await file.path()) };
  });
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('Firefox: every key of the viewer edits the cards, and Strg+S offers the viewer\'s bytes', async () => {
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true });
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.setViewport({ width: 1280, height: 800 });
    await page.goto(pathToFileURL(PAGE).href);
    await page.waitForSelector('body[data-ready="true"]');
    // A saved file is kept here instead of going to a download folder.
    await page.evaluate(() => {
      window.savedFiles = [];
      const make = URL.createObjectURL;
      URL.createObjectURL = (blob) => {
        window.lastBlob = blob;
        return make(blob);
      };
      HTMLAnchorElement.prototype.click = function () {
        window.savedFiles.push([this.download, window.lastBlob]);
      };
    });
    await (await page.$('#file-input')).uploadFile(vocabulary());
    await page.waitForSelector(`${row(3)}`);
    await editLikeTheViewer(page, async (press) => {
      await press();
      const [name, content] = await page.evaluate(async () => {
        const [file, blob] = window.savedFiles.at(-1);
        return [file, [...new Uint8Array(await blob.arrayBuffer())]];
      });
      return { name, bytes: Buffer.from(content) };
    });
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

test('Neu asks for the two languages, refuses what a card cannot hold and saves the new file under its name', async () => {
  const page = await openPage(chromium);
  await page.keyboard.press('Alt+n'); // Strg+N opens a browser window
  const dialog = page.locator('dialog');
  const create = dialog.getByRole('button', { name: 'Anlegen' });
  assert.equal(await create.isDisabled(), true);
  await page.keyboard.type('Deutsch');
  await page.keyboard.press('Tab');
  await page.keyboard.type('Ελληνικά');
  assert.equal(await create.isDisabled(), true);
  assert.match(await dialog.locator('.reason').textContent(), /^Das Zeichen „Ε“ gibt es in Windows-1252 nicht/);
  await dialog.getByLabel('Sprache der Rückseiten:').fill('Französisch');
  await dialog.getByLabel('Dateiname:').fill('FRANZ');
  await page.keyboard.press('Enter');
  await answered(page);
  assert.equal(await page.textContent('#viewer-title'), 'FRANZ.vk');
  assert.equal(await page.textContent('#count'), '0 Karten');
  await page.keyboard.press('Insert');
  await page.keyboard.press('Enter');
  await page.keyboard.type('Käse');
  await page.keyboard.press('Tab');
  await page.keyboard.type('fromage');
  const [file] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
  assert.equal(file.suggestedFilename(), 'FRANZ.vk');
  assert.ok(bytes(await file.path()).equals(desktopResult([
    ['new', 'Deutsch', 'Französisch'], ['insert', 1], ['side', 1, 'vorn', 'Käse'], ['side', 1, 'hinten', 'fromage'],
  ])));
  assert.deepEqual(await page.$$eval('#file-list .name', (names) => names.map((name) => name.textContent)), ['FRANZ.vk']);
  assert.equal(await page.textContent('#count'), '1 Karte');
  // A name of a file open is refused.
  await page.keyboard.press('Alt+n');
  await page.keyboard.type('Deutsch');
  await page.keyboard.press('Tab');
  await page.keyboard.type('Englisch');
  await dialog.getByLabel('Dateiname:').fill('FRANZ.vk');
  assert.equal(await dialog.locator('.reason').textContent(),
    'Eine Datei „FRANZ.vk“ ist schon geöffnet; bitte einen anderen Namen wählen');
  assert.equal(await create.isDisabled(), true);
  await page.keyboard.press('Escape');
  await answered(page);
  assert.equal(await page.textContent('#viewer-title'), 'FRANZ.vk');
  await page.context().close();
});

test('Search and replace over the cards is one edit to undo', async () => {
  const page = await openPage(chromium);
  await openFiles(page, [vocabulary()]);
  const replace = async (find, by) => {
    await page.focus('#cards [role="grid"]');
    await page.keyboard.press('Control+h');
    await page.getByLabel('Suchen:', { exact: true }).fill(find);
    await page.getByLabel('Ersetzen durch:').fill(by);
    await page.getByRole('button', { name: 'Ersetzen', exact: true }).click();
    await answered(page);
  };
  await replace('STRASSE', 'Gasse');
  // Letter case aside, byte for byte: "Straße" holds no "STRASSE".
  assert.equal(await page.textContent('#viewer-message'), 'Nichts gefunden');
  await replace('straße', 'Gasse');
  assert.equal(await page.textContent('#viewer-message'), '2 Mal ersetzt, in 1 Karte');
  assert.equal((await fronts(page))[2], 'Gasse · die Gassen');
  await page.keyboard.press('Control+z');
  assert.equal((await fronts(page))[2], 'Straße · die Straßen');
  assert.equal(await page.textContent('#viewer-title'), 'Englisch.vk');
  await page.keyboard.press('Control+Shift+z');
  assert.equal((await fronts(page))[2], 'Gasse · die Gassen');
  // The button saves as Strg+S does.
  const [file] = await Promise.all([page.waitForEvent('download'), page.click('#save-button')]);
  assert.equal(file.suggestedFilename(), 'Englisch.vk');
  assert.ok(bytes(await file.path()).equals(desktopResult([
    ['open', join(dir, 'Englisch.vk')], ['replace', 'straße', 'Gasse', '0', 'beide'],
  ])));
  assert.equal(await page.textContent('#viewer-title'), 'Englisch.vk');
  await page.context().close();
});

test('Prüfen\'s findings follow cards that an edit moves, as the viewer\'s do', async () => {
  const page = await openPage(chromium);
  await openFiles(page, [write(dir, 'Nummern.vk', cardFile([['Deutsch'], ['Englisch']], [
    [['Haus'], ['house']], [['Baum'], ['tree'], { nummer: 7 }],
  ]))]);
  await page.click('#check-button');
  assert.deepEqual(await page.$$eval('#findings-list button', (items) => items.map((item) => item.textContent)),
    ['Stelle 2: Die Karte trägt die Nummer 7 statt 2']);
  // The card moved up takes its new place as its number.
  await page.click(row(1));
  await page.keyboard.press('Delete');
  assert.equal(await page.textContent('#findings-summary'), 'Die Prüfung hat nichts gefunden: die Kartei ist in Ordnung.');
  await page.keyboard.press('Control+z');
  assert.equal(await page.textContent('#findings-summary'), 'Die Prüfung hat 1 Auffälligkeit gefunden:');
  await page.context().close();
});

test('Unsaved edits and tool results are never left unasked', async () => {
  const page = await openPage(chromium);
  const asked = [];
  page.on('dialog', (question) => {
    asked.push(question.type());
    question.dismiss();
  });
  const other = write(dir, 'Anders.vk', cardFile([['Deutsch'], ['Französisch']], [[['Brot'], ['pain']]]));
  await openFiles(page, [vocabulary(), other]);
  await page.click('#file-list .name >> text=Englisch.vk');
  await page.click(row(1));
  await page.keyboard.press('Delete');

  // Another file shown: asked first, and Abbrechen keeps the edits.
  await page.click('#file-list .name >> text=Anders.vk');
  const question = page.locator('dialog');
  assert.match(await question.textContent(), /Die Kartei „Englisch.vk“ hat Änderungen, die nicht gespeichert sind/);
  assert.deepEqual(await question.getByRole('button').allTextContents(), ['Speichern', 'Verwerfen', 'Abbrechen']);
  await page.keyboard.press('Escape');
  await answered(page);
  assert.equal(await page.textContent('#viewer-title'), 'Englisch.vk*');
  for (const leave of [() => page.keyboard.press('Alt+n'), () => page.click('#file-list [aria-label="Englisch.vk schließen"]')]) {
    await leave();
    assert.match(await question.textContent(), /Die Kartei „Englisch.vk“ hat Änderungen/);
    await page.keyboard.press('Escape');
    await answered(page);
  }
  assert.equal(await page.textContent('#viewer-title'), 'Englisch.vk*');

  // Leaving the page asks (the browser's own question), and staying keeps it all.
  await page.close({ runBeforeUnload: true });
  await page.waitForFunction(() => true);
  assert.deepEqual(asked, ['beforeunload']);
  assert.equal(page.isClosed(), false);

  // The same name opened again meanwhile: Strg+S asks before it overwrites.
  const theirs = cardFile([['Deutsch'], ['Englisch']], [[['Brot'], ['bread']]]);
  mkdirSync(join(dir, 'theirs'), { recursive: true });
  await openFiles(page, [write(join(dir, 'theirs'), 'Englisch.vk', theirs)]);
  await question.getByRole('button', { name: 'Abbrechen' }).click();
  await answered(page);
  await page.keyboard.press('Control+s');
  assert.match(await question.textContent(), /wurde seit dem Öffnen von einem anderen Programm geändert/);
  await question.getByRole('button', { name: 'Abbrechen' }).click();
  await answered(page);
  assert.equal(await page.textContent('#viewer-title'), 'Englisch.vk*');

  // Verwerfen shows the other file; a tool's result not yet saved asks again on leaving.
  await page.click('#file-list .name >> text=Anders.vk');
  await question.getByRole('button', { name: 'Verwerfen' }).click();
  await answered(page);
  assert.equal(await page.textContent('#viewer-title'), 'Anders.vk');
  await page.click('#tab-wenden');
  await page.click('#tool-wenden button[type="submit"]');
  await page.waitForSelector('#wenden-result p.status');
  asked.length = 0;
  await page.close({ runBeforeUnload: true });
  await page.waitForFunction(() => true);
  assert.deepEqual(asked, ['beforeunload']);
  await page.context().close();
});
