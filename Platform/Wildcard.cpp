#include "Platform/Wildcard.h"

#include "Platform/Utf8.h"

namespace {

// The length of the character that starts at Name[Index].
size_t CharacterLength(const std::string& Name, size_t Index) {
    char32_t Code;
    const size_t Length = DecodeUtf8(Name, Index, Code);
    return Length == 0 ? 1 : Length;
}

} // namespace

bool MatchesWildcard(const std::string& Pattern, const std::string& Name) {
    if (!Name.empty() && Name[0] == '.' && (Pattern.empty() || Pattern[0] != '.'))
        return false;
    // Walks both texts once; at a mismatch after a '*' that star takes one
    // more character and the walk resumes from there.
    size_t P = 0, N = 0;
    size_t StarP = std::string::npos, StarN = 0;
    while (N < Name.size()) {
        if (P < Pattern.size() && Pattern[P] == '*') {
            StarP = P++;
            StarN = N;
        } else if (P < Pattern.size() && Pattern[P] == '?') {
            ++P;
            N += CharacterLength(Name, N);
        } else if (P < Pattern.size() && Pattern[P] == Name[N]) {
            ++P;
            ++N;
        } else if (StarP != std::string::npos) {
            P = StarP + 1;
            StarN += CharacterLength(Name, StarN);
            N = StarN;
        } else {
            return false;
        }
    }
    while (P < Pattern.size() && Pattern[P] == '*')
        ++P;
    return P == Pattern.size();
}
