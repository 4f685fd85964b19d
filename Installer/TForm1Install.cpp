#include "Installer/TForm1.h"

#include "Controls/FileNameText.h"
#include "Controls/TApplication.h"
#include "Controls/TMessageBox.h"
#include "Controls/TProgressBar.h"
#include "Controls/TTextCaption.h"
#include "Platform/Directory.h"
#include "Platform/FreeSpace.h"
#include "Platform/PathText.h"
#include "Platform/SystemVolumes.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <regex>

namespace {

// Encrypted entries of our releases all open with this one password.
const char FixedPassword[] = "JGSLAX_TQEZCGJO_HAUB_AGT_nSJSSX.LCCTSZCV";

// A name field of a header as text to show: its bytes up to the first NUL,
// at most 260.
std::string EntryName(const char (&Field)[260]) {
    return FileNameToDisplay(std::string(Field, strnlen(Field, sizeof(Field))));
}

// The archive to install among the "*.rar" matches (in byte order). The
// last match is the archive, except that "*.rar" also matches the later
// volumes of a set (name.part2.rar onwards, also part02, part002): those
// cannot install the release, so the set's first volume is taken instead,
// found in any letter case. When it is missing its name is still given, so
// the user is told that it cannot be opened instead of getting the part of
// the release that the later volumes hold.
std::string ArchiveToInstall(const std::vector<std::string>& Matches) {
    const std::string& Last = Matches.back();
    static const std::regex Volume(R"((.*\.part)(0*)([0-9]+)(\.rar))", std::regex::icase);
    std::smatch Parts;
    // Parts[3] is the volume number without its leading zeros ("0" for none).
    if (!std::regex_match(Last, Parts, Volume) || Parts[3].str() == "1" || Parts[3].str() == "0")
        return Last;
    const std::string First = Parts[1].str() +
                              std::string(Parts[2].length() + Parts[3].length() - 1, '0') + "1" +
                              Parts[4].str();
    const auto Found = std::find_if(Matches.begin(), Matches.end(), [&](const std::string& Name) {
        return SameNameIgnoringCase(Name, First);
    });
    return Found != Matches.end() ? *Found : First;
}

// A count with its thousands grouped by commas: "1,204".
std::string GroupedNumber(std::uint64_t Value) {
    const std::string Digits = std::to_string(Value);
    std::string Grouped;
    for (size_t At = 0; At < Digits.size(); ++At) {
        if (At > 0 && (Digits.size() - At) % 3 == 0)
            Grouped += ',';
        Grouped += Digits[At];
    }
    return Grouped;
}

} // namespace

void TForm1::But1Click(TObject*) {
    if (FInstalling)
        return;
    SetCurrentDir(StartDir);
    const std::vector<std::string> Matches = FindFiles("*.rar", faArchive);
    if (Matches.empty())
        return;

    // The archive goes by its full path: the library finds further volumes
    // beside the name it was given, and the destination page may change the
    // current directory while the run finishes after Stop.
    const std::string Archive = ArchiveToInstall(Matches);
    RAR->SetArchiveName(JoinPath(StartDir, Archive));
    RAR->SetTargetDir(InstallDir);
    FRenamed.clear();
    {
        // From here on, also while the free-space box waits, a second
        // Install is ignored. A handler's exception comes out of Extract;
        // the window must still take the next Install.
        FInstalling = true;
        struct TRunEnd {
            bool& Installing;
            ~TRunEnd() { Installing = false; }
        } RunEnd{FInstalling};
        if (!RoomForRelease())
            return;
        ShowStep(TPageStep::Installing);
        // The run's first event serves what waited, input too.
        FNextServe = {};
        FTaskbar.Start(FReleaseSize);
        struct TTaskbarCleared {
            TTaskbarProgress& Taskbar;
            ~TTaskbarCleared() { Taskbar.Clear(); }
        } TaskbarCleared{FTaskbar};
        // Paints come at a steady rate while the run changes the controls.
        struct TPacedPaint {
            TFormFace& Face;
            explicit TPacedPaint(TFormFace& Face) : Face(Face) { Face.SetPacedPaint(true); }
            ~TPacedPaint() { Face.SetPacedPaint(false); }
        } PacedPaint(Face());
        RAR->Extract();
    }

    ShowStep(TPageStep::Installed);
    ShowRenamed();
}

bool TForm1::RoomForRelease() {
    std::uint64_t Needed = 0, Free = 0;
    // Served from the first header on, as the run serves from its first event.
    FNextServe = {};
    FReleaseSize = RAR->UnpackedSize(Needed, [this] { ServeAllButInputWhenDue(); }) ? Needed : 0;
    // Closed meanwhile: nothing was written, and nothing will be.
    if (Application().Terminated())
        return false;
    if (!FReleaseSize || !FreeSpaceOf(InstallDir, Free) || Needed <= Free)
        return true;
    // The volume as the drive selector names it: "c:\", "/", "/media/usb/".
    std::string Volume =
        FileNameToDisplay(VolumeRoot(SystemVolumes().VolumeOf(InstallDir).MountPoint));
    if (Volume.size() > 1 && Volume[1] == ':')
        Volume[0] = char(std::tolower(static_cast<unsigned char>(Volume[0])));
    // Rounded so that the figures never hide the shortage: needed up, free down.
    constexpr std::uint64_t MB = 1 << 20;
    return AskMessageBox("Not enough free space on " + Volume + ": the release needs " +
                             GroupedNumber((Needed + MB - 1) / MB) + " MB, " +
                             GroupedNumber(Free / MB) + " MB are free.",
                         TMessageKind::Warning);
}

