# SPDX-License-Identifier: MIT
"""Prints what pavokdem read from its standard input, from the hex dumps that
strace (-e read=0 -xx) writes after each read of fd 0, ESC shown as \\e and one
read a line.

Usage: input_read.py STRACE_LOG
"""

import re
import sys

CALL = re.compile(r"^\d+ +[\d.]+ (\w+)\((\d+),")
# " | 00000  1b 5b 33 32 ... 4d  .[32;41;13M |": 16 bytes in hex, then as text.
DUMP = re.compile(r"^ \| [0-9a-f]{5}  (.{49})")


def reads(lines):
    current = None
    for line in lines:
        call = CALL.match(line)
        if call:
            if current is not None:
                yield current
            current = bytearray() if call.group(1) == "read" and call.group(2) == "0" else None
            continue
        dump = DUMP.match(line)
        if dump and current is not None:
            current += bytes.fromhex(dump.group(1).replace(" ", ""))
    if current is not None:
        yield current


def main():
    with open(sys.argv[1], encoding="ascii", errors="replace") as log:
        for data in reads(log):
            if data:
                print(data.decode("latin-1").replace("\x1b", "\\e"))


if __name__ == "__main__":
    main()
