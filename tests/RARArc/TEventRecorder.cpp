/*
 * Sets every TRAR event handler to append one short line to a shared log, and LinesStartingWith
 * picks lines out of that log by prefix. Each handler captures this and writes through FLog, so
 * the recorder and the log vector must outlive every event the TRAR raises. The public fields
 * Passwords, AnswerMissingVolume, AnswerNewVolume and StopAt can be changed after construction,
 * because handlers read them only when an event fires.
 */
#include "TEventRecorder.h"

#include <algorithm>

namespace {

// The entry name up to its NUL, or all 260 bytes when it has none.
std::string Name(const RARHeaderData& File) {
    return std::string(File.FileName, strnlen(File.FileName, sizeof File.FileName));
}

} // namespace

TEventRecorder::TEventRecorder(TRAR& RAR, std::vector<std::string>& Log) : FLog(Log) {
    RAR.OnProcessData = [this](TRAR*, unsigned char*, int BlockSize, int Position) {
        FLog.push_back("data " + std::to_string(BlockSize) + " " + std::to_string(Position));
        // Returning 1 lets processing go on, since only 0 stops the library.
        return 1;
    };
    RAR.OnVolumeChange = [this](TRAR*, char* ArcName, int Mode) {
        FLog.push_back("volume " + std::string(ArcName) + " " + std::to_string(Mode));
        // A RAR_VOL_ASK request gets AnswerMissingVolume; any other mode gets AnswerNewVolume.
        return Mode == RAR_VOL_ASK ? AnswerMissingVolume : AnswerNewVolume;
    };
    RAR.OnError = [this](TRAR*, int Error) { FLog.push_back("error " + std::to_string(Error)); };
    RAR.OnComment = [this](TRAR*, const TComment& Comment) {
        FLog.push_back("comment " + std::to_string(Comment.CommentSize) + " " +
                       std::string(Comment.CommentText));
    };
    RAR.OnListFile = [this](TRAR*, const RARHeaderData& File) {
        FLog.push_back("list " + Name(File));
    };
    RAR.OnExtracting = [this](TRAR* Sender, const RARHeaderData& File) {
        FLog.push_back("extracting " + Name(File));
        // The empty check keeps an entry whose name starts with NUL from matching an unset StopAt.
        if (!StopAt.empty() && StopAt == Name(File))
            Sender->SetStop(true);
    };
    RAR.OnExtract = [this](TRAR*, const RARHeaderData& File, bool Result) {
        FLog.push_back("extract " + Name(File) + " " + (Result ? "ok" : "failed"));
    };
    RAR.OnTesting = [this](TRAR* Sender, const RARHeaderData& File) {
        FLog.push_back("testing " + Name(File));
        if (!StopAt.empty() && StopAt == Name(File))
            Sender->SetStop(true);
    };
    RAR.OnTested = [this](TRAR*, const RARHeaderData& File, bool Result) {
        FLog.push_back("tested " + Name(File) + " " + (Result ? "ok" : "failed"));
    };
    RAR.OnReqPassword = [this](TRAR*, const RARHeaderData& File, std::string& Password) {
        // The text is logged as the handler received it, before any replacement.
        FLog.push_back("password? " + Name(File) + " [" + Password + "]");
        // The index stops at the last password: with two passwords, requests 0, 1 and 2 get
        // Passwords[0], Passwords[1] and Passwords[1]. The counter advances only when Passwords is
        // not empty.
        if (!Passwords.empty())
            Password = Passwords[std::min(FPasswordRequests++, Passwords.size() - 1)];
    };
    RAR.OnRename = [this](TRAR*, const std::string& StoredName, const std::string& DiskName) {
        FLog.push_back("rename " + StoredName + " -> " + DiskName);
    };
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& Log,
                                           const std::string& Prefix) {
    std::vector<std::string> Found;
    for (const std::string& Line : Log)
        if (Line.starts_with(Prefix))
            Found.push_back(Line);
    return Found;
}
