#!/usr/bin/python3
"""Synthesises every sound of the game and writes the MP3 files under
assets/res/Sound/: Effect/<name>.mp3 (mono, 64 kbps) and
BackgroundMusic/<name>.mp3 (mono, 96 kbps, seamless loops).

Needs Debian's python3 and lame. The same sources always give the same files.
Optional arguments: names of the sounds to build (default: all).
"""

import math
import sys
import tempfile
from multiprocessing import Pool
from pathlib import Path

import effects
import music
from synth import encode_mp3, normalize, write_wav

ROOT = Path(__file__).resolve().parents[3]
SOUND = ROOT / "assets" / "res" / "Sound"
EFFECT_KBPS = 64
MUSIC_KBPS = 96

# Loudness (RMS, dBFS) of each effect: blasts loudest, sounds that repeat
# often (digging, fuse ticks, rolling) quieter. Peaks stay below EFFECT_PEAK.
EFFECT_RMS_DB = -17.0
LOUDNESS = {"bomb_2": -14.0, "itemuse_dynomite_3": -13.0, "itemuse_rocket_2": -14.5, "cart_1": -15.0,
            "dig_dirt_1": -21.0, "dig_dirt_2": -21.0, "dig_sand_snow_1": -21.0, "dig_sand_snow_2": -21.0,
            "itemuse_dynomite_2": -22.0, "gem_1": -21.0, "rock_1": -20.0, "btn_1": -19.0,
            "ui_countdown": -16.0}
EFFECT_PEAK = 0.8
MUSIC_PEAK = 0.8


def level_effect(samples, rms_db):
    rms = math.sqrt(sum(s * s for s in samples) / len(samples))
    peak = max(abs(s) for s in samples)
    g = min(10 ** (rms_db / 20) / rms, EFFECT_PEAK / peak)
    return [s * g for s in samples]


def build(job):
    kind, name = job
    if kind == "effect":
        samples = level_effect(effects.EFFECTS[name](), LOUDNESS.get(name, EFFECT_RMS_DB))
        target, kbps = SOUND / "Effect" / f"{name}.mp3", EFFECT_KBPS
    else:
        song = next(s for s in music.SONGS if s.name == name)
        samples = normalize(music.render(song), MUSIC_PEAK)
        target, kbps = SOUND / "BackgroundMusic" / f"{name}.mp3", MUSIC_KBPS
    target.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / f"{name}.wav"
        write_wav(wav, samples)
        encode_mp3(wav, target, kbps)
    return f"{target.relative_to(ROOT)}: {len(samples) / 44100:.2f} s"


def main():
    jobs = [("music", s.name) for s in music.SONGS] + [("effect", n) for n in effects.NAMES]
    wanted = set(sys.argv[1:])
    if wanted:
        jobs = [j for j in jobs if j[1] in wanted]
        missing = wanted - {j[1] for j in jobs}
        if missing:
            sys.exit(f"no such sound: {', '.join(sorted(missing))}")
    with Pool() as pool:
        for line in pool.imap(build, jobs):
            print(line)


if __name__ == "__main__":
    main()
