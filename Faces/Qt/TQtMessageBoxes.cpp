/*
 * Show builds one application-modal box for a request and blocks in exec until the box ends. While
 * it is open the box is listed in FOpen, so CloseAll can reject every open box and end each
 * blocked Show. After a box closes, the window that was active before it gets the keyboard back.
 */
#include "Faces/Qt/TQtMessageBoxes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

bool TQtMessageBoxes::Show(const TMessageBoxRequest& Request) {
    QMessageBox::Icon Icon = QMessageBox::Information;
    if (Request.Kind == TMessageKind::Warning)
        Icon = QMessageBox::Warning;
    else if (Request.Kind == TMessageKind::Error)
        Icon = QMessageBox::Critical;
    QMessageBox Box(Icon, QString::fromStdString(Request.Caption),
                    QString::fromStdString(Request.Text), QMessageBox::NoButton);
    Box.setTextFormat(Qt::PlainText);
    QPushButton* Ok = Box.addButton(QMessageBox::Ok);
    Box.setDefaultButton(Ok);
    // Without a Cancel button, Escape clicks Ok, so Show then returns true.
    Box.setEscapeButton(Request.CanCancel ? Box.addButton(QMessageBox::Cancel) : Ok);
    Box.setWindowModality(Qt::ApplicationModal);
    // Without a window manager nothing else turns Alt+F4 into closing the box.
    QShortcut CloseKey(QKeySequence(Qt::ALT | Qt::Key_F4), &Box);
    QObject::connect(&CloseKey, &QShortcut::activated, &Box, &QWidget::close);
    // Centred on the screen, not on the window that happens to be active.
    Box.adjustSize();
    if (QScreen* Screen = QGuiApplication::primaryScreen())
        Box.move(Screen->availableGeometry().center() - Box.rect().center());
    // The QPointer turns null if that window is destroyed while the box is open, so a deleted
    // window is never activated.
    const QPointer<QWidget> Active = QApplication::activeWindow();
    FOpen.append(&Box);
    Box.exec();
    FOpen.removeOne(&Box);
    if (Active)
        Active->activateWindow();
    // True only when Ok is the button the box records as clicked.
    return Box.clickedButton() == Ok;
}

void TQtMessageBoxes::CloseAll() {
    // Rejecting ends each box's exec, and each waiting Show then removes its own box from FOpen.
    for (QMessageBox* Box : FOpen)
        Box->reject();
}
