# SPDX-License-Identifier: MIT
"""input_read.py on strace logs as the session writes them, and on the bytes
of mouse reports.

Usage: python3 -B input_read_test.py
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import input_read  # noqa: E402

# A read of 22 bytes over two dump lines, a write to fd 1 with its own dump, a
# read of fd 0 that got nothing (end of input), and one more read.
LOG = """\
{pid}1798222910.417263 read(0, "\\x1b\\x5b\\x33\\x32\\x3b\\x34\\x31\\x3b\\x31\\x33\\x4d\\x1b\\x5b\\x33\\x35\\x3b\\x34\\x31\\x3b\\x31\\x33\\x4d", 256) = 22
 | 00000  1b 5b 33 32 3b 34 31 3b  31 33 4d 1b 5b 33 35 3b  .[32;41;13M.[35; |
 | 00010  34 31 3b 31 33 4d                                 41;13M           |
{pid}1798222910.417491 write(1, "\\x1b\\x5b\\x31\\x36\\x74", 5) = 5
 | 00000  1b 5b 31 36 74                                    .[16t            |
{pid}1798222910.500000 read(0, "", 256) = 0
{pid}1798222910.690135 read(0, "\\x20", 256) = 1
 | 00000  20                                                                 |
"""


class InputReadTest(unittest.TestCase):
    def test_reads_of_fd_0_only_whatever_the_pid_column(self):
        # strace pads a short pid with spaces: "1208  1798..." as well as "30868 1798...".
        for pid in ("30868 ", "1208  ", "7 "):
            with self.subTest(pid=pid):
                lines = LOG.format(pid=pid).splitlines(keepends=True)
                got = [bytes(r) for r in input_read.reads(lines)]
                self.assertEqual(got, [b"\x1b[32;41;13M\x1b[35;41;13M", b"", b" "])

    def test_writes_to_fd_1_only(self):
        lines = LOG.format(pid="30868 ").splitlines(keepends=True)
        got = [bytes(w) for w in input_read.calls(lines, ("write", "writev"), "1")]
        self.assertEqual(got, [b"\x1b[16t"])


class ShownTest(unittest.TestCase):
    def test_each_byte_has_one_form(self):
        # A literal backslash and the text "\\x5c" must not read alike, nor ESC and "\\e".
        cases = [
            (b"\x1b[<0;28;12M", "\\e[<0;28;12M"),
            (b"\\", "\\x5c"),
            (b"\\e", "\\x5ce"),
            (b"\t\x7f\xc3\xb8 ~", "\\x09\\x7f\\xc3\\xb8 ~"),
        ]
        for data, text in cases:
            with self.subTest(data=data):
                self.assertEqual(input_read.shown(data), text)


class MotionReportsTest(unittest.TestCase):
    def test_motion_in_every_encoding_and_nothing_else(self):
        cases = [
            # SGR: 35 is motion with no button, 32 with the left held, 39 with Shift+Meta.
            (b"\x1b[<35;41;13M", [b"\x1b[<35;41;13M"]),
            (b"\x1b[<32;41;13M\x1b[<0;41;13m", [b"\x1b[<32;41;13M"]),
            (b"\x1b[<39;2;3M", [b"\x1b[<39;2;3M"]),
            # urxvt counts from 32: 67 is motion, 32 a left press.
            (b"\x1b[67;41;13M", [b"\x1b[67;41;13M"]),
            (b"\x1b[32;41;13M\x1b[35;41;13M", []),
            # Legacy: "C" (32 + 35) is motion, " " and "#" a press and a release.
            (b"\x1b[MC;+", [b"\x1b[MC;+"]),
            (b"\x1b[M ;+\x1b[M#;+", []),
            # The wheel (64) and a key with parameters are no motion.
            (b"\x1b[<64;10;10M\x1b[1;5C", []),
        ]
        for data, want in cases:
            with self.subTest(data=data):
                self.assertEqual(input_read.motion_reports(data), want)


if __name__ == "__main__":
    unittest.main()
