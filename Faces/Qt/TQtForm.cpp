#include "Faces/Qt/TQtForm.h"

#include "Controls/TControl.h"
#include "Controls/TForm.h"
#include "Faces/Qt/TPaintPacer.h"
#include "Faces/Qt/TQtAccessible.h"
#include "Faces/Qt/TQtDriveSelector.h"
#include "Faces/Qt/TQtFolderList.h"
#include "Faces/Qt/TQtProgressBar.h"
#include "Faces/Qt/TQtTextView.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include <optional>

namespace {

TShiftState ShiftOf(const QMouseEvent& Event) {
    const Qt::KeyboardModifiers Keys = Event.modifiers();
    const Qt::MouseButtons Buttons = Event.buttons();
    TShiftState Shift = 0;
    if (Keys & Qt::ShiftModifier)
        Shift |= ssShift;
    if (Keys & Qt::AltModifier)
        Shift |= ssAlt;
    if (Keys & Qt::ControlModifier)
        Shift |= ssCtrl;
    if (Buttons & Qt::LeftButton)
        Shift |= ssLeft;
    if (Buttons & Qt::RightButton)
        Shift |= ssRight;
    if (Buttons & Qt::MiddleButton)
        Shift |= ssMiddle;
    return Shift;
}

TMouseButton ButtonOf(const QMouseEvent& Event) {
    switch (Event.button()) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

// The key of the form's rules a key press is, if any.
std::optional<TKey> KeyOf(const QKeyEvent& Event, TShiftState& Shift) {
    Shift = 0;
    if (Event.modifiers() & Qt::ShiftModifier)
        Shift |= ssShift;
    if (Event.modifiers() & Qt::AltModifier)
        Shift |= ssAlt;
    if (Event.modifiers() & Qt::ControlModifier)
        Shift |= ssCtrl;
    switch (Event.key()) {
    case Qt::Key_Tab:
        return TKey::Tab;
    case Qt::Key_Backtab:
        Shift |= ssShift;
        return TKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TKey::Enter;
    case Qt::Key_Space:
        return TKey::Space;
    case Qt::Key_Escape:
        return TKey::Escape;
    default:
        return std::nullopt;
    }
}

bool KnownButton(const QMouseEvent& Event) {
    return Event.button() == Qt::LeftButton || Event.button() == Qt::RightButton ||
           Event.button() == Qt::MiddleButton;
}

class TQtEdit : public TQtWinControl<QLineEdit, TEditFace> {
public:
    using TQtWinControl::TQtWinControl;
    std::string Text() const override { return text().toStdString(); }
    void SetText(const std::string& Text) override { setText(QString::fromStdString(Text)); }
};

} // namespace

// A normal top-level window rather than the designed tool window: desktops
// leave tool windows (transient for Qt's hidden leader window) out of the
// taskbar and the task switcher, where the installer could be lost behind
// other windows. Only a close box, as designed.
TQtForm::TQtForm(TForm& Form)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      FForm(Form) {
    setAutoFillBackground(true);
    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, Palette.color(QPalette::Button));
    setPalette(Palette);
    setMouseTracking(true);
    // The program's icon, the same picture as InstallPr.exe's (Faces/Qt/CMakeLists.txt).
    setWindowIcon(QIcon(QStringLiteral(":/InstallPr.png")));
    // The window itself holds the keyboard while a caption has it; it never
    // takes it by a click, which leaves a windowed control's keyboard alone.
    setFocusPolicy(Qt::TabFocus);
    qApp->installEventFilter(this);
    // Without a window manager nothing else turns Alt+F4 into a close request.
    auto* CloseKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(CloseKey, &QShortcut::activated, this, &QWidget::close);
}

TQtForm::~TQtForm() = default;

void TQtForm::SetCaption(const std::string& Caption) {
    setWindowTitle(QString::fromStdString(Caption));
}

void TQtForm::SetClientBounds(const TRect& Bounds) {
    setFixedSize(Bounds.Width(), Bounds.Height());
    move(Bounds.Left, Bounds.Top);
}

void TQtForm::Invalidate(const TRect& Area) {
    update(Area.Left, Area.Top, Area.Width(), Area.Height());
}

void TQtForm::SetPacedPaint(bool On) {
    if (On)
        FPacer = std::make_unique<TPaintPacer>(this);
    else
        FPacer.reset();
}

