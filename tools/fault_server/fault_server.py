#!/usr/bin/env python3
"""A web server that misbehaves on purpose, for trying the game's web requests against faults.

  fault_server.py --mode MODE [--port P] [--host 127.0.0.1] [--drip-seconds S] [--huge-bytes N]
                  [--time "YYYY-MM-DD HH:MM:SS"] [--events FILE]

Every path gets the same treatment, so the game's time service address works as it is
(http://127.0.0.1:PORT/MobileGames/time.php). Modes:
  ok       a good answer: the time (--time, else now in UTC) as "YYYY-MM-DD HH:MM:SS"
  refuse   the port is held but nothing listens: every connection is refused
  stall    reads the request and never answers (until the client hangs up)
  garbage  answers bytes that are not HTTP, then closes
  huge     a 200 answer whose body is --huge-bytes long (10 MB), sent as fast as it is taken
  drip     a good answer, one byte every --drip-seconds (1 s), status line and headers included
  reset    the status line, headers and half the body, then a TCP reset

The first line on stdout is "fault_server: URL (mode MODE)". With --events, one JSON line per
connection tells how it went: {"mode", "request", "sent", "seconds", "end"}, where "end" is one
of "sent" (all of it went out), "client closed" (the client hung up first), "reset" or "stopped".
Stops on SIGINT or SIGTERM. Importable: FaultServer(mode, ...).start() / .stop() / .connections.
"""
import argparse
import datetime
import json
import os
import select
import signal
import socket
import struct
import sys
import threading
import time

MODES = ("ok", "refuse", "stall", "garbage", "huge", "drip", "reset")
TIME_PATH = "/MobileGames/time.php"


def _now_text():
    return datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M:%S")


def _reply(status, body, length=None):
    length = len(body) if length is None else length
    head = ("HTTP/1.1 %s\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: %d\r\n"
            "Connection: close\r\n\r\n" % (status, length))
    return head.encode("ascii")


