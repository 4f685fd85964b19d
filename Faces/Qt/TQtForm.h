#pragma once

#include "Controls/Faces.h"
#include "Faces/Qt/TQtCanvas.h"

#include <QWidget>

#include <memory>

class TPaintPacer;
class TWinControl;

// A form's window: a fixed-size top-level window in the colour of buttons,
// painted by its form and handing it the mouse input, the keys of its rules
// (from the window and its widgets alike), focus changes and close requests.
// Qt moves the keyboard only where the form says.
class TQtForm : public QWidget, public TFormFace {
public:
    explicit TQtForm(TForm& Form);
    ~TQtForm() override;

    TForm& Form() const { return FForm; }

    void SetCaption(const std::string& Caption) override;
    void SetClientBounds(const TRect& Bounds) override;
    void SetVisible(bool Visible) override { setVisible(Visible); }
    void Invalidate(const TRect& Area) override;
    void SetPacedPaint(bool On) override;
    TCanvas& MeasureCanvas() override { return FMeasure; }
    TWinControlFace* Focused() const override;
    void SetFocus(TWinControlFace* Control) override;
    void AccessibleChanged(const TGraphicControl& Control, TAccessibleChange Change) override;
    // Linux desktops have no one place for a window's progress: nothing.
    void SetTaskbarProgress(TTaskbarState, std::uint64_t, std::uint64_t) override {}

    std::unique_ptr<TProgressBarFace> CreateProgressBar(TProgressBar& Control) override;
    std::unique_ptr<TFolderListFace> CreateFolderList(TDirectoryListBox& Control) override;
    std::unique_ptr<TDriveSelectorFace> CreateDriveSelector(TDriveComboBox& Control) override;
    std::unique_ptr<TEditFace> CreateEdit(TEdit& Control) override;
    std::unique_ptr<TTextViewFace> CreateTextView(TOemTextView& Control) override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    bool focusNextPrevChild(bool Next) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TForm& FForm;
    TQtCanvas FMeasure;
    std::unique_ptr<TPaintPacer> FPacer;
};

// The Qt window of a form, and the Qt widget of a windowed control.
QWidget* QtWindowOf(const TForm& Form);
QWidget* QtWidgetOf(const TWinControl& Control);
