/*
 * Gives a form's window and its windowed controls accessibility objects, which are returned to a
 * window's object request through LresultFromObject. Each object wraps the system's standard
 * object of its window and passes IAccessible calls on to it. The form's object instead lists its
 * captions (graphic controls with a role) as child ids 1, 2, ... in control order, and its
 * windowed controls as their windows' own objects. It looks its form up again from the window
 * handle on every call and answers RPC_E_DISCONNECTED once the window has no form face. Presses
 * and focus changes it is asked for are posted to the application's loop.
 */
#include "Faces/Win32/TWin32Accessible.h"

#include "Controls/TForm.h"
#include "Faces/Win32/TWin32Form.h"
#include "Faces/Win32/TWin32WinControl.h"
#include "Platform/WideText.h"

#include <oleacc.h>

#include <string>
#include <vector>

namespace {

// A child of the form's object: a caption, or a windowed control's window.
struct TChild {
    // AsChild sets Graphic for a caption and Window for a windowed control, never both.
    TGraphicControl* Graphic = nullptr;
    HWND Window = nullptr;
};

// The control as a child of the form's object; false when it is none (the
// picture).
bool AsChild(TControl& Control, TChild& Child) {
    // A graphic control is listed only when it has an accessible role; Child is filled in either
    // way, but callers use it only on true.
    if (auto* Graphic = dynamic_cast<TGraphicControl*>(&Control)) {
        Child = {Graphic, nullptr};
        return Graphic->AccessibleRole() != TAccessibleRole::None;
    }
    // A windowed control whose face is not a Win32 child window is left out of the children.
    if (auto* Windowed = dynamic_cast<TWinControl*>(&Control))
        if (auto* Face = dynamic_cast<TWin32Child*>(&Windowed->Face())) {
            Child = {nullptr, Face->Window()};
            return true;
        }
    return false;
}

std::vector<TChild> ChildrenOf(const TForm& Form) {
    std::vector<TChild> Children;
    // Reused for each control; AsChild overwrites it before it is pushed.
    TChild Child;
    for (const auto& Control : Form.Controls())
        if (AsChild(*Control, Child))
            Children.push_back(Child);
    return Children;
}

// Used for child ids and also for roles and state flags, each as a plain VT_I4 variant.
VARIANT ChildIdVariant(LONG Id) {
    VARIANT Result;
    VariantInit(&Result);
    Result.vt = VT_I4;
    Result.lVal = Id;
    return Result;
}

// The BSTR passes to the caller, who frees it; empty text still gives a BSTR of length zero, and
// only a failed allocation gives null.
HRESULT ReturnText(const std::wstring& Text, BSTR* Out) {
    *Out = SysAllocStringLen(Text.data(), UINT(Text.size()));
    return *Out ? S_OK : E_OUTOFMEMORY;
}

// The system's object of a child window's client area.
HRESULT WindowObject(HWND Window, IAccessible** Object) {
    // On success the caller holds one reference and must release it, as On does.
    return AccessibleObjectFromWindow(Window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                      reinterpret_cast<void**>(Object));
}

// An object that answers as the system's standard object of its window does,
// for the parts its subclasses leave alone.
class TStandardWrapper : public IAccessible, public IOleWindow {
public:
    // Takes over the caller's reference to Standard, which the destructor releases; the wrapper
    // itself starts with the one reference in FReferences.
    TStandardWrapper(HWND Window, IAccessible* Standard) : FWindow(Window), FStandard(Standard) {}
    virtual ~TStandardWrapper() { FStandard->Release(); }
    TStandardWrapper(const TStandardWrapper&) = delete;
    TStandardWrapper& operator=(const TStandardWrapper&) = delete;

