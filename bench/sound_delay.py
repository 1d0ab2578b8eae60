#!/usr/bin/python3
"""The delay of the receiver's sound, from the computer's input to the page's output: 1 kHz
bursts played into a private sound server's null sink (its monitor is the program's input),
the program in its service mode, the page in headless Chromium detecting each burst where it
plays it. Over BURSTS bursts for each of the page's two ways to play (AudioWorklet with
WebCodecs' Opus; a plain AudioContext with the PCM fallback), the median and the 95th
percentile from the sink playing the burst to the page's output, and what the page shows as
the delay it keeps. Besides: the sound server's own round trip (a burst played into the sink
and read back from the program's input by another client), and the CPU the program spends on
the sound (capture, encoding, sending) while a page listens, against the same page open and
not listening.

Usage: sound_delay.py EKD500 [BURSTS] [FRAME_MS: 20 or 10]
Prints tab-separated lines for the bench table; asserts nothing.
"""
import os
import statistics
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import soundrig  # noqa: E402


def percentile(v, p):
    v = sorted(v)
    return v[min(len(v) - 1, int(p * len(v)))] if v else float("nan")


def server_round_trip(server, player, seconds=10):
    """Bursts read back from the input "rxin" by parec with a small buffer."""
    env = dict(os.environ, PULSE_SERVER=server.server)
    p = subprocess.Popen(["parec", "-d", "rxin", "--rate=48000", "--channels=1",
                          "--format=s16le", "--latency-msec=5", "--raw"],
                         stdout=subprocess.PIPE, env=env)
    found, quiet = [], 0
    end = time.time() + seconds
    while time.time() < end:
        b = p.stdout.read1(4096)
        now = time.time() * 1000
        n = len(b) // 2
        for i, v in enumerate(struct.unpack("<%dh" % n, b[:2 * n])):
            loud = abs(v) > 1500
            if loud and quiet > 4800:
                found.append({"at": now - (n - i) / 48.0})
            quiet = 0 if loud else quiet + 1
    p.kill()
    return soundrig.delays(player.plays, found)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    bursts = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    frame = sys.argv[3] if len(sys.argv) > 3 else "20"
    gone = soundrig.missing_tools()
    if gone:
        sys.exit("sound_delay: missing " + ", ".join(gone))
    server = soundrig.SoundServer()
    player = soundrig.BurstPlayer(server.server)
    player.start()
    program = None
    try:
        time.sleep(1)
        rt = server_round_trip(server, player)
        print("sound server round trip (sink to input)\t%d bursts: median %.0f ms, p95 %.0f ms" % (
            len(rt), statistics.median(rt), percentile(rt, 0.95)))
        program = soundrig.Program(os.path.abspath(sys.argv[1]), server, frame_ms=int(frame))
        for plain in (False, True):
            d = soundrig.browser(server, plain=plain)
            try:
                soundrig.listen(d, program.url)
                soundrig.wait_for("%d bursts" % bursts,
                                  lambda: len(soundrig.bursts(d)) >= bursts,
                                  seconds=bursts * 0.5 + 30)
                heard = soundrig.bursts(d)[:bursts]
                status = d.execute_script("return Sound.status()")
                ds = soundrig.delays(player.plays, heard)
                print("sound delay, %s (%s, %s ms frames), %d bursts\tmedian %.0f ms, p95 %.0f "
                      "ms, max %.0f ms\tpage keeps %d ms (output %d ms), lost %d, underruns %d" % (
                          "AudioWorklet" if not plain else "plain AudioContext",
                          status["codec"], frame, len(ds), statistics.median(ds),
                          percentile(ds, 0.95), max(ds), status["delayMs"],
                          status["outputMs"], status["lost"], status["underruns"]))
            finally:
                d.quit()
        # The CPU with a player that leaves the sink its large blocks: the capture then wakes as
        # often as its own reading asks, as from a sound card.
        player.stopped = True
        player.join()
        player = soundrig.BurstPlayer(server.server, latency_ms=100)
        player.start()
        d = soundrig.browser(server)
        try:
            # The same page open first without listening: its state messages are not the sound's.
            d.get(program.url)
            time.sleep(5)
            cpu0, t0 = cpu_seconds(program.proc.pid), time.time()
            time.sleep(30)
            idle = (cpu_seconds(program.proc.pid) - cpu0) / (time.time() - t0)
            d.execute_script("window.__bursts = Sound.watchBursts();")
            d.find_element("id", "listenKey").click()
            time.sleep(5)
            cpu0, t0 = cpu_seconds(program.proc.pid), time.time()
            time.sleep(30)
            cpu = (cpu_seconds(program.proc.pid) - cpu0) / (time.time() - t0)
            print("sound CPU of the program\t%.2f %% of a core with the page listening, %.2f %% "
                  "with it open and not listening: capture, encoding and sending %.2f %%" % (
                      100 * cpu, 100 * idle, 100 * (cpu - idle)))
        finally:
            d.quit()
    finally:
        player.stopped = True
        if program:
            program.close()
        server.close()


if __name__ == "__main__":
    main()
