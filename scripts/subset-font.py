#!/usr/bin/python3
"""Writes the simplified-Chinese face of a font collection cut down to the given characters.

    scripts/subset-font.py COLLECTION CHARACTERS_FILE OUT

The face is the one whose family ends in " SC", as the program picks it; the output is a single
face (the program finds it as face 0 when the collection's usual index is not there). Needs
Debian's python3-fonttools.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection


def chinese_face(path):
    faces = TTCollection(path).fonts
    for i, face in enumerate(faces):
        if face['name'].getDebugName(1).endswith(' SC'):
            return i
    sys.exit(f'subset-font: {path} has no simplified-Chinese face')


def main():
    if len(sys.argv) != 4:
        sys.exit('usage: subset-font.py COLLECTION CHARACTERS_FILE OUT')
    source, characters, out = sys.argv[1:]
    options = subset.Options()
    options.font_number = chinese_face(source)
    options.layout_features = ['*']  # the kerning and the vertical forms, as the whole face has them
    options.name_IDs = ['*']
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    with open(characters, encoding='utf-8') as f:
        subsetter.populate(text=f.read())
    subsetter.subset(font)
    subset.save_font(font, out, options)


if __name__ == '__main__':
    main()
