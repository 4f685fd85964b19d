#include "RARArc/RARArc.h"

#include "Platform/TUtf8CType.h"
#include "Platform/WideText.h"
#include "RARArc/TArchiveHandle.h"
#ifdef _WIN32
#include "RARArc/win32/LibraryUtf8.h"
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <utility>

#ifdef UNRAR_NAME_CORRECTED_PROC
#define SET_NAME_CORRECTED_PROC RARSetNameCorrectedProc
#else
#define SET_NAME_CORRECTED_PROC nullptr
#endif
#ifdef _WIN32
const TUnRARLibrary LibUnRAR = {OpenArchiveUtf8, RARCloseArchive,      ReadHeaderUtf8,
                                ProcessFileUtf8, SetChangeVolProcUtf8, RARSetProcessDataProc,
                                SetPasswordUtf8, RARSetCallback,       SET_NAME_CORRECTED_PROC,
                                RARReadHeaderEx};
#else
const TUnRARLibrary LibUnRAR = {RAROpenArchiveEx, RARCloseArchive,     RARReadHeader,
                                RARProcessFile,   RARSetChangeVolProc, RARSetProcessDataProc,
                                RARSetPassword,   RARSetCallback,      SET_NAME_CORRECTED_PROC,
                                RARReadHeaderEx};
#endif
#undef SET_NAME_CORRECTED_PROC

TRAR* CurrentRAR = nullptr;

namespace {

// The library is told one byte less than the comment text holds, so a
// comment that fills the buffer still ends in a NUL.
constexpr unsigned CommentBufferSize = sizeof(TComment::CommentText) - 1;
constexpr unsigned EncryptedEntry = 4;

constexpr int EndOfArchive = 10;
constexpr int BadData = 12;
constexpr int BadArchive = 13;
constexpr int OpenError = 15;
constexpr int CreateError = 16;
constexpr int MissingPassword = 22;

// What the library's old-style callbacks return to stop it.
constexpr int StopLibrary = 0;

// The library's path buffers hold NM (2048) characters with their NUL.
// RAROpenArchive copies at most NM - 1 bytes of the archive name;
// RARProcessFile at most NM - 3 of the destination, keeping room for the
// slash it adds. Longer paths are cut without a word, so the library would
// open another file or write into another folder.
constexpr size_t LibraryPathSize = 2048;
constexpr size_t ArchiveNameLimit = LibraryPathSize - 1;
constexpr size_t TargetDirLimit = LibraryPathSize - 3;

// Whether the library takes Path whole: at most Limit bytes and no NUL
// inside. The library turns paths into wide text with the thread's locale
// and back when it calls the system. Text that decodes comes back as it was;
// a byte that does not decode becomes a character of its own behind a
// marker, and the way back from such text starts no character at or after
// byte NM - MB_CUR_MAX, dropping the rest. Following: bytes the library puts
// after the path that must come back too (for a target, its slash and at
// least a one-letter entry name, or no entry could ever be written there).
bool LibraryTakesWhole(const std::string& Path, size_t Limit, size_t Following) {
    if (Path.size() > Limit || Path.find('\0') != std::string::npos)
        return false;
    bool Undecodable = false;
    size_t LastStart = 0;
    std::mbstate_t State{};
    for (size_t At = 0; At < Path.size();) {
        LastStart = At;
        size_t Length = std::mbrtowc(nullptr, Path.data() + At, Path.size() - At, &State);
        if (Length == static_cast<size_t>(-1) || Length == static_cast<size_t>(-2)) {
            Undecodable = true;
            Length = 1;
            State = {};
        }
        At += Length;
    }
    if (!Undecodable)
        return true;
    if (Following > 0)
        LastStart = Path.size() + Following - 1;
    return LastStart < LibraryPathSize - MB_CUR_MAX;
}

// Answers the library's request for the password of the archive's headers
// while it opens the archive; UserData is the password text. The library asks
// for the wide text first and, when that stays empty, for the multibyte text,
// which it reads as RARSetPassword does.
int HeaderPasswordCallback(TUnRARMessage Message, TUnRARParam UserData, TUnRARParam Buffer,
                           TUnRARParam Size) {
#ifdef _WIN32
    // Windows reads the multibyte text in the ANSI code page: the wide text
    // keeps every character.
    if (Message == UCM_NEEDPASSWORDW && Size > 0) {
        const std::wstring Wide = Widen(*reinterpret_cast<const std::string*>(UserData));
        const size_t Length = std::min(Wide.size(), static_cast<size_t>(Size) - 1);
        wchar_t* Text = reinterpret_cast<wchar_t*>(Buffer);
        std::wmemcpy(Text, Wide.data(), Length);
        Text[Length] = L'\0';
        return 1;
    }
#endif
    if (Message == UCM_NEEDPASSWORDW)
        return 0;
    if (Message != UCM_NEEDPASSWORD || Size <= 0)
        return -1;
    const std::string& Password = *reinterpret_cast<const std::string*>(UserData);
    const size_t Length = std::min(Password.size(), static_cast<size_t>(Size) - 1);
    char* Text = reinterpret_cast<char*>(Buffer);
    std::memcpy(Text, Password.data(), Length);
    Text[Length] = '\0';
    return 1;
}

// A Stop the run did not act on (set while the last entry was processed)
// ends with the run; otherwise the next run would stop at its first header.
class TStopEndsWithTheRun {
public:
    explicit TStopEndsWithTheRun(bool& Stop) : FStop(Stop) {}
    ~TStopEndsWithTheRun() { FStop = false; }
    TStopEndsWithTheRun(const TStopEndsWithTheRun&) = delete;
    TStopEndsWithTheRun& operator=(const TStopEndsWithTheRun&) = delete;

private:
    bool& FStop;
};

} // namespace

