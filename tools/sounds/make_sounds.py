#!/usr/bin/env python3
"""Synthesises the game's sounds and its music loop into assets/sounds/ (mono 16-bit WAV).

Every sound is built here from oscillators (sine, square, triangle, saw), seeded noise,
pitch sweeps, simple one-pole filters and envelopes, sfxr-style; the music loop is sequenced
from a few patterns of notes and rendered so that its end runs seamlessly into its start.
The output is deterministic: running the tool again writes the same bytes.

Usage:
  make_sounds.py [OUT_DIR]     write every file (default: assets/sounds next to this tool)
  make_sounds.py --check DIR   print length, peak and loudness of each file; exit 1 when one
                               is missing, clips, is silent or has an unexpected length
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi


# --- building blocks -------------------------------------------------------------------------


def samples(seconds):
    return int(round(seconds * RATE))


def note_hz(n):
    """Frequency of MIDI note n (69 = A4 = 440 Hz)."""
    return 440.0 * 2 ** ((n - 69) / 12)


def osc(kind, phase):
    """One sample of a waveform at `phase` cycles (only the fraction matters)."""
    p = phase % 1.0
    if kind == "sine":
        return math.sin(TAU * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "pulse25":  # a quarter-duty pulse, shifted so that it carries no DC
        return 1.5 if p < 0.25 else -0.5
    if kind == "triangle":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if kind == "saw":
        return 2 * p - 1
    raise ValueError(kind)


def tone(seconds, f0, f1=None, kind="sine", curve=1.0, vibrato=(0, 0)):
    """A tone sweeping from f0 to f1 Hz; `curve` > 1 makes the sweep start slow."""
    n = samples(seconds)
    f1 = f0 if f1 is None else f1
    out = [0.0] * n
    phase = 0.0
    vib_hz, vib_depth = vibrato
    for i in range(n):
        t = i / n
        f = f0 + (f1 - f0) * (t**curve)
        if vib_depth:
            f *= 1 + vib_depth * math.sin(TAU * vib_hz * i / RATE)
        phase += f / RATE
        out[i] = osc(kind, phase)
    return out


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(samples(seconds))]


def lowpass(sig, cutoff_hz):
    """One-pole low-pass; `cutoff_hz` may be a number or a function of the position 0..1."""
    out = [0.0] * len(sig)
    y = 0.0
    n = max(1, len(sig))
    for i, x in enumerate(sig):
        c = cutoff_hz(i / n) if callable(cutoff_hz) else cutoff_hz
        a = 1 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(sig, cutoff_hz):
    low = lowpass(sig, cutoff_hz)
    return [x - l for x, l in zip(sig, low)]


def env(sig, attack, decay, sustain=0.0, release=0.0, power=1.0):
    """Attack-decay(-sustain-release) envelope in seconds; the decay falls with `power`."""
    n = len(sig)
    a, d, r = samples(attack), samples(decay), samples(release)
    out = [0.0] * n
    for i in range(n):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1 - (1 - sustain) * ((i - a) / d) ** (1 / power)
        else:
            g = sustain
        if r and i >= n - r:
            g *= (n - i) / r
        out[i] = sig[i] * g
    return out


def exp_decay(sig, seconds_to_silence, attack=0.002):
    n = len(sig)
    a = max(1, samples(attack))
    k = math.log(1000) / max(1, samples(seconds_to_silence))
    return [x * min(1.0, i / a) * math.exp(-k * i) for i, x in enumerate(sig)]


def mix(*parts):
    """Sums (gain, offset_seconds, signal) parts into one signal."""
    length = max(samples(off) + len(sig) for _, off, sig in parts)
    out = [0.0] * length
    for gain, off, sig in parts:
        o = samples(off)
        for i, x in enumerate(sig):
            out[o + i] += gain * x
    return out


def normalise(sig, peak):
    top = max(abs(x) for x in sig) or 1.0
    return [x * peak / top for x in sig]


def fade_edges(sig, seconds=0.003):
    """A few milliseconds of fade at both ends, so no sound starts or stops with a click."""
    n = min(len(sig) // 2, samples(seconds))
    out = list(sig)
    for i in range(n):
        g = i / n
        out[i] *= g
        out[-1 - i] *= g
    return out


# --- the sounds ------------------------------------------------------------------------------


def blade_cut():
    # A short airy snip: bright noise shaped fast, over a tiny falling tick.
    swish = exp_decay(highpass(noise(0.09, 11), 2500), 0.07)
    tick = exp_decay(tone(0.05, 2400, 900, "triangle"), 0.04)
    return mix((0.8, 0, swish), (0.5, 0, tick))


def plant_burst():
    # A soft pop: a sine dropping an octave and a half, a puff of low noise.
    pop = exp_decay(tone(0.16, 520, 150, "sine", curve=0.5), 0.14)
    puff = exp_decay(lowpass(noise(0.14, 21), 1400), 0.1)
    return mix((1.0, 0, pop), (0.45, 0, puff))


def drop_stack():
    # A light wooden knock as a drop lands on the car's stack.
    knock = exp_decay(tone(0.07, 900, 420, "sine", curve=0.4), 0.06)
    body = exp_decay(tone(0.07, 1800, 1300, "triangle"), 0.025)
    click = exp_decay(lowpass(noise(0.02, 31), 3000), 0.012)
    return mix((1.0, 0, knock), (0.3, 0, body), (0.4, 0, click))


def load_full():
    # Two falling honks: "full!".
    def honk(f, seed):
        s = lowpass(tone(0.16, f, f * 0.97, "square"), 1800)
        return env(s, 0.005, 0.15, 0.0, power=0.7)

    return mix((1.0, 0, honk(note_hz(72), 41)), (1.0, 0.17, honk(note_hz(67), 42)))


def sell_coin():
    # The classic two-step coin ting; the game raises its pitch drop by drop.
    a = tone(0.05, note_hz(83), kind="pulse25")
    b = exp_decay(tone(0.16, note_hz(88), kind="pulse25"), 0.15)
    ring = exp_decay(tone(0.2, note_hz(100), kind="sine"), 0.18)
    coin = mix((1.0, 0, lowpass(a, 5000)), (1.0, 0.045, lowpass(b, 5000)), (0.25, 0.045, ring))
    return env(coin, 0.001, 0.0, 1.0, release=0.03)


def upgrade_bought():
    # A quick rising arpeggio ending on a held octave.
    notes = [72, 76, 79, 84]
    parts = []
    for k, n in enumerate(notes):
        length = 0.11 if k < 3 else 0.32
        s = lowpass(tone(length, note_hz(n), kind="square"), 3000)
        s = env(s, 0.004, length * 0.9, 0.0, power=0.8)
        parts.append((0.8, 0.07 * k, s))
        parts.append((0.3, 0.07 * k, exp_decay(tone(length, note_hz(n + 12)), length)))
    return mix(*parts)


def star_earned():
    # A sparkle: bell tones climbing over a shimmer of high noise.
    notes = [84, 88, 91, 96, 100]
    parts = []
    for k, n in enumerate(notes):
        bell = mix((1.0, 0, tone(0.45, note_hz(n))), (0.35, 0, tone(0.45, note_hz(n) * 2.76)))
        parts.append((0.6, 0.06 * k, exp_decay(bell, 0.4)))
    shimmer = env(highpass(noise(0.6, 51), 6000), 0.05, 0.55, power=0.6)
    parts.append((0.15, 0, shimmer))
    return mix(*parts)


def island_unlocked():
    # A small fanfare: two chords and a held major chord with a rising top note.
    def chord(notes, length, kind="saw"):
        voices = [lowpass(tone(length, note_hz(n), kind=kind), 2200) for n in notes]
        s = mix(*[(1.0 / len(notes), 0, v) for v in voices])
        return env(s, 0.01, length * 0.8, 0.35, release=0.06)

    return mix(
        (0.9, 0.0, chord([60, 64, 67], 0.16)),
        (0.9, 0.18, chord([62, 65, 69], 0.16)),
        (1.0, 0.36, chord([64, 67, 72, 76], 0.7)),
        (0.4, 0.36, exp_decay(tone(0.7, note_hz(84), note_hz(88), "triangle"), 0.7)),
    )


def button_click():
    # A crisp, quiet tap.
    tap = exp_decay(tone(0.03, 1500, 1100, "triangle"), 0.02)
    click = exp_decay(highpass(noise(0.012, 61), 2000), 0.008)
    return mix((1.0, 0, tap), (0.5, 0, click))


def reward_fly():
    # A rising whoosh as a reward flies to its counter.
    whoosh = lowpass(noise(0.42, 71), lambda t: 600 + 5000 * t)
    whoosh = env(whoosh, 0.2, 0.22, power=1.5)
    rise = env(tone(0.42, 500, 1600, "sine", curve=1.6), 0.15, 0.27, power=2)
    return mix((0.7, 0, whoosh), (0.5, 0, rise))


def booster_start():
    # A power-up: a square sweep climbing with a wobble.
    sweep = tone(0.5, 220, 1100, "square", curve=1.3, vibrato=(18, 0.05))
    sweep = env(lowpass(sweep, 2600), 0.01, 0.49, power=1.2)
    top = exp_decay(tone(0.25, note_hz(88)), 0.25)
    return mix((0.8, 0, sweep), (0.4, 0.4, top))


def booster_end():
    # The same power fading away: a falling sweep.
    sweep = tone(0.45, 900, 180, "square", curve=0.7, vibrato=(12, 0.04))
    return env(lowpass(sweep, 2000), 0.01, 0.44, power=0.8)


# --- the music loop --------------------------------------------------------------------------

BPM = 132
BEAT = 60 / BPM
BARS = 8
LOOP_SECONDS = BARS * 4 * BEAT

# Chords of the eight bars (C major: I vi IV V, twice, the second time ending on V-I feel).
CHORDS = [
    [48, 52, 55],  # C
    [45, 48, 52],  # Am
    [41, 45, 48],  # F
    [43, 47, 50],  # G
    [48, 52, 55],  # C
    [45, 48, 52],  # Am
    [41, 45, 48],  # F
    [43, 47, 50],  # G
]

# The tune: (beat within the loop, MIDI note, length in beats).
MELODY = [
    (0, 72, 1), (1, 76, 0.5), (1.5, 79, 0.5), (2, 76, 1), (3, 72, 1),
    (4, 74, 1), (5, 76, 0.5), (5.5, 74, 0.5), (6, 72, 2),
    (8, 69, 1), (9, 72, 0.5), (9.5, 77, 0.5), (10, 77, 1), (11, 76, 1),
    (12, 74, 1.5), (13.5, 71, 0.5), (14, 74, 2),
    (16, 72, 1), (17, 76, 0.5), (17.5, 79, 0.5), (18, 84, 1), (19, 79, 1),
    (20, 81, 1), (21, 79, 0.5), (21.5, 76, 0.5), (22, 72, 2),
    (24, 77, 1), (25, 76, 0.5), (25.5, 74, 0.5), (26, 72, 1), (27, 69, 1),
    (28, 71, 1), (29, 74, 1), (30, 79, 1), (31, 71, 1),
]


def render_loop(events):
    """Sums (start seconds, gain, signal) into a loop; what runs past the end wraps around."""
    n = samples(LOOP_SECONDS)
    out = [0.0] * n
    for start, gain, sig in events:
        o = samples(start)
        for i, x in enumerate(sig):
            out[(o + i) % n] += gain * x
    return out


def music_loop():
    events = []
    for bar, chord in enumerate(CHORDS):
        t0 = bar * 4 * BEAT
        root = chord[0] - 12
        # Bass: root on beats 1 and 3, fifth on 2 and 4 (bouncy), triangle.
        for beat, n in enumerate([root, root + 7, root, root + 7]):
            s = env(tone(BEAT * 0.9, note_hz(n), kind="triangle"), 0.005, BEAT * 0.85, 0.0, power=0.7)
            events.append((t0 + beat * BEAT, 0.55, s))
        # Off-beat chord plucks, soft square through a low-pass.
        for beat in range(4):
            pluck = mix(*[(1 / 3, 0, tone(BEAT * 0.45, note_hz(n + 12), kind="pulse25")) for n in chord])
            pluck = env(lowpass(pluck, 1800), 0.004, BEAT * 0.42, 0.0, power=0.6)
            events.append((t0 + (beat + 0.5) * BEAT, 0.28, pluck))
        # Drums: kick on 1 and 3, snare on 2 and 4, closed hats on eighths.
        for beat in range(4):
            if beat % 2 == 0:
                kick = exp_decay(tone(0.18, 140, 45, "sine", curve=0.4), 0.16)
                events.append((t0 + beat * BEAT, 0.6, kick))
            else:
                snare = mix(
                    (0.6, 0, exp_decay(highpass(noise(0.16, 1000 + bar * 4 + beat), 1200), 0.12)),
                    (0.4, 0, exp_decay(tone(0.1, 220, 180, "triangle"), 0.08)),
                )
                events.append((t0 + beat * BEAT, 0.35, snare))
            for half in range(2):
                hat = exp_decay(highpass(noise(0.04, 2000 + bar * 8 + beat * 2 + half), 7000), 0.03)
                events.append((t0 + (beat + half / 2) * BEAT, 0.16, hat))
    # The tune: a pulse lead with a little vibrato and a sine an octave up for sparkle.
    for beat, n, length in MELODY:
        seconds = length * BEAT
        lead = lowpass(tone(seconds, note_hz(n), kind="pulse25", vibrato=(5.5, 0.004)), 3500)
        lead = env(lead, 0.01, seconds * 0.5, 0.55, release=min(0.06, seconds * 0.3))
        bell = exp_decay(tone(seconds, note_hz(n + 12)), max(0.15, seconds * 0.6))
        events.append((beat * BEAT, 0.32, lead))
        events.append((beat * BEAT, 0.08, bell))
    return render_loop(events)


# name -> (builder, peak). Sound effects peak at -1 dBFS, the music lower so sounds sit on top.
SOUNDS = {
    "cut": (blade_cut, 0.80),
    "burst": (plant_burst, 0.85),
    "drop_stack": (drop_stack, 0.80),
    "load_full": (load_full, 0.50),
    "sell_coin": (sell_coin, 0.80),
    "upgrade": (upgrade_bought, 0.62),
    "star": (star_earned, 0.89),
    "island_unlock": (island_unlocked, 0.89),
    "click": (button_click, 0.70),
    "reward_fly": (reward_fly, 0.85),
    "booster_start": (booster_start, 0.60),
    "booster_end": (booster_end, 0.50),
    "music_loop": (music_loop, 0.70),
}


def write_wav(path, sig):
    frames = bytearray()
    for x in sig:
        v = int(round(max(-1.0, min(1.0, x)) * 32767))
        frames += struct.pack("<h", v)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def build(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, (builder, peak) in SOUNDS.items():
        sig = builder()
        # The loop keeps its edges: a fade would click at every repeat.
        if name != "music_loop":
            sig = fade_edges(sig)
        write_wav(os.path.join(out_dir, name + ".wav"), normalise(sig, peak))
        print(f"{name}.wav  {len(sig) / RATE:.2f} s")


# --- listening check -------------------------------------------------------------------------


def read_wav(path):
    with wave.open(path, "rb") as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, RATE):
            raise ValueError(f"{path}: expected mono 16-bit {RATE} Hz")
        data = w.readframes(w.getnframes())
    return [v / 32768 for (v,) in struct.iter_unpack("<h", data)]


def check(directory):
    problems = []
    for name in SOUNDS:
        path = os.path.join(directory, name + ".wav")
        if not os.path.isfile(path):
            problems.append(f"{path}: missing")
            continue
        sig = read_wav(path)
        seconds = len(sig) / RATE
        peak = max(abs(x) for x in sig)
        rms = math.sqrt(sum(x * x for x in sig) / len(sig))
        clipped = sum(1 for x in sig if abs(x) >= 0.999)
        print(f"{name:14s} {seconds:6.2f} s  peak {20 * math.log10(peak):6.1f} dBFS  "
              f"rms {20 * math.log10(rms):6.1f} dBFS  size {os.path.getsize(path) // 1024} KiB")
        low, high = (8, 20) if name == "music_loop" else (0.02, 1.5)
        if not low <= seconds <= high:
            problems.append(f"{path}: {seconds:.2f} s long, expected {low} to {high} s")
        if clipped:
            problems.append(f"{path}: {clipped} clipped samples")
        if peak < 0.3 or rms < 0.01:
            problems.append(f"{path}: too quiet (peak {peak:.2f}, rms {rms:.3f})")
        if name != "music_loop" and (abs(sig[0]) > 0.01 or abs(sig[-1]) > 0.01):
            problems.append(f"{path}: starts or ends off silence (a click)")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "sounds"))
    if argv and argv[0] == "--check":
        return check(argv[1] if len(argv) > 1 else default_out)
    build(argv[0] if argv else default_out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
