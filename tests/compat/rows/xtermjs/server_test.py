# SPDX-License-Identifier: MIT
"""server.py without a browser: a websocket client stands in for the page.

Usage: python3 -B server_test.py
"""

import asyncio
import hashlib
import http
import json
import os
import signal
import sys
import tempfile
import unittest

import websockets
import websockets.legacy.client

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import server  # noqa: E402

# Bounds on waits that only a fault reaches; a passing run takes well under one.
WAIT = 30

# Reads its argument's count of bytes in raw mode and tells how many it got and
# their digest; "ready" once nothing the page sends is echoed or lost to the
# line editor.
READER = """
import hashlib, os, sys, tty
tty.setraw(0)
os.write(1, b"ready\\n")
want, got = int(sys.argv[1]), bytearray()
while len(got) < want:
    chunk = os.read(0, 65536)
    if not chunk:
        break
    got += chunk
os.write(1, b"got %d %s\\n" % (len(got), hashlib.sha256(got).hexdigest().encode()))
"""
QUIET = "import time; time.sleep(600)"


class Fixture(unittest.IsolatedAsyncioTestCase):
    """A session of server.py on its own port, its child's script given by each test."""

    async def start(self, script, *args):
        self.state = tempfile.TemporaryDirectory()
        self.addCleanup(self.state.cleanup)
        self.session = server.Session(self.state.name, [sys.executable, "-c", script, *args])
        self.server, self.port = await server.listen(self.session)
        self.addAsyncCleanup(self.end, self.session, self.server)

    @staticmethod
    async def end(session, listening):
        """Once for each session, whichever comes first: the test or its cleanup."""
        if listening.is_serving():
            session.hang_up()
            if session.child is not None:
                # Set once the child is reaped and its pty no longer read.
                await asyncio.wait_for(session.ended.wait(), WAIT)
                os.close(session.master)
            listening.close()
            await listening.wait_closed()

    async def page(self, origin="page"):
        if origin == "page":
            origin = self.session.origin
        client = await websockets.legacy.client.connect(
            "ws://127.0.0.1:%d/pty" % self.port, origin=origin, compression=None,
            ping_interval=None, max_size=None)
        self.addAsyncCleanup(client.close)
        return client

    async def read_until(self, client, end):
        """What the child wrote, up to and including END."""
        seen = b""
        while end not in seen:
            message = await asyncio.wait_for(client.recv(), WAIT)
            if isinstance(message, bytes):
                seen += message
        return seen

    async def text_message(self, client):
        while True:
            message = await asyncio.wait_for(client.recv(), WAIT)
            if isinstance(message, str):
                return json.loads(message)


class ToChildTest(Fixture):
    async def test_writes_larger_than_the_pty_takes_arrive_whole_and_in_order(self):
        # Each message is many times what the pty's input buffer holds.
        payload = bytes(range(256)) * 4096
        await self.start(READER, str(len(payload)))
        page = await self.page()
        await self.read_until(page, b"ready\n")
        await page.send(payload[:700000])
        await page.send(payload[700000:])
        # The child writes nothing more until it has read them all.
        seen = await self.read_until(page, b"\n")
        self.assertEqual(seen, b"got %d %s\n" % (len(payload), hashlib.sha256(payload).hexdigest().encode()))


class BadMessageTest(Fixture):
    async def test_a_bad_message_hangs_up_the_command(self):
        cases = [
            ("not JSON", "not json"),
            ("JSON but no object", "[1, 2]"),
            ("geometry of the wrong shape", '{"type": "geometry", "origin": [1, 2], "screen": [3]}'),
        ]
        for name, message in cases:
            with self.subTest(name):
                await self.start(QUIET)
                page = await self.page()
                with self.assertLogs("websockets.server", "ERROR"):
                    await page.send(message)
                    await asyncio.wait_for(self.session.ended.wait(), WAIT)
                self.assertEqual(self.session.status, -signal.SIGHUP)
                with self.assertRaises(websockets.ConnectionClosed):
                    await asyncio.wait_for(page.recv(), WAIT)
                await self.end(self.session, self.server)


class ClientTest(Fixture):
    async def test_only_the_first_page_of_the_same_origin_takes_the_pty(self):
        await self.start(READER, "3")
        for origin, status in [(None, http.HTTPStatus.FORBIDDEN),
                               ("http://127.0.0.1:1", http.HTTPStatus.FORBIDDEN),
                               ("http://localhost:%d" % self.port, http.HTTPStatus.FORBIDDEN)]:
            with self.subTest(origin=origin):
                with self.assertRaises(websockets.InvalidStatusCode) as refused:
                    await self.page(origin)
                self.assertEqual(refused.exception.status_code, status)
                self.assertIsNone(self.session.child)
        first = await self.page()
        await self.read_until(first, b"ready\n")
        with self.assertRaises(websockets.InvalidStatusCode) as refused:
            await self.page()
        self.assertEqual(refused.exception.status_code, http.HTTPStatus.CONFLICT)
        # The first page still has the command's terminal.
        await first.send(b"abc")
        seen = await self.read_until(first, b"\n")
        self.assertEqual(seen, b"got 3 %s\n" % hashlib.sha256(b"abc").hexdigest().encode())


class BufferTest(Fixture):
    async def test_each_of_two_requests_gets_its_own_reply(self):
        await self.start(QUIET)
        page = await self.page()
        await asyncio.wait_for(self.session.connected.wait(), WAIT)
        first = asyncio.create_task(self.session.ask_buffer())
        second = asyncio.create_task(self.session.ask_buffer())
        asked = [await self.text_message(page), await self.text_message(page)]
        self.assertNotEqual(asked[0]["id"], asked[1]["id"])
        # The first is answered and done before the second is answered.
        await page.send(json.dumps({"type": "buffer", "id": asked[0]["id"], "text": "one"}))
        self.assertEqual(await asyncio.wait_for(first, WAIT), "one")
        await page.send(json.dumps({"type": "buffer", "id": asked[1]["id"], "text": "two"}))
        self.assertEqual(await asyncio.wait_for(second, WAIT), "two")


if __name__ == "__main__":
    unittest.main()
