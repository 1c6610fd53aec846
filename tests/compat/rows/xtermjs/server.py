# SPDX-License-Identifier: MIT
"""xterm.js in Chromium as a terminal: serves the page, joins it over a
websocket to a pseudo-terminal of 80x25 cells that runs the command, opens the
page in Chromium, and ends with the command, taking Chromium with it.

Usage: server.py STATE_DIR FORE BACK COMMAND...

STATE_DIR gets the port, the page's geometry (the terminal's cells on the X
screen), Chromium's log; GET /buffer on the port answers the rows as xterm.js
holds them. Listens on 127.0.0.1 only, on a port the system picks; the
pseudo-terminal is for the first websocket of the page's own origin alone.
"""

import asyncio
import fcntl
import http
import json
import os
import pty
import signal
import struct
import subprocess
import sys
import termios
import urllib.parse

import websockets
import websockets.legacy.server

import modules

HERE = os.path.dirname(os.path.abspath(__file__))
ROWS, COLS = 25, 80
# Chromium's window: the terminal's 720x450 cells, and room for the 56-pixel bar
# that Chromium puts above the page when it runs with --no-sandbox.
WINDOW_SIZE = "760,520"
# How long the page may take to connect, Chromium's start included.
CONNECT_TIMEOUT = 60
REPLY_TIMEOUT = 5


def write_file(path, text):
    """Whole or not at all, for a reader that polls the file."""
    with open(path + ".new", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".new", path)


class Session:
    def __init__(self, state, command):
        self.state = state
        self.command = command
        # The page's own origin, once the port is known; the pty is for it alone.
        self.origin = None
        self.socket = None
        self.child = None
        self.master = None
        self.status = None
        self.connected = asyncio.Event()
        self.ended = asyncio.Event()
        self.replies = {}
        self.output = asyncio.Queue()
        self.next_id = 0
        self.files = {
            "/page.js": ("text/javascript", lambda: self._read(os.path.join(HERE, "page.js"))),
            "/xterm.css": ("text/css", lambda: self._read(os.path.join(modules.XTERM_LIB, "xterm.css"))),
            "/xterm-bundle.js": ("text/javascript", lambda: modules.bundle().encode()),
            "/": ("text/html", lambda: self._read(os.path.join(HERE, "page.html"))),
        }

    @staticmethod
    def _read(path):
        with open(path, "rb") as f:
            return f.read()

    async def http(self, path, headers):
        """Plain HTTP for everything but the websocket."""
        path = urllib.parse.urlsplit(path).path
        if path == "/pty":
            if headers.get("Origin") != self.origin:
                return http.HTTPStatus.FORBIDDEN, [], b"not the page's origin\n"
            if self.socket is not None:
                return http.HTTPStatus.CONFLICT, [], b"the page has the terminal\n"
            return None
        if path == "/buffer":
            text = await self.ask_buffer()
            if text is None:
                return http.HTTPStatus.SERVICE_UNAVAILABLE, [], b"no page\n"
            return http.HTTPStatus.OK, [("Content-Type", "text/plain; charset=utf-8")], text.encode() + b"\n"
        if path not in self.files:
            return http.HTTPStatus.NOT_FOUND, [], b""
        kind, body = self.files[path]
        return http.HTTPStatus.OK, [("Content-Type", kind), ("Cache-Control", "no-store")], body()

    async def ask_buffer(self):
        if self.socket is None:
            return None
        self.next_id += 1
        ask = self.next_id
        reply = asyncio.get_running_loop().create_future()
        self.replies[ask] = reply
        try:
            await self.socket.send(json.dumps({"type": "buffer", "id": ask}))
            return await asyncio.wait_for(reply, REPLY_TIMEOUT)
        except (asyncio.TimeoutError, websockets.ConnectionClosed):
            return None
        finally:
            self.replies.pop(ask, None)

    async def pty_socket(self, socket):
        # Two handshakes may both pass http() before either gets here.
        if self.socket is not None:
            await socket.close(1008, "the page has the terminal")
            return
        self.socket = socket
        writer = asyncio.ensure_future(self.to_page())
        self.start_child()
        self.connected.set()
        try:
            async for message in socket:
                if isinstance(message, bytes):
                    await self.to_child(message)
                else:
                    self.page_message(json.loads(message))
        except websockets.ConnectionClosed:
            pass
        finally:
            # The page went away or sent what it never sends: the command's
            # terminal hangs up.
            writer.cancel()
            self.hang_up()

    async def to_child(self, data):
        """All of DATA, however much the pty takes at a time; the page's next
        message waits meanwhile."""
        data = memoryview(data)
        while data:
            try:
                data = data[os.write(self.master, data):]
            except BlockingIOError:
                await self.writable()

    async def writable(self):
        loop = asyncio.get_running_loop()
        ready = loop.create_future()
        # The callback may run again before this task resumes to remove it.
        loop.add_writer(self.master, lambda: ready.done() or ready.set_result(None))
        try:
            await ready
        finally:
            loop.remove_writer(self.master)

    def page_message(self, message):
        if message.get("type") == "geometry" and message.get("origin"):
            ox, oy = message["origin"]
            x, y, w, h = message["screen"]
            write_file(os.path.join(self.state, "geometry"),
                       "%d,%d,%d,%d\n" % (ox + round(x), oy + round(y), round(w), round(h)))
        elif message.get("type") == "buffer":
            reply = self.replies.get(message.get("id"))
            if reply is not None and not reply.done():
                reply.set_result(message.get("text", ""))

    def start_child(self):
        pid, master = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
                env = dict(os.environ, TERM="xterm-256color")
                os.execvpe(self.command[0], self.command, env)
            finally:
                os._exit(127)
        self.child, self.master = pid, master
        os.set_blocking(master, False)
        asyncio.get_running_loop().add_reader(master, self.from_child)

    def from_child(self):
        try:
            data = os.read(self.master, 65536)
        except BlockingIOError:
            return
        except OSError:
            data = b""
        if data:
            self.output.put_nowait(data)
            return
        asyncio.get_running_loop().remove_reader(self.master)
        _, status = os.waitpid(self.child, 0)
        self.status = os.waitstatus_to_exitcode(status)
        self.ended.set()

    async def to_page(self):
        """One writer, so that the bytes reach the page in the order read."""
        while True:
            data = await self.output.get()
            try:
                await self.socket.send(data)
            except websockets.ConnectionClosed:
                return

    def stop(self):
        self.hang_up()
        self.ended.set()

    def hang_up(self):
        if self.child is not None and self.status is None:
            try:
                os.killpg(self.child, signal.SIGHUP)
            except ProcessLookupError:
                pass


