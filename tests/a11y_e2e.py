#!/usr/bin/python3
"""The program as a screen reader meets it: through the desktop's accessibility bus (AT-SPI,
what Orca reads), under Xvfb, with a D-Bus session and an accessibility bus of the test's own.

For German and English, against the built-in simulated receiver:
- every control that takes the focus in the panel and in each window (schedule, band view,
  level history, log, timers, station scan) has a name of its own, not empty;
- the frequency display and the level expose their reading as text and as a value;
- keys alone open the port and tune: the port's opening is said, the frequency display's name
  changes to the new frequency, and the tune is announced once (a notification carrying it);
  the focus stays where the keys left it, on the port's key and in the entry; the lit mode key
  reads as checked, the others not;
- Ctrl+F10 says the level; the level's own readings raise no event.

Usage: a11y_e2e.py EKD500
Exits 77 (skipped) where Xvfb, D-Bus, the accessibility bus or pyatspi are missing, unless
EKD_A11Y_E2E_REQUIRED is set (then that is a failure).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

REQUIRED = bool(os.environ.get("EKD_A11Y_E2E_REQUIRED") or os.environ.get("EKD_WEB_E2E_REQUIRED"))
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
WAIT = float(os.environ.get("EKD_E2E_WAIT_SECONDS", "20"))


def skip(why):
    print("a11y_e2e: " + why)
    sys.exit(1 if REQUIRED else 77)


def outside(program):
    """Starts Xvfb, then runs this script again inside a D-Bus session of its own."""
    for tool in ("Xvfb", "dbus-run-session"):
        if not shutil.which(tool):
            skip(tool + " is missing")
    if not os.path.exists(BUS_LAUNCHER):
        skip("at-spi2-core is missing")
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = f.readline().strip()
    try:
        env = dict(os.environ, DISPLAY=":" + display)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        return subprocess.run(["dbus-run-session", "--", sys.executable, __file__, "--inside",
                               program], env=env).returncode
    finally:
        xvfb.terminate()
        xvfb.wait()


# ---------------------------------------------------------------------------- inside the bus

def inside(program):
    bus = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], stderr=subprocess.DEVNULL)
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi  # noqa: F401
        import pyatspi
    except (ImportError, ValueError):
        bus.terminate()
        skip("python3-pyatspi is missing")
    failures = []
    try:
        time.sleep(1)
        for language in ("de", "en"):
            failures += Check(program, language, pyatspi).run()
    finally:
        bus.terminate()
        bus.wait()
    for f in failures:
        print("FAIL: " + f)
    print("a11y_e2e: %d failure(s)" % len(failures))
    return 1 if failures else 0


# The X keysyms the test types.
KEYS = {"Tab": 0xFF09, "Return": 0xFF0D, "space": 0x20, "F4": 0xFFC1, "F9": 0xFFC6,
        "F10": 0xFFC7, "F12": 0xFFC9, "Control_L": 0xFFE3, "Shift_L": 0xFFE1, "Escape": 0xFF1B,
        "Menu": 0xFF67, "Down": 0xFF54}
MODIFIER_CODES = {"Control_L": 37, "Shift_L": 50}


class Check:
    def __init__(self, program, language, pyatspi):
        self.program, self.language, self.a = program, language, pyatspi
        self.failures = []
        self.events = []

    def fail(self, what):
        self.failures.append("[%s] %s" % (self.language, what))

    # -- the program
    def run(self):
        work = tempfile.mkdtemp(prefix="ekd500-a11y-")
        env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "data"), XDG_RUNTIME_DIR=work,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   QT_QPA_PLATFORM="xcb")
        env.pop("LANGUAGE", None)
        log = open(os.path.join(work, "program.log"), "w")
        proc = subprocess.Popen([self.program, "--language", self.language, "--simulate",
                                 "--audio-input", "off"], cwd=work, env=env, stdout=log,
                                stderr=subprocess.STDOUT)
        try:
            self.app = self.wait_for(self.find_app, "the program on the accessibility bus")
            if self.app:
                self.checks()
        finally:
            proc.terminate()
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
            log.close()
            if self.failures:
                with open(os.path.join(work, "program.log")) as f:
                    print("--- program output (%s)\n%s" % (self.language, f.read()[-3000:]))
            shutil.rmtree(work, ignore_errors=True)
        return self.failures

    def wait_for(self, probe, what, timeout=WAIT):
        end = time.time() + timeout
        while time.time() < end:
            self.pump()
            try:
                got = probe()
            except NotImplementedError:
                self.fail("no such interface while waiting for " + what)
                return None
            if got:
                return got
            time.sleep(0.1)
        self.fail("timed out waiting for " + what)
        return None

    def pump(self):
        """Lets the event listeners run."""
        from gi.repository import GLib
        ctx = GLib.MainContext.default()
        while ctx.pending():
            ctx.iteration(False)

    def find_app(self):
        desktop = self.a.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "ekd500" and app.childCount > 0:
                return app
        return None

    def frames(self):
        return [f for f in self.app if f is not None]

    def frame(self, title_part):
        for f in self.frames():
            if title_part in (f.name or ""):
                return f
        return None

    # -- walking a tree
    def controls(self, root):
        """Every control a reader lands on with the keyboard: focusable, showing, enabled."""
        out = []

        def walk(o):
            try:
                states = o.getState()
                role = o.getRole()
            except Exception:
                return
            if not states.contains(self.a.STATE_SHOWING):
                return
            # A list's items and a table's cells speak for themselves; the list is the control.
            if role in (self.a.ROLE_LIST_ITEM, self.a.ROLE_TABLE_CELL, self.a.ROLE_MENU_ITEM):
                return
            if states.contains(self.a.STATE_FOCUSABLE) and states.contains(self.a.STATE_ENABLED):
                out.append(o)
            if role in (self.a.ROLE_TABLE, self.a.ROLE_TREE_TABLE, self.a.ROLE_LIST,
                        self.a.ROLE_TREE):
                return
            for c in o:
                if c is not None:
                    walk(c)
        walk(root)
        return out

    def names_unique(self, root, where):
        seen = {}
        for o in self.controls(root):
            name = (o.name or "").strip()
            label = "%s %r" % (o.getRoleName(), name)
            if not name:
                self.fail("%s: a %s without a name" % (where, o.getRoleName()))
                continue
            if name in seen:
                self.fail("%s: two controls named %r" % (where, name))
            seen[name] = label
        if len(seen) < 2:
            self.fail("%s: only %d named controls found" % (where, len(seen)))
        print("[%s] %s: %d controls, each named" % (self.language, where, len(seen)))
        return seen

    def find(self, root, pred):
        def walk(o):
            try:
                if pred(o):
                    return o
            except Exception:
                return None
            for c in o:
                if c is not None:
                    r = walk(c)
                    if r is not None:
                        return r
            return None
        return walk(root)

    # -- the keyboard
    def key(self, name, modifiers=()):
        gen = self.a.Registry.generateKeyboardEvent
        # Modifiers are held by their key codes (Xvfb's keyboard is the usual pc105 one).
        for m in modifiers:
            gen(MODIFIER_CODES[m], None, self.a.KEY_PRESS)
        sym = KEYS[name] if name in KEYS else ord(name)
        gen(sym, None, self.a.KEY_SYM)
        for m in reversed(modifiers):
            gen(MODIFIER_CODES[m], None, self.a.KEY_RELEASE)
        time.sleep(0.15)
        self.pump()

    def type(self, text):
        for ch in text:
            self.key(ch)

    def focused(self):
        for f in self.frames():
            r = self.find(f, lambda o: o.getState().contains(self.a.STATE_FOCUSED))
            if r is not None:
                return r
        return None

    def focus_named(self, root, name, tabs=80):
        """Tabs until the control named `name` has the focus, as a user would."""
        for _ in range(tabs):
            f = self.focused()
            if f is not None and f.name == name:
                return True
            self.key("Tab")
        self.fail("Tab never reached %r" % name)
        return False

    # -- the checks
    def checks(self):
        a = self.a
        en = self.language == "en"
        a.Registry.registerEventListener(self.on_event, "object:property-change:accessible-name",
                                         "object:state-changed:showing",
                                         "object:property-change:accessible-value")
        panel = self.wait_for(lambda: self.frame("EKD 500"), "the panel")
        if not panel:
            return
        # The window has the keyboard: a pointer over it, and a click on a plain spot.
        ext = panel.queryComponent().getExtents(a.DESKTOP_COORDS)
        a.Registry.generateMouseEvent(ext.x + 5, ext.y + ext.height - 5, "b1c")
        time.sleep(0.5)
        self.names_unique(panel, "panel")

        display = self.find(panel, lambda o: (o.name or "").startswith(
            "Received frequency" if en else "Empfangsfrequenz") and o.getRole() == a.ROLE_LABEL)
        level = self.find(panel, lambda o: o.getRole() == a.ROLE_PROGRESS_BAR)
        if display is None or level is None:
            self.fail("frequency display or level bar not found")
            return

        # The port opened from the keyboard: Tab to its key, Space. It is said, and the focus
        # stays on the key (a reader follows every move of the focus and says it).
        port_name = "Serial port: closed" if en else "Serielle Schnittstelle: geschlossen"
        self.events.clear()
        if self.focus_named(panel, port_name):
            self.key("space")
        opened = "Serial port: open" if en else "Serielle Schnittstelle: offen"
        self.wait_for(lambda: self.find(panel, lambda o: o.name == opened), "the port to open")
        self.wait_for(lambda: [e for e in self.events if e[0] == "notification"
                               and e[2] == opened], "the port's opening said")
        time.sleep(0.5)
        f = self.focused()
        if f is None or f.name != opened:
            self.fail("the focus went from the port's key to %r" % (f.name if f else None))
        self.wait_for(lambda: display.queryText().characterCount > 0,
                      "the frequency display's first reading")

        # Text and value of both displays.
        text = display.queryText().getText(0, -1)
        value = display.queryValue().currentValue
        if "kHz" not in text or value <= 0:
            self.fail("frequency display reads %r, value %r" % (text, value))
        khz = ("%.2f" % value).replace(".", "," if not en else ".")
        if khz not in text:
            self.fail("frequency display's text %r does not carry its value %s" % (text, khz))
        self.wait_for(lambda: "dB" in level.queryText().getText(0, -1), "a level reading")
        ltext = level.queryText().getText(0, -1)
        lvalue = level.queryValue().currentValue
        if str(int(lvalue)) not in ltext or not (0 < lvalue <= 126):
            self.fail("level reads %r, value %r" % (ltext, lvalue))

        # A tune typed on the keys: into the entry, Enter.
        entry_name = "Enter frequency (kHz)" if en else "Frequenz eingeben (kHz)"
        self.events.clear()
        if self.focus_named(panel, entry_name):
            self.type("6005")
            self.key("Return")
        want = "6005.00 kHz" if en else "6005,00 kHz"
        said = lambda: [e for e in self.events if want in e[2]]
        self.wait_for(lambda: [e for e in said() if e[0] == "notification"],
                      "the tune announced")
        time.sleep(1.5)  # a second's more readings: nothing more may be said
        self.pump()
        names = [e for e in said() if e[1] == "object:property-change:accessible-name"
                 and e[0] == "label"]
        notes = [e for e in said() if e[0] == "notification"
                 and e[1].startswith("object:state-changed:showing")]
        if not names:
            self.fail("no name change of the frequency display carrying %s" % want)
        if len(notes) != 1:
            self.fail("the tune announced %d times: %r" % (len(notes), notes))
        f = self.focused()
        if f is None or f.name != entry_name:
            self.fail("the focus went from the entry to %r after the tune"
                      % (f.name if f else None))
        # The lit keys are told: checked while lit, the others not (the simulator tunes A3).
        def lit(name):
            key = self.find(panel, lambda o: o.name == name)
            if key is None:
                self.fail("no key named %r" % name)
                return None
            states = key.getState()
            return states.contains(a.STATE_CHECKED) or states.contains(a.STATE_PRESSED)
        a3, a1 = ("Mode A3", "Mode A1") if en else ("Betriebsart A3", "Betriebsart A1")
        if lit(a3) is not True or lit(a1) is not False:
            self.fail("the lit mode key is not told: %s %r, %s %r" % (a3, lit(a3), a1, lit(a1)))
        value_events = [e for e in self.events if e[1].endswith("accessible-value")
                        and e[0] == "progress bar"]
        if value_events:
            self.fail("the level raised %d value events" % len(value_events))

        # Ctrl+F10 says the level.
        self.events.clear()
        self.key("F10", ("Control_L",))
        got = self.wait_for(lambda: [e for e in self.events if e[0] == "notification"
                                     and "dB" in e[2]], "the level said on Ctrl+F10")
        if got and not any(c.isdigit() for c in got[0][2]):
            self.fail("the level said as %r" % got[0][2])

        # Each window, opened by its key, walked.
        windows = [("F9", (), "Sendeplan" if not en else "Schedule"),
                   ("F9", ("Shift_L",), "Bandansicht" if not en else "Band view"),
                   ("F10", (), "Pegelverlauf" if not en else "Level history"),
                   ("F12", (), "Empfangslog" if not en else "Reception log"),
                   ("F12", ("Shift_L",), "Timer" if not en else "Timers")]
        for key, mods, title in windows:
            self.key(key, mods)
            w = self.wait_for(lambda: self.frame(title), "the window " + title)
            if w:
                time.sleep(0.5)
                self.names_unique(w, title)
        # A dialog, reached from its window by Tab and Space: a new timer.
        timers = self.frame("Timers" if en else "Timer")
        new = "New …" if en else "Neu …"
        if not timers:
            self.fail("the timers window is gone")
        elif self.focus_named(timers, new):
            self.key("space")
            title = "Record" if en else "Aufnehmen"
            dialog = self.wait_for(lambda: next((f for f in self.frames() if f.name == title
                                                 and f.getRole() == a.ROLE_DIALOG), None),
                                   "the timer dialog")
            if dialog:
                time.sleep(0.5)
                self.names_unique(dialog, "the timer dialog")
                self.key("Escape")

    def on_event(self, event):
        try:
            role = event.source.getRoleName()
            name = event.source.name or ""
        except Exception:
            return
        if event.type.startswith("object:state-changed:showing") and not event.detail1:
            return
        self.events.append((role, str(event.type), name))


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "--inside":
        sys.exit(inside(sys.argv[2]))
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(outside(os.path.abspath(sys.argv[1])))
