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


class PageSocket:
    """The page's live channel as a browser opens it (loopback, no password: the operator), for
    tests that only need to send it a command and read its answers."""

    def __init__(self, port, host="127.0.0.1"):
        import base64
        self.sock = socket.create_connection((host, port), timeout=10)
        key = base64.b64encode(os.urandom(16)).decode()
        origin = "http://%s:%d" % (host, port)
        self.sock.sendall(("GET /live HTTP/1.1\r\nHost: %s:%d\r\nOrigin: %s\r\n"
                           "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                           "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: %s\r\n\r\n"
                           % (host, port, origin, key)).encode())
        head = b""
        while b"\r\n\r\n" not in head:
            got = self.sock.recv(4096)
            if not got:
                raise AssertionError("the page's channel closed at its handshake: %r" % head)
            head += got
        if not head.startswith(b"HTTP/1.1 101"):
            raise AssertionError("the page's channel refused: %r" % head[:200])

    def send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        n = len(data)
        head = bytes([0x81]) + (bytes([0x80 | n]) if n < 126 else
                                bytes([0x80 | 126]) + n.to_bytes(2, "big"))
        self.sock.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def close(self):
        self.sock.close()
