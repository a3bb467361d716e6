#!/usr/bin/env python3
"""The fault server's dripping answer sees a client hang up when it happens: the record says
"client closed" after the one byte the client took, not after the bytes it kept sending into a
closed connection (which timed the client's give-up a drip or two late). The drip is 30 s long,
so a hang-up noticed only at the next byte would show as a second byte sent (and a 30 s wait)."""
import os
import socket
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools",
                                "fault_server"))
from fault_server import FaultServer  # noqa: E402


def records(server, count):
    """The finished connections, once `count` of them are in (the server's threads file them)."""
    for _ in range(600):
        if len(server.connections) >= count:
            return list(server.connections)
        time.sleep(0.05)
    return list(server.connections)


class Drip(unittest.TestCase):
    def test_a_client_that_hangs_up_is_seen_before_the_next_byte(self):
        cases = [
            # how the client leaves: a plain close, and a close that resets (unread data)
            ("close", False),
            ("reset", True),
        ]
        for name, reset in cases:
            with self.subTest(name), FaultServer("drip", drip_seconds=30.0) as server:
                client = socket.create_connection((server.host, server.port), timeout=20)
                client.sendall(b"GET /MobileGames/time.php HTTP/1.1\r\nHost: x\r\n\r\n")
                self.assertEqual(client.recv(1), b"H")
                if reset:
                    client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\x01\x00\x00\x00\x00\x00\x00\x00")
                client.close()
                found = records(server, 1)
                self.assertEqual(len(found), 1, found)
                self.assertEqual(found[0]["end"], "client closed")
                self.assertEqual(found[0]["sent"], 1)

    def test_a_client_that_stays_gets_the_whole_answer_byte_by_byte(self):
        with FaultServer("drip", drip_seconds=0.001, time_text="2026-12-25 10:00:00") as server:
            client = socket.create_connection((server.host, server.port), timeout=20)
            client.sendall(b"GET /MobileGames/time.php HTTP/1.1\r\nHost: x\r\n\r\n")
            answer = b""
            while True:
                piece = client.recv(4096)
                if not piece:
                    break
                answer += piece
            client.close()
            self.assertTrue(answer.startswith(b"HTTP/1.1 200 OK\r\n"), answer)
            self.assertTrue(answer.endswith(b"\r\n\r\n2026-12-25 10:00:00"), answer)
            found = records(server, 1)
            self.assertEqual(found[0]["end"], "sent")
            self.assertEqual(found[0]["sent"], len(answer))


if __name__ == "__main__":
    unittest.main()
