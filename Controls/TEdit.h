#pragma once

#include "Controls/Faces.h"
#include "Controls/TControl.h"

#include <memory>
#include <string>

// A one-line text entry.
class TEdit : public TWinControl {
public:
    TEdit(TForm& Owner, std::string Name, const std::string& Text);

    // UTF-8, as the user left it.
    std::string Text() const { return FFace->Text(); }
    void SetText(const std::string& Value) { FFace->SetText(Value); }

    TEditFace& Face() const override { return *FFace; }

private:
    std::unique_ptr<TEditFace> FFace;
};
