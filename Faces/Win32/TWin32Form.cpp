#include "Faces/Win32/TWin32Form.h"

#include "Controls/DesignMetrics.h"
#include "Controls/TApplication.h"
#include "Controls/TForm.h"
#include "Faces/Win32/TWin32Accessible.h"
#include "Faces/Win32/TWin32DriveSelector.h"
#include "Faces/Win32/TWin32FolderList.h"
#include "Faces/Win32/TWin32MessageBoxes.h"
#include "Faces/Win32/TWin32TextView.h"
#include "Platform/WideText.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>

namespace {

const wchar_t FormClass[] = L"InstallPrForm";
// The timer that paces painting during a run, and its period.
constexpr UINT_PTR PaintTimer = 1;
constexpr UINT PaintPeriod = PaintPeriodMs;
// Only a close box: a caption with its system menu, no minimise, maximise
// or sizing frame.
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = WS_EX_APPWINDOW;

std::vector<TWin32Form*>& Forms() {
    static std::vector<TWin32Form*> Instance;
    return Instance;
}

void InitCommonControlsOnce() {
    static const bool Registered = [] {
        INITCOMMONCONTROLSEX Controls{sizeof Controls, ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&Controls);
        return true;
    }();
    (void)Registered;
}

class TWin32ProgressBar : public TWin32WinControl<TProgressBarFace> {
public:
    explicit TWin32ProgressBar(HWND Parent)
        : TWin32WinControl(Parent, PROGRESS_CLASSW, WS_CHILD | PBS_SMOOTH) {}
    void SetRange(int Min, int Max) override {
        SendMessageW(Window(), PBM_SETRANGE32, WPARAM(Min), LPARAM(Max));
    }
    void SetPosition(int Position) override {
        SendMessageW(Window(), PBM_SETPOS, WPARAM(Position), 0);
    }
    LONG AccessibleRole() const override { return ROLE_SYSTEM_PROGRESSBAR; }
    // The position in whole per cent of the range, as "45%".
    bool AccessibleValue(std::wstring& Value) const override {
        PBRANGE Range{};
        SendMessageW(Window(), PBM_GETRANGE, FALSE, LPARAM(&Range));
        const long long Position = SendMessageW(Window(), PBM_GETPOS, 0, 0);
        const long long Span = (long long)Range.iHigh - Range.iLow;
        const long long Percent = Span > 0 ? (Position - Range.iLow) * 100 / Span : 0;
        Value = std::to_wstring(Percent) + L"%";
        return true;
    }
};

class TWin32Edit : public TWin32WinControl<TEditFace> {
public:
    explicit TWin32Edit(HWND Parent)
        : TWin32WinControl(Parent, L"EDIT", WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL,
                           WS_EX_CLIENTEDGE) {}
    std::string Text() const override {
        std::wstring Wide(size_t(GetWindowTextLengthW(Window())) + 1, L'\0');
        Wide.resize(size_t(GetWindowTextW(Window(), Wide.data(), int(Wide.size()))));
        return Narrow(Wide);
    }
    void SetText(const std::string& Text) override {
        SetWindowTextW(Window(), Widen(Text).c_str());
    }
    // As in a dialog, the text is selected when the keyboard comes in, so
    // typing replaces it.
    void KeyboardEntered() override { SendMessageW(Window(), EM_SETSEL, 0, -1); }
};

TShiftState ShiftOf(WPARAM Keys) {
    TShiftState Shift = 0;
    if (Keys & MK_SHIFT)
        Shift |= ssShift;
    if (GetKeyState(VK_MENU) < 0)
        Shift |= ssAlt;
    if (Keys & MK_CONTROL)
        Shift |= ssCtrl;
    if (Keys & MK_LBUTTON)
        Shift |= ssLeft;
    if (Keys & MK_RBUTTON)
        Shift |= ssRight;
    if (Keys & MK_MBUTTON)
        Shift |= ssMiddle;
    return Shift;
}

// The program's icon (resource 1, InstallPr.rc.in) at a size the system
// asks for; the system's own where the program carries none (a test program).
HICON ProgramIcon(int Width, int Height) {
    if (auto* Icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1),
                                                   IMAGE_ICON, GetSystemMetrics(Width),
                                                   GetSystemMetrics(Height), LR_DEFAULTCOLOR)))
        return Icon;
    return LoadIconW(nullptr, MAKEINTRESOURCEW(32512)); // IDI_APPLICATION
}

