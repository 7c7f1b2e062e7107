// The four tools on the page against the native kartei on the same files:
// every output byte for byte under the same name, and the same texts for
// what is refused or fails.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import {
  launch, openPage, folder, removeFolder, card, cardFile, write, copyExamples, kartei, failures, notes, bytes,
  openFiles, runTool, chooseJoinOrder, join, writeLargeCardFile, CARD,
} from './support.mjs';

const small = cardFile([['Deutsch'], ['Englisch']], [
  [['Käse', 'der'], ['cheese']],
  [['Straße', 'die, -n'], ['street']],
  [['süß'], ['sweet']],
  [['Fußball'], ['football', 'soccer (US)']],
]);
const other = cardFile([['Kopf B'], ['head B']], [[['eins'], ['one']], [['zwei'], ['two']]]);
// A card numbered 0 in the middle, one turned already, marks, a line with a
// length byte above 60, a card carrying another's number, and a trailing piece.
const damaged = Buffer.concat([
  cardFile([['Kopf'], ['head'], { nummer: 3 }], [
    [['null'], ['zero'], { nummer: 0 }],
    [['gedreht'], ['turned'], { gedreht: 1, markeVorn: 2, markeHinten: 7 }],
    [['lang'], ['long'], { length: { line: 1, value: 200 } }],
    [['doppelt'], ['twice'], { nummer: 2 }],
  ]),
  Buffer.from('Rest'),
]);

// The files of a case: name to bytes; the examples' old files come from examples/.
const files = {
  small: { 'ENGLISCH.vk': small },
  two: { 'ENGLISCH.vk': small, 'ANDERE.vk': other, 'LEER.vk': Buffer.alloc(0) },
  damaged: { 'KAPUTT.vk': damaged },
  empty: { 'LEER.vk': Buffer.alloc(0) },
  text: { 'notiz.txt': Buffer.from('Keine Kartei, nur ein Satz.\n') },
  old: { 'engl.alt.v0': Buffer.alloc(3 * 324, 0x41), 'KURZ.V0': Buffer.alloc(324 + 100, 0x42) },
};

// One row per case: the files, the tool on the page and how kartei is called.
// desktop: the texts of the windows where kartei words a failure its own
// way; nativeOnly: kartei's lines that add to the windows' texts.
const cases = [
  { name: 'Wenden', files: 'small', tool: 'wenden', pick: 'ENGLISCH.vk', args: ['wenden', 'ENGLISCH.vk'] },
  { name: 'Wenden a damaged file', files: 'damaged', tool: 'wenden', pick: 'KAPUTT.vk', args: ['wenden', 'KAPUTT.vk'] },
  { name: 'Wenden an empty file', files: 'empty', tool: 'wenden', pick: 'LEER.vk', args: ['wenden', 'LEER.vk'] },
  { name: 'Wenden a file that is no card file', files: 'text', tool: 'wenden', pick: 'notiz.txt', args: ['wenden', 'notiz.txt'] },
  { name: 'Teilen at 3', files: 'small', tool: 'teilen', pick: 'ENGLISCH.vk', number: '3', args: ['teilen', 'ENGLISCH.vk', '3'] },
  { name: 'Teilen a damaged file', files: 'damaged', tool: 'teilen', pick: 'KAPUTT.vk', number: '2', args: ['teilen', 'KAPUTT.vk', '2'] },
  {
    name: 'Teilen at 65537 is refused, not cut to 16 bits', files: 'small', tool: 'teilen', pick: 'ENGLISCH.vk',
    number: '65537', args: ['teilen', 'ENGLISCH.vk', '65537'], status: '...abgewürgt!', nativeOnly: /^\.\.\.abgewürgt! /,
  },
  {
    name: 'Teilen at 0 is refused', files: 'small', tool: 'teilen', pick: 'ENGLISCH.vk', number: '0',
    args: ['teilen', 'ENGLISCH.vk', '0'], status: '...abgewürgt!', nativeOnly: /^\.\.\.abgewürgt! /,
  },
  {
    name: 'Teilen at the card count is refused', files: 'small', tool: 'teilen', pick: 'ENGLISCH.vk', number: '5',
    args: ['teilen', 'ENGLISCH.vk', '5'], status: '...abgewürgt!', nativeOnly: /^\.\.\.abgewürgt! /,
  },
  {
    name: 'Teilen at no number', files: 'small', tool: 'teilen', pick: 'ENGLISCH.vk', number: 'zwei',
    args: ['teilen', 'ENGLISCH.vk', 'zwei'], desktop: ["'zwei' ist kein gültiger Integerwert"],
  },
  { name: 'Teilen an empty file', files: 'empty', tool: 'teilen', pick: 'LEER.vk', number: '1', args: ['teilen', 'LEER.vk', '1'], status: '...abgewürgt!', nativeOnly: /^\.\.\.abgewürgt! / },
  { name: 'Ketten in the order chosen', files: 'two', tool: 'ketten', order: ['ANDERE.vk', 'ENGLISCH.vk'], args: ['ketten', 'ANDERE.vk', 'ENGLISCH.vk'] },
  {
    // The new file is written without the empty one, and the page says so.
    name: 'Ketten past an empty file', files: 'two', tool: 'ketten', order: ['ENGLISCH.vk', 'LEER.vk', 'ANDERE.vk'],
    args: ['ketten', 'ENGLISCH.vk', 'LEER.vk', 'ANDERE.vk'],
    desktop: ['Die Datei „LEER.vk“ enthält keine vollständige Karte. Sie wird nicht angehängt'],
  },
  {
    name: 'Ketten from an empty first file', files: 'two', tool: 'ketten', order: ['LEER.vk', 'ENGLISCH.vk'],
    args: ['ketten', 'LEER.vk', 'ENGLISCH.vk'], nativeOnly: /^Ohne die erste Datei /,
  },
  { name: 'Wandeln the examples at once', files: 'examples', tool: 'wandeln', args: ['wandeln', 'ENGLISCH.V0', 'V-LISTE'] },
  { name: 'Wandeln a lower-case name and a cut file', files: 'old', tool: 'wandeln', args: ['wandeln', 'KURZ.V0', 'engl.alt.v0'], notes: 1 },
];

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

