#include "Controls/TMessageBox.h"

#include "Controls/TApplication.h"
#include "Controls/TForm.h"

#include <exception>

namespace {

TMessageBoxHook& Hook() {
    static TMessageBoxHook Instance;
    return Instance;
}

std::string Caption(TMessageKind Kind) {
    static const char* const Captions[] = {"Information", "Warning", "Error"};
    return Captions[int(Kind)];
}

// Shows the box; false when it was cancelled (closed, Escape, Cancel, or by
// a termination request).
bool ShowBox(TMessageBoxRequest Request) {
    if (Hook()) {
        Hook()(Request);
        return !Request.Cancelled;
    }
    return Faces().MessageBoxes().Show(Request) && !Application().Terminated();
}

} // namespace

void ShowMessageBox(const std::string& Text, TMessageKind Kind) {
    if (Application().Terminated())
        return;
    ShowBox({Text, Caption(Kind), Kind, false});
}

bool ShowRetryBox(const std::string& Text) {
    if (Application().Terminated())
        return false;
    TMessageBoxRequest Request{Text, Caption(TMessageKind::Information), TMessageKind::Information,
                               false};
    Request.CanCancel = true;
    return ShowBox(Request);
}

std::string ErrorReportText(const std::string& Message) {
    // The last byte of a character beyond ASCII is above "." too.
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        return Message + '.';
    return Message;
}

void ShowErrorReport(const std::string& Message) {
    TForm::ReleaseCapture();
    if (Application().Terminated())
        return;
    ShowBox({ErrorReportText(Message), Application().Title(), TMessageKind::Error, true});
}

void CloseMessageBoxes() {
    Faces().MessageBoxes().CloseAll();
}

void SetMessageBoxHook(TMessageBoxHook Value) {
    Hook() = std::move(Value);
}

void ReportCurrentException() {
    try {
        throw;
    } catch (const std::exception& Error) {
        ShowErrorReport(Error.what());
    } catch (...) {
        ShowErrorReport("Unknown exception");
    }
}
