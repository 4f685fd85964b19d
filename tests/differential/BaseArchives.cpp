#include "tests/differential/BaseArchives.h"

#include "tests/support/Rar4Writer.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const std::string Password = "secret";

// A release as the installer meets it: folders, a file large enough to span
// volumes, an empty file and an empty folder.
const std::vector<TTreeFile> Release = {
    {"docs/readme.txt", "A release, read me first.\n"},
    {"docs/licence.txt", SampleBytes(900, 5)},
    {"data.bin", SampleBytes(20000, 3)},
    {"setup.cfg", "[setup]\ntarget=app\n"},
    {"empty.txt", ""},
    {"sub/", ""},
};

// Which tree a base archive packs: the release, or the release with a hard
// link to data.bin and a symbolic link to the readme after it.
enum class TTree { Release, Links };

struct TRecipe {
    const char* Name;
    const char* Switches;
    TTree Tree = TTree::Release;
    // "-p" or "-hp", followed by the password; "" for none.
    const char* PasswordSwitch = "";
};

const TRecipe Recipes[] = {
    {"plain", "-qo-"},
    {"quick-open", ""},
    {"solid", "-s -qo-"},
    {"stored", "-m0 -qo-"},
    {"two-volumes", "-m0 -v12k -qo-"},
    {"volumes", "-v2k"},
    {"encrypted", "-qo-", TTree::Release, "-p"},
    {"encrypted-quick-open", "", TTree::Release, "-p"},
    {"encrypted-headers", "", TTree::Release, "-hp"},
    {"commented", "-z../comment.txt -qo-"},
    {"links", "-oh -ol -qo-", TTree::Links},
    {"links-volumes", "-oh -ol -m0 -v12k -qo-", TTree::Links},
};

// Sets the times of Root and of everything under it (links themselves, not
// what they point to) to one fixed moment, so rar stores the same bytes
// on every run.
void FixTimes(const std::string& Root) {
    const timespec Times[2] = {{1577836800, 0}, {1577836800, 0}};
    for (const auto& Entry : fs::recursive_directory_iterator(Root))
        utimensat(AT_FDCWD, Entry.path().c_str(), Times, AT_SYMLINK_NOFOLLOW);
    utimensat(AT_FDCWD, Root.c_str(), Times, 0);
}

// The names rar packs, in this order (a folder name would let rar choose
// the order of what lies in it).
std::string PackedNames(TTree Tree) {
    std::string Names;
    for (const TTreeFile& File : Release)
        Names += " '" + File.Name.substr(0, File.Name.find_last_not_of('/') + 1) + "'";
    return Tree == TTree::Links ? Names + " hard.bin link" : Names;
}

// The volumes rar wrote into Folder: name.rar, or name.part1.rar and on.
std::vector<TVolume> ReadVolumes(const std::string& Folder) {
    std::vector<std::string> Paths;
    for (const auto& Entry : fs::directory_iterator(Folder))
        Paths.push_back(Entry.path().string());
    // rar pads volume numbers with zeros, so their names sort in order.
    std::sort(Paths.begin(), Paths.end());
    std::vector<TVolume> Volumes;
    for (const std::string& Path : Paths)
        Volumes.push_back({fs::path(Path).filename().string(), ReadFile(Path)});
    return Volumes;
}

std::vector<TRar4Entry> Rar4Entries() {
    std::vector<TRar4Entry> Entries;
    for (const TTreeFile& File : Release) {
        bool Folder = File.Name.ends_with('/');
        Entries.push_back(
            {Folder ? File.Name.substr(0, File.Name.size() - 1) : File.Name, File.Bytes, Folder});
    }
    return Entries;
}

TBaseArchive Rar4Archive(const std::string& Folder, const std::string& Name,
                         const TRar4Options& Options, const std::string& Source) {
    TBaseArchive Base{Name, "", Source, {}};
    const std::string Out = Folder + "/archives/" + Name;
    fs::create_directories(Out);
    for (const std::string& Path : WriteRar4(Out + "/" + Name + ".rar", Rar4Entries(), Options))
        Base.Volumes.push_back({fs::path(Path).filename().string(), ReadFile(Path)});
    return Base;
}

} // namespace

std::vector<TBaseArchive> MakeBaseArchives(const std::string& Folder) {
    const std::string ReleaseTree = Folder + "/trees/release";
    const std::string LinksTree = Folder + "/trees/links";
    MakeTree(ReleaseTree, Release);
    MakeTree(LinksTree, Release);
    fs::create_hard_link(LinksTree + "/data.bin", LinksTree + "/hard.bin");
    fs::create_symlink("docs/readme.txt", LinksTree + "/link");
    FixTimes(ReleaseTree);
    FixTimes(LinksTree);
    WriteFile(Folder + "/trees/comment.txt", "The release's comment.\n");

    std::vector<TBaseArchive> Bases;
    for (const TRecipe& Recipe : Recipes) {
        const bool Links = Recipe.Tree == TTree::Links;
        const std::string Source = Links ? LinksTree : ReleaseTree;
        const std::string Out = Folder + "/archives/" + Recipe.Name;
        fs::create_directories(Out);
        std::string Locked = *Recipe.PasswordSwitch ? Recipe.PasswordSwitch + Password : "";
        RunRar(Source, "a " + std::string(Recipe.Switches) + " " + Locked + " '" + Out + "/" +
                           Recipe.Name + ".rar'" + PackedNames(Recipe.Tree));
        Bases.push_back({Recipe.Name, Locked.empty() ? "" : Password, Source, ReadVolumes(Out)});
    }
    Bases.push_back(
        Rar4Archive(Folder, "rar4", {.Comment = "An old comment.", .VolumeData = 0}, ReleaseTree));
    Bases.push_back(
        Rar4Archive(Folder, "rar4-volumes", {.Comment = "", .VolumeData = 8000}, ReleaseTree));
    return Bases;
}
