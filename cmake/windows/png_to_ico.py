"""Packs PNG pictures into one ICO file, each picture stored as PNG (as Windows reads them)."""
import struct
import sys


def png_size(data):
    # The IHDR chunk follows the 8-byte signature: width and height, big-endian.
    width, height = struct.unpack(">II", data[16:24])
    return width, height


def main(output, pngs):
    pictures = [open(path, "rb").read() for path in pngs]
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries = b""
    for data in pictures:
        width, height = png_size(data)
        # 256 is written as 0.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data),
                               offset)
        offset += len(data)
    with open(output, "wb") as ico:
        ico.write(header + entries + b"".join(pictures))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
