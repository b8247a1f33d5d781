#!/usr/bin/env python3
"""Number of thin streaks in a band of rows of a PNG: vertical runs of at least MIN_LENGTH pixels
(falling rain), each lighter by more than 20 (the mean of its channels) than the pixels two
columns to its left and right; with --across, horizontal runs (stars smeared into dashes), each
lighter than the pixels two rows above and below.

    png_streaks.py [--across] FILE.png FIRST_ROW_FRACTION LAST_ROW_FRACTION [MIN_LENGTH]
"""
from png_coverage import read_png, take_flag


def main():
    across, args = take_flag('--across')
    path, first, last = args[0], float(args[1]), float(args[2])
    length = int(args[3]) if len(args) > 3 else 6
    width, height, channels, rows = read_png(path)
    top, bottom = int(first * height), int(last * height)

    def light(x, y):
        return sum(rows[y][x * channels:x * channels + 3]) / 3

    def streak_pixel(x, y):
        here = light(x, y)
        if across:
            return 2 <= y < height - 2 and here > light(x, y - 2) + 20 and here > light(x, y + 2) + 20
        return 2 <= x < width - 2 and here > light(x - 2, y) + 20 and here > light(x + 2, y) + 20

    # Runs go down the columns, or along the rows with --across.
    lines = [[(x, y) for y in range(top, bottom)] for x in range(width)] if not across else \
        [[(x, y) for x in range(width)] for y in range(top, bottom)]
    streaks = 0
    for line in lines:
        run = 0
        for x, y in line:
            run = run + 1 if streak_pixel(x, y) else 0
            if run == length:
                streaks += 1
    print(streaks)


if __name__ == '__main__':
    main()
