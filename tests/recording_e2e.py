#!/usr/bin/python3
"""How a recording ends, end to end: the program (its service mode, or its panel for the panel
closed) records a timer's run from a private sound server's sink carrying 1 kHz bursts, and each
end is brought about as it happens on a bad day, in Opus and in FLAC:

| end                 | what the file must be                      | what the log entry must say  |
|---------------------|--------------------------------------------|------------------------------|
| kill (SIGKILL)      | whole after the next start, ≤ 1 s lost     | "ended unexpectedly", found  |
| term (SIGTERM)      | whole, ≤ 1 s lost; started again: "-2"     | "cut short at", "taken up"   |
| panel closed        | whole, ≤ 1 s lost                          | "cut short at"               |
| full at the start   | none                                       | the run missed: disk full    |
| full on the way     | whole, as long as its entry says           | disk full                    |
| full, from the page | whole; the program runs on (10 times flac) | disk full                    |
| folder removed      | (gone with its folder)                     | the file vanished            |
| input gone and back | whole, its length its wall time            | the input went, came back    |
| no input at all     | none                                       | the run missed: no input     |

Files are checked with `opusinfo` / `flac -t` and their length against the wall clock.
Usage: recording_e2e.py EKD500 [ROW ...]. Exits 77 (skipped) when the sound server or the
decoders are missing, unless EKD_WEB_E2E_REQUIRED is set. The rows with a full disk need a small
file system of their own, a tmpfs only root may mount: for anyone else those rows are skipped
(said at the end, not hidden). EKD_RECORDING_FORMATS="flac" tries one format alone.
"""
import datetime
import glob
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soundrig  # noqa: E402
from e2etools import PageSocket, free_port, wait_for  # noqa: E402

RUN_S = 5        # how long a recording runs before its end is brought about
LOST_S = 1.0     # the most any end may cost
# A file may run this much past the wall clock measured here: the program takes a stop a moment
# after it is sent, longer in a sanitizer build (which sets EKD_E2E_WAIT_SECONDS).
EARLY_S = 1.0 if os.environ.get("EKD_E2E_WAIT_SECONDS") else 0.35
FREE_KB = 48     # room left on the full disk's file system for "full on the way"


class Rig:
    """One program's home: its station file with one timer on the air, its recordings folder."""

    def __init__(self, ekd500, server, fmt, folder=None):
        self.ekd500, self.server, self.fmt = ekd500, server, fmt
        self.dir = tempfile.mkdtemp(prefix="ekd500-rec-")
        self.folder = folder or os.path.join(self.dir, "recordings")
        os.makedirs(self.folder, exist_ok=True)
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.dir, "config"),
                        HOME=self.dir, PULSE_SERVER=server.server, QT_QPA_PLATFORM="offscreen",
                        LC_ALL="C.UTF-8")
        self.proc = None
        self.logs = []
        # The station file made by the program itself (a first start, no recording), then a
        # timer set on the air now: from a minute ago for ten minutes, so that it takes the
        # receiver at once.
        first = subprocess.Popen([ekd500, "serve", "--simulate", "--audio-input", "off",
                                  "--web", "127.0.0.1:%d" % free_port()],
                                 cwd=self.dir, env=self.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        wait_for("the station file", lambda: self.has_schema() or first.poll() is not None, 30)
        first.terminate()
        first.wait(30)  # (it may end before it would say so: no matter here)
        now = datetime.datetime.now(datetime.timezone.utc)
        begin = now - datetime.timedelta(minutes=1)
        with self.db() as db:
            db.execute("INSERT INTO timers (name, khz, mode, bandwidth, start, stop, days, "
                       "first_day, last_day, margin_before, margin_after, schedule, done_until) "
                       "VALUES ('E2E Nacht', 6005, 2, 6, ?, ?, 0, ?, '', 0, 0, '', 0)",
                       (begin.hour * 60 + begin.minute,
                        (begin.hour * 60 + begin.minute + 11) % 1440, begin.date().isoformat()))

    def has_schema(self):
        path = os.path.join(self.dir, "ekd500.mdb")
        if not os.path.exists(path):
            return False
        with sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=10) as db:
            # The schema made whole (its last step gives the log its recordings).
            return db.execute("SELECT count(*) FROM pragma_table_info('reception_log') "
                              "WHERE name = 'seconds'").fetchone()[0] == 1

    def db(self):
        return sqlite3.connect(os.path.join(self.dir, "ekd500.mdb"), timeout=10)

    def entries(self):
        with self.db() as db:
            return db.execute("SELECT utc, remark, coalesce(recording, ''), coalesce(seconds, 0) "
                              "FROM reception_log ORDER BY rowid").fetchall()

    def start(self, panel=False):
        log = open(os.path.join(self.dir, "log%d" % len(self.logs)), "w+")
        self.logs.append(log)
        self.web_port = free_port()
        mode = [] if panel else ["serve", "--web", "127.0.0.1:%d" % self.web_port]
        self.proc = subprocess.Popen(
            [self.ekd500, *mode, "--simulate", "--language", "en", "--audio-input", "rxin",
             "--recordings", self.folder, "--recording-format", self.fmt],
            cwd=self.dir, env=self.env, stdout=log, stderr=subprocess.STDOUT)

    def text(self):
        out = []
        for log in self.logs:
            log.flush()
            log.seek(0)
            out.append(log.read())
        return "\n".join(out)

    def files(self):
        return sorted(glob.glob(os.path.join(glob.escape(self.folder), "*." + self.fmt)))

    # The moment a new recording's file appears: its start as the wall clock sees it.
    def recording_begins(self, before=()):
        def appeared():
            if self.proc.poll() is not None:
                raise AssertionError("ekd500 ended early:\n" + self.text())
            new = [f for f in self.files() if f not in before]
            return new[0] if new else None
        try:
            path = wait_for("a recording's file", appeared, 30)
        except AssertionError as e:
            raise AssertionError("%s; the program said:\n%s%s" % (e, self.text()[-1500:],
                                                                 self.stacks()))
        return path, time.monotonic()

    # Where a program that does not go on stands, for the failure's message (with gdb at hand).
    def stacks(self):
        if not shutil.which("gdb") or self.proc.poll() is not None:
            return ""
        out = subprocess.run(["gdb", "-p", str(self.proc.pid), "-batch", "-ex",
                              "thread apply all bt 25"], capture_output=True, text=True)
        return "\n" + out.stdout[-6000:]

    def end(self, sig=signal.SIGTERM):
        self.proc.send_signal(sig)
        rc = self.proc.wait(30)
        return rc

    def entry_where(self, words, seconds=20):
        def found():
            hits = [e for e in self.entries() if words in e[1]]
            return hits[-1] if hits else None
        try:
            return wait_for("a log entry saying '%s'" % words, found, seconds)
        except AssertionError as e:
            raise AssertionError("%s; the program said:\n%s" % (e, self.text()[-1500:]))

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        for log in self.logs:
            log.close()
        shutil.rmtree(self.dir, ignore_errors=True)


