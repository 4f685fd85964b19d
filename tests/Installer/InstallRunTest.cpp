// The Install command on archives made by rar during the test: what lands in
// the destination, which boxes come and when, what label1 and the bar show
// per entry, Stop, and the archive chosen from the release folder.
#include "tests/Installer/InstallFixture.h"

#include "Controls/TProgressBar.h"
#include "Controls/TTextCaption.h"
#include "Platform/Directory.h"
#include "tests/FakeFace/FakeFace.h"
#include "tests/support/RarTool.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const std::string Password = "JGSLAX_TQEZCGJO_HAUB_AGT_nSJSSX.LCCTSZCV";

class InstallRun : public TInstallFixture {
protected:
    // Builds the tree in Source and archives all of it into the release
    // folder with the given rar switches.
    void Archive(const std::vector<TTreeFile>& Files, const std::string& Name,
                 const std::string& Switches = "-m3") {
        MakeTree(Source.Path(), Files);
        RunRar(Source.Path(), "a -r -qo- " + Switches + " '" + Release / Name + "' *");
    }
    bool OnMainPage() const { return Form->PageMismatch(TPage::Main).empty(); }
};

TEST_F(InstallRun, TreeArrivesByteForByteWithLabelAndBarPerEntry) {
    const std::string Big = NoiseBytes(200000, 1);
    Archive({{"readme.txt", "Read me first.\r\n"},
             {"data/big.bin", Big},
             {"data/empty.log", ""},
             {"docs/guide/intro.txt", SampleBytes(3000)},
             {"docs/Übersicht ✓.txt", "names outside ASCII"},
             {"docs/blank/", ""}},
            "release.rar", "-m0 -v64k");
    // The destination page left the current directory elsewhere.
    SetCurrentDir(Target.Path());

    Form->But1Click();

    EXPECT_EQ(CompareTrees(Source.Path(), Target.Path()), "");
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(GetCurrentDir(), StartDir);
    EXPECT_EQ(StartDir, Release.Path());
    EXPECT_TRUE(OnMainPage()) << Form->PageMismatch(TPage::Main);

    bool SawBig = false, SawEmpty = false, SawNonAscii = false;
    for (const TInstallEntryView& Entry : Entries) {
        SCOPED_TRACE(Entry.Caption);
        EXPECT_EQ(Entry.Minimum, 0);
        EXPECT_EQ(Entry.StartValue, 0);
        EXPECT_TRUE(Entry.Result);
        EXPECT_EQ(Entry.EndValue, Entry.Maximum);
        EXPECT_EQ(Entry.ShownEndValue, Entry.ShownMaximum);
        EXPECT_TRUE(std::is_sorted(Entry.Values.begin(), Entry.Values.end()));
        EXPECT_TRUE(std::is_sorted(Entry.ShownValues.begin(), Entry.ShownValues.end()));
        if (Entry.Caption == "data/big.bin") {
            SawBig = true;
            // Above 65535 the bar takes the size in bytes as it is.
            EXPECT_EQ(Entry.Maximum, std::int64_t(Big.size()));
            EXPECT_EQ(Entry.ShownMaximum, int(Big.size()));
            EXPECT_GT(Entry.Values.size(), 1u);
        }
        SawNonAscii = SawNonAscii || Entry.Caption == "docs/Übersicht ✓.txt";
        if (Entry.Caption == "data/empty.log") {
            SawEmpty = true;
            EXPECT_EQ(Entry.Maximum, 0);
            EXPECT_THAT(Entry.Values, IsEmpty());
        }
    }
    EXPECT_TRUE(SawBig);
    EXPECT_TRUE(SawEmpty);
    EXPECT_TRUE(SawNonAscii);
}