TWinControlFace* TQtForm::Focused() const {
    for (QWidget* Widget = focusWidget(); Widget && Widget != this; Widget = Widget->parentWidget())
        if (auto* Face = dynamic_cast<TWinControlFace*>(Widget))
            return Widget->isVisible() ? Face : nullptr;
    return nullptr;
}

void TQtForm::SetFocus(TWinControlFace* Control) {
    if (auto* Widget = dynamic_cast<QWidget*>(Control))
        Widget->setFocus(Qt::TabFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void TQtForm::AccessibleChanged(const TGraphicControl& Control, TAccessibleChange Change) {
    QAccessibleInterface* Child = QtAccessibleOf(*this, Control);
    if (!Child)
        return;
    switch (Change) {
    case TAccessibleChange::Focus:
        QtQueueFocusNotice(*this);
        return;
    case TAccessibleChange::Name: {
        QAccessibleEvent Event(Child, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&Event);
        return;
    }
    case TAccessibleChange::Shown: {
        QAccessibleEvent Event(Child, Control.Visible() ? QAccessible::ObjectShow
                                                        : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&Event);
        return;
    }
    }
}

std::unique_ptr<TProgressBarFace> TQtForm::CreateProgressBar(TProgressBar&) {
    return std::make_unique<TQtProgressBar>(this);
}

std::unique_ptr<TFolderListFace> TQtForm::CreateFolderList(TDirectoryListBox& Control) {
    return std::make_unique<TQtFolderList>(this, Control);
}

std::unique_ptr<TDriveSelectorFace> TQtForm::CreateDriveSelector(TDriveComboBox& Control) {
    return std::make_unique<TQtDriveSelector>(this, Control);
}

std::unique_ptr<TEditFace> TQtForm::CreateEdit(TEdit&) {
    return std::make_unique<TQtEdit>(this);
}

std::unique_ptr<TTextViewFace> TQtForm::CreateTextView(TOemTextView&) {
    return std::make_unique<TQtTextView>(this);
}

void TQtForm::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    TQtCanvas Canvas(&Painter);
    FForm.Paint(Canvas);
}

void TQtForm::mouseMoveEvent(QMouseEvent* Event) {
    FForm.MouseMove(ShiftOf(*Event), Event->pos().x(), Event->pos().y());
}

void TQtForm::mousePressEvent(QMouseEvent* Event) {
    if (KnownButton(*Event))
        FForm.MouseDown(ButtonOf(*Event), ShiftOf(*Event), Event->pos().x(), Event->pos().y());
}

// The second press of a double-click is no press of its own: the click
// already ran on the first one.
void TQtForm::mouseDoubleClickEvent(QMouseEvent* Event) {
    if (KnownButton(*Event))
        FForm.MouseDown(ButtonOf(*Event), ShiftOf(*Event) | ssDouble, Event->pos().x(),
                        Event->pos().y());
}

void TQtForm::mouseReleaseEvent(QMouseEvent* Event) {
    if (KnownButton(*Event))
        FForm.MouseUp(ButtonOf(*Event), ShiftOf(*Event), Event->pos().x(), Event->pos().y());
}

void TQtForm::closeEvent(QCloseEvent* Event) {
    Event->ignore();
    FForm.CloseRequest();
}

// Back in the window, the caption that has the keyboard is told again, after
// Qt tells of the window.
void TQtForm::focusInEvent(QFocusEvent*) {
    FForm.FocusIn();
    QtQueueFocusNotice(*this);
}

void TQtForm::focusOutEvent(QFocusEvent*) {
    FForm.FocusOut();
}

// The form moves the keyboard; Qt's own moves (on Tab, or when the focused
// widget hides) would bypass its rules.
bool TQtForm::focusNextPrevChild(bool) {
    return true;
}

// Keys reach the form before the widget that has them, so Tab, Enter, Space
// and Escape mean the same wherever the keyboard is; the ones the form does
// not use go on to the widget.
bool TQtForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::KeyPress || !Watched->isWidgetType() ||
        static_cast<QWidget*>(Watched)->window() != this)
        return false;
    TShiftState Shift;
    const std::optional<TKey> Key = KeyOf(*static_cast<QKeyEvent*>(Event), Shift);
    return Key && FForm.KeyDown(*Key, Shift);
}

QWidget* QtWindowOf(const TForm& Form) {
    return dynamic_cast<QWidget*>(&Form.Face());
}

QWidget* QtWidgetOf(const TWinControl& Control) {
    return dynamic_cast<QWidget*>(&Control.Face());
}
