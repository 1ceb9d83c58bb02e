// What assistive technology gets from the page: Chromium's accessibility tree through the
// DevTools protocol, and axe-core's findings, run in the page from the pinned package.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const axe_source = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The accessible texts under the screen's region, in order, the page's other texts, the live
// region's lines and the keys field's accessible value.
export async function screen_as_heard(page) {
  await page.evaluate(() => window.suite.announced());
  const cdp = await page.createCDPSession();
  try {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const by_id = new Map(nodes.map((node) => [node.nodeId, node]));
    const texts_under = (node, left_out = null) => {
      if (!node || node === left_out) return [];
      if (!node.ignored && node.role?.value === 'StaticText') return [node.name.value];
      return (node.childIds ?? []).flatMap((id) => texts_under(by_id.get(id), left_out));
    };
    const find = (wanted) => nodes.find((node) => !node.ignored && wanted(node));
    const region = find((node) => node.role?.value === 'region' && node.name?.value === 'Bildschirm des Programms');
    const field = find((node) => node.role?.value === 'textbox');
    // The live region for the news: the one that is no status line.
    const news = find((node) => node.role?.value !== 'status' &&
                                (node.properties ?? []).some((p) => p.name === 'live' && p.value.value === 'polite'));
    return {
      rows: texts_under(region),
      // Every text of the page but the live region's.
      other_texts: texts_under(nodes[0], news),
      value: field?.value?.value ?? '',
      news: texts_under(news),
    };
  } finally {
    await cdp.detach();
  }
}

// axe-core's WCAG 2.1 A and AA and best-practice violations, as lines.
export async function axe_violations(page) {
  // Evaluated through the driver, which the page's Content-Security-Policy does not restrict.
  await page.evaluate(axe_source);
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
    });
    return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
  });
  return violations;
}
