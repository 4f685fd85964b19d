#pragma once

#include <memory>

// Makes the calling thread convert between wide and multibyte text as UTF-8
// while the object lives, keeping every other locale category as it was.
// The UnRAR library converts entry names with the C library's locale, so
// without this a name outside ASCII would be mangled under LANG=C. Where the
// system has no UTF-8 locale the thread keeps its own.
class TUtf8CType {
public:
    TUtf8CType();
    ~TUtf8CType();
    TUtf8CType(const TUtf8CType&) = delete;
    TUtf8CType& operator=(const TUtf8CType&) = delete;

private:
    // The system's locale objects: the UTF-8 one and the one it replaced.
    struct TLocales;
    std::unique_ptr<TLocales> FLocales;
};
