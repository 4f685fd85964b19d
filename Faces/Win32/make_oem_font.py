# Makes the text view's code page 437 bitmap font: the 6 x 12 strike of a
# Terminus bitmap font (.otb) as a Windows .fon whose 256 characters are the
# glyphs of code page 437 in byte order, with the OEM character set, fixed
# pitch and a face name of our own. The program loads it from its resources
# where the system has no "Terminal" (Wine has none). The next files hold
# that strike enlarged 2, 3, ... times by whole pixels, for screens at 200%,
# 300%, ...: Wine does not enlarge a bitmap font's glyphs, only their advances.
#
#   fontforge -quiet -lang=py -script make_oem_font.py <terminus.otb> <face name> \
#       <out.fon> [<out enlarged 2 times.fon> ...]
#
# The same source gives the same bytes: nothing of the time or the machine
# goes into the file.
import os
import struct
import sys
import tempfile

import fontforge

PIXEL_SIZE = 12
CELL_WIDTH = 6
OEM_CHARSET = 255
# FNT's pitch and family byte: bit 0 clear is fixed pitch; FF_MODERN is the
# family of fixed-pitch faces.
FIXED_MODERN = 0x30

# Code page 437 draws pictures for the control bytes, and a house for 0x7F;
# Python's cp437 codec has the rest. 0x00 is a blank: the figure space, as a
# code point maps to one character only and the space is 0x20's.
CONTROL_PICTURES = [
    0x2007, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC]


def code_points():
    points = CONTROL_PICTURES + [ord(bytes([b]).decode("cp437")) for b in range(0x20, 0x100)]
    points[0x7F] = 0x2302
    return points


def open_quietly(path):
    # Opening Terminus reports every glyph whose name suggests another code
    # point; that noise is shown only when the font cannot be opened.
    with tempfile.TemporaryFile() as log:
        saved = os.dup(2)
        os.dup2(log.fileno(), 2)
        try:
            return fontforge.open(path)
        except Exception:
            os.dup2(saved, 2)
            log.seek(0)
            sys.stderr.write(log.read().decode(errors="replace"))
            raise
        finally:
            os.dup2(saved, 2)
            os.close(saved)


def keep_strike(font, size):
    if size not in font.bitmapSizes:
        sys.exit(f"make_oem_font: the font has no {size}-pixel strike")
    try:
        font.bitmapSizes = (size,)
    except SystemError:
        # fontforge 20230101 on Python 3.12 parses each size as a tuple.
        font.bitmapSizes = ((size,),)


def patch_fnt_header(data, offset):
    data[offset + 85] = OEM_CHARSET
    data[offset + 90] = FIXED_MODERN


def enlarged_bdf(source, target, factor):
    """Writes the strike of the BDF file source enlarged factor times: each
    pixel a square of factor x factor pixels."""
    with open(source) as file:
        lines = file.read().splitlines()
    ascent = next(int(line.split()[1]) for line in lines if line.startswith("FONT_ASCENT "))
    descent = next(int(line.split()[1]) for line in lines if line.startswith("FONT_DESCENT "))
    size = PIXEL_SIZE * factor
    out = ["STARTFONT 2.1", f"FONT -InstallPr-Terminal-Medium-R-Normal--{size}-{size * 10}-72-72-C-"
           f"{CELL_WIDTH * factor * 10}-FontSpecific-0", f"SIZE {size} 72 72",
           f"FONTBOUNDINGBOX {CELL_WIDTH * factor} {size} 0 {-descent * factor}",
           "STARTPROPERTIES 3", f"PIXEL_SIZE {size}", f"FONT_ASCENT {ascent * factor}",
           f"FONT_DESCENT {descent * factor}", "ENDPROPERTIES"]
    glyphs = []
    at = 0
    while at < len(lines):
        # The glyphs of the font's code page only: fontforge writes the
        # others with encoding -1.
        if not lines[at].startswith("STARTCHAR") or lines[at + 1] == "ENCODING -1":
            at += 1
            continue
        glyph = []
        while not lines[at].startswith("BITMAP"):
            key, *values = lines[at].split()
            if key == "DWIDTH":
                values = [str(int(value) * factor) for value in values]
            elif key == "BBX":
                values = [str(int(value) * factor) for value in values]
            glyph.append(" ".join([key] + values))
            at += 1
        glyph.append("BITMAP")
        at += 1
        width = int(next(line for line in glyph if line.startswith("BBX")).split()[1]) // factor
        while lines[at] != "ENDCHAR":
            bits = bin(int(lines[at], 16))[2:].zfill(len(lines[at]) * 4)[:width]
            wide = "".join(bit * factor for bit in bits)
            wide += "0" * (-len(wide) % 8)
            row = f"{int(wide, 2):0{len(wide) // 4}X}" if wide else ""
            glyph += [row] * factor
            at += 1
        glyph.append("ENDCHAR")
        glyphs.append(glyph)
        at += 1
    out.append(f"CHARS {len(glyphs)}")
    for glyph in glyphs:
        out += glyph
    out.append("ENDFONT")
    with open(target, "w") as file:
        file.write("\n".join(out) + "\n")


