// The web edition's benchmark: in headless Chromium, the page opening a file
// of 65,535 cards and showing its table, and turning it, beside the native
// kartei on the same file (kartei zeigen, which reads and writes out every
// card, and kartei wenden). Each figure is the best of RUNS; the page's own
// figures come from its performance measures, the open from the file's
// reading to the table drawn.
//   KARTEI=build/kartei/kartei KARTEI_PAGE=build-web/kartei.html node web/bench.mjs
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { launch, openPage, folder, removeFolder, writeLargeCardFile } from './tests/support.mjs';

const RUNS = Number(process.env.RUNS || 3);
const CARDS = 65535; // records: the header card and 65534 cards

function nativeSeconds(dir, args) {
  let best = Infinity;
  for (let k = 0; k < RUNS; ++k) {
    const start = process.hrtime.bigint();
    const run = spawnSync(process.env.KARTEI, args, { cwd: dir, stdio: ['ignore', 'ignore', 'inherit'] });
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    if (run.status !== 0) throw new Error(`kartei ${args.join(' ')}: ${run.status}`);
    best = Math.min(best, seconds);
  }
  return best;
}

async function pageSeconds(browser, path) {
  let open = Infinity;
  let turn = Infinity;
  for (let k = 0; k < RUNS; ++k) {
    const page = await openPage(browser);
    await page.setInputFiles('#file-input', path);
    await page.waitForFunction((count) => document.getElementById('count').textContent === count, `${CARDS - 1} Karten`);
    await page.click('#tool-wenden button[type="submit"]');
    await page.waitForSelector('#wenden-result p.status');
    const measures = await page.evaluate(() => Object.fromEntries(
      performance.getEntriesByType('measure').map((entry) => [entry.name, entry.duration / 1000])));
    open = Math.min(open, measures['kartei:open']);
    turn = Math.min(turn, measures['kartei:wenden']);
    await page.context().close();
  }
  return { open, turn };
}

const dir = folder();
const browser = await launch();
try {
  writeLargeCardFile(join(dir, 'GROSS.vk'), CARDS);
  const native = {
    open: nativeSeconds(dir, ['zeigen', 'GROSS.vk']),
    turn: nativeSeconds(dir, ['wenden', '--ersetzen', 'GROSS.vk']),
  };
  const web = await pageSeconds(browser, join(dir, 'GROSS.vk'));
  console.log(`web edition in Chromium ${browser.version()}, ${CARDS} records, best of ${RUNS}:`);
  console.log('                          page      kartei    ratio   goal');
  const row = (what, page, kartei, goal) => console.log(
    `${what.padEnd(24)} ${page.toFixed(3).padStart(6)} s  ${kartei.toFixed(3).padStart(6)} s  ${(page / kartei).toFixed(2).padStart(5)}x   ${goal}`);
  row('open, table shown', web.open, native.open, `< 1 s ${web.open < 1 ? 'met' : 'MISSED'}`);
  row('turn (Wenden)', web.turn, native.turn, `< 3x ${web.turn < 3 * native.turn ? 'met' : 'MISSED'}`);
} finally {
  await browser.close();
  removeFolder(dir);
}
