#include "Installer/TApplication.h"

#include "Installer/TMessageBox.h"

#include <QEvent>
#include <QFileInfo>

#include <exception>
#include <unistd.h>

namespace {

// The request to end, queued like any other message.
const QEvent::Type QuitRequest = QEvent::Type(QEvent::registerEventType());

std::string ExecutablePath() {
    char Buffer[4096];
    const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
    if (Length <= 0)
        return {};
    return std::string(Buffer, size_t(Length));
}

} // namespace

TApplication::TApplication(int& Argc, char** Argv)
    : QApplication(Argc, Argv), FTitle(TitleFromPath(ExecutablePath())) {
    setQuitOnLastWindowClosed(false);
}

TApplication* TApplication::Instance() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::PrepareProcess() {
    qputenv("QT_NO_GLIB", "1");
}

bool TApplication::TerminationRequested() {
    const TApplication* App = Instance();
    return App && App->Terminated();
}

QString TApplication::TitleFromPath(const std::string& ExecutablePath) {
    QString Name = QString::fromUtf8(ExecutablePath);
    Name = Name.mid(Name.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype Dot = Name.indexOf(QLatin1Char('.'));
    if (Dot >= 0)
        Name.truncate(Dot);
    if (Name.isEmpty())
        return Name;
    // The first character may be a surrogate pair; it keeps its case whole.
    const qsizetype First = Name.front().isHighSurrogate() && Name.size() > 1 ? 2 : 1;
    return Name.left(First) + Name.mid(First).toLower();
}

void TApplication::Run() {
    if (FTerminated)
        return;
    // A loop of our own rather than exec(): ending it touches no other loop,
    // so a run that pumps messages inside a handler is not cut short.
    QEventLoop Loop;
    FMainLoop = &Loop;
    Loop.exec();
    FMainLoop = nullptr;
}

void TApplication::Terminate() {
    postEvent(this, new QEvent(QuitRequest));
}

bool TApplication::event(QEvent* Event) {
    if (Event->type() == QuitRequest) {
        FTerminated = true;
        CloseMessageBoxes();
        if (FMainLoop)
            FMainLoop->exit(0);
        return true;
    }
    return QApplication::event(Event);
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}