def check_fnt(data, offset, face, factor):
    """Fails unless the font resource at offset is the 6 x 12 cell of 256
    characters enlarged factor times."""
    version, = struct.unpack_from("<H", data, offset)
    pixel_width, pixel_height = struct.unpack_from("<HH", data, offset + 86)
    first, last = data[offset + 95], data[offset + 96]
    face_at, = struct.unpack_from("<I", data, offset + 105)
    name = bytes(data[offset + face_at:data.index(0, offset + face_at)]).decode("latin-1")
    table = offset + (148 if version == 0x300 else 118)
    entry = 6 if version == 0x300 else 4
    widths = {struct.unpack_from("<H", data, table + entry * i)[0] for i in range(last - first + 1)}
    problems = []
    if (pixel_height, first, last, name) != (PIXEL_SIZE * factor, 0, 255, face):
        problems.append(f"height {pixel_height}, characters {first}-{last}, face {name!r}")
    if pixel_width != CELL_WIDTH * factor or widths != {CELL_WIDTH * factor}:
        problems.append(f"cell width {pixel_width}, character widths {sorted(widths)}")
    if problems:
        sys.exit("make_oem_font: the font came out wrong: " + "; ".join(problems))


def patch_fon(data, face, factor):
    """Sets the character set and pitch in each font and its font directory entry."""
    if data[:2] != b"MZ":
        sys.exit("make_oem_font: fontforge did not write a .fon")
    ne, = struct.unpack_from("<I", data, 0x3C)
    table = ne + struct.unpack_from("<H", data, ne + 0x24)[0]
    shift, = struct.unpack_from("<H", data, table)
    at = table + 2
    fonts = 0
    while True:
        kind, count = struct.unpack_from("<HH", data, at)
        if kind == 0:
            break
        at += 8
        for _ in range(count):
            start = struct.unpack_from("<H", data, at)[0] << shift
            at += 12
            if kind == 0x8008:  # FONT
                patch_fnt_header(data, start)
                check_fnt(data, start, face, factor)
                fonts += 1
            elif kind == 0x8007:  # FONTDIR: a count, then per font its
                # ordinal and a copy of its header.
                for i in range(struct.unpack_from("<H", data, start)[0]):
                    if i > 0:
                        sys.exit("make_oem_font: more than one font in the directory")
                    patch_fnt_header(data, start + 4)
    if fonts != 1:
        sys.exit(f"make_oem_font: {fonts} fonts in the file, expected one")


def write_fon(font, face, factor, output, work):
    font.fontname = face.replace(" ", "")
    font.familyname = face
    font.fullname = face
    made = os.path.join(work, "font.fon")
    font.generate(made, bitmap_type="fon")
    with open(made, "rb") as file:
        data = bytearray(file.read())
    patch_fon(data, face, factor)
    with open(output, "wb") as file:
        file.write(data)


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: make_oem_font.py <terminus.otb> <face name> <out.fon> "
                 "[<out enlarged 2 times.fon> ...]")
    source, face, *outputs = sys.argv[1:]
    font = open_quietly(source)
    missing = [f"U+{point:04X}" for point in code_points() if point not in font]
    if missing:
        sys.exit("make_oem_font: the font lacks " + ", ".join(missing))
    with tempfile.TemporaryDirectory() as work:
        table = os.path.join(work, "cp437.txt")
        with open(table, "w") as lines:
            for byte, point in enumerate(code_points()):
                lines.write(f"0x{byte:02X} 0x{point:04X}\n")
        font.encoding = fontforge.loadEncodingFile(table, "InstallPrCP437")
        keep_strike(font, PIXEL_SIZE)
        write_fon(font, face, 1, outputs[0], work)
        strike = os.path.join(work, "strike")
        font.generate(strike, bitmap_type="bdf")
        for factor, output in enumerate(outputs[1:], start=2):
            enlarged = os.path.join(work, f"enlarged-{factor}.bdf")
            enlarged_bdf(f"{strike}-{PIXEL_SIZE}.bdf", enlarged, factor)
            write_fon(fontforge.open(enlarged), face, factor, output, work)


main()