TEST_F(InstallRun, CommentIsAnnouncedOnceBeforeTheFirstEntry) {
    WriteFile(Source / "comment.txt", "Greetings from the crew.\r\n");
    MakeTree(Source.Path(), {{"tree/a.txt", "a"}, {"tree/b.txt", "b"}});
    RunRar(Source.Path(), "a -r -qo- -zcomment.txt '" + Release / "release.rar" + "' tree");

    Form->But1Click();

    ASSERT_GE(Log.size(), 2u);
    EXPECT_EQ(Log[0], "box Comment present");
    EXPECT_THAT(Boxes(), ElementsAre("Comment present"));
    EXPECT_EQ(ReadFile(Target / "tree/b.txt"), "b");
}

TEST_F(InstallRun, EncryptedEntryIsAnnouncedAndExtractedWithTheFixedPassword) {
    MakeTree(Source.Path(), {{"plain.txt", "open text"}, {"keys/serial.txt", "NOC-1998"}});
    RunRar(Source.Path(), "a -qo- '" + Release / "release.rar" + "' plain.txt");
    RunRar(Source.Path(),
           "a -qo- -p" + Password + " '" + Release / "release.rar" + "' keys/serial.txt");

    Form->But1Click();

    EXPECT_THAT(Log, ElementsAre("entry plain.txt", "entry keys/serial.txt",
                                 "box Password required by keys/serial.txt"));
    EXPECT_EQ(ReadFile(Target / "keys/serial.txt"), "NOC-1998");
    EXPECT_EQ(ReadFile(Target / "plain.txt"), "open text");
}

// Headers encrypted with the release password: the window answers the
// archive's request, which names no entry, as it answers an entry's.
TEST_F(InstallRun, ReleaseWithEncryptedHeadersInstallsWithTheFixedPassword) {
    MakeTree(Source.Path(), {{"setup.exe", "installer"}});
    RunRar(Source.Path(), "a -qo- -hp" + Password + " '" + Release / "release.rar" + "' setup.exe");

    Form->But1Click();

    EXPECT_THAT(Boxes(),
                ElementsAre("Password required by release.rar", "Password required by setup.exe"));
    EXPECT_EQ(ReadFile(Target / "setup.exe"), "installer");
}

TEST_F(InstallRun, DamagedEntryIsReportedAndTheOthersAreExtracted) {
    const std::string Damaged = "damaged entry " + std::string(4000, 'D');
    MakeTree(Source.Path(), {{"1.txt", "first"}, {"2.txt", Damaged}, {"3.txt", "third"}});
    RunRar(Source.Path(), "a -qo- -m0 '" + Release / "release.rar" + "' 1.txt 2.txt 3.txt");
    std::string Bytes = ReadFile(Release / "release.rar");
    const size_t At = Bytes.find(Damaged);
    ASSERT_NE(At, std::string::npos);
    Bytes[At + 2000] ^= 0x55;
    WriteFile(Release / "release.rar", Bytes);

    Form->But1Click();

    EXPECT_THAT(Boxes(), ElementsAre("CRC error, data damaged"));
    EXPECT_EQ(ReadFile(Target / "1.txt"), "first");
    EXPECT_EQ(ReadFile(Target / "3.txt"), "third");
    ASSERT_EQ(Entries.size(), 3u);
    EXPECT_FALSE(Entries[1].Result);
}

TEST_F(InstallRun, MissingVolumeIsAskedForUntilItIsBack) {
    Archive({{"big.bin", NoiseBytes(150000, 2)}, {"small.txt", "small"}}, "set.rar", "-m0 -v50k");
    const std::string Volume = Release / "set.part2.rar";
    fs::rename(Volume, Source / "away.rar");
    int Asked = 0;
    OnBox = [&](const TMessageBoxRequest&) {
        // The user brings the volume back after the second request.
        if (++Asked == 2)
            fs::rename(Source / "away.rar", Volume);
    };

    Form->But1Click();

    EXPECT_THAT(Boxes(), ElementsAre("Insert disk with " + Volume, "Insert disk with " + Volume));
    EXPECT_EQ(ReadFile(Target / "big.bin"), ReadFile(Source / "big.bin"));
    EXPECT_EQ(ReadFile(Target / "small.txt"), "small");
}

