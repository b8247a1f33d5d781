#!/usr/bin/env python3
"""Number of thin vertical streaks in a band of rows of a PNG (falling rain): runs of at least
MIN_LENGTH pixels one above the other, each lighter by more than 20 (the mean of its channels)
than the pixels two columns to its left and right.

    png_streaks.py FILE.png FIRST_ROW_FRACTION LAST_ROW_FRACTION [MIN_LENGTH]
"""
import sys

from png_coverage import read_png


def main():
    path, first, last = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
    length = int(sys.argv[4]) if len(sys.argv) > 4 else 6
    width, height, channels, rows = read_png(path)

    def light(line, x):
        return sum(line[x * channels:x * channels + 3]) / 3

    runs = [0] * width
    streaks = 0
    for y in range(int(first * height), int(last * height)):
        line = rows[y]
        for x in range(2, width - 2):
            here = light(line, x)
            if here > light(line, x - 2) + 20 and here > light(line, x + 2) + 20:
                runs[x] += 1
                if runs[x] == length:
                    streaks += 1
            else:
                runs[x] = 0
    print(streaks)


if __name__ == '__main__':
    main()
