// The page as one file that asks the network for nothing: its policy, its
// requests after the load, and an accessibility audit by axe-core.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import {
  PAGE, launch, openPage, folder, removeFolder, copyExamples, kartei, openFiles, download, runTool, join,
} from './support.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let browser;
let dir;
before(async () => {
  browser = await launch();
  dir = folder();
  copyExamples(dir);
  kartei(dir, ['wandeln', 'ENGLISCH.V0']);
});
after(async () => {
  await browser.close();
  removeFolder(dir);
});

// Opens, checks, exports and runs every tool: everything the page does.
async function useEverything(page) {
  await openFiles(page, ['ENGLISCH.vk', 'ENGLISCH.V0', 'V-LISTE'].map((name) => join(dir, name)));
  await page.fill('#search', 'käse');
  await page.fill('#search', '');
  await page.click('#check-button');
  await download(page, page.locator('#export-csv'));
  await download(page, page.locator('#export-anki'));
  await download(page, page.locator('#export-apkg'));
  await runTool(page, 'wenden');
  await runTool(page, 'teilen', () => page.fill('#teilen-number', '3'));
  await runTool(page, 'ketten');
  await runTool(page, 'wandeln');
}

test('One file, under 1 MB, that names nothing outside itself', () => {
  const html = readFileSync(PAGE, 'utf8');
  assert.ok(statSync(PAGE).size < 1024 * 1024, `${statSync(PAGE).size} bytes`);
  assert.doesNotMatch(html, /\b(src|href)\s*=\s*["'](?!data:|#)/i);
});

test('No request after the load, and a policy that forbids one', async () => {
  const page = await openPage(browser);
  await useEverything(page);
  // Downloads are blob: links the page made; nothing else is asked for.
  assert.deepEqual(page.requestsAfterLoad.filter((url) => !url.startsWith('blob:')), []);
  assert.deepEqual(page.errors, []);

  const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
  for (const rule of ["default-src 'none'", "connect-src 'none'", "form-action 'none'"])
    assert.ok(policy.includes(rule), rule);
  // The browser enforces it: a fetch, even to this machine, is refused before it is sent.
  const refused = await page.evaluate(async () => {
    const violations = [];
    document.addEventListener('securitypolicyviolation', (event) => violations.push(event.violatedDirective));
    let fetched = true;
    try {
      await fetch('http://127.0.0.1:9/');
    } catch {
      fetched = false;
    }
    const image = new Image();
    image.src = 'http://127.0.0.1:9/bild.png';
    await new Promise((resolve) => { image.onerror = resolve; });
    await new Promise((resolve) => setTimeout(resolve, 100));
    return { fetched, violations };
  });
  assert.equal(refused.fetched, false);
  assert.deepEqual(refused.violations.sort(), ['connect-src', 'img-src']);
  // Chromium logs the image it refused, as refused by the policy.
  for (const url of page.requestsAfterLoad.filter((url) => !url.startsWith('blob:')))
    assert.match(page.blocked.get(url) ?? '', /csp/i, url);
  await page.context().close();
});

async function audit(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((violation) =>
      `${violation.id}: ${violation.help} (${violation.nodes.map((node) => node.target.join(' ')).join(', ')})`);
  });
}

test('axe-core finds no violation, empty and in use, on a small laptop and a phone', async () => {
  for (const viewport of [{ width: 1366, height: 768 }, { width: 390, height: 844 }]) {
    const page = await openPage(browser, viewport);
    assert.deepEqual(await audit(page), [], 'empty');
    await useEverything(page);
    await page.click('#tab-ketten');
    assert.deepEqual(await audit(page), [], 'in use');
    await page.click('#new-button');
    assert.deepEqual(await audit(page), [], 'asking for a new file');
    await page.keyboard.press('Escape');
    await page.context().close();
  }
});

test('On a phone both sides of a card stand in its row, nothing scrolls sideways, the privacy line is short', async () => {
  const page = await openPage(browser, { width: 390, height: 844 });
  const privacy = await page.$eval('#privacy', (line) => ({
    height: line.getBoundingClientRect().height, font: parseFloat(getComputedStyle(line).fontSize),
  }));
  assert.ok(privacy.height < 2 * privacy.font, `the privacy line takes ${privacy.height}px`); // one line
  await openFiles(page, [join(dir, 'ENGLISCH.vk')]);
  const layout = await page.evaluate(() => {
    const cards = document.getElementById('cards');
    const rows = [...cards.querySelectorAll('.body [role="row"]')].map((row) => {
      const [front, back] = [row.children[2], row.children[3]];
      const box = (cell) => cell.getBoundingClientRect();
      return {
        texts: [front.textContent, back.textContent],
        // Shown whole, inside the screen, the back below the front.
        whole: [front, back].every((cell) => cell.scrollWidth <= cell.clientWidth && box(cell).right <= 390),
        below: box(back).top >= box(front).bottom - 1,
      };
    });
    return { page: document.documentElement.scrollWidth, table: [cards.scrollWidth, cards.clientWidth], rows };
  });
  assert.equal(layout.page, 390);
  assert.equal(layout.table[0], layout.table[1]);
  const row = layout.rows.find(({ texts }) => texts[0] === 'Käse · der');
  assert.deepEqual(row, { texts: ['Käse · der', 'cheese'], whole: true, below: true });
  await page.context().close();
});
