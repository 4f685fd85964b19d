#!/usr/bin/env python3
"""Checks a screenshot of the window's client area against the design.

    caption_ink.py <client area screenshot> <picture> <design table>
    caption_ink.py --viewer [--scale <factor>] <client area screenshot> <design table>
    caption_ink.py --focused <name> <client area screenshot> <picture> <design table>
    caption_ink.py --scale <factor> <client area screenshot> <picture> <design table>
    caption_ink.py --bold [--scale <factor>] <client area screenshot> <picture> <design table>

The design table is what DesignTable.exe prints from the program's own table
(Installer/FormDesign.cpp): each control's name, kind, place, size, whether the
main page shows it, and its text.

The first form checks the captions of the main page against the window's
picture: every pixel that differs from the picture is a caption's ink. Each
caption's ink must lie in its designed box, start at its designed left edge,
and span its designed width within 15% (the title's width follows the
release's title, so only its place is checked); no ink may lie outside the
boxes.

The second checks the viewer showing the sample release's noc.nfo, whose
frame is drawn with the double vertical line (0xBA) down both sides: in the
text view's area (a few pixels in from its edges) some column of ink must run
unbroken for at least 150 pixels, which it does only when the characters of
adjacent lines touch.

The third checks the main page with a command caption given the keyboard:
that caption alone is lit (white ink) and has a dotted focus rectangle a pixel
or two around its text; the other commands are unlit and without one.

The fourth is the first at a whole factor of the design's scale: the
picture (normally the 100% screenshot) is enlarged by whole pixels, each
pixel a factor x factor square, and the captions' designed boxes are scaled
by the factor. Outside the caption boxes the window must be exactly that
enlargement; each caption's ink must lie in its scaled box.

The fifth checks that the main page's captions, all bold by design, are drawn
bold: in each caption's ink the commonest width of a horizontal run of ink
(a vertical stroke's width) is at least 2 pixels; a regular face at the
designed 11 pixels has strokes 1 pixel wide.

Images in any format ImageMagick's convert reads."""
import subprocess
import sys
from collections import Counter

# The caption whose text, and so its width, is the release's title.
TITLE = "Header"


def design(path):
    """The design table's controls: name -> (kind, left, top, width, height,
    shown on the main page, text), in creation order."""
    controls = {}
    with open(path, encoding="utf-8") as table:
        for line in table:
            fields = line.rstrip("\r\n").split("\t")
            if fields[0] == "client":
                continue
            name, kind, left, top, width, height, shown = fields[:7]
            text = fields[7] if len(fields) > 7 else ""
            controls[name] = (kind, int(left), int(top), int(width), int(height), shown == "1", text)
    if not controls:
        raise SystemExit(f"caption_ink: no controls in the design table {path}")
    return controls


def main_page_captions(controls):
    """Name, left, top, width, height, whether the width is the designed one,
    for the captions the main page shows."""
    return [(name, left, top, width, height, name != TITLE)
            for name, (kind, left, top, width, height, shown, _) in controls.items()
            if kind == "TextCaption" and shown]


def pixels(path, factor=1):
    enlarge = ["-scale", f"{factor * 100}%"] if factor != 1 else []
    data = subprocess.run(["convert", path, "-alpha", "off", *enlarge, "-depth", "8", "ppm:-"],
                          check=True, capture_output=True).stdout
    magic, width, height, _, body = data.split(maxsplit=4)
    assert magic == b"P6"
    return int(width), int(height), body


def ink_of(shot_path, picture_path, factor=1):
    """The screenshot's pixels that differ from the picture (enlarged by the
    factor), and the screenshot's width and bytes."""
    width, height, shot = pixels(shot_path)
    picture_width, picture_height, picture = pixels(picture_path, factor)
    ink = set()
    for y in range(min(height, picture_height)):
        for x in range(min(width, picture_width)):
            i, j = 3 * (y * width + x), 3 * (y * picture_width + x)
            if shot[i:i + 3] != picture[j:j + 3]:
                ink.add((x, y))
    return ink, width, shot


def scaled(captions, factor):
    return [(name, left * factor, top * factor, width * factor, height * factor, fixed)
            for name, left, top, width, height, fixed in captions]


def main(shot_path, picture_path, design_path, factor=1):
    captions = scaled(main_page_captions(design(design_path)), factor)
    ink, _, _ = ink_of(shot_path, picture_path, factor)
    failures = []
    claimed = set()
    for name, left, top, designed, tall, fixed_width in captions:
        right = left + (int(designed * 1.15) if fixed_width else 400 * factor)
        # A caption's ink ends before the next caption on its row begins.
        for _, other_left, other_top, _, _, _ in captions:
            if other_top == top and left < other_left <= right + 2:
                right = other_left - 3
        box = {(x, y) for (x, y) in ink
               if left - 2 * factor <= x <= right + 2 * factor
               and top - 2 * factor <= y <= top + tall + 2 * factor}
        claimed |= box
        if not box:
            failures.append(f"{name}: no ink in its box at {left},{top}")
            continue
        xs = [x for x, _ in box]
        ys = [y for _, y in box]
        span = max(xs) - left + 1
        print(f"caption {name!r}: ink {min(xs)},{min(ys)} to {max(xs)},{max(ys)}; "
              f"width {span} of {designed} designed")
        if min(xs) > left + 3 * factor:
            failures.append(f"{name}: ink starts at x={min(xs)}, designed left edge {left}")
        if min(ys) < top or max(ys) >= top + tall:
            failures.append(f"{name}: ink rows {min(ys)} to {max(ys)} outside {top} to {top + tall - 1}")
        if fixed_width and not designed * 0.85 <= span + 1 <= designed * 1.15:
            failures.append(f"{name}: ink {span} pixels wide, designed {designed} (within 15%)")
    stray = ink - claimed
    if stray:
        xs = [x for x, _ in stray]
        ys = [y for _, y in stray]
        failures.append(f"{len(stray)} pixels of ink outside every caption, within "
                        f"{min(xs)},{min(ys)} to {max(xs)},{max(ys)}")
    for failure in failures:
        print("caption ink: " + failure, file=sys.stderr)
    return 1 if failures else 0


