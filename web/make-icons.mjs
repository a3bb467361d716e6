// Draws the app icons from icon.svg with Chromium: icon-192.png and icon-512.png as they are, and
// icon-maskable-512.png on a full square of the icon's colour (launchers cut their own shape from
// it). Run after changing icon.svg: node web/make-icons.mjs
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from './tests/harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const svg = await readFile(path.join(here, 'icon.svg'), 'utf8');
const browser = await launch();
try {
  const page = await browser.newPage();
  for (const [name, side, square] of [['icon-192.png', 192, false], ['icon-512.png', 512, false],
                                      ['icon-maskable-512.png', 512, true]]) {
    await page.setViewportSize({ width: side, height: side });
    const art = square ? svg.replace(/rx="\d+"/, 'rx="0"') : svg;
    await page.setContent(`<style>html,body{margin:0;background:transparent}svg{display:block;width:${side}px;height:${side}px}</style>${art}`);
    await page.screenshot({ path: path.join(here, name), omitBackground: true });
  }
} finally {
  await browser.close();
}
