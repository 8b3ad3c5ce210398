"""The game's sound effects, one recipe each (name -> function giving samples)."""

from synth import (bandpass, concat, decay, envelope, fade_out, fm, grains, highpass, lowpass, mix, noise,
                   note_freq, saturate, tone)


def thump(start_hz, end_hz, dur, rate):
    return decay(tone((start_hz, end_hz), dur), rate)


def chime(name, dur, rate=9.0, ratio=2.0, index=1.5):
    """A bell-like note: FM with a clean overtone."""
    f = note_freq(name)
    return decay([0.8 * a + 0.2 * b for a, b in zip(fm(f, ratio, index, dur, 8.0), tone(2 * f, dur))], rate)


def blip(name, dur, shape="square", rate=14.0):
    return decay(lowpass(tone(note_freq(name), dur, shape), 5000), rate)


def boom(dur, seed, body_hz=(70, 32), cutoff=(2800, 180), rate=3.2, crackle=40):
    """An explosion: a low-passed noise blast over a falling sub thump, with crackle in the tail."""
    blast = decay(lowpass(noise(dur, seed), cutoff), rate, attack=0.004)
    sub = thump(body_hz[0], body_hz[1], dur, rate * 1.3)
    bits = grains(dur, seed + 1, crackle, grain=0.008, centre=2500, spread=0.6)
    return saturate(mix(dur, (0, blast, 1.0), (0, sub, 0.9), (0.05, bits, 0.25)), 1.6)


def whoosh(dur, seed, centre, q=1.2, attack=0.3):
    """Band-passed air moving: centre swept as a (start, end) pair; swells then fades."""
    air = bandpass(noise(dur, seed), centre, q)
    return envelope(air, attack=dur * attack, decay=dur * (1 - attack) - 0.01, sustain=0.0, release=0.01)


def clank(freq, dur, seed):
    """Struck metal: inharmonic FM partials over a short noise hit."""
    ring = decay(fm(freq, 1.41, 3.0, dur, 10.0), 9.0)
    hit = decay(highpass(noise(0.03, seed), 2000), 120.0)
    return mix(dur, (0, ring, 0.7), (0, hit, 0.6))


# --- weapons and explosions -----------------------------------------------

def bomb_1():  # a bomb put down: a dull thud and a metal clink
    return mix(0.4, (0, thump(140, 70, 0.3, 14), 1.0), (0.01, clank(520, 0.3, 11), 0.4))


def bomb_2():  # bomb and character explosion
    return boom(1.5, 21)


def itemuse_dynomite_1():  # a time bomb is lit: match strike, then the fuse hisses
    strike = decay(bandpass(noise(0.08, 31), 3000, 1.0), 30)
    hiss = envelope(highpass(noise(0.55, 32), 4500), attack=0.05, decay=0.1, sustain=0.6, release=0.15)
    sparks = grains(0.55, 33, 18, grain=0.004, centre=5000, spread=0.3)
    return mix(0.65, (0, strike, 1.0), (0.06, hiss, 0.35), (0.06, sparks, 0.5))


def itemuse_dynomite_2():  # one tick of the fuse: a dry clock tick
    click = decay(bandpass(noise(0.05, 41), 2500, 3.0), 160)
    ping = decay(tone(1900, 0.05), 90)
    return mix(0.06, (0, click, 1.0), (0, ping, 0.35))


def itemuse_dynomite_3():  # time-bomb explosion: the biggest, a double boom and a long rumble
    first = boom(2.0, 51, body_hz=(80, 28), cutoff=(3500, 150), rate=2.2, crackle=70)
    second = boom(1.2, 52, body_hz=(60, 30), cutoff=(1500, 120), rate=3.5, crackle=20)
    return fade_out(mix(2.0, (0, first, 1.0), (0.09, second, 0.6)), 0.4)


def mine_1():  # a mine laid: metal clank and a spring
    spring = decay(tone(330, 0.45, "triangle", vibrato=0.08, vib_rate=22), 7)
    return mix(0.5, (0, clank(780, 0.4, 61), 0.8), (0.03, spring, 0.35))


