#!/usr/bin/env python3
"""Share of the pixels of a region of an 8-bit RGB or RGBA PNG with a clipped channel (at or above
a level), for checking that the world viewer's ground does not clip.

    png_saturated.py FILE.png FIRST_ROW_FRACTION LAST_ROW_FRACTION [LEVEL [FIRST_COLUMN_FRACTION LAST_COLUMN_FRACTION]]

Prints the share (0..1) of the pixels with a channel at or above the level (default 250).
"""
import sys

from png_coverage import read_png


def main():
    path, first, last = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
    level = int(sys.argv[4]) if len(sys.argv) > 4 else 250
    left, right = (float(sys.argv[5]), float(sys.argv[6])) if len(sys.argv) > 6 else (0.0, 1.0)
    width, height, channels, rows = read_png(path)
    clipped, total = 0, 0
    for y in range(int(first * height), int(last * height)):
        line = rows[y]
        for x in range(int(left * width), int(right * width)):
            total += 1
            if max(line[x * channels:x * channels + 3]) >= level:
                clipped += 1
    print('%.4f' % (clipped / total if total else 0.0))


if __name__ == '__main__':
    main()
