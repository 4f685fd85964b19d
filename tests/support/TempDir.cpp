/*
 * Test helpers for files and commands. TTempDir makes a uniquely named folder under the system
 * temporary folder and deletes it with its contents when destroyed. WriteFile and ReadFile move
 * bytes unchanged, and RunCommand reduces a shell status to an exit code.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include <random>

// std::system on Windows returns the command's exit code itself, so the status passes through
// unchanged.
#define WIFEXITED(Status) true
#define WEXITSTATUS(Status) (Status)

TTempDir::TTempDir() {
    // The Windows C library has no mkdtemp: a random name, made only when it
    // is new.
    std::random_device Seed;
    // create_directory returns false for a name that already exists, so the loop tries another;
    // after 100 failures the constructor throws.
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        const auto Path =
            std::filesystem::temp_directory_path() /
            ("installer-test-" + std::to_string(Seed()) + "-" + std::to_string(Attempt));
        std::error_code Error;
        if (std::filesystem::create_directory(Path, Error)) {
            FPath = Path.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}
#else
TTempDir::TTempDir() {
    std::string Template =
        (std::filesystem::temp_directory_path() / "installer-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates the folder with owner-only access.
    if (!mkdtemp(Template.data()))
        throw std::runtime_error("cannot create a temporary folder");
    FPath = Template;
}
#endif

TTempDir::~TTempDir() {
    std::error_code Ignored;
    // Folders a test made unreadable must still go.
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, Ignored);
    std::filesystem::remove_all(FPath, Ignored);
}

void WriteFile(const std::string& Path, const std::string& Bytes) {
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    std::ofstream Out(Path, std::ios::binary);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!Out)
        throw std::runtime_error("cannot write " + Path);
}

std::string ReadFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

int RunCommand(const std::string& Command) {
    int Status = std::system(Command.c_str());
    // On POSIX, a command ended by a signal has no exit code and yields -1.
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}
