#!/usr/bin/python3
"""Measures every sound file of the game: present, neither silent nor clipped,
of a sensible length and size; the music also loops without a seam.

Levels come from `sox <file> -n stat`; the loop check decodes each piece with
`lame --decode` (which honours the encoder's gapless tag, as the game's MP3
decoder does) and compares the jump from the last sample to the first with
the jumps inside the piece.
"""

import math
import re
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

import effects
import music
from build_audio import SOUND
from synth import RATE

EFFECT_MAX_SECONDS = 2.5
EFFECT_MAX_BYTES = 40_000
MUSIC_SECONDS = (20.0, 40.0)
MUSIC_MAX_BYTES = 600_000
MIN_RMS = 0.01
MAX_PEAK = 0.98


def sox_stat(path):
    text = subprocess.run(["sox", str(path), "-n", "stat"], capture_output=True, text=True, check=True).stderr
    values = {}
    for line in text.splitlines():
        match = re.match(r"(.+?):\s+(-?[\d.]+)$", line.strip())
        if match:
            values[match.group(1).strip()] = float(match.group(2))
    return values


def decoded(path):
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = Path(tmp) / "out.wav"
        subprocess.run(["lame", "--decode", "--quiet", str(path), str(wav_path)], check=True)
        with wave.open(str(wav_path)) as w:
            frames = w.readframes(w.getnframes())
            channels = w.getnchannels()
    samples = struct.unpack(f"<{len(frames) // 2}h", frames)
    return [s / 32768 for s in samples[::channels]]


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))


def seam_faults(song, path):
    samples = decoded(path)
    faults = []
    expected = int(round(music.loop_seconds(song) * RATE))
    if len(samples) != expected:
        faults.append(f"decodes to {len(samples)} samples, the loop is {expected}")
    jumps = sorted(abs(samples[i + 1] - samples[i]) for i in range(len(samples) - 1))
    typical = jumps[int(0.99 * len(jumps))]
    seam = abs(samples[0] - samples[-1])
    if seam > typical:
        faults.append(f"seam jump {seam:.4f} above the piece's 99th percentile {typical:.4f}")
    head, tail = rms(samples[:RATE]), rms(samples[-RATE:])
    if not 0.5 < head / max(tail, 1e-9) < 2.0:
        faults.append(f"level at the start ({head:.3f}) and end ({tail:.3f}) differ")
    return faults, f"seam {seam:.4f} (p99 jump {typical:.4f})"


def check(path, max_seconds, min_seconds, max_bytes):
    faults = []
    if not path.exists():
        return [f"{path} is missing"], ""
    stat = sox_stat(path)
    length, peak = stat["Length (seconds)"], max(stat["Maximum amplitude"], -stat["Minimum amplitude"])
    level = stat["RMS     amplitude"]
    size = path.stat().st_size
    if level < MIN_RMS:
        faults.append(f"nearly silent: RMS {level:.4f}")
    if peak >= MAX_PEAK:
        faults.append(f"clips: peak {peak:.3f}")
    if not min_seconds <= length <= max_seconds:
        faults.append(f"length {length:.2f} s outside {min_seconds}-{max_seconds} s")
    if size > max_bytes:
        faults.append(f"{size} bytes, more than {max_bytes}")
    line = (f"{length:6.2f} s  peak {20 * math.log10(peak):6.1f} dBFS  RMS {20 * math.log10(level):6.1f} dBFS  "
            f"{size / 1000:6.1f} kB")
    return faults, line


def main():
    failed = 0
    for song in music.SONGS:
        path = SOUND / "BackgroundMusic" / f"{song.name}.mp3"
        faults, line = check(path, MUSIC_SECONDS[1] + 0.2, MUSIC_SECONDS[0], MUSIC_MAX_BYTES)
        if path.exists():
            more, seam = seam_faults(song, path)
            faults += more
            line += "  " + seam
        failed += bool(faults)
        print(f"BackgroundMusic/{song.name}.mp3  {line}  {'FAILED' if faults else 'ok'}")
        for fault in faults:
            print(f"  {fault}")
    for name in effects.NAMES:
        faults, line = check(SOUND / "Effect" / f"{name}.mp3", EFFECT_MAX_SECONDS, 0.03, EFFECT_MAX_BYTES)
        failed += bool(faults)
        print(f"Effect/{name + '.mp3':26} {line}  {'FAILED' if faults else 'ok'}")
        for fault in faults:
            print(f"  {fault}")
    print(f"{failed} of {len(music.SONGS) + len(effects.NAMES)} files failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
