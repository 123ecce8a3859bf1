#!/usr/bin/env python3
"""Makes the deck packages (.apkg) that the xwf tests read, in the three layouts that are in
circulation, from the same notes, plus a few hostile ones.

    make_decks.py FOLDER
    make_decks.py --big N FILE.apkg    one deck of N notes, each with a recording of its own

Only Python's standard library; zstd frames come from the `zstandard` module where it is
installed (Debian's python3-zstandard) and otherwise from the `zstd` command.
"""
import io
import json
import math
import os
import sqlite3
import struct
import subprocess
import sys
import tempfile
import wave
import zipfile

BASIC_ID = 1342697561419
CLOZE_ID = 1342697561420
DECK_ID = 1500000000001
ANIMALS_ID = 1500000000002


def zstd(data):
    try:
        import zstandard
        return zstandard.ZstdCompressor().compress(data)
    except ImportError:
        return subprocess.run(["zstd", "-q", "-c"], input=data, check=True,
                              stdout=subprocess.PIPE).stdout


def recording(ms=120, hz=440):
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(16000)
        frames = int(16 * ms)
        w.writeframes(b"".join(
            struct.pack("<h", int(8000 * math.sin(2 * math.pi * hz * i / 16000)))
            for i in range(frames)))
    return out.getvalue()


# (note type, deck, fields): the same notes for every layout.
NOTES = [
    (BASIC_ID, DECK_ID, ["<b>casa</b>", "house", "[sound:casa.wav]", "la casa"]),
    (BASIC_ID, DECK_ID, ["  perro ", "dog &amp; puppy<br>hound", "", ""]),
    (CLOZE_ID, DECK_ID, ["{{c1::gato}} means cat", ""]),
    (BASIC_ID, DECK_ID, ["", "nothing", "", ""]),
    (BASIC_ID, ANIMALS_ID, ["gato [sound:gato.wav]", "cat", "", ""]),
]
MEDIA = {"casa.wav": recording(120, 440), "gato.wav": recording(80, 660)}
BASIC_FIELDS = ["Front", "Back", "Audio", "Extra"]
CLOZE_FIELDS = ["Text", "Back Extra"]


def proto_varint(value):
    out = b""
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out += bytes([byte | 0x80])
        else:
            return out + bytes([byte])


def proto_field(number, payload):
    if isinstance(payload, int):
        return proto_varint(number << 3) + proto_varint(payload)
    return proto_varint(number << 3 | 2) + proto_varint(len(payload)) + payload


def notes_and_cards(db, deck_names, notes=None):
    db.execute("CREATE TABLE notes (id integer primary key, guid text, mid integer, mod integer, "
               "usn integer, tags text, flds text, sfld integer, csum integer, flags integer, "
               "data text)")
    db.execute("CREATE TABLE cards (id integer primary key, nid integer, did integer, "
               "ord integer, mod integer, usn integer, type integer, queue integer, "
               "due integer, ivl integer, factor integer, reps integer, lapses integer, "
               "left integer, odue integer, odid integer, flags integer, data text)")
    db.execute("CREATE TABLE revlog (id integer primary key, cid integer, usn integer, "
               "ease integer, ivl integer, lastIvl integer, factor integer, time integer, "
               "type integer)")
    for n, (mid, did, fields) in enumerate(notes or NOTES):
        if did not in deck_names:
            continue
        note_id = 1600000000000 + n
        db.execute("INSERT INTO notes VALUES (?, ?, ?, 0, 0, '', ?, '', 0, 0, '')",
                   (note_id, "g%d" % n, mid, "\x1f".join(fields)))
        # Two cards of the note, the second (reversed) in another deck: the note's deck is
        # its first card's.
        db.execute("INSERT INTO cards VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 0, 0, 0, "
                   "0, '')", (note_id * 10, note_id, did))
        if mid == BASIC_ID:
            db.execute("INSERT INTO cards VALUES (?, ?, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                       "0, 0, '')", (note_id * 10 + 1, note_id))


