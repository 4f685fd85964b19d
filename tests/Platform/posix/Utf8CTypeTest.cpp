#include "Platform/TUtf8CType.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cwchar>

namespace {

// The wide character the thread's locale makes of the UTF-8 bytes of "é",
// or WEOF when it takes them for something else.
wint_t DecodeEAcute() {
    std::mbstate_t State{};
    wchar_t Wide = 0;
    const size_t Length = std::mbrtowc(&Wide, "\xc3\xa9", 2, &State);
    return Length == 2 ? wint_t(Wide) : WEOF;
}

} // namespace

// Under LANG=C the C library takes each byte for a character of its own; the
// library's entry names need UTF-8 while the object lives, and only then.
TEST(Utf8CType, ConvertsAsUtf8WhileItLivesUnderAnyLocale) {
    const std::string Saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    EXPECT_NE(DecodeEAcute(), wint_t(0xE9));
    {
        TUtf8CType Utf8;
        EXPECT_EQ(DecodeEAcute(), wint_t(0xE9));
    }
    EXPECT_NE(DecodeEAcute(), wint_t(0xE9));
    EXPECT_EQ(MB_CUR_MAX, 1u);
    std::setlocale(LC_ALL, Saved.c_str());
}
