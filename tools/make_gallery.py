#!/usr/bin/env python3
"""Writes the gallery: a picture of each program's screen after a typical run.

Each program runs scripted with its gallery keys and settings from programs/catalogue.tsv
(which the build writes as catalogue.json beside bin/) and CONSOLE_DUMP=svg; the final screen
becomes <out>/<program>.svg. A run whose keys leave out the last Enter shows the screen that
waits for it. The clock is fixed (unless a program's settings fix it otherwise), so the random
numbers, and with them the pictures, repeat exactly.

    tools/make_gallery.py [--bin build/bin] [--catalogue build/catalogue.json] [--out docs/screens]
"""

import argparse
import json
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

FIXED_CLOCK = "13:45:30.25"


def exit_code(name):
    """An exit code of the library's header, read by the same pattern as the page's build."""
    header = (ROOT / "console" / "include" / "console" / "exit_code.hpp").read_text()
    found = re.search(rf"^inline constexpr int exit_{name} = ([0-9]+);$", header, re.MULTILINE)
    if found is None:
        sys.exit(f"exit_code.hpp names no exit_{name}")
    return int(found.group(1))


# A picture's run ends by itself, or waits for a key when its keys run out.
ENDINGS = (exit_code("normal"), exit_code("ctrl_break"))


def gallery_cases(catalogue):
    """(program, keys, settings) of each program's picture; the catalogue's settings, such as
    clock, as the CONSOLE_ variables they stand for."""
    programs = json.loads(pathlib.Path(catalogue).read_text(encoding="utf-8"))["programs"]
    return [(program["name"], "".join(program["gallery"]),
             {f"CONSOLE_{name.upper()}": value for name, value in program["settings"].items()})
            for program in programs]


def dump(bin_dir, program, keys, settings, form="svg"):
    """The program's final screen in the given dump form, from a scripted run."""
    env = {name: value for name, value in os.environ.items() if not name.startswith("CONSOLE_")}
    env.update({"CONSOLE_DUMP": form, "CONSOLE_CLOCK": FIXED_CLOCK})
    env.update(settings)
    run = subprocess.run([str(pathlib.Path(bin_dir) / program)], input=keys.encode(),
                         env=env, capture_output=True, timeout=60, check=False)
    if run.returncode not in ENDINGS or not run.stdout:
        sys.exit(f"{program}: exit code {run.returncode}: {run.stderr.decode(errors='replace')}")
    return run.stdout


GALLERY_START = "<!-- The gallery's table, written by tools/make_gallery.py. -->\n"
GALLERY_END = "<!-- The end of the gallery's table. -->\n"


def gallery_table(names):
    """The README's table of the pictures, three programs to a row, each name under its picture."""
    lines = ["| | | |\n", "|---|---|---|\n"]
    for first in range(0, len(names), 3):
        row = names[first:first + 3]
        row += [None] * (3 - len(row))
        lines.append("| " + " | ".join(f"![{name}](docs/screens/{name}.svg)" if name else ""
                                        for name in row) + " |\n")
        lines.append("| " + " | ".join(f"`{name}`" if name else "" for name in row) + " |\n")
    return "".join(lines)


def with_gallery_table(readme, names):
    """The README with its gallery's table made anew between the two markers."""
    start = readme.find(GALLERY_START)
    end = readme.find(GALLERY_END)
    if start < 0 or end < start:
        sys.exit("README.md lacks the markers around the gallery's table")
    return readme[:start + len(GALLERY_START)] + gallery_table(names) + readme[end:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=ROOT / "build" / "bin", help="the built programs")
    parser.add_argument("--catalogue", help="the build's catalogue.json (default: beside --bin)")
    parser.add_argument("--out", default=ROOT / "docs" / "screens", help="where the pictures go")
    parser.add_argument("--readme", default=ROOT / "README.md",
                        help="the README whose gallery table is written anew ('' for none)")
    args = parser.parse_args()
    catalogue = args.catalogue or pathlib.Path(args.bin).parent / "catalogue.json"
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    cases = gallery_cases(catalogue)
    for program, keys, settings in cases:
        (out / f"{program}.svg").write_bytes(dump(args.bin, program, keys, settings))
    if args.readme:
        readme = pathlib.Path(args.readme)
        text = readme.read_text(encoding="utf-8")
        made = with_gallery_table(text, [program for program, _, _ in cases])
        if made != text:
            readme.write_text(made, encoding="utf-8")


if __name__ == "__main__":
    main()