def length(path):
    """The file's playing length in seconds, after its decoder's own check."""
    if path.endswith(".opus"):
        out = subprocess.run(["opusinfo", path], capture_output=True, text=True)
        assert out.returncode == 0 and "WARNING" not in out.stdout + out.stderr, \
            (path, out.stdout, out.stderr)
        m = re.search(r"Playback length: (\d+)m:([\d.]+)s", out.stdout)
        assert m, (path, out.stdout)
        return int(m.group(1)) * 60 + float(m.group(2))
    out = subprocess.run(["flac", "-t", "-s", path], capture_output=True, text=True)
    assert out.returncode == 0, (path, out.stderr)
    info = subprocess.run(["metaflac", "--show-total-samples", "--show-sample-rate",
                           "--show-md5sum", path], capture_output=True, text=True, check=True)
    samples, rate, md5 = info.stdout.split()
    assert int(samples) > 0 and md5 != "0" * 32, (path, info.stdout)
    return int(samples) / int(rate)


def near_wall(path, wall, what):
    got = length(path)
    print("  %s: %.2f s in the file, %.2f s on the wall clock" % (what, got, wall))
    assert wall - LOST_S <= got <= wall + EARLY_S, (what, "length", got, "wall", wall)
    return got


def row_kill(rig):
    rig.start()
    path, t0 = rig.recording_begins()
    time.sleep(RUN_S)
    wall = time.monotonic() - t0
    rig.end(signal.SIGKILL)
    assert not rig.entries(), "an entry before the next start"
    with rig.db() as db:  # the next start should not take the run up again here
        db.execute("DELETE FROM timers")
    rig.start()
    e = rig.entry_where("ended unexpectedly")
    assert e[2] == path, e
    assert "ended unexpectedly" in rig.text(), "said at the start"
    got = near_wall(path, wall, "killed")
    assert abs(e[3] - got) < 0.1, ("entry's length", e, got)
    assert rig.end() == 0


