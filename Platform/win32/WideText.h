#pragma once

#include <string>

// Text between the platform's interface (UTF-8) and the system's wide calls
// (UTF-16). A byte that is not valid UTF-8 becomes U+DC80..U+DCFF and back,
// so a name that is not valid text survives the way there and back; a lone
// surrogate from the system becomes its three-byte form.
std::wstring Widen(const std::string& Text);
std::string Narrow(const std::wstring& Wide);
