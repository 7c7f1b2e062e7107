// The web edition's benchmark: in headless Chromium, the page opening a file
// of 65,535 cards up to its table drawn, and Wenden, Teilen and Ketten on it,
// beside the native kartei on the same files in the same run (kartei zeigen,
// which reads and writes out every card, and kartei wenden, teilen and
// ketten). Both sides are measured in CPU time: kartei's user and system time
// (Python's getrusage of its child), the page's the time its renderer's main
// thread spent in tasks (the DevTools protocol's TaskDuration), which the
// module's work runs on. Then, on the same file in the page, a key typed
// into a card (one of ten), Entf on a card and Strg+Z, each against a
// goal of its own. Each figure is the best of RUNS.
//   KARTEI=build/kartei/kartei KARTEI_PAGE=build-web/kartei.html node web/bench.mjs
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { launch, openPage, folder, removeFolder, writeLargeCardFile, chooseJoinOrder } from './tests/support.mjs';

const RUNS = Number(process.env.RUNS || 3);
const CARDS = 65535; // records: the header card and 65534 cards

// kartei's CPU time (user and system) for one run, in seconds.
const RUSAGE = `import resource, subprocess, sys
run = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL)
used = resource.getrusage(resource.RUSAGE_CHILDREN)
print(run.returncode, used.ru_utime + used.ru_stime)`;

function nativeSeconds(dir, args) {
  let best = Infinity;
  for (let k = 0; k < RUNS; ++k) {
    const [status, seconds] = execFileSync('python3', ['-c', RUSAGE, process.env.KARTEI, ...args], { cwd: dir, encoding: 'utf8' })
      .trim().split(' ').map(Number);
    if (status !== 0) throw new Error(`kartei ${args.join(' ')}: ${status}`);
    best = Math.min(best, seconds);
  }
  return best;
}

// The main thread's task time in seconds so far.
async function taskSeconds(session) {
  const { metrics } = await session.send('Performance.getMetrics');
  return metrics.find((metric) => metric.name === 'TaskDuration').value;
}

// The page's CPU time for `act`, which ends when the page has done it.
async function timed(session, act) {
  const before = await taskSeconds(session);
  await act();
  return (await taskSeconds(session)) - before;
}

async function runTool(page, tool) {
  const result = page.locator(`#${tool}-result`);
  const before = await result.getAttribute('data-run');
  await page.click(`#tool-${tool} button[type="submit"]`);
  await page.waitForFunction(([id, run]) => document.getElementById(id).dataset.run !== run,
    [`${tool}-result`, before ?? undefined]);
}

async function pageSeconds(browser, path) {
  const best = {
    open: Infinity, wenden: Infinity, teilen: Infinity, ketten: Infinity, key: Infinity, remove: Infinity, undo: Infinity,
  };
  for (let k = 0; k < RUNS; ++k) {
    const page = await openPage(browser);
    const session = await page.context().newCDPSession(page);
    await session.send('Performance.enable');
    const figures = {};
    figures.open = await timed(session, async () => {
      await page.setInputFiles('#file-input', path);
      await page.waitForFunction((count) => document.getElementById('count').textContent === count, `${CARDS - 1} Karten`);
      await page.evaluate(() => new Promise((painted) => requestAnimationFrame(() => setTimeout(painted, 0))));
    });
    figures.wenden = await timed(session, () => runTool(page, 'wenden'));
    await page.click('#tab-teilen');
    await page.fill('#teilen-number', String(CARDS / 2 | 0));
    figures.teilen = await timed(session, () => runTool(page, 'teilen'));
    await page.click('#tab-ketten');
    await chooseJoinOrder(page, ['GROSS.vs1', 'GROSS.vs2']); // Teilen's halves, the whole file again
    figures.ketten = await timed(session, () => runTool(page, 'ketten'));
    // Editing the file the table shows, after the tools: they take the file as saved.
    await page.click('#file-list .name >> text=GROSS.vk');
    await page.focus('#cards [role="grid"]');
    await page.keyboard.press('F2');
    await page.keyboard.press('End');
    figures.key = (await timed(session, () => page.keyboard.type('xxxxxxxxxx'))) / 10;
    await page.focus('#cards [role="grid"]');
    figures.remove = await timed(session, () => page.keyboard.press('Delete'));
    figures.undo = await timed(session, () => page.keyboard.press('Control+z'));
    if (await page.textContent('#count') !== `${CARDS - 1} Karten`) throw new Error('Entf and Strg+Z did not give the cards back');
    for (const what of Object.keys(best)) best[what] = Math.min(best[what], figures[what]);
    await page.context().close();
  }
  return best;
}

const dir = folder();
const browser = await launch();
try {
  writeLargeCardFile(join(dir, 'GROSS.vk'), CARDS);
  const native = {
    open: nativeSeconds(dir, ['zeigen', 'GROSS.vk']),
    wenden: nativeSeconds(dir, ['wenden', '--ersetzen', 'GROSS.vk']),
    teilen: nativeSeconds(dir, ['teilen', '--ersetzen', 'GROSS.vk', String(CARDS / 2 | 0)]),
    ketten: nativeSeconds(dir, ['ketten', '--ersetzen', 'GROSS.vs1', 'GROSS.vs2']),
  };
  const web = await pageSeconds(browser, join(dir, 'GROSS.vk'));
  console.log(`web edition in Chromium ${browser.version()}, ${CARDS} records, CPU time, best of ${RUNS}:`);
  console.log('                          page      kartei    ratio   goal');
  const row = (what, page, kartei, most) => console.log(
    `${what.padEnd(24)} ${page.toFixed(3).padStart(6)} s  ${kartei.toFixed(3).padStart(6)} s  ${(page / kartei).toFixed(2).padStart(5)}x`
    + `   < ${most}x ${page < most * kartei ? 'met' : 'MISSED'}`);
  row('open, table drawn', web.open, native.open, 3);
  row('Wenden', web.wenden, native.wenden, 2);
  row('Teilen', web.teilen, native.teilen, 2);
  row('Ketten (both halves)', web.ketten, native.ketten, 2);
  const alone = (what, seconds, mostMs) => console.log(
    `${what.padEnd(24)} ${(seconds * 1000).toFixed(1).padStart(6)} ms${' '.repeat(20)}< ${mostMs} ms ${seconds * 1000 < mostMs ? 'met' : 'MISSED'}`);
  alone('key typed into a card', web.key, 16);
  alone('Entf on a card', web.remove, 100);
  alone('Strg+Z of that', web.undo, 100);
} finally {
  await browser.close();
  removeFolder(dir);
}
