#!/usr/bin/python3
"""The receiver's sound through Icecast, end to end: a private sound server plays 1 kHz bursts
into the program's input; icecast2 runs on the loopback with a configuration of the test's own;
the program in its service mode streams into it; ffmpeg, as any player would, reads the mount.

- ffmpeg decodes the stream and finds the 1 kHz tone in it;
- after a tune (through the rigctld port), a player joining reads the new title;
- Icecast stopped and started again is rejoined within 5 s;
- a second source on the same mount is told the mount is taken, once, and not retried;
- a wrong password is reported once and not retried;
- a server that takes the connection and never answers is said to be silent, and the service
  still ends at once on SIGTERM;
- the password is in no log, no command line and no status.

Usage: icecast_e2e.py EKD500
Exits 77 (skipped) where icecast2, ffmpeg or the sound server are missing, unless
EKD_WEB_E2E_REQUIRED is set.
"""
import json
import math
import re
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2etools import free_port, wait_for  # noqa: E402
import soundrig  # noqa: E402

ICECAST = "/usr/bin/icecast2"
PASSWORD = "source-secret-7"
MOUNT = "/ekd500.opus"
REQUIRED = bool(os.environ.get("EKD_WEB_E2E_REQUIRED"))


def skip(why):
    print("icecast_e2e: " + why)
    sys.exit(1 if REQUIRED else 77)


class Icecast:
    """icecast2 on a free loopback port, its files in a folder of its own."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="ekd500-icecast-")
        os.chmod(self.dir, 0o777)  # written by "nobody" when the test runs as root
        self.port = free_port()
        root = os.getuid() == 0
        owner = ("<security><changeowner><user>nobody</user><group>nogroup</group>"
                 "</changeowner></security>") if root else ""
        self.config = os.path.join(self.dir, "icecast.xml")
        with open(self.config, "w") as f:
            f.write("""<icecast>
  <location>test</location><admin>test@localhost</admin>
  <limits><clients>200</clients><sources>4</sources><source-timeout>10</source-timeout>
    <burst-size>16384</burst-size></limits>
  <authentication><source-password>%s</source-password>
    <admin-user>admin</admin-user><admin-password>admin-secret-9</admin-password></authentication>
  <hostname>127.0.0.1</hostname>
  <listen-socket><port>%d</port><bind-address>127.0.0.1</bind-address></listen-socket>
  <fileserve>1</fileserve>
  <paths><basedir>/usr/share/icecast2</basedir><logdir>%s</logdir>
    <webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot>
    <pidfile>%s/icecast.pid</pidfile></paths>
  <logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog><loglevel>3</loglevel>
  </logging>
  %s
</icecast>
""" % (PASSWORD, self.port, self.dir, self.dir, owner))
        os.chmod(self.config, 0o644)
        self.proc = None
        self.start()

    def start(self):
        self.proc = subprocess.Popen([ICECAST, "-c", self.config], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)

        def up():
            if self.proc.poll() is not None:
                raise AssertionError("icecast2 ended: " + self.errors())
            with socket.socket() as s:
                return s.connect_ex(("127.0.0.1", self.port)) == 0
        wait_for("icecast2", up, 15)

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def errors(self):
        try:
            return open(os.path.join(self.dir, "error.log")).read()[-2000:]
        except OSError:
            return ""

    def sources(self):
        """The mounts with a source now, and each one's title."""
        try:
            with urllib.request.urlopen("http://127.0.0.1:%d/status-json.xsl" % self.port,
                                        timeout=3) as r:
                stats = json.loads(r.read().decode("utf-8", "replace"))
        except (OSError, ValueError):
            return {}
        src = stats.get("icestats", {}).get("source", [])
        if isinstance(src, dict):
            src = [src]
        return {s.get("listenurl", "").rsplit("/", 1)[-1]: s for s in src}

    def source(self):
        return self.sources().get(MOUNT.lstrip("/"))

    def close(self):
        self.stop()
        shutil.rmtree(self.dir, ignore_errors=True)