void TForm1::ShowRenamed() {
    if (FRenamed.empty())
        return;
    constexpr size_t Listed = 10;
    std::string Text = "Installed under other names, which this system can hold:\n";
    for (size_t I = 0; I < FRenamed.size() && I < Listed; ++I)
        Text += "\n" + FileNameToDisplay(FRenamed[I].first) + " -> " +
                FileNameToDisplay(FRenamed[I].second);
    if (FRenamed.size() > Listed)
        Text += "\n\nand " + std::to_string(FRenamed.size() - Listed) + " more";
    FRenamed.clear();
    ShowMessageBox(Text, TMessageKind::Information);
}

void TForm1::but6Click(TObject*) {
    RAR->SetStop(true);
    ShowStep(TPageStep::Stopped);
}

void TForm1::RARExtracting(TRAR*, const RARHeaderData& eFile) {
    label1->SetCaption(EntryName(eFile.FileName));
    ProgressBar->SetMin(0);
    ProgressBar->SetPosition(0);
    ProgressBar->SetMax(eFile.UnpSize);
    FTaskbar.EntryBegins();
    ServeMessagesWhenDue();
}

int TForm1::RARProcessData(TRAR*, unsigned char*, int, int Position) {
    // The count and the entry's size arrive as their low 32 bits. The count
    // only grows within an entry, so a smaller value means it passed a
    // multiple of 2^32; and an entry's true size is the smallest value with
    // the size's low bits that is not below the count.
    constexpr std::int64_t Wrap = std::int64_t(1) << 32;
    const std::int64_t Previous = ProgressBar->Position();
    std::int64_t Bytes = (Previous & ~(Wrap - 1)) | std::int64_t(std::uint32_t(Position));
    if (Bytes < Previous)
        Bytes += Wrap;
    if (Bytes > ProgressBar->Max())
        ProgressBar->SetMax(ProgressBar->Max() +
                            (Bytes - ProgressBar->Max() + Wrap - 1) / Wrap * Wrap);
    ProgressBar->SetPosition(Bytes);
    FTaskbar.EntryBytes(std::uint64_t(Bytes));
    ServeMessagesWhenDue();
    return 1;
}

int TForm1::VolumeChange(TRAR*, char* ArcName, int Mode) {
    if (Mode != 0)
        return 1;
    ServeMessages();
    // OK looks for the volume again. A user who does not have it answers
    // Cancel (or closes the box); once the program is asked to end no box
    // shows. Either way 0 makes the library give the volume up instead of
    // asking for it without end.
    FTaskbar.SetState(TTaskbarState::Paused);
    const bool Retry = ShowRetryBox("Insert disk with " + FileNameToDisplay(ArcName));
    FTaskbar.SetState(TTaskbarState::Normal);
    return Retry ? 1 : 0;
}

void TForm1::RARComment(TRAR*, const TComment&) {
    ServeMessages();
    ShowMessageBox("Comment present", TMessageKind::Information);
}

void TForm1::RARError(TRAR*, int Error) {
    FTaskbar.SetState(TTaskbarState::Error);
    ServeMessages();
    ShowMessageBox(TRAR::GetErrorText(Error), TMessageKind::Error);
}

void TForm1::RARReqPassword(TRAR*, const RARHeaderData& eFile, std::string& Password) {
    // A request without an entry's name comes for the archive, whose headers
    // are encrypted: the box names the archive instead.
    const bool ForArchive = eFile.FileName[0] == '\0';
    ServeMessages();
    const std::string ArcName(eFile.ArcName, strnlen(eFile.ArcName, sizeof eFile.ArcName));
    ShowMessageBox("Password required by " + (ForArchive ? FileNameToDisplay(FileNameOf(ArcName))
                                                         : EntryName(eFile.FileName)),
                   TMessageKind::Information);
    Password = FixedPassword;
}

void TForm1::RARExtract(TRAR*, const RARHeaderData&, bool) {}

void TForm1::RARRename(TRAR*, const std::string& StoredName, const std::string& DiskName) {
    FRenamed.emplace_back(StoredName, DiskName);
}

void TForm1::RARTested(TRAR*, const RARHeaderData&, bool) {
    ServeMessagesWhenDue();
}

void TForm1::RARListFile(TRAR*, const RARHeaderData&) {
    ServeMessagesWhenDue();
}

// Serving the messages costs as much as a small entry; on every event it
// made the window a tenth slower than the component alone on releases of
// many small files. The first event of a run is served at once.
void TForm1::ServeMessagesWhenDue() {
    if (std::chrono::steady_clock::now() >= FNextServe)
        ServeMessages();
}

void TForm1::ServeAllButInputWhenDue() {
    if (std::chrono::steady_clock::now() < FNextServe)
        return;
    Application().ProcessMessagesButInput();
    FNextServe = std::chrono::steady_clock::now() + ServePeriod;
}

// Also before every box of a run: a close request or a Stop waiting is taken
// first, as when every event served the messages.
void TForm1::ServeMessages() {
    Application().ProcessMessages();
    FNextServe = std::chrono::steady_clock::now() + ServePeriod;
}

void TForm1::Button2Click(TObject*) {
    // label1 is shown only while a run goes on, and the component runs one
    // operation at a time: the click must not take over the running
    // operation's archive and target.
    if (FInstalling)
        return;
    RAR->SetArchiveName("/test.rar");
    RAR->SetTargetDir("/rartest1");
    RAR->Extract();
}

void TForm1::label1MouseMove(TObject*, TShiftState, int, int) {
    label1->SetCaption("sdfdsfsdf");
}

void TForm1::label1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    label1->SetCaption("DOWNDOWNDOWN");
}

void TForm1::label1MouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    label1->SetCaption("UPUPUPUPUPUUP");
}
