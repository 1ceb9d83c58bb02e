#!/usr/bin/env python3
"""The gallery is current: the script run again into a fresh folder gives docs/screens/ byte
for byte, and the README's table shows every picture, in the catalogue's order.

    gallery_current_test.py --bin build/bin --catalogue build/catalogue.json"""

import argparse
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent.parent / "tools"))
import make_gallery  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
SCREENS = ROOT / "docs" / "screens"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--catalogue", required=True)
    args = parser.parse_args()
    faults = []
    with tempfile.TemporaryDirectory() as fresh:
        subprocess.run([sys.executable, str(ROOT / "tools" / "make_gallery.py"), "--bin", args.bin,
                        "--catalogue", args.catalogue, "--out", fresh, "--readme", ""], check=True)
        made = {path.name: path.read_bytes() for path in pathlib.Path(fresh).glob("*.svg")}
    kept = {path.name: path.read_bytes() for path in SCREENS.glob("*.svg")}
    for name in sorted(made.keys() | kept.keys()):
        if name not in kept:
            faults.append(f"docs/screens/{name} is missing")
        elif name not in made:
            faults.append(f"docs/screens/{name} is made by no run of the script")
        elif made[name] != kept[name]:
            faults.append(f"docs/screens/{name} differs from a new run")
    readme = (ROOT / "README.md").read_text(encoding="utf-8")
    names = [program for program, _, _ in make_gallery.gallery_cases(args.catalogue)]
    if make_gallery.with_gallery_table(readme, names) != readme:
        faults.append("README.md's gallery table is not the one for the catalogue's programs")
    if faults:
        print("\n".join(faults))
        print("tools/make_gallery.py rewrites the gallery from build/bin")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
