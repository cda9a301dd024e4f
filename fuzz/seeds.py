#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) and their dictionaries
(fuzz/<target>.dict) from the demo drive's plain data files and the stand-in services' answers.

    fuzz/seeds.py [<plain demo drive>] [<stand-in answers folder>]

The demo drive defaults to build/demo-plain (the build writes it); the stand-in answers to
fuzz/answers/ (captured once from velmora-standins over the demo drive, see fuzz/README.md).
Seeds are cut down to a few members per level, so each stays a few KB: a fuzzer mutates small
inputs far faster, and the shapes are what matter. The encrypted seeds use the demo drive's pass
phrase and vector (configuration/debug.json) through the openssl command.
"""

import base64
import hashlib
import io
import json
import pathlib
import struct
import subprocess
import sys
import zipfile

FUZZ = pathlib.Path(__file__).resolve().parent
ROOT = FUZZ.parent
DRIVE = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "demo-plain"
ANSWERS = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else FUZZ / "answers"
TAB = DRIVE / ".Tarsel_content" / "offlinetab"

# Members that keep the interesting shapes reachable when a level is cut down.
KEEP = {"subjects", "extra_content", "topics", "data", "details", "categoryContentList", "subCategories"}


def cut(value, width=2, depth=0):
    """The value with at most `width` members per object and elements per list (kept members too)."""
    if isinstance(value, dict):
        kept = {}
        for i, (key, member) in enumerate(value.items()):
            if i < width or key in KEEP:
                kept[key] = cut(member, width, depth + 1)
        return kept
    if isinstance(value, list):
        return [cut(v, width, depth + 1) for v in value[:width]]
    return value


def load(name):
    return json.loads((TAB / name).read_text(encoding="utf-8"))


def dump(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


def encrypt(plain):
    config = json.loads((ROOT / "configuration" / "debug.json").read_text())
    key = hashlib.sha256(config["decpass"].encode()).hexdigest()[:32].encode()
    iv = bytes(ord(c) & 0xFF for c in config["initvector"])
    out = subprocess.run(["openssl", "enc", "-aes-256-cbc", "-K", key.hex(), "-iv", iv.hex()],
                         input=plain, capture_output=True, check=True).stdout
    return base64.b64encode(out)


def write(target, name, data):
    folder = FUZZ / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def keys(value, found):
    if isinstance(value, dict):
        for key, member in value.items():
            found.add(key)
            keys(member, found)
    elif isinstance(value, list):
        for member in value:
            keys(member, found)
    return found


def dictionary(target, words, extra=()):
    lines = ["# Keys and tokens of the %s target (fuzz/seeds.py writes this file)." % target]
    tokens = sorted({'"%s"' % w for w in words if w.isascii() and '"' not in w and "\\" not in w}) + list(extra)
    lines += ['kw%d=%s' % (i, json.dumps(t)) for i, t in enumerate(tokens)]
    (FUZZ / ("%s.dict" % target)).write_text("\n".join(lines) + "\n")


JSON_TOKENS = ["{", "}", "[", "]", ":", ",", "null", "true", "false", "\"\"", "-1", "1e308", "\"\\u0000\""]


# --- the store's encoding (services/database/ValueCodec.h) -----------------------------------

def leb(n):
    out = bytearray()
    while True:
        part = n & 0x7F
        n >>= 7
        out.append(part | (0x80 if n else 0))
        if not n:
            return bytes(out)


def text(s):
    b = s.encode("utf-8")
    return b"\x05" + leb(len(b)) + b


def integer(n):
    return b"\x03" + struct.pack("<q", n)


def real(x):
    return b"\x04" + struct.pack("<d", x)


def flag(b):
    return b"\x02" if b else b"\x01"


def jvalue(v):
    if v is None:
        return b"\x00"
    if isinstance(v, bool):
        return flag(v)
    if isinstance(v, int):
        return integer(v)
    if isinstance(v, float):
        return real(v)
    if isinstance(v, str):
        return text(v)
    if isinstance(v, list):
        return b"\x06" + leb(len(v)) + b"".join(jvalue(e) for e in v)
    return b"\x07" + leb(len(v)) + b"".join(text(k) + jvalue(e) for k, e in v.items())


def record(type_id, fields):
    body = b"".join(leb(n) + value for n, value in fields)
    return leb(type_id) + leb(len(fields)) + body


def records(items):
    return b"\x06" + leb(len(items)) + b"".join(b"\x08" + r for r in items)


def main():
    # content_file: the first byte picks the form (bit 0 clear: the text on the drive; set: plain
    # JSON), the second way of reading (bit 1 clear: in pieces; set: from a device) and the piece
    # size (the rest).
    small = [("app_language", load("AppLanguage.txt")), ("boards", load("BoardsDB.txt")),
             ("class", cut(load("Class6english.txt"))), ("subjects", cut(load("allsubjects.txt")))]
    content_keys = set()
    for name, value in small:
        plain = dump(value)
        content_keys |= keys(value, set())
        write("content_file", name + ".enc", b"\x3c" + encrypt(plain))
        write("content_file", name + "_device.enc", b"\x3e" + encrypt(plain))
        write("content_file", name + ".json", b"\x01" + plain)
        write("content_file", name + "_device.json", b"\x03" + plain)
    write("content_file", "bom.json", b"\x05" + b"\xef\xbb\xbf" + dump(small[0][1]))
    dictionary("content_file", content_keys, JSON_TOKENS + ['"="', '"=="', '"+/"'])

    # catalogue: a class map and a subjects map of the same board and language.
    catalogue_keys = set()
    for classFile, board, language in [("Class6english.txt", "cbse", "english"), ("Class7hindi.txt", "cbse", "hindi"),
                                       ("Class11_scienceenglish.txt", "cbse", "english")]:
        class_map = cut(load(classFile))
        subjects = load("allsubjects.txt")
        subjects = {board: {language: cut(subjects[board][language], 3)}}
        value = {"classMap": class_map, "allSubjects": subjects}
        catalogue_keys |= keys(value, set())
        write("catalogue", classFile.replace(".txt", ".json"), dump(value))
    dictionary("catalogue", catalogue_keys, JSON_TOKENS)

    # records: items, subjects, a pupil, questions, a video rendition.
    items = cut(load("Class6english.txt"), 3)["cbse"]["english"]["6"]["subjects"]
    first_subject = next(iter(items.values()))
    topics = next(iter(first_subject.values()))[0]["topics"]
    profile = json.loads((ANSWERS / "profile.json").read_text())["data"]
    bank = load("Class6questions.txt")
    topic = next(iter(bank.values()))
    question = next(iter(topic[0][0].values()))
    rendition = {"type": "video/mp4", "codec": "H.264", "width": 640, "height": 360,
                 "link_expiration_time": "2026-12-16T00:00:00+00:00", "link": "http://127.0.0.1:8095/files/1.mp4",
                 "created_time": "2026-01-01T00:00:00+00:00", "fps": 25, "size": 123456, "md5": None,
                 "rendition": "360p"}
    seeds = {"items": topics, "subjects": load("allsubjects.txt")["cbse"]["english"]["subjects"]["6"][:3],
             "pupil": profile, "question": question, "option": question["A"], "rendition": rendition}
    record_keys = set()
    for name, value in seeds.items():
        record_keys |= keys(value, set())
        write("records", name + ".json", dump(value))
    dictionary("records", record_keys, JSON_TOKENS + ['"true"', '"false"', '"CategoryMimeTypes.video"', '"#FF00FF"'])

    # record_codec: the first byte picks the type (0 Application … 4 SubjectLocalReport, 5 a value).
    application = record(1, [(1, text("demo-app")), (3, text("")), (4, text("/media/drive")), (5, text("ngo-1")),
                             (6, text("english")), (7, text("127.0.0.1")), (8, text("uid-1")), (10, text("CBSE")),
                             (11, text("Pune")), (16, text("NGO")), (17, text("p1")), (18, text("s1")),
                             (19, text("School")), (20, text("MH")), (21, text("cbse")), (24, text("1.0.0")),
                             (26, text("standalone"))])
    user_fields = [(n, text("v%d" % n)) for n in range(1, 19)] + [(19, integer(4200))] + \
        [(n, text("v%d" % n)) for n in range(20, 24)] + [(24, flag(True)), (26, text("at-1")), (27, text("rt-1")),
                                                         (28, flag(False)), (29, flag(True)), (30, text("98")),
                                                         (31, text("english")), (32, text("phone")), (33, flag(False)),
                                                         (34, text("2026")), (39, text("science"))]
    user = record(2, user_fields)
    report = record(3, [(1, text("1765843200000")), (2, text("cbse")), (3, text("english")), (4, text("6")),
                        (5, text("video_lessons")), (6, text("c1")), (7, text("Lesson")), (8, integer(60000)),
                        (9, text("uid-1")), (10, text("desktop")), (11, real(0.5)), (12, text("Topic")),
                        (13, text("t1")), (14, text("Asha")), (15, text("video")), (16, integer(3)),
                        (17, integer(10)), (18, text("maths")), (19, text("Mathematics")), (20, real(7.5))])
    subject = {"icon": "Subject_Icons/maths.png", "name": "Mathematics", "short_name": "Maths", "id": "maths",
               "color": "#3F51B5"}
    subject_report = record(5, [(1, jvalue(subject)), (2, records([report])), (3, integer(60000)), (4, text("uid-1")),
                                (5, text("6")), (6, text("english")), (7, text("cbse"))])
    category_report = record(4, [(1, text("video_lessons")), (2, records([subject_report])), (3, text("uid-1")),
                                 (4, text("6")), (5, text("english")), (6, text("cbse"))])
    write("record_codec", "application", b"\x00" + application)
    write("record_codec", "user", b"\x01" + user)
    write("record_codec", "local_report", b"\x02" + report)
    write("record_codec", "category_report", b"\x03" + category_report)
    write("record_codec", "subject_report", b"\x04" + subject_report)
    write("record_codec", "value", b"\x05" + jvalue({"a": [1, 2.5, "x", None, True, {"b": False}]}))
    (FUZZ / "record_codec.dict").write_text(
        "# Tags of the store's encoding (fuzz/seeds.py writes this file).\n" +
        "\n".join('tag%d="\\x%02x"' % (i, i) for i in range(9)) + "\n" +
        'big="\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\x01"\nnan="\\x04\\x00\\x00\\x00\\x00\\x00\\x00\\xf8\\x7f"\n')

    # config: the installation's files.
    config = json.loads((ROOT / "configuration" / "debug.json").read_text())
    write("config", "debug.json", dump(config))
    online = dict(config, type="online")
    online.pop("showBoardChip")
    write("config", "online.json", dump(online))
    write("config", "host.json", dump(dict(config, type="host", is_encrypted=False)))
    installation = ROOT / "configuration" / "installation.json"
    if installation.exists():
        write("config", "installation.json", installation.read_bytes())
    dictionary("config", keys(config, set()) | {"type", "online", "standalone", "host", "name"}, JSON_TOKENS)

    # animation_zip: packages as the screens get them, stored and deflated.
    animation = json.loads((ROOT / "assets" / "animations" / "success.json").read_text())
    small_animation = dump(cut(animation, 2))
    for name, method in [("stored.zip", zipfile.ZIP_STORED), ("deflated.zip", zipfile.ZIP_DEFLATED)]:
        buffer = io.BytesIO()
        with zipfile.ZipFile(buffer, "w", method) as archive:
            # A fixed time stamp: the seeds stay the same bytes from run to run.
            for entry, data in [("manifest.json", b'{"animations":[{"id":"success"}]}'),
                                ("animations/success.json", small_animation)]:
                archive.writestr(zipfile.ZipInfo(entry, date_time=(2026, 1, 1, 0, 0, 0)), data, compress_type=method)
        write("animation_zip", name, buffer.getvalue())
    (FUZZ / "animation_zip.dict").write_text(
        "# Signatures of the zip format (fuzz/seeds.py writes this file).\n"
        'local="PK\\x03\\x04"\ncentral="PK\\x01\\x02"\nend="PK\\x05\\x06"\nzip64="PK\\x06\\x06"\n'
        'locator="PK\\x06\\x07"\ndescriptor="PK\\x07\\x08"\nname="animations/"\njson=".json"\n'
        'max="\\xff\\xff\\xff\\xff"\n')

    # service_answers: the stand-in services' answers.
    answer_keys = set()
    for path in sorted(p for p in ANSWERS.glob("*.json") if p.name != "assessment.json"):
        value = json.loads(path.read_text())
        if path.name == "dashboard.json":
            value = cut(value, 3)
        answer_keys |= keys(value, set())
        write("service_answers", path.name, dump(value))
    dictionary("service_answers", answer_keys, JSON_TOKENS + ['"auth/token-expired"'])

    # question_bank: a file's topics (offline) and an assessment answer's levels (online).
    bank_keys = set()
    for name in ["Class6questions.txt", "Class9Hindi_questions.txt"]:
        bank = load(name)
        first = next(iter(bank.items()))
        value = {first[0]: [level[:2] for level in first[1][:2]]}
        bank_keys |= keys(value, set())
        write("question_bank", name.replace(".txt", ".json"), dump(value))
    assessment = json.loads((ANSWERS / "assessment.json").read_text())["data"]
    write("question_bank", "online_levels.json", dump([level[:2] for level in assessment[:2]]))
    dictionary("question_bank", bank_keys, JSON_TOKENS + ['"text"', '"image"', '"../"', '"/"', '"\\\\"', '"C:"'])

    # search_map: a class's search file, cut down, with and without a query.
    search_keys = set()
    for name in ["Class6_search.txt", "Class10_search.txt"]:
        search = load(name)
        board = next(iter(search))
        language = next(iter(search[board]))
        value = {board: {language: cut(search[board][language], 2)}}
        search_keys |= keys(value, set())
        write("search_map", name.replace(".txt", ".json"), dump(value))
        entry = next(iter(value[board][language][0]))
        write("search_map", name.replace(".txt", "_query.json"), dump(dict(value, query=entry[:4])))
    dictionary("search_map", search_keys, JSON_TOKENS + ['"query"'])


main()