def itemuse_rocket_1():  # rocket launch: ignition pop and a rising roar
    pop = decay(lowpass(noise(0.05, 71), 2000), 60)
    roar = whoosh(0.85, 72, (350, 2600), q=0.9, attack=0.25)
    rumble = envelope(lowpass(noise(0.85, 73), 250), attack=0.05, decay=0.79, sustain=0.0, release=0.01)
    return mix(0.9, (0, pop, 0.8), (0.02, roar, 1.0), (0.02, rumble, 0.7))


def itemuse_rocket_2():  # mine and rocket explosion: a sharp crack on a mid boom
    crack = decay(highpass(noise(0.1, 81), 1500), 45, attack=0.001)
    body = boom(1.1, 82, body_hz=(110, 45), cutoff=(4500, 300), rate=4.2, crackle=30)
    return mix(1.1, (0, crack, 0.8), (0, body, 1.0))


def cart_1():  # an enemy machine wrecked: crunching metal, rattling parts, a small blast
    crash = mix(1.0, (0, clank(310, 0.9, 91), 0.8), (0.01, clank(455, 0.7, 92), 0.6))
    rattle = grains(0.9, 93, 24, grain=0.015, centre=3200, spread=0.5)
    blast = boom(1.0, 94, body_hz=(90, 40), cutoff=(2200, 200), rate=4.5, crackle=10)
    return mix(1.05, (0, blast, 0.8), (0, crash, 0.7), (0.08, rattle, 0.5))


# --- digging and falling --------------------------------------------------

def dig(seed, centre, grit, body_hz, dur=0.24):
    crunch = grains(dur, seed, grit, grain=0.014, centre=centre, spread=0.6)
    earth = envelope(lowpass(noise(dur, seed + 1), centre * 0.6), attack=0.01, decay=dur - 0.02,
                     sustain=0.0, release=0.01)
    body = thump(body_hz, body_hz * 0.6, dur, 22)
    return lowpass(lowpass(mix(dur, (0, crunch, 1.0), (0, earth, 0.6), (0, body, 0.5)), 4500), 4500)


def dig_dirt_1():  # land 1: soft earth
    return dig(101, 900, 16, 95)


def dig_dirt_2():  # land 4: stony earth, grittier
    return dig(111, 1500, 26, 120)


def sand(seed, centre, dur):
    shh = bandpass(noise(dur, seed), centre, 0.8)
    shh = envelope(shh, attack=0.03, decay=dur - 0.05, sustain=0.0, release=0.02)
    sprinkle = grains(dur, seed + 1, 10, grain=0.006, centre=centre * 1.5, spread=0.4)
    return mix(dur, (0, shh, 1.0), (0, sprinkle, 0.4))


def dig_sand_snow_1():
    return sand(121, 3200, 0.22)


def dig_sand_snow_2():
    return sand(131, 2500, 0.26)


def rock_1():  # a stone rolls or is pushed: gravel under a low rumble
    rumble = envelope(lowpass(noise(0.45, 141), 260), attack=0.04, decay=0.4, sustain=0.0, release=0.01)
    gravel = grains(0.45, 142, 22, grain=0.01, centre=1100, spread=0.5)
    return mix(0.45, (0, rumble, 1.0), (0, gravel, 0.5))


def rock_2():  # a stone lands
    return mix(0.4, (0, thump(95, 42, 0.4, 11), 1.0), (0, decay(lowpass(noise(0.2, 151), 600), 25), 0.6))


def rock_3():  # a stone breaks up
    crumble = grains(0.8, 161, 60, grain=0.02, centre=900, spread=0.7)
    return mix(0.85, (0, thump(110, 50, 0.4, 10), 0.8), (0, crumble, 1.0))


# --- pick-ups -------------------------------------------------------------

