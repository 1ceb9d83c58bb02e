"""gcd_recursive in xterm under Xvfb, on a light (black on white) and a dark (white on black)
terminal, as a pupil sees it: every cell of the 80x25 screen in the program's black, none in the
terminal's own white, and the block cursor at the prompt visible in light grey. Reads the
screenshot's pixels at each cell's top left corner, where no glyph of the prompt reaches.

Exit code 77 (skipped) where Xvfb, xterm, xdotool or import is missing, unless --in-ci says ON."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "gallery"))
from png_pixels import Image  # noqa: E402

TOOLS = ["Xvfb", "xterm", "xdotool", "import"]
COLUMNS, ROWS = 80, 25
BORDER = 2  # xterm's inner border, in its own background
BLACK = (0, 0, 0)
LIGHT_GREY = (170, 170, 170)
THEMES = [("light", "white", "black"), ("dark", "black", "white")]


def start_display():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1000x700x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as number:
        return server, ":" + number.readline().strip()


def run(command, environment, **options):
    return subprocess.run(command, env=environment, check=True, capture_output=True, text=True,
                          timeout=20, **options).stdout


def screenshot(program, background, foreground, environment, folder):
    terminal = subprocess.Popen(
        ["xterm", "-geometry", "80x25+0+0", "-bg", background, "-fg", foreground, "-fa", "Mono",
         "-fs", "11", "-xrm", "*cursorBlink: false", "-e", program], env=environment)
    try:
        window = run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                      str(terminal.pid)], environment).split()[0]
        time.sleep(1.0)  # the program's first screen
        # Typed into the focused window: xterm takes no keys sent to it by name.
        run(["xdotool", "windowfocus", "--sync", window], environment)
        run(["xdotool", "type", "--delay", "50", "12"], environment)
        time.sleep(1.0)
        path = os.path.join(folder, background + ".png")
        run(["import", "-window", window, path], environment)
        with open(path, "rb") as picture:
            return Image(picture.read())
    finally:
        terminal.terminate()
        terminal.wait(timeout=10)


def differences(image, cursor_column, cursor_row):
    cell_width = (image.width - 2 * BORDER) // COLUMNS
    cell_height = (image.height - 2 * BORDER) // ROWS
    found = []
    for row in range(1, ROWS + 1):
        for column in range(1, COLUMNS + 1):
            corner = image.pixel(BORDER + (column - 1) * cell_width,
                                 BORDER + (row - 1) * cell_height)
            wanted = LIGHT_GREY if (column, row) == (cursor_column, cursor_row) else BLACK
            if corner != wanted:
                found.append(f"cell {column},{row}: {corner}, wanted {wanted}")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--in-ci", default="OFF")
    arguments = parser.parse_args()
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("missing: " + " ".join(missing))
        return 1 if arguments.in_ci == "ON" else 77
    server, display = start_display()
    environment = dict(os.environ, DISPLAY=display, TERM="xterm", LANG="C.UTF-8")
    environment.pop("COLORTERM", None)
    failures = []
    try:
        with tempfile.TemporaryDirectory() as folder:
            for name, background, foreground in THEMES:
                image = screenshot(os.path.join(arguments.bin, "gcd_recursive"), background,
                                   foreground, environment, folder)
                # "Bitte a eingeben: 12" on row 4: the cursor after it.
                failures += [f"{name}: {line}" for line in differences(image, 21, 4)]
    finally:
        server.terminate()
        server.wait(timeout=10)
    for line in failures[:20]:
        print(line)
    print(f"{len(failures)} cells differ" if failures else "every cell as wanted")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
