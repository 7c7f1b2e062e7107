// What the web edition's tests share: Debian's Chromium driven by
// Playwright on the built page, opened from disk; card files built from
// bytes; and the native kartei run on the same files for the expected bytes
// and texts.
import { chromium } from 'playwright-core';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, copyFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { pathToFileURL } from 'node:url';

export const PAGE = process.env.KARTEI_PAGE;
export const KARTEI = process.env.KARTEI;
export const EXAMPLES = process.env.KARTEI_EXAMPLES;
export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// The page, a browser and a folder of files for one test file.
export async function launch() {
  if (!PAGE || !existsSync(PAGE)) throw new Error(`Die Seite ${PAGE} fehlt: erst "make web"`);
  return chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox'] });
}

// A new page with the built file loaded from disk and its module started;
// every request after the load is logged in page.requestsAfterLoad.
export async function openPage(browser, viewport = { width: 1366, height: 768 }) {
  const context = await browser.newContext({ viewport, acceptDownloads: true, locale: 'de-DE' });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  await page.goto(pathToFileURL(PAGE).href);
  await page.waitForSelector('body[data-ready="true"]');
  page.requestsAfterLoad = [];
  page.blocked = new Map();
  page.on('request', (request) => page.requestsAfterLoad.push(request.url()));
  page.on('requestfailed', (request) => page.blocked.set(request.url(), request.failure()?.errorText));
  return page;
}

export function folder() {
  return mkdtempSync(join(tmpdir(), 'kartei-web-'));
}

export function removeFolder(path) {
  rmSync(path, { recursive: true, force: true });
}

// --- Card files from bytes ---------------------------------------------------

const LINE = 61;
const SIDE = 6 * LINE + 1;
export const CARD = 2 * SIDE + 4;

// The characters of Windows-1252's bytes 0x80 to 0x9F; the bytes it leaves
// undefined stand for the control characters of the same value.
const WINDOWS_1252_HIGH = '\u20AC\x81\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\x8D\u017D\x8F'
  + '\x90\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\x9D\u017E\u0178';

export function windows1252(text) {
  return Buffer.from([...text].map((c) => {
    const high = WINDOWS_1252_HIGH.indexOf(c);
    if (high >= 0) return 0x80 + high;
    const code = c.codePointAt(0);
    if (code > 0xFF || (code >= 0x80 && code < 0xA0)) throw new Error(`${c} has no Windows-1252 byte`);
    return code;
  }));
}

function side(bytes, offset, lines, marke) {
  lines.forEach((text, k) => {
    const encoded = windows1252(text);
    bytes[offset + k * LINE] = encoded.length;
    encoded.copy(bytes, offset + k * LINE + 1, 0, 60);
  });
  bytes[offset + 6 * LINE] = marke;
}

// One record: front and back lines (text in Windows-1252), its
// number (the position by default), and the bytes a damaged card may carry.
export function card(front, back, { nummer, gedreht = 0, markeVorn = 0, markeHinten = 0, length } = {}) {
  const bytes = Buffer.alloc(CARD);
  side(bytes, 0, front, markeVorn);
  side(bytes, SIDE, back, markeHinten);
  if (length) bytes[length.line * LINE + (length.back ? SIDE : 0)] = length.value;
  bytes.writeUInt16LE(nummer ?? 0, 2 * SIDE);
  bytes[2 * SIDE + 2] = gedreht;
  return bytes;
}

// A card file: the header card, then the cards, each numbered with its
// position unless it says otherwise.
export function cardFile(header, cards) {
  return Buffer.concat([card(...header, { nummer: 0 }), ...cards.map(([front, back, extra = {}], k) =>
    card(front, back, { nummer: k + 1, ...extra }))]);
}

// A card file of records cards, written a block at a time.
export function writeLargeCardFile(path, records) {
  const blocks = [];
  for (let k = 0; k < records; ++k) {
    blocks.push(k === 0 ? card(['Deutsch'], ['Englisch'], { nummer: 0 })
      : card([`Käse ${k}`, 'der Käse, die Käse'], [`cheese ${k}`], { nummer: k }));
  }
  writeFileSync(path, Buffer.concat(blocks));
}

export function write(dir, name, bytes) {
  const path = join(dir, name);
  writeFileSync(path, bytes);
  return path;
}

// The fronts that the desktop viewer's test sorts too
// (base/table/tests/sorted_fronts.txt): a card file of them, and their
// positions as the table sorted by Vorderseite shows them.
export function sortedFronts(dir) {
  const sorted = readFileSync(new URL('../../base/table/tests/sorted_fronts.txt', import.meta.url), 'utf8')
    .split('\n').filter((line) => line !== '' && !line.startsWith('#')).map((line) => {
      const [position, ...front] = line.split('\t');
      return { position: Number(position), front };
    });
  const inFile = [...sorted].sort((a, b) => a.position - b.position);
  return {
    path: write(dir, 'SORTIERT.vk', cardFile([['Vorderseite'], ['Rückseite']], inFile.map(({ front }) => [front, ['x']]))),
    positions: ['Kopfkarte', ...sorted.map(({ position }) => String(position))],
  };
}

