#!/usr/bin/env python3
"""Writes the malformed resource libraries (library_*.dll) of this folder. The tests that
read them (tests/resources) say what each one breaks; run this again after changing one."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
MAGIC = b"VRBRES1\0"


def u32(v):
    return struct.pack("<I", v)


def png(width, height, rgb):
    """A small valid PNG filled with one colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + \
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))


def library(entries, data, count=None, magic=MAGIC):
    """entries: (number, offset, size); data: the bytes after the directory."""
    count = len(entries) if count is None else count
    directory = b"".join(u32(n) + u32(o) + u32(s) for n, o, s in entries)
    return magic + u32(count) + directory + data


def packed(pictures):
    """A correct library of (number, bytes), plus its directory."""
    start = 12 + 12 * len(pictures)
    entries, data = [], b""
    for number, picture in pictures:
        entries.append((number, start + len(data), len(picture)))
        data += picture
    return entries, data


def write(name, content):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(content)


RED = png(3, 2, (255, 0, 0))
BLUE = png(2, 5, (0, 0, 255))
entries, data = packed([(4, RED), (620, BLUE)])

write("library_bad_magic.dll", library(entries, data, magic=b"VRBRES2\0"))
write("library_truncated_directory.dll", library(entries, data)[:20])
write("library_huge_count.dll", library(entries, data, count=0x7FFFFFFF))
write("library_offset_out_of_range.dll",
      library([entries[0], (620, 0xFFFFFFF0, entries[1][2])], data))
# Three entries: the second lies inside the first; the third is sound.
start = 12 + 12 * 3
write("library_overlapping.dll",
      library([(4, start, len(RED)), (620, start + 4, 10), (7000, start + len(RED), len(BLUE))],
              RED + BLUE))
bad_entries, bad_data = packed([(4, RED), (400, b"not a picture at all"), (501, RED[:30])])
write("library_bad_png.dll", library(bad_entries, bad_data))
