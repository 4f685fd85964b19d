// The component against the unrar command, on a fixed set of archives
// damaged in seeded ways. Wherever unrar finds fault (exits with an error or
// extracts other bytes), the component must not report success without a
// single error: the installer would tell its user that a broken release was
// installed whole. Each such silent case is listed with what it takes to
// make it again, and its archive is kept under the build folder.
//
// DIFFERENTIAL_REPORT_ONLY=1 prints the findings and the summary without
// failing, to measure a change to the library.

#include "tests/differential/DifferentialCase.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// Keeps the archive of a silent case, with its report, under the build folder.
void KeepFind(const TCase& Case, const std::string& Text) {
    std::string Kind = Case.Kind->Name;
    for (char& C : Kind)
        if (!isalnum(static_cast<unsigned char>(C)))
            C = '-';
    const std::string Folder = std::string(DIFFERENTIAL_FINDS_DIR) + "/" +
                               std::to_string(Case.Index) + "-" + Case.Base->Name + "-" + Kind;
    for (const TVolume& Volume : Case.Volumes)
        WriteFile(Folder + "/" + Volume.Name, Volume.Bytes);
    WriteFile(Folder + "/case.txt", Text);
}

struct TTally {
    size_t Cases = 0;
    size_t Silent = 0;
    size_t BothErrors = 0;
    size_t OnlyComponentErrors = 0;
    std::map<std::string, size_t> SilentByKind;
    std::map<std::string, size_t> SilentByBase;
    std::map<std::string, size_t> OnlyComponentErrorsByBase;

    void Add(const TCase& Case, const TOutcome& Outcome) {
        ++Cases;
        if (Outcome.Silent()) {
            ++Silent;
            ++SilentByKind[Case.Kind->Name];
            ++SilentByBase[Case.Base->Name];
        } else if (Outcome.Component.ReportedError()) {
            if (Outcome.UnrarReportedError()) {
                ++BothErrors;
            } else {
                ++OnlyComponentErrors;
                ++OnlyComponentErrorsByBase[Case.Base->Name];
            }
        }
    }
};

std::string List(const std::map<std::string, size_t>& Counts) {
    std::string Text;
    for (const auto& [Name, Count] : Counts)
        Text += (Text.empty() ? "" : ", ") + Name + " " + std::to_string(Count);
    return Text.empty() ? "none" : Text;
}

bool ReportOnly() {
    const char* Value = std::getenv("DIFFERENTIAL_REPORT_ONLY");
    return Value && *Value && std::string(Value) != "0";
}

TEST(Differential, ComponentReportsAnErrorWhereverUnrarFindsFault) {
    const auto Started = std::chrono::steady_clock::now();
    TTempDir Work;
    const std::vector<TBaseArchive> Bases = MakeBaseArchives(Work.Path());
    const std::vector<TCase> Cases = MakeCases(Bases);
    fs::remove_all(DIFFERENTIAL_FINDS_DIR);

    TTally Tally;
    for (const TCase& Case : Cases) {
        TOutcome Outcome = RunCase(Case, Work / "case");
        // The check means nothing unless unrar extracts every sound archive
        // whole.
        if (Case.Sound()) {
            const std::string Lost = CompareTrees(Case.Base->Source, Work / "case/unrar");
            EXPECT_TRUE(Outcome.Unrar.ExitCode == 0 && Lost.empty())
                << Outcome.Report(Case) << "unrar's tree against the packed one:\n"
                << Lost;
        }
        Tally.Add(Case, Outcome);
        if (Outcome.Silent()) {
            std::string Text = Outcome.Report(Case);
            printf("silent %s", Text.c_str());
            KeepFind(Case, Text);
        } else if (ReportOnly() && Outcome.Component.ReportedError() &&
                   !Outcome.UnrarReportedError()) {
            // Stricter than unrar: worth a look when measuring, not a fault.
            printf("only the component reports an error in %s", Outcome.Report(Case).c_str());
        }
    }

    const double Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - Started).count();
    printf("differential: %zu cases, %zu silent, %zu both report errors, %zu only the component "
           "reports an error, %.1f s\n",
           Tally.Cases, Tally.Silent, Tally.BothErrors, Tally.OnlyComponentErrors, Seconds);
    printf("silent cases by mutation: %s\n", List(Tally.SilentByKind).c_str());
    printf("silent cases by base archive: %s\n", List(Tally.SilentByBase).c_str());
    printf("cases where only the component reports an error, by base archive: %s\n",
           List(Tally.OnlyComponentErrorsByBase).c_str());
    fflush(stdout);
    if (!ReportOnly()) {
        EXPECT_EQ(Tally.Silent, 0u)
            << "silent cases are listed above; their archives are in " << DIFFERENTIAL_FINDS_DIR;
    }
}

} // namespace
