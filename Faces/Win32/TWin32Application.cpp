#include "Faces/Win32/TWin32Application.h"

#include "Controls/TApplication.h"
#include "Faces/Win32/TWin32Form.h"
#include "Faces/Win32/TWin32MessageBoxes.h"

#include <objbase.h>

namespace {

const wchar_t PostClass[] = L"InstallPrPosted";
// The private message that runs the next posted action.
constexpr UINT WM_RUNACTION = WM_APP + 1;

} // namespace

// The thread of the windows is a single-threaded COM apartment: screen
// readers' calls on the windows' objects (TWin32Accessible.h) arrive through
// its message loop.
TWin32Application::TWin32Application()
    : FComReady(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    WNDCLASSEXW Info{};
    Info.cbSize = sizeof Info;
    Info.lpfnWndProc = PostWindowProc;
    Info.hInstance = GetModuleHandleW(nullptr);
    Info.lpszClassName = PostClass;
    RegisterClassExW(&Info);
    FPostWindow = CreateWindowExW(0, PostClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(FPostWindow, GWLP_USERDATA, LONG_PTR(this));
}

TWin32Application::~TWin32Application() {
    DestroyWindow(FPostWindow);
    if (FComReady)
        CoUninitialize();
}

// The keys of the form's rules reach the form before the control that has
// the keyboard; the ones it does not use go on to the control.
void TWin32Application::Dispatch(MSG& Message) {
    if (TWin32Form* Main = TWin32Form::Main();
        Main && (Message.hwnd == Main->Window() || IsChild(Main->Window(), Message.hwnd)) &&
        Main->KeyDown(Message))
        return;
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
}

void TWin32Application::ProcessMessages() {
    Serve(PM_REMOVE);
}

// Paints, posted and sent messages (a close request among them); input
// stays in the queue.
void TWin32Application::ProcessMessagesButInput() {
    Serve(PM_REMOVE | PM_QS_PAINT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE);
}

void TWin32Application::Serve(UINT Remove) {
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, Remove)) {
        if (Message.message == WM_QUIT) {
            // Left for the loop that owns it.
            PostQuitMessage(int(Message.wParam));
            return;
        }
        Dispatch(Message);
    }
}

void TWin32Application::Run() {
    bool Quit = false;
    bool* Outer = FQuit;
    FQuit = &Quit;
    MSG Message;
    while (!Quit && GetMessageW(&Message, nullptr, 0, 0) > 0)
        Dispatch(Message);
    FQuit = Outer;
}

void TWin32Application::QuitLoop() {
    if (!FQuit)
        return;
    *FQuit = true;
    // Wakes GetMessage, which waits for a message to look at the flag.
    PostMessageW(FPostWindow, WM_NULL, 0, 0);
}

void TWin32Application::Post(std::function<void()> Action) {
    FActions.push_back(std::move(Action));
    PostMessageW(FPostWindow, WM_RUNACTION, 0, 0);
}

void TWin32Application::ReleaseMouse() {
    ReleaseCapture();
}

void TWin32Application::RunNextAction() {
    if (FActions.empty())
        return;
    std::function<void()> Action = std::move(FActions.front());
    FActions.pop_front();
    Action();
}

// No exception leaves a window procedure; what escapes an action becomes the
// error report.
LRESULT CALLBACK TWin32Application::PostWindowProc(HWND Window, UINT Message, WPARAM WParam,
                                                   LPARAM LParam) {
    if (Message != WM_RUNACTION)
        return DefWindowProcW(Window, Message, WParam, LParam);
    auto* Self = reinterpret_cast<TWin32Application*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    try {
        if (Self)
            Self->RunNextAction();
    } catch (...) {
        ReportCurrentException();
    }
    return 0;
}

namespace {

// The Win32 face: the program's controls, boxes and message loop drawn and
// run by the Win32 API.
class TWin32FaceSet : public TFaceSet {
public:
    std::unique_ptr<TFormFace> CreateForm(TForm& Form) override {
        return std::make_unique<TWin32Form>(Form);
    }
    TMessageBoxFace& MessageBoxes() override { return FBoxes; }
    TApplicationFace& Application() override { return FApplication; }

private:
    TWin32MessageBoxes FBoxes;
    TWin32Application FApplication;
};

} // namespace

TFaceSet& Faces() {
    static TWin32FaceSet Instance;
    return Instance;
}
