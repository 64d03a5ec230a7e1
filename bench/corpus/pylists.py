#!/usr/bin/env python3
"""The lists a user would write in Python 3 with the standard library only,
the reference for `vt7 wordlist` and `vt7 ngrams -n 2`.

    pylists.py words|bigrams OUT.tsv TEXT...

Texts are decoded as vt7 decodes them: a byte-order mark says UTF-16 or
UTF-8; otherwise UTF-8 when the bytes are UTF-8, else code page 1252.

words: maximal runs of letters or digits (the regular expression [^\\W_]+),
lower-cased, counted with collections.Counter; the number of texts each
occurs in.

bigrams: the same words, two by two within a sentence. A sentence ends at a
blank line, and at . ! or ? unless a lower-case letter or a digit follows it
directly (3.5) or the first letter or digit after it is lower case
("Really?" she asked).

Output: "word\\tfrequency\\tpercent\\ttexts" and one line per entry, by
falling frequency, then by word; as vt7 writes them.
"""
import collections
import re
import sys

WORD = re.compile(r"[^\W_]+")
TOKEN = re.compile(r"[^\W_]+|[.!?]")
BLANK_LINE = re.compile(r"\n\s*\n")


def decode(data):
    if data[:2] in (b"\xff\xfe", b"\xfe\xff"):
        return data.decode("utf-16")
    if data[:3] == b"\xef\xbb\xbf":
        return data[3:].decode("utf-8", "replace")
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp1252", "replace")


def words_of(text):
    return collections.Counter(WORD.findall(text.lower()))


def bigrams_of(text):
    counts = collections.Counter()
    for paragraph in BLANK_LINE.split(text):
        previous = None
        pending_end = False
        for m in TOKEN.finditer(paragraph):
            token = m.group()
            if token in ".!?":
                following = paragraph[m.end():m.end() + 1]
                if not (following.islower() or following.isdigit()):
                    pending_end = True
                continue
            if pending_end:
                pending_end = False
                if not token[0].islower():
                    previous = None
            word = token.lower()
            if previous is not None:
                counts[previous + " " + word] += 1
            previous = word
    return counts


def main():
    mode, out_path, paths = sys.argv[1], sys.argv[2], sys.argv[3:]
    count = words_of if mode == "words" else bigrams_of
    total = collections.Counter()
    texts = collections.Counter()
    for path in paths:
        with open(path, "rb") as f:
            counts = count(decode(f.read()).replace("\r\n", "\n"))
        total.update(counts)
        texts.update(counts.keys())
    tokens = sum(total.values())
    with open(out_path, "w", encoding="utf-8") as out:
        out.write("word\tfrequency\tpercent\ttexts\n")
        for entry, n in sorted(total.items(), key=lambda e: (-e[1], e[0])):
            out.write(f"{entry}\t{n}\t{100.0 * n / tokens:.4f}\t{texts[entry]}\n")


if __name__ == "__main__":
    main()
