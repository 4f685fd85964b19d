#pragma once

#include "Controls/Faces.h"

#include <string>

// Shows a modal box of the kind ("Information", "Warning" or "Error" caption,
// the kind's system icon, one OK) and returns when it is dismissed.
void ShowMessageBox(const std::string& Text, TMessageKind Kind);

// Shows an information box with OK and Cancel for something the user may not
// be able to do ("Insert disk with ..."). OK is the default (Enter); Escape,
// the box's close box and Alt+F4 answer Cancel. True for OK; false for
// Cancel and when a closing of every box ended it.
bool ShowRetryBox(const std::string& Text);

// Shows a box of the kind with OK (the default) and Cancel, answered as the
// retry box is. True for OK.
bool AskMessageBox(const std::string& Text, TMessageKind Kind);

// Shows the box the request describes; true when OK ended it.
bool ShowMessageBox(TMessageBoxRequest Request);

// Closes every open message box and error report as if cancelled.
void CloseMessageBoxes();
// While refused, every box returns at once as cancelled, showing nothing
// (the application is ending).
void RefuseMessageBoxes(bool Refuse);

// Shows every box and error report with Boxes instead of the face's (tests
// record and answer them there); nullptr restores the face's.
void SetMessageBoxFace(TMessageBoxFace* Boxes);
