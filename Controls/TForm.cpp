/*
 * Keeps the windows and routes the face's paint and mouse events to their graphic controls. A
 * press records the application's error report count and captures its target. Each later move and
 * release first checks that count, so a report shown in between drops the capture and the pending
 * click. A global list of living forms lets actions queued on a form check that it still exists
 * before they run.
 */
#include "Controls/TForm.h"

#include "Controls/TApplication.h"

#include <algorithm>

namespace {

std::vector<TForm*>& Forms() {
    // Holds every form from its construction until its destructor, in creation order.
    static std::vector<TForm*> Instance;
    return Instance;
}

} // namespace

TForm::TForm() : FFace(Faces().CreateForm(*this)) {
    Forms().push_back(this);
}

bool TForm::Exists(const TForm* Form) {
    return std::find(Forms().begin(), Forms().end(), Form) != Forms().end();
}

TForm::~TForm() {
    // Taken out of the list first, so queued actions that run later see the form as gone.
    std::erase(Forms(), this);
    // The controls go before the window that holds their faces.
    FControls.clear();
}

void TForm::SetCaption(const std::string& Value) {
    FCaption = Value;
    FFace->SetCaption(Value);
}

void TForm::SetClientBounds(int Left, int Top, int Width, int Height) {
    // Kept as left, top, right, bottom: 10, 20, 100, 50 is stored as 10, 20, 110, 70.
    FClientBounds = {Left, Top, Left + Width, Top + Height};
    FFace->SetClientBounds(FClientBounds);
}

void TForm::Show() {
    FVisible = true;
    FFace->SetVisible(true);
}

void TForm::Hide() {
    FVisible = false;
    FFace->SetVisible(false);
}

TControl* TForm::FindControl(const std::string& Name) const {
    for (const auto& Control : FControls)
        if (Control->Name() == Name)
            return Control.get();
    return nullptr;
}

TGraphicControl* TForm::ControlAt(int X, int Y) const {
    // From the last added (topmost) down. Hidden controls, and controls that do not take the
    // mouse, are passed over.
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
        auto* Graphic = dynamic_cast<TGraphicControl*>(It->get());
        if (Graphic && Graphic->Visible() && Graphic->TakesMouse() &&
            Graphic->BoundsRect().Contains(X, Y))
            return Graphic;
    }
    // Nothing under the pointer: the first graphic control gets the event if it is shown, else
    // nothing does.
    for (const auto& Control : FControls)
        if (auto* Graphic = dynamic_cast<TGraphicControl*>(Control.get()))
            return Graphic->Visible() ? Graphic : nullptr;
    return nullptr;
}

void TForm::Paint(TCanvas& Canvas) {
    try {
        for (const auto& Control : FControls)
            if (auto* Graphic = dynamic_cast<TGraphicControl*>(Control.get());
                Graphic && Graphic->Visible())
                Graphic->Paint(Canvas);
    } catch (...) {
        ReportCurrentException();
    }
}

void TForm::MouseMove(TShiftState Shift, int X, int Y) {
    try {
        ForgetCaptureAfterErrorReport();
        // Handlers get coordinates relative to the control's own top-left corner.
        if (TGraphicControl* Target = FCaptured ? FCaptured : ControlAt(X, Y))
            Target->MouseMove(Shift, X - Target->Left(), Y - Target->Top());
    } catch (...) {
        ReportCurrentException();
    }
}

void TForm::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    try {
        ForgetCaptureAfterErrorReport();
        // A report shown from here until the release cancels this press.
        FPressReports = Application().ExceptionCount();
        // A capture that is already held keeps the target, so a second button goes to the same
        // control.
        TGraphicControl* Target = FCaptured ? FCaptured : ControlAt(X, Y);
        FCaptured = Target;
        if (Button == TMouseButton::mbLeft && !(Shift & ssDouble))
            FPressed = Target;
        if (Target)
            Target->MouseDown(Button, Shift, X - Target->Left(), Y - Target->Top());
    } catch (...) {
        ReportCurrentException();
    }
}

void TForm::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    try {
        ForgetCaptureAfterErrorReport();
        TGraphicControl* Target = FCaptured ? FCaptured : ControlAt(X, Y);
        // Any release ends the capture, whichever button was pressed.
        FCaptured = nullptr;
        // Worked out before FPressed is cleared. The release must be inside the pressed control's
        // place, checked in form coordinates.
        const bool Clicked = Button == TMouseButton::mbLeft && Target && FPressed == Target &&
                             Target->BoundsRect().Contains(X, Y);
        if (Button == TMouseButton::mbLeft)
            FPressed = nullptr;
        if (!Target)
            return;
        Target->MouseUp(Button, Shift, X - Target->Left(), Y - Target->Top());
        // The click runs after the control's release handler.
        if (Clicked)
            Target->Click();
    } catch (...) {
        ReportCurrentException();
    }
}

void TForm::CloseRequest() {
    try {
        Close();
    } catch (...) {
        ReportCurrentException();
    }
}

void TForm::Close() {
    Application().Terminate();
}

TGraphicControl* TForm::Captured() const {
    // Hides the capture once a report has been shown since the press, even before the next event
    // clears it.
    return FPressReports == Application().ExceptionCount() ? FCaptured : nullptr;
}

void TForm::ForgetCaptureAfterErrorReport() {
    if (FPressReports != Application().ExceptionCount())
        FCaptured = FPressed = nullptr;
}