function lay(dir, set) {
  if (set === 'examples') copyExamples(dir);
  else for (const [name, content] of Object.entries(files[set])) write(dir, name, content);
  return readdirSync(dir);
}

for (const c of cases) {
  test(c.name, async () => {
    const native = folder();
    const web = folder();
    try {
      const before = lay(native, c.files);
      lay(web, c.files);
      const run = kartei(native, c.args);
      const written = Object.fromEntries(readdirSync(native).filter((name) => !before.includes(name))
        .map((name) => [name, bytes(join(native, name))]));
      assert.deepEqual(Object.keys(written).filter((name) => !run.out.includes(`→ ${name}:`)), [],
        'kartei leaves no file it does not report');

      const page = await openPage(browser);
      await openFiles(page, before.map((name) => join(web, name)));
      const result = await runTool(page, c.tool, async () => {
        if (c.pick) await page.selectOption(`#${c.tool}-file`, c.pick);
        if (c.number !== undefined) await page.fill('#teilen-number', c.number);
        if (c.order) await chooseJoinOrder(page, c.order);
      });

      assert.deepEqual(Object.keys(result.outputs).sort(), Object.keys(written).sort());
      for (const [name, content] of Object.entries(written))
        assert.ok(content.equals(result.outputs[name]), `${name} differs from kartei's`);
      const expected = c.desktop ?? failures(run).filter((text) => !c.nativeOnly?.test(text));
      // What kartei refused, the page refuses too: by a text or by the window's status.
      assert.equal(run.status !== 0, expected.length > 0 || Boolean(c.status));
      assert.deepEqual(result.failures, expected);
      // A cut old file: every whole record converted, the rest noted.
      assert.deepEqual(result.notes, notes(run));
      if (c.notes) assert.equal(notes(run).length, c.notes);
      if (c.status) assert.deepEqual(result.status, [c.status]);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    } finally {
      removeFolder(native);
      removeFolder(web);
    }
  });
}

test('Ketten offers the card files alone, joins only those ticked, and never a result unless ticked', async () => {
  const dir = folder();
  try {
    for (const [name, content] of Object.entries({ ...files.two, ...files.text })) write(dir, name, content);
    copyExamples(dir);
    const page = await openPage(browser);
    await openFiles(page, ['ENGLISCH.vk', 'ANDERE.vk', 'notiz.txt', 'V-LISTE'].map((name) => join(dir, name)));
    await page.click('#tab-ketten');
    const offered = async () => Object.fromEntries(await page.$$eval('#ketten-list li', (items) =>
      items.map((item) => [item.querySelector('label').textContent, item.querySelector('input').checked])));
    assert.deepEqual(await offered(), { 'ANDERE.vk': false, 'ENGLISCH.vk': false });
    assert.deepEqual(await runTool(page, 'ketten'), { failures: [], status: ['Keine Datei ausgewählt'], notes: [], outputs: {} });

    await chooseJoinOrder(page, ['ENGLISCH.vk', 'ANDERE.vk']);
    const first = await runTool(page, 'ketten');
    assert.deepEqual(first.status, ['Die neue Datei heißt: ENGLISCH.vkc']);
    assert.deepEqual(await offered(), { 'ENGLISCH.vk': true, 'ANDERE.vk': true, 'ENGLISCH.vkc': false });
    // Again: the result stays out, and the new file is the same as before.
    const second = await runTool(page, 'ketten');
    assert.deepEqual(second.status, ['Die neue Datei heißt: ENGLISCH.vkc']);
    assert.ok(second.outputs['ENGLISCH.vkc'].equals(first.outputs['ENGLISCH.vkc']));
    assert.equal(second.outputs['ENGLISCH.vkc'].length, (1 + 4 + 2) * CARD);
    await page.context().close();
  } finally {
    removeFolder(dir);
  }
});

test('Wenden a file of 65,535 cards', async () => {
  const dir = folder();
  try {
    const path = join(dir, 'GROSS.vk');
    writeLargeCardFile(path, 65535);
    const run = kartei(dir, ['wenden', '--ersetzen', 'GROSS.vk']);
    assert.equal(run.status, 0, run.err);
    const page = await openPage(browser);
    await openFiles(page, [path]);
    const result = await runTool(page, 'wenden');
    assert.deepEqual(Object.keys(result.outputs), ['GROSS.vkx']);
    assert.ok(bytes(join(dir, 'GROSS.vkx')).equals(result.outputs['GROSS.vkx']));
    assert.deepEqual(result.status, ['Die neue Datei heißt: GROSS.vkx']);
    await page.context().close();
  } finally {
    removeFolder(dir);
  }
});
