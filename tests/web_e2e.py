#!/usr/bin/python3
"""The web page end to end: the program against the simulated receiver on a pseudo-terminal,
driven from headless Chromium as a listener in the house would drive it.

- The page asks for the password; a wrong one is refused; the right one opens the panel, which
  shows the simulator's frequency.
- A click on the J3 key puts the mode command on the simulated line and lights J3 on the page
  and on the front panel (read from the panel's own picture).
- A listen-only session cannot set: its request is refused and nothing reaches the line.
- A live channel opened from another origin is refused, even with the session's cookie (a page
  on another port of the same host is the same site for the cookie).
- Signing out on the page ends the session.

Usage: web_e2e.py EKD500 EKD500_SIM [--shots DIR] [--language de|en]
With --shots it also saves the page on a desktop and on a phone-sized window into DIR.
Exits 77 (skipped) when Chromium, ChromeDriver or Selenium are missing, unless
EKD_WEB_E2E_REQUIRED is set (then that is a failure).
"""
import argparse
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2etools import BOUND, free_port, wait_for  # noqa: E402

try:
    from selenium import webdriver
    from selenium.common.exceptions import JavascriptException, TimeoutException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support import expected_conditions as ec
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    print("web_e2e: python3-selenium is missing")
    sys.exit(1 if os.environ.get("EKD_WEB_E2E_REQUIRED") else 77)

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
OPERATE = "operate-secret-1"
LISTEN = "listen-secret-1"
# Where the J3 and A3 keys are in the panel's picture: the "Mod" frame's column of keys, each
# 24 pixels below the last (twips / 15 at 96 dpi); a point left of the label.
J3 = (495, 114)
A3 = (495, 66)
LIT = (0, 192, 0)
GREY = (224, 224, 224)


class Run:
    """A working folder with its own settings, the simulator on a pseudo-terminal recording the
    line, and the program serving the page."""

    def __init__(self, program, simulator, language):
        self.program = program
        self.dir = tempfile.mkdtemp(prefix="ekd500-web-")
        self.env = dict(os.environ)
        self.env.update({
            "XDG_CONFIG_HOME": os.path.join(self.dir, "config"),
            "XDG_RUNTIME_DIR": self.dir,
            "HOME": self.dir,
            "QT_QPA_PLATFORM": "offscreen",
            "LC_ALL": "C.UTF-8",
        })
        self.env.pop("LANGUAGE", None)
        self.language = language
        self.line_file = os.path.join(self.dir, "line.bin")
        self.sim = subprocess.Popen([simulator, "--record", self.line_file],
                                    stdout=subprocess.PIPE, text=True)
        self.pty = self.sim.stdout.readline().strip()
        self.app = None
        self.port = free_port()
        self.url = "http://127.0.0.1:%d/" % self.port

    def ekd500(self, *args, stdin=None):
        return subprocess.run([self.program, "--language", self.language, *args],
                              cwd=self.dir, env=self.env, input=stdin, text=True,
                              capture_output=True, timeout=60, check=True)

    def start(self, *args):
        self.app = subprocess.Popen(
            [self.program, "--language", self.language, "--port", self.pty,
             "--web", "127.0.0.1:%d" % self.port, *args],
            cwd=self.dir, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            text=True)

        def listening():
            if self.app.poll() is not None:
                raise AssertionError("ekd500 ended early: " + self.app.stderr.read())
            with socket.socket() as s:
                return s.connect_ex(("127.0.0.1", self.port)) == 0
        wait_for("the web page to listen", listening)

    def line(self):
        with open(self.line_file, "rb") as f:
            return f.read()

    def close(self):
        for p in (self.app, self.sim):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(self.dir, ignore_errors=True)


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
              "--window-size=1280,900", "--force-device-scale-factor=1"):
        options.add_argument(a)
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)


def sign_in(d, url, password):
    d.get(url)
    form = WebDriverWait(d, BOUND).until(ec.visibility_of_element_located((By.ID, "signin")))
    field = d.find_element(By.ID, "password")
    field.clear()
    field.send_keys(password)
    form.submit()


AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "web-tools", "node_modules",
                   "axe-core", "axe.min.js")
AXE_RUN = """
const done = arguments[arguments.length - 1];
axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']},
                   resultTypes: ['violations']})
  .then(r => done(r.violations.map(v => ({id: v.id, impact: v.impact, help: v.help,
                                         nodes: v.nodes.map(n => n.target.join(' ') + ': ' +
                                                            n.failureSummary)}))))
  .catch(e => done([{id: 'axe failed', help: String(e), nodes: []}]));
"""


def accessible(d, where):
    """axe-core over the page as it stands: no violation of WCAG 2.1 A and AA."""
    if not os.path.exists(AXE):
        raise AssertionError("axe-core is missing (npm ci --prefix tests/web-tools)")
    d.execute_script(open(AXE).read())
    violations = d.execute_async_script(AXE_RUN)
    if violations:
        raise AssertionError("%s: %d accessibility violation(s):\n%s" % (where, len(violations),
            "\n".join("- %s (%s): %s\n    %s" % (v["id"], v.get("impact"), v["help"],
                                                  "\n    ".join(v["nodes"][:5]))
                      for v in violations)))
    print("axe-core: no violations on", where)


def lit(d, key):
    return "lit" in d.find_element(By.ID, key).get_attribute("class").split()


def panel_pixel(path, at):
    from PIL import Image
    with Image.open(path) as image:
        return image.convert("RGB").getpixel(at)


# A live channel opened from the page itself; what became of it.
CHANNEL_SCRIPT = """
const [url, request, done] = arguments;
const ws = new WebSocket(url);
const seen = [];
ws.onopen = () => ws.send(JSON.stringify(request));
ws.onmessage = (e) => {
  const m = JSON.parse(e.data);
  seen.push(m.t);
  if (m.t === 'refused') { ws.close(); done({opened: true, refused: m.why, seen}); }
};
ws.onclose = () => done({opened: seen.length > 0, refused: null, seen});
setTimeout(() => done({opened: seen.length > 0, refused: null, seen, timeout: true}), 5000);
"""


