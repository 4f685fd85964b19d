#pragma once

// The ways the differential check damages an archive, as one table: each
// kind makes a given number of cases from every base archive, each case from
// its own seeded random numbers.

#include "tests/differential/BaseArchives.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

// Damages Volumes (the whole set, first volume first, which stays) for the
// Variant-th case of a kind. Returns what it changed, in words a developer
// can redo by hand; nullopt when the kind has nothing to damage in this set
// (then the case is left out).
using TMutate = std::optional<std::string> (*)(std::vector<TVolume>& Volumes, unsigned Variant,
                                               std::mt19937& Random);

struct TMutationKind {
    const char* Name;
    // Cases made from every base archive.
    unsigned Variants;
    TMutate Mutate;
};

// The first kind leaves the archive as it is.
extern const std::vector<TMutationKind> MutationKinds;