TRAR::TRAR() : FFilesToExtract(new TNameList), FFilesToTest(new TNameList) {}

TRAR::~TRAR() {
    if (CurrentRAR == this)
        CurrentRAR = nullptr;
    delete FFilesToTest;
    delete FFilesToExtract;
}

bool TRAR::Extract() {
    return ProcessEntries(RAR_EXTRACT);
}

bool TRAR::Test() {
    return ProcessEntries(RAR_TEST);
}

bool TRAR::ProcessEntries(int Operation) {
    const bool Extracting = Operation == RAR_EXTRACT;
    bool Result = true;
    std::string Password;
    TStopEndsWithTheRun StopEnds(FStop);

    if (FArchiveName.empty()) {
        if (OnError)
            OnError(this, BadArchive);
        return false;
    }
    CurrentRAR = this;
    TUtf8CType Utf8;
    if (!PathsTakenWhole(Extracting))
        return false;

    RAROpenArchiveDataEx Open;
    TArchiveHandle Handle(*Library, OpenArchive(Open, RAR_OM_EXTRACT, &Password));

    // A copy, so a handler that changes TargetDir cannot move the text the
    // library is reading.
    std::string Target = Extracting ? FTargetDir : std::string();
    char* Destination = Target.empty() ? nullptr : Target.data();

    if (Open.OpenResult != 0) {
        int Code = static_cast<int>(Open.OpenResult);
        if (Extracting)
            Handle.Close();
        if (OnError)
            OnError(this, Code);
        return false;
    }
    PrepareEntries(Handle.Get(), Open);
    if (Extracting && OnProcessData)
        Library->SetProcessDataProc(Handle.Get(), ProcessDataCallback);
    if (Extracting && OnRename && Library->SetNameCorrectedProc)
        Library->SetNameCorrectedProc(Handle.Get(), NameCorrectedCallback);

    TNameList& Wanted = Extracting ? *FFilesToExtract : *FFilesToTest;
    int Code;
    while ((Code = Library->ReadHeader(Handle.Get(), &FHeader)) == 0) {
        RethrowHandlerException();
        if (FStop)
            return Result;
        if (!Wanted.Empty()) {
            FEntryName.assign(FHeader.FileName, strnlen(FHeader.FileName, sizeof FHeader.FileName));
            if (!Wanted.Contains(FEntryName)) {
                int Skipped = Library->ProcessFile(Handle.Get(), RAR_SKIP, Destination, nullptr);
                RethrowHandlerException();
                if (Skipped == 0)
                    continue;
                if (OnError)
                    OnError(this, Skipped);
                return false;
            }
        }
        if (Extracting) {
            if (OnExtracting)
                OnExtracting(this, FHeader);
            FPosition = 0;
        } else if (OnTesting) {
            OnTesting(this, FHeader);
        }
        if ((FHeader.Flags & EncryptedEntry) && OnReqPassword) {
            OnReqPassword(this, FHeader, Password);
            if (!Password.empty())
                Library->SetPassword(Handle.Get(), Password.data());
        }
        int Done = Library->ProcessFile(Handle.Get(), Operation, Destination, nullptr);
        RethrowHandlerException();
        if (Extracting && OnExtract)
            OnExtract(this, FHeader, Done == 0);
        if (!Extracting && OnTested)
            OnTested(this, FHeader, Done == 0);
        if (Done != 0) {
            Result = false;
            if (OnError)
                OnError(this, Done);
            if (Done != CreateError && Done != BadData)
                return false;
        }
    }
    RethrowHandlerException();
    return EndOfHeaders(Code) && Result;
}

