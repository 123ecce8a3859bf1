#!/usr/bin/env python3
"""Writes the malformed Word Files and score files of this folder. The tests that read
them say what each one breaks; run this again after changing one."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER_CONTENT = 5648


def u16(v):
    return struct.pack("<H", v)


def u32(v):
    return struct.pack("<I", v)


def i32(v):
    return struct.pack("<i", v)


def text(s):
    data = s.encode("utf-16-le")
    return u16(len(data)) + data


def record(word, alt, meaning, fourth="", sound=b""):
    return u16(0) + text(word) + text(alt) + text(meaning) + text(fourth) + u32(len(sound)) + sound


def word_file(records, count=None, offsets=None):
    count = len(records) if count is None else count
    start = HEADER_CONTENT + 4 + 4 * len(records)
    body = b""
    table = []
    for r in records:
        table.append(start + len(body))
        body += r
    if offsets is not None:
        table = offsets
    return bytes(HEADER_CONTENT) + u32(count) + b"".join(u32(o) for o in table) + body


def score_file(count, records, completed, listed, list_count=None):
    list_count = len(listed) if list_count is None else list_count
    out = i32(count)
    for complete, scores in records:
        out += i32(complete) + bytes(scores) + bytes(8)
    return out + i32(completed) + i32(list_count) + b"".join(i32(w) for w in listed)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


# ---- Word Files ----
write("short_header.xwf", bytes(5000))
# Says 3 words, but the offset table holds only two entries before the file ends.
write("table_past_end.xwf", bytes(HEADER_CONTENT) + u32(3) + u32(0) + u32(0))
write("garbage_word_count.xwf", bytes(HEADER_CONTENT) + u32(0xFFFFFFFF) + bytes(64))
two = [record("gato", "el gato", "cat"), record("perro", "el perro", "dog")]
first = HEADER_CONTENT + 12
write("record_offset_past_end.xwf", word_file(two, offsets=[first, 0x7FFFFFF0]))
# The meaning says 200 bytes; the file ends after its first two units.
write("text_past_end.xwf",
      word_file([u16(0) + text("gato") + text("el gato") + u16(200) + "ca".encode("utf-16-le")]))
# The sound says 1000 bytes; only 10 follow.
write("sound_past_end.xwf",
      word_file([u16(0) + text("gato") + text("el gato") + text("cat") + text("") + u32(1000) +
                 bytes(10)]))

# ---- score files for a Word File of 4 words ----
zero4 = [(0, [0, 0, 0, 0])] * 4
write("count_differs.sf", score_file(5, [(0, [0, 0, 0, 0])] * 5, 0, [0, 1, 2, 3, 4]))
write("records_cut_short.sf", i32(4) + (i32(0) + bytes([1, 1, 1, 1]) + bytes(8)) * 2)
write("list_count_past_end.sf", score_file(4, zero4, 0, [0, 1], list_count=1000000))
write("negative_list_count.sf", score_file(4, zero4, 0, [], list_count=-5))
write("empty.sf", b"")
write("bad_list_entries.sf",
      score_file(4, [(0, [1, 0, 0, 0]), (1, [1, 1, 1, 1]), (0, [0, 2, 0, 0]), (0, [0, 0, 0, 0])],
                 7, [2, -1, 4, 2, 0, 1000]))
