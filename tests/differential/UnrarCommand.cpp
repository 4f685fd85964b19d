/*
 * Builds one shell command line for unrar from the archive, password and target, each argument
 * passed through ShellQuote, runs it with RunCommand, and returns the exit status with the output.
 */
#include "tests/differential/UnrarCommand.h"

#include "tests/support/RarTool.h"

namespace {

// A damaged archive must not hold the whole check up.
const char* const TimeLimit = "timeout 60 ";

} // namespace

TUnrarRun RunUnrar(const std::string& Archive, const std::string& Password,
                   const std::string& Target) {
    // An empty password becomes "-p-", the switch for no password.
    const std::string PasswordSwitch = Password.empty() ? "-p-" : "-p" + Password;
    // "2>&1" puts errors into Output; "</dev/null" leaves no input for a prompt to read.
    const std::string Command = "LC_ALL=C.UTF-8 " + std::string(TimeLimit) +
                                "unrar x -o+ -y -idq -ver " + ShellQuote(PasswordSwitch) + " " +
                                ShellQuote(Archive) + " " + ShellQuote(Target + "/") +
                                " </dev/null 2>&1";
    TUnrarRun Run;
    Run.ExitCode = RunCommand(Command, Run.Output);
    return Run;
}
