#pragma once

#include <string>
#include <vector>

// A sorted list of names compared without regard to letter case under the
// user's locale (CompareTextIgnoreCase). Adding a name equal to one already
// present leaves the list unchanged; lookups are binary searches.
class TNameList {
public:
    // Adds Name in its sorted place; returns false when an equal name was there.
    bool Add(const std::string& Name);
    bool Contains(const std::string& Name) const;
    void Clear() { FNames.clear(); }
    // Replaces the contents with the names of Other (the names, not the object).
    void Assign(const TNameList& Other) { FNames = Other.FNames; }

    bool Empty() const { return FNames.empty(); }
    size_t Count() const { return FNames.size(); }
    const std::string& operator[](size_t Index) const { return FNames[Index]; }
    const std::vector<std::string>& Names() const { return FNames; }

private:
    std::vector<std::string> FNames;
};
