# SPDX-License-Identifier: MIT
"""What pavokdem read and wrote, from the hex dumps that strace (-e read=0
-e write=1 -xx) writes after each call. Bytes are shown as text, ESC as \\e and
a backslash or any byte outside printable ASCII as \\xNN, so that every byte
has one form.

Usage: input_read.py STRACE_LOG            the reads of fd 0, one a line
       input_read.py --written STRACE_LOG  all that was written to fd 1, one line
       input_read.py --motion STRACE_LOG   the mouse reports read that are
                                           motion (the button code's 32 set),
                                           in any encoding, one a line (the
                                           reads joined: one may be split)
"""

import re
import sys

CALL = re.compile(r"^\d+ +[\d.]+ (\w+)\((\d+),")
# " | 00000  1b 5b 33 32 ... 4d  .[32;41;13M |": 16 bytes in hex, then as text.
DUMP = re.compile(r"^ \| [0-9a-f]{5}  (.{49})")
# SGR (1006), urxvt (1015) and the legacy form (1000), each with its button code.
REPORTS = re.compile(rb"\x1b\[<(\d+);\d+;\d+[Mm]|\x1b\[(\d+);\d+;\d+M|\x1b\[M([\x20-\xff])[\x20-\xff]{2}")


def calls(lines, names, fd):
    """The data of each call of one of NAMES on FD, in order."""
    current = None
    for line in lines:
        call = CALL.match(line)
        if call:
            if current is not None:
                yield current
            current = bytearray() if call.group(1) in names and call.group(2) == fd else None
            continue
        dump = DUMP.match(line)
        if dump and current is not None:
            current += bytes.fromhex(dump.group(1).replace(" ", ""))
    if current is not None:
        yield current


def reads(lines):
    return calls(lines, ("read",), "0")


def shown(data):
    out = []
    for b in data:
        if b == 0x1B:
            out.append("\\e")
        elif 0x20 <= b <= 0x7E and b != 0x5C:
            out.append(chr(b))
        else:
            out.append("\\x%02x" % b)
    return "".join(out)


def motion_reports(data):
    """The reports in DATA whose button code has 32 set: motion."""
    found = []
    for m in REPORTS.finditer(bytes(data)):
        if m.group(1) is not None:
            code = int(m.group(1))
        elif m.group(2) is not None:
            code = int(m.group(2)) - 32
        else:
            code = m.group(3)[0] - 32
        if code & 32:
            found.append(m.group(0))
    return found


def main():
    args = sys.argv[1:]
    mode = args.pop(0) if args and args[0].startswith("--") else None
    if mode not in (None, "--written", "--motion") or len(args) != 1:
        sys.exit(__doc__)
    with open(args[0], encoding="ascii", errors="replace") as log:
        if mode == "--written":
            print(shown(b"".join(calls(log, ("write", "writev"), "1"))))
            return
        if mode == "--motion":
            for report in motion_reports(b"".join(reads(log))):
                print(shown(report))
            return
        for data in reads(log):
            if data:
                print(shown(data))


if __name__ == "__main__":
    main()
