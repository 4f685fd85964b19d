/*
 * Helpers that drive the installed rar command and check its results: shell commands with captured
 * output, folder trees laid out from a list and compared path by path, and seeded sample data.
 * WriteSmallRelease combines them into a release folder with loose text files and a commented
 * archive.
 */
#include "tests/support/RarTool.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#ifdef _WIN32
// The Windows C library's pipes; its exit status is the program's own code.
#define popen _popen
#define pclose _pclose
#define WIFEXITED(Status) true
#define WEXITSTATUS(Status) (Status)
#else
#include <sys/wait.h>
#endif

namespace fs = std::filesystem;

namespace {

// Every path under Root, relative, folders with a trailing "/".
std::map<std::string, fs::file_type> Walk(const std::string& Root) {
    std::map<std::string, fs::file_type> Entries;
    std::error_code Error;
    // An error opening or advancing the walk ends it quietly with what was gathered so far.
    for (fs::recursive_directory_iterator It(Root, Error), End; !Error && It != End;
         It.increment(Error)) {
        auto Type = It->symlink_status().type();
        std::string Name = fs::relative(It->path(), Root).string();
        if (Type == fs::file_type::directory)
            Name += "/";
        Entries[Name] = Type;
    }
    return Entries;
}

} // namespace

// Wraps Text in single quotes, inside which the shell expands nothing; each quote becomes '\'' so
// it's turns into 'it'\''s'.
std::string ShellQuote(const std::string& Text) {
    std::string Quoted = "'";
    for (char C : Text)
        Quoted += C == '\'' ? std::string("'\\''") : std::string(1, C);
    return Quoted + "'";
}

int RunCommand(const std::string& Command, std::string& Output) {
    Output.clear();
    FILE* Pipe = popen(Command.c_str(), "r");
    if (!Pipe) {
        Output = "cannot run: " + Command;
        return -1;
    }
    std::array<char, 4096> Buffer;
    size_t Read;
    while ((Read = fread(Buffer.data(), 1, Buffer.size(), Pipe)) > 0)
        Output.append(Buffer.data(), Read);
    int Status = pclose(Pipe);
    // Returns -1 when the command ended other than by exiting, as well as when it could not start.
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

int RunRar(const std::string& Folder, const std::string& Arguments, bool AllowFailure) {
    // -y answers every question, -idq keeps rar quiet but for errors; a UTF-8
    // locale makes rar store names outside ASCII as they are on disk.
    std::string Command =
        "cd " + ShellQuote(Folder) + " && LC_ALL=C.UTF-8 rar " + Arguments + " -y -idq 2>&1";
    std::string Output;
    // stderr is merged into the captured output, so a failure report shows rar's error messages.
    int Code = RunCommand(Command, Output);
    // ADD_FAILURE marks the test failed but lets it go on; the code is still returned.
    if (Code != 0 && !AllowFailure)
        ADD_FAILURE() << "rar " << Arguments << " in " << Folder << " failed with " << Code << ":\n"
                      << Output;
    return Code;
}

void MakeTree(const std::string& Root, const std::vector<TTreeFile>& Files) {
    for (const TTreeFile& File : Files) {
        if (!File.Name.empty() && File.Name.back() == '/')
            fs::create_directories(fs::path(Root) / File.Name);
        else
            WriteFile(Root + "/" + File.Name, File.Bytes);
    }
}

// An empty result means both trees hold the same paths, kinds and file bytes; else one line per
// difference.
std::string CompareTrees(const std::string& Expected, const std::string& Actual) {
    auto Want = Walk(Expected);
    auto Have = Walk(Actual);
    std::string Report;
    for (const auto& [Name, Type] : Want) {
        auto Found = Have.find(Name);
        if (Found == Have.end()) {
            Report += "missing: " + Name + "\n";
        } else if (Found->second != Type) {
            Report += "of another kind: " + Name + "\n";
        } else if (Type == fs::file_type::regular) {
            std::string A = ReadFile(Expected + "/" + Name);
            std::string B = ReadFile(Actual + "/" + Name);
            if (A != B) {
                // Diff.first gives the first differing byte: abc against abd gives 2, and when one
                // is a prefix of the other, the shorter length.
                auto Diff = std::mismatch(A.begin(), A.end(), B.begin(), B.end());
                Report += "differs: " + Name + " (" + std::to_string(A.size()) +
                          " bytes expected, " + std::to_string(B.size()) +
                          " found, first difference at byte " +
                          std::to_string(Diff.first - A.begin()) + ")\n";
            }
        }
    }
    for (const auto& Entry : Have)
        if (!Want.count(Entry.first))
            Report += "unexpected: " + Entry.first + "\n";
    return Report;
}

std::string SampleBytes(size_t Size, unsigned Seed) {
    std::string Bytes;
    Bytes.reserve(Size + 64);
    unsigned State = Seed * 2654435761u + 1;
    // Text lines with a seeded number and one raw byte each give data that compresses but is not
    // plain text; one Seed always gives the same bytes.
    while (Bytes.size() < Size) {
        State = State * 1103515245u + 12345u;
        Bytes += "line " + std::to_string(State >> 8) + " of the sample\n";
        Bytes.push_back(static_cast<char>(State >> 24));
    }
    Bytes.resize(Size);
    return Bytes;
}

std::string NoiseBytes(size_t Size, unsigned Seed) {
    std::string Bytes(Size, '\0');
    unsigned State = Seed * 2654435761u + 7;
    // Each byte is the top eight bits of the next state of a linear congruential sequence, so one
    // Seed always gives the same bytes.
    for (char& Byte : Bytes) {
        State = State * 1664525u + 1013904223u;
        Byte = char(State >> 24);
    }
    return Bytes;
}

void WriteSmallRelease(const std::string& Folder) {
    WriteFile(Folder + "/file_id.diz", "  Demo Release 1.0  \r\nA demo.\r\n");
    WriteFile(Folder + "/noc.nfo", "\xDB\xDB noc \xDB\xDB\r\n");
    TTempDir Source;
    MakeTree(Source.Path(), {{"payload.txt", SampleBytes(70000)}, {"note.txt", "hello"}});
    WriteFile(Source / "comment.txt", "Release comment");
    // The archive comment comes from comment.txt through -z; only payload.txt and note.txt are
    // added, so comment.txt stays out of the archive.
    RunRar(Source.Path(), "a -idq -z" + Source / "comment.txt" + " " + Folder + "/release.rar" +
                              " payload.txt note.txt");
}
