#pragma once

#include <cstdlib>

// The tests of drives run in the Wine prefix that tests/windows/wine_tests.sh
// makes: C: labelled SYSTEM, a removable A:, a CD-ROM D: labelled INSTALLCD
// and a network N: on \\server\share, and no other drive. Elsewhere they are
// skipped with this reason.
inline bool InPreparedPrefix() {
    return std::getenv("INSTALLPR_WINE_DRIVES") != nullptr;
}

#define SKIP_UNLESS_PREPARED_PREFIX()                                                              \
    if (!InPreparedPrefix())                                                                       \
    GTEST_SKIP() << "needs the drives of the Wine prefix made by tests/windows/wine_tests.sh"
