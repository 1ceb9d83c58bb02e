#!/usr/bin/env python3
"""Renders the SVG dumps of scripted runs with rsvg-convert and checks the picture cell by cell
against the JSON dump of the same run: every blank cell shows its background colour at its
centre, full blocks their text colour, and neighbouring line glyphs join without a gap.

    svg_rendering_test.py --bin build/bin --catalogue build/catalogue.json --rsvg /usr/bin/rsvg-convert"""

import argparse
import json
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tools"))
sys.path.insert(0, str(HERE))

import make_gallery  # noqa: E402
from png_pixels import Image  # noqa: E402

# The standard text-mode palette, colours 0-15.
PALETTE = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
           (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
           (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
           (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]
CELL_W, CELL_H = 9, 16

# Line glyphs by the edges their lines reach, read off the glyphs themselves.
REACHES_RIGHT = set("─═┌┬├┼└┴╔╦╠╬╚╩╓╥╟╫╙╨╒╤╞╪╘╧█")
REACHES_LEFT = set("─═┐┬┤┼┘┴╗╦╣╬╝╩╖╥╢╫╜╨╕╤╡╪╛╧█")
REACHES_DOWN = set("│║┌┬┐╔╦╗╓╥╖╒╤╕├┤┼╠╣╬╟╢╫╞╡╪█")
REACHES_UP = set("│║└┴┘╚╩╝╙╨╜╘╧╛├┤┼╠╣╬╟╢╫╞╡╪█")

# Boxes typed into a prompt at column 19, wrapping so that row 5 lies under row 4.
BOX_ROW_4 = '┌──┬──┐ ╔══╦══╗ ╓──╥──╖ ╒══╤══╕ ░░▒▒▓▓██ ▄▄▀▀▌▐ <&"> äöü ÄÖß'
BOX_ROW_5 = "└──┴──┘ ╚══╩══╝ ╙──╨──╜ ╘══╧══╛ ░░▒▒▓▓██"
BOX_KEYS = BOX_ROW_4.ljust(62) + " " * 18 + BOX_ROW_5

# Besides the gallery's runs: every background (the programs clear the screen in the start
# colours less blink), the boxes in two colourings, and blinking text.
EXTRA_CASES = [("gcd_recursive", "", {"CONSOLE_ATTRIBUTE": hex(a)})
               for a in (0x07, 0x1E, 0x2F, 0x30, 0x4E, 0x5A, 0x6F, 0x70, 0x9E, 0xF4)]
EXTRA_CASES += [("gcd_recursive", BOX_KEYS, {"CONSOLE_ATTRIBUTE": a}) for a in ("0x1e", "0xc7")]
EXTRA_CASES += [("base_conversion", "2024\r12\r", {})]  # its warning blinks


def faults_of(case, bin_dir, rsvg):
    program, keys, settings = case
    screen = json.loads(make_gallery.dump(bin_dir, program, keys, settings, "json"))
    svg = make_gallery.dump(bin_dir, program, keys, settings, "svg")
    picture = Image(subprocess.run([rsvg, "-f", "png"], input=svg, capture_output=True,
                                   check=True).stdout)
    if (picture.width, picture.height) != (80 * CELL_W, 25 * CELL_H):
        return [f"picture is {picture.width}x{picture.height}"]
    faults = []

    def glyph(column, row):
        return screen["rows"][row][column]

    def colours(column, row):
        attribute = int(screen["attributes"][row][2 * column:2 * column + 2], 16)
        return PALETTE[attribute & 0x0F], PALETTE[(attribute >> 4) & 0x07]

    def expect(column, row, what, found, wanted):
        if found != wanted:
            faults.append(f"cell {column + 1},{row + 1} {glyph(column, row)!r}: {what} is "
                          f"{found}, wanted {wanted}")

    for row in range(25):
        for column in range(80):
            text, background = colours(column, row)
            centre = picture.pixel(column * CELL_W + CELL_W // 2, row * CELL_H + CELL_H // 2)
            if glyph(column, row) in " \u00a0":
                expect(column, row, "centre", centre, background)
            elif glyph(column, row) == "█":
                expect(column, row, "centre", centre, text)
            if column < 79 and glyph(column, row) in REACHES_RIGHT and \
                    glyph(column + 1, row) in REACHES_LEFT:
                for x in ((column + 1) * CELL_W - 1, (column + 1) * CELL_W):
                    strip = {picture.pixel(x, row * CELL_H + y) for y in range(CELL_H)}
                    expect(column, row, f"pixel column {x}", text in strip, True)
            if row < 24 and glyph(column, row) in REACHES_DOWN and \
                    glyph(column, row + 1) in REACHES_UP:
                for y in ((row + 1) * CELL_H - 1, (row + 1) * CELL_H):
                    strip = {picture.pixel(column * CELL_W + x, y) for x in range(CELL_W)}
                    expect(column, row, f"pixel row {y}", text in strip, True)
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--catalogue", required=True)
    parser.add_argument("--rsvg", required=True)
    args = parser.parse_args()
    failed = False
    for case in make_gallery.gallery_cases(args.catalogue) + EXTRA_CASES:
        faults = faults_of(case, args.bin, args.rsvg)
        if faults:
            failed = True
            print(f"{case[0]} {case[2]} keys {case[1]!r}:")
            print("\n".join("  " + fault for fault in faults[:20]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
