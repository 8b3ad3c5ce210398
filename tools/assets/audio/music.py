"""The background music: one looping piece for the menus and one per land.

Each piece is a chord progression with bass, pad, arpeggio, a lead melody made
from seeded motifs, and drums. Notes are rendered into a circular buffer one
loop long, so tails that run past the end sound again at the start and the
loop repeats without a seam.
"""

import random
from dataclasses import dataclass

from synth import (RATE, bandpass, decay, envelope, fm, lowpass, midi_freq, noise, pluck, saturate, tone)

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
HARMONIC_MINOR = [0, 2, 3, 5, 7, 8, 11]
PHRYGIAN_DOMINANT = [0, 1, 4, 5, 7, 8, 10]


@dataclass
class Song:
    name: str
    bpm: float
    root: int              # MIDI note of the key's tonic (around octave 3)
    scale: list
    chords: list           # one scale degree (0-based) per bar, or a pair of degrees for half bars
    lead: str              # lead voice
    arp: str               # arpeggio voice ("" for none)
    bass: str              # bass pattern over 8 eighths: R root, 5 fifth, 8 octave, '.' rest
    drums: dict            # "kick" / "snare" / "hat" / "tom" / "shaker": 16 sixteenths per bar
    seed: int
    swing: float = 0.0     # delay of off-beat eighths, in sixteenths
    pad_cutoff: float = 1400.0
    lead_octave: int = 2   # lead range, octaves above root


class Loop:
    """A buffer one loop long into which sounds are added with wrap-around."""

    def __init__(self, song, bars):
        self.beat = 60.0 / song.bpm * RATE
        self.length = int(round(bars * 4 * self.beat))
        self.data = [0.0] * self.length

    def at(self, beats):
        return int(round(beats * self.beat))

    def add(self, signal, start_beats, level):
        data, n = self.data, self.length
        start = self.at(start_beats)
        for i, s in enumerate(signal):
            data[(start + i) % n] += level * s


