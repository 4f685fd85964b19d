#include "RARArc/TUtf8CType.h"

TUtf8CType::TUtf8CType() {
    locale_t Current = uselocale(nullptr);
    locale_t Base = duplocale(Current);
    if (!Base)
        return;
    FUtf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", Base);
    if (!FUtf8) {
        // Without a UTF-8 locale on the system the thread keeps its own.
        freelocale(Base);
        return;
    }
    FPrevious = uselocale(FUtf8);
}

TUtf8CType::~TUtf8CType() {
    if (!FUtf8)
        return;
    uselocale(FPrevious);
    freelocale(FUtf8);
}
