// Entry times in every local time zone (libunrar/patches/local-zone-once.patch):
// the library gives each entry's time as local DOS time, and sets the
// archived time on the files it makes. Our build sets the time zone up only
// when TZ changes instead of for every entry, so these tests change TZ
// before runs and between entries.

#include "RARArc/TArchiveHandle.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Archived times, as seconds since 1970 (UTC), each with its reason.
struct TStamp {
    const char* Name;
    time_t Time;
};

const std::vector<TStamp> Stamps = {
    {"winter.txt", 1768480496},       // 2026-01-15 12:34:56
    {"summer.txt", 1784084646},       // 2026-07-15 03:04:06
    {"spring-gap.txt", 1774747800},   // 2026-03-29 01:30:00, just after Europe's clocks go on
    {"autumn-hour.txt", 1792888200},  // 2026-10-25 00:30:00, in the hour Europe lives twice
    {"new-york-end.txt", 1793514600}, // 2026-11-01 06:30:00, just after New York's clocks go back
};

// A zone with and without daylight saving, one half an hour off, and one
// whose daylight saving is half an hour.
const char* const Zones[] = {"UTC", "Europe/Berlin", "America/New_York", "Asia/Kolkata",
                             "Australia/Lord_Howe"};

// Sets TZ, or unsets it for nullptr. The zone is not set up here (no
// tzset): the library must notice the change itself.
void SetZone(const char* Zone) {
    if (Zone)
        setenv("TZ", Zone, 1);
    else
        unsetenv("TZ");
}

// Time as a DOS date and time in the zone TZ names now, worked out here
// from the C library's own conversion.
unsigned DosTime(time_t Time) {
    tzset();
    tm Local{};
    localtime_r(&Time, &Local);
    return static_cast<unsigned>(Local.tm_sec / 2) | static_cast<unsigned>(Local.tm_min) << 5 |
           static_cast<unsigned>(Local.tm_hour) << 11 | static_cast<unsigned>(Local.tm_mday) << 16 |
           static_cast<unsigned>(Local.tm_mon + 1) << 21 |
           static_cast<unsigned>(Local.tm_year - 80) << 25;
}

// Time in 100 ns steps since 1601, as RARHeaderDataEx gives it.
unsigned long long WindowsTime(time_t Time) {
    return (static_cast<unsigned long long>(Time) + 11644473600ULL) * 10000000ULL;
}

class TRARLocalTime : public testing::Test {
protected:
    TRARLocalTime() {
        const char* Zone = getenv("TZ");
        FHadZone = Zone != nullptr;
        FZone = Zone ? Zone : "";
    }
    ~TRARLocalTime() override {
        SetZone(FHadZone ? FZone.c_str() : nullptr);
        tzset();
    }

    // Packs the stamped files, in the order of Stamps.
    void SetUp() override {
        std::string Names;
        for (const TStamp& Stamp : Stamps) {
            WriteFile(Dir / ("src/" + std::string(Stamp.Name)), Stamp.Name);
            const timespec Times[2] = {{Stamp.Time, 0}, {Stamp.Time, 0}};
            ASSERT_EQ(
                utimensat(AT_FDCWD, (Dir / ("src/" + std::string(Stamp.Name))).c_str(), Times, 0),
                0);
            Names += std::string(" ") + Stamp.Name;
        }
        RunRar(Dir / "src", "a -qo- ../times.rar" + Names);
    }

    // Extracts the archive into Target, calling BeforeHeader(I) before the
    // header of the I-th entry is read; checks each header's times and the
    // time of each file made against the stamps, in the zone set when the
    // header was read.
    void ExtractAndCheck(const std::string& Target,
                         const std::function<void(size_t)>& BeforeHeader) {
        std::string Name = Dir / "times.rar";
        std::string Folder = Target;
        RAROpenArchiveDataEx Open{};
        Open.ArcName = Name.data();
        Open.OpenMode = RAR_OM_EXTRACT;
        TArchiveHandle Handle(LibUnRAR, RAROpenArchiveEx(&Open));
        ASSERT_NE(Handle.Get(), nullptr);
        RARHeaderDataEx Header{};
        size_t I = 0;
        for (;; ++I) {
            BeforeHeader(I);
            const int Code = RARReadHeaderEx(Handle.Get(), &Header);
            if (Code != 0) {
                EXPECT_EQ(Code, ERAR_END_ARCHIVE);
                break;
            }
            ASSERT_LT(I, Stamps.size());
            const TStamp& Stamp = Stamps[I];
            const char* Zone = getenv("TZ");
            SCOPED_TRACE(std::string(Stamp.Name) + " in " + (Zone ? Zone : "no TZ"));
            EXPECT_EQ(std::string(Header.FileName), Stamp.Name);
            EXPECT_EQ(Header.FileTime, DosTime(Stamp.Time));
            EXPECT_EQ(static_cast<unsigned long long>(Header.MtimeHigh) << 32 | Header.MtimeLow,
                      WindowsTime(Stamp.Time));
            EXPECT_EQ(RARProcessFile(Handle.Get(), RAR_EXTRACT, Folder.data(), nullptr), 0);
            struct stat Made {};
            ASSERT_EQ(stat((Target + "/" + Stamp.Name).c_str(), &Made), 0);
            EXPECT_EQ(Made.st_mtim.tv_sec, Stamp.Time);
            EXPECT_EQ(Made.st_mtim.tv_nsec, 0);
        }
        EXPECT_EQ(I, Stamps.size());
    }

    TTempDir Dir;

private:
    bool FHadZone;
    std::string FZone;
};

// In every zone, before and after its daylight saving changes, the header
// gives the local time of that zone and the file made gets the archived
// time itself.
TEST_F(TRARLocalTime, EntryTimesFollowEachZoneAndFilesGetTheArchivedTime) {
    for (size_t Z = 0; Z < std::size(Zones); ++Z) {
        SetZone(Zones[Z]);
        ExtractAndCheck(Dir / ("out-" + std::to_string(Z)), [](size_t) {});
    }
}

// A program that changes TZ between entries gets each later entry's time in
// the new zone, as it did when the zone was set up for every entry; also
// when TZ is removed (the system's zone) and set again.
TEST_F(TRARLocalTime, ZoneChangedBetweenEntriesAppliesToTheNextEntry) {
    const std::vector<const char*> Turns = {"America/New_York", "Asia/Kolkata",        nullptr,
                                            "Europe/Berlin",    "Australia/Lord_Howe", "UTC"};
    SetZone("UTC");
    ExtractAndCheck(Dir / "out", [&](size_t I) { SetZone(Turns[I % Turns.size()]); });
}

} // namespace
