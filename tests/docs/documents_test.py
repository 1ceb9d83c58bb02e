#!/usr/bin/env python3
"""The front page and the pages of docs/ stay true to the tree they describe: every relative
link leads to a file (and its #heading to a heading there), every path of the tree written in
backticks exists, every build/bin/<name> is a built program, every example shown with a "$"
prompt prints what the page shows, and CI runs the front page's test command.

    documents_test.py --bin build/bin [--root <source tree>]"""

import argparse
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent

LINK = re.compile(r"\]\(([^)\s]+)\)")
FENCE = re.compile(r"^```[^\n]*\n(.*?)^```$", re.MULTILINE | re.DOTALL)
CODE = re.compile(r"`([^`\n]+)`")
PROGRAM = re.compile(r"\bbuild/bin/([A-Za-z0-9_]+)")
# The folders of the tree whose paths the pages name; build folders are made, not kept.
TREE_FOLDERS = ("console", "programs", "launcher", "web", "packaging", "tests", "tools", "bench",
                "fuzz", "docs", "cmake", ".ci")
TEST_COMMAND = "cmake --workflow --preset default"


def pages(root):
    return [root / "README.md"] + sorted((root / "docs").glob("*.md"))


def anchors(page):
    """The anchors of a page's headings, as a Markdown renderer makes them."""
    found = set()
    for line in page.read_text(encoding="utf-8").splitlines():
        heading = re.match(r"^#+ (.*)$", line)
        if heading:
            text = re.sub(r"[^\w\- ]", "", heading.group(1).lower())
            found.add(text.replace(" ", "-"))
    return found


def text_outside_code(text):
    return FENCE.sub("", text)


def link_faults(page, text, root):
    faults = []
    for target in LINK.findall(text_outside_code(text)):
        if re.match(r"^[a-z]+:", target):
            continue
        path, _, anchor = target.partition("#")
        file = (page.parent / path) if path else page
        if not file.is_file():
            faults.append(f"links to {target}, which is no file")
        elif not file.resolve().is_relative_to(root.resolve()):
            faults.append(f"links to {target}, outside the tree")
        elif anchor and anchor not in anchors(file):
            faults.append(f"links to {target}, whose page has no such heading")
    return faults


def path_faults(text, root):
    faults = []
    for code in CODE.findall(text_outside_code(text)):
        for word in code.split():
            word = word.rstrip(".,;:)")
            if "/" not in word or not word.startswith(tuple(f + "/" for f in TREE_FOLDERS)):
                continue
            if re.search(r"[<>*{}$]", word):
                continue
            if not (root / word).exists():
                faults.append(f"names {word}, which the tree does not hold")
    return faults


def program_faults(text, bin_dir):
    return [f"runs build/bin/{name}, which the build does not make"
            for name in sorted(set(PROGRAM.findall(text)))
            if not (bin_dir / name).is_file()]


def example_faults(text, bin_dir, root):
    """Each fenced block that begins with "$ command" is the command and the start of its output;
    whatever the command prints beyond the lines shown must be empty lines."""
    faults = []
    for block in FENCE.findall(text):
        lines = block.splitlines()
        if not lines or not lines[0].startswith("$ "):
            continue
        command = lines[0][2:].replace("build/bin/", f"{bin_dir}/")
        run = subprocess.run(["bash", "-c", command], cwd=root, capture_output=True, timeout=60)
        printed = run.stdout.decode("utf-8").splitlines()
        shown = lines[1:]
        if printed[:len(shown)] != shown or any(line.strip() for line in printed[len(shown):]):
            faults.append(f"the example `{lines[0][2:]}` prints:\n" + "\n".join(printed))
    return faults


def test_command_faults(root):
    readme = (root / "README.md").read_text(encoding="utf-8")
    ci = (root / ".ci" / "run").read_text(encoding="utf-8").splitlines()
    faults = []
    if f"```\n{TEST_COMMAND}\n```" not in readme:
        faults.append(f"README.md shows no test command `{TEST_COMMAND}` of its own")
    if TEST_COMMAND not in ci:
        faults.append(f".ci/run does not run the README's test command `{TEST_COMMAND}`")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True, type=pathlib.Path)
    parser.add_argument("--root", default=ROOT, type=pathlib.Path)
    args = parser.parse_args()
    bin_dir = args.bin.resolve()
    faults = test_command_faults(args.root)
    for page in pages(args.root):
        text = page.read_text(encoding="utf-8")
        name = page.relative_to(args.root)
        for fault in (link_faults(page, text, args.root) + path_faults(text, args.root) +
                      program_faults(text, bin_dir) + example_faults(text, bin_dir, args.root)):
            faults.append(f"{name}: {fault}")
    print("\n".join(faults) if faults else f"{len(pages(args.root))} pages checked")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
