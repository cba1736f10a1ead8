#!/usr/bin/env python3
"""Converts a dictd database (INDEX and DICT.dz) into a StarDict dictionary for sdcv, so
that sdcv answers from the same FreeDict data as our program and dictd.

Usage: dictd_to_stardict.py INDEX DICT.dz OUT_FOLDER BOOKNAME

Writes OUT_FOLDER/BOOKNAME.{ifo,idx,dict}: each headword of the index with its article
text as it is (type "m", plain text), the headwords ordered as StarDict wants them
(ASCII-case-insensitive, then byte order). The dictd "00database..." entries are left out.
"""

import gzip
import os
import struct
import sys

B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


def b64_number(text):
    n = 0
    for c in text:
        n = n * 64 + B64.index(c)
    return n


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    index, data, out, name = sys.argv[1:]
    text = gzip.open(data).read()
    entries = []
    for line in open(index, "rb"):
        fields = line.rstrip(b"\n").split(b"\t")
        if len(fields) < 3 or fields[0].startswith(b"00database") or fields[0].startswith(
                b"00-database"):
            continue
        start, length = b64_number(fields[1].decode()), b64_number(fields[2].decode())
        entries.append((fields[0], text[start:start + length]))
    # g_ascii_strcasecmp, then strcmp: the order sdcv bisects in.
    entries.sort(key=lambda e: (bytes(b + 32 if 65 <= b <= 90 else b for b in e[0]), e[0]))
    os.makedirs(out, exist_ok=True)
    idx = bytearray()
    with open(os.path.join(out, name + ".dict"), "wb") as d:
        offset = 0
        for word, article in entries:
            d.write(article)
            idx += word + b"\0" + struct.pack(">II", offset, len(article))
            offset += len(article)
    with open(os.path.join(out, name + ".idx"), "wb") as f:
        f.write(idx)
    with open(os.path.join(out, name + ".ifo"), "w", encoding="utf-8") as f:
        f.write("StarDict's dict ifo file\nversion=2.4.2\n")
        f.write(f"wordcount={len(entries)}\nidxfilesize={len(idx)}\n")
        f.write(f"bookname={name}\nsametypesequence=m\n")


if __name__ == "__main__":
    main()
