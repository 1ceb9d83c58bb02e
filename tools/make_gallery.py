#!/usr/bin/env python3
"""Writes the gallery: a picture of each program's screen after a typical run.

Each program runs scripted with the keys below and CONSOLE_DUMP=svg; the final screen becomes
<out>/<program>.svg. A run whose keys leave out the last Enter shows the screen that waits for
it. The clock is fixed, so the random numbers, and with them the pictures, repeat exactly.

    tools/make_gallery.py [--bin build/bin] [--out docs/screens]
"""

import argparse
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# program, keys, extra settings
CASES = [
    ("fibonacci_terms", "20\r", {}),
    ("square_numbers", "12\r", {}),
    ("alternating_sum", "10\r", {}),
    ("factorial", "10\r", {}),
    ("binomial_coefficient", "10\r3\r", {}),
    ("quadratic_equation", "1\r-1\r-1\r", {}),
    ("fraction_adder", "1\r6\r1\r3\r", {}),
    ("prime_count", "100\r", {}),
    ("divisor_list", "97\r", {}),
    ("gcd_recursive", "1071\r462\r", {}),
    ("digit_sum", "4711\r", {}),
    ("digit_sum_table", "12\r\r", {}),
    ("base_conversion", "2024\r2\r", {}),
    ("guessing_game", "42\r50\r30\r42\r", {}),
    ("recursive_sort", "12\r", {}),
]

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


def dump(bin_dir, program, keys, settings, form="svg"):
    """The program's final screen in the given dump form, from a scripted run."""
    env = {name: value for name, value in os.environ.items() if not name.startswith("CONSOLE_")}
    env.update(CONSOLE_DUMP=form, CONSOLE_CLOCK=FIXED_CLOCK, **settings)
    run = subprocess.run([str(pathlib.Path(bin_dir) / program)], input=keys.encode(),
                         env=env, capture_output=True, timeout=60, check=False)
    if run.returncode not in ENDINGS or not run.stdout:
        sys.exit(f"{program}: exit code {run.returncode}: {run.stderr.decode(errors='replace')}")
    return run.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=ROOT / "build" / "bin", help="the built programs")
    parser.add_argument("--out", default=ROOT / "docs" / "screens", help="where the pictures go")
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for program, keys, settings in CASES:
        (out / f"{program}.svg").write_bytes(dump(args.bin, program, keys, settings))


if __name__ == "__main__":
    main()
