#pragma once

#include <string>

// The program's application: knows the application title, serves messages
// through the face, and records the request to terminate.
class TApplication {
public:
    // The title from the executable's path.
    TApplication();

    const std::string& Title() const { return FTitle; }
    // The title for an executable path (UTF-8): directory dropped, cut before
    // the first ".", every character after the first lower-cased.
    static std::string TitleFromPath(const std::string& ExecutablePath);

    // Serves the messages waiting now.
    void ProcessMessages();
    // Runs the main message loop until a termination request is taken from
    // the queue; returns at once when one was taken already.
    void Run();
    // Asks the application to end: queues a quit request. When it is taken
    // from the queue, Terminated() becomes true, open message boxes close, and
    // the main loop ends once control returns to it (a handler that serves
    // messages itself, like an installation run, goes on to its end first).
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Forgets a termination request, for a new main loop in the same process.
    void ClearTermination() { FTerminated = false; }

private:
    void TerminationTaken();

    std::string FTitle;
    bool FTerminated = false;
    bool FRunning = false;
};

// The program's one application object.
TApplication& Application();