// A user who does not have the volume answers Cancel: the library gives it
// up, the failure is reported, and the window is back on its main page
// instead of asking for the volume without end.
TEST_F(InstallRun, MissingVolumeIsGivenUpWithCancel) {
    Archive({{"big.bin", NoiseBytes(150000, 2)}, {"small.txt", "small"}}, "set.rar", "-m0 -v50k");
    const std::string Volume = Release / "set.part2.rar";
    fs::remove(Volume);
    OnBox = [&](TMessageBoxRequest& Request) {
        EXPECT_EQ(Request.CanCancel, Request.Text.starts_with("Insert disk with "));
        Request.Cancelled = Request.CanCancel;
    };

    Form->But1Click();

    const std::vector<std::string> Shown = Boxes();
    ASSERT_FALSE(Shown.empty());
    EXPECT_EQ(Shown[0], "Insert disk with " + Volume);
    EXPECT_EQ(std::count(Shown.begin(), Shown.end(), Shown[0]), 1);
    EXPECT_FALSE(fs::exists(Target / "small.txt"));
    EXPECT_TRUE(OnMainPage());
}

TEST_F(InstallRun, VolumesAreFoundAfterTheCurrentDirectoryMovesDuringTheRun) {
    WriteFile(Source / "comment.txt", "c");
    MakeTree(Source.Path(), {{"tree/big.bin", NoiseBytes(150000, 3)}});
    RunRar(Source.Path(), "a -r -qo- -m0 -v50k -zcomment.txt '" + Release / "set.rar" + "' tree");
    // Navigating on the destination page moves the current directory while
    // the run still needs its next volumes.
    // A prompt for a volume means the run lost its volumes: bring the
    // directory back so the run can end, and let the box texts tell.
    OnBox = [&](const TMessageBoxRequest& Request) {
        SetCurrentDir(Request.Text.starts_with("Insert disk") ? Release.Path() : Target.Path());
    };

    Form->But1Click();

    EXPECT_THAT(Boxes(), ElementsAre("Comment present"));
    EXPECT_EQ(ReadFile(Target / "tree/big.bin"), ReadFile(Source / "tree/big.bin"));
}

// Stop by the mouse, by Escape, and by Enter on Stop, which takes the
// keyboard when a keyboard user starts the run.
TEST_F(InstallRun, StopFinishesTheEntryAndExtractsNoFurther) {
    const std::string First = NoiseBytes(300000, 4);
    MakeTree(Source.Path(), {{"1.bin", First}, {"2.bin", "two"}, {"3.bin", "three"}});
    RunRar(Source.Path(), "a -qo- -m0 '" + Release / "release.rar" + "' 1.bin 2.bin 3.bin");
    enum class TStopBy { Click, Escape, EnterOnStop };
    for (TStopBy By : {TStopBy::Click, TStopBy::Escape, TStopBy::EnterOnStop}) {
        SCOPED_TRACE(int(By));
        for (const auto& Entry : fs::directory_iterator(Target.Path()))
            fs::remove_all(Entry.path());
        Entries.clear();
        bool CaptionsBackAtOnce = false;
        bool StopHadTheKeyboard = false;
        AfterEntryBegins = [&](const RARHeaderData&) {
            if (Entries.size() != 1)
                return;
            StopHadTheKeyboard = Form->FocusedControl() == Form->but6;
            if (By == TStopBy::Click)
                Click(Form->but6);
            else
                Form->KeyDown(By == TStopBy::Escape ? TKey::Escape : TKey::Enter, 0);
            CaptionsBackAtOnce = Form->But1->Visible() && Form->But4->Visible() &&
                                 !Form->but6->Visible() && Form->label1->Visible() &&
                                 Form->ProgressBar->Visible() &&
                                 FakeOf<TFakeProgressBar>(*Form->ProgressBar).Showing();
        };

        if (By == TStopBy::EnterOnStop) {
            Form->KeyDown(TKey::Tab, 0);
            ASSERT_EQ(Form->FocusedControl(), Form->But1);
            Form->KeyDown(TKey::Enter, 0);
        } else {
            Form->But1Click();
        }

        EXPECT_TRUE(CaptionsBackAtOnce);
        EXPECT_EQ(StopHadTheKeyboard, By == TStopBy::EnterOnStop);
        EXPECT_EQ(Entries.size(), 1u);
        EXPECT_EQ(ReadFile(Target / "1.bin"), First);
        EXPECT_FALSE(fs::exists(Target / "2.bin"));
        EXPECT_FALSE(fs::exists(Target / "3.bin"));
        EXPECT_FALSE(Form->RAR->Stop());
        EXPECT_TRUE(OnMainPage()) << Form->PageMismatch(TPage::Main);
    }
}

