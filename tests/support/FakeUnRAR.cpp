/*
 * Stands in for the UnRAR library through static functions that all reach the one fake in Active,
 * since library calls carry no context. OpenArchive resets the entry cursor FNext and the
 * installed callbacks. ReadHeader and ProcessFile then walk Archive.Entries through that cursor,
 * and CallVolumes plays each entry's scripted volume requests against the installed volume
 * callback. Every call is appended to Calls, so a test can check both results and call order.
 */
#include "tests/support/FakeUnRAR.h"

#include "Platform/WideText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

// Set by the constructor and cleared by the destructor; a second live fake throws instead of
// taking it over.
TFakeUnRAR* TFakeUnRAR::Active = nullptr;

namespace {

constexpr size_t LargestRealBlock = 1 << 20;

// The library's codes for the ways its callbacks stop it.
constexpr int VolumeNotOpened = 15;
constexpr int DataEndsShort = 12;
constexpr int UserBreak = 21;

// A missing volume asked for this often stands for a test whose handler never
// gives up; the real library would ask without end.
constexpr int AsksWithoutEnd = 100;

// Copies a comment the way the library does: with its NUL when it fits,
// reporting the size with the NUL; state 20 when it does not fit.
void PutComment(const std::string& Comment, char* Buffer, unsigned BufferSize, unsigned& Size,
                unsigned& State) {
    // Size and State are zeroed first, so an empty comment or a null buffer reports no comment at
    // all.
    Size = 0;
    State = 0;
    if (Comment.empty() || !Buffer)
        return;
    size_t Needed = Comment.size() + 1;
    // Example: "abc" needs 4 bytes; with a buffer of 3 nothing is copied, Size stays 0 and State
    // is 20.
    if (Needed > BufferSize) {
        State = 20;
        return;
    }
    std::memcpy(Buffer, Comment.c_str(), Needed);
    Size = static_cast<unsigned>(Needed);
    State = 1;
}

} // namespace

TFakeUnRAR::TFakeUnRAR() {
    if (Active)
        throw std::logic_error("only one TFakeUnRAR may be active");
    Active = this;
}

TFakeUnRAR::~TFakeUnRAR() {
    Active = nullptr;
}

const TUnRARLibrary* TFakeUnRAR::Library() {
    static const TUnRARLibrary Table = {
        OpenArchive,        CloseArchive, ReadHeader,  ProcessFile,          SetChangeVolProc,
        SetProcessDataProc, SetPassword,  SetCallback, SetNameCorrectedProc, nullptr};
    return &Table;
}

void* TFakeUnRAR::OpenArchive(RAROpenArchiveDataEx* Data) {
    TFakeUnRAR& Fake = *Active;
    Fake.Calls.push_back("open " + std::string(Data->ArcName ? Data->ArcName : "(null)") +
                         " mode " + std::to_string(Data->OpenMode) + " cmt " +
                         std::to_string(Data->CmtBufSize));
    ++Fake.Opens;
    // Each open starts the entries over and drops the callbacks set on an earlier handle.
    Fake.FNext = 0;
    Fake.FVolumeProc = nullptr;
    Fake.FDataProc = nullptr;
    Data->OpenResult = static_cast<unsigned>(Fake.Archive.OpenResult);
    Data->CmtSize = 0;
    Data->CmtState = 0;
    Data->Flags = Fake.Archive.EncryptedHeaders ? ROADF_ENCHEADERS : 0;
    // A failed open returns a handle only when HandleOnFailure is set, and even then it reports no
    // comment.
    if (Fake.Archive.OpenResult != 0 && !Fake.Archive.HandleOnFailure)
        return nullptr;
    if (Fake.Archive.OpenResult == 0)
        PutComment(Fake.Archive.Comment, Data->CmtBuf, Data->CmtBufSize, Data->CmtSize,
                   Data->CmtState);
    ++Fake.FOpenHandles;
    // Every handle is the address of FHandleTag, which is how CloseArchive tells its own handles
    // from others.
    return &Fake.FHandleTag;
}

int TFakeUnRAR::CloseArchive(void* Handle) {
    TFakeUnRAR& Fake = *Active;
    Fake.Calls.push_back("close");
    if (Handle != &Fake.FHandleTag) {
        ADD_FAILURE() << "close of a handle the fake did not give";
        return 17;
    }
    ++Fake.Closes;
    --Fake.FOpenHandles;
    return 0;
}