class FaultServer:
    def __init__(self, mode, port=0, host="127.0.0.1", drip_seconds=1.0, huge_bytes=10 * 1024 * 1024,
                 time_text=None, events=None):
        if mode not in MODES:
            raise ValueError("unknown mode %r (%s)" % (mode, ", ".join(MODES)))
        self.mode = mode
        self.drip_seconds = drip_seconds
        self.huge_bytes = huge_bytes
        self.time_text = time_text
        self.events = events
        self.connections = []  # one dict per finished connection
        self._lock = threading.Lock()
        self._stopping = threading.Event()
        self._threads = []
        self._open = set()
        self._listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self._listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self._listener.bind((host, port))
        self.host, self.port = self._listener.getsockname()
        if mode != "refuse":  # a bound socket that does not listen answers every SYN with a reset
            self._listener.listen(64)
            self._listener.settimeout(0.1)

    @property
    def url(self):
        return "http://%s:%d%s" % (self.host, self.port, TIME_PATH)

    def start(self):
        if self.mode != "refuse":
            t = threading.Thread(target=self._accept, daemon=True)
            t.start()
            self._threads.append(t)
        return self

    def stop(self):
        self._stopping.set()
        with self._lock:
            for conn in list(self._open):
                try:
                    conn.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
        for t in list(self._threads):
            t.join(timeout=5)
        self._listener.close()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    # ------------------------------------------------------------------ serving

    def _accept(self):
        while not self._stopping.is_set():
            try:
                conn, _ = self._listener.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            t = threading.Thread(target=self._serve, args=(conn,), daemon=True)
            with self._lock:
                self._open.add(conn)
                self._threads.append(t)
            t.start()

    def _serve(self, conn):
        started = time.monotonic()
        record = {"mode": self.mode, "request": "", "sent": 0, "end": "sent"}
        try:
            record["request"] = self._read_request(conn)
            if record["request"] is None:
                record["request"], record["end"] = "", "client closed"
            else:
                record["end"] = getattr(self, "_" + self.mode)(conn, record)
        except (BrokenPipeError, ConnectionResetError):
            record["end"] = "client closed"
        except OSError:
            record["end"] = "stopped" if self._stopping.is_set() else "client closed"
        finally:
            record["seconds"] = round(time.monotonic() - started, 3)
            with self._lock:
                self._open.discard(conn)
                self.connections.append(record)
                if self.events:
                    with open(self.events, "a") as f:
                        f.write(json.dumps(record) + "\n")
            try:
                conn.close()
            except OSError:
                pass

    def _read_request(self, conn):
        """The request line, once the head has arrived; None if the client hung up first."""
        data = b""
        conn.settimeout(0.2)
        while b"\r\n\r\n" not in data and len(data) < 65536:
            if self._stopping.is_set():
                raise OSError("stopped")
            try:
                chunk = conn.recv(4096)
            except socket.timeout:
                continue
            if not chunk:
                return None
            data += chunk
        return data.split(b"\r\n", 1)[0].decode("latin-1")

    def _send(self, conn, record, data):
        conn.settimeout(None)
        conn.sendall(data)
        record["sent"] += len(data)

    def _time_body(self):
        return (self.time_text or _now_text()).encode("ascii")

    # One method per mode; each returns how the connection ended.

    def _ok(self, conn, record):
        body = self._time_body()
        self._send(conn, record, _reply("200 OK", body) + body)
        return "sent"

    def _stall(self, conn, record):
        conn.settimeout(0.1)
        while not self._stopping.is_set():
            try:
                if not conn.recv(4096):
                    return "client closed"
            except socket.timeout:
                continue
        return "stopped"

    def _garbage(self, conn, record):
        self._send(conn, record, bytes(range(1, 32)) + b" \xff\xfe this is not an answer\r\n\r\n" + os.urandom(512))
        return "sent"

    def _huge(self, conn, record):
        self._send(conn, record, _reply("200 OK", b"", self.huge_bytes))
        chunk = b"x" * 65536
        left = self.huge_bytes
        while left > 0:
            if self._stopping.is_set():
                return "stopped"
            piece = chunk[:min(left, len(chunk))]
            self._send(conn, record, piece)
            left -= len(piece)
        return "sent"

    def _hung_up_within(self, conn, seconds):
        """Watches the connection for `seconds`: "client closed" as soon as the client hangs up,
        "stopped" when the server stops, None when the time passed with the client still there.
        A hang-up is seen when it happens, not at the next byte sent after it: a send to a client
        that has closed still succeeds once, so a dripping server that only sent would see it a
        whole drip or two late, and time the client's give-up as that much later than it was."""
        deadline = time.monotonic() + seconds
        while True:
            if self._stopping.is_set():
                return "stopped"
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            readable, _, _ = select.select([conn], [], [], min(left, 0.05))
            if readable:
                try:
                    if not conn.recv(4096):
                        return "client closed"
                except (ConnectionResetError, BrokenPipeError):
                    return "client closed"

    def _drip(self, conn, record):
        body = self._time_body()
        for byte in _reply("200 OK", body) + body:
            self._send(conn, record, bytes([byte]))
            end = self._hung_up_within(conn, self.drip_seconds)
            if end:
                return end
        return "sent"

    def _reset(self, conn, record):
        body = self._time_body()
        self._send(conn, record, _reply("200 OK", body) + body[:len(body) // 2])
        time.sleep(0.05)  # let the part answer reach the client before the reset
        conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        return "reset"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mode", required=True, choices=MODES)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--drip-seconds", type=float, default=1.0)
    parser.add_argument("--huge-bytes", type=int, default=10 * 1024 * 1024)
    parser.add_argument("--time", dest="time_text", default=None)
    parser.add_argument("--events", default=None)
    args = parser.parse_args()
    server = FaultServer(args.mode, args.port, args.host, args.drip_seconds, args.huge_bytes, args.time_text,
                         args.events).start()
    stop = threading.Event()
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    print("fault_server: %s (mode %s)" % (server.url, args.mode), flush=True)
    while not stop.wait(0.2):
        pass
    server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
