#pragma once

#include "Faces/Qt/TQtWinControl.h"

#include <QPlainTextEdit>

#include <string>
#include <vector>

// The text view: 8-bit lines in code page 437 glyphs, in a bitmap font whose
// block and line-drawing characters touch across lines and columns; an
// 80-column line fits without wrapping, longer lines wrap.
class TQtTextView : public TQtWinControl<QPlainTextEdit, TTextViewFace> {
public:
    explicit TQtTextView(QWidget* Window);

    // The view's font: Family at 12 pixels when its cells are at most 6 pixels
    // wide, else the system's fixed-pitch font at a size whose cells are.
    static QFont OemFont(const QString& Family);

    void Clear() override;
    // In one document change; far faster than line by line for large files.
    void AddLines(const std::vector<std::string>& Lines) override;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    class TScrollBarStyle;
    // The scroll bar width that the view's width leaves beside 80 columns.
    int ScrollBarRoom() const;
};
