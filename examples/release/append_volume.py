#!/usr/bin/env python3
"""Appends a single-volume RAR 5 archive to a RAR 5 volume set as its next volume.

rar encrypts every file of one command with the same password and refuses to
update volumes, so a set whose entries differ in encryption cannot be made by
rar alone. This joins two archives that rar made: the last volume of the set is
marked as not last, and the single archive becomes the following volume by
taking the volume flags and number in its main header. Both archives must be
made without a quick-open record (rar -qo-), whose offsets would go stale.

usage: append_volume.py LAST_VOLUME SINGLE_ARCHIVE NEXT_VOLUME
"""

import sys
import zlib

SIGNATURE = b"Rar!\x1a\x07\x01\x00"
HEADER_MAIN, HEADER_END = 1, 5
HFL_EXTRA, HFL_DATA = 0x0001, 0x0002
MHD_VOLUME, MHD_VOLNUMBER = 0x0001, 0x0002
EHD_NOT_LAST = 0x0001


def read_vint(data, pos):
    value, shift = 0, 0
    while True:
        byte = data[pos]
        pos += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            return value, pos


def vint(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def blocks(data):
    """Yields (start, end, type, body) for each header; body follows the size field."""
    if not data.startswith(SIGNATURE):
        raise SystemExit("not a RAR 5 archive")
    pos = len(SIGNATURE)
    while pos < len(data):
        size, body_start = read_vint(data, pos + 4)
        body = data[body_start:body_start + size]
        htype, p = read_vint(body, 0)
        hflags, p = read_vint(body, p)
        if hflags & HFL_EXTRA:
            _, p = read_vint(body, p)
        data_size = 0
        if hflags & HFL_DATA:
            data_size, p = read_vint(body, p)
        yield pos, body_start + size + data_size, htype, body
        pos = body_start + size + data_size


def header(body):
    field = vint(len(body)) + body
    return zlib.crc32(field).to_bytes(4, "little") + field


def volume_number(data):
    for _, _, htype, body in blocks(data):
        if htype == HEADER_MAIN:
            _, p = read_vint(body, 0)
            hflags, p = read_vint(body, p)
            if hflags & HFL_EXTRA:
                raise SystemExit("main header has a quick-open record; make it with -qo-")
            flags, p = read_vint(body, p)
            if not flags & MHD_VOLUME:
                raise SystemExit("not a volume")
            return read_vint(body, p)[0] if flags & MHD_VOLNUMBER else 0
    raise SystemExit("no main header")


def main():
    last_path, single_path, next_path = sys.argv[1:4]
    last = bytearray(open(last_path, "rb").read())
    single = open(single_path, "rb").read()
    number = volume_number(last) + 1

    for start, end, htype, body in list(blocks(last)):
        if htype == HEADER_END:
            _, p = read_vint(body, 0)
            hflags, p = read_vint(body, p)
            flags, _ = read_vint(body, p)
            new_body = vint(HEADER_END) + vint(hflags) + vint(flags | EHD_NOT_LAST)
            last[start:end] = header(new_body)
            break
    else:
        raise SystemExit("no end of archive header in " + last_path)

    out = bytearray(SIGNATURE)
    for start, end, htype, body in blocks(single):
        if htype == HEADER_MAIN:
            _, p = read_vint(body, 0)
            hflags, p = read_vint(body, p)
            if hflags & (HFL_EXTRA | HFL_DATA):
                raise SystemExit("main header has a quick-open record; make it with -qo-")
            flags, _ = read_vint(body, p)
            new_body = (vint(HEADER_MAIN) + vint(hflags) +
                        vint(flags | MHD_VOLUME | MHD_VOLNUMBER) + vint(number))
            out += header(new_body)
        else:
            out += single[start:end]

    open(last_path, "wb").write(last)
    open(next_path, "wb").write(out)


if __name__ == "__main__":
    main()
