#pragma once

// A scripted stand-in for the UnRAR library, for the paths the real library
// cannot be made to take on demand (an error code at a chosen entry, blocks of
// chosen sizes, entry comments, a name of 260 bytes without a NUL, entries of
// 2 GiB and more). A test fills Archive, points a TRAR's Library at
// TFakeUnRAR::Library(), runs it, and looks at what the fake recorded.
// One fake is active at a time: the library's calls carry no context.

#include "RARArc/RARArc.h"

#include <cstdint>
#include <string>
#include <vector>

// A volume the library moves on to: the name it passes to the volume
// callback and the mode (0: the volume is missing and the callback is asked
// for it, 1: the library moved on to it and says so).
//
// The fake answers as the real library does to the values of its old-style
// callbacks, where only 0 stops and every other value (-1 included) goes on:
// - a missing volume answered with 0, or with no callback installed, fails
//   the call in progress with 15; any other answer makes the library look
//   again, and ask again while the volume is still missing; once found, it
//   moves on and notifies it;
// - a notice answered with 0 fails the call in progress: with 12 (the entry's
//   data ends short) while an entry is tested or extracted, with 15 while a
//   header is read or an entry skipped;
// - a data block answered with 0 ends the entry with 21 (the library's user
//   break) and hands out no further block.
struct TFakeVolume {
    std::string Name;
    int Mode = RAR_VOL_NOTIFY;
    // For a missing volume: it turns up after this many requests answered
    // with going on; 0: never.
    int AsksUntilFound = 0;
};

struct TFakeEntry {
    // Stored in FileName; 260 bytes and more are cut to 260 without a NUL.
    std::string Name;
    unsigned Flags = 0;
    // Its low 32 bits go into UnpSize, as the library does.
    uint64_t UnpSize = 0;
    // An entry comment, reported with CmtState 1 (or 20 when it does not fit).
    std::string Comment;
    // Volume calls made while this entry's header is read.
    std::vector<TFakeVolume> VolumesBeforeHeader;
    // Volume calls made while the entry is tested or extracted.
    std::vector<TFakeVolume> Volumes;
    // Blocks handed to the process-data callback, if one is installed, while
    // the entry is tested or extracted. A block points at real bytes up to
    // 1 MiB; larger blocks repeat the same 1 MiB buffer's address.
    std::vector<int> Blocks;
    // When set, an extraction writes the entry under this name instead of
    // Name and tells the name callback, if one is installed, before its data.
    std::string DiskName;
    // What RARProcessFile returns for a test or extraction, and for a skip.
    int ProcessCode = 0;
    int SkipCode = 0;
    // When set, the header of this entry cannot be read: RARReadHeader
    // returns this code instead and the entries end.
    int HeaderCode = 0;
};

struct TFakeArchive {
    int OpenResult = 0;
    // Whether RAROpenArchive returns a handle when OpenResult is not 0.
    bool HandleOnFailure = false;
    // Whether the open reports headers encrypted (ROADF_ENCHEADERS).
    bool EncryptedHeaders = false;
    // The archive comment, reported with CmtState 1 (or 20 when it does not
    // fit the buffer the caller names); none when empty.
    std::string Comment;
    std::vector<TFakeEntry> Entries;
    // What RARReadHeader returns after the last entry.
    int EndCode = 10;
};

class TFakeUnRAR {
public:
    TFakeUnRAR();
    ~TFakeUnRAR();
    TFakeUnRAR(const TFakeUnRAR&) = delete;
    TFakeUnRAR& operator=(const TFakeUnRAR&) = delete;

    // The function table to give TRAR::Library.
    static const TUnRARLibrary* Library();

    TFakeArchive Archive;

    // Every library call in order, as short texts: "open <name> mode <m> cmt
    // <bufsize>", "close", "read", "process <op> <dest or ->", "password <text>",
    // "set volume callback", "set data callback", "set name callback", "set callback". Tests may
    // append their own records to the same list to check how calls and events interleave.
    std::vector<std::string> Calls;
    int Opens = 0;
    int Closes = 0;
    // Handles opened and not yet closed.
    int OpenHandles() const { return FOpenHandles; }

private:
    static TFakeUnRAR* Active;

    static void* OpenArchive(RAROpenArchiveDataEx* Data);
    static int CloseArchive(void* Handle);
    static int ReadHeader(void* Handle, RARHeaderData* Header);
    static int ProcessFile(void* Handle, int Operation, char* DestPath, char* DestName);
    static void SetChangeVolProc(void* Handle, CHANGEVOLPROC Proc);
    static void SetProcessDataProc(void* Handle, PROCESSDATAPROC Proc);
    static void SetPassword(void* Handle, char* Password);
    static void SetCallback(void* Handle, UNRARCALLBACK Callback, TUnRARParam UserData);
    static void SetNameCorrectedProc(void* Handle, TNameCorrectedProc Proc);

    // Makes the scripted volume calls; returns 0 or the code to fail with.
    // Unpacking: during a test or extraction rather than a header read or a
    // skip.
    int CallVolumes(const std::vector<TFakeVolume>& Volumes, bool Unpacking);

    size_t FNext = 0;
    int FOpenHandles = 0;
    CHANGEVOLPROC FVolumeProc = nullptr;
    PROCESSDATAPROC FDataProc = nullptr;
    TNameCorrectedProc FNameProc = nullptr;
    std::vector<unsigned char> FBlock;
    char FHandleTag = 0;
};
