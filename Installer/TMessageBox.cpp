/*
 * Shows modal message boxes with Qt, or hands each request to the hook set by SetMessageBoxHook
 * instead. The public calls build a TMessageBoxRequest for ShowBox and show nothing once
 * termination is requested. Each shown box stays in OpenBoxes while its own event loop runs, so
 * CloseMessageBoxes can reject every one.
 */
#include "Installer/TMessageBox.h"

#include <exception>

#include "Installer/TApplication.h"
#include "Installer/TTextCaption.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

namespace {

// A function-local static, so the hook exists at its first use whatever the order of static
// initialisation.
TMessageBoxHook& Hook() {
    static TMessageBoxHook Instance;
    return Instance;
}

// The boxes now shown, innermost last.
QList<QMessageBox*>& OpenBoxes() {
    static QList<QMessageBox*> Instance;
    return Instance;
}

QString Caption(TMessageKind Kind) {
    static const char* const Captions[] = {"Information", "Warning", "Error"};
    // Indexed by the kind's integer value, so this order has to match that of TMessageKind.
    return QString::fromLatin1(Captions[int(Kind)]);
}

QString ApplicationTitle() {
    TApplication* App = TApplication::Instance();
    return App ? App->Title() : QCoreApplication::applicationName();
}

// Shows the box; false when it was cancelled (closed, Escape, Cancel, or by
// a termination request).
bool ShowBox(TMessageBoxRequest Request) {
    if (Hook()) {
        // The hook reports a cancel by setting Request.Cancelled, which is read back at once.
        Hook()(Request);
        return !Request.Cancelled;
    }
    QMessageBox::Icon Icon = QMessageBox::Information;
    if (Request.Kind == TMessageKind::Warning)
        Icon = QMessageBox::Warning;
    else if (Request.Kind == TMessageKind::Error)
        Icon = QMessageBox::Critical;
    QMessageBox Box(Icon, Request.Caption, Request.Text, QMessageBox::NoButton);
    Box.setTextFormat(Qt::PlainText);
    QPushButton* Ok = Box.addButton(QMessageBox::Ok);
    Box.setDefaultButton(Ok);
    // Without a Cancel button, Escape and closing the box count as Ok.
    Box.setEscapeButton(Request.CanCancel ? Box.addButton(QMessageBox::Cancel) : Ok);
    Box.setWindowModality(Qt::ApplicationModal);
    // Without a window manager nothing else turns Alt+F4 into closing the box.
    QShortcut CloseKey(QKeySequence(Qt::ALT | Qt::Key_F4), &Box);
    QObject::connect(&CloseKey, &QShortcut::activated, &Box, &QWidget::close);
    // Centred on the screen, not on the window that happens to be active.
    Box.adjustSize();
    if (QScreen* Screen = QGuiApplication::primaryScreen())
        Box.move(Screen->availableGeometry().center() - Box.rect().center());
    // QPointer turns null if that window is destroyed while the box runs.
    const QPointer<QWidget> Active = QApplication::activeWindow();
    OpenBoxes().append(&Box);
    Box.exec();
    OpenBoxes().removeOne(&Box);
    if (Active)
        Active->activateWindow();
    // A termination request that arrives while the box is open counts as a cancel, even after Ok.
    return Box.clickedButton() == Ok && !TApplication::TerminationRequested();
}

} // namespace

void ShowMessageBox(const QString& Text, TMessageKind Kind) {
    if (TApplication::TerminationRequested())
        return;
    ShowBox({Text, Caption(Kind), Kind, false});
}

bool ShowRetryBox(const QString& Text) {
    if (TApplication::TerminationRequested())
        return false;
    TMessageBoxRequest Request{Text, Caption(TMessageKind::Information), TMessageKind::Information,
                               false};
    Request.CanCancel = true;
    return ShowBox(Request);
}

QString ErrorReportText(const QString& Message) {
    // Adds a full stop only when the last character's code is above '.', so text ending in '.',
    // ',', '!' or a space keeps its ending; "Disk full" becomes "Disk full.".
    if (!Message.isEmpty() && Message.back().unicode() > '.')
        return Message + QLatin1Char('.');
    return Message;
}

void ShowErrorReport(const QString& Message) {
    // A caption's pending press and any mouse grab are dropped first, so the box gets the mouse
    // and the release that follows runs no command.
    TTextCaption::ReleaseCapture();
    if (QWidget* Grabber = QWidget::mouseGrabber())
        Grabber->releaseMouse();
    if (TApplication::TerminationRequested())
        return;
    ShowBox({ErrorReportText(Message), ApplicationTitle(), TMessageKind::Error, true});
}

void CloseMessageBoxes() {
    // Reject ends each box's exec loop; ShowBox then drops that box from the list and reports a
    // cancel.
    for (QMessageBox* Box : OpenBoxes())
        Box->reject();
}

void SetMessageBoxHook(TMessageBoxHook Value) {
    Hook() = std::move(Value);
}

// Must be called inside a catch handler: the bare throw rethrows the exception being handled.
void ReportCurrentException() {
    try {
        throw;
    } catch (const std::exception& Error) {
        ShowErrorReport(QString::fromUtf8(Error.what()));
    } catch (...) {
        ShowErrorReport(QStringLiteral("Unknown exception"));
    }
}