def chord_tones(song, degree, octave=0):
    """MIDI notes of the triad built on a scale degree."""
    notes = []
    for step in (0, 2, 4):
        d = degree + step
        notes.append(song.root + 12 * (octave + d // 7) + song.scale[d % 7])
    return notes


def degree_note(song, degree, octave):
    return song.root + 12 * (octave + degree // 7) + song.scale[degree % 7]


# --- voices ---------------------------------------------------------------

def voice(kind, midi, dur, seed):
    f = midi_freq(midi)
    if kind == "square":
        v = lowpass(tone(f, dur, "square", vibrato=0.004, vib_rate=5.0), 3000)
        return envelope(v, attack=0.01, decay=0.12, sustain=0.6, release=min(0.12, dur * 0.3))
    if kind == "marimba":
        v = [a + 0.25 * b for a, b in zip(tone(f, dur), tone(4 * f, dur))]
        return decay(v, 7.0, attack=0.003)
    if kind == "bell":
        v = fm(f, 3.5, 2.2, dur, 5.0)
        return decay([a + 0.3 * b for a, b in zip(v, tone(2 * f, dur))], 3.5, attack=0.003)
    if kind == "reed":
        v = bandpass(tone(f, dur, "saw", vibrato=0.012, vib_rate=5.5), f * 2.5, 0.9)
        return envelope(v, attack=0.05, decay=0.1, sustain=0.8, release=min(0.15, dur * 0.3))
    if kind == "organ":
        v = [a + 0.5 * b + 0.25 * c for a, b, c in zip(tone(f, dur), tone(2 * f, dur), tone(3 * f, dur))]
        return envelope(v, attack=0.02, decay=0.1, sustain=0.7, release=min(0.1, dur * 0.3))
    if kind == "pluck":
        return decay(pluck(f, dur, seed, damping=0.997, brightness=0.6), 2.0, attack=0.001)
    if kind == "softpluck":
        return decay(pluck(f, dur, seed, damping=0.995, brightness=0.2), 3.0, attack=0.001)
    raise ValueError(kind)


def bass_voice(midi, dur, grit):
    f = midi_freq(midi)
    v = lowpass(tone(f, dur, "saw" if grit else "triangle"), 700 if grit else 1200)
    if grit:
        v = saturate(v, 1.8)
    return envelope(v, attack=0.005, decay=0.15, sustain=0.5, release=min(0.08, dur * 0.3))


def pad_voice(midi, dur, cutoff):
    f = midi_freq(midi)
    v = [a + b for a, b in zip(tone(f * 0.997, dur, "saw"), tone(f * 1.003, dur, "saw"))]
    v = lowpass(v, cutoff)
    return envelope(v, attack=0.35, decay=0.2, sustain=0.8, release=0.4)


def drum(kind, seed):
    if kind == "kick":
        return decay(tone((150, 45), 0.35), 9.0, attack=0.001)
    if kind == "snare":
        body = decay(tone((210, 170), 0.15), 25.0)
        rattle = decay(bandpass(noise(0.2, seed), 2200, 0.8), 18.0)
        return [0.5 * a + b for a, b in zip(body + [0.0] * len(rattle), rattle)]
    if kind == "hat":
        return decay(bandpass(noise(0.05, seed), 8000, 1.2), 70.0, attack=0.001)
    if kind == "tom":
        return decay(tone((130, 85), 0.3), 10.0, attack=0.002)
    if kind == "shaker":
        return envelope(bandpass(noise(0.08, seed), 6000, 1.0), attack=0.02, decay=0.05, sustain=0.0, release=0.01)
    raise ValueError(kind)


# --- parts ----------------------------------------------------------------

def bar_chords(song, bar):
    entry = song.chords[bar % len(song.chords)]
    return entry if isinstance(entry, tuple) else (entry, entry)


def render_pad(song, loop, bars):
    for bar in range(bars):
        first, second = bar_chords(song, bar)
        spans = [(first, 0, 4)] if first == second else [(first, 0, 2), (second, 2, 2)]
        for degree, offset, length in spans:
            dur = length * 60.0 / song.bpm + 0.4
            for midi in chord_tones(song, degree, 1):
                loop.add(pad_voice(midi, dur, song.pad_cutoff), bar * 4 + offset, 0.05)


def render_bass(song, loop, bars):
    grit = song.name in ("bgm_land_4", "bgm_land_5")
    eighth = 30.0 / song.bpm
    for bar in range(bars):
        for slot, mark in enumerate(song.bass):
            if mark == ".":
                continue
            degree = bar_chords(song, bar)[slot // 4]
            root = degree_note(song, degree, -1)
            midi = {"R": root, "5": root + 7, "8": root + 12}[mark]
            length = 1
            while slot + length < len(song.bass) and song.bass[slot + length] == ".":
                length += 1
            loop.add(bass_voice(midi, eighth * length * 0.95, grit), bar * 4 + slot * 0.5, 0.32)


def render_arp(song, loop, bars):
    if not song.arp:
        return
    sixteenth = 15.0 / song.bpm
    order = [0, 1, 2, 1]
    for bar in range(bars):
        for step in range(16):
            degree = bar_chords(song, bar)[step // 8]
            tones = chord_tones(song, degree, 1)
            midi = tones[order[step % 4]] + (12 if step % 8 >= 4 else 0)
            start = bar * 4 + step * 0.25
            loop.add(voice(song.arp, midi, sixteenth * 3, song.seed * 97 + bar * 16 + step), start, 0.07)


def render_drums(song, loop, bars):
    levels = {"kick": 0.45, "snare": 0.22, "hat": 0.10, "tom": 0.25, "shaker": 0.06}
    for kind, pattern in song.drums.items():
        for bar in range(bars):
            for step, mark in enumerate(pattern):
                if mark == ".":
                    continue
                accent = 1.0 if mark == "x" else 0.55
                start = bar * 4 + step * 0.25
                if song.swing and step % 4 == 2:
                    start += song.swing * 0.25
                loop.add(drum(kind, song.seed * 131 + bar * 16 + step), start, levels[kind] * accent)


RHYTHMS = [
    [1, 0, 1, 0, 1, 0, 1, 0],
    [1, 0, 0, 1, 0, 0, 1, 0],
    [1, 1, 1, 0, 1, 0, 0, 0],
    [1, 0, 1, 1, 1, 0, 1, 0],
    [1, 0, 0, 0, 1, 0, 1, 1],
    [1, 0, 1, 0, 0, 0, 0, 0],
]


def make_phrase(song, rnd, start_bar, degree):
    """Two bars of melody as (start eighth, length in eighths, scale degree) notes."""
    notes = []
    for b in range(2):
        rhythm = rnd.choice(RHYTHMS)
        onsets = [i for i, on in enumerate(rhythm) if on]
        for k, slot in enumerate(onsets):
            length = (onsets[k + 1] if k + 1 < len(onsets) else 8) - slot
            chord = bar_chords(song, start_bar + b)[slot // 4]
            if slot in (0, 4):
                # Strong beats land on a tone of the chord, near the line so far.
                options = [chord + step + 7 * o for step in (0, 2, 4) for o in (0, 1)]
                degree = min(options, key=lambda d: (abs(d - degree) + (2.5 if d == degree else 0), rnd.random()))
            else:
                degree += rnd.choice([-2, -1, -1, 1, 1, 2, 3])
            degree = max(0, min(11, degree))
            notes.append((b * 8 + slot, length, degree))
    return notes, degree


def vary(song, rnd, phrase, start_bar, resolve):
    """The phrase again with its last note moved, or brought home to the tonic."""
    out = list(phrase)
    start, length, degree = out[-1]
    if resolve:
        out[-1] = (start, length, 7 if degree > 3 else 0)
    else:
        chord = bar_chords(song, start_bar + 1)[1]
        out[-1] = (start, length, chord + rnd.choice([2, 4, 7]))
    return out


def render_lead(song, loop, bars):
    rnd = random.Random(song.seed)
    eighth = 30.0 / song.bpm
    degree = 4
    a, degree = make_phrase(song, rnd, 0, degree)
    b, degree = make_phrase(song, rnd, 4, degree)
    c, degree = make_phrase(song, rnd, 10, degree)
    plan = ["A", "A'", "B", "A."] + (["A", "A'", "C", "A."] if bars >= 16 else ["C", "A."])
    for index, label in enumerate(plan):
        start_bar = index * 2
        if start_bar >= bars:
            break
        phrase = {"A": a, "B": b, "C": c}[label[0]]
        if label.endswith("'"):
            phrase = vary(song, rnd, phrase, start_bar, resolve=False)
        elif label.endswith("."):
            phrase = vary(song, rnd, phrase, start_bar, resolve=True)
        for slot, length, deg in phrase:
            midi = degree_note(song, deg, song.lead_octave)
            dur = eighth * length * 0.9 + 0.05
            loop.add(voice(song.lead, midi, dur, song.seed + slot), start_bar * 4 + slot * 0.5, 0.16)


def echo(loop, beats, feedback, taps=3):
    """A tempo-synced echo, wrapped around the loop like everything else."""
    delay = loop.at(beats)
    dry = loop.data
    n = loop.length
    wet = [0.0] * n
    g = 1.0
    for _ in range(taps):
        g *= feedback
        shift = delay * (_ + 1)
        for i in range(n):
            wet[i] += g * dry[(i - shift) % n]
    loop.data = [d + w for d, w in zip(dry, wet)]


def render(song):
    bars = len(song.chords)
    loop = Loop(song, bars)
    render_pad(song, loop, bars)
    render_bass(song, loop, bars)
    render_arp(song, loop, bars)
    render_drums(song, loop, bars)
    render_lead(song, loop, bars)
    echo(loop, 0.75, 0.22)
    return loop.data


SONGS = [
    # Menus: bright and bouncy, C major.
    Song("bgm_main", 116, 48, MAJOR, [0, 4, 5, 3, 0, 4, 3, 4, 5, 3, 0, 4, 5, 3, (1, 4), 4],
         lead="square", arp="pluck", bass="R.5.8.5.",
         drums={"kick": "x.......x.......", "snare": "....x.......x...", "hat": "x.o.x.o.x.o.x.o."},
         seed=1),
    # Land 1, green earth: G major, wooden marimba over a light swing.
    Song("bgm_land_1", 108, 43, MAJOR, [0, 5, 3, 4, 0, 5, (1, 4), 0, 3, 4, 5, 2, 3, 0, (3, 4), 4],
         lead="marimba", arp="softpluck", bass="R..5R.5.",
         drums={"kick": "x.....x...x.....", "snare": "....x.......x...", "shaker": "x.o.x.o.x.o.x.o."},
         seed=2, swing=0.4),
    # Land 2, sand: D phrygian dominant, a reed over hand drums.
    Song("bgm_land_2", 96, 50, PHRYGIAN_DOMINANT, [0, 0, 1, 0, 6, 5, 1, 0, 3, 2, 1, 0],
         lead="reed", arp="", bass="R.R5..R.",
         drums={"tom": "x..x..x...x.x...", "shaker": "..x...x...x...x.", "kick": "x.......x......."},
         seed=3, pad_cutoff=1000),
    # Land 3, snow: A minor, slow bells and soft plucks.
    Song("bgm_land_3", 84, 45, MINOR, [0, 5, 2, 6, 0, 5, 3, 4, 5, 6, 2, 4],
         lead="bell", arp="softpluck", bass="R...5...",
         drums={"kick": "x.......x.......", "hat": "..o...o...o...o."},
         seed=4, pad_cutoff=1800),
    # Land 4, volcano: E minor, driving bass and an organ line.
    Song("bgm_land_4", 124, 40, MINOR, [0, 0, 5, 6, 0, 0, 3, 4, 5, 6, 0, 3, (5, 6), 0, 3, 4],
         lead="organ", arp="pluck", bass="R8R8R8R5",
         drums={"kick": "x...x...x...x...", "snare": "....x.......x...", "hat": "xoxoxoxoxoxoxoxo"},
         seed=5),
    # Land 5, moon: F harmonic minor, fast and tense.
    Song("bgm_land_5", 132, 41, HARMONIC_MINOR, [0, 5, 6, 4, 0, 5, 3, 4, 0, 5, 6, 4, 3, 1, 4, 4],
         lead="square", arp="pluck", bass="RR5RR8R5",
         drums={"kick": "x..x..x.x..x..x.", "snare": "....x.......x..x", "hat": "x.x.x.x.x.x.x.x.", "tom": "..............xx"},
         seed=6, pad_cutoff=1100, lead_octave=1),
]


def loop_seconds(song):
    return len(song.chords) * 4 * 60.0 / song.bpm
