#!/usr/bin/env python3
"""Checks a screenshot of the window's client area.

    caption_ink.py <client area screenshot> <picture>
    caption_ink.py --viewer <client area screenshot>

The first form checks the captions of the main page against the window's picture: every pixel that differs from the picture
is a caption's ink. Each caption's ink must lie in its designed box, start at
its designed left edge, and span its designed width within 15% (the title's
width follows the release's title, so only its place is checked); no ink may
lie outside the boxes.

The second checks the viewer showing the sample release's noc.nfo, whose
frame is drawn with the double vertical line (0xBA) down both sides: in the
text view's area (8,8, 489 x 241, a few pixels in from its edges) some column of ink must run unbroken for
at least 150 pixels, which it does only when the characters of adjacent lines
touch.

Images in any format ImageMagick's convert reads."""
import subprocess
import sys
from collections import Counter

# Name, left, top, width, height, whether the width is the designed one.
CAPTIONS = [
    ("Install", 64, 256, 35, 13, True),
    ("View noc.nfo", 120, 256, 66, 13, True),
    ("View file_id.diz", 200, 256, 86, 13, True),
    ("Destination", 296, 256, 65, 13, True),
    ("title", 72, 160, 145, 20, False),
    ("Installing to c:\\tmp", 72, 192, 108, 13, True),
]


def pixels(path):
    data = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "ppm:-"],
                          check=True, capture_output=True).stdout
    magic, width, height, _, body = data.split(maxsplit=4)
    assert magic == b"P6"
    return int(width), int(height), body


def main(shot_path, picture_path):
    width, height, shot = pixels(shot_path)
    picture_width, picture_height, picture = pixels(picture_path)
    ink = set()
    for y in range(min(height, picture_height)):
        for x in range(min(width, picture_width)):
            i, j = 3 * (y * width + x), 3 * (y * picture_width + x)
            if shot[i:i + 3] != picture[j:j + 3]:
                ink.add((x, y))
    failures = []
    claimed = set()
    for name, left, top, designed, tall, fixed_width in CAPTIONS:
        right = left + (int(designed * 1.15) if fixed_width else 400)
        # A caption's ink ends before the next caption on its row begins.
        for _, other_left, other_top, _, _, _ in CAPTIONS:
            if other_top == top and left < other_left <= right + 2:
                right = other_left - 3
        box = {(x, y) for (x, y) in ink if left - 2 <= x <= right + 2 and top - 2 <= y <= top + tall + 2}
        claimed |= box
        if not box:
            failures.append(f"{name}: no ink in its box at {left},{top}")
            continue
        xs = [x for x, _ in box]
        ys = [y for _, y in box]
        span = max(xs) - left + 1
        print(f"caption {name!r}: ink {min(xs)},{min(ys)} to {max(xs)},{max(ys)}; "
              f"width {span} of {designed} designed")
        if min(xs) > left + 3:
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


def viewer(shot_path):
    width, _, shot = pixels(shot_path)
    # Inside the view, clear of any edge it may draw and of its scroll bar;
    # the background is the area's commonest colour.
    left, top, right, bottom = 8 + 4, 8 + 4, 8 + 489 - 24, 8 + 241 - 4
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
    if longest < 150:
        print("viewer: the lines' characters do not touch (no column of ink runs 150 pixels)",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "--viewer":
        sys.exit(viewer(sys.argv[2]))
    sys.exit(main(sys.argv[1], sys.argv[2]))
