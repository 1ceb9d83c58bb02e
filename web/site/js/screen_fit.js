// The screen's size in a box: as large as fits in its shape, and sharp, a whole number of
// device pixels per font pixel, wherever that keeps most of the size.
import { cell_height, columns, rows } from './screen_facts.js';
import { cell_width } from './screen_style.js';

// A whole multiple is taken when it keeps at least this share of the largest size.
const sharp_share = 0.8;

// { width, height } in CSS pixels and the canvas's pixels per font pixel (scale).
export function screen_fit(box_width, box_height, device_pixel_ratio = 1) {
  const font_width = columns * cell_width;
  const font_height = rows * cell_height;
  const largest = Math.max(0, Math.min(box_width / font_width, box_height / font_height));
  const whole = Math.floor(largest * device_pixel_ratio);
  const css_scale = whole >= 1 && whole / (largest * device_pixel_ratio) >= sharp_share
    ? whole / device_pixel_ratio : largest;
  const width = Math.floor(font_width * css_scale * device_pixel_ratio) / device_pixel_ratio;
  return {
    width,
    height: width * font_height / font_width,
    scale: Math.max(1, Math.ceil(css_scale * device_pixel_ratio - 1e-9)),
  };
}