def older_collection(path, deck_names, notes=None):
    """The schema that keeps note types and decks as JSON in table col."""
    db = sqlite3.connect(path)
    models = {
        str(BASIC_ID): {"id": BASIC_ID, "name": "Basic", "type": 0,
                        "flds": [{"name": f, "ord": i} for i, f in enumerate(BASIC_FIELDS)]},
        str(CLOZE_ID): {"id": CLOZE_ID, "name": "Cloze", "type": 1,
                        "flds": [{"name": f, "ord": i} for i, f in enumerate(CLOZE_FIELDS)]},
    }
    decks = {"1": {"id": 1, "name": "Default"}}
    for did, name in deck_names.items():
        decks[str(did)] = {"id": did, "name": name}
    db.execute("CREATE TABLE col (id integer primary key, crt integer, mod integer, "
               "scm integer, ver integer, dty integer, usn integer, ls integer, conf text, "
               "models text, decks text, dconf text, tags text)")
    db.execute("INSERT INTO col VALUES (1, 0, 0, 0, 11, 0, 0, 0, '{}', ?, ?, '{}', '{}')",
               (json.dumps(models), json.dumps(decks)))
    notes_and_cards(db, deck_names, notes)
    db.commit()
    db.close()


def newer_collection(path, deck_names):
    """The schema with tables of their own for note types, fields and decks."""
    db = sqlite3.connect(path)
    db.create_collation("unicase", lambda a, b: (a.lower() > b.lower()) - (a.lower() < b.lower()))
    db.execute("CREATE TABLE col (id integer primary key, crt integer, mod integer, "
               "scm integer, ver integer, dty integer, usn integer, ls integer, conf text, "
               "models text, decks text, dconf text, tags text)")
    db.execute("INSERT INTO col VALUES (1, 0, 0, 0, 18, 0, 0, 0, '', '', '', '', '')")
    db.execute("CREATE TABLE notetypes (id integer primary key, name text not null collate "
               "unicase, mtime_secs integer, usn integer, config blob)")
    db.execute("CREATE UNIQUE INDEX idx_notetypes_name ON notetypes (name)")
    db.execute("CREATE TABLE fields (ntid integer, ord integer, name text collate unicase, "
               "config blob, primary key (ntid, ord)) without rowid")
    db.execute("CREATE TABLE decks (id integer primary key, name text not null collate "
               "unicase, mtime_secs integer, usn integer, common blob, kind blob)")
    db.execute("CREATE UNIQUE INDEX idx_decks_name ON decks (name)")
    db.execute("INSERT INTO notetypes VALUES (?, 'Basic', 0, 0, ?)", (BASIC_ID, b""))
    db.execute("INSERT INTO notetypes VALUES (?, 'Cloze', 0, 0, ?)",
               (CLOZE_ID, proto_field(1, 1)))
    for ntid, names in ((BASIC_ID, BASIC_FIELDS), (CLOZE_ID, CLOZE_FIELDS)):
        for i, name in enumerate(names):
            db.execute("INSERT INTO fields VALUES (?, ?, ?, ?)", (ntid, i, name, b""))
    db.execute("INSERT INTO decks VALUES (1, 'Default', 0, 0, ?, ?)", (b"", b""))
    for did, name in deck_names.items():
        db.execute("INSERT INTO decks VALUES (?, ?, 0, 0, ?, ?)",
                   (did, name.replace("::", "\x1f"), b"", b""))
    notes_and_cards(db, deck_names)
    db.commit()
    db.close()


def placeholder(path):
    """The one-note collection that newer packages keep for readers of the oldest layout."""
    older_collection(path, {DECK_ID: "Placeholder"})
    db = sqlite3.connect(path)
    db.execute("DELETE FROM notes")
    db.execute("DELETE FROM cards")
    db.execute("INSERT INTO notes VALUES (1, 'p', ?, 0, 0, '', ?, '', 0, 0, '')",
               (BASIC_ID, "please update\x1fthis package needs a newer reader\x1f\x1f"))
    db.execute("INSERT INTO cards VALUES (10, 1, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
               "'')", (DECK_ID,))
    db.commit()
    db.close()


def file_bytes(make, *args):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "c.db")
        make(path, *args)
        with open(path, "rb") as f:
            return f.read()


def package(path, entries):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(name, data)