def row_term(rig, panel=False):
    rig.start(panel=panel)
    path, t0 = rig.recording_begins()
    time.sleep(RUN_S)
    wall = time.monotonic() - t0
    assert rig.end() == 0, rig.text()
    e = rig.entry_where("cut short at", 1)
    assert e[2] == path, e
    got = near_wall(path, wall, "panel closed" if panel else "SIGTERM")
    assert abs(e[3] - got) < 0.1, ("entry's length", e, got)
    if panel:
        return
    # Started again inside the run's window: the run is taken up in a file of its own.
    rig.start()
    again, t1 = rig.recording_begins(before=[path])
    assert again.endswith("-2." + rig.fmt), again
    time.sleep(2)
    wall = time.monotonic() - t1
    assert rig.end() == 0
    e = rig.entry_where("taken up again", 1)
    assert e[2] == again, e
    near_wall(again, wall, "taken up again")


def row_full_start(rig):
    fill(rig.folder, 0)
    rig.start()
    e = rig.entry_where("is full")
    assert not e[2] and "No recording" in e[1], e
    assert not rig.files(), ("a file on the full disk", rig.files())
    assert rig.proc.poll() is None
    assert rig.end() == 0
    assert len(rig.entries()) == 1, rig.entries()


def row_full_on_the_way(rig):
    fill(rig.folder, FREE_KB)
    rig.start()
    path, t0 = rig.recording_begins()
    e = rig.entry_where("is full", 60)
    wall = time.monotonic() - t0
    assert e[2] == path, e
    got = length(path)
    print("  full on the way: %.2f s in the file, the entry says %.2f s, full after %.1f s"
          % (got, e[3], wall))
    assert abs(e[3] - got) < 0.1 and got > 0.5, ("entry's length", e, got)
    assert got >= wall - 1.5 - LOST_S, ("what was lost when the disk filled", got, wall)
    # The note's length is the file's, not what the encoder had been handed; said once.
    said = re.search(r"ends after ([\d.]+) s", e[1])
    assert said and abs(float(said.group(1)) - got) <= 0.1, ("the note's length", e[1], got)
    assert rig.end() == 0
    lines = [line for line in rig.text().splitlines() if "ends after" in line]
    assert len(lines) == 1, ("said on stderr", lines)


def row_full_from_the_page(rig):
    """A recording asked for from the page in the first seconds ends on a full disk while the
    capture runs on for the page: the capture was once torn down inside its own read, and the
    program aborted 0-3 s after the file closed (about half the runs). Each run is a start of
    its own; FLAC, where it was seen, is tried ten times."""
    with rig.db() as db:
        db.execute("DELETE FROM timers")
    for run in range(10 if rig.fmt == "flac" else 2):
        for f in rig.files():
            os.remove(f)
        filler = os.path.join(rig.folder, "..", "filler")
        if os.path.exists(filler):
            os.remove(filler)
        fill(rig.folder, FREE_KB)
        rig.start()
        time.sleep(2)
        page = PageSocket(rig.web_port)
        try:
            page.send('{"op":"record","on":true}')
            rig.recording_begins()
            rig.entry_where("is full", 60)
            time.sleep(3)
            assert rig.proc.poll() is None, ("run %d: the program ended" % (run + 1),
                                              rig.proc.returncode, rig.text()[-1500:])
        finally:
            page.close()
        assert rig.end() == 0, rig.text()[-1500:]
        with rig.db() as db:
            db.execute("DELETE FROM reception_log")
    print("  %d runs, the program ran on after each" % (run + 1))


def row_folder_removed(rig):
    rig.start()
    path, _ = rig.recording_begins()
    time.sleep(2)
    shutil.rmtree(rig.folder)
    e = rig.entry_where("vanished", 5)
    assert e[2] == path, e
    assert rig.end() == 0


def row_input_gap(rig):
    rig.start()
    path, t0 = rig.recording_begins()
    time.sleep(2)
    rig.server.unplug()
    time.sleep(4)
    rig.server.plug()
    time.sleep(3)
    wall = time.monotonic() - t0
    stopped = time.time()  # the end is asked for now; the program takes it a moment later
    assert rig.end() == 0
    e = rig.entry_where("went away", 1)
    assert "back" in e[1], e
    # Said once, under the input's own name, not again under its id while it stays away.
    assert e[1].count("went away") == 1 and "is missing" not in e[1], e
    gone = [line for line in rig.text().splitlines() if "went away" in line or "missing" in line]
    assert len(gone) == 1, ("said on stderr", gone)
    near_wall(path, wall, "input gone and back")
    # The level history: a line for every second from the receiver's first reading (it may
    # answer a moment after the start) to the end, none left out while the input was gone.
    levels = open(path[: -len(rig.fmt) - 1] + ".levels.csv").read().splitlines()[1:]
    seconds = [datetime.datetime.fromisoformat(line.split(";")[0].replace("Z", "+00:00"))
               .timestamp() for line in levels]
    gaps = [b - a for a, b in zip(seconds, seconds[1:]) if b - a != 1]
    assert seconds and not gaps, ("level history seconds", levels)
    # The last line is the second the recording ended in: the one it was stopped in, or the
    # next where the program took the stop a little later.
    assert stopped - 1 <= seconds[-1] <= stopped + 3, ("the last line", levels[-1], stopped)
    assert seconds[0] <= stopped - wall + 6, ("the first line", levels[0], stopped - wall)


