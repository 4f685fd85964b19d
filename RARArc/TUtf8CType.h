#pragma once

#include <locale.h>

// Makes the calling thread convert between wide and multibyte text as UTF-8
// while the object lives, keeping every other locale category as it was.
// The UnRAR library converts entry names with the C library's locale, so
// without this a name outside ASCII would be mangled under LANG=C.
class TUtf8CType {
public:
    TUtf8CType();
    ~TUtf8CType();
    TUtf8CType(const TUtf8CType&) = delete;
    TUtf8CType& operator=(const TUtf8CType&) = delete;

private:
    locale_t FUtf8 = nullptr;
    locale_t FPrevious = nullptr;
};
