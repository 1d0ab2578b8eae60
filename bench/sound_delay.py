#!/usr/bin/python3
"""The delay of the receiver's sound, from the computer's input to the page's output: 1 kHz
bursts played into a private sound server's null sink (its monitor is the program's input),
the program in its service mode, the page in headless Chromium detecting each burst where it
plays it. Over BURSTS bursts for each of the page's two ways to play (AudioWorklet with
WebCodecs' Opus; a plain AudioContext with the PCM fallback), the median and the 95th
percentile from the sink playing the burst to the page's output, and what the page shows as
the delay it keeps; and the same bursts as the listener hears them, through the browser's
real output into the sound server (its sink's monitor read back). Besides: the sound server's own round trip (a burst played into the sink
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


class OutputListener:
    """The page's sound as the listener hears it: the browser's output sink "out" read back
    from its monitor, each burst's arrival there on the wall clock."""

    def __init__(self, server):
        import threading
        env = dict(os.environ, PULSE_SERVER=server.server)
        self.proc = subprocess.Popen(["parec", "-d", "out.monitor", "--rate=48000",
                                      "--channels=1", "--format=s16le", "--latency-msec=5",
                                      "--raw"], stdout=subprocess.PIPE, env=env)
        self.found = []
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        quiet = 0
        while True:
            b = self.proc.stdout.read1(4096)
            if not b:
                return
            now = time.time() * 1000
            n = len(b) // 2
            for i, v in enumerate(struct.unpack("<%dh" % n, b[:2 * n])):
                loud = abs(v) > 1000
                if loud and quiet > 4800:
                    self.found.append({"at": now - (n - i) / 48.0})
                quiet = 0 if loud else quiet + 1

    def close(self):
        self.proc.kill()
        self.thread.join(5)


def start_display():
    """Xvfb on a display it picks itself: (process, ":N"), or None where there is none."""
    import shutil
    if not shutil.which("Xvfb"):
        return None
    r, w = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x900x24"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    number = os.read(r, 16).decode().strip()
    os.close(r)
    return (proc, ":" + number) if number else None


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
        # A headed browser, as a listener has it, on a display of the bench's own: its sound
        # output is not the headless one's.
        display = start_display()
        ways = [(False, False), (True, False)] + ([(False, True)] if display else [])
        for plain, headed in ways:
            if headed:
                os.environ["DISPLAY"] = display[1]
            d = soundrig.browser(server, plain=plain, headed=headed)
            out = OutputListener(server)
            try:
                soundrig.listen(d, program.url)
                soundrig.wait_for("%d bursts" % bursts,
                                  lambda: len(soundrig.bursts(d)) >= bursts,
                                  seconds=bursts * 0.5 + 30)
                heard = soundrig.bursts(d)[:bursts]
                status = d.execute_script("return Sound.status()")
                ds = soundrig.delays(player.plays, heard)
                way = ("AudioWorklet" if not plain else "plain AudioContext") + (
                    ", headed" if headed else "")
                print("sound delay, %s (%s, %s ms frames), %d bursts\tmedian %.0f ms, p95 %.0f "
                      "ms, max %.0f ms\tpage keeps %d ms (output %d ms), lost %d, underruns %d" % (
                          way,
                          status["codec"], frame, len(ds), statistics.median(ds),
                          percentile(ds, 0.95), max(ds), status["delayMs"],
                          status["outputMs"], status["lost"], status["underruns"]))
                # The same bursts where the listener hears them: through the browser's own
                # output into the sound server, read back from that sink's monitor (of which
                # the server's round trip above is the rig's own share).
                heard_out = soundrig.delays(player.plays, out.found)
                if heard_out:
                    print("sound delay heard at the browser's output sink, %s\t%d bursts: "
                          "median %.0f ms, p95 %.0f ms; the output side adds %.0f ms to the "
                          "page's hand-over" % (
                              way, len(heard_out), statistics.median(heard_out),
                              percentile(heard_out, 0.95),
                              statistics.median(heard_out) - statistics.median(ds)))
                else:
                    print("sound delay heard at the browser's output sink\tnothing heard "
                          "(this browser does not play into the sound server)")
            finally:
                out.close()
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
        if display:
            display[0].kill()


if __name__ == "__main__":
    main()