TEST_F(InstallRun, SecondArchiveOperationDuringTheRunIsIgnored) {
    MakeTree(Source.Path(), {{"1.bin", NoiseBytes(100000, 5)}, {"2.bin", "two"}, {"3.bin", "3"}});
    RunRar(Source.Path(), "a -qo- -m0 '" + Release / "release.rar" + "' 1.bin 2.bin 3.bin");
    std::string CaptionAfterClick;
    AfterEntryBegins = [&](const RARHeaderData&) {
        if (Entries.size() != 2)
            return;
        MoveOnto(Form->label1);
        EXPECT_EQ(Form->label1->Caption(), "sdfdsfsdf");
        Click(Form->label1);
        CaptionAfterClick = Form->label1->Caption();
        // Stop brings Install back; clicking it asks for a second run.
        Click(Form->but6);
        Click(Form->But1);
        EXPECT_EQ(Form->RAR->ArchiveName(), Release / "release.rar");
        EXPECT_EQ(Form->RAR->TargetDir(), Target.Path());
    };

    Form->But1Click();

    EXPECT_EQ(CaptionAfterClick, "UPUPUPUPUPUUP");
    EXPECT_THAT(Boxes(), IsEmpty());
    ASSERT_EQ(Entries.size(), 2u);
    EXPECT_EQ(Entries[1].Caption, "2.bin");
    EXPECT_EQ(Entries[1].EndValue, 3);
    EXPECT_EQ(ReadFile(Target / "2.bin"), "two");
    EXPECT_FALSE(fs::exists(Target / "3.bin"));
}

TEST_F(InstallRun, GreaterNameOfTwoArchivesIsInstalled) {
    MakeTree(Source.Path(), {{"a.txt", "from a"}, {"b.txt", "from b"}});
    RunRar(Source.Path(), "a -qo- '" + Release / "a.rar" + "' a.txt");
    RunRar(Source.Path(), "a -qo- '" + Release / "b.rar" + "' b.txt");

    Click(Form->But1);

    EXPECT_EQ(ReadFile(Target / "b.txt"), "from b");
    EXPECT_FALSE(fs::exists(Target / "a.txt"));
}

// A release folder without an installable archive: Install changes nothing
// but the current directory, which goes back to StartDir.
struct TNoArchiveCase {
    const char* Name;
    std::function<void(const TTempDir& Release, const TTempDir& Source)> Make;
};

class InstallWithoutArchive : public InstallRun,
                              public testing::WithParamInterface<TNoArchiveCase> {};

