// The screen as a picture: the SVG that the console library writes for CONSOLE_DUMP=svg, made
// by the suite's module on this page from a frame's cells; and that SVG drawn as a PNG.
import { columns, rows } from './screen_facts.js';

let suite = null;

async function module_on_page() {
  if (!suite) {
    const { default: load_suite } = await import('../suite.mjs');
    suite = load_suite({ noInitialRun: true, print: () => {}, printErr: () => {} });
  }
  return suite;
}

// The SVG document (text) of a frame of the program named.
export async function svg_of(frame, program) {
  const module = await module_on_page();
  let index = -1;
  for (let i = 0; i < module._suite_program_count(); i += 1) {
    if (module.UTF8ToString(module._suite_program_name(i)) === program) index = i;
  }
  const cells = module._suite_picture_cells();
  module.HEAPU8.set(frame.cells.subarray(0, 2 * columns * rows), cells);
  const [column, row] = frame.cursor;
  return module.UTF8ToString(module._suite_picture_svg(column, row, frame.text_attribute, index));
}

// The SVG drawn on a canvas at `scale` times its size, as a PNG blob.
export async function png_of(svg, scale = 2) {
  const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
  try {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.naturalWidth * scale;
    canvas.height = image.naturalHeight * scale;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    return await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  } finally {
    URL.revokeObjectURL(url);
  }
}

// Offers the blob as a file to save.
export function save_file(blob, file_name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = file_name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}
