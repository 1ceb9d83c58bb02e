"""Reads the pixels of an 8-bit RGB or RGBA PNG, as rsvg-convert writes it, with the standard
library alone."""

import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(kind, line, previous, stride):
    out = bytearray(line)
    for i, value in enumerate(line):
        left = out[i - stride] if i >= stride else 0
        up = previous[i]
        corner = previous[i - stride] if i >= stride else 0
        if kind == 1:
            value += left
        elif kind == 2:
            value += up
        elif kind == 3:
            value += (left + up) // 2
        elif kind == 4:
            value += _paeth(left, up, corner)
        out[i] = value & 0xFF
    return out


class Image:
    """The picture's pixels as (red, green, blue); alpha is ignored."""

    def __init__(self, png):
        if png[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG")
        data = b""
        at = 8
        while at < len(png):
            length, kind = struct.unpack(">I4s", png[at:at + 8])
            body = png[at + 8:at + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(
                    ">IIBBBBB", body)
                if depth != 8 or colour not in (2, 6) or interlace != 0:
                    raise ValueError("only 8-bit RGB or RGBA without interlace")
                self._channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                data += body
            at += 12 + length
        raw = zlib.decompress(data)
        stride = self._channels
        row_bytes = self.width * stride
        self._rows = []
        previous = bytearray(row_bytes)
        for y in range(self.height):
            start = y * (row_bytes + 1)
            line = _unfilter(raw[start], raw[start + 1:start + 1 + row_bytes], previous, stride)
            self._rows.append(line)
            previous = line

    def pixel(self, x, y):
        at = x * self._channels
        return tuple(self._rows[y][at:at + 3])