// The names, the media list and every table's rows of an Anki package's
// collection, read by Python's sqlite3 and zipfile.
export function ankiRows(path) {
  return JSON.parse(execFileSync('python3', [new URL('anki_rows.py', import.meta.url).pathname, path], { encoding: 'utf8' }));
}

export function copyExamples(dir) {
  for (const name of ['ENGLISCH.V0', 'V-LISTE']) copyFileSync(join(EXAMPLES, name), join(dir, name));
}

// --- The native kartei ---------------------------------------------------------

// Runs kartei in dir; names in its messages lose the folder, as the page
// names files without one. With `at` (a time as "YYYY-MM-DD hh:mm:ss",
// UTC), its clock stands still there (Debian's libfaketime) for the first two
// seconds and then runs on in real time: an Anki package export waits until
// its second has passed, so that a later export never repeats a note time,
// which a clock that stood still for good would never let it do.
export function kartei(dir, args, { at } = {}) {
  const env = at ? {
    ...process.env, TZ: 'UTC', FAKETIME: at, FAKETIME_STOP_AFTER_SECONDS: '2', LD_PRELOAD: '/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1',
  } : process.env;
  const run = spawnSync(KARTEI, args, { cwd: dir, encoding: 'utf8', env });
  const strip = (text) => text.split(`${dir}/`).join('');
  return { status: run.status, out: strip(run.stdout), err: strip(run.stderr) };
}

// The texts kartei gives for what it refused or what failed, without its "kartei BEFEHL: ".
export function failures(run) {
  return run.err.split('\n').filter((line) => line.startsWith('kartei ') && !line.includes(': Hinweis: '))
    .map((line) => line.replace(/^kartei \S+: /, ''));
}

// What kartei noted beside a success, as the page words it.
export function notes(run) {
  return run.err.split('\n').filter((line) => /^kartei \S+: Hinweis: /.test(line))
    .map((line) => line.replace(/^kartei \S+: Hinweis: /, ''));
}

export function bytes(path) {
  return readFileSync(path);
}

export { basename, join, execFileSync };

// --- On the page ----------------------------------------------------------------

export async function openFiles(page, paths) {
  await page.setInputFiles('#file-input', paths);
  await page.waitForFunction((names) => {
    const shown = [...document.querySelectorAll('#file-list .name')].map((button) => button.textContent);
    return names.every((name) => shown.includes(name));
  }, paths.map((path) => basename(path)));
}

// Drops files on the page as a person drags them from a file manager.
export async function dropFiles(page, files) {
  const transfer = await page.evaluateHandle((list) => {
    const data = new DataTransfer();
    for (const { name, content } of list) data.items.add(new File([new Uint8Array(content)], name));
    return data;
  }, files.map(({ name, content }) => ({ name, content: [...content] })));
  await page.dispatchEvent('main', 'dragenter', { dataTransfer: transfer });
  await page.dispatchEvent('main', 'dragover', { dataTransfer: transfer });
  await page.dispatchEvent('main', 'drop', { dataTransfer: transfer });
}

// Clicks the button and gives the download it starts: its name and bytes.
export async function download(page, locator) {
  const [file] = await Promise.all([page.waitForEvent('download'), locator.click()]);
  return { name: file.suggestedFilename(), bytes: readFileSync(await file.path()) };
}

// Runs a tool on the page; gives its result box's texts and every output
// saved through its buttons.
export async function runTool(page, tool, setUp = async () => {}) {
  await page.click(`#tab-${tool}`);
  await setUp();
  const result = page.locator(`#${tool}-result`);
  const before = await result.getAttribute('data-run');
  await page.click(`#tool-${tool} button[type="submit"]`);
  await page.waitForFunction(([id, run]) => document.getElementById(id).dataset.run !== run,
    [`${tool}-result`, before ?? undefined]);
  const failures = await result.locator('p.failure').allTextContents();
  const status = await result.locator('p.status').allTextContents();
  const notes = await result.locator('p.note').allTextContents();
  const outputs = {};
  const buttons = result.locator('li button.save');
  for (let k = 0; k < await buttons.count(); ++k) {
    const saved = await download(page, buttons.nth(k));
    outputs[saved.name] = saved.bytes;
  }
  return { failures, status, notes, outputs };
}

// Sets Ketten's list to these files in this order, the others unchecked.
export async function chooseJoinOrder(page, names) {
  for (let target = 0; target < names.length; ++target) {
    const labels = await page.locator('#ketten-list label').allTextContents();
    for (let at = labels.indexOf(names[target]); at > target; --at)
      await page.click(`#ketten-list button[aria-label="${names[target]} nach oben"]`);
  }
  const boxes = page.locator('#ketten-list input[type="checkbox"]');
  for (let k = 0; k < await boxes.count(); ++k)
    await boxes.nth(k).setChecked(k < names.length);
}
