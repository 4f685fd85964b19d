// Extracts one archive into a folder in one of two ways, for the extraction
// benchmark (extract_bench.sh times the runs):
//   ExtractBench loop <archive> <folder>   the library alone: open, read each
//                                          header, extract it; no callbacks
//   ExtractBench trar <archive> <folder>   TRAR::Extract with OnProcessData
//                                          assigned, as the installer runs it
//   ExtractBench test <archive>            the library alone testing every entry:
//                                          decoded and checked, nothing written
//   ExtractBench walk <archive>            the library reading every header and
//                                          skipping every entry (no data written)
//   ExtractBench size <archive>            TRAR::UnpackedSize, as the installer
//                                          reads it before the first byte
// Exits with 1 when the archive did not extract cleanly.

#include "RARArc/RARArc.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int PlainLoop(const std::string& Archive, std::string Folder, int Operation) {
    RAROpenArchiveData Open{};
    std::string Name = Archive;
    Open.ArcName = Name.data();
    Open.OpenMode = RAR_OM_EXTRACT;
    void* Handle = RAROpenArchive(&Open);
    if (Open.OpenResult != 0) {
        if (Handle)
            RARCloseArchive(Handle);
        std::fprintf(stderr, "open failed: %u\n", Open.OpenResult);
        return 1;
    }
    RARHeaderData Header{};
    int Code;
    int Failures = 0;
    while ((Code = RARReadHeader(Handle, &Header)) == 0) {
        int Done =
            RARProcessFile(Handle, Operation, Folder.empty() ? nullptr : Folder.data(), nullptr);
        if (Done != 0) {
            std::fprintf(stderr, "%s: error %d\n", Header.FileName, Done);
            ++Failures;
        }
    }
    RARCloseArchive(Handle);
    return Failures == 0 && Code == 10 ? 0 : 1;
}

int ThroughTRAR(const std::string& Archive, const std::string& Folder) {
    TRAR RAR;
    RAR.SetArchiveName(Archive);
    RAR.SetTargetDir(Folder);
    long long Blocks = 0;
    RAR.OnProcessData = [&Blocks](TRAR*, unsigned char*, int, int) {
        ++Blocks;
        return 1;
    };
    RAR.OnError = [](TRAR*, int Error) {
        std::fprintf(stderr, "error %d: %s\n", Error, TRAR::GetErrorText(Error).c_str());
    };
    bool Result = RAR.Extract();
    return Result && Blocks > 0 ? 0 : 1;
}

int UnpackedSize(const std::string& Archive) {
    TRAR RAR;
    RAR.SetArchiveName(Archive);
    std::uint64_t Size = 0;
    if (!RAR.UnpackedSize(Size))
        return 1;
    std::printf("%llu\n", static_cast<unsigned long long>(Size));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string Mode = argc > 1 ? argv[1] : "";
    if (Mode == "loop" && argc == 4)
        return PlainLoop(argv[2], argv[3], RAR_EXTRACT);
    if (Mode == "trar" && argc == 4)
        return ThroughTRAR(argv[2], argv[3]);
    if (Mode == "test" && argc == 3)
        return PlainLoop(argv[2], "", RAR_TEST);
    if (Mode == "walk" && argc == 3)
        return PlainLoop(argv[2], "", RAR_SKIP);
    if (Mode == "size" && argc == 3)
        return UnpackedSize(argv[2]);
    std::fprintf(stderr,
                 "usage: ExtractBench loop|trar <archive> <folder> | test|walk|size <archive>\n");
    return 2;
}