int TFakeUnRAR::ReadHeader(void*, RARHeaderData* Header) {
    TFakeUnRAR& Fake = *Active;
    Fake.Calls.push_back("read");
    // Past the last entry every read returns EndCode again.
    if (Fake.FNext >= Fake.Archive.Entries.size())
        return Fake.Archive.EndCode;
    const TFakeEntry& Entry = Fake.Archive.Entries[Fake.FNext];
    // A failed volume call leaves FNext where it is, so the next read plays the same entry's
    // volumes again.
    if (int Failed = Fake.CallVolumes(Entry.VolumesBeforeHeader, false))
        return Failed;
    if (Entry.HeaderCode != 0) {
        // Moving FNext to the end makes later reads return EndCode and later processing return 10.
        Fake.FNext = Fake.Archive.Entries.size();
        return Entry.HeaderCode;
    }
    std::memset(Header->ArcName, 0, sizeof Header->ArcName);
    std::strcpy(Header->ArcName, "fake.rar");
    std::memset(Header->FileName, 0, sizeof Header->FileName);
    // A name as long as FileName or longer fills it with no NUL.
    std::memcpy(Header->FileName, Entry.Name.data(),
                std::min(Entry.Name.size(), sizeof Header->FileName));
    Header->Flags = Entry.Flags;
    // The cast keeps only the low 32 bits; PackSize copies that value.
    Header->UnpSize = static_cast<unsigned>(Entry.UnpSize);
    Header->PackSize = Header->UnpSize;
    PutComment(Entry.Comment, Header->CmtBuf, Header->CmtBufSize, Header->CmtSize,
               Header->CmtState);
    return 0;
}

int TFakeUnRAR::ProcessFile(void*, int Operation, char* DestPath, char* DestName) {
    TFakeUnRAR& Fake = *Active;
    Fake.Calls.push_back("process " + std::to_string(Operation) + " " +
                         (DestPath ? std::string(DestPath) : "-") +
                         (DestName ? " name " + std::string(DestName) : ""));
    if (Fake.FNext >= Fake.Archive.Entries.size())
        return 10;
    // The cursor moves on before anything can fail, so each process call uses up one entry
    // whatever it returns.
    const TFakeEntry& Entry = Fake.Archive.Entries[Fake.FNext++];
    // A skip makes no volume calls and hands out no data.
    if (Operation == RAR_SKIP)
        return Entry.SkipCode;
    if (int Failed = Fake.CallVolumes(Entry.Volumes, true))
        return Failed;
    if (Operation == RAR_EXTRACT && Fake.FNameProc && !Entry.DiskName.empty())
        Fake.FNameProc(Widen(Entry.Name).c_str(), Widen(Entry.DiskName).c_str());
    for (int Size : Entry.Blocks) {
        if (!Fake.FDataProc)
            break;
        // The buffer is at most LargestRealBlock, but the callback is given the full Size.
        Fake.FBlock.resize(std::min(static_cast<size_t>(Size), LargestRealBlock));
        std::fill(Fake.FBlock.begin(), Fake.FBlock.end(), static_cast<unsigned char>('x'));
        if (Fake.FDataProc(Fake.FBlock.data(), Size) == 0)
            return UserBreak;
    }
    return Entry.ProcessCode;
}

int TFakeUnRAR::CallVolumes(const std::vector<TFakeVolume>& Volumes, bool Unpacking) {
    // The library passes a buffer the callback may rewrite with another name.
    char Name[2048];
    // The buffer is cleared for each call, so a name the callback writes does not carry over to
    // the next call.
    auto Call = [&](const TFakeVolume& Volume, int Mode) {
        std::memset(Name, 0, sizeof Name);
        std::strncpy(Name, Volume.Name.c_str(), sizeof Name - 1);
        return FVolumeProc(Name, Mode);
    };
    for (const TFakeVolume& Volume : Volumes) {
        if (Volume.Mode == RAR_VOL_ASK) {
            // Example: with AsksUntilFound 2 the volume is asked for twice and then notified; with
            // 0 Asks never matches, and the loop stops at AsksWithoutEnd.
            for (int Asks = 1;; ++Asks) {
                if (!FVolumeProc || Call(Volume, RAR_VOL_ASK) == 0)
                    return VolumeNotOpened;
                if (Asks == Volume.AsksUntilFound)
                    break;
                if (Asks == AsksWithoutEnd) {
                    ADD_FAILURE() << "the handler never gave up on " << Volume.Name;
                    return VolumeNotOpened;
                }
            }
        }
        // Without a volume callback the notice is skipped, and the volume counts as reached.
        if (FVolumeProc && Call(Volume, RAR_VOL_NOTIFY) == 0)
            return Unpacking ? DataEndsShort : VolumeNotOpened;
    }
    return 0;
}

void TFakeUnRAR::SetChangeVolProc(void*, CHANGEVOLPROC Proc) {
    Active->Calls.push_back("set volume callback");
    Active->FVolumeProc = Proc;
}

void TFakeUnRAR::SetProcessDataProc(void*, PROCESSDATAPROC Proc) {
    Active->Calls.push_back("set data callback");
    Active->FDataProc = Proc;
}

void TFakeUnRAR::SetPassword(void*, char* Password) {
    // Only recorded; the fake checks no password.
    Active->Calls.push_back("password " + std::string(Password));
}

void TFakeUnRAR::SetNameCorrectedProc(void*, TNameCorrectedProc Proc) {
    Active->Calls.push_back("set name callback");
    Active->FNameProc = Proc;
}

void TFakeUnRAR::SetCallback(void*, UNRARCALLBACK Callback, TUnRARParam) {
    // Only whether a callback was set or cleared is recorded; the fake never calls it.
    Active->Calls.push_back(Callback ? "set callback" : "clear callback");
}
