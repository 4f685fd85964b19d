#pragma once

// Runs the unrar command, the extractor the component is measured against.

#include <string>

struct TUnrarRun {
    // unrar's exit status; -1 when it did not end normally, 124 when it was
    // stopped for taking too long.
    int ExitCode = -1;
    // What it wrote (errors only: it runs with -idq).
    std::string Output;
};

// `unrar x` of Archive into Target (which it creates), overwriting and
// answering yes to everything, with Password ("" for none: no password is
// asked for), under a UTF-8 locale and with no input. Like the library
// interface the component uses, it extracts every version of a file.
TUnrarRun RunUnrar(const std::string& Archive, const std::string& Password,
                   const std::string& Target);
