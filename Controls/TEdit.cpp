/*
 * Builds the edit's face from the owner form, sets the starting text, then initialises the face.
 */
#include "Controls/TEdit.h"

#include "Controls/TForm.h"

TEdit::TEdit(TForm& Owner, std::string Name, const std::string& Text)
    : TWinControl(Owner, std::move(Name)), FFace(Owner.Face().CreateEdit(*this)) {
    FFace->SetText(Text);
    InitFace();
}
