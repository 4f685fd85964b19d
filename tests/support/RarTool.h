#pragma once

// Helpers for tests that build archives with the rar command while they run
// and check what an extraction left on disk.

#include <string>
#include <vector>

// One file of a test tree: a relative path ("docs/readme.txt") and its bytes.
// A path ending in "/" stands for an empty folder.
struct TTreeFile {
    std::string Name;
    std::string Bytes;
};

// Runs `rar <Arguments>` with Folder as working directory, quietly and without
// prompts, under a UTF-8 locale. Arguments go to the shell as they stand
// (quote names with spaces). Returns rar's exit status; a status other than 0 is also reported as
// a test failure with rar's output, unless AllowFailure is set.
int RunRar(const std::string& Folder, const std::string& Arguments, bool AllowFailure = false);

// Text quoted for the shell as one word.
std::string ShellQuote(const std::string& Text);

// Runs Command through the shell; its standard output lands in Output.
// Returns its exit status, -1 when it did not end normally or did not start.
int RunCommand(const std::string& Command, std::string& Output);

// Writes Files under Root, creating the folders they need.
void MakeTree(const std::string& Root, const std::vector<TTreeFile>& Files);

// Compares the tree under Actual with the tree under Expected, byte for byte:
// files missing on either side, folders that are files on the other, and
// files whose bytes differ. Returns "" when they are equal, else one line per
// difference, fit for a test failure message.
std::string CompareTrees(const std::string& Expected, const std::string& Actual);

// Bytes of a given size that compress a little (a repeated phrase with a
// counter), so archives have real packed data.
std::string SampleBytes(size_t Size, unsigned Seed = 1);
// Bytes that rar cannot shrink, so stored sizes and volume splits are known.
std::string NoiseBytes(size_t Size, unsigned Seed);

// A small release in Folder: its file_id.diz ("Demo Release 1.0"), its
// noc.nfo and release.rar, with a comment, holding payload.txt (70,000
// bytes) and note.txt ("hello").
void WriteSmallRelease(const std::string& Folder);