    // IUnknown. The object is itself to every interface it gives, so a
    // screen reader can compare what it holds.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Object) override {
        if (!Object)
            return E_POINTER;
        // IUnknown and IDispatch give the same IAccessible pointer, so identity comparisons
        // between them hold.
        if (Id == __uuidof(IUnknown) || Id == __uuidof(IDispatch) || Id == __uuidof(IAccessible))
            *Object = static_cast<IAccessible*>(this);
        else if (Id == __uuidof(IOleWindow))
            *Object = static_cast<IOleWindow*>(this);
        else {
            *Object = nullptr;
            return E_NOINTERFACE;
        }
        // Each successful query adds a reference for the caller to release.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&FReferences)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The result is taken from the decrement rather than the field, because the object may
        // already be deleted when it is returned.
        const LONG Left = InterlockedDecrement(&FReferences);
        if (Left == 0)
            delete this;
        return ULONG(Left);
    }

    // IDispatch: screen readers call IAccessible itself; no type information.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override {
        if (!Count)
            return E_POINTER;
        *Count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** Info) override {
        // Info is cleared so the caller never keeps a stale pointer.
        if (Info)
            *Info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IOleWindow: how WindowFromAccessibleObject finds the window.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* Window) override {
        if (!Window)
            return E_POINTER;
        *Window = FWindow;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IAccessible, as the standard object answers.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) override {
        // Each call from here to accDoDefaultAction goes to the standard object unchanged; the
        // subclasses override the ones they answer themselves.
        return FStandard->get_accParent(Parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* Count) override {
        return FStandard->get_accChildCount(Count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Object) override {
        return FStandard->get_accChild(Child, Object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Name) override {
        return FStandard->get_accName(Child, Name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Value) override {
        return FStandard->get_accValue(Child, Value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Description) override {
        return FStandard->get_accDescription(Child, Description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) override {
        return FStandard->get_accRole(Child, Role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* State) override {
        return FStandard->get_accState(Child, State);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT Child, BSTR* Help) override {
        return FStandard->get_accHelp(Child, Help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* File, VARIANT Child, LONG* Topic) override {
        return FStandard->get_accHelpTopic(File, Child, Topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT Child, BSTR* Shortcut) override {
        return FStandard->get_accKeyboardShortcut(Child, Shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Focus) override {
        return FStandard->get_accFocus(Focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Selection) override {
        return FStandard->get_accSelection(Selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Action) override {
        return FStandard->get_accDefaultAction(Child, Action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG Flags, VARIANT Child) override {
        return FStandard->accSelect(Flags, Child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height,
                                          VARIANT Child) override {
        return FStandard->accLocation(Left, Top, Width, Height, Child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG Direction, VARIANT Start, VARIANT* End) override {
        return FStandard->accNavigate(Direction, Start, End);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG X, LONG Y, VARIANT* Child) override {
        return FStandard->accHitTest(X, Y, Child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override {
        return FStandard->accDoDefaultAction(Child);
    }
    // Names and values cannot be set through these objects.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

protected:
    static bool IsSelf(const VARIANT& Child) {
        // Only a VT_I4 holding CHILDID_SELF counts as the object itself; every other variant is
        // treated as a child.
        return Child.vt == VT_I4 && Child.lVal == CHILDID_SELF;
    }

    const HWND FWindow;
    IAccessible* const FStandard;

private:
    // Starts at 1 for the creator's reference, which ObjectResult releases once LresultFromObject
    // has taken its own.
    LONG FReferences = 1;
};

// The form's client area: its captions as simple elements (answered here by
// child id) and its windowed controls as objects of their own.
class TFormAccessible : public TStandardWrapper {
public:
    using TStandardWrapper::TStandardWrapper;

    // Counts only the listed children: captions with a role and windowed controls with Win32
    // faces.
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* Count) override {
        if (!Count)
            return E_POINTER;
        const TForm* Form = FormNow();
        if (!Form)
            return RPC_E_DISCONNECTED;
        *Count = LONG(ChildrenOf(*Form).size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Object) override {
        if (!Object)
            return E_POINTER;
        *Object = nullptr;
        TTarget Target;
        if (const HRESULT Result = Resolve(Child, Target); FAILED(Result))
            return Result;
        // Asking for the form itself as its own child is invalid.
        if (Target.Self)
            return E_INVALIDARG;
        // A caption is a simple element with no object of its own, so the answer is S_FALSE with
        // Object left null.
        if (!Target.Window)
            return S_FALSE;
        // Queried directly for IDispatch; the reference passes to the caller.
        return AccessibleObjectFromWindow(Target.Window, DWORD(OBJID_CLIENT), __uuidof(IDispatch),
                                          reinterpret_cast<void**>(Object));
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Name) override {
        if (!Name)
            return E_POINTER;
        *Name = nullptr;
        // Name is already null, so any failure in On leaves nothing for the caller to free.
        return On(
            Child, [&](IAccessible* Object, VARIANT Id) { return Object->get_accName(Id, Name); },
            [&](TGraphicControl& Graphic) {
                // The caption's own accessible name, widened to wide characters for the BSTR.
                return ReturnText(Widen(Graphic.AccessibleName()), Name);
            });
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Value) override {
        if (!Value)
            return E_POINTER;
        *Value = nullptr;
        // A caption has no value, so it answers that the property is not supported.
        return On(
            Child, [&](IAccessible* Object, VARIANT Id) { return Object->get_accValue(Id, Value); },
            [](TGraphicControl&) { return DISP_E_MEMBERNOTFOUND; });
    }

    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Description) override {
        if (!Description)
            return E_POINTER;
        *Description = nullptr;
        // Captions have no description, help, help topic or shortcut: each of those answers
        // S_FALSE with its outputs left empty.
        return On(
            Child,
            [&](IAccessible* Object, VARIANT Id) {
                return Object->get_accDescription(Id, Description);
            },
            [](TGraphicControl&) { return S_FALSE; });
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) override {
        if (!Role)
            return E_POINTER;
        // Role is cleared to VT_EMPTY first, so every failure path leaves it empty.
        VariantInit(Role);
        // Captions report a push button for the PushButton role and static text for every other
        // listed role.
        return On(
            Child, [&](IAccessible* Object, VARIANT Id) { return Object->get_accRole(Id, Role); },
            [&](TGraphicControl& Graphic) {
                *Role = ChildIdVariant(Graphic.AccessibleRole() == TAccessibleRole::PushButton
                                           ? ROLE_SYSTEM_PUSHBUTTON
                                           : ROLE_SYSTEM_STATICTEXT);
                return S_OK;
            });
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* State) override {
        if (!State)
            return E_POINTER;
        VariantInit(State);
        return On(
            Child, [&](IAccessible* Object, VARIANT Id) { return Object->get_accState(Id, State); },
            [&](TGraphicControl& Graphic) {
                LONG Flags = 0;
                // A hidden caption stays in the list but is marked invisible, so child ids do not
                // shift when it is hidden.
                if (!Graphic.Visible())
                    Flags |= STATE_SYSTEM_INVISIBLE;
                if (Graphic.AccessibleRole() == TAccessibleRole::PushButton) {
                    Flags |= STATE_SYSTEM_FOCUSABLE;
                    // A caption draws in the form's window, so it is focused only while that
                    // window holds the keyboard focus and the form's focused control is this
                    // caption.
                    if (GetFocus() == FWindow && Graphic.Owner().FocusedControl() == &Graphic)
                        Flags |= STATE_SYSTEM_FOCUSED;
                } else {
                    // Every caption that is not a button is read-only text.
                    Flags |= STATE_SYSTEM_READONLY;
                }
                *State = ChildIdVariant(Flags);
                return S_OK;
            });
    }

    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT Child, BSTR* Help) override {
        if (!Help)
            return E_POINTER;
        *Help = nullptr;
        return On(
            Child, [&](IAccessible* Object, VARIANT Id) { return Object->get_accHelp(Id, Help); },
            [](TGraphicControl&) { return S_FALSE; });
    }

    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* File, VARIANT Child, LONG* Topic) override {
        // Both outputs are cleared before On, so a failure leaves neither set.
        if (!File || !Topic)
            return E_POINTER;
        *File = nullptr;
        *Topic = 0;
        return On(
            Child,
            [&](IAccessible* Object, VARIANT Id) {
                return Object->get_accHelpTopic(File, Id, Topic);
            },
            [](TGraphicControl&) { return S_FALSE; });
    }

    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT Child, BSTR* Shortcut) override {
        if (!Shortcut)
            return E_POINTER;
        *Shortcut = nullptr;
        return On(
            Child,
            [&](IAccessible* Object, VARIANT Id) {
                return Object->get_accKeyboardShortcut(Id, Shortcut);
            },
            [](TGraphicControl&) { return S_FALSE; });
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Action) override {
        if (!Action)
            return E_POINTER;
        *Action = nullptr;
        return On(
            Child,
            [&](IAccessible* Object, VARIANT Id) {
                return Object->get_accDefaultAction(Id, Action);
            },
            [&](TGraphicControl& Graphic) {
                // Only buttons have a default action, and it is named Press.
                if (Graphic.AccessibleRole() != TAccessibleRole::PushButton)
                    return S_FALSE;
                return ReturnText(L"Press", Action);
            });
    }

    // A press is queued: the command runs when the window's message loop
    // takes it, never inside the screen reader's call.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override {
        return On(
            Child, [&](IAccessible* Object, VARIANT Id) { return Object->accDoDefaultAction(Id); },
            [&](TGraphicControl& Graphic) {
                // Role is checked before visibility: a hidden non-button answers not supported,
                // while a hidden button answers E_FAIL.
                if (Graphic.AccessibleRole() != TAccessibleRole::PushButton)
                    return DISP_E_MEMBERNOTFOUND;
                if (!Graphic.Visible())
                    return E_FAIL;
                Graphic.Owner().QueueClick(Graphic);
                return S_OK;
            });
    }

    // Taking the focus is queued too: the caption's OnEnter runs in the loop.
    HRESULT STDMETHODCALLTYPE accSelect(LONG Flags, VARIANT Child) override {
        return On(
            Child, [&](IAccessible* Object, VARIANT Id) { return Object->accSelect(Flags, Id); },
            [&](TGraphicControl& Graphic) {
                // Only SELFLAG_TAKEFOCUS on its own is taken, because Flags is compared whole:
                // TAKEFOCUS combined with TAKESELECTION, for example, answers not supported.
                if (Flags != SELFLAG_TAKEFOCUS || !Graphic.TakesFocus())
                    return DISP_E_MEMBERNOTFOUND;
                if (!Graphic.Visible())
                    return E_FAIL;
                // The task captures the window handle and the caption's name rather than the
                // caption, and looks both up again when it runs. If the form face is gone by then,
                // or the caption has been removed, hidden or no longer takes focus, nothing
                // happens.
                const HWND Window = FWindow;
                const std::string Name = Graphic.Name();
                Faces().Application().Post([Window, Name] {
                    TWin32Form* Face = TWin32Form::Of(Window);
                    if (!Face)
                        return;
                    if (TControl* Control = Face->Form().FindControl(Name);
                        Control && Control->Visible() && Control->TakesFocus())
                        Face->Form().FocusControl(*Control);
                });
                return S_OK;
            });
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height,
                                          VARIANT Child) override {
        if (!Left || !Top || !Width || !Height)
            return E_POINTER;
        *Left = *Top = *Width = *Height = 0;
        return On(
            Child,
            [&](IAccessible* Object, VARIANT Id) {
                return Object->accLocation(Left, Top, Width, Height, Id);
            },
            [&](TGraphicControl& Graphic) {
                // Bounds are in the form's client pixels; only the origin is mapped to the screen,
                // and width and height are passed through unchanged.
                const TRect& Bounds = Graphic.BoundsRect();
                POINT Origin{Bounds.Left, Bounds.Top};
                ClientToScreen(FWindow, &Origin);
                *Left = Origin.x;
                *Top = Origin.y;
                *Width = Bounds.Width();
                *Height = Bounds.Height();
                return S_OK;
            });
    }

    // Children by child id: first and last from the form, next and previous
    // among them.
    HRESULT STDMETHODCALLTYPE accNavigate(LONG Direction, VARIANT Start, VARIANT* End) override {
        if (!End)
            return E_POINTER;
        VariantInit(End);
        const TForm* Form = FormNow();
        if (!Form)
            return RPC_E_DISCONNECTED;
        // Only a VT_I4 start is taken.
        if (Start.vt != VT_I4)
            return E_INVALIDARG;
        const std::vector<TChild> Children = ChildrenOf(*Form);
        const LONG Count = LONG(Children.size());
        LONG Id = 0;
        // From the form itself, first child is id 1 and last child is id Count; every other
        // direction goes to the standard object. With no children Count is 0, so last child gives
        // id 0 and ends in S_FALSE.
        if (Start.lVal == CHILDID_SELF) {
            if (Direction == NAVDIR_FIRSTCHILD)
                Id = 1;
            else if (Direction == NAVDIR_LASTCHILD)
                Id = Count;
            else
                return FStandard->accNavigate(Direction, Start, End);
        } else if (Start.lVal < 1 || Start.lVal > Count) {
            // A start outside 1..Count is not a child id of this form as it is now.
            return E_INVALIDARG;
        } else if (Direction == NAVDIR_NEXT) {
            // Next from 3 of 3 children gives 4, which the range check below turns into S_FALSE.
            Id = Start.lVal + 1;
        } else if (Direction == NAVDIR_PREVIOUS) {
            Id = Start.lVal - 1;
        } else {
            // Spatial directions between children, such as up or left, are not answered.
            return DISP_E_MEMBERNOTFOUND;
        }
        if (Id < 1 || Id > Count)
            return S_FALSE;
        // Ids count from 1 while the list counts from 0.
        return ChildResult(Children[size_t(Id - 1)], Id, End);
    }

    // The windowed control under the point, else the topmost shown caption
    // whose place holds it, else the form itself.
    HRESULT STDMETHODCALLTYPE accHitTest(LONG X, LONG Y, VARIANT* Found) override {
        if (!Found)
            return E_POINTER;
        VariantInit(Found);
        const TForm* Form = FormNow();
        if (!Form)
            return RPC_E_DISCONNECTED;
        POINT Point{X, Y};
        // X and Y arrive in screen coordinates; a point outside the client area, such as on the
        // frame, is left to the standard object.
        ScreenToClient(FWindow, &Point);
        RECT Client;
        GetClientRect(FWindow, &Client);
        if (!PtInRect(&Client, Point))
            return FStandard->accHitTest(X, Y, Found);
        const std::vector<TChild> Children = ChildrenOf(*Form);
        // This is the form's child window under the point, skipping hidden and transparent ones;
        // it is FWindow itself when no child window lies there.
        const HWND Under =
            ChildWindowFromPointEx(FWindow, Point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        // Walks from the last listed child back, so of two overlapping captions the later one in
        // the list is found.
        for (size_t Index = Children.size(); Index-- > 0;) {
            const TChild& Child = Children[Index];
            // A caption is hit only where no child window covers the point, that is, where Under
            // is the form's own window.
            const bool Hit = Child.Window
                                 ? Under == Child.Window
                                 : Under == FWindow && Child.Graphic->Visible() &&
                                       Child.Graphic->BoundsRect().Contains(Point.x, Point.y);
            if (Hit)
                return ChildResult(Child, LONG(Index + 1), Found);
        }
        *Found = ChildIdVariant(CHILDID_SELF);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Focus) override {
        if (!Focus)
            return E_POINTER;
        VariantInit(Focus);
        const TForm* Form = FormNow();
        if (!Form)
            return RPC_E_DISCONNECTED;
        HWND Window = GetFocus();
        // Focus outside the form window and its descendants gives S_FALSE with Focus empty.
        if (Window != FWindow && (!Window || !IsChild(FWindow, Window)))
            return S_FALSE;
        // The windowed control is the form's child that holds the focused window.
        while (Window != FWindow && GetParent(Window) != FWindow)
            Window = GetParent(Window);
        const std::vector<TChild> Children = ChildrenOf(*Form);
        const TControl* Focused = Form->FocusedControl();
        // A caption matches only while the form window itself holds the focus; a windowed control
        // matches when the focus is in its window or a window inside it.
        for (size_t Index = 0; Index < Children.size(); ++Index) {
            const TChild& Child = Children[Index];
            if (Child.Window ? Child.Window == Window
                             : Window == FWindow && Child.Graphic == Focused)
                return ChildResult(Child, LONG(Index + 1), Focus);
        }
        *Focus = ChildIdVariant(CHILDID_SELF);
        return S_OK;
    }

private:
    // What a child id names.
    struct TTarget {
        // Self is set for CHILDID_SELF; otherwise Graphic and Window are copied from the child at
        // that id.
        bool Self = false;
        TGraphicControl* Graphic = nullptr;
        HWND Window = nullptr;
    };

    // Looked up from the window on every call, so an object a screen reader keeps answers null
    // once the window has no form face.
    TForm* FormNow() const {
        TWin32Form* Face = TWin32Form::Of(FWindow);
        return Face ? &Face->Form() : nullptr;
    }

    // Checks the id against the list as it is now: ids run from 1 to its size, and any other value
    // or a variant that is not VT_I4 is E_INVALIDARG.
    HRESULT Resolve(const VARIANT& Child, TTarget& Target) const {
        const TForm* Form = FormNow();
        if (!Form)
            return RPC_E_DISCONNECTED;
        if (Child.vt != VT_I4)
            return E_INVALIDARG;
        if (Child.lVal == CHILDID_SELF) {
            Target.Self = true;
            return S_OK;
        }
        const std::vector<TChild> Children = ChildrenOf(*Form);
        if (Child.lVal < 1 || size_t(Child.lVal) > Children.size())
            return E_INVALIDARG;
        Target.Graphic = Children[size_t(Child.lVal - 1)].Graphic;
        Target.Window = Children[size_t(Child.lVal - 1)].Window;
        return S_OK;
    }

    // Answers for the form itself through the standard object, for a
    // windowed control through its own object, and for a caption here.
    template <typename TOnObject, typename TOnGraphic>
    HRESULT On(const VARIANT& Child, TOnObject OnObject, TOnGraphic OnGraphic) {
        TTarget Target;
        if (const HRESULT Result = Resolve(Child, Target); FAILED(Result))
            return Result;
        // For the form itself, the caller's variant is passed to the standard object unchanged.
        if (Target.Self)
            return OnObject(FStandard, Child);
        if (Target.Graphic)
            return OnGraphic(*Target.Graphic);
        IAccessible* Object = nullptr;
        if (const HRESULT Result = WindowObject(Target.Window, &Object); FAILED(Result))
            return Result;
        // The windowed control's own object is asked about itself, with CHILDID_SELF, not with the
        // form's id for it.
        const HRESULT Result = OnObject(Object, ChildIdVariant(CHILDID_SELF));
        // Released after the one call; every call fetches the control's object anew.
        Object->Release();
        return Result;
    }

    // A child as a screen reader takes it: a caption by its id, a windowed
    // control as its object.
    static HRESULT ChildResult(const TChild& Child, LONG Id, VARIANT* Out) {
        // A caption goes back as its VT_I4 id, and a windowed control as VT_DISPATCH, whose
        // reference passes to the caller along with the variant.
        if (Child.Graphic) {
            *Out = ChildIdVariant(Id);
            return S_OK;
        }
        IDispatch* Object = nullptr;
        const HRESULT Result =
            AccessibleObjectFromWindow(Child.Window, DWORD(OBJID_CLIENT), __uuidof(IDispatch),
                                       reinterpret_cast<void**>(&Object));
        if (FAILED(Result))
            return Result;
        Out->vt = VT_DISPATCH;
        Out->pdispVal = Object;
        return S_OK;
    }
};

// A windowed control whose face knows its role and value better than the
// system's object of its window (the text view's text in Unicode, the bar's
// position).
class TChildAccessible : public TStandardWrapper {
public:
    using TStandardWrapper::TStandardWrapper;

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) override {
        if (!Role)
            return E_POINTER;
        // Only the object itself takes its role from the face; any child id goes to the standard
        // object.
        if (!IsSelf(Child))
            return TStandardWrapper::get_accRole(Child, Role);
        // The face is found again from its window each time, and this answers RPC_E_DISCONNECTED
        // once it is gone.
        const TWin32Child* Face = TWin32Child::Of(FWindow);
        if (!Face)
            return RPC_E_DISCONNECTED;
        *Role = ChildIdVariant(Face->AccessibleRole());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Value) override {
        if (!Value)
            return E_POINTER;
        if (!IsSelf(Child))
            return TStandardWrapper::get_accValue(Child, Value);
        *Value = nullptr;
        const TWin32Child* Face = TWin32Child::Of(FWindow);
        if (!Face)
            return RPC_E_DISCONNECTED;
        std::wstring Text;
        // A face that gives no value of its own leaves the answer to the standard object.
        if (!Face->AccessibleValue(Text))
            return TStandardWrapper::get_accValue(Child, Value);
        return ReturnText(Text, Value);
    }
};

template <typename TObject> LRESULT ObjectResult(HWND Window, WPARAM WParam) {
    IAccessible* Standard = nullptr;
    // Without a standard object to wrap, 0 is returned and no object is given for the request.
    if (FAILED(CreateStdAccessibleObject(Window, LONG(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&Standard))))
        return 0;
    // The new object holds the one reference it starts with. LresultFromObject takes its own
    // reference on success, so the Release after it leaves the object to the client, and on
    // failure it deletes the object.
    auto* Object = new TObject(Window, Standard);
    const LRESULT Result =
        LresultFromObject(__uuidof(IAccessible), WParam, static_cast<IAccessible*>(Object));
    Object->Release();
    return Result;
}

} // namespace

bool IsClientObjectRequest(LPARAM LParam) {
    // The object id is compared in its low 32 bits, because LPARAM is wider than a DWORD on 64-bit
    // systems and OBJID_CLIENT is negative.
    return DWORD(LParam) == DWORD(OBJID_CLIENT);
}

LRESULT FormAccessibleResult(HWND Form, WPARAM WParam) {
    return ObjectResult<TFormAccessible>(Form, WParam);
}

LRESULT ChildAccessibleResult(HWND Child, WPARAM WParam) {
    return ObjectResult<TChildAccessible>(Child, WParam);
}

// Counted as ChildrenOf lists them, without making the list: the entry's
// caption changes with every entry of a run.
LONG AccessibleChildId(const TForm& Form, const TGraphicControl& Control) {
    // Returns the caption's child id, or 0 when it is not listed: it has no role, or it is not a
    // control of this form.
    LONG Id = 0;
    TChild Child;
    for (const auto& Other : Form.Controls())
        if (AsChild(*Other, Child)) {
            ++Id;
            if (Child.Graphic == &Control)
                return Id;
        }
    return 0;
}
