#!/usr/bin/env python3
"""Every picture of the gallery is a well-formed SVG 1.1 document titled with its program's
name, referring to nothing outside itself."""

import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

SCREENS = pathlib.Path(__file__).resolve().parent.parent.parent / "docs" / "screens"
SVG = "{http://www.w3.org/2000/svg}"


def faults_of(path):
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        return [f"not well-formed: {error}"]
    faults = []
    if root.tag != SVG + "svg" or root.get("version") != "1.1":
        faults.append(f"root is {root.tag} version {root.get('version')}")
    title = root.find(SVG + "title")
    if title is None or title.text != path.stem:
        faults.append("no <title> with the program's name")
    ids = {element.get("id") for element in root.iter() if element.get("id")}
    for element in root.iter():
        if element.tag in (SVG + "image", SVG + "script", SVG + "style", SVG + "foreignObject"):
            faults.append(f"<{element.tag}> element")
        for name, value in element.attrib.items():
            if name.endswith("href"):
                faults.append(f"{name}={value!r}")
            for target in re.findall(r"url\(([^)]*)\)", value):
                if not target.startswith("#") or target[1:] not in ids:
                    faults.append(f"reference url({target})")
        family = element.get("font-family")
        if family is not None and family != "monospace":
            faults.append(f"font family {family!r}")
    return faults


def main():
    pictures = sorted(SCREENS.glob("*.svg"))
    failed = not pictures
    for path in pictures:
        faults = faults_of(path)
        if faults:
            failed = True
            print(f"{path.name}: " + "; ".join(faults))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
