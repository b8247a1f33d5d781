#!/usr/bin/env python3
"""Share of the pixels of a band of rows of an 8-bit RGB or RGBA PNG that are not background
(any channel further than a threshold from black, or with --background from the colour of the
picture's top-left pixel), for checking the world viewer's pictures.

    png_coverage.py [--background] FILE.png FIRST_ROW_FRACTION LAST_ROW_FRACTION [THRESHOLD [FIRST_COLUMN_FRACTION LAST_COLUMN_FRACTION]]

Prints the share (0..1) and the mean colour of the covered pixels.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    pos, idat, width, height, channels = 8, b'', 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError('only 8-bit RGB or RGBA')
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def differs(pixel, background, threshold):
    return max(abs(pixel[k] - background[k]) for k in range(3)) > threshold


def take_flag(flag):
    """Whether the command line starts with the flag, and the arguments after it."""
    args = sys.argv[1:]
    return (True, args[1:]) if args[:1] == [flag] else (False, args)


def main():
    against_corner, args = take_flag('--background')
    path, first, last = args[0], float(args[1]), float(args[2])
    threshold = int(args[3]) if len(args) > 3 else 8
    left, right = (float(args[4]), float(args[5])) if len(args) > 5 else (0.0, 1.0)
    width, height, channels, rows = read_png(path)
    background = rows[0][0:3] if against_corner else (0, 0, 0)
    covered, total, sums = 0, 0, [0, 0, 0]
    for y in range(int(first * height), int(last * height)):
        line = rows[y]
        for x in range(int(left * width), int(right * width), 4):
            r, g, b = line[x * channels:x * channels + 3]
            total += 1
            if differs((r, g, b), background, threshold):
                covered += 1
                sums = [sums[0] + r, sums[1] + g, sums[2] + b]
    share = covered / total if total else 0.0
    mean = [s // covered for s in sums] if covered else [0, 0, 0]
    print('%.3f %d %d %d' % (share, mean[0], mean[1], mean[2]))


if __name__ == '__main__':
    main()
