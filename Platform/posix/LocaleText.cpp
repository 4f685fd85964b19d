// Text by the C library's locale, which the program takes from the user's
// variables at start-up; its wide characters hold any code point.
#include "Platform/LocaleText.h"

#include "Platform/WideText.h"

#include <cwchar>
#include <cwctype>

namespace {

// Bytes that are not valid UTF-8 stay as their stand-ins (see WideText.h), so
// a name that is not valid text still compares and lower-cases without loss.
std::wstring Fold(const std::string& Text) {
    std::wstring Wide = Widen(Text);
    for (wchar_t& W : Wide)
        if (!IsRawByte(W))
            W = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(W)));
    return Wide;
}

} // namespace

int CompareTextIgnoreCase(const std::string& A, const std::string& B) {
    std::wstring FoldedA = Fold(A);
    std::wstring FoldedB = Fold(B);
    if (FoldedA == FoldedB)
        return 0;
    int Order = std::wcscoll(FoldedA.c_str(), FoldedB.c_str());
    if (Order != 0)
        return Order;
    return FoldedA < FoldedB ? -1 : 1;
}

std::string LowerCase(const std::string& Text) {
    return Narrow(Fold(Text));
}