def gem_1():  # a diamond starts to fall or roll: a glassy clink
    return mix(0.22, (0, chime("E7", 0.2, rate=28, ratio=3.0, index=1.0), 0.8),
               (0.012, chime("B7", 0.18, rate=35, ratio=2.0, index=0.5), 0.4))


def sparkle(notes, step, dur):
    parts = [(i * step, chime(n, dur - i * step, rate=7.5), 1.0 - 0.15 * i) for i, n in enumerate(notes)]
    return mix(dur, *parts)


def gem_2():  # a diamond collected
    return sparkle(["E6", "B6", "E7"], 0.06, 0.5)


def gem_3():
    return sparkle(["G6", "D7", "G7"], 0.05, 0.5)


def itemget_1():  # snowflake: an icy shimmer falling through the octaves
    bells = sparkle(["E7", "B6", "G#6", "E6", "B5"], 0.07, 1.0)
    air = envelope(highpass(noise(1.0, 171), 6000), attack=0.1, decay=0.85, sustain=0.0, release=0.05)
    return mix(1.0, (0, bells, 1.0), (0, air, 0.25))


def itemget_2():  # fuel: bubbling glugs that rise as the tank fills
    parts = []
    for i, f in enumerate((260, 330, 410, 520)):
        bubble = decay(tone((f, f * 1.8), 0.1), 25)
        parts.append((i * 0.1, bubble, 0.9))
    return mix(0.5, *parts)


def reload(seed):
    """A weapon box opened: two mechanical clicks."""
    click = lambda s: decay(bandpass(noise(0.04, s), 1800, 2.5), 90)
    return mix(0.2, (0, click(seed), 1.0), (0.09, click(seed + 1), 1.0), (0.09, thump(160, 90, 0.1, 30), 0.6))


def itemget_3():  # bomb, time-bomb or mine box
    return mix(0.5, (0, reload(181), 0.9), (0.2, blip("A5", 0.25, rate=10), 0.45))


def itemget_4():  # rocket box
    return mix(0.55, (0, reload(191), 0.9), (0.16, whoosh(0.35, 192, (800, 3500), attack=0.5), 0.6),
               (0.22, blip("D6", 0.3, rate=10), 0.4))


def arpeggio(notes, step, length, shape="square", rate=9.0):
    return mix(length, *[(i * step, blip(n, length - i * step, shape, rate), 0.8) for i, n in enumerate(notes)])


def itemget_5():  # extra life
    return arpeggio(["G5", "C6", "E6", "G6", "C7"], 0.07, 0.8, rate=6.0)


def itemget_6():  # gold: a two-tone coin
    return concat(blip("B5", 0.07, rate=4), decay(lowpass(tone(note_freq("E6"), 0.4, "square"), 6000), 7))


def itemget_7():  # any other pick-up: a short rising blip
    return decay(lowpass(tone((600, 1400), 0.25, "triangle"), 6000), 10)


# --- door, win and interface ----------------------------------------------

def pop_teleport():  # the exit door opens
    rise = decay(tone((280, 1250), 1.2, "triangle", vibrato=0.02, vib_rate=9), 2.2, attack=0.05)
    bells = sparkle(["C6", "G6", "C7", "E7"], 0.14, 1.2)
    air = whoosh(1.2, 201, (600, 5000), attack=0.6)
    return mix(1.25, (0, rise, 0.5), (0.2, bells, 0.6), (0, air, 0.35))


def brass(name, dur, attack=0.03, vibrato=0.006):
    f = note_freq(name)
    voice = [0.6 * a + 0.4 * b for a, b in zip(tone(f, dur, "saw", vibrato), tone(f * 1.003, dur, "square", vibrato))]
    voice = lowpass(voice, 2600)
    return envelope(voice, attack=attack, decay=0.08, sustain=0.75, release=min(0.25, dur * 0.4))


def pop_win():  # level won: a short fanfare
    parts = [(0.0, brass("C5", 0.16), 0.7), (0.16, brass("E5", 0.16), 0.7), (0.32, brass("G5", 0.16), 0.7)]
    chord = [(0.5, brass(n, 1.7, vibrato=0.01), 0.45) for n in ("C5", "E5", "G5", "C6")]
    sparkles = [(0.5, sparkle(["C7", "G7", "E7"], 0.12, 1.2), 0.25)]
    return fade_out(mix(2.3, *(parts + chord + sparkles)), 0.3)