TEST_P(InstallWithoutArchive, ChangesNothing) {
    GetParam().Make(Release, Source);
    SetCurrentDir(Target.Path());

    Form->But1Click();

    EXPECT_EQ(GetCurrentDir(), Release.Path());
    EXPECT_TRUE(OnMainPage()) << Form->PageMismatch(TPage::Main);
    EXPECT_THAT(Log, IsEmpty());
    EXPECT_TRUE(fs::is_empty(Target.Path()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallWithoutArchive,
    testing::Values(TNoArchiveCase{"EmptyFolder", [](const TTempDir&, const TTempDir&) {}},
                    TNoArchiveCase{"OnlyReleaseTexts",
                                   [](const TTempDir& Release, const TTempDir&) {
                                       WriteFile(Release / "file_id.diz", "title\r\n");
                                       WriteFile(Release / "noc.nfo", "art\r\n");
                                   }},
                    TNoArchiveCase{"OnlyAHiddenArchive",
                                   [](const TTempDir& Release, const TTempDir& Source) {
                                       WriteFile(Source / "a.txt", "a");
                                       RunRar(Source.Path(),
                                              "a -qo- '" + Release / ".hidden.rar" + "' a.txt");
                                   }},
                    TNoArchiveCase{"AFolderNamedLikeAnArchive",
                                   [](const TTempDir& Release, const TTempDir&) {
                                       fs::create_directory(Release / "folder.rar");
                                   }}),
    [](const testing::TestParamInfo<TNoArchiveCase>& Info) { return Info.param.Name; });

// "*.rar" also matches the later volumes of a set, and the greatest match is
// the last volume; the install must still start at the set's first volume,
// whatever the width of the volume numbers.
class InstallFromLaterVolumeMatch : public InstallRun, public testing::WithParamInterface<int> {};

TEST_P(InstallFromLaterVolumeMatch, InstallsTheWholeSetFromItsFirstVolume) {
    const int Width = GetParam();
    Archive({{"game/a.bin", NoiseBytes(60000, 6)},
             {"game/b.bin", NoiseBytes(60000, 7)},
             {"game/c.txt", "c"}},
            "game.rar", "-m0 -v40k");
    auto Numbered = [&](int Number) {
        std::string Digits = std::to_string(Number);
        return Release / ("game.part" + std::string(Width - Digits.size(), '0') + Digits + ".rar");
    };
    for (int Number = 1; fs::exists(Release / ("game.part" + std::to_string(Number) + ".rar"));
         ++Number)
        fs::rename(Release / ("game.part" + std::to_string(Number) + ".rar"), Numbered(Number));
    ASSERT_TRUE(fs::exists(Numbered(3)));

    Form->But1Click();

    EXPECT_EQ(Form->RAR->ArchiveName(), Numbered(1));
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(CompareTrees(Source.Path(), Target.Path()), "");
}

INSTANTIATE_TEST_SUITE_P(NumberWidths, InstallFromLaterVolumeMatch, testing::Values(1, 2, 3));

// Without its first volume a set cannot install the release: the later
// volumes still match "*.rar", but the first volume's name is the archive,
// so the user is told it cannot be opened and nothing partial lands.
TEST_F(InstallRun, MissingFirstVolumeIsNamedAndNothingIsInstalled) {
    Archive({{"game/a.bin", NoiseBytes(60000, 6)}, {"game/b.bin", NoiseBytes(60000, 7)}},
            "game.rar", "-m0 -v40k");
    ASSERT_TRUE(fs::exists(Release / "game.part3.rar"));
    fs::remove(Release / "game.part1.rar");

    Form->But1Click();

    EXPECT_EQ(Form->RAR->ArchiveName(), Release / "game.part1.rar");
    EXPECT_THAT(Boxes(), ElementsAre(TRAR::GetErrorText(15)));
    EXPECT_TRUE(fs::is_empty(Target.Path()));
    EXPECT_TRUE(OnMainPage());
}

// A release packed on DOS or Windows: every name in capitals. The set is
// found, installed from its first volume, and its later volumes are found
// by the library in the same case.
TEST_F(InstallRun, ReleaseNamedInCapitalsInstallsFromItsFirstVolume) {
    Archive({{"game/a.bin", NoiseBytes(60000, 8)}, {"game/b.txt", "b"}}, "rel.rar", "-m0 -v40k");
    int Volumes = 0;
    for (; fs::exists(Release / ("rel.part" + std::to_string(Volumes + 1) + ".rar")); ++Volumes)
        fs::rename(Release / ("rel.part" + std::to_string(Volumes + 1) + ".rar"),
                   Release / ("REL.PART" + std::to_string(Volumes + 1) + ".RAR"));
    ASSERT_GE(Volumes, 2);

    Form->But1Click();

    EXPECT_EQ(Form->RAR->ArchiveName(), Release / "REL.PART1.RAR");
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(CompareTrees(Source.Path(), Target.Path()), "");
}

} // namespace
