#!/usr/bin/env python3
"""Checks the captions of the main page in a screenshot of the window's client
area against the window's picture: every pixel that differs from the picture
is a caption's ink. Each caption's ink must lie in its designed box, start at
its designed left edge, and span its designed width within 15% (the title's
width follows the release's title, so only its place is checked); no ink may
lie outside the boxes.

    caption_ink.py <client area screenshot> <picture>

Both images in any format ImageMagick's convert reads."""
import subprocess
import sys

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


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
