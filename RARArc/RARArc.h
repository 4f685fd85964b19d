#pragma once

// The archive component TRAR: one archive operation at a time (Extract, Test,
// List) over the UnRAR library, reported through optional events. It raises
// no exceptions: every failure is an error code through OnError. An exception
// a handler throws reaches the operation's caller, with the archive closed; it
// never unwinds through the library.

#include "Platform/TNameList.h"
#include "RARArc/UnRAR.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

// The archive comment handed to OnComment.
struct TComment {
    int CommentSize;
    char CommentText[65536];
};

class TRAR;

// Position counts the bytes of the current entry modulo 2^32: read as an
// unsigned value it stays right for entries up to 4 GiB.
using TProcessDataProcN =
    std::function<int(TRAR* Sender, unsigned char* Addr, int BlockSize, int Position)>;
using TChangeVolProcN = std::function<int(TRAR* Sender, char* ArcName, int Mode)>;
using TErrorProc = std::function<void(TRAR* Sender, int Error)>;
using TCommentProc = std::function<void(TRAR* Sender, const TComment& Comment)>;
using TListFileProc = std::function<void(TRAR* Sender, const RARHeaderData& ListedFile)>;
using TFileBeingExtracted = std::function<void(TRAR* Sender, const RARHeaderData& eFile)>;
using TFileExtracted = std::function<void(TRAR* Sender, const RARHeaderData& eFile, bool Result)>;
using TFileBeingTested = std::function<void(TRAR* Sender, const RARHeaderData& eFile)>;
using TFileTested = std::function<void(TRAR* Sender, const RARHeaderData& eFile, bool Result)>;
using TReqPassword =
    std::function<void(TRAR* Sender, const RARHeaderData& eFile, std::string& Password)>;
using TFileRenamed =
    std::function<void(TRAR* Sender, const std::string& StoredName, const std::string& DiskName)>;

// The library calls TRAR makes, as one table so tests can stand a scripted
// library in for the real one. LibUnRAR is the real library.
struct TUnRARLibrary {
    decltype(&::RAROpenArchiveEx) OpenArchive;
    decltype(&::RARCloseArchive) CloseArchive;
    decltype(&::RARReadHeader) ReadHeader;
    decltype(&::RARProcessFile) ProcessFile;
    decltype(&::RARSetChangeVolProc) SetChangeVolProc;
    decltype(&::RARSetProcessDataProc) SetProcessDataProc;
    decltype(&::RARSetPassword) SetPassword;
    decltype(&::RARSetCallback) SetCallback;
    // Null where the library cannot tell (Debian's packaged one).
    void (*SetNameCorrectedProc)(void* Archive, TNameCorrectedProc Proc);
    // Headers with 64-bit sizes; null where a scripted library has none.
    decltype(&::RARReadHeaderEx) ReadHeaderEx;
};
extern const TUnRARLibrary LibUnRAR;

class TRAR {
public:
    TRAR();
    ~TRAR();
    TRAR(const TRAR&) = delete;
    TRAR& operator=(const TRAR&) = delete;

    const std::string& ArchiveName() const { return FArchiveName; }
    void SetArchiveName(const std::string& Value) { FArchiveName = Value; }
    // Reading gives the component's own list; writing copies the names.
    TNameList& FilesToExtract() { return *FFilesToExtract; }
    void SetFilesToExtract(const TNameList& Value) { FFilesToExtract->Assign(Value); }
    TNameList& FilesToTest() { return *FFilesToTest; }
    void SetFilesToTest(const TNameList& Value) { FFilesToTest->Assign(Value); }
    const std::string& TargetDir() const { return FTargetDir; }
    void SetTargetDir(const std::string& Value) { FTargetDir = Value; }
    // Asks the running operation to end before its next entry. A Stop the
    // operation does not act on (it had no further entry) ends with it.
    bool Stop() const { return FStop; }
    void SetStop(bool Value) { FStop = Value; }