def chromium_command(url, home):
    command = ["chromium", "--app=" + url, "--window-position=0,0", "--window-size=" + WINDOW_SIZE,
               "--force-device-scale-factor=1", "--user-data-dir=" + os.path.join(home, "chromium"),
               "--no-first-run", "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-quic"]
    # Chromium's sandbox refuses to run as root; the project's users are not root.
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    return command


def stop(process):
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(3)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


async def listen(session):
    """The server on a port the system picks; returns it and the port."""
    # The legacy server's handler and process_request take what this code gives
    # them in every websockets release that has it.
    server = await websockets.legacy.server.serve(
        session.pty_socket, "127.0.0.1", 0, process_request=session.http,
        compression=None, ping_interval=None, max_size=None)
    port = server.sockets[0].getsockname()[1]
    session.origin = "http://127.0.0.1:%d" % port
    return server, port


async def main(state, fore, back, command):
    os.makedirs(state, exist_ok=True)
    session = Session(state, command)
    server, port = await listen(session)
    write_file(os.path.join(state, "port"), "%d\n" % port)
    url = "http://127.0.0.1:%d/?%s" % (port, urllib.parse.urlencode({"fore": fore, "back": back}))
    log = open(os.path.join(state, "chromium.log"), "wb")
    browser = subprocess.Popen(chromium_command(url, os.environ.get("HOME", state)),
                               stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    loop = asyncio.get_running_loop()
    for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        loop.add_signal_handler(sig, session.stop)
    try:
        await asyncio.wait_for(session.connected.wait(), CONNECT_TIMEOUT)
        await session.ended.wait()
    except asyncio.TimeoutError:
        print("server: the page did not connect", file=sys.stderr)
    session.hang_up()
    stop(browser)
    server.close()
    await server.wait_closed()
    return session.status if session.status is not None else 1


if __name__ == "__main__":
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(asyncio.run(main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])))
