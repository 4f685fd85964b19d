/*
 * Moves the keyboard between a form's controls. A graphic control with the keyboard is tracked in
 * FFocusedGraphic. A windowed one is whatever the face reports as focused, matched back to its
 * control. FocusControl is the single place that gives the keyboard away, and it repaints the old
 * and new graphic controls. Hiding a focused control queues one RestoreFocus per page change.
 * RestoreFocus hands the keyboard on only if keys were used, else it gives it to the window
 * itself.
 */
#include "Controls/TApplication.h"
#include "Controls/TForm.h"
#include "Controls/TTextCaption.h"

#include <algorithm>

// Built again on each call, so a control that was hidden or shown since is counted as it is now.
std::vector<TControl*> TForm::TabStops() const {
    std::vector<TControl*> Stops;
    for (const auto& Control : FControls)
        if (Control->Visible() && Control->TakesFocus())
            Stops.push_back(Control.get());
    return Stops;
}

TControl* TForm::FocusedControl() const {
    if (TWinControlFace* Windowed = FFace->Focused()) {
        for (const auto& Control : FControls)
            if (auto* Candidate = dynamic_cast<TWinControl*>(Control.get());
                Candidate && &Candidate->Face() == Windowed)
                return Candidate;
        // The face's focused widget belongs to no control of this form.
        return nullptr;
    }
    return FFocusedGraphic;
}

bool TForm::ShowsFocusRect(const TGraphicControl& Control) const {
    // Not drawn while a windowed control has the face's focus.
    return FKeysUsed && FHasFocus && FFocusedGraphic == &Control && !FFace->Focused();
}

void TForm::FocusControl(TControl& Control) {
    TGraphicControl* Old = FFocusedGraphic;
    auto* Graphic = dynamic_cast<TGraphicControl*>(&Control);
    // Becomes nullptr when a windowed control takes the keyboard.
    FFocusedGraphic = Graphic;
    if (auto* Windowed = dynamic_cast<TWinControl*>(&Control))
        FFace->SetFocus(&Windowed->Face());
    else
        FFace->SetFocus(nullptr);
    // The old and new graphic controls are repainted so their focus rectangles change.
    if (Old && Old != Graphic)
        Old->Invalidate();
    // OnEnter and the accessibility notice only go out when the keyboard reaches a different
    // graphic control.
    if (!Graphic || Graphic == Old)
        return;
    Graphic->Invalidate();
    FFace->AccessibleChanged(*Graphic, TAccessibleChange::Focus);
    if (Graphic->OnEnter)
        Graphic->OnEnter(Graphic);
}

void TForm::MoveFocus(bool Forward) {
    const std::vector<TControl*> Stops = TabStops();
    if (Stops.empty())
        return;
    const auto Current = std::find(Stops.begin(), Stops.end(), FocusedControl());
    size_t Next;
    if (Current == Stops.end())
        Next = Forward ? 0 : Stops.size() - 1;
    else {
        const size_t Index = size_t(Current - Stops.begin());
        // Wraps both ways: with 3 stops, forward from index 2 gives (2+1)%3 = 0, and back from
        // index 0 gives (0+3-1)%3 = 2.
        Next = Forward ? (Index + 1) % Stops.size() : (Index + Stops.size() - 1) % Stops.size();
    }
    FocusControl(*Stops[Next]);
}

bool TForm::KeyDown(TKey Key, TShiftState Shift) {
    try {
        // Key combinations with Alt or Ctrl are left unused, for the window and the face.
        if (Shift & (ssAlt | ssCtrl))
            return false;
        const bool FirstKey = !FKeysUsed;
        FKeysUsed = true;
        // The focus rectangle appears from the first key on, so the focused graphic control is
        // repainted once.
        if (FirstKey && FFocusedGraphic)
            FFocusedGraphic->Invalidate();
        TControl* Focused = FocusedControl();
        switch (Key) {
        case TKey::Tab:
            MoveFocus(!(Shift & ssShift));
            return true;
        case TKey::Escape:
            // The first shown cancel caption in creation order is clicked.
            for (const auto& Control : FControls)
                if (auto* Caption = dynamic_cast<TTextCaption*>(Control.get());
                    Caption && Caption->Visible() && Caption->Cancel()) {
                    Caption->Click();
                    return true;
                }
            return false;
        case TKey::Enter:
        case TKey::Space:
            if (auto* Graphic = dynamic_cast<TGraphicControl*>(Focused);
                Graphic && Graphic->Visible()) {
                Graphic->Click();
                return true;
            }
            // Enter and Space on a windowed control are both handed to it.
            if (auto* Windowed = dynamic_cast<TWinControl*>(Focused))
                return Windowed->KeyPressed(Key);
            return false;
        }
    } catch (...) {
        ReportCurrentException();
        // The key still counts as used after the report.
        return true;
    }
    // Any other key is not used here.
    return false;
}

void TForm::FocusIn() {
    FHasFocus = true;
    // ShowsFocusRect depends on FHasFocus, so the focused graphic control is repainted.
    if (FFocusedGraphic)
        FFocusedGraphic->Invalidate();
}

void TForm::FocusOut() {
    FHasFocus = false;
    if (FFocusedGraphic)
        FFocusedGraphic->Invalidate();
}

void TForm::QueueClick(TGraphicControl& Control) {
    TGraphicControl* Target = &Control;
    // The lambda keeps raw pointers. Exists is tested before Target is touched, so a form
    // destroyed meanwhile is never read.
    Faces().Application().Post([this, Target] {
        if (!Exists(this) || !Target->Visible())
            return;
        try {
            Target->Click();
        } catch (...) {
            ReportCurrentException();
        }
    });
}

void TForm::ControlHidden(TControl& Control) {
    if (FCaptured == &Control)
        FCaptured = nullptr;
    if (FPressed == &Control)
        FPressed = nullptr;
    // Losing the capture does not move the keyboard. Only a control that held the keyboard is
    // remembered.
    if (FocusedControl() != &Control)
        return;
    if (FFocusedGraphic == &Control)
        FFocusedGraphic = nullptr;
    // Moved to the end so the latest one wins, and no control is listed twice.
    std::erase(FHiddenFocus, &Control);
    FHiddenFocus.push_back(&Control);
    // Hiding several controls in one page change queues a single restore.
    if (FRestorePending)
        return;
    FRestorePending = true;
    Faces().Application().Post([this] {
        if (Exists(this))
            RestoreFocus();
    });
}

void TForm::RestoreFocus() {
    FRestorePending = false;
    // Focus came back to a shown control before the queued restore ran.
    if (TControl* Focused = FocusedControl(); Focused && Focused->Visible())
        return;
    const std::vector<TControl*> Stops = TabStops();
    // Before any key was used, or with no stop to go to, the keyboard goes to the window itself.
    if (!FKeysUsed || Stops.empty()) {
        FFace->SetFocus(nullptr);
        return;
    }
    // Searched from the most recently hidden one, and taken only if it is a stop again now.
    for (auto It = FHiddenFocus.rbegin(); It != FHiddenFocus.rend(); ++It)
        if (std::find(Stops.begin(), Stops.end(), *It) != Stops.end()) {
            FocusControl(**It);
            return;
        }
    FocusControl(*Stops.front());
}