def ui_fail():  # level failed: a falling, sagging line
    notes = [("G4", 0.0, 0.3), ("F#4", 0.32, 0.3), ("F4", 0.64, 0.3), ("E4", 0.96, 0.75)]
    parts = []
    for name, start, dur in notes:
        v = brass(name, dur, attack=0.04, vibrato=0.02 if dur > 0.5 else 0.004)
        parts.append((start, lowpass(v, 1400), 0.8))
    return mix(1.75, *parts)


def ui_countdown():  # each of the last seconds: a short alarm beep
    beep = lowpass(tone(note_freq("A5"), 0.16, "square"), 4000)
    return envelope(beep, attack=0.004, decay=0.03, sustain=0.7, release=0.06)


def ui_pause():
    return mix(0.4, (0, chime("E5", 0.25, rate=12), 0.8), (0.1, chime("B4", 0.3, rate=10), 0.8))


def ui_quit():  # leaving a popup: a falling swoosh
    return mix(0.45, (0, whoosh(0.4, 211, (3000, 500), attack=0.3), 0.8), (0.12, chime("G4", 0.3, rate=12), 0.5))


def ui_ready():  # the READY banner flies in
    air = whoosh(0.35, 221, (700, 3000), attack=0.7)
    notes = [(0.3, blip("C5", 0.2, rate=9), 0.6), (0.42, blip("G5", 0.2, rate=9), 0.6),
             (0.56, blip("C6", 0.45, rate=5), 0.7)]
    return mix(1.05, (0, air, 0.6), *notes)


def ui_restart():  # starting again: a quick rewind sweep up
    sweep = decay(tone((300, 1800), 0.35, "triangle"), 4)
    return mix(0.6, (0, sweep, 0.6), (0.3, arpeggio(["C5", "G5"], 0.08, 0.3, "triangle"), 0.7))


def ui_blockmove():  # a panel slides in
    return whoosh(0.5, 231, (400, 1800), q=0.8, attack=0.45)


def btn_1():  # button click
    return mix(0.09, (0, decay(tone(1250, 0.08), 60), 0.8), (0, decay(bandpass(noise(0.02, 241), 4000), 300), 0.5))


def btn_choosemap():  # a land is marked: the pointer drops onto it
    drop = decay(tone((950, 420), 0.18, "triangle"), 12)
    return mix(0.3, (0, drop, 0.8), (0.16, thump(180, 90, 0.12, 30), 0.6))


def btn_choosemap_2():  # a land is opened
    return mix(0.65, (0, whoosh(0.45, 251, (500, 2800), attack=0.6), 0.5), (0.15, sparkle(["E6", "B6"], 0.08, 0.5), 0.8))


def btn_play():  # play
    return arpeggio(["C5", "E5", "G5", "C6"], 0.06, 0.7, rate=7.0)


# Every effect the game loads, in its loading order.
NAMES = ["bomb_1", "bomb_2", "btn_1", "btn_choosemap_2", "btn_choosemap", "btn_play", "cart_1", "dig_dirt_1",
         "dig_dirt_2", "dig_sand_snow_1", "dig_sand_snow_2", "gem_1", "gem_2", "gem_3"] + \
        [f"itemget_{i}" for i in range(1, 8)] + ["mine_1"] + \
        [f"itemuse_dynomite_{i}" for i in range(1, 4)] + ["itemuse_rocket_1", "itemuse_rocket_2", "pop_teleport",
                                                          "pop_win"] + \
        [f"rock_{i}" for i in range(1, 4)] + ["ui_blockmove", "ui_countdown", "ui_fail", "ui_pause", "ui_quit",
                                              "ui_ready", "ui_restart"]

EFFECTS = {name: globals()[name] for name in NAMES}
