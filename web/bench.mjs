// The web edition's benchmark: in headless Chromium, the page opening a file
// of 65,535 cards up to its table drawn, Wenden, Teilen and Ketten on it and
// Wandeln on an old file of as many records, beside the native kartei on the
// same files in the same run (kartei zeigen, which reads and writes out every
// card, and kartei wenden, teilen, ketten and wandeln). Both sides are
// measured in CPU time: kartei's user and system time (Python's getrusage of
// its child), the page's the time its renderer's main thread spent in tasks
// (the DevTools protocol's TaskDuration), which the module's work runs on.
// The page's memory is its renderer process's resident set (Linux's
// /proc/PID/status; the renderers listed by the protocol's
// SystemInfo.getProcessInfo, the page's the one holding the files at the
// end): for each step its peak (VmHWM, set back to the size at the time
// through /proc/PID/clear_refs) above its size before the step, beside the
// card file's size.
// Then, on the same file in the page, a key typed into a card (one of ten),
// Entf on a card and Strg+Z, each against a goal of its own. Each figure is
// the best of RUNS.
//   KARTEI=build/kartei/kartei KARTEI_PAGE=build-web/kartei.html node web/bench.mjs
import { execFileSync } from 'node:child_process';
import { readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, openPage, folder, removeFolder, writeLargeCardFile, chooseJoinOrder } from './tests/support.mjs';

const RUNS = Number(process.env.RUNS || 3);
const STEPS = ['open', 'wenden', 'teilen', 'ketten', 'wandeln'];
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

// An old file of records records: twelve lines of a length byte and 26
// characters each, in code page 437.
function writeLargeOldFile(path, records) {
  const LINE = 27;
  const file = Buffer.alloc(records * 12 * LINE);
  const set = (record, line, text) => {
    const at = (record * 12 + line) * LINE;
    file[at] = text.length;
    file.write(text, at + 1, 'latin1');
  };
  for (let k = 0; k < records; ++k) {
    set(k, 0, `Stra\xE1e ${k}`); // ß in code page 437
    set(k, 1, 'die Stra\xE1en');
    set(k, 6, `street ${k}`);
  }
  writeFileSync(path, file);
}

// The browser's renderer processes: the page's and those Chromium starts
// beside it (the first for the empty tab, spare ones).
async function renderers(browserSession) {
  const { processInfo } = await browserSession.send('SystemInfo.getProcessInfo');
  return processInfo.filter((process) => process.type === 'renderer').map((process) => process.id);
}