void TRAR::List() {
    TStopEndsWithTheRun StopEnds(FStop);
    CurrentRAR = this;
    TUtf8CType Utf8;
    if (!PathsTakenWhole(false))
        return;

    RAROpenArchiveDataEx Open;
    TArchiveHandle Handle(*Library, OpenArchive(Open, RAR_OM_LIST));

    if (Open.OpenResult != 0) {
        if (OnError)
            OnError(this, static_cast<int>(Open.OpenResult));
        return;
    }
    PrepareEntries(Handle.Get(), Open);

    int Code;
    while ((Code = Library->ReadHeader(Handle.Get(), &FHeader)) == 0) {
        RethrowHandlerException();
        if (OnListFile)
            OnListFile(this, FHeader);
        if (FStop)
            return;
        if (FHeader.CmtState == 1) {
            FComment.CommentSize = static_cast<int>(FHeader.CmtSize);
            if (OnComment)
                OnComment(this, FComment);
        }
        int Skipped = Library->ProcessFile(Handle.Get(), RAR_SKIP, nullptr, nullptr);
        RethrowHandlerException();
        if (Skipped != 0) {
            if (OnError)
                OnError(this, Skipped);
            return;
        }
    }
    RethrowHandlerException();
    EndOfHeaders(Code);
}

namespace {

// While the size is read: the library moves on to each volume it finds, and
// a missing one ends the reading instead of asking the user.
int QuietVolumeCallback(char*, int Mode) {
    return Mode == RAR_VOL_NOTIFY ? 1 : StopLibrary;
}

} // namespace

bool TRAR::UnpackedSize(std::uint64_t& Size, const std::function<void()>& Between) {
    Size = 0;
    if (!Library->ReadHeaderEx || !LibraryTakesWhole(FArchiveName, ArchiveNameLimit, 0))
        return false;
    TUtf8CType Utf8;
    RAROpenArchiveDataEx Open;
    TArchiveHandle Handle(*Library, OpenArchive(Open, RAR_OM_LIST));
    if (Open.OpenResult != 0 || !Handle.Get() || (Open.Flags & ROADF_ENCHEADERS))
        return false;
    Library->SetChangeVolProc(Handle.Get(), QuietVolumeCallback);
    RARHeaderDataEx Header{};
    int Code;
    while ((Code = Library->ReadHeaderEx(Handle.Get(), &Header)) == 0) {
        // Every part of an entry split over volumes holds its whole size.
        if (!(Header.Flags & RHDF_SPLITBEFORE))
            Size += std::uint64_t(Header.UnpSizeHigh) << 32 | Header.UnpSize;
        if (Library->ProcessFile(Handle.Get(), RAR_SKIP, nullptr, nullptr) != 0)
            return false;
        if (Between)
            Between();
    }
    return Code == EndOfArchive;
}

bool TRAR::PathsTakenWhole(bool WithTarget) {
    int Refused = 0;
    if (!LibraryTakesWhole(FArchiveName, ArchiveNameLimit, 0))
        Refused = OpenError;
    else if (WithTarget && !LibraryTakesWhole(FTargetDir, TargetDirLimit, 2))
        Refused = CreateError;
    if (Refused && OnError)
        OnError(this, Refused);
    return Refused == 0;
}

void* TRAR::OpenArchive(RAROpenArchiveDataEx& Open, unsigned Mode, std::string* Password) {
    auto OpenWith = [&](std::string* WithPassword) {
        Open = {};
        Open.ArcName = FArchiveName.data();
        Open.OpenMode = Mode;
        Open.CmtBuf = FComment.CommentText;
        Open.CmtBufSize = CommentBufferSize;
        if (WithPassword) {
            Open.Callback = HeaderPasswordCallback;
            Open.UserData = reinterpret_cast<TUnRARParam>(WithPassword);
        }
        void* Handle = Library->OpenArchive(&Open);
        FComment.CommentSize = static_cast<int>(Open.CmtSize);
        return Handle;
    };
    void* Handle = OpenWith(nullptr);
    if (!Password || !OnReqPassword)
        return Handle;

    // Encrypted headers need the password before the first header is read,
    // or already while the archive opens when it has a comment, which is
    // encrypted too. Then it opens again with the password.
    if (Open.OpenResult == 0 && (Open.Flags & ROADF_ENCHEADERS)) {
        // Closed should the handler throw.
        TArchiveHandle Opened(*Library, Handle);
        AskForArchivePassword(*Password);
        if (!Password->empty())
            Library->SetPassword(Handle, Password->data());
        return Opened.Release();
    }
    if (Open.OpenResult != MissingPassword)
        return Handle;
    if (Handle)
        Library->CloseArchive(Handle);
    AskForArchivePassword(*Password);
    if (Password->empty())
        return nullptr;
    Handle = OpenWith(Password);
    // The library keeps the password for the rest of the run; the run goes
    // on with the callbacks it always has.
    if (Handle)
        Library->SetCallback(Handle, nullptr, 0);
    return Handle;
}