    TProcessDataProcN OnProcessData;
    TChangeVolProcN OnVolumeChange;
    TErrorProc OnError;
    TCommentProc OnComment;
    TListFileProc OnListFile;
    TFileBeingExtracted OnExtracting;
    TFileExtracted OnExtract;
    TFileBeingTested OnTesting;
    TFileTested OnTested;
    // Also raised, with a record whose FileName is empty, when the archive
    // needs a password to read its headers.
    TReqPassword OnReqPassword;
    // Raised while extracting, when an entry was written under a name other
    // than the one the archive stores: corrected for the system (Windows
    // cannot hold "a:b", "con" or "x."), or stored in bytes that are not
    // valid UTF-8. Both names in UTF-8, the second from TargetDir on.
    TFileRenamed OnRename;

    // Extracts the entries (all, or those in FilesToExtract) into TargetDir.
    // True when the archive opened and every processed entry was extracted.
    bool Extract();
    // Tests the entries (all, or those in FilesToTest) without writing them.
    bool Test();
    // Reports every entry through OnListFile, comments through OnComment.
    void List();
    // The bytes the archive's entries unpack to, read from its headers
    // without raising any event. False, with Size unknown, when that needs
    // the user: the archive does not open or its headers need a password, a
    // volume is missing, or a header cannot be read. Between runs after each
    // header, for a caller that keeps a window served meanwhile.
    bool UnpackedSize(std::uint64_t& Size, const std::function<void()>& Between = {});
    static std::string GetErrorText(int Error);

    // The library the component calls; the real one unless a test sets another.
    const TUnRARLibrary* Library = &LibUnRAR;

private:
    friend int ChangeVolCallback(char* ArcName, int Mode);
    friend int ProcessDataCallback(unsigned char* Addr, int Size);
    friend int NameCorrectedCallback(const wchar_t* StoredName, const wchar_t* DiskName);

    // Extract and Test: the same walk over the entries with another library
    // operation (RAR_EXTRACT or RAR_TEST).
    bool ProcessEntries(int Operation);
    // Opens ArchiveName in Mode; the archive comment lands in the run's
    // comment text. Returns the library's handle (null when none). With
    // Password, an archive whose headers need a password is asked for one
    // through OnReqPassword and opened again with it.
    void* OpenArchive(RAROpenArchiveDataEx& Open, unsigned Mode, std::string* Password = nullptr);
    // Raises OnReqPassword for the archive's headers: a record without a
    // file name.
    void AskForArchivePassword(std::string& Password);
    // After a successful open: reports the archive comment, installs the
    // volume callback and points the header's comment buffer at the text.
    void PrepareEntries(void* Handle, const RAROpenArchiveDataEx& Open);
    // Refuses, through OnError, an archive name (open error) or, WithTarget,
    // a target folder (create error) that the library would not take whole.
    bool PathsTakenWhole(bool WithTarget);
    // Rethrows an exception a handler threw inside a library callback, once
    // the library has returned.
    void RethrowHandlerException();
    // Reports how the headers ended (Code from RARReadHeader); false when the
    // end is a failure that makes the run's result false.
    bool EndOfHeaders(int Code);

    std::string FArchiveName;
    TNameList* FFilesToExtract;
    TNameList* FFilesToTest;
    std::string FTargetDir;
    bool FStop = false;
    int FPosition = 0;

    // The records of a run, reused from entry to entry and run to run.
    TComment FComment{};
    RARHeaderData FHeader{};
    std::string FEntryName;
    std::exception_ptr FHandlerException;
};

// The component whose operation started last; the library's callbacks carry
// no context and reach the running component through it.
extern TRAR* CurrentRAR;

int ChangeVolCallback(char* ArcName, int Mode);
int ProcessDataCallback(unsigned char* Addr, int Size);
int NameCorrectedCallback(const wchar_t* StoredName, const wchar_t* DiskName);
