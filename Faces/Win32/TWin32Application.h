#pragma once

#include "Controls/Faces.h"

#include <windows.h>

#include <deque>

// The message loop: GetMessage and DispatchMessage in Run, PeekMessage in
// ProcessMessages. Posted actions travel as a private message to a
// message-only window, so modal loops (a message box's) serve them too.
class TWin32Application : public TApplicationFace {
public:
    TWin32Application();
    ~TWin32Application() override;

    void ProcessMessages() override;
    void ProcessMessagesButInput() override;
    void Run() override;
    void QuitLoop() override;
    void Post(std::function<void()> Action) override;
    void ReleaseMouse() override;

private:
    static LRESULT CALLBACK PostWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    void RunNextAction();
    static void Dispatch(MSG& Message);
    // Serves the messages PeekMessage takes with Remove.
    static void Serve(UINT Remove);

    bool FComReady;
    HWND FPostWindow = nullptr;
    std::deque<std::function<void()>> FActions;
    bool* FQuit = nullptr;
};
