/*
 * Clears the view, and appends file bytes as lines with each byte taken as the Latin-1 character
 * of the same code.
 */
#include "Installer/TOemTextView.h"

TOemTextView::TOemTextView(QWidget* Parent) : QPlainTextEdit(Parent) {}

void TOemTextView::Clear() { clear(); }

void TOemTextView::AddLine(const std::string& Bytes) {
    appendPlainText(QString::fromLatin1(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
}
