#!/usr/bin/env python3
"""Share of the pixels of a region of an 8-bit RGB or RGBA PNG that have the region's most common
colour, and that colour, for checking that an unlit overlay covers a lit surface whatever its
colour.

    png_flat.py FILE.png FIRST_ROW_FRACTION LAST_ROW_FRACTION FIRST_COLUMN_FRACTION LAST_COLUMN_FRACTION

Prints the share (0..1) and the colour.
"""
import sys
from collections import Counter

from png_coverage import read_png


def main():
    path = sys.argv[1]
    first, last, left, right = (float(arg) for arg in sys.argv[2:6])
    width, height, channels, rows = read_png(path)
    colours = Counter()
    for y in range(int(first * height), int(last * height)):
        line = rows[y]
        for x in range(int(left * width), int(right * width)):
            colours[bytes(line[x * channels:x * channels + 3])] += 1
    total = sum(colours.values())
    if not total:
        print('0.000 0 0 0')
        return
    colour, count = colours.most_common(1)[0]
    print('%.3f %d %d %d' % (count / total, colour[0], colour[1], colour[2]))


if __name__ == '__main__':
    main()
