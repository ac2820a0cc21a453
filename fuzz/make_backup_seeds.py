#!/usr/bin/env python3
"""Writes backup_fuzzer's seeds: each line of bench/backup_corpus.jsonl, and a
few lines with variables set, as fuzzer input (see
tests/support/backup_lines.hpp): words split at 0xFF, and, before a 0xFE,
the values of BK_PROFILE, BK_DEST and BK_KEY, the tree's variables in
declaration order. Run from the repository's root."""
import hashlib
import json
import pathlib

VARIABLES = ["BK_PROFILE", "BK_DEST", "BK_KEY"]
WITH_VARIABLES = [
    ({"BK_DEST": "/mnt/b"}, ["run", "src"]),
    ({"BK_DEST": "/mnt/b"}, ["run", "src", "--dest", "/x"]),
    ({"BK_PROFILE": "home"}, ["run", "a", "-d", "/x", "--profile", "work"]),
    ({"BK_PROFILE": "home"}, ["--profile", "p", "restore", "a", "--into", "b", "--latest"]),
    ({"BK_KEY": "k"}, ["run", "a", "-d", "/x", "--encrypt"]),
    ({"BK_PROFILE": "", "BK_DEST": "", "BK_KEY": ""}, ["run", "a"]),
    ({"BK_DEST": "-x", "BK_KEY": "\x1b[2J"}, ["run", "a", "--encrypt"]),
]

# Numbers at and past their bounds: `--compress` takes 0 to 9.
AT_BOUNDS = [
    ["run", "a", "-d", "/x", "-c200"],
    ["run", "a", "-d", "/x", "-c0", "-c", "--compress=10"],
    ["run", "a", "-d", "/x", "--compress=9"],
    ["run", "a", "-d", "/x", "--compress=18446744073709551616"],
]


def encode(words, variables=None):
    data = b""
    if variables is not None:
        data = b"\xff".join(variables.get(name, "").encode() for name in VARIABLES) + b"\xfe"
    return data + b"\xff".join(word.encode() for word in words)


def main():
    root = pathlib.Path("fuzz/backup_seeds")
    root.mkdir(exist_ok=True)
    inputs = []
    for line in pathlib.Path("bench/backup_corpus.jsonl").read_text().splitlines():
        if line.strip():
            inputs.append(encode(json.loads(line)[1:]))
    inputs += [encode(words, variables) for variables, words in WITH_VARIABLES]
    inputs += [encode(words) for words in AT_BOUNDS]
    for data in inputs:
        (root / hashlib.sha256(data).hexdigest()[:16]).write_bytes(data)


if __name__ == "__main__":
    main()
