#pragma once

#include "Controls/Faces.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEventLoop>

#include <memory>

// The Qt application beneath the program's application: serves messages,
// runs the main loop, takes queued actions, turns exceptions that escape a
// handler into the error report, and takes a window manager's close requests
// from the X connection.
class TQtApplication : public QApplication, public TApplicationFace {
public:
    TQtApplication(int& Argc, char** Argv);
    ~TQtApplication() override;

    // The running application object, or nullptr.
    static TQtApplication* Instance();
    // Call before the application is created: it picks Qt's own event
    // dispatcher over GLib's. An installation serves the waiting messages on
    // every entry and data block, and GLib's dispatcher costs several times
    // more per call (about a tenth more time on 20,000 small files).
    static void PrepareProcess();

    void ProcessMessages() override;
    void ProcessMessagesButInput() override;
    void Run() override;
    void QuitLoop() override;
    void Post(std::function<void()> Action) override;
    void ReleaseMouse() override;

    bool notify(QObject* Receiver, QEvent* Event) override;

protected:
    bool event(QEvent* Event) override;

private:
    QEventLoop* FMainLoop = nullptr;
    // Hands a window manager's close request to a window that a message box
    // blocks, which Qt would drop.
    std::unique_ptr<QAbstractNativeEventFilter> FCloseRequests;
};
