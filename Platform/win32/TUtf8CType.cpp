#include "Platform/TUtf8CType.h"

// On Windows the UnRAR library converts names with the system's wide calls,
// not with the C library's locale, so there is nothing to switch.
struct TUtf8CType::TLocales {};

TUtf8CType::TUtf8CType() = default;

TUtf8CType::~TUtf8CType() = default;
