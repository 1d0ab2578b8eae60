#!/usr/bin/python3
"""The receiver's sound end to end: 1 kHz bursts played into a private sound server's sink,
captured by the program (its service mode, against the simulated receiver) and heard by the
page in headless Chromium where it plays them.

- With AudioWorklet and WebCodecs (the loopback is a secure context): Opus, the tone at 1 kHz,
  the bursts in order every 0.5 s with none missing, no packet lost.
- With neither (the page's script made to find none, as on plain http from another
  computer): the PCM fallback through a plain AudioContext, the same checks.
- The input pulled out while the page listens: the page says so, the receiver's state keeps
  coming; plugged in again: the sound comes back by itself.
- The sound server ended and started again: the page says so, and the sound comes back (counted
  as packets reaching the page: the browser's own output went with the server).
- A recording from the page's Record key: the file decodes (opusinfo, opusdec), its length is
  the time between the two presses within half a second, the 1 kHz tone is in it, its level
  history lies beside it; the page lists it and plays it from the program.

Usage: sound_e2e.py EKD500 [--shots DIR --language de|en]
With --shots it only saves the page listening, on a desktop and on a phone, into DIR.
Exits 77 (skipped) when the sound server, Chromium or Selenium are missing, unless
EKD_WEB_E2E_REQUIRED is set (then that is a failure).
"""
import array
import glob
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soundrig  # noqa: E402

SETTLE_S = 6    # the page's buffer finds its delay (a loaded machine starts slowly)
LISTEN_S = 6


