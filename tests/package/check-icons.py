#!/usr/bin/env python3
"""Checks the installed icons of a hicolor tree: each PNG is SIZE x SIZE as its
folder says, every pixel is either fully transparent or one of the four colours
of the chart screen (no blended pixel, so the icon is sharp), all four colours
appear; the SVG is well-formed and uses the same four colours.

    check-icons.py HICOLOR_FOLDER ID SIZE...
"""
import struct
import sys
import xml.etree.ElementTree as ET
import zlib
from pathlib import Path

PALETTE = {(0x00, 0x00, 0x00), (0x55, 0xFF, 0xFF), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0xFF)}


def png_pixels(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type != 6 or interlace != 0:
        raise ValueError(f"expected 8-bit RGBA, not depth {depth} type {colour_type}")
    raw, stride, bpp = zlib.decompress(idat), width * 4, 4
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = previous[x]
            c = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, [tuple(row[i:i + 4]) for row in rows for i in range(0, stride, 4)]


def check_png(path, size):
    width, height, pixels = png_pixels(path)
    if (width, height) != (size, size):
        return f"{path}: {width}x{height}, expected {size}x{size}"
    seen = set()
    for r, g, b, alpha in pixels:
        if alpha == 0:
            continue
        if alpha != 0xFF or (r, g, b) not in PALETTE:
            return f"{path}: pixel ({r},{g},{b},{alpha}) is neither transparent nor a chart colour"
        seen.add((r, g, b))
    if seen != PALETTE:
        return f"{path}: uses {len(seen)} of the four chart colours"
    return None


def check_svg(path):
    root = ET.parse(path).getroot()
    if root.tag != "{http://www.w3.org/2000/svg}svg" or "viewBox" not in root.attrib:
        return f"{path}: not an SVG with a viewBox"
    fills = {tuple(int(e.get("fill")[i:i + 2], 16) for i in (1, 3, 5))
             for e in root.iter() if e.get("fill")}
    if fills != PALETTE:
        return f"{path}: fills {sorted(fills)} are not the four chart colours"
    return None


def main():
    folder, app_id, sizes = Path(sys.argv[1]), sys.argv[2], [int(s) for s in sys.argv[3:]]
    problems = [check_png(folder / f"{s}x{s}" / "apps" / f"{app_id}.png", s) for s in sizes]
    problems.append(check_svg(folder / "scalable" / "apps" / f"{app_id}.svg"))
    problems = [p for p in problems if p]
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
