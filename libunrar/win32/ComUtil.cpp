// The two text conversions of the compiler support library's <comutil.h>.
// mingw-w64 declares them but ships no definition, and the library's Windows
// version check uses _bstr_t, whose inline members call them.
#include <comutil.h>
#include <windows.h>

namespace _com_util {

BSTR WINAPI ConvertStringToBSTR(const char* Source) {
    if (!Source)
        return nullptr;
    const int Length = MultiByteToWideChar(CP_ACP, 0, Source, -1, nullptr, 0);
    if (Length <= 0)
        return nullptr;
    // The count includes the terminating NUL, which SysAllocStringLen adds.
    BSTR Text = SysAllocStringLen(nullptr, UINT(Length - 1));
    if (Text)
        MultiByteToWideChar(CP_ACP, 0, Source, -1, Text, Length);
    return Text;
}

char* WINAPI ConvertBSTRToString(BSTR Source) {
    if (!Source)
        return nullptr;
    const int Length = WideCharToMultiByte(CP_ACP, 0, Source, -1, nullptr, 0, nullptr, nullptr);
    if (Length <= 0)
        return nullptr;
    // _bstr_t frees the result with delete[].
    char* Text = new char[size_t(Length)];
    WideCharToMultiByte(CP_ACP, 0, Source, -1, Text, Length, nullptr, nullptr);
    return Text;
}

} // namespace _com_util