def bold(shot_path, picture_path, design_path, factor=1):
    ink, _, _ = ink_of(shot_path, picture_path, factor)
    failures = []
    for name, left, top, width, tall, fixed_width in scaled(main_page_captions(design(design_path)), factor):
        right = left + (int(width * 1.15) if fixed_width else 400 * factor)
        runs = Counter()
        for y in range(top, top + tall):
            run = 0
            for x in range(left - 2, right + 3):
                if (x, y) in ink:
                    run += 1
                elif run:
                    runs[run] += 1
                    run = 0
        if not runs:
            failures.append(f"{name}: no ink")
            continue
        stroke = runs.most_common(1)[0][0]
        print(f"caption {name!r}: commonest stroke {stroke} pixels wide "
              f"(runs {dict(sorted(runs.items())[:6])})")
        if stroke < 2 * factor:
            failures.append(f"{name}: strokes {stroke} pixel wide, not bold")
    for failure in failures:
        print("caption ink: " + failure, file=sys.stderr)
    return 1 if failures else 0


def viewer(shot_path, design_path, factor=1):
    width, _, shot = pixels(shot_path)
    views = [control for control in design(design_path).values() if control[0] == "TextView"]
    if len(views) != 1:
        raise SystemExit("caption_ink: the design table has no one text view")
    _, view_left, view_top, view_width, view_height, _, _ = (
        value * factor if isinstance(value, int) else value for value in views[0])
    # Inside the view, clear of any edge it may draw and of its scroll bar;
    # the background is the area's commonest colour.
    left, top = view_left + 4 * factor, view_top + 4 * factor
    right, bottom = view_left + view_width - 24 * factor, view_top + view_height - 4 * factor
    colours = Counter(bytes(shot[3 * (y * width + x):3 * (y * width + x) + 3])
                      for y in range(top, bottom) for x in range(left, right))
    background = colours.most_common(1)[0][0]
    longest, where = 0, 0
    for x in range(left, right):
        run = 0
        for y in range(top, bottom):
            i = 3 * (y * width + x)
            run = run + 1 if shot[i:i + 3] != background else 0
            if run > longest:
                longest, where = run, x
    print(f"viewer: the longest unbroken column of ink is {longest} pixels, at x={where}")
    if longest < 150 * factor:
        print(f"viewer: the lines' characters do not touch (no column of ink runs "
              f"{150 * factor} pixels)", file=sys.stderr)
        return 1
    return 0


def focused(name, shot_path, picture_path, design_path):
    """The caption with the keyboard is lit and framed; no other command is."""
    ink, width, shot = ink_of(shot_path, picture_path)
    failures = []
    for caption, left, top, designed, tall, _ in main_page_captions(design(design_path)):
        if caption == TITLE:
            continue
        text = [(x, y) for (x, y) in ink if left <= x < left + designed * 1.15 and top <= y < top + tall]
        white = sum(1 for (x, y) in text if shot[3 * (y * width + x):3 * (y * width + x) + 3] == b"\xff\xff\xff")
        right = max((x for x, _ in text), default=left)
        # The focus rectangle runs a pixel above the text's box and along its
        # bottom edge, from two pixels left of it to two right of its ink; it
        # is dotted, so every other pixel differs from the picture.
        edge = range(left - 2, right + 2)
        above = sum(1 for x in edge if (x, top - 1) in ink) / len(edge)
        below = sum(1 for x in edge if (x, top + tall) in ink) / len(edge)
        framed = above >= 0.35 and below >= 0.35
        print(f"caption {caption!r}: {white} white pixels of ink, "
              f"frame above {above:.0%}, below {below:.0%}")
        if caption == name:
            if not white:
                failures.append(f"{caption}: has the keyboard but is not lit")
            if not framed:
                failures.append(f"{caption}: has the keyboard but no focus rectangle")
        else:
            if white:
                failures.append(f"{caption}: lit without the keyboard")
            if framed:
                failures.append(f"{caption}: a focus rectangle without the keyboard")
    for failure in failures:
        print("caption ink: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    if sys.argv[1] == "--viewer":
        if sys.argv[2] == "--scale":
            sys.exit(viewer(sys.argv[4], sys.argv[5], int(sys.argv[3])))
        sys.exit(viewer(sys.argv[2], sys.argv[3]))
    if sys.argv[1] == "--scale":
        sys.exit(main(sys.argv[3], sys.argv[4], sys.argv[5], int(sys.argv[2])))
    if sys.argv[1] == "--bold":
        if sys.argv[2] == "--scale":
            sys.exit(bold(sys.argv[4], sys.argv[5], sys.argv[6], int(sys.argv[3])))
        sys.exit(bold(sys.argv[2], sys.argv[3], sys.argv[4]))
    if sys.argv[1] == "--focused":
        sys.exit(focused(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]))
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
