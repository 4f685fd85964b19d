#pragma once

#include "Controls/Faces.h"

#include <functional>
#include <string>

// Shows a modal box of the kind ("Information", "Warning" or "Error" caption,
// the kind's system icon, one OK) and returns when it is dismissed. Once the
// application's termination was requested it returns at once, showing nothing.
void ShowMessageBox(const std::string& Text, TMessageKind Kind);

// Shows an information box with OK and Cancel for something the user may not
// be able to do ("Insert disk with ..."). OK is the default (Enter); Escape,
// the box's close box and Alt+F4 answer Cancel. True for OK; false for
// Cancel, when a termination request closed the box, and at once without a
// box once the application's termination was requested.
bool ShowRetryBox(const std::string& Text);

// Shows an exception's message as the error report: the application title as
// caption, the stop icon, and a "." appended when the message ends in a
// character above ".". Releases any mouse capture first.
void ShowErrorReport(const std::string& Message);
// Shows the exception being handled as the error report; call it in a catch block.
void ReportCurrentException();

// The text the error report shows for an exception's message (UTF-8).
std::string ErrorReportText(const std::string& Message);

// Closes every open message box and error report as if cancelled.
void CloseMessageBoxes();

// Replaces the real boxes: while a hook is set, every box and error report is
// handed to it instead of being shown (tests record and answer them there).
// An empty hook restores the real boxes.
using TMessageBoxHook = std::function<void(TMessageBoxRequest& Request)>;
void SetMessageBoxHook(TMessageBoxHook Hook);
