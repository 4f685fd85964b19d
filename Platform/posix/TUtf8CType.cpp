/*
 * Switches only the calling thread's character classification to C.UTF-8, keeping the rest of its
 * locale, for the object's lifetime; on any failure nothing changes and the destructor does
 * nothing.
 */
#include "Platform/TUtf8CType.h"

#include <locale.h>

struct TUtf8CType::TLocales {
    locale_t Utf8 = nullptr;
    locale_t Previous = nullptr;
};

TUtf8CType::TUtf8CType() {
    // Allocated first: nothing may fail once the thread's locale is switched.
    auto Locales = std::make_unique<TLocales>();
    locale_t Base = duplocale(uselocale(nullptr));
    if (!Base)
        return;
    // On success newlocale takes Base over, so Base is freed only when the call fails.
    Locales->Utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", Base);
    if (!Locales->Utf8) {
        freelocale(Base);
        return;
    }
    Locales->Previous = uselocale(Locales->Utf8);
    FLocales = std::move(Locales);
}

TUtf8CType::~TUtf8CType() {
    if (!FLocales)
        return;
    uselocale(FLocales->Previous);
    freelocale(FLocales->Utf8);
}
