#pragma once

#include "Controls/Faces.h"
#include "Faces/Win32/Dpi.h"
#include "Faces/Win32/TWin32Canvas.h"
#include "Faces/Win32/TWin32Taskbar.h"

#include <windows.h>

// A form's window: a fixed-size top-level window with only a close box,
// listed in the taskbar, in the colour of buttons, painted by its form and
// handing it the mouse input, the keys of its rules, focus changes and close
// requests.
class TWin32Form : public TFormFace {
public:
    explicit TWin32Form(TForm& Form);
    ~TWin32Form() override;

    HWND Window() const { return FWindow; }
    TForm& Form() const { return FForm; }
    // The dots per inch the window is drawn at.
    UINT Dpi() const { return FDpi; }
    // The form face of a window, or nullptr when it is none (or is gone).
    static TWin32Form* Of(HWND Window);
    // The window of the first form, which owns the message boxes; or nullptr.
    static HWND MainWindow();
    static TWin32Form* Main();
    // A key pressed in the window or one of its controls, before they see it:
    // true when the form's rules used it.
    bool KeyDown(const MSG& Message);

    void SetCaption(const std::string& Caption) override;
    void SetClientBounds(const TRect& Bounds) override;
    void SetVisible(bool Visible) override;
    void Invalidate(const TRect& Area) override;
    void SetPacedPaint(bool On) override;
    TCanvas& MeasureCanvas() override { return FMeasure; }
    TWinControlFace* Focused() const override;
    void SetFocus(TWinControlFace* Control) override;
    void AccessibleChanged(const TGraphicControl& Control, TAccessibleChange Change) override;
    void SetTaskbarProgress(TTaskbarState State, std::uint64_t Done, std::uint64_t Total) override {
        FTaskbar.Show(FWindow, State, Done, Total);
    }

    std::unique_ptr<TProgressBarFace> CreateProgressBar(TProgressBar& Control) override;
    std::unique_ptr<TFolderListFace> CreateFolderList(TDirectoryListBox& Control) override;
    std::unique_ptr<TDriveSelectorFace> CreateDriveSelector(TDriveComboBox& Control) override;
    std::unique_ptr<TEditFace> CreateEdit(TEdit& Control) override;
    std::unique_ptr<TTextViewFace> CreateTextView(TOemTextView& Control) override;

private:
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    LRESULT Handle(UINT Message, WPARAM WParam, LPARAM LParam);
    void Paint();
    void Mouse(UINT Message, WPARAM WParam, LPARAM LParam);
    // Lays the window and its controls out at Dpi, in the frame the system
    // suggests (or as it is).
    void ScaleTo(UINT Dpi, const RECT* Suggested);

    TForm& FForm;
    HWND FWindow = nullptr;
    HDC FMeasureContext;
    TWin32Canvas FMeasure;
    UINT FDpi = DesignDpi;
    TRect FClientBounds{};
    bool FPaced = false;
    RECT FPending{0, 0, 0, 0};
    // The control that had the keyboard when the window was last active.
    HWND FLastFocus = nullptr;
    // Where the last mouse message put the pointer, in the client area.
    LPARAM FPointer = 0;
    bool FPointerKnown = false;
    TWin32Taskbar FTaskbar;
};
