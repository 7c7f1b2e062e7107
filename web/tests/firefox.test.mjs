// The page in Debian's Firefox ESR, driven over WebDriver BiDi: opened from
// disk, a file shown, searched and checked, a tool's output byte for byte
// and the Anki package's collection row for row against kartei's, and a
// spreadsheet table out and back in as the same card file.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';
import { pathToFileURL } from 'node:url';
import {
  PAGE, folder, removeFolder, copyExamples, kartei, bytes, join, sortedFronts, write, ankiRows, cardFile,
} from './support.mjs';

const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';

let browser;
let dir;
before(async () => {
  dir = folder();
  copyExamples(dir);
  kartei(dir, ['wandeln', 'ENGLISCH.V0']);
  browser = await puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true });
});
after(async () => {
  await browser?.close();
  removeFolder(dir);
});

// A saved file is kept in the page instead of going to a download folder.
function keepSavedFiles(page) {
  return page.evaluate(() => {
    window.savedFiles = {};
    HTMLAnchorElement.prototype.click = function () {
      window.savedFiles[this.download] = window.lastBlob;
    };
    const make = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      window.lastBlob = blob;
      return make(blob);
    };
  });
}

test('Firefox opens the page from disk, shows, searches and checks a file, turns and exports it as kartei does', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(pathToFileURL(PAGE).href);
  await page.waitForSelector('body[data-ready="true"]');
  await keepSavedFiles(page);

  const input = await page.$('#file-input');
  await input.uploadFile(join(dir, 'ENGLISCH.vk'), join(dir, 'V-LISTE'));
  await page.waitForSelector('#cards [role="row"][aria-rowindex="3"]');
  assert.equal(await page.$eval('#count', (count) => count.textContent), '10 Karten');
  await page.type('#search', 'STRASSE');
  await page.waitForFunction(() => document.getElementById('count').textContent === '1 von 10 Karten');
  await page.click('#check-button');
  assert.equal(await page.$eval('#findings-summary', (summary) => summary.textContent),
    'Die Prüfung hat nichts gefunden: die Kartei ist in Ordnung.');

  await page.click('#tool-wenden button[type="submit"]');
  await page.waitForSelector('#wenden-result p.status');
  await page.click('#wenden-result button.save');
  const turned = await page.evaluate(async () =>
    [...new Uint8Array(await window.savedFiles['ENGLISCH.vkx'].arrayBuffer())]);
  kartei(dir, ['wenden', 'ENGLISCH.vk']);
  assert.ok(bytes(join(dir, 'ENGLISCH.vkx')).equals(Buffer.from(turned)));

  // The Anki package at a clock that stands still, as kartei's.
  const at = '2026-01-02 03:04:05';
  await page.evaluate((ms) => { Date.now = () => ms; }, Date.parse(`${at}Z`));
  await page.click('#export-apkg');
  const saved = await page.evaluate(async () =>
    [...new Uint8Array(await window.savedFiles['ENGLISCH.apkg'].arrayBuffer())]);
  kartei(dir, ['export', '--format', 'apkg', '-o', 'ENGLISCH.apkg', 'ENGLISCH.vk'], { at });
  assert.deepEqual(ankiRows(write(dir, 'web.apkg', Buffer.from(saved))), ankiRows(join(dir, 'ENGLISCH.apkg')));
  if (process.env.KARTEI_SCREENSHOT) await page.screenshot({ path: process.env.KARTEI_SCREENSHOT });
  assert.deepEqual(errors, []);
});

test('Firefox takes a card file out as a spreadsheet table and back in as the same card file', async () => {
  const fronts = ['007', '1234567890123456789', '1.2.', '-ung', '=', '+', '@', '=1+1', 'Käse'];
  write(dir, 'WOERTER.vk', cardFile([['Deutsch'], ['Englisch']], fronts.map((front, k) => [[front], [`back ${k}`]])));
  const page = await browser.newPage();
  await page.goto(pathToFileURL(PAGE).href);
  await page.waitForSelector('body[data-ready="true"]');
  await keepSavedFiles(page);
  const saved = (name) => page.evaluate(async (file) =>
    [...new Uint8Array(await window.savedFiles[file].arrayBuffer())], name).then((list) => Buffer.from(list));
  await (await page.$('#file-input')).uploadFile(join(dir, 'WOERTER.vk'));
  await page.waitForSelector('#cards [role="row"][aria-rowindex="3"]');
  await page.click('#export-tabelle');
  const table = await saved('WOERTER.csv');
  kartei(dir, ['export', 'WOERTER.vk', '--tabelle', '-o', 'WOERTER.csv', '--ersetzen']);
  assert.ok(bytes(join(dir, 'WOERTER.csv')).equals(table));

  write(dir, 'woerter-tabelle.csv', table);
  await (await page.$('#file-input')).uploadFile(join(dir, 'woerter-tabelle.csv'));
  await page.waitForSelector('#tab-tabelle[aria-selected="true"]');
  await page.click('#tabelle-aus-kartei');
  await page.select('#tabelle-vorlage', 'WOERTER.vk');
  await page.click('#tool-tabelle button[type="submit"]');
  await page.waitForSelector('#tabelle-result button.save');
  await page.click('#tabelle-result button.save');
  assert.ok((await saved('woerter-tabelle.vk')).equals(bytes(join(dir, 'WOERTER.vk'))));
});

test('Firefox sorts punctuation, letter case, umlauts and ß as the desktop viewer does', async () => {
  const fronts = sortedFronts(dir);
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 2400 }); // every row in sight
  await page.goto(pathToFileURL(PAGE).href);
  await page.waitForSelector('body[data-ready="true"]');
  await (await page.$('#file-input')).uploadFile(fronts.path);
  await page.waitForSelector('#cards [role="row"][aria-rowindex="3"]');
  await page.click('#cards [role="columnheader"]:nth-child(3) button');
  await page.waitForSelector('#cards [role="columnheader"][aria-sort="ascending"]');
  const positions = await page.$$eval('#cards .body [role="row"]', (rows) => rows.map((row) => row.children[0].textContent));
  assert.deepEqual(positions, fronts.positions);
});