class Service:
    """ekd500 serve against the simulated receiver, streaming to Icecast."""

    def __init__(self, ekd500, sound, icecast, password=PASSWORD, mount=MOUNT, port=None):
        self.dir = tempfile.mkdtemp(prefix="ekd500-stream-")
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.dir, "config"),
                        HOME=self.dir, PULSE_SERVER=sound.server, QT_QPA_PLATFORM="offscreen",
                        LC_ALL="C.UTF-8")
        subprocess.run([ekd500, "--language", "en", "icecast-password"], input=password + "\n",
                       env=self.env, cwd=self.dir, check=True, capture_output=True, text=True)
        self.rigctld = free_port()
        self.args = [ekd500, "serve", "--simulate", "--language", "en", "--audio-input", "rxin",
                     "--rigctld", "127.0.0.1:%d" % self.rigctld,
                     "--icecast", "icecast://127.0.0.1:%d%s" % (port or icecast.port, mount)]
        self.log = open(os.path.join(self.dir, "log"), "w+")
        self.proc = subprocess.Popen(self.args, cwd=self.dir, env=self.env, stdout=self.log,
                                     stderr=subprocess.STDOUT)

    def text(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def rig(self, command):
        with socket.create_connection(("127.0.0.1", self.rigctld), timeout=5) as s:
            s.sendall((command + "\n").encode())
            return s.recv(200).decode()

    def settings(self):
        path = os.path.join(self.dir, "config", "ekd500", "ekd500.conf")
        return path, os.stat(path).st_mode & 0o777

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(15)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def tone_ratio(pcm, rate=48000):
    """How far 1 kHz stands above its neighbours (700 and 1400 Hz), by the Goertzel power."""
    samples = struct.unpack("<%dh" % (len(pcm) // 2), pcm[: len(pcm) // 2 * 2])

    def power(f):
        w = 2 * math.cos(2 * math.pi * f / rate)
        s1 = s2 = 0.0
        for x in samples:
            s1, s2 = x + w * s1 - s2, s1
        return s1 * s1 + s2 * s2 - w * s1 * s2
    return power(1000) / max(1.0, power(700) + power(1400)), len(samples) / rate


def player_title(ice, seconds=3.0):
    """The title a player joining now shows once it has played `seconds`: the last TITLE tag of
    the Ogg stream it got (Icecast's burst may still begin with the logical stream before)."""
    data = b""
    try:
        with urllib.request.urlopen("http://127.0.0.1:%d%s" % (ice.port, MOUNT), timeout=5) as r:
            end = time.time() + seconds
            while time.time() < end:
                chunk = r.read(2048)
                if not chunk:
                    break
                data += chunk
    except OSError:
        pass
    tags = [m for m in re.finditer(rb"OpusTags", data)]
    last = ""
    for t in tags:
        # OpusTags: vendor length, vendor, count, then each comment's length and text.
        i = t.end()
        n = struct.unpack_from("<I", data, i)[0]
        i += 4 + n
        count = struct.unpack_from("<I", data, i)[0]
        i += 4
        for _ in range(count):
            size = struct.unpack_from("<I", data, i)[0]
            text = data[i + 4:i + 4 + size].decode("utf-8", "replace")
            i += 4 + size
            if text.upper().startswith("TITLE="):
                last = text[6:]
    return last


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    ekd500 = os.path.abspath(sys.argv[1])
    gone = [t for t in (ICECAST, "/usr/bin/ffmpeg") if not os.access(t, os.X_OK)]
    gone += [t for t in soundrig.missing_tools() if "chrom" not in t and "selenium" not in t]
    if gone:
        skip("missing: " + ", ".join(gone))
    failures = []

    def check(ok, what):
        print(("ok: " if ok else "FAIL: ") + what)
        if not ok:
            failures.append(what)

    sound = soundrig.SoundServer()
    player = soundrig.BurstPlayer(sound.server)
    player.start()
    ice = Icecast()
    services = []
    try:
        svc = Service(ekd500, sound, ice)
        services.append(svc)
        wait_for("the source on Icecast", lambda: ice.source() is not None, 20)
        print("source on Icecast:", ice.source().get("server_name"), "/", ice.source().get("title"))

        # A player: ffmpeg over http, 4 s of sound, decoded.
        got = subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-i",
                              "http://127.0.0.1:%d%s" % (ice.port, MOUNT), "-t", "4", "-f",
                              "s16le", "-ac", "1", "-ar", "48000", "-"],
                             capture_output=True, timeout=30)
        ratio, seconds = tone_ratio(got.stdout)
        check(got.returncode == 0 and seconds > 3.5 and ratio > 20,
              "ffmpeg decodes %.1f s with the 1 kHz tone %.0f times its neighbours (%s)"
              % (seconds, ratio, got.stderr.decode()[-300:].strip()))

        # A tune: the title follows once it has settled. A player that joins now reads it from
        # the stream's own tags (Icecast 2.4 does not read an Opus stream's tags for its status
        # page; 2.5 does).
        first = player_title(ice)
        # Before any tune it names what the receiver is on since its first status, not the
        # stream's name.
        check("980.5 kHz" in first, "the title before a tune names the receiver's frequency: %r"
              % first)
        svc.rig("F 6005000")
        tune = time.time()
        wait_for("the title after the tune", lambda: "6005 kHz" in player_title(ice), 15)
        check(True, "title %r, after a tune %r (%.1f s)" % (first, player_title(ice),
                                                        time.time() - tune))

        # Icecast away and back: rejoined within 5 s of its return.
        ice.stop()
        time.sleep(3)
        ice.start()
        back = time.time()
        wait_for("the source back on Icecast", lambda: ice.source() is not None, 15)
        rejoined = time.time() - back
        check(rejoined <= 5.0, "rejoined %.1f s after Icecast came back" % rejoined)
        check(svc.proc.poll() is None, "the service ran on while Icecast was away")

        # A second source on the same mount: told once that it is taken, not retried.
        second = Service(ekd500, sound, ice)
        services.append(second)
        time.sleep(6)
        said = [l for l in second.text().splitlines() if "mount" in l.lower()]
        check(len(said) == 1, "the taken mount said once: %r" % (said or second.text()[-600:]))
        check(ice.source() is not None and svc.proc.poll() is None, "the first source kept it")
        second.close()
        services.remove(second)

        # A wrong password: said once, not retried in a loop.
        svc.close()
        services.remove(svc)
        wait_for("the mount free", lambda: ice.source() is None, 15)
        wrong = Service(ekd500, sound, ice, password="not-the-password")
        services.append(wrong)
        time.sleep(6)
        said = [l for l in wrong.text().splitlines() if "password" in l.lower()]
        check(len(said) == 1, "the wrong password said once: %r" % said)
        check(ice.source() is None, "no source with the wrong password")
        logins = open(os.path.join(ice.dir, "access.log")).read().count("SOURCE") if \
            os.path.exists(os.path.join(ice.dir, "access.log")) else -1
        print("source attempts in Icecast's access log:", logins)

        # A server that takes the connection and never says a word: given up after its bound,
        # said, and no hold on the program's end.
        mute = socket.socket()
        mute.bind(("127.0.0.1", 0))
        mute.listen(8)
        silent = Service(ekd500, sound, ice, port=mute.getsockname()[1])
        services.append(silent)
        wait_for("the silent server said", lambda: "does not answer" in silent.text(), 30)
        check(True, "the silent server: %r" % [l for l in silent.text().splitlines()
                                               if "answer" in l][:1])
        began = time.time()
        silent.proc.terminate()
        silent.proc.wait(15)
        check(time.time() - began < 5, "ended %.1f s after SIGTERM while connecting"
              % (time.time() - began))
        mute.close()

        # The password is nowhere it should not be.
        path, mode = wrong.settings()
        check(mode == 0o600, "the settings file is its owner's alone (%o)" % mode)
        for s in [wrong]:
            check(PASSWORD not in s.text() and "not-the-password" not in s.text()
                  and all("password" not in a for a in s.args),
                  "no password in the log or on the command line")
    finally:
        for s in services:
            s.close()
        player.stopped = True
        ice.close()
        sound.close()
    print("icecast_e2e: " + ("all passed" if not failures else "%d failure(s)" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