// The process's resident set and its peak so far, in bytes.
function residentBytes(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const kB = (field) => Number(status.match(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm'))[1]) * 1024;
  return { now: kB('VmRSS'), peak: kB('VmHWM') };
}

// Sets the process's peak back to its resident set now.
function resetPeak(pid) {
  writeFileSync(`/proc/${pid}/clear_refs`, '5');
}

async function runTool(page, tool) {
  const result = page.locator(`#${tool}-result`);
  const before = await result.getAttribute('data-run');
  await page.click(`#tool-${tool} button[type="submit"]`);
  await page.waitForFunction(([id, run]) => document.getElementById(id).dataset.run !== run,
    [`${tool}-result`, before ?? undefined]);
}

async function pageSeconds(browser, path, oldPath) {
  const best = {
    open: Infinity, wenden: Infinity, teilen: Infinity, ketten: Infinity, wandeln: Infinity,
    key: Infinity, remove: Infinity, undo: Infinity, empty: Infinity, table: Infinity,
  };
  for (const step of STEPS) best[`${step}Peak`] = Infinity;
  const browserSession = await browser.newBrowserCDPSession();
  for (let k = 0; k < RUNS; ++k) {
    const page = await openPage(browser);
    // Each measured in every step; the page's is the one that holds the files at the end.
    const processes = await renderers(browserSession);
    const measures = new Map(processes.map((id) => [id, {}]));
    const session = await page.context().newCDPSession(page);
    await session.send('Performance.enable');
    const figures = {};
    const resident = (what) => {
      for (const id of processes) measures.get(id)[what] = residentBytes(id).now;
    };
    // A step's CPU time, and the renderer's peak above its size before it.
    const step = async (what, act) => {
      const before = new Map(processes.map((id) => [id, residentBytes(id).now]));
      processes.forEach(resetPeak);
      figures[what] = await timed(session, act);
      for (const id of processes) measures.get(id)[`${what}Peak`] = residentBytes(id).peak - before.get(id);
    };
    resident('empty');
    await step('open', async () => {
      await page.setInputFiles('#file-input', path);
      await page.waitForFunction((count) => document.getElementById('count').textContent === count, `${CARDS - 1} Karten`);
      await page.evaluate(() => new Promise((painted) => requestAnimationFrame(() => setTimeout(painted, 0))));
    });
    resident('table');
    await step('wenden', () => runTool(page, 'wenden'));
    await page.click('#tab-teilen');
    await page.fill('#teilen-number', String(CARDS / 2 | 0));
    await step('teilen', () => runTool(page, 'teilen'));
    await page.click('#tab-ketten');
    await chooseJoinOrder(page, ['GROSS.vs1', 'GROSS.vs2']); // Teilen's halves, the whole file again
    await step('ketten', () => runTool(page, 'ketten'));
    await page.setInputFiles('#file-input', oldPath);
    await page.click('#tab-wandeln');
    await page.waitForSelector('#wandeln-list input[type="checkbox"]:checked'); // the file read in
    await step('wandeln', () => runTool(page, 'wandeln'));
    if (!(await page.textContent('#wandeln-result')).includes(`ALT.vk (${CARDS - 1} Karten)`)) throw new Error('Wandeln wrote no ALT.vk');
    resident('end');
    const renderer = processes.reduce((most, id) => (measures.get(id).end > measures.get(most).end ? id : most));
    Object.assign(figures, measures.get(renderer));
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
  writeLargeOldFile(join(dir, 'ALT.V0'), CARDS);
  const native = {
    open: nativeSeconds(dir, ['zeigen', 'GROSS.vk']),
    wenden: nativeSeconds(dir, ['wenden', '--ersetzen', 'GROSS.vk']),
    teilen: nativeSeconds(dir, ['teilen', '--ersetzen', 'GROSS.vk', String(CARDS / 2 | 0)]),
    ketten: nativeSeconds(dir, ['ketten', '--ersetzen', 'GROSS.vs1', 'GROSS.vs2']),
    wandeln: nativeSeconds(dir, ['wandeln', '--ersetzen', 'ALT.V0']),
  };
  const web = await pageSeconds(browser, join(dir, 'GROSS.vk'), join(dir, 'ALT.V0'));
  const fileBytes = statSync(join(dir, 'GROSS.vk')).size;
  const MB = (bytes) => `${(bytes / 1e6).toFixed(1)} MB`;
  console.log(`web edition in Chromium ${browser.version()}, ${CARDS} records (card file ${MB(fileBytes)}), best of ${RUNS}:`);
  console.log(`renderer's resident set: empty page ${MB(web.empty)}, table drawn ${MB(web.table)}`);
  console.log('                         CPU: page    kartei   ratio   goal        renderer\'s peak above the step\'s start');
  const row = (what, step, most) => {
    const page = web[step];
    const kartei = native[step];
    const peak = web[`${step}Peak`];
    console.log(`${what.padEnd(24)} ${page.toFixed(3).padStart(6)} s  ${kartei.toFixed(3).padStart(6)} s  `
      + `${(page / kartei).toFixed(2).padStart(5)}x   < ${most}x ${(page < most * kartei ? 'met' : 'MISSED').padEnd(6)}  `
      + `${MB(peak)}, ${(peak / fileBytes).toFixed(2)}x the card file`
      + (step === 'open' ? '' : ` < 2x ${peak < 2 * fileBytes ? 'met' : 'MISSED'}`));
  };
  row('open, table drawn', 'open', 3);
  row('Wenden', 'wenden', 2);
  row('Teilen', 'teilen', 2);
  row('Ketten (both halves)', 'ketten', 2);
  row('Wandeln (old file)', 'wandeln', 2);
  const alone = (what, seconds, mostMs) => console.log(
    `${what.padEnd(24)} ${(seconds * 1000).toFixed(1).padStart(6)} ms${' '.repeat(20)}< ${mostMs} ms ${seconds * 1000 < mostMs ? 'met' : 'MISSED'}`);
  alone('key typed into a card', web.key, 16);
  alone('Entf on a card', web.remove, 100);
  alone('Strg+Z of that', web.undo, 100);
} finally {
  await browser.close();
  removeFolder(dir);
}
