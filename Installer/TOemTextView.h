#pragma once

#include <QPlainTextEdit>

#include <string>

// The viewer's text view (Memo1): shows 8-bit lines with their code page 437
// glyphs. Editable, never saved.
class TOemTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TOemTextView(QWidget* Parent = nullptr);

    void Clear();
    // Appends one line of file bytes as one line of the view.
    void AddLine(const std::string& Bytes);
};
