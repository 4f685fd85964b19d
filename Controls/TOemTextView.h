#pragma once

#include "Controls/Faces.h"
#include "Controls/TControl.h"

#include <memory>
#include <string>
#include <vector>

// The viewer's text view: shows 8-bit lines with their code page 437 glyphs
// in a font whose block and line-drawing characters touch across lines and
// columns, so text art shows as drawn. An 80-column line fits without
// wrapping; longer lines wrap. Editable, never saved.
class TOemTextView : public TWinControl {
public:
    TOemTextView(TForm& Owner, std::string Name);

    // Columns of a line that fit without wrapping in the designed width.
    static constexpr int Columns = 80;

    // The lines given to the view, as bytes.
    const std::vector<std::string>& Lines() const { return FLines; }
    void Clear();
    // Appends the lines, in order, one view line each, in one change.
    void AddLines(const std::vector<std::string>& Lines);
    void AddLine(const std::string& Bytes) { AddLines({Bytes}); }

    TTextViewFace& Face() const override { return *FFace; }

private:
    std::unique_ptr<TTextViewFace> FFace;
    std::vector<std::string> FLines;
};