def operate_and_light(run, d):
    """Signs in (after a wrong password), sees the simulator's frequency, lights J3."""
    sign_in(d, run.url, "not-the-password")
    error = WebDriverWait(d, BOUND).until(
        lambda d: d.find_element(By.ID, "signinError").text)
    assert d.find_element(By.ID, "panel").get_attribute("hidden") is not None, "panel shown"
    print("wrong password refused:", error)
    sign_in(d, run.url, OPERATE)
    WebDriverWait(d, BOUND).until(ec.visibility_of_element_located((By.ID, "panel")))
    # The simulated receiver starts at 980.50 kHz.
    WebDriverWait(d, BOUND).until(lambda d: "980.50" in d.find_element(By.ID, "display").text)
    print("page shows", d.find_element(By.ID, "display").text)
    assert lit(d, "mode2"), "A3 lit from the receiver's state"
    pressed = [d.find_element(By.ID, "mode%d" % i).get_attribute("aria-pressed") for i in (1, 2)]
    assert pressed == ["false", "true"], "the lit key told to a screen reader: %r" % pressed
    before = len(run.line())
    d.find_element(By.ID, "mode4").click()
    wait_for("the mode command on the line", lambda: b"D01m4C01" in run.line()[before:])
    WebDriverWait(d, BOUND).until(lambda d: lit(d, "mode4") and not lit(d, "mode2"))
    print("J3 on the line and lit on the page")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("simulator")
    ap.add_argument("--shots")
    ap.add_argument("--language", default="de", choices=("de", "en"))
    args = ap.parse_args()
    args.program = os.path.abspath(args.program)
    args.simulator = os.path.abspath(args.simulator)
    if not (os.access(CHROMIUM, os.X_OK) and os.access(CHROMEDRIVER, os.X_OK)):
        print("web_e2e: chromium or chromium-driver is missing")
        return 1 if os.environ.get("EKD_WEB_E2E_REQUIRED") else 77

    d = browser()
    run = Run(args.program, args.simulator, args.language)
    try:
        run.ekd500("web-password", stdin=OPERATE + "\n")
        run.ekd500("web-password", "listen", stdin=LISTEN + "\n")
        settings = open(os.path.join(run.dir, "config", "ekd500", "ekd500.conf")).read()
        assert OPERATE not in settings and LISTEN not in settings, "a password in the clear"
        assert "pbkdf2-sha256$" in settings

        # First run: the panel takes its own picture after six seconds (the RS-232 button
        # clicked at the start), by then J3 must be lit there too.
        panel = os.path.join(run.dir, "panel.png")
        run.env["EKD_SCREENSHOT_MS"] = str(int(max(6, BOUND * 0.6) * 1000))
        run.start("--screenshot", panel)
        del run.env["EKD_SCREENSHOT_MS"]
        operate_and_light(run, d)
        # It ends by itself; under the sanitizers a leak at exit fails it here.
        assert run.app.wait(BOUND + 30) == 0, "ekd500 ended with %d: %s" % (
            run.app.returncode, run.app.stderr.read())
        assert panel_pixel(panel, J3) == LIT, "J3 on the panel: %s" % (panel_pixel(panel, J3),)
        assert panel_pixel(panel, A3) == GREY, "A3 on the panel: %s" % (panel_pixel(panel, A3),)
        print("J3 lit on the panel")

        # Second run: a listener, and a page from elsewhere.
        run.start()
        d.delete_all_cookies()
        sign_in(d, run.url, LISTEN)
        WebDriverWait(d, BOUND).until(ec.visibility_of_element_located((By.ID, "panel")))
        WebDriverWait(d, BOUND).until(
            lambda d: "listen" in d.find_element(By.TAG_NAME, "body").get_attribute("class"))
        live = "ws://127.0.0.1:%d/live" % run.port
        before = len(run.line())
        got = d.execute_async_script(CHANNEL_SCRIPT, live, {"op": "mode", "digit": 1})
        assert got["opened"] and got["refused"], "a listener's set: %s" % got
        time.sleep(1.0)
        assert b"m1C01" not in run.line()[before:], "a listener's set reached the line"
        print("listener refused:", got["refused"])

        # Another origin on the same host: a plain page served from another port. Its live
        # channel carries the listener's cookie, and is refused all the same.
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *a, **k):
                super().__init__(*a, directory=run.dir, **k)

            def log_message(self, *a):
                pass
        other = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Quiet)
        threading.Thread(target=other.serve_forever, daemon=True).start()
        try:
            d.get("http://127.0.0.1:%d/" % other.server_address[1])
            got = d.execute_async_script(CHANNEL_SCRIPT, live, {"op": "stations"})
            assert not got["opened"], "a channel from another origin: %s" % got
            print("cross-origin channel refused")
        finally:
            other.shutdown()

        # Signing out from the page: the sign-in form again, and the session gone.
        d.get(run.url)
        WebDriverWait(d, BOUND).until(ec.element_to_be_clickable((By.ID, "signout"))).click()
        WebDriverWait(d, BOUND).until(ec.visibility_of_element_located((By.ID, "signin")))
        accessible(d, "the sign-in page")
        d.get(run.url + "session")
        assert json.loads(d.find_element(By.TAG_NAME, "body").text)["role"] == "none"
        print("signed out")

        # The port closed from the page: what stays on show is dimmed and named the last
        # known state; opened again, it is live.
        sign_in(d, run.url, OPERATE)
        WebDriverWait(d, BOUND).until(ec.visibility_of_element_located((By.ID, "panel")))
        d.find_element(By.ID, "rs232").click()
        WebDriverWait(d, BOUND).until(lambda d: "980.50" in d.find_element(By.ID, "display").text)
        stale = lambda d: "stale" in d.find_element(By.TAG_NAME, "body").get_attribute("class")
        if not stale(d):
            d.find_element(By.ID, "rs232").click()  # it was open: this closes it
        WebDriverWait(d, BOUND).until(stale)
        assert "980.50" in d.find_element(By.ID, "display").text, "the last frequency kept"
        print("port closed: the last known state, dimmed:", d.find_element(By.ID, "link").text)
        d.find_element(By.ID, "rs232").click()
        WebDriverWait(d, BOUND).until(lambda d: not stale(d))
        time.sleep(1)  # level readings, the lists filled
        # The live region says the state once, in the page's language; not the digits' row.
        said = d.find_element(By.ID, "spoken").get_attribute("textContent")
        want = "980,50 kHz" if args.language == "de" else "980.50 kHz"
        assert said.startswith(want) and "J3" in said, "the live region says %r" % said
        print("live region:", said)
        accessible(d, "the signed-in page")
        d.set_window_size(390, 844)
        time.sleep(0.5)
        accessible(d, "the signed-in page at a phone's width")
        d.set_window_size(1280, 900)

        if args.shots:
            take_shots(run, d, args.shots)
    finally:
        d.quit()
        run.close()
    print("web_e2e: all passed")
    return 0


