// The page at the window sizes of phones, tablets and desktops, and zoomed to 200 % (a window
// of half the CSS size at twice the pixel ratio), in Chromium: the screen's cell against the
// largest that would fit the window, no sideways scroll, the size of every control, the
// layout shift of the load, the whole screen in view. Screenshots go to the output folder.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { browser_session } from './support/page_checks.mjs';
import { keep_screenshot, run_url, settled } from './support/suite_page.mjs';

const session = browser_session('chromium');

const viewports = [
  { name: 'phone-320', width: 320, height: 640, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { name: 'phone-390', width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { name: 'phone-landscape', width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true },
  { name: 'tablet', width: 768, height: 1024, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { name: 'desktop-1280', width: 1280, height: 800, deviceScaleFactor: 1 },
  { name: 'desktop-1920', width: 1920, height: 1080, deviceScaleFactor: 1 },
  { name: 'desktop-1280-zoom-200', width: 640, height: 400, deviceScaleFactor: 2 },
];

async function open(viewport, url) {
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.layout_shift = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.layout_shift += entry.value;
    }).observe({ type: 'layout-shift', buffered: true });
  });
  await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

// The page's measures: sideways scroll, the controls' sizes, the layout shift.
const measures = (page) => page.evaluate(() => {
  const controls = [...document.querySelectorAll('button, a')].filter((e) => e.offsetParent !== null)
    .map((e) => { const r = e.getBoundingClientRect(); return { text: e.textContent.trim(), width: r.width, height: r.height }; });
  return { sideways: document.documentElement.scrollWidth - window.innerWidth, controls, layout_shift: window.layout_shift };
});

function check_controls(viewport, controls) {
  const least = viewport.hasTouch ? 44 : 24;
  for (const { text, width, height } of controls) {
    assert.ok(width >= least && height >= least, `${text}: ${width.toFixed(0)}x${height.toFixed(0)}, at least ${least}`);
  }
}

const device_cells = {};

describe('the page at every size', () => {
  for (const viewport of viewports) {
    test(`${viewport.name} ${viewport.width}x${viewport.height}@${viewport.deviceScaleFactor}`, async () => {
      const menu = await open(viewport, `${session.url}/index.html`);
      try {
        await menu.waitForFunction(() => document.querySelector('#programs li'));
        const { sideways, controls } = await measures(menu);
        assert.ok(sideways <= 0, `the menu scrolls sideways by ${sideways}px`);
        check_controls(viewport, controls);
        await keep_screenshot(menu, `viewport-${viewport.name}-menu`);
      } finally {
        await menu.close();
      }
      const page = await open(viewport, run_url(session.url, 'gcd_recursive', { keys: '12\r1' }));
      try {
        await page.waitForFunction(() => window.suite && window.suite.screen() !== null);
        await settled(page);
        // Two frames, so that every shift of the load has been observed.
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const screen = await page.$eval('#screen', (canvas) => {
          const r = canvas.getBoundingClientRect();
          return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width,
                   view_width: window.innerWidth, view_height: window.innerHeight };
        });
        const { sideways, controls, layout_shift } = await measures(page);
        const cell = screen.width / 80;
        const largest = Math.min(screen.view_width / 80, screen.view_height / 25);
        const device_cell = cell * viewport.deviceScaleFactor;
        device_cells[viewport.name] = device_cell;
        console.log(`${viewport.name}: cell ${cell.toFixed(2)}x${(2 * cell).toFixed(2)} CSS px ` +
                    `(${device_cell.toFixed(2)} device px wide), ${(100 * cell / largest).toFixed(0)} % of the ` +
                    `${largest.toFixed(2)} px the window would give, layout shift ${layout_shift.toFixed(3)}`);
        await keep_screenshot(page, `viewport-${viewport.name}-gcd_recursive`);
        assert.ok(sideways <= 0, `the run page scrolls sideways by ${sideways}px`);
        check_controls(viewport, controls);
        assert.ok(layout_shift < 0.05, `layout shift ${layout_shift}`);
        assert.ok(screen.left >= 0 && screen.top >= 0 && screen.right <= screen.view_width + 0.5 &&
                  screen.bottom <= screen.view_height + 0.5, `the whole screen in view: ${JSON.stringify(screen)}`);
        // The screen is at least half of all the window would give it; the rest is the page's.
        assert.ok(cell >= 0.5 * largest, `cell ${cell} of ${largest}`);
      } finally {
        await page.close();
      }
    });
  }

  test('zoomed to 200 % the screen is no smaller than at 100 %', () => {
    assert.ok(device_cells['desktop-1280-zoom-200'] >= device_cells['desktop-1280'],
              `${device_cells['desktop-1280-zoom-200']} against ${device_cells['desktop-1280']}`);
  });
});