void TRAR::AskForArchivePassword(std::string& Password) {
    // The record of the request names the archive and no entry.
    FHeader = {};
    std::strncpy(FHeader.ArcName, FArchiveName.c_str(), sizeof FHeader.ArcName - 1);
    OnReqPassword(this, FHeader, Password);
}

void TRAR::PrepareEntries(void* Handle, const RAROpenArchiveDataEx& Open) {
    if (Open.CmtState == 1 && OnComment)
        OnComment(this, FComment);
    if (OnVolumeChange)
        Library->SetChangeVolProc(Handle, ChangeVolCallback);
    FHeader.CmtBuf = FComment.CommentText;
    FHeader.CmtBufSize = CommentBufferSize;
}

bool TRAR::EndOfHeaders(int Code) {
    if (Code == EndOfArchive)
        return true;
    if (OnError)
        OnError(this, Code);
    // Any other end (a broken header, a password the headers need, a read
    // error) means the entries after it were never reached, which must not
    // pass for success.
    return false;
}

void TRAR::RethrowHandlerException() {
    if (FHandlerException)
        std::rethrow_exception(std::exchange(FHandlerException, nullptr));
}

std::string TRAR::GetErrorText(int Error) {
    static const char* const Texts[] = {
        "End of archive",
        "Not enough memory to initialize data structures",
        "CRC error, data damaged",
        "File is not valid RAR archive",
        // The library reports an entry packed with a method or version it
        // does not know with the code of an unknown comment format.
        "Unknown packing method: the archive needs a newer version",
        "File open error",
        "File create error",
        "File close error",
        "Read error",
        "Write error",
        "Buffer is too small for comment",
    };
    if (Error >= EndOfArchive && Error < EndOfArchive + static_cast<int>(std::size(Texts)))
        return Texts[Error - EndOfArchive];
    // The library reports a missing password, a file reference whose file is
    // missing and a wrong password with codes of its own.
    if (Error == 22)
        return "Password required";
    if (Error == 23)
        return "Referenced file missing";
    if (Error == 24)
        return "Wrong password";
    return "Unknown error";
}

// The library's callbacks run inside its own calls. A handler's exception must
// not unwind through the library: it is kept, the library is told to stop, and
// the run throws it again once the library has returned. Both callbacks stop
// the library only by returning 0: any other value, -1 included, lets it go
// on (after a volume request, it looks for the volume again and asks again).

int ChangeVolCallback(char* ArcName, int Mode) {
    // A handler removed during the run: let the library go on after a notice
    // and give up on a volume it cannot find.
    TRAR* RAR = CurrentRAR;
    if (!RAR || !RAR->OnVolumeChange)
        return Mode == RAR_VOL_NOTIFY ? 1 : StopLibrary;
    if (RAR->FHandlerException)
        return StopLibrary;
    try {
        return RAR->OnVolumeChange(RAR, ArcName, Mode);
    } catch (...) {
        RAR->FHandlerException = std::current_exception();
        return StopLibrary;
    }
}

int ProcessDataCallback(unsigned char* Addr, int Size) {
    TRAR* RAR = CurrentRAR;
    if (!RAR || !RAR->OnProcessData)
        return 1;
    if (RAR->FHandlerException)
        return StopLibrary;
    // Unsigned, so entries of 2 GiB and more wrap instead of overflowing.
    RAR->FPosition =
        static_cast<int>(static_cast<unsigned>(RAR->FPosition) + static_cast<unsigned>(Size));
    try {
        return RAR->OnProcessData(RAR, Addr, Size, RAR->FPosition);
    } catch (...) {
        RAR->FHandlerException = std::current_exception();
        return StopLibrary;
    }
}

int NameCorrectedCallback(const wchar_t* StoredName, const wchar_t* DiskName) {
    TRAR* RAR = CurrentRAR;
    if (!RAR || !RAR->OnRename || RAR->FHandlerException)
        return 1;
    try {
        RAR->OnRename(RAR, Narrow(StoredName), Narrow(DiskName));
    } catch (...) {
        RAR->FHandlerException = std::current_exception();
    }
    return 1;
}
