// Text by the user's default locale, through the system's own comparison and
// lower-casing.
#include "Platform/LocaleText.h"

#include "Platform/WideText.h"

#include <windows.h>

namespace {

std::wstring Lower(std::wstring Text) {
    if (!Text.empty())
        CharLowerBuffW(Text.data(), DWORD(Text.size()));
    return Text;
}

} // namespace

int CompareTextIgnoreCase(const std::string& A, const std::string& B) {
    const std::wstring WideA = Widen(A);
    const std::wstring WideB = Widen(B);
    const int Order = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, WideA.c_str(),
                                     int(WideA.size()), WideB.c_str(), int(WideB.size()));
    if (Order != 0 && Order != CSTR_EQUAL)
        return Order - CSTR_EQUAL;
    // The locale's order ignores some characters (and the stand-ins of bytes
    // that are not text): names equal but for those stay apart, by their
    // lower-case code units, as the file system keeps them apart.
    const std::wstring LowerA = Lower(WideA);
    const std::wstring LowerB = Lower(WideB);
    if (LowerA == LowerB)
        return 0;
    return LowerA < LowerB ? -1 : 1;
}

std::string LowerCase(const std::string& Text) {
    return Narrow(Lower(Widen(Text)));
}
