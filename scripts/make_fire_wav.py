#!/usr/bin/env python3
"""Write assets/Fire.wav, the rush of a model rocket motor lighting up.

The sound is synthesised from a fixed random seed, so running this again
gives the same file byte for byte:

    python3 scripts/make_fire_wav.py [output.wav]

Layers: a low-passed noise roar whose brightness falls as the rocket leaves,
a crackle of short noise grains during the burn, and a low rumble. The whole
has a fast attack and a slow decay, and ends in silence.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050          # samples per second
SECONDS = 3.0
SEED = 20240601
PEAK = 0.89           # of full scale, leaves headroom for resampling players


def one_pole(cutoff_hz):
    """Coefficient of a one-pole low-pass filter at cutoff_hz."""
    return 1.0 - math.exp(-2.0 * math.pi * cutoff_hz / RATE)


def envelope(t):
    """Loudness over time: 25 ms attack, a short full-thrust plateau, slow decay."""
    attack, hold = 0.025, 0.35
    if t < attack:
        return t / attack
    if t < hold:
        return 1.0 - 0.15 * (t - attack) / (hold - attack)
    level = 0.85 * math.exp(-(t - hold) / 0.75)
    fade = SECONDS - 0.25   # the last quarter second glides to silence, no click
    if t > fade:
        level *= max(0.0, (SECONDS - t) / 0.25)
    return level


def synthesise():
    rng = random.Random(SEED)
    count = int(RATE * SECONDS)
    out = []
    roar_a = roar_b = 0.0     # two cascaded poles: 12 dB per octave
    rumble_a = rumble_b = 0.0
    grain = 0.0               # current crackle grain amplitude
    for n in range(count):
        t = n / RATE
        white = rng.random() * 2.0 - 1.0

        # Roar: bright at ignition, darker as the rocket climbs away.
        cutoff = 600.0 + 2600.0 * math.exp(-t / 0.6)
        k = one_pole(cutoff)
        roar_a += k * (white - roar_a)
        roar_b += k * (roar_a - roar_b)

        # Rumble: the same noise filtered far lower, with a slow throb.
        kr = one_pole(90.0)
        rumble_a += kr * (white - rumble_a)
        rumble_b += kr * (rumble_a - rumble_b)
        throb = 1.0 + 0.3 * math.sin(2.0 * math.pi * 7.0 * t)

        # Crackle: sparse grains while the motor burns, thinning out after.
        if rng.random() < 0.004 * math.exp(-t / 0.9):
            grain = 0.5 + 0.5 * rng.random()
        grain *= 0.985
        crackle = grain * white

        sample = 2.2 * roar_b + 5.0 * rumble_b * throb + 0.35 * crackle
        out.append(sample * envelope(t))

    top = max(abs(v) for v in out) or 1.0
    scale = PEAK * 32767.0 / top
    return [int(round(v * scale)) for v in out]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'assets', 'Fire.wav')
    samples = synthesise()
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack('<%dh' % len(samples), *samples))


if __name__ == '__main__':
    main()
