#include "tests/differential/UnrarCommand.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace {

std::string Quote(const std::string& Text) {
    std::string Quoted = "'";
    for (char C : Text)
        Quoted += C == '\'' ? std::string("'\\''") : std::string(1, C);
    return Quoted + "'";
}

// A damaged archive must not hold the whole check up.
const char* const TimeLimit = "timeout 60 ";

} // namespace

TUnrarRun RunUnrar(const std::string& Archive, const std::string& Password,
                   const std::string& Target) {
    const std::string PasswordSwitch = Password.empty() ? "-p-" : "-p" + Password;
    const std::string Command = "LC_ALL=C.UTF-8 " + std::string(TimeLimit) +
                                "unrar x -o+ -y -idq -ver " + Quote(PasswordSwitch) + " " +
                                Quote(Archive) + " " + Quote(Target + "/") + " </dev/null 2>&1";
    TUnrarRun Run;
    FILE* Pipe = popen(Command.c_str(), "r");
    if (!Pipe) {
        Run.Output = "cannot run: " + Command;
        return Run;
    }
    std::array<char, 4096> Buffer;
    size_t Read;
    while ((Read = fread(Buffer.data(), 1, Buffer.size(), Pipe)) > 0)
        Run.Output.append(Buffer.data(), Read);
    int Status = pclose(Pipe);
    Run.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    return Run;
}
