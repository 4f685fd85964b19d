/*
 * Wraps MSAA calls in value-returning helpers for tests that inspect another process's windows. A
 * TElement pairs an IAccessible object with a child id, and each property call passes that id as a
 * VT_I4 VARIANT, so a simple element is read through its parent's object. ChildrenOf, HitTest and
 * FocusOf turn the VARIANTs MSAA returns into TElements. TEventRecorder collects WinEvents through
 * a shared registry, and these arrive only while the thread pumps messages.
 */
#include "MsaaClient.h"

#include <chrono>

namespace {

VARIANT ChildVariant(LONG Id) {
    VARIANT Result;
    VariantInit(&Result);
    Result.vt = VT_I4;
    Result.lVal = Id;
    return Result;
}

// Takes ownership of Value and frees it; a null BSTR gives an empty string, and SysStringLen keeps
// any embedded nulls.
std::wstring Text(BSTR Value) {
    std::wstring Result = Value ? std::wstring(Value, SysStringLen(Value)) : std::wstring();
    SysFreeString(Value);
    return Result;
}

// A child as AccessibleChildren, hit tests and focus give it: an object of
// its own, or a simple element of the parent.
TElement ElementOf(const TElement& Parent, VARIANT& Child) {
    // An object child is queried for IAccessible, and a VT_I4 child shares the parent's object
    // under its id. Any other type, such as VT_EMPTY, leaves Object empty. VariantClear then drops
    // the VARIANT's own reference.
    TElement Result;
    if (Child.vt == VT_DISPATCH && Child.pdispVal) {
        IAccessible* Object = nullptr;
        if (SUCCEEDED(Child.pdispVal->QueryInterface(__uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&Object))))
            Result.Object = TComPtr<IAccessible>(Object);
    } else if (Child.vt == VT_I4) {
        Result.Object = Parent.Object;
        Result.Id = Child.lVal;
    }
    VariantClear(&Child);
    return Result;
}

// WinEvent callbacks are static and carry no user data, so Note finds its recorder here by hook
// handle.
std::vector<TEventRecorder*>& Recorders() {
    static std::vector<TEventRecorder*> Instance;
    return Instance;
}

} // namespace

std::wstring TElement::Name() const {
    // Value starts null, so a call that sets nothing yields an empty string.
    BSTR Value = nullptr;
    Object->get_accName(ChildVariant(Id), &Value);
    return Text(Value);
}

std::wstring TElement::Value() const {
    BSTR Value = nullptr;
    Object->get_accValue(ChildVariant(Id), &Value);
    return Text(Value);
}

LONG TElement::Role() const {
    VARIANT Role;
    VariantInit(&Role);
    Object->get_accRole(ChildVariant(Id), &Role);
    // A role not reported as VT_I4 reads as -1.
    const LONG Result = Role.vt == VT_I4 ? Role.lVal : -1;
    VariantClear(&Role);
    return Result;
}

LONG TElement::State() const {
    VARIANT State;
    VariantInit(&State);
    Object->get_accState(ChildVariant(Id), &State);
    // A state not reported as VT_I4 reads as 0, which Visible takes as shown.
    const LONG Result = State.vt == VT_I4 ? State.lVal : 0;
    VariantClear(&State);
    return Result;
}

std::wstring TElement::DefaultAction() const {
    BSTR Value = nullptr;
    Object->get_accDefaultAction(ChildVariant(Id), &Value);
    return Text(Value);
}

RECT TElement::Place() const {
    LONG Left = 0, Top = 0, Width = 0, Height = 0;
    if (FAILED(Object->accLocation(&Left, &Top, &Width, &Height, ChildVariant(Id))))
        return RECT{};
    // MSAA gives width and height: a box at left 10 with width 30 ends at right 40.
    return RECT{Left, Top, Left + Width, Top + Height};
}

HWND TElement::Window() const {
    HWND Result = nullptr;
    WindowFromAccessibleObject(Object.Get(), &Result);
    return Result;
}

HRESULT TElement::DoDefaultAction() const {
    return Object->accDoDefaultAction(ChildVariant(Id));
}

HRESULT TElement::Select(LONG Flags) const {
    return Object->accSelect(Flags, ChildVariant(Id));
}

TComPtr<IAccessible> ClientObject(HWND Window) {
    IAccessible* Object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(Window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&Object))))
        return {};
    return TComPtr<IAccessible>(Object);
}

