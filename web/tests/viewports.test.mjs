// The page at the window sizes of phones, tablets and desktops, and zoomed to 200 % (a window
// of half the CSS size at twice the pixel ratio), in Chromium: the screen's cell against the
// largest that would fit the window, no sideways scroll, the size of every control, the
// layout shift of the load, the whole screen in view; measured by what the window shows, so
// that a page the browser widened to fit (as a phone does) counts as scrolling sideways.
// Screenshots go to the output folder.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { browser_session } from './support/page_checks.mjs';
import { keep_screenshot, run_url, settled } from './support/suite_page.mjs';

const session = browser_session('chromium');

const viewports = [
  { name: 'phone-320', width: 320, height: 640, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { name: 'phone-390', width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { name: 'phone-landscape', width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true,
    in_view: ['way-out'] },
  { name: 'tablet', width: 768, height: 1024, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { name: 'desktop-1280', width: 1280, height: 800, deviceScaleFactor: 1 },
  { name: 'desktop-1920', width: 1920, height: 1080, deviceScaleFactor: 1 },
  { name: 'desktop-1280-zoom-200', width: 640, height: 400, deviceScaleFactor: 2, in_view: ['stop', 'status'] },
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
  return { page_width: document.documentElement.scrollWidth, controls, layout_shift: window.layout_shift };
});

// The elements' boxes that the window does not show whole.
const out_of_view = (page, ids, { width, height }) => page.evaluate((wanted, view) => wanted.filter((id) => {
  const r = document.getElementById(id).getBoundingClientRect();
  return r.height === 0 || r.left < 0 || r.top < 0 || r.right > view.width + 0.5 || r.bottom > view.height + 0.5;
}), ids, { width, height });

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
        const { page_width, controls } = await measures(menu);
        assert.ok(page_width <= viewport.width, `the menu is ${page_width}px wide`);
        check_controls(viewport, controls);
        await keep_screenshot(menu, `viewport-${viewport.name}-menu`);
      } finally {
        await menu.close();
      }
      const page = await open(viewport, run_url(session.url, 'quadratic_equation', { keys: '1\r' }));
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
        const { page_width, controls, layout_shift } = await measures(page);
        const cell = screen.width / 80;
        const largest = Math.min(screen.view_width / 80, screen.view_height / 25);
        const device_cell = cell * viewport.deviceScaleFactor;
        device_cells[viewport.name] = device_cell;
        console.log(`${viewport.name}: cell ${cell.toFixed(2)}x${(2 * cell).toFixed(2)} CSS px ` +
                    `(${device_cell.toFixed(2)} device px wide), ${(100 * cell / largest).toFixed(0)} % of the ` +
                    `${largest.toFixed(2)} px the window would give, layout shift ${layout_shift.toFixed(3)}`);
        await keep_screenshot(page, `viewport-${viewport.name}-quadratic_equation`);
        assert.ok(page_width <= viewport.width, `the run page is ${page_width}px wide`);
        assert.deepEqual(await out_of_view(page, viewport.in_view ?? [], viewport), []);
        check_controls(viewport, controls);
        assert.ok(layout_shift < 0.05, `layout shift ${layout_shift}`);
        assert.ok(screen.left >= 0 && screen.top >= 0 && screen.right <= viewport.width + 0.5 &&
                  screen.bottom <= viewport.height + 0.5, `the whole screen in view: ${JSON.stringify(screen)}`);
        // The screen is at least half of all the window would give it; the rest is the page's.
        assert.ok(cell >= 0.5 * largest, `cell ${cell} of ${largest}`);
      } finally {
        await page.close();
      }
    });
  }

  // Zoomed in, the heading and the controls are twice as large and stay in view beside the
  // screen, which keeps most of its size.
  test('zoomed to 200 % the screen keeps three quarters of its size at 100 %', () => {
    assert.ok(device_cells['desktop-1280-zoom-200'] >= 0.75 * device_cells['desktop-1280'],
              `${device_cells['desktop-1280-zoom-200']} against ${device_cells['desktop-1280']}`);
  });
});
