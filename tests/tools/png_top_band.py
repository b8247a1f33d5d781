#!/usr/bin/env python3
"""Mean colour of the topmost band of rows of a PNG that is mostly covered (any channel further
than a threshold from the background, the colour of the top-left pixel, in at least half of its
pixels), for checking the far, fogged band of the world viewer's pictures with the sky left out.

    png_top_band.py FILE.png BAND_ROWS [THRESHOLD]

Prints the band's first row and its mean colour of the covered pixels; exit status 1 when no
band is covered.
"""
import sys

from png_coverage import differs, read_png


def main():
    path, band = sys.argv[1], int(sys.argv[2])
    threshold = int(sys.argv[3]) if len(sys.argv) > 3 else 8
    width, height, channels, rows = read_png(path)
    background = rows[0][0:3]
    for top in range(0, height - band + 1):
        covered, total, sums = 0, 0, [0, 0, 0]
        for y in range(top, top + band):
            line = rows[y]
            for x in range(0, width, 4):
                r, g, b = line[x * channels:x * channels + 3]
                total += 1
                if differs((r, g, b), background, threshold):
                    covered += 1
                    sums = [sums[0] + r, sums[1] + g, sums[2] + b]
        if covered * 2 >= total:
            print('%d %d %d %d' % (top, sums[0] // covered, sums[1] // covered, sums[2] // covered))
            return 0
    return 1


if __name__ == '__main__':
    sys.exit(main())
