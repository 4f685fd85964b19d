// What the library asks of the system for each entry it extracts, counted
// call by call (libunrar/patches/read-next-header-once.patch,
// local-zone-once.patch, one-stat-before-create.patch,
// isatty-only-over-devices.patch). Each count is the difference between
// extracting 110 and 10 small entries, divided by 100, so what opening and
// closing the archive cost drops out.

#include "RARArc/TArchiveHandle.h"
#include "TSystemCallLog.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <sys/ioctl.h>
#include <vector>

namespace {

// Extracts every entry of Archive into Target through the library, with TZ
// unset as on most desktops; gives the number of entries extracted and the
// code that ended the headers.
std::string ExtractAll(const std::string& Archive, const std::string& Target) {
    unsetenv("TZ");
    std::string Name = Archive;
    std::string Folder = Target;
    RAROpenArchiveData Open{};
    Open.ArcName = Name.data();
    Open.OpenMode = RAR_OM_EXTRACT;
    TArchiveHandle Handle(LibUnRAR, RAROpenArchive(&Open));
    if (!Handle.Get())
        return "open " + std::to_string(Open.OpenResult);
    RARHeaderData Header{};
    int Code;
    int Extracted = 0;
    while ((Code = RARReadHeader(Handle.Get(), &Header)) == 0)
        if (RARProcessFile(Handle.Get(), RAR_EXTRACT, Folder.data(), nullptr) == 0)
            ++Extracted;
    return std::to_string(Extracted) + " extracted, end " + std::to_string(Code);
}

// The calls of one run, sorted into what the checks below look at.
std::map<std::string, int> Tally(const std::vector<TSystemCall>& Calls, const std::string& Target) {
    std::map<std::string, int> Counts;
    for (const TSystemCall& Call : Calls) {
        const bool InTarget = Call.Path.rfind(Target + "/", 0) == 0;
        const bool Zone =
            Call.Path == "/etc/localtime" || Call.Path.rfind("/usr/share/zoneinfo", 0) == 0;
        if (Call.Kind == "read")
            ++Counts["read"];
        else if (Call.Kind == "lseek")
            ++Counts["lseek"];
        else if (Call.Kind == "ioctl" && Call.Request == TCGETS)
            ++Counts["isatty"];
        else if (Zone)
            ++Counts["time zone"];
        else if (InTarget && (Call.Kind == "access" || Call.Kind == "stat"))
            ++Counts[Call.Kind + " in the destination"];
    }
    return Counts;
}

class TRAREntryCalls : public testing::Test {
protected:
    // Packs Count entries of a few hundred bytes, all in the archive's root
    // (no folders to make or check), without a quick-open record, whose
    // cache would read the headers in its own way.
    std::string Pack(int Count) {
        const std::string Src = Dir / ("src" + std::to_string(Count));
        std::vector<TTreeFile> Files;
        for (int I = 0; I < Count; ++I)
            Files.push_back(
                {"entry" + std::to_string(I) + ".txt",
                 SampleBytes(200 + static_cast<size_t>(I % 7) * 50, static_cast<unsigned>(I))});
        MakeTree(Src, Files);
        const std::string Archive = "entries" + std::to_string(Count) + ".rar";
        RunRar(Src, "a -qo- ../" + Archive + " .");
        return Dir / Archive;
    }

    // The calls of extracting Archive into a fresh folder, tallied.
    std::map<std::string, int> CallsToExtract(const std::string& Archive, int Count) {
        const std::string Target = Dir / ("out" + std::to_string(Count));
        const TSystemCallLog Log = RecordSystemCalls([&] { return ExtractAll(Archive, Target); });
        if (!Log.Available)
            return {};
        EXPECT_EQ(Log.Result, std::to_string(Count) + " extracted, end 10");
        EXPECT_EQ(CompareTrees(Dir / ("src" + std::to_string(Count)), Target), "");
        return Tally(Log.Calls, Target);
    }

    TTempDir Dir;
};

// Read a second time, the header after each entry cost two reads and two
// seeks more; the time zone was looked up (a stat of /etc/localtime) for
// each entry's local time; access and lstat both looked at the path of each
// file before it was made; and each file made was asked whether it is a
// terminal.
TEST_F(TRAREntryCalls, EachEntryCostsOnlyTheCallsItNeeds) {
    const std::string Few = Pack(10);
    const std::string Many = Pack(110);
    {
        const TSystemCallLog Probe = RecordSystemCalls([] { return std::string("probe"); });
        if (!Probe.Available)
            GTEST_SKIP() << "system calls cannot be recorded here: " << Probe.Why;
    }
    std::map<std::string, int> Before = CallsToExtract(Few, 10);
    std::map<std::string, int> After = CallsToExtract(Many, 110);

    // Per entry: the header's two reads (its first bytes, then the rest) and
    // the data's one; the seeks to the data, past it, and the position asked
    // when the next header is read.
    struct TRow {
        const char* Kind;
        int PerEntry;
    };
    const TRow Rows[] = {
        {"read", 3},
        {"lseek", 3},
        {"time zone", 0},
        {"access in the destination", 0},
        {"stat in the destination", 1},
        {"isatty", 0},
    };
    for (const TRow& Row : Rows) {
        const int Added = After[Row.Kind] - Before[Row.Kind];
        EXPECT_EQ(Added, Row.PerEntry * 100)
            << Row.Kind << ": " << Before[Row.Kind] << " calls for 10 entries, " << After[Row.Kind]
            << " for 110";
    }
}

} // namespace
