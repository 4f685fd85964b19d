#pragma once

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEventLoop>
#include <QString>

#include <memory>
#include <string>

// The program's application object: knows the application title, turns
// exceptions that escape a handler into the error report, and records the
// request to terminate.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& Argc, char** Argv);
    ~TApplication() override;

    // The running application object, or nullptr when the QApplication is
    // not a TApplication.
    static TApplication* Instance();
    // Call before the application is created: it picks Qt's own event
    // dispatcher over GLib's. An installation serves the waiting messages on
    // every entry and data block, and GLib's dispatcher costs several times
    // more per call (about a tenth more time on 20,000 small files).
    static void PrepareProcess();
    // True when the application exists and was asked to end.
    static bool TerminationRequested();

    QString Title() const { return FTitle; }
    // The title for an executable path: directory dropped, cut before the
    // first ".", every character after the first lower-cased.
    static QString TitleFromPath(const std::string& ExecutablePath);

    // Runs the main message loop until a termination request is taken from
    // the queue; returns at once when one was taken already.
    void Run();

    // Asks the application to end: queues a quit request. When it is taken
    // from the queue, Terminated() becomes true, open message boxes close, and
    // the main loop ends once control returns to it (a handler that pumps
    // messages itself, like an installation run, goes on to its end first).
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Forgets a termination request, for a new main loop in the same process.
    void ClearTermination() { FTerminated = false; }

    bool notify(QObject* Receiver, QEvent* Event) override;

protected:
    bool event(QEvent* Event) override;

private:
    QString FTitle;
    QEventLoop* FMainLoop = nullptr;
    bool FTerminated = false;
    // Hands a window manager's close request to a window that a message box
    // blocks, which Qt would drop.
    std::unique_ptr<QAbstractNativeEventFilter> FCloseRequests;
};
