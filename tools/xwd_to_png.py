#!/usr/bin/env python3
"""Turns an X window dump (xwd, 24 or 32 bits a pixel, ZPixmap) into a PNG, optionally cut to
a rectangle, with nothing but Python's own library.

    xwd_to_png.py DUMP.xwd OUT.png [X Y WIDTH HEIGHT]
"""
import struct
import sys
import zlib


def read_xwd(data, crop=None):
    fields = struct.unpack(">25I", data[:100])
    header_size, _version, pixmap_format = fields[0:3]
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    ncolors = fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise SystemExit("only ZPixmap dumps of 24 or 32 bits a pixel are read")
    start = header_size + 12 * ncolors
    step = bits_per_pixel // 8
    order = "<" if byte_order == 0 else ">"
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    left, top, right, bottom = 0, 0, width, height
    if crop:
        left, top = max(0, crop[0]), max(0, crop[1])
        right, bottom = min(width, left + crop[2]), min(height, top + crop[3])
    rows = []
    for y in range(top, bottom):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        row = bytearray()
        for x in range(left, right):
            chunk = line[x * step:x * step + step]
            value = int.from_bytes(chunk, "little" if order == "<" else "big")
            row += bytes((value & m) >> s for m, s in zip(masks, shifts))
        rows.append(bytes(row))
    return right - left, bottom - top, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def main(argv):
    if len(argv) not in (3, 7):
        raise SystemExit(__doc__)
    crop = [int(v) for v in argv[3:7]] if len(argv) == 7 else None
    width, height, rows = read_xwd(open(argv[1], "rb").read(), crop)
    write_png(argv[2], width, height, rows)


if __name__ == "__main__":
    main(sys.argv)
