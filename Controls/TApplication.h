#pragma once

#include <string>

// The program's application: knows the application title, serves messages
// through the face, records the request to terminate, and reports the
// exceptions its handlers let escape.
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
    // Serves them but the user's mouse and keys, which wait for the next
    // ProcessMessages.
    void ProcessMessagesButInput();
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
    void ClearTermination();

    // The error report: ends any mouse grab, then shows ErrorReportText of
    // the message with the application title as caption and the stop icon;
    // nothing once the termination was taken. A press before a report runs no
    // command with its release (the forms look at ExceptionCount).
    void ShowException(const std::string& Message);
    // Reports the exception being handled; call it in a catch block.
    void HandleException();
    unsigned ExceptionCount() const { return FExceptionCount; }
    // The text the error report shows for an exception's message (UTF-8): a
    // "." appended when the message ends in a character above ".".
    static std::string ErrorReportText(const std::string& Message);

private:
    void TerminationTaken();

    std::string FTitle;
    bool FTerminated = false;
    bool FRunning = false;
    unsigned FExceptionCount = 0;
};

// The program's one application object.
TApplication& Application();

// Application().HandleException(), for catch blocks everywhere.
void ReportCurrentException();
