"""What the browser tests share: a free port on loopback, and waiting for what a page shows."""
import os
import socket
import time

# How long to wait for what the page shows: a sign-in costs a deliberate password check, which
# a loaded machine stretches to several seconds (10 s was once too short beside the suite's
# other tests), a sanitizer build more (the build sets more). Only a failure waits this long.
BOUND = float(os.environ.get("EKD_E2E_WAIT_SECONDS", "30"))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(what, check, seconds=None):
    end = time.monotonic() + (BOUND if seconds is None else seconds)
    while time.monotonic() < end:
        got = check()
        if got:
            return got
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)