def row_no_input(rig):
    rig.server.unplug()
    try:
        rig.start()
        e = rig.entry_where("No recording")
        assert not e[2], e
        assert not rig.files(), rig.files()
        assert rig.end() == 0
    finally:
        rig.server.plug()


ROWS = {"kill": row_kill, "term": row_term, "panel": lambda rig: row_term(rig, panel=True),
        "full-start": row_full_start, "full-midway": row_full_on_the_way,
        "full-page": row_full_from_the_page,
        "folder-removed": row_folder_removed, "input-gap": row_input_gap,
        "no-input": row_no_input}
FULL_ROWS = ("full-start", "full-midway", "full-page")


def fill(folder, free_kb):
    """Fills the small file system under `folder` until `free_kb` are left."""
    st = os.statvfs(folder)
    room = st.f_bavail * st.f_frsize - free_kb * 1024
    f = open(os.path.join(folder, "..", "filler"), "wb", buffering=0)
    try:
        f.write(b"\0" * max(room, 0))
        while free_kb == 0:
            f.write(b"\0" * 4096)
    except OSError:
        pass
    finally:
        f.close()


def input_runs(server):
    """Waits until the input delivers sound as a sound card does. A freshly started null sink's
    monitor gives next to nothing for its first seconds (0.05 s of sound in 2 s, measured), and
    a recording begun then would be short by that, which is the rig's start, not an end."""
    env = dict(os.environ, PULSE_SERVER=server.server)

    def one_second():
        got = subprocess.run(["timeout", "1", "parec", "--device=rxin", "--raw", "--rate=48000",
                              "--channels=1", "--format=s16le"], env=env,
                             capture_output=True).stdout
        return len(got) >= 0.8 * 96000
    wait_for("the sound input running", one_second, 20)


class SmallDisk:
    """A 512 KiB tmpfs at a folder of its own, or None where this user may not mount one."""

    def __init__(self):
        self.top = tempfile.mkdtemp(prefix="ekd500-full-")
        self.mounted = subprocess.run(
            ["mount", "-t", "tmpfs", "-o", "size=512k,mode=0700", "tmpfs", self.top],
            capture_output=True).returncode == 0 if os.geteuid() == 0 else False
        os.makedirs(os.path.join(self.top, "recordings"), exist_ok=True)

    def close(self):
        if self.mounted:
            subprocess.run(["umount", self.top], check=False)
        shutil.rmtree(self.top, ignore_errors=True)


def main(args):
    gone = [t for t in soundrig.missing_tools() if "chrom" not in t and "selenium" not in t]
    gone += [t for t in ("opusinfo", "flac", "metaflac", "parec") if not shutil.which(t)]
    if gone:
        print("skipped: missing " + ", ".join(gone))
        return 1 if os.environ.get("EKD_WEB_E2E_REQUIRED") else 77
    ekd500 = os.path.abspath(args[0])
    rows = args[1:] or list(ROWS)
    server = soundrig.SoundServer()
    player = soundrig.BurstPlayer(server.server)
    player.start()
    input_runs(server)
    failed, skipped = [], []
    try:
        for fmt in os.environ.get("EKD_RECORDING_FORMATS", "opus flac").split():
            for name in rows:
                disk = SmallDisk() if name in FULL_ROWS else None
                if disk and not disk.mounted:
                    skipped.append("%s %s (no tmpfs: not root)" % (name, fmt))
                    disk.close()
                    continue
                rig = Rig(ekd500, server, fmt,
                          os.path.join(disk.top, "recordings") if disk else None)
                print("%s, %s" % (name, fmt), flush=True)
                try:
                    ROWS[name](rig)
                except AssertionError as e:
                    failed.append("%s %s: %s" % (name, fmt, e))
                    print("  FAILED: %s\n%s" % (e, rig.text()[-2000:]), flush=True)
                finally:
                    rig.close()
                    if disk:
                        disk.close()
    finally:
        player.stopped = True
        server.close()
    for s in skipped:
        print("skipped: " + s)
    if failed:
        print("\n".join(["failed:"] + failed))
        return 1
    print("every end as it should be")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
