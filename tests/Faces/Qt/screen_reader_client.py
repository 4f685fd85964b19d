#!/usr/bin/python3
"""A screen reader's part in the window tests: starts the installer on the
accessibility bus of the D-Bus session it runs in and uses the window through
AT-SPI alone, as a screen reader user does, with no mouse and no keys.

It finds the program's window, lists its shown push buttons (which must be the
main page's commands), opens the noc.nfo view and reads its text, which must be
the file's code page 437 text as Unicode, comes back with Ok, presses Install,
answers every message box with its OK button, and waits for the main page to
come back. Then it prints "installed" and waits for the program to end (the
test closes it), and exits with the program's exit code.

Usage: screen_reader_client.py <program> <release folder>
Every step has a time limit; a step that fails prints "FAILED: <why>", ends
the program and exits with 1.
"""
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TITLE = "Night Owl Crew Installer 1998"
MAIN_PAGE = ["Install", "View noc.nfo", "View file_id.diz", "Destination"]
STEP_LIMIT = 20
INSTALL_LIMIT = 60

program_path, release = sys.argv[1], sys.argv[2]
program = subprocess.Popen(
    [program_path], cwd=release, env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
started = time.monotonic()


def say(text):
    print(f"{time.monotonic() - started:6.2f} s  {text}", flush=True)


def fail(reason):
    say(f"FAILED: {reason}")
    program.kill()
    program.wait()
    sys.exit(1)


def wait_for(what, condition, limit=STEP_LIMIT):
    end = time.monotonic() + limit
    while True:
        result = condition()
        if result:
            return result
        if program.poll() is not None:
            fail(f"the program ended with code {program.returncode} while waiting for {what}")
        if time.monotonic() > end:
            fail(f"no {what} within {limit} s")
        time.sleep(0.02)


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def shown(node):
    """Whether the object is on the screen; an object that went away is not."""
    try:
        return node.get_state_set().contains(Atspi.StateType.SHOWING)
    except GLib.Error:
        return False


def shown_buttons(window):
    return [child for child in children(window)
            if child.get_role() == Atspi.Role.PUSH_BUTTON and shown(child)]


def button(parent, name):
    found = [child for child in shown_buttons(parent) if child.get_name() == name]
    return found[0] if found else None


def press(node):
    """Presses through the action interface, as a screen reader does."""
    with warnings.catch_warnings():
        # The name is the action's own, not its translation; libatspi marks
        # the call deprecated without a replacement in its Python binding.
        warnings.simplefilter("ignore", DeprecationWarning)
        names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    if "Press" not in names:
        fail(f"{node.get_name()!r} has no Press action, only {names}")
    say(f"press {node.get_name()!r}")
    Atspi.Action.do_action(node, names.index("Press"))


def application():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app is not None and app.get_process_id() == program.pid and app.get_child_count():
            return app
    return None


say(f"started {program_path} in {release} as process {program.pid}")
app = wait_for("application on the accessibility bus", application)
# Every question goes to the program: cached states would miss page changes.
app.set_cache_mask(Atspi.Cache.NONE)
say(f"found the application {app.get_name()!r}")
window = wait_for("main window", lambda: next(
    (w for w in children(app) if w.get_role() == Atspi.Role.FRAME and w.get_name().startswith(TITLE)),
    None))
names = [b.get_name() for b in shown_buttons(window)]
say(f"buttons shown: {names}")
if names != MAIN_PAGE:
    fail(f"the main page shows the buttons {names}, not {MAIN_PAGE}")

# The viewer's text, as the screen reader reads it.
press(button(window, "View noc.nfo"))
view = wait_for("text view", lambda: next(
    (c for c in children(window) if c.get_role() == Atspi.Role.TEXT and shown(c)
     and c.get_state_set().contains(Atspi.StateType.MULTI_LINE)), None))
text = Atspi.Text.get_text(view, 0, Atspi.Text.get_character_count(view))
with open(os.path.join(release, "noc.nfo"), "rb") as nfo:
    expected = nfo.read().decode("cp437").split("\r\n")
if expected and expected[-1] == "":
    expected.pop()
# The window shows an empty line as one space.
expected = [line or " " for line in expected]
lines = text.split("\n")
if lines != expected:
    wrong = next((i for i, (a, b) in enumerate(zip(lines, expected)) if a != b), min(len(lines), len(expected)))
    fail(f"the view reads {len(lines)} lines, the file has {len(expected)}; line {wrong + 1} "
         f"reads {lines[wrong] if wrong < len(lines) else None!r}, "
         f"not {expected[wrong] if wrong < len(expected) else None!r}")
say(f"the view reads the {len(lines)} lines of noc.nfo, {sum(map(len, lines))} characters")
press(wait_for("Ok on the view", lambda: button(window, "Ok")))
install = wait_for("Install on the main page again", lambda: button(window, "Install"))

press(install)
wait_for("start of the installation", lambda: not shown(install))
boxes = []


def installed():
    """Answers a shown message box, if any; true once the main page is back."""
    for box in children(app):
        if box.get_role() in (Atspi.Role.ALERT, Atspi.Role.DIALOG) and shown(box):
            texts = [c.get_name() for c in children(box) if c.get_role() == Atspi.Role.LABEL]
            ok = wait_for("OK in the box", lambda: next(
                (b for panel in [box] + children(box) for b in shown_buttons(panel)
                 if b.get_name() == "OK"), None))
            boxes.append(f"{box.get_name()}: {' '.join(texts)}")
            say(f"box {boxes[-1]!r}")
            press(ok)
            wait_for("the box to close", lambda: not shown(box))
            return False
    return button(window, "Install") is not None


wait_for("end of the installation", installed, INSTALL_LIMIT)
bar = next(c for c in children(window) if c.get_role() == Atspi.Role.PROGRESS_BAR)
value, maximum = Atspi.Value.get_current_value(bar), Atspi.Value.get_maximum_value(bar)
if not 0 < maximum == value:
    fail(f"the progress bar reads {value} of {maximum} after the last entry")
say(f"the progress bar read {value:g} of {maximum:g} after the last entry")
say(f"installed; boxes answered: {len(boxes)}")

try:
    program.wait(timeout=STEP_LIMIT)
except subprocess.TimeoutExpired:
    fail(f"the program did not end within {STEP_LIMIT} s of the end of the installation")
say(f"the program ended with code {program.returncode}")
sys.exit(program.returncode)
