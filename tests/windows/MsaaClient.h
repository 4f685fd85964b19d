#pragma once

// A screen reader's view of another process's windows, through MSAA alone:
// the objects of windows, their children with name, role, state and place,
// hit tests, default actions and the events the program raises. For the
// tests that drive InstallPr.exe as a screen reader user would.

#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Holds one reference to a COM object.
template <typename T> class TComPtr {
public:
    TComPtr() = default;
    // Takes over the reference the caller holds.
    explicit TComPtr(T* Object) : FObject(Object) {}
    TComPtr(const TComPtr& Other) : FObject(Other.FObject) {
        if (FObject)
            FObject->AddRef();
    }
    TComPtr(TComPtr&& Other) noexcept : FObject(std::exchange(Other.FObject, nullptr)) {}
    TComPtr& operator=(TComPtr Other) noexcept {
        std::swap(FObject, Other.FObject);
        return *this;
    }
    ~TComPtr() {
        if (FObject)
            FObject->Release();
    }
    T* operator->() const { return FObject; }
    T* Get() const { return FObject; }
    explicit operator bool() const { return FObject != nullptr; }

private:
    T* FObject = nullptr;
};

// An accessible element: an object, or a simple element of it by child id.
struct TElement {
    TComPtr<IAccessible> Object;
    LONG Id = CHILDID_SELF;

    std::wstring Name() const;
    std::wstring Value() const;
    LONG Role() const;
    LONG State() const;
    std::wstring DefaultAction() const;
    // The place on the screen; all 0 when the object gives none.
    RECT Place() const;
    // The window the element's object belongs to.
    HWND Window() const;
    HRESULT DoDefaultAction() const;
    HRESULT Select(LONG Flags) const;
    bool Visible() const { return !(State() & STATE_SYSTEM_INVISIBLE); }
};

// The object of a window's client area, or an empty one.
TComPtr<IAccessible> ClientObject(HWND Window);
// The children of an element's object, as AccessibleChildren gives them.
std::vector<TElement> ChildrenOf(const TElement& Parent);
// The child at a point on the screen: a simple element, an object of its
// own, or the parent itself (Id CHILDID_SELF); empty Object when none.
TElement HitTest(const TElement& Parent, POINT Screen);
// The element with the focus as the parent reports it.
TElement FocusOf(const TElement& Parent);

// Serves this thread's messages for a while (events come as messages).
void PumpMessages();
// Calls Done, serving messages in between, until it is true or Seconds
// passed; its last answer.
bool WaitFor(const std::function<bool()>& Done, double Seconds);

// A top-level window of a process with a class, shown; or nullptr.
HWND ShownWindowOf(DWORD Process, const wchar_t* Class);
// The texts of a window's child windows of a class ("Static", "Button").
std::vector<std::wstring> ChildTexts(HWND Window, const wchar_t* Class);

// One event a program raised about an object: what, in which window, which
// object and which child.
struct TWinEvent {
    DWORD Event;
    HWND Window;
    LONG Object;
    LONG Child;
};

// Records the object events (focus, name, shown, hidden) one process raises,
// delivered to this thread while it serves messages.
class TEventRecorder {
public:
    explicit TEventRecorder(DWORD Process);
    ~TEventRecorder();
    TEventRecorder(const TEventRecorder&) = delete;
    TEventRecorder& operator=(const TEventRecorder&) = delete;

    const std::vector<TWinEvent>& Events() const { return FEvents; }
    void Clear() { FEvents.clear(); }
    // Whether an event of that kind came for the child of a window's client area.
    bool Has(DWORD Event, HWND Window, LONG Child) const;

private:
    static void CALLBACK Note(HWINEVENTHOOK Hook, DWORD Event, HWND Window, LONG Object, LONG Child,
                              DWORD Thread, DWORD Time);
    HWINEVENTHOOK FHook;
    std::vector<TWinEvent> FEvents;
};

std::string Utf8(const std::wstring& Text);
