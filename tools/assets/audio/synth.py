"""Small sound synthesis kit in plain Python: oscillators, noise, envelopes,
filters, mixing and file output. Signals are lists of floats at RATE samples
per second, nominally within -1..1. Everything random takes a seed, so the
same call always gives the same samples.
"""

import math
import random
import struct
import subprocess
import wave

RATE = 44100
TAU = 2 * math.pi
TABLE_SIZE = 4096
# Harmonics above this are left out of the band-limited waves.
TOP_FREQ = 9000.0

_tables = {}


def seconds(n):
    return int(round(n * RATE))


def note_freq(name):
    """'A4' -> 440.0; sharps as 'C#5', flats as 'Bb3'."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semis = names[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis - 9) / 12 + int(rest) - 4)


def midi_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def _table(shape, harmonics):
    key = (shape, harmonics)
    if key not in _tables:
        table = [0.0] * TABLE_SIZE
        for h in range(1, harmonics + 1):
            if shape == "square" and h % 2 == 0:
                continue
            if shape == "triangle" and h % 2 == 0:
                continue
            if shape == "saw":
                amp = 1.0 / h
            elif shape == "square":
                amp = 1.0 / h
            elif shape == "triangle":
                amp = (1.0 if (h // 2) % 2 == 0 else -1.0) / (h * h)
            else:
                amp = 1.0 if h == 1 else 0.0
            if amp:
                for i in range(TABLE_SIZE):
                    table[i] += amp * math.sin(TAU * h * i / TABLE_SIZE)
        peak = max(abs(v) for v in table) or 1.0
        _tables[key] = [v / peak for v in table]
    return _tables[key]


def tone(freq, dur, shape="sine", vibrato=0.0, vib_rate=5.5, phase=0.0):
    """A wave at a fixed frequency, or one that glides: freq may be a pair
    (start, end) swept exponentially over the duration."""
    n = seconds(dur)
    if isinstance(freq, tuple):
        f0, f1 = freq
    else:
        f0 = f1 = freq
    harmonics = 1 if shape == "sine" else max(1, int(TOP_FREQ / max(f0, f1)))
    table = _table(shape, harmonics)
    out = [0.0] * n
    ph = phase * TABLE_SIZE
    ratio = (f1 / f0) ** (1.0 / max(1, n)) if f0 != f1 else 1.0
    f = f0
    for i in range(n):
        fi = f
        if vibrato:
            fi *= 1.0 + vibrato * math.sin(TAU * vib_rate * i / RATE)
        out[i] = table[int(ph) & (TABLE_SIZE - 1)]
        ph += fi * TABLE_SIZE / RATE
        f *= ratio
    return out


def fm(carrier, ratio, index, dur, index_decay=6.0):
    """Two-operator FM: bells, clinks and metal. The index fades with index_decay per second."""
    n = seconds(dur)
    out = [0.0] * n
    wc = TAU * carrier / RATE
    wm = wc * ratio
    for i in range(n):
        k = index * math.exp(-index_decay * i / RATE)
        out[i] = math.sin(wc * i + k * math.sin(wm * i))
    return out


def noise(dur, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1.0, 1.0) for _ in range(seconds(dur))]


def pluck(freq, dur, seed, damping=0.996, brightness=0.5):
    """Karplus-Strong plucked string."""
    rnd = random.Random(seed)
    period = max(2, int(round(RATE / freq)))
    line = [rnd.uniform(-1.0, 1.0) for _ in range(period)]
    # Soften the first burst so the string sounds less like a harpsichord.
    for _ in range(int(3 * (1 - brightness)) + 1):
        line = [0.5 * (line[i] + line[i - 1]) for i in range(period)]
    n = seconds(dur)
    out = [0.0] * n
    for i in range(n):
        j = i % period
        v = line[j]
        out[i] = v
        line[j] = damping * 0.5 * (v + line[(j + 1) % period])
    return out


def envelope(signal, attack=0.005, decay=0.1, sustain=0.0, release=0.05, hold=None):
    """ADSR shaping in place: rise, fall to sustain, hold, release at the end."""
    n = len(signal)
    a, d, r = seconds(attack), seconds(decay), seconds(release)
    h = n - a - d - r if hold is None else seconds(hold)
    for i in range(n):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / d
        elif i < a + d + max(0, h):
            g = sustain
        else:
            t = i - a - d - max(0, h)
            g = sustain * max(0.0, 1.0 - t / r) if r else 0.0
        signal[i] *= g
    return signal


def decay(signal, rate, attack=0.002):
    """Exponential fall of `rate` per second after a short linear attack."""
    a = max(1, seconds(attack))
    for i in range(len(signal)):
        g = math.exp(-rate * i / RATE)
        if i < a:
            g *= i / a
        signal[i] *= g
    return signal


def fade_out(signal, dur):
    n = min(len(signal), seconds(dur))
    start = len(signal) - n
    for i in range(n):
        signal[start + i] *= 1.0 - i / n
    return signal


def lowpass(signal, cutoff):
    """One-pole low-pass; cutoff may be a pair (start, end) swept exponentially."""
    c0, c1 = cutoff if isinstance(cutoff, tuple) else (cutoff, cutoff)
    n = len(signal)
    ratio = (c1 / c0) ** (1.0 / max(1, n))
    c, y = c0, 0.0
    out = [0.0] * n
    for i in range(n):
        y += (1.0 - math.exp(-TAU * c / RATE)) * (signal[i] - y)
        out[i] = y
        c *= ratio
    return out


def highpass(signal, cutoff):
    low = lowpass(signal, cutoff)
    return [s - l for s, l in zip(signal, low)]


def bandpass(signal, centre, q=2.0):
    """Band-pass biquad (constant peak gain); centre may be a pair swept exponentially."""
    f0, f1 = centre if isinstance(centre, tuple) else (centre, centre)
    n = len(signal)
    ratio = (f1 / f0) ** (1.0 / max(1, n))
    f = f0
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * n
    for i in range(n):
        w = TAU * min(f, RATE * 0.45) / RATE
        alpha = math.sin(w) / (2 * q)
        cw = math.cos(w)
        a0 = 1 + alpha
        x = signal[i]
        y = (alpha * x - alpha * x2 + 2 * cw * y1 - (1 - alpha) * y2) / a0
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
        f *= ratio
    return out


def saturate(signal, drive=2.0):
    norm = math.tanh(drive)
    return [math.tanh(drive * s) / norm for s in signal]


def mix(length, *parts):
    """Sum of (offset_seconds, signal, gain) parts into a signal of `length` seconds."""
    out = [0.0] * seconds(length)
    for offset, signal, g in parts:
        start = seconds(offset)
        for i, s in enumerate(signal):
            j = start + i
            if j >= len(out):
                break
            out[j] += g * s
    return out


def concat(*signals):
    out = []
    for s in signals:
        out.extend(s)
    return out


def grains(dur, seed, count, grain=0.012, centre=1500.0, spread=0.5):
    """Scattered short noise bursts: gravel, crunch, crumble."""
    rnd = random.Random(seed)
    out = [0.0] * seconds(dur)
    for k in range(count):
        start = rnd.uniform(0.0, dur - grain)
        length = grain * rnd.uniform(0.5, 1.5)
        burst = bandpass(noise(length, seed * 1000 + k), centre * rnd.uniform(1 - spread, 1 + spread), q=1.5)
        decay(burst, 6.0 / length)
        level = rnd.uniform(0.4, 1.0) * (1.0 - start / dur) ** 0.7
        s0 = seconds(start)
        for i, v in enumerate(burst):
            if s0 + i < len(out):
                out[s0 + i] += level * v
    return out


def normalize(signal, peak=0.8):
    top = max(abs(s) for s in signal) or 1.0
    return [s * peak / top for s in signal]


def write_wav(path, signal):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in signal))


def encode_mp3(wav_path, mp3_path, kbps):
    """Constant-bit-rate mono MP3 with the encoder's gapless (delay and padding) tag."""
    subprocess.run(["lame", "--quiet", "--nohist", "-m", "m", "-b", str(kbps), "--noreplaygain",
                    "-q", "2", str(wav_path), str(mp3_path)], check=True)
