/*
 * Keeps the given lines alongside the face. Only Clear and AddLines change FLines, so Lines holds
 * what callers gave, not what the user edited.
 */
#include "Controls/TOemTextView.h"

#include "Controls/TForm.h"

TOemTextView::TOemTextView(TForm& Owner, std::string Name)
    : TWinControl(Owner, std::move(Name)), FFace(Owner.Face().CreateTextView(*this)) {
    InitFace();
}

void TOemTextView::Clear() {
    FLines.clear();
    FFace->Clear();
}

void TOemTextView::AddLines(const std::vector<std::string>& Lines) {
    FLines.insert(FLines.end(), Lines.begin(), Lines.end());
    FFace->AddLines(Lines);
}
