// libFuzzer target: the archive component lists, tests and extracts one
// archive made of the fuzzer's bytes. The sanitizers report memory errors and
// undefined behaviour in the component and in the UnRAR library beneath it;
// the target itself reports any file the extraction left outside its
// destination.

#include "RARArc/RARArc.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// The password the seed archives are encrypted with, so encrypted entries and
// headers get past the key check.
constexpr char SeedPassword[] = "fuzz";

// One folder for the whole run: the archive, and the destination a few
// folders down so an entry that climbs out of it still lands where it is seen.
struct TWorkFolder {
    TWorkFolder() {
        std::string Template = (fs::temp_directory_path() / "trar-fuzz-XXXXXX").string();
        if (!mkdtemp(Template.data())) {
            perror("mkdtemp");
            std::abort();
        }
        Root = Template;
        Archive = Root / "input.rar";
        Destination = Root / "a/b/out";
    }
    ~TWorkFolder() {
        std::error_code Ignored;
        fs::remove_all(Root, Ignored);
    }
    fs::path Root, Archive, Destination;
};

// What the work folder holds between inputs: anything else was written outside
// the destination.
const std::set<std::string> Expected = {"a", "a/b", "input.rar"};

void CheckNothingOutside(const TWorkFolder& Work) {
    for (const auto& Entry : fs::recursive_directory_iterator(Work.Root)) {
        std::string Name = fs::relative(Entry.path(), Work.Root).string();
        if (!Expected.count(Name)) {
            fprintf(stderr, "written outside the destination: %s\n", Name.c_str());
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static TWorkFolder Work;
    {
        std::ofstream Out(Work.Archive, std::ios::binary | std::ios::trunc);
        Out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
    }

    TRAR RAR;
    RAR.SetArchiveName(Work.Archive.string());
    RAR.OnReqPassword = [](TRAR*, const RARHeaderData&, std::string& Password) {
        Password = SeedPassword;
    };
    // The input is a single file: a volume it asks for is missing, and giving
    // up (0) is the only answer that cannot wait forever.
    RAR.OnVolumeChange = [](TRAR*, char*, int Mode) { return Mode == RAR_VOL_NOTIFY ? 1 : 0; };
    RAR.OnProcessData = [](TRAR*, unsigned char*, int, int) { return 1; };

    RAR.List();
    RAR.Test();
    fs::create_directories(Work.Destination);
    RAR.SetTargetDir(Work.Destination.string());
    RAR.Extract();

    std::error_code Ignored;
    fs::remove_all(Work.Destination, Ignored);
    CheckNothingOutside(Work);
    return 0;
}
