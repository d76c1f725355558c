#!/usr/bin/env python3
"""Reads a client data file by its published layout, independently of the client's own code.

Usage: datafile_reader.py FILE [VERSION]

Prints one line per type ("type NAME COUNT"), per item ("item TYPE VALUE") and per connection
("link TYPE:VALUE TYPE:VALUE", the two ends in sorted order), all lines sorted. Values are
printed as UTF-8 with backslash escapes for other bytes. Exits with status 1 and a message on
stderr when the file breaks the layout: a short read, a negative count, a string above
1,048,576 bytes, a repeated id, ids not numbered 1 upward in writing order, connections not
sorted or not (smaller id, larger id), a connection to an unknown id, or bytes after the end.
"""

import struct
import sys

MAX_STRING = 0x100000


class LayoutError(Exception):
    pass


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if n < 0 or self.pos + n > len(self.data):
            raise LayoutError("short read at offset %d (wanted %d bytes)" % (self.pos, n))
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def int32(self):
        return struct.unpack("<i", self.take(4))[0]

    def count(self):
        value = self.int32()
        if value < 0:
            raise LayoutError("negative count %d at offset %d" % (value, self.pos - 4))
        return value

    def string(self):
        length = self.int32()
        if length < 0 or length > MAX_STRING:
            raise LayoutError("string length %d out of range at offset %d" % (length, self.pos - 4))
        raw = self.take(length)
        return raw.split(b"\0", 1)[0]


def show(value):
    return value.decode("utf-8", "backslashreplace")


def parse(data, version):
    reader = Reader(data)
    lines = []
    items = {}
    expected_id = 1
    for _ in range(reader.count()):
        name = reader.string()
        omitted = False
        if version <= 0:
            omitted = reader.take(1) != b"\0"
        n = reader.count()
        lines.append("type %s %d" % (show(name), n))
        for _ in range(n):
            item_id = reader.int32()
            value = b"" if omitted else reader.string()
            if item_id in items:
                raise LayoutError("id %d given twice" % item_id)
            if version > 0 and item_id != expected_id:
                raise LayoutError("id %d where %d was due" % (item_id, expected_id))
            expected_id += 1
            items[item_id] = (name, value)
            lines.append("item %s %s" % (show(name), show(value)))
    previous = None
    for _ in range(reader.count()):
        low, high = reader.int32(), reader.int32()
        if low >= high:
            raise LayoutError("connection (%d, %d) is not (smaller, larger)" % (low, high))
        if previous is not None and (low, high) <= previous:
            raise LayoutError("connection (%d, %d) out of order" % (low, high))
        previous = (low, high)
        if low not in items or high not in items:
            raise LayoutError("connection (%d, %d) to an unknown id" % (low, high))
        ends = sorted("%s:%s" % (show(items[i][0]), show(items[i][1])) for i in (low, high))
        lines.append("link %s %s" % (ends[0], ends[1]))
    if reader.pos != len(data):
        raise LayoutError("%d bytes after the end" % (len(data) - reader.pos))
    return sorted(lines)


def main():
    if len(sys.argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    version = int(sys.argv[2]) if len(sys.argv) == 3 else 1
    with open(sys.argv[1], "rb") as handle:
        data = handle.read()
    try:
        lines = parse(data, version)
    except LayoutError as error:
        sys.stderr.write("layout error: %s\n" % error)
        return 1
    sys.stdout.write("".join(line + "\n" for line in lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
