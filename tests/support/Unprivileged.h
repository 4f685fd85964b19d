#pragma once

// Permission bits do not deny root. Run as root, this runs the current test
// again in a child process as an unprivileged user, checks that it passed
// and returns true: the caller then returns. Otherwise it returns false and
// the caller runs its body, where unreadable files are unreadable.
bool RanAsUnprivilegedChild();
