#!/usr/bin/env python3
"""Levels of a 16-bit stereo WAV file per quarter second: the RMS of each channel and the
amplitude of given tones (Goertzel), for checking the pan and the fades of the sound demos.

    sound_levels.py FILE.wav [HZ ...]      (tones default to 330 and 523 Hz)

A float WAV, as OpenAL Soft's wave output writes it, is converted first with
    sox in.wav -b 16 out.wav
"""
import math
import struct
import sys
import wave


def tone_amplitude(values, frequency, rate):
    """Amplitude of the sine at frequency in values (full scale 1.0)."""
    k = 2 * math.cos(2 * math.pi * frequency / rate)
    s1 = s2 = 0.0
    for value in values:
        s1, s2 = value + k * s1 - s2, s1
    power = s1 * s1 + s2 * s2 - k * s1 * s2
    return 2 * math.sqrt(max(power, 0.0)) / len(values) / 32768


def rms(values):
    return math.sqrt(sum(v * v for v in values) / len(values)) / 32768


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    tones = [float(hz) for hz in sys.argv[2:]] or [330.0, 523.0]
    with wave.open(sys.argv[1]) as file:
        if file.getnchannels() != 2 or file.getsampwidth() != 2:
            sys.exit("expected 16-bit stereo")
        rate, frames = file.getframerate(), file.getnframes()
        data = struct.unpack("<%dh" % (frames * 2), file.readframes(frames))
    step = rate // 4
    print(" t(s)  left  right" + "".join(" %5d Hz" % hz for hz in tones))
    for start in range(0, frames - step + 1, step):
        left = data[2 * start:2 * (start + step):2]
        right = data[2 * start + 1:2 * (start + step):2]
        mono = [(l + r) / 2 for l, r in zip(left, right)]
        levels = "".join("   %.3f " % tone_amplitude(mono, hz, rate) for hz in tones)
        print("%5.2f %.3f %.3f%s" % (start / rate, rms(left), rms(right), levels))


if __name__ == "__main__":
    main()
