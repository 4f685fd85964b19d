#pragma once

#include <string>

// Paths that the system decides.

// The running program's executable file as a full path; empty when the
// system does not say.
std::string ExecutablePath();

// The folder that holds the running program's executable; empty when the
// system does not say.
std::string ExecutableFolder();

// Where an installation goes unless the user picks another folder ("/tmp" on
// Linux).
std::string DefaultDestination();

// The root of the system's main volume ("/" on Linux), where a folder list
// starts when the current directory is gone.
std::string SystemRoot();
