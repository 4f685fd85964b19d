#pragma once

// One case of the differential check: a base archive damaged one way, run
// through unrar and through the component side by side.

#include "tests/differential/BaseArchives.h"
#include "tests/differential/ComponentRun.h"
#include "tests/differential/Mutations.h"
#include "tests/differential/UnrarCommand.h"

#include <string>
#include <vector>

struct TCase {
    // The case's place among all the cases the kinds could make, which seeds
    // its random numbers.
    size_t Index = 0;
    const TBaseArchive* Base = nullptr;
    const TMutationKind* Kind = nullptr;
    std::string Detail;
    std::vector<TVolume> Volumes;

    // Whether the archive is a base archive as it was made.
    bool Sound() const { return Kind == &MutationKinds.front(); }
    // The base, the kind of damage and exactly what changed, on one line.
    std::string Describe() const;
};

struct TOutcome {
    TUnrarRun Unrar;
    TComponentRun Component;
    // How the component's tree differs from unrar's ("" when it does not).
    std::string Differences;

    // unrar's exit code 10 says only that no file was extracted, as for an
    // archive without entries: the trees tell whether anything was lost.
    bool UnrarReportedError() const { return Unrar.ExitCode != 0 && Unrar.ExitCode != 10; }
    // The component reported success, not a single error, where unrar
    // reported an error or extracted other bytes.
    bool Silent() const;
    // The case and both outcomes, for a developer to make it again.
    std::string Report(const TCase& Case) const;
};

// Every kind of damage times its variants, for every base archive, the same
// on every run (but for rar's random salts in encrypted archives).
std::vector<TCase> MakeCases(const std::vector<TBaseArchive>& Bases);

// Writes the case's archive under Folder (emptied first) and extracts it
// there with unrar and with the component.
TOutcome RunCase(const TCase& Case, const std::string& Folder);