def take_shots(run, d, out):
    """The page as an operator sees it, with stations and the schedule: desktop and phone."""
    os.makedirs(out, exist_ok=True)
    run.app.terminate()
    run.app.wait(10)
    stations = os.path.join(run.dir, "stations.csv")
    with open(stations, "w") as f:
        f.write("Station;QRG;M;B\n")
        f.write("Radio Nacht;980,50;2;5\n")
        for i, name in enumerate(["Deutsche Welle", "BBC World Service", "RNZ Pacific",
                                  "Voice of Turkey", "Radio Romania Int.", "China Radio Int.",
                                  "NHK World", "Radio Habana Cuba", "KBS World Radio",
                                  "Shannon VOLMET", "DWD Pinneberg"]):
            f.write("%s;%d,00;%d;%d\n" % (name, 594 + i * 613, 1 + i % 4, 3 + i % 4))
    run.ekd500("import", stations)
    sked = os.path.join(run.dir, "sked-b26.csv")
    with open(sked, "w") as f:
        f.write("kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;"
                "P:35;Start:60;Stop:60\n")
        f.write("980.5;0000-2400;;D;Radio Nacht;G;Eu;Nauen;1;;\n")
        for i, (khz, who) in enumerate([(5955, "Radio Romania Int."), (6005, "Radio 6005"),
                                        (7300, "Voice of Turkey"), (9410, "BBC World Service"),
                                        (9610, "Radio Romania Int."), (11955, "Radio Nacht")]):
            f.write("%d;0000-2400;;D;%s;%s;Eu;;1;;\n" % (khz, who, "GEFS"[i % 4]))
    run.ekd500("schedule", sked)
    run.start()
    d.delete_all_cookies()
    d.set_window_size(1280, 900)
    sign_in(d, run.url, OPERATE)
    WebDriverWait(d, BOUND).until(ec.visibility_of_element_located((By.ID, "panel")))
    d.find_element(By.ID, "rs232").click()
    WebDriverWait(d, BOUND).until(lambda d: "980.50" in d.find_element(By.ID, "display").text)
    WebDriverWait(d, BOUND).until(lambda d: d.find_element(By.ID, "station").text)
    time.sleep(3)  # a few level readings, and a held maximum
    d.save_screenshot(os.path.join(out, "web-desktop.png"))
    d.find_element(By.ID, "tabOnAir").click()
    time.sleep(1)
    # The pointer out of the way: no row lit by hovering.
    webdriver.ActionChains(d).move_to_element_with_offset(
        d.find_element(By.TAG_NAME, "header"), 0, 0).perform()
    d.set_window_size(390, 844)
    d.execute_script("window.scrollTo(0, 0)")
    time.sleep(1)
    d.save_screenshot(os.path.join(out, "web-phone.png"))
    d.execute_script("document.getElementById('tabOnAir').scrollIntoView()")
    time.sleep(0.5)
    d.save_screenshot(os.path.join(out, "web-phone-lists.png"))
    print("pictures in", out)


if __name__ == "__main__":
    sys.exit(main())