std::vector<TElement> ChildrenOf(const TElement& Parent) {
    LONG Count = 0;
    if (FAILED(Parent.Object->get_accChildCount(&Count)) || Count <= 0)
        return {};
    std::vector<VARIANT> Children(static_cast<size_t>(Count));
    LONG Obtained = 0;
    // Obtained can be less than Count, so only the children actually returned are converted, and
    // ElementOf clears each VARIANT.
    if (FAILED(AccessibleChildren(Parent.Object.Get(), 0, Count, Children.data(), &Obtained)))
        return {};
    std::vector<TElement> Result;
    for (LONG Index = 0; Index < Obtained; ++Index)
        Result.push_back(ElementOf(Parent, Children[size_t(Index)]));
    return Result;
}

TElement HitTest(const TElement& Parent, POINT Screen) {
    VARIANT Child;
    VariantInit(&Child);
    if (FAILED(Parent.Object->accHitTest(Screen.x, Screen.y, &Child)))
        return {};
    // A VT_I4 of CHILDID_SELF maps to the parent's own object with that id, so the parent itself
    // comes back.
    return ElementOf(Parent, Child);
}

TElement FocusOf(const TElement& Parent) {
    VARIANT Child;
    VariantInit(&Child);
    if (FAILED(Parent.Object->get_accFocus(&Child)))
        return {};
    return ElementOf(Parent, Child);
}

void PumpMessages() {
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
}

// Done is checked after each pump, so it runs at least once even when Seconds is 0.
bool WaitFor(const std::function<bool()>& Done, double Seconds) {
    const auto Until = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
    for (;;) {
        PumpMessages();
        if (Done())
            return true;
        if (std::chrono::steady_clock::now() > Until)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

HWND ShownWindowOf(DWORD Process, const wchar_t* Class) {
    // Walks the top-level windows of the class in Z order and returns the first visible one the
    // process owns.
    for (HWND Window = FindWindowExW(nullptr, nullptr, Class, nullptr); Window;
         Window = FindWindowExW(nullptr, Window, Class, nullptr)) {
        DWORD Owner = 0;
        GetWindowThreadProcessId(Window, &Owner);
        if (Owner == Process && IsWindowVisible(Window))
            return Window;
    }
    return nullptr;
}

std::vector<std::wstring> ChildTexts(HWND Window, const wchar_t* Class) {
    struct TSearch {
        const wchar_t* Class;
        std::vector<std::wstring> Texts;
    } Search{Class, {}};
    // EnumChildWindows also visits grandchildren; the class match ignores case, and windows with
    // empty text are skipped.
    EnumChildWindows(
        Window,
        [](HWND Child, LPARAM Data) -> BOOL {
            auto& Search = *reinterpret_cast<TSearch*>(Data);
            wchar_t Class[64] = {};
            GetClassNameW(Child, Class, 64);
            if (lstrcmpiW(Class, Search.Class) == 0) {
                std::wstring Text(size_t(GetWindowTextLengthW(Child)) + 1, L'\0');
                Text.resize(size_t(GetWindowTextW(Child, Text.data(), int(Text.size()))));
                if (!Text.empty())
                    Search.Texts.push_back(Text);
            }
            return TRUE;
        },
        LPARAM(&Search));
    return Search.Texts;
}

// Hooks the events from EVENT_OBJECT_SHOW to EVENT_OBJECT_NAMECHANGE for every thread of Process,
// out of context, so callbacks come through this thread's message queue.
TEventRecorder::TEventRecorder(DWORD Process)
    : FHook(SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_NAMECHANGE, nullptr, Note, Process, 0,
                            WINEVENT_OUTOFCONTEXT)) {
    Recorders().push_back(this);
}

TEventRecorder::~TEventRecorder() {
    if (FHook)
        UnhookWinEvent(FHook);
    // Unregistering stops Note from writing into a destroyed recorder.
    std::erase(Recorders(), this);
}

bool TEventRecorder::Has(DWORD Event, HWND Window, LONG Child) const {
    for (const TWinEvent& Seen : FEvents)
        if (Seen.Event == Event && Seen.Window == Window && Seen.Object == OBJID_CLIENT &&
            Seen.Child == Child)
            return true;
    return false;
}

void CALLBACK TEventRecorder::Note(HWINEVENTHOOK Hook, DWORD Event, HWND Window, LONG Object,
                                   LONG Child, DWORD, DWORD) {
    for (TEventRecorder* Recorder : Recorders())
        if (Recorder->FHook == Hook)
            Recorder->FEvents.push_back({Event, Window, Object, Child});
}

std::string Utf8(const std::wstring& Text) {
    if (Text.empty())
        return {};
    // The first call measures the UTF-8 length and the second converts; empty text returns early
    // because a size of 0 would read as failure.
    const int Size = WideCharToMultiByte(CP_UTF8, 0, Text.data(), int(Text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string Result(size_t(Size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), int(Text.size()), Result.data(), Size, nullptr,
                        nullptr);
    return Result;
}
