// Renders the web edition in headless Chromium into PNG files: empty, with
// a file open, after Prüfen, after a tool's run and while a card is
// edited, on the examples.
//   KARTEI=build/kartei/kartei KARTEI_PAGE=build-web/kartei.html KARTEI_EXAMPLES=examples \
//     node web/screenshots.mjs docs/screenshots
import { join, resolve } from 'node:path';
import { launch, openPage, folder, removeFolder, copyExamples, kartei, cardFile, write, openFiles, runTool } from './tests/support.mjs';

const target = resolve(process.argv[2] || '.');
const dir = folder();
const browser = await launch();
try {
  copyExamples(dir);
  kartei(dir, ['wandeln', 'ENGLISCH.V0']);
  write(dir, 'ALT.vk', cardFile([['Kopf'], ['head'], { nummer: 3 }], [
    [['Haus'], ['house']],
    [['Baum'], ['tree'], { gedreht: 2 }],
    [['Hund'], ['dog'], { nummer: 2 }],
  ]));
  const page = await openPage(browser, { width: 1280, height: 720 });
  const shot = (name) => page.screenshot({ path: join(target, name) });
  await shot('web-empty.png');
  await openFiles(page, ['ENGLISCH.vk', 'ENGLISCH.V0', 'V-LISTE'].map((name) => join(dir, name)));
  await page.click('#cards [role="row"][aria-rowindex="5"]');
  await shot('web-open.png');
  await openFiles(page, [join(dir, 'ALT.vk')]);
  await page.click('#check-button');
  await shot('web-pruefen.png');
  await page.click('#file-list .name >> text=ENGLISCH.vk');
  await runTool(page, 'wandeln');
  await runTool(page, 'teilen', () => page.fill('#teilen-number', '6'));
  await shot('web-teilen.png');
  // Editing: a new card after Brötchen, typed into the pane below the table.
  await page.click('#file-list .name >> text=ENGLISCH.vk');
  await page.click('#cards [role="row"] >> text=Brötchen');
  await page.keyboard.press('Insert');
  await page.keyboard.press('Enter');
  await page.keyboard.type('Kartoffel\ndie Kartoffeln');
  await page.keyboard.press('Tab');
  await page.keyboard.type('potato');
  await shot('web-bearbeiten.png');
} finally {
  await browser.close();
  removeFolder(dir);
}
