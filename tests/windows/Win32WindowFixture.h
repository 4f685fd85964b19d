#pragma once

// A shown TForm1 on the Win32 face, in front with the keyboard, and a driver
// that gives it input as Windows does: the mouse as the window messages
// Windows sends a window (posted to it and served by the application's own
// message loop), keys as real keyboard input (SendInput, Shift held down for
// Shift+Tab) to the window in front. Needs a display with a window manager
// (window_test.sh runs these tests under Xvfb with icewm).

#include "Faces/Win32/TWin32Form.h"
#include "tests/Faces/WindowFolderFixture.h"

#include "tests/Faces/FaceAgreement.h"

#include <cctype>
#include <chrono>
#include <string>
#include <thread>

class TWin32Driver : public TFaceDriver {
public:
    explicit TWin32Driver(HWND Window)
        : FWindow(Window),
          FHook(SetWindowsHookExW(WH_GETMESSAGE, NoteKeyUp, nullptr, GetCurrentThreadId())) {
        Current = this;
    }
    ~TWin32Driver() override {
        Current = nullptr;
        if (FHook)
            UnhookWindowsHookEx(FHook);
    }
    TWin32Driver(const TWin32Driver&) = delete;
    TWin32Driver& operator=(const TWin32Driver&) = delete;

    void Move(int X, int Y) override { Mouse(WM_MOUSEMOVE, X, Y); }
    void Press(int X, int Y, TMouseButton Button) override {
        FButtons |= ButtonBit(Button);
        Mouse(Button == TMouseButton::mbRight ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, X, Y);
    }
    void Release(int X, int Y, TMouseButton Button) override {
        FButtons &= ~ButtonBit(Button);
        Mouse(Button == TMouseButton::mbRight ? WM_RBUTTONUP : WM_LBUTTONUP, X, Y);
    }
    // As Windows sends a double click to a window of a class with
    // CS_DBLCLKS: the second press comes as WM_LBUTTONDBLCLK.
    void DoubleClick(int X, int Y) override {
        Press(X, Y, TMouseButton::mbLeft);
        Release(X, Y, TMouseButton::mbLeft);
        FButtons |= MK_LBUTTON;
        Mouse(WM_LBUTTONDBLCLK, X, Y);
        Release(X, Y, TMouseButton::mbLeft);
    }
    void Key(TKey Key, TShiftState Shift) override {
        WORD Virtual = VK_ESCAPE;
        switch (Key) {
        case TKey::Tab:
            Virtual = VK_TAB;
            break;
        case TKey::Enter:
            Virtual = VK_RETURN;
            break;
        case TKey::Space:
            Virtual = VK_SPACE;
            break;
        case TKey::Escape:
            break;
        }
        KeyStroke(Virtual, Shift & ssShift);
    }
    // Letters and digits typed as keys, without Shift: "new" types n, e, w.
    void Type(const std::string& Text) {
        for (char Letter : Text)
            KeyStroke(WORD(std::toupper(static_cast<unsigned char>(Letter))), false);
    }

private:
    // A key pressed and released, Shift held around it when Shifted, and the
    // messages served until the key's release is taken from the queue.
    void KeyStroke(WORD Virtual, bool Shifted) {
        std::vector<INPUT> Inputs;
        const auto Add = [&](WORD Code, bool Up) {
            INPUT Input{};
            Input.type = INPUT_KEYBOARD;
            Input.ki.wVk = Code;
            Input.ki.wScan = WORD(MapVirtualKeyW(Code, MAPVK_VK_TO_VSC));
            Input.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
            Inputs.push_back(Input);
        };
        FKeyUp = false;
        if (Shifted)
            Add(VK_SHIFT, false);
        Add(Virtual, false);
        Add(Virtual, true);
        if (Shifted)
            Add(VK_SHIFT, true);
        ASSERT_EQ(SendInput(UINT(Inputs.size()), Inputs.data(), sizeof(INPUT)), Inputs.size());
        // The input reaches the queue of the thread in front; the key is
        // served once its release is taken from the queue.
        Serve([&] { return FKeyUp; });
    }

    // Notes a key's release taken from this thread's queue.
    static LRESULT CALLBACK NoteKeyUp(int Code, WPARAM Remove, LPARAM LParam) {
        const auto* Message = reinterpret_cast<const MSG*>(LParam);
        if (Code == HC_ACTION && Remove == PM_REMOVE && Current && Message->message == WM_KEYUP &&
            Message->wParam != VK_SHIFT)
            Current->FKeyUp = true;
        return CallNextHookEx(nullptr, Code, Remove, LParam);
    }

    static WPARAM ButtonBit(TMouseButton Button) {
        return Button == TMouseButton::mbRight ? MK_RBUTTON : MK_LBUTTON;
    }
    void Mouse(UINT Message, int X, int Y) {
        PostMessageW(FWindow, Message, FButtons, MAKELPARAM(X, Y));
        Application().ProcessMessages();
    }
    // Serves the application's messages until Done, at most 10 s.
    template <typename TDone> void Serve(TDone Done) {
        const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            Application().ProcessMessages();
            if (Done())
                break;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        } while (std::chrono::steady_clock::now() < Until);
        EXPECT_TRUE(Done()) << "the key did not arrive within 10 s";
        Application().ProcessMessages();
    }

    static inline TWin32Driver* Current = nullptr;
    HWND FWindow;
    HHOOK FHook;
    WPARAM FButtons = 0;
    bool FKeyUp = false;
};

class Win32WindowFixture : public WindowFolderFixture {
protected:
    // The window in front with the keyboard, as a user's window is. The real
    // pointer stays off the window: Windows makes up moves where it stands
    // whenever what lies under it changes, and the cases' mouse is the
    // messages they send (a screen's centre, where the X server starts the
    // pointer, lies inside the window).
    void Open() {
        SetCursorPos(0, 0);
        Form = std::make_unique<TForm1>();
        Form->Show();
        Window = dynamic_cast<TWin32Form&>(Form->Face()).Window();
        SetForegroundWindow(Window);
        const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((GetForegroundWindow() != Window || GetFocus() != Window) &&
               std::chrono::steady_clock::now() < Until) {
            Application().ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(GetForegroundWindow(), Window) << "the window did not come to the front";
        ASSERT_EQ(GetFocus(), Window) << "the window did not take the keyboard";
    }

    HWND Window = nullptr;
};
