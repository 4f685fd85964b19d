/*
 * Shows message boxes through the face or through a replacement set with SetMessageBoxFace. A
 * refusal flag makes every box return as cancelled. It is checked before a box opens and again
 * after it closes.
 */
#include "Controls/TMessageBox.h"

namespace {

TMessageBoxFace*& Replacement() {
    static TMessageBoxFace* Instance = nullptr;
    return Instance;
}

TMessageBoxFace& Boxes() {
    return Replacement() ? *Replacement() : Faces().MessageBoxes();
}

bool& Refused() {
    static bool Instance = false;
    return Instance;
}

std::string Caption(TMessageKind Kind) {
    // Indexed by the kind's numeric value.
    static const char* const Captions[] = {"Information", "Warning", "Error"};
    return Captions[int(Kind)];
}

} // namespace

// False when the box was cancelled (closed, Escape, Cancel, or by a closing
// of every box).
bool ShowMessageBox(TMessageBoxRequest Request) {
    if (Refused())
        return false;
    // A box that ended while the refusal was turned on counts as cancelled, even when OK closed
    // it.
    return Boxes().Show(Request) && !Refused();
}

void ShowMessageBox(const std::string& Text, TMessageKind Kind) {
    ShowMessageBox(TMessageBoxRequest{Text, Caption(Kind), Kind, false});
}

bool AskMessageBox(const std::string& Text, TMessageKind Kind) {
    TMessageBoxRequest Request{Text, Caption(Kind), Kind, false};
    // Cancel is offered, so closing the box or pressing Escape answers false.
    Request.CanCancel = true;
    return ShowMessageBox(Request);
}

bool ShowRetryBox(const std::string& Text) {
    return AskMessageBox(Text, TMessageKind::Information);
}

void CloseMessageBoxes() {
    Boxes().CloseAll();
}

void RefuseMessageBoxes(bool Refuse) {
    Refused() = Refuse;
}

void SetMessageBoxFace(TMessageBoxFace* Value) {
    Replacement() = Value;
}
