#!/usr/bin/env python3
"""Prints every character the program's texts can show, for the text font's subset.

    scripts/font-characters.py SOURCE_ROOT > characters.txt

Generous on purpose: every character of every source file (its texts are string literals in
there) and of every text file of the assets (the word lists; not the pictures), and besides those the printable ASCII,
Latin-1, the accented Latin letters, general and CJK punctuation and the full-width forms, so a
player's name or a new word in a language we ship is drawn without a new subset.
"""
import pathlib
import sys

SOURCE_SUFFIXES = {'.cpp', '.h', '.in', '.options'}
RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x100, 0x17F), (0x1E00, 0x1EFF), (0x2010, 0x205E), (0x20AC, 0x20AC),
          (0x2190, 0x21FF), (0x3000, 0x303F), (0xFF01, 0xFF5E)]


def characters(root):
    chars = {chr(c) for lo, hi in RANGES for c in range(lo, hi + 1)}
    for path in inputs(root):
        chars |= set(path.read_text(encoding='utf-8'))
    return {c for c in chars if c.isprintable()}


def inputs(root):
    """The files the set is made from, for the build's dependencies."""
    root = pathlib.Path(root)
    files = [p for p in (root / 'src').rglob('*') if p.suffix in SOURCE_SUFFIXES]
    files += [p for p in (root / 'assets').rglob('*') if p.is_file() and p.suffix != '.svg']
    return sorted(files)


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit('usage: font-characters.py SOURCE_ROOT')
    sys.stdout.write(''.join(sorted(characters(sys.argv[1]))) + '\n')