BOOL CALLBACK RescaleChild(HWND Child, LPARAM) {
    if (TWin32Child* Face = TWin32Child::Of(Child))
        Face->DpiChanged();
    return TRUE;
}

// Per-monitor scale (v2) where the manifest was not read (the program's
// windows made from a test program, a system before Windows 10 1703 takes
// the manifest's older entry instead). Looked up: older systems lack it.
void EnablePerMonitorScale() {
    static const bool Done = [] {
        using TSetContext = BOOL(WINAPI*)(HANDLE);
        const auto SetContext = reinterpret_cast<TSetContext>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
        // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2; fails harmlessly when
        // the manifest set it already.
        if (SetContext)
            SetContext(reinterpret_cast<HANDLE>(INT_PTR(-4)));
        return true;
    }();
    (void)Done;
}

BOOL CALLBACK NoteShownChild(HWND Child, LPARAM) {
    if (TWin32Child* Face = TWin32Child::Of(Child); Face && IsWindowVisible(Child))
        Face->Shown();
    return TRUE;
}

} // namespace

TWin32Form::TWin32Form(TForm& Form)
    : FForm(Form), FMeasureContext(CreateCompatibleDC(nullptr)), FMeasure(FMeasureContext) {
    EnablePerMonitorScale();
    InitCommonControlsOnce();
    static const ATOM Class = [] {
        WNDCLASSEXW Info{};
        Info.cbSize = sizeof Info;
        Info.style = CS_DBLCLKS;
        Info.lpfnWndProc = WindowProc;
        Info.hInstance = GetModuleHandleW(nullptr);
        Info.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        Info.hIcon = ProgramIcon(SM_CXICON, SM_CYICON);
        Info.hIconSm = ProgramIcon(SM_CXSMICON, SM_CYSMICON);
        Info.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        Info.lpszClassName = FormClass;
        return RegisterClassExW(&Info);
    }();
    (void)Class;
    FWindow = CreateWindowExW(FormExStyle, FormClass, L"", FormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
    FDpi = WindowDpi(FWindow);
    SetLayoutDpi(FWindow, FDpi);
    FMeasure.SetDpi(FDpi);
    Forms().push_back(this);
}

TWin32Form::~TWin32Form() {
    std::erase(Forms(), this);
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, 0);
    ForgetLayoutDpi(FWindow);
    DestroyWindow(FWindow);
    DeleteDC(FMeasureContext);
}

HWND TWin32Form::MainWindow() {
    return Forms().empty() ? nullptr : Forms().front()->FWindow;
}

TWin32Form* TWin32Form::Main() {
    return Forms().empty() ? nullptr : Forms().front();
}

void TWin32Form::SetCaption(const std::string& Caption) {
    SetWindowTextW(FWindow, Widen(Caption).c_str());
}

