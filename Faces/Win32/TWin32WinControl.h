#pragma once

#include "Controls/Faces.h"
#include "Faces/Win32/TWin32Canvas.h"

#include <windows.h>

#include <optional>
#include <string>

// A windowed control's window, a child of the form's window. The form finds
// the child behind a window through its user data and hands it the messages
// Windows sends the parent about it (drawing, measuring, notifications).
class TWin32Child {
public:
    TWin32Child(HWND Parent, const wchar_t* ClassName, DWORD Style, DWORD ExStyle = 0);
    virtual ~TWin32Child();
    TWin32Child(const TWin32Child&) = delete;
    TWin32Child& operator=(const TWin32Child&) = delete;

    HWND Window() const { return FWindow; }
    // The child behind a window, or nullptr.
    static TWin32Child* Of(HWND Window);

    virtual void DrawItem(const DRAWITEMSTRUCT&) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT&) {}
    virtual void Command(int /*Code*/) {}
    // The control became visible on the screen.
    virtual void Shown() {}
    // The form's rules gave the control the keyboard.
    virtual void KeyboardEntered() {}
    // The window's dots per inch changed: the control is laid out again at
    // the new scale.
    virtual void DpiChanged();
    // What a screen reader is told where the system's object of the window
    // knows less (TWin32Accessible.h): a role (ROLE_SYSTEM_*), or 0 to leave
    // the window's object as the system makes it; and a value, when true.
    virtual LONG AccessibleRole() const { return 0; }
    virtual bool AccessibleValue(std::wstring& /*Value*/) const { return false; }

protected:
    // Bounds and ExtraHeight in design pixels.
    void MoveTo(const TRect& Bounds, int ExtraHeight = 0);
    const TRect& Bounds() const { return FBounds; }
    bool Placed() const { return FPlaced; }
    void Show(bool Visible);
    void UseFont(const TFont& Font);

private:
    static LRESULT CALLBACK AccessibleProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam,
                                           UINT_PTR, DWORD_PTR);

    HWND FWindow;
    TRect FBounds{};
    int FExtraHeight = 0;
    bool FPlaced = false;
    std::optional<TFont> FFont;
};

// What every windowed control's face does alike.
template <typename TFace> class TWin32WinControl : public TWin32Child, public TFace {
public:
    using TWin32Child::TWin32Child;

    void SetBounds(const TRect& Bounds) override { MoveTo(Bounds); }
    void SetVisible(bool Visible) override { Show(Visible); }
    void SetFont(const TFont& Font) override { UseFont(Font); }
};