def media_entries(compressed):
    names = list(MEDIA)
    if compressed:
        listing = b"".join(proto_field(1, proto_field(1, n.encode()) +
                                       proto_field(2, len(MEDIA[n])) +
                                       proto_field(3, b"\0" * 20)) for n in names)
        return [("media", zstd(listing))] + [(str(i), zstd(MEDIA[n]))
                                            for i, n in enumerate(names)]
    return [("media", json.dumps({str(i): n for i, n in enumerate(names)}))] + \
        [(str(i), MEDIA[n]) for i, n in enumerate(names)]


def main(folder):
    one = {DECK_ID: "Spanish"}
    two = {DECK_ID: "Spanish", ANIMALS_ID: "Spanish::Animals"}
    package(os.path.join(folder, "oldest.apkg"),
            [("collection.anki2", file_bytes(older_collection, one))] + media_entries(False))
    package(os.path.join(folder, "older.apkg"),
            [("collection.anki2", file_bytes(placeholder)),
             ("collection.anki21", file_bytes(older_collection, one)),
             ("meta", proto_field(1, 2))] + media_entries(False))
    newest = [("meta", proto_field(1, 3)), ("collection.anki2", file_bytes(placeholder)),
              ("collection.anki21b", zstd(file_bytes(newer_collection, one)))]
    package(os.path.join(folder, "newest.apkg"), newest + media_entries(True))
    package(os.path.join(folder, "two_decks.apkg"),
            [("meta", proto_field(1, 3)), ("collection.anki2", file_bytes(placeholder)),
             ("collection.anki21b", zstd(file_bytes(newer_collection, two)))] +
            media_entries(True))
    package(os.path.join(folder, "two_decks_oldest.apkg"),
            [("collection.anki2", file_bytes(older_collection, two))] + media_entries(False))
    # Hostile and damaged packages.
    package(os.path.join(folder, "newer_version.apkg"),
            [("meta", proto_field(1, 4)), ("collection.anki21b", b"")])
    package(os.path.join(folder, "damaged.apkg"),
            [("collection.anki2", b"SQLite format 3\0" + b"\xff" * 4000)])
    package(os.path.join(folder, "no_collection.apkg"), [("media", "{}")])
    bomb = zstd(b"\0" * (80 << 20))
    package(os.path.join(folder, "bomb.apkg"),
            [("collection.anki2", file_bytes(older_collection, one)),
             ("media", json.dumps({"0": "casa.wav"})), ("0", bomb)])
    escaping = [(BASIC_ID, DECK_ID, ["casa", "house", "[sound:../../escaped.wav]", ""]),
                (BASIC_ID, DECK_ID, ["gato", "cat", "[sound:/tmp/absolute.wav]", ""])]
    package(os.path.join(folder, "escaping.apkg"),
            [("collection.anki2", file_bytes(older_collection, one, escaping)),
             ("media", json.dumps({"0": "../../escaped.wav", "1": "/tmp/absolute.wav"})),
             ("0", MEDIA["casa.wav"]), ("1", MEDIA["casa.wav"])])


def big(count, path):
    """A large deck in the newest layout, for the benchmarks."""
    global NOTES, MEDIA
    syllables = "ba ce di fo gu la me ni po ru sa te vi zo".split()
    NOTES, MEDIA = [], {}
    for i in range(count):
        word, n = "", i
        for k in range(2 + i % 3):
            word += syllables[n % 14]
            n = n // 14 + k + 1
        name = "w%d.wav" % i
        NOTES.append((BASIC_ID, DECK_ID, ["%s %d" % (word, i), "the word number %d" % i,
                                          "[sound:%s]" % name, "note %d" % i]))
        MEDIA[name] = recording(400, 200 + i % 600)
    package(path, [("meta", proto_field(1, 3)), ("collection.anki2", file_bytes(placeholder)),
                   ("collection.anki21b", zstd(file_bytes(newer_collection, {DECK_ID: "Big"})))] +
            media_entries(True))


if __name__ == "__main__":
    if sys.argv[1] == "--big":
        big(int(sys.argv[2]), sys.argv[3])
    else:
        main(sys.argv[1])