// The designed place's corner stays where it is designed; the size is the
// design's at the window's scale.
void TWin32Form::SetClientBounds(const TRect& Bounds) {
    FClientBounds = Bounds;
    RECT Frame{Bounds.Left, Bounds.Top, Bounds.Left + ToDevice(Bounds.Width(), FDpi),
               Bounds.Top + ToDevice(Bounds.Height(), FDpi)};
    AdjustFrame(Frame, FormStyle, FormExStyle, FDpi);
    SetWindowPos(FWindow, nullptr, Frame.left, Frame.top, Frame.right - Frame.left,
                 Frame.bottom - Frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32Form::ScaleTo(UINT Dpi, const RECT* Suggested) {
    FDpi = Dpi;
    SetLayoutDpi(FWindow, Dpi);
    FMeasure.SetDpi(Dpi);
    if (Suggested)
        SetWindowPos(FWindow, nullptr, Suggested->left, Suggested->top,
                     Suggested->right - Suggested->left, Suggested->bottom - Suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetClientBounds(FClientBounds);
    EnumChildWindows(FWindow, RescaleChild, 0);
    SetRectEmpty(&FPending);
    InvalidateRect(FWindow, nullptr, FALSE);
}

void TWin32Form::SetVisible(bool Visible) {
    const bool WasVisible = IsWindowVisible(FWindow);
    ShowWindow(FWindow, Visible ? SW_SHOW : SW_HIDE);
    if (Visible && !WasVisible) {
        UpdateWindow(FWindow);
        // The controls shown before the window appear with it.
        EnumChildWindows(FWindow, NoteShownChild, 0);
    }
}

void TWin32Form::Invalidate(const TRect& Area) {
    RECT Rect = ToDevice(Area, FDpi);
    // A part of a device pixel that a design pixel covers is redrawn whole.
    if (FDpi % DesignDpi != 0)
        InflateRect(&Rect, 1, 1);
    if (FPaced)
        UnionRect(&FPending, &FPending, &Rect);
    else
        InvalidateRect(FWindow, &Rect, FALSE);
}

void TWin32Form::SetPacedPaint(bool On) {
    if (On == FPaced)
        return;
    FPaced = On;
    if (On) {
        SetTimer(FWindow, PaintTimer, PaintPeriod, nullptr);
        return;
    }
    KillTimer(FWindow, PaintTimer);
    if (!IsRectEmpty(&FPending))
        InvalidateRect(FWindow, &FPending, FALSE);
    SetRectEmpty(&FPending);
    UpdateWindow(FWindow);
}

bool TWin32Form::KeyDown(const MSG& Message) {
    if (Message.message != WM_KEYDOWN)
        return false;
    TKey Key;
    switch (Message.wParam) {
    case VK_TAB:
        Key = TKey::Tab;
        break;
    case VK_RETURN:
        Key = TKey::Enter;
        break;
    case VK_SPACE:
        Key = TKey::Space;
        break;
    case VK_ESCAPE:
        Key = TKey::Escape;
        break;
    default:
        return false;
    }
    TShiftState Shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        Shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        Shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        Shift |= ssAlt;
    return FForm.KeyDown(Key, Shift);
}

TWinControlFace* TWin32Form::Focused() const {
    HWND Focus = GetFocus();
    if (!Focus || (Focus != FWindow && !IsChild(FWindow, Focus)))
        Focus = FLastFocus;
    for (; Focus && Focus != FWindow; Focus = GetParent(Focus))
        if (auto* Face = dynamic_cast<TWinControlFace*>(TWin32Child::Of(Focus)))
            return IsWindowVisible(Focus) ? Face : nullptr;
    return nullptr;
}

void TWin32Form::SetFocus(TWinControlFace* Control) {
    auto* Child = dynamic_cast<TWin32Child*>(Control);
    FLastFocus = Child ? Child->Window() : nullptr;
    if (GetActiveWindow() != FWindow)
        return;
    ::SetFocus(Child ? Child->Window() : FWindow);
    if (Child)
        Child->KeyboardEntered();
}

TWin32Form* TWin32Form::Of(HWND Window) {
    wchar_t Class[std::size(FormClass)] = {};
    if (!Window || !GetClassNameW(Window, Class, int(std::size(Class))) ||
        std::wstring_view(Class) != FormClass)
        return nullptr;
    return reinterpret_cast<TWin32Form*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

// Screen readers hear of a caption's change as of a child of the window's
// client area (TWin32Accessible.h); the focus only while the window has it.
void TWin32Form::AccessibleChanged(const TGraphicControl& Control, TAccessibleChange Change) {
    const LONG Id = AccessibleChildId(FForm, Control);
    if (Id == 0)
        return;
    switch (Change) {
    case TAccessibleChange::Focus:
        if (GetFocus() == FWindow)
            NotifyWinEvent(EVENT_OBJECT_FOCUS, FWindow, OBJID_CLIENT, Id);
        break;
    case TAccessibleChange::Name:
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, FWindow, OBJID_CLIENT, Id);
        break;
    case TAccessibleChange::Shown:
        NotifyWinEvent(Control.Visible() ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, FWindow,
                       OBJID_CLIENT, Id);
        break;
    }
}

std::unique_ptr<TProgressBarFace> TWin32Form::CreateProgressBar(TProgressBar&) {
    return std::make_unique<TWin32ProgressBar>(FWindow);
}

std::unique_ptr<TFolderListFace> TWin32Form::CreateFolderList(TDirectoryListBox& Control) {
    return std::make_unique<TWin32FolderList>(FWindow, Control);
}

std::unique_ptr<TDriveSelectorFace> TWin32Form::CreateDriveSelector(TDriveComboBox& Control) {
    return std::make_unique<TWin32DriveSelector>(FWindow, Control);
}

std::unique_ptr<TEditFace> TWin32Form::CreateEdit(TEdit&) {
    return std::make_unique<TWin32Edit>(FWindow);
}

std::unique_ptr<TTextViewFace> TWin32Form::CreateTextView(TOemTextView& Control) {
    return std::make_unique<TWin32TextView>(FWindow, Control);
}

// No exception leaves a window procedure: Windows could not carry it back
// through its own frames. What escapes becomes the error report.
LRESULT CALLBACK TWin32Form::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == WM_NCCREATE) {
        auto* Create = reinterpret_cast<CREATESTRUCTW*>(LParam);
        SetWindowLongPtrW(Window, GWLP_USERDATA, LONG_PTR(Create->lpCreateParams));
        // Known before CreateWindowEx returns: the messages of the creation
        // go to this window too.
        static_cast<TWin32Form*>(Create->lpCreateParams)->FWindow = Window;
    }
    auto* Self = reinterpret_cast<TWin32Form*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (!Self)
        return DefWindowProcW(Window, Message, WParam, LParam);
    try {
        return Self->Handle(Message, WParam, LParam);
    } catch (...) {
        ReportCurrentException();
    }
    return 0;
}

LRESULT TWin32Form::Handle(UINT Message, WPARAM WParam, LPARAM LParam) {
    switch (Message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Paint fills every pixel; erasing first would only flicker.
        return 1;
    case WM_TIMER:
        if (WParam == PaintTimer && !IsRectEmpty(&FPending)) {
            InvalidateRect(FWindow, &FPending, FALSE);
            SetRectEmpty(&FPending);
        }
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (!TWin32MessageBoxes::AnyOpen())
            Mouse(Message, WParam, LParam);
        return 0;
    case WM_MOUSEACTIVATE:
        // While a box is up, a click on the window does nothing (the box
        // stays in front) except on the close box: the close request must
        // reach the form.
        if (TWin32MessageBoxes::AnyOpen())
            return LOWORD(LParam) == HTCLOSE ? MA_NOACTIVATE : MA_NOACTIVATEANDEAT;
        break;
    case WM_ACTIVATE:
        if (LOWORD(WParam) == WA_INACTIVE) {
            // Where the keyboard was, for the window's return.
            HWND Focus = GetFocus();
            FLastFocus = Focus && IsChild(FWindow, Focus) ? Focus : nullptr;
            break;
        }
        if (HWND Box = TWin32MessageBoxes::TopBox()) {
            SetActiveWindow(Box);
            return 0;
        }
        ::SetFocus(FLastFocus && IsWindowVisible(FLastFocus) ? FLastFocus : FWindow);
        return 0;
    case WM_SETFOCUS:
        FForm.FocusIn();
        // The system tells screen readers that the window has the focus; the
        // caption that has the keyboard in it is the focus they want.
        if (auto* Graphic = dynamic_cast<TGraphicControl*>(FForm.FocusedControl()))
            AccessibleChanged(*Graphic, TAccessibleChange::Focus);
        return 0;
    case WM_KILLFOCUS:
        FForm.FocusOut();
        return 0;
    case WM_GETOBJECT:
        if (IsClientObjectRequest(LParam))
            if (const LRESULT Result = FormAccessibleResult(FWindow, WParam))
                return Result;
        break;
    case WM_DPICHANGED:
        // Moved to a monitor of another scale, or the scale changed: the
        // window takes the size the system suggests and everything is laid
        // out and drawn again at the new scale.
        ScaleTo(HIWORD(WParam), reinterpret_cast<const RECT*>(LParam));
        return 0;
    case WM_CLOSE:
        // The window stays; the rules decide what a close request does.
        FForm.CloseRequest();
        return 0;
    case WM_COMMAND:
        if (TWin32Child* Child = TWin32Child::Of(reinterpret_cast<HWND>(LParam)))
            Child->Command(HIWORD(WParam));
        return 0;
    case WM_DRAWITEM: {
        const auto* Item = reinterpret_cast<const DRAWITEMSTRUCT*>(LParam);
        if (TWin32Child* Child = TWin32Child::Of(Item->hwndItem)) {
            Child->DrawItem(*Item);
            return TRUE;
        }
        break;
    }
    case WM_MEASUREITEM: {
        auto* Item = reinterpret_cast<MEASUREITEMSTRUCT*>(LParam);
        // Sent while the control's window is made, before its face is known.
        if (TWin32Child* Child = TWin32Child::Of(GetDlgItem(FWindow, int(Item->CtlID))))
            Child->MeasureItem(*Item);
        else
            Item->itemHeight = 16;
        return TRUE;
    }
    default:
        break;
    }
    return DefWindowProcW(FWindow, Message, WParam, LParam);
}

// Painted off screen and copied in one go, so a run's frequent repaints do
// not flicker.
void TWin32Form::Paint() {
    PAINTSTRUCT Paint;
    HDC Screen = BeginPaint(FWindow, &Paint);
    RECT Client;
    GetClientRect(FWindow, &Client);
    HDC Memory = CreateCompatibleDC(Screen);
    HBITMAP Bitmap = CreateCompatibleBitmap(Screen, Client.right, Client.bottom);
    HGDIOBJ Old = SelectObject(Memory, Bitmap);
    FillRect(Memory, &Client, GetSysColorBrush(COLOR_BTNFACE));
    TWin32Canvas Canvas(Memory, FDpi);
    FForm.Paint(Canvas);
    const RECT& Area = Paint.rcPaint;
    BitBlt(Screen, Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top, Memory,
           Area.left, Area.top, SRCCOPY);
    SelectObject(Memory, Old);
    DeleteObject(Bitmap);
    DeleteDC(Memory);
    EndPaint(FWindow, &Paint);
}

// A press captures the mouse until the last button is up, so the release
// reaches the form wherever it happens. The second press of a double-click
// is a press with ssDouble. The form's rules work in design pixels.
void TWin32Form::Mouse(UINT Message, WPARAM WParam, LPARAM LParam) {
    const int X = ToDesign(GET_X_LPARAM(LParam), FDpi), Y = ToDesign(GET_Y_LPARAM(LParam), FDpi);
    const TShiftState Shift = ShiftOf(WParam);
    // Windows also sends a move when what lies under a still pointer changes
    // (a page change shows other controls there). A move to where the
    // pointer already was is no move, as for Qt: the light stays.
    const bool SamePlace = FPointerKnown && LParam == FPointer;
    FPointerKnown = true;
    FPointer = LParam;
    switch (Message) {
    case WM_MOUSEMOVE:
        if (!SamePlace)
            FForm.MouseMove(Shift, X, Y);
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
        const TMouseButton Button =
            Message == WM_RBUTTONDOWN || Message == WM_RBUTTONDBLCLK   ? TMouseButton::mbRight
            : Message == WM_MBUTTONDOWN || Message == WM_MBUTTONDBLCLK ? TMouseButton::mbMiddle
                                                                       : TMouseButton::mbLeft;
        const bool Double = Message == WM_LBUTTONDBLCLK || Message == WM_RBUTTONDBLCLK ||
                            Message == WM_MBUTTONDBLCLK;
        SetCapture(FWindow);
        FForm.MouseDown(Button, Shift | (Double ? TShiftState(ssDouble) : 0u), X, Y);
        return;
    }
    default: {
        const TMouseButton Button = Message == WM_RBUTTONUP   ? TMouseButton::mbRight
                                    : Message == WM_MBUTTONUP ? TMouseButton::mbMiddle
                                                              : TMouseButton::mbLeft;
        if (!(WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && GetCapture() == FWindow)
            ReleaseCapture();
        FForm.MouseUp(Button, Shift, X, Y);
        return;
    }
    }
}
