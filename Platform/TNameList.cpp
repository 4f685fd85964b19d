/*
 * Keeps the names sorted by CompareTextIgnoreCase, so Add and Contains both find a name's place by
 * binary search.
 */
#include "Platform/TNameList.h"

#include "Platform/LocaleText.h"

#include <algorithm>

namespace {

bool Before(const std::string& A, const std::string& B) { return CompareTextIgnoreCase(A, B) < 0; }

} // namespace

bool TNameList::Add(const std::string& Name) {
    // lower_bound gives the first name not sorting before Name; only that name can compare equal
    // to it.
    auto Place = std::lower_bound(FNames.begin(), FNames.end(), Name, Before);
    if (Place != FNames.end() && CompareTextIgnoreCase(*Place, Name) == 0)
        return false;
    FNames.insert(Place, Name);
    return true;
}

bool TNameList::Contains(const std::string& Name) const {
    auto Place = std::lower_bound(FNames.begin(), FNames.end(), Name, Before);
    return Place != FNames.end() && CompareTextIgnoreCase(*Place, Name) == 0;
}
