#include "tests/differential/DifferentialCase.h"

#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// Every case draws its random numbers from this seed and its own index, so
// the same cases are made on every run and any one can be made alone.
constexpr uint32_t CaseSeed = 20240512;

// Lines of Text joined with " | ", blank ones left out.
std::string OneLine(const std::string& Text) {
    std::string Joined;
    size_t From = 0;
    while (From < Text.size()) {
        size_t To = std::min(Text.find('\n', From), Text.size());
        if (To > From)
            Joined += (Joined.empty() ? "" : " | ") + Text.substr(From, To - From);
        From = To + 1;
    }
    return Joined;
}

} // namespace

std::string TCase::Describe() const {
    std::string Locked = Base->Password.empty() ? "" : " (password " + Base->Password + ")";
    return "case " + std::to_string(Index) + ": base " + Base->Name + Locked + ", " + Kind->Name +
           ": " + Detail;
}

bool TOutcome::Silent() const {
    return !Component.ReportedError() && (UnrarReportedError() || !Differences.empty());
}

std::string TOutcome::Report(const TCase& Case) const {
    std::string Text = Case.Describe() + "\n  unrar exit " + std::to_string(Unrar.ExitCode);
    if (!Unrar.Output.empty())
        Text += ", said: " + OneLine(Unrar.Output);
    Text += "\n  component: Extract() " + std::string(Component.Extracted ? "true" : "false") +
            ", events:";
    for (const std::string& Event : Component.Events)
        Text += " [" + OneLine(Event) + "]";
    if (!Differences.empty())
        Text += "\n  component's tree against unrar's:\n" + Differences;
    return Text + "\n";
}

std::vector<TCase> MakeCases(const std::vector<TBaseArchive>& Bases) {
    std::vector<TCase> Cases;
    // The index counts the cases a kind left out too, so a case keeps its
    // seed whatever the other bases hold.
    size_t Index = 0;
    for (const TBaseArchive& Base : Bases)
        for (const TMutationKind& Kind : MutationKinds)
            for (unsigned Variant = 0; Variant < Kind.Variants; ++Variant, ++Index) {
                std::seed_seq Seed{CaseSeed, static_cast<uint32_t>(Index)};
                std::mt19937 Random(Seed);
                std::vector<TVolume> Volumes = Base.Volumes;
                if (auto Detail = Kind.Mutate(Volumes, Variant, Random))
                    Cases.push_back({Index, &Base, &Kind, *Detail, std::move(Volumes)});
            }
    return Cases;
}

TOutcome RunCase(const TCase& Case, const std::string& Folder) {
    fs::remove_all(Folder);
    for (const TVolume& Volume : Case.Volumes)
        WriteFile(Folder + "/archive/" + Volume.Name, Volume.Bytes);
    const std::string Archive = Folder + "/archive/" + Case.Volumes.front().Name;
    fs::create_directories(Folder + "/component");

    TOutcome Outcome;
    Outcome.Unrar = RunUnrar(Archive, Case.Base->Password, Folder + "/unrar");
    Outcome.Component = RunComponent(Archive, Case.Base->Password, Folder + "/component");
    Outcome.Differences = CompareTrees(Folder + "/unrar", Folder + "/component");
    return Outcome;
}
