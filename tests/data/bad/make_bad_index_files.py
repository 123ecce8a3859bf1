#!/usr/bin/env python3
"""Writes the malformed Word File index files (wfi_*.vrb) of this folder.

An index file is a little-endian int32 count followed by 520-byte records, each a
zero-terminated UTF-16LE device path padded with zeros. The tests name what each file
breaks; the Word Files the records name are made by the tests themselves.
"""
import os
import struct

os.chdir(os.path.dirname(os.path.abspath(__file__)))

A = "\\My Documents\\VRBS\\Alpha.xwf"
B = "\\My Documents\\VRBS\\Beta.xwf"
G = "\\Storage\\Gamma.xwf"


def record(path):
    data = path.encode("utf-16-le") + b"\0\0"
    assert len(data) <= 520
    return data + b"\0" * (520 - len(data))


def write(name, count, body):
    with open(name, "wb") as out:
        out.write(struct.pack("<i", count) + body)


write("wfi_negative_count.vrb", -3, record(A) + record(B))
write("wfi_count_beyond_records.vrb", 1000000, record(A) + record(G))
write("wfi_max_count_partial_record.vrb", 0x7FFFFFFF, record(A) + record(B)[:100])
write("wfi_unterminated_record.vrb", 2, ("Z" * 260).encode("utf-16-le") + record(B))
NOT_DEVICE_PATHS = [
    "Alpha.xwf",
    "/My Documents/VRBS/Alpha.xwf",
    "C:\\My Documents\\VRBS\\Alpha.xwf",
    "\\My Documents\\VRBS\\..\\VRBS\\Alpha.xwf",
    "\\My Documents\\.\\VRBS\\Alpha.xwf",
    "\\My Documents\\VRBS\\*.xwf",
    "\\My Documents\\VRBS\\Al?ha.xwf",
    "\\My Documents\\VRBS",
    "",
    "\\My Documents\\\\VRBS\\Alpha.xwf",
    "\\My Documents\\VRBS\\Alpha.xwf\\",
    "\\My Documents\\VRBS\\Al\x01pha.xwf",
]
write("wfi_not_device_paths.vrb", len(NOT_DEVICE_PATHS) + 1,
      b"".join(record(p) for p in NOT_DEVICE_PATHS) + record(B))
with open("wfi_short_count.vrb", "wb") as out:
    out.write(b"\x02\x00")
with open("wfi_empty.vrb", "wb") as out:
    pass
LONG_PATH = "\\My Documents\\VRBS\\" + "L" * 236 + ".xwf"  # 259 units
write("wfi_unterminated_long_path.vrb", 1, (LONG_PATH + "X").encode("utf-16-le"))