def check_path(server, player, program, plain):
    name = "plain" if plain else "worklet"
    d = soundrig.browser(server, plain=plain)
    try:
        soundrig.listen(d, program.url)
        time.sleep(SETTLE_S)
        start = len(soundrig.bursts(d))
        lost_before = d.execute_script("return Sound.status().lost")
        time.sleep(LISTEN_S)
        status = d.execute_script("return Sound.status()")
        heard = soundrig.bursts(d)[start:]
        expect = ("plain", "pcm") if plain else ("worklet", "opus")
        assert (status["path"], status["codec"]) == expect, (name, status)
        assert len(heard) >= LISTEN_S * 2 - 2, (name, "bursts heard", len(heard))
        # The tone at 1 kHz; a burst cut by an underrun of the page's buffer or a frame it drops
        # to keep the delay (both come on a loaded machine) may read off, a third at most.
        hz = sorted(b["hz"] for b in heard)
        assert abs(hz[len(hz) // 2] - 1000) < 30, (name, "tone", hz)
        off = [h for h in hz if abs(h - 1000) >= 60]
        assert len(off) <= len(hz) // 3, (name, "tone", hz)
        # In order, every 0.5 s: none missing (a gap of two periods), none doubled (a gap of
        # next to nothing). An underrun shifts one by its 20 ms; on a loaded machine the page
        # may drop a little sound to keep its delay, which brings one burst early: the gaps
        # keep their period at the median.
        gaps = [b["at"] - a["at"] for a, b in zip(heard, heard[1:])]
        for g in gaps:
            assert soundrig.PERIOD_MS / 2 < g < soundrig.PERIOD_MS * 3 / 2, (name, "gaps", gaps)
        assert abs(sorted(gaps)[len(gaps) // 2] - soundrig.PERIOD_MS) < 30, (name, "gaps", gaps)
        assert status["lost"] == lost_before, (name, "packets lost", status)
        delays = soundrig.delays(player.plays, heard)
        info = d.find_element("id", "soundInfo").text
        assert "Opus" in info if not plain else "PCM" in info, info
        print("%s: %d bursts at %.0f Hz, delay median %.0f ms, page shows '%s'" % (
            name, len(heard), sum(b["hz"] for b in heard) / len(heard),
            sorted(delays)[len(delays) // 2], info))
    finally:
        d.quit()


def check_trouble(server, program, what, cut, mend):
    """The sound cut while a page listens: the page says so, the receiver's state goes on;
    mended: the trouble clears and the sound comes back by itself (counted as packets reaching
    the page, as the browser's own output may have gone with the sound server)."""
    d = soundrig.browser(server)
    try:
        soundrig.listen(d, program.url)
        d.execute_script("window.__packets = 0; const seen = Sound.packet;"
                         "Sound.packet = (b) => { window.__packets++; seen(b); };")
        soundrig.wait_for("sound", lambda: d.execute_script("return window.__packets") > 20)
        cut()
        problem = soundrig.wait_for("the page to say the sound is gone", lambda: d.find_element(
            "id", "soundProblem").text)
        assert "Empfaenger" in problem, problem
        # The display keeps the simulator's frequency and the link its colour meanwhile.
        assert d.find_element("id", "display").text.strip(), "no display while the sound is gone"
        assert "running" in d.find_element("id", "rs232").get_attribute("class")
        mend()
        soundrig.wait_for("the trouble to clear", lambda: not d.find_element(
            "id", "soundProblem").text, seconds=30)
        count = d.execute_script("return window.__packets")
        soundrig.wait_for("sound again", lambda: d.execute_script(
            "return window.__packets") > count + 50, seconds=30)
        print("%s: the page said '%s'; sound again" % (what, problem))
    finally:
        d.quit()


def record(d, seconds):
    """Presses Record, waits `seconds` once the page shows it running, presses it again; the
    wall-clock time between the two presses."""
    wait = soundrig.wait_for
    wait("the live channel", lambda: d.execute_script(
        "return typeof ws !== 'undefined' && ws && ws.readyState === 1"))
    d.find_element("id", "recordKey").click()
    began = time.time()
    wait("recording", lambda: "\u25cf" in d.find_element("id", "recordInfo").text)
    time.sleep(seconds)
    d.find_element("id", "recordKey").click()
    ended = time.time()
    wait("recording ended", lambda: d.find_element("id", "recordInfo").text == "")
    return ended - began


def power(samples, rate, hz):
    """Goertzel: the power of one frequency in the samples."""
    k = 2 * math.cos(2 * math.pi * hz / rate)
    s1 = s2 = 0.0
    for x in samples:
        s1, s2 = x + k * s1 - s2, s1
    return s1 * s1 + s2 * s2 - k * s1 * s2


def check_recording(server, program, folder):
    d = soundrig.browser(server)
    try:
        d.get(program.url)
        pressed = record(d, 6)
        files = glob.glob(os.path.join(folder, "*.opus"))
        assert len(files) == 1, files
        info = subprocess.run(["opusinfo", files[0]], capture_output=True, text=True)
        assert info.returncode == 0, info.stdout + info.stderr
        m = re.search(r"Playback length: (\d+)m:([\d.]+)s", info.stdout)
        assert m, info.stdout
        length = int(m.group(1)) * 60 + float(m.group(2))
        assert abs(length - pressed) < 0.5, ("length", length, "pressed for", pressed)
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "r.wav")
            subprocess.run(["opusdec", "--quiet", "--rate", "48000", files[0], out], check=True)
            with wave.open(out) as w:
                rate = w.getframerate()
                raw = w.readframes(w.getnframes())
        samples = array.array("h", raw)
        tone, beside = power(samples, rate, 1000), power(samples, rate, 2500)
        assert tone > 50 * beside, ("no 1 kHz tone", tone, beside)
        levels = files[0][:-len(".opus")] + ".levels.csv"
        with open(levels) as f:
            lines = f.read().strip().split("\n")
        assert lines[0].startswith("utc;") and len(lines) >= 5, lines[:3]
        # The page lists it and plays it from the program.
        d.find_element("id", "tabRecordings").click()
        soundrig.wait_for("the recordings' list", lambda: d.execute_script(
            "return document.querySelectorAll('#list tbody tr').length") >= 1)
        d.find_element("css selector", "#list tbody tr").click()
        duration = soundrig.wait_for("the recording in the page's player", lambda: d.execute_script(
            "const a = document.getElementById('audio'); return a.duration > 0 && a.duration"))
        assert abs(duration - length) < 0.5, ("page's player", duration, length)
        print("recording: %.2f s pressed, %.2f s in the file, tone %.0f times the rest, "
              "%d s of levels, the page plays %.2f s" % (pressed, length, tone / beside,
                                                        len(lines) - 1, duration))
    finally:
        d.quit()


def take_shots(server, program, out):
    for name, size in (("web-sound.png", (1280, 900)), ("web-phone-sound.png", (390, 844))):
        d = soundrig.browser(server, size=size)
        try:
            soundrig.listen(d, program.url)
            soundrig.wait_for("sound", lambda: len(soundrig.bursts(d)) >= 6, seconds=20)
            d.execute_script("document.getElementById('volume').value = 70;")
            d.save_screenshot(os.path.join(out, name))
        finally:
            d.quit()
    # The recordings' list with one playing and its level history drawn.
    d = soundrig.browser(server, size=(1280, 1200))
    try:
        d.get(program.url)
        record(d, 5)
        d.find_element("id", "tabRecordings").click()
        soundrig.wait_for("the recordings' list", lambda: d.execute_script(
            "return document.querySelectorAll('#list tbody tr').length") >= 1)
        d.find_element("css selector", "#list tbody tr").click()
        soundrig.wait_for("the player", lambda: d.execute_script(
            "return document.getElementById('audio').duration > 0"))
        time.sleep(1)
        d.save_screenshot(os.path.join(out, "web-recordings.png"))
    finally:
        d.quit()


def main():
    args = sys.argv[1:]
    shots = language = None
    if "--shots" in args:
        i = args.index("--shots")
        shots = args[i + 1]
        del args[i:i + 2]
    if "--language" in args:
        i = args.index("--language")
        language = args[i + 1]
        del args[i:i + 2]
    if len(args) != 1:
        sys.exit(__doc__)
    gone = soundrig.missing_tools()
    if gone:
        print("sound_e2e: missing " + ", ".join(gone))
        sys.exit(1 if os.environ.get("EKD_WEB_E2E_REQUIRED") else 77)
    server = soundrig.SoundServer()
    player = soundrig.BurstPlayer(server.server)
    player.start()
    program = None
    folder = tempfile.mkdtemp(prefix="ekd500-recordings-")
    try:
        program = soundrig.Program(os.path.abspath(args[0]), server, "--recordings", folder,
                                   language=language or "en")
        if shots:
            take_shots(server, program, shots)
            return
        check_path(server, player, program, plain=False)
        check_path(server, player, program, plain=True)
        check_recording(server, program, folder)
        check_trouble(server, program, "input pulled out", server.unplug, server.plug)
        player.stopped = True  # its stream goes with the server
        check_trouble(server, program, "sound server ended and started again", server.stop,
                      server.start)
    except Exception:
        if program:
            print(program.text())
        raise
    finally:
        player.stopped = True
        if program:
            program.close()
        server.close()
        shutil.rmtree(folder, ignore_errors=True)
    print("sound_e2e: passed")


if __name__ == "__main__":
    main()
