#pragma once

#include <QPlainTextEdit>

#include <string>
#include <vector>

// The viewer's text view (Memo1): shows 8-bit lines with their code page 437
// glyphs in a bitmap font whose block and line-drawing characters touch across
// lines and columns, so text art shows as drawn. An 80-column line fits
// without wrapping; longer lines wrap. Editable, never saved.
class TOemTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TOemTextView(QWidget* Parent = nullptr);

    // Columns of a line that fit without wrapping in the designed width.
    static constexpr int Columns = 80;
    // The view's font: Family at 12 pixels when its cells are at most 6 pixels
    // wide, else the system's fixed-pitch font at a size whose cells are.
    static QFont OemFont(const QString& Family);

    void Clear();
    // Appends one line of file bytes as one line of the view.
    void AddLine(const std::string& Bytes);
    // Appends the lines, in order, one view line each, in one document change;
    // far faster than line by line for large files.
    void AddLines(const std::vector<std::string>& Lines);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    class TScrollBarStyle;
    // The scroll bar width that the view's width leaves beside 80 columns.
    int ScrollBarRoom() const;
};
