#include "Installer/TApplication.h"

#include "Installer/TMessageBox.h"
#include "Platform/PathText.h"
#include "Platform/SystemFolders.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <xcb/xcb.h>

namespace {

// The request to end, queued like any other message.
const QEvent::Type QuitRequest = QEvent::Type(QEvent::registerEventType());

// A window manager asks a window to close with a WM_DELETE_WINDOW client
// message. Qt drops the request for a window that a modal box blocks, so
// while a box was open the close box and the window manager's Alt+F4 did
// nothing. The request is taken here, before Qt looks at it, and handed to
// the window as QWidget::close() would, whatever box is open: the main
// window then asks the application to end, a box closes as cancelled.
class TXcbCloseRequests : public QAbstractNativeEventFilter {
public:
    explicit TXcbCloseRequests(xcb_connection_t* Connection)
        : FProtocols(Intern(Connection, "WM_PROTOCOLS")),
          FDeleteWindow(Intern(Connection, "WM_DELETE_WINDOW")) {}

    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*) override {
        if (EventType != "xcb_generic_event_t")
            return false;
        const auto* Event = static_cast<const xcb_generic_event_t*>(Message);
        if ((Event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* Client = static_cast<const xcb_client_message_event_t*>(Message);
        if (Client->format != 32 || Client->type != FProtocols ||
            Client->data.data32[0] != FDeleteWindow)
            return false;
        QWidget* Window = QWidget::find(WId(Client->window));
        if (!Window || !Window->isWindow())
            return false;
        // Queued, so the close runs from the event loop like any request.
        QMetaObject::invokeMethod(Window, &QWidget::close, Qt::QueuedConnection);
        return true;
    }

private:
    static xcb_atom_t Intern(xcb_connection_t* Connection, const char* Name) {
        xcb_intern_atom_reply_t* Reply = xcb_intern_atom_reply(
            Connection, xcb_intern_atom(Connection, 0, uint16_t(strlen(Name)), Name), nullptr);
        const xcb_atom_t Atom = Reply ? Reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(Reply);
        return Atom;
    }

    xcb_atom_t FProtocols;
    xcb_atom_t FDeleteWindow;
};

} // namespace

TApplication::TApplication(int& Argc, char** Argv)
    : QApplication(Argc, Argv), FTitle(TitleFromPath(ExecutablePath())) {
    setQuitOnLastWindowClosed(false);
    // Only the X11 platform delivers a window manager's close requests this
    // way (the offscreen platform offers the interface without a connection).
    auto* X11 = nativeInterface<QNativeInterface::QX11Application>();
    if (platformName() == QLatin1String("xcb") && X11 && X11->connection()) {
        FCloseRequests = std::make_unique<TXcbCloseRequests>(X11->connection());
        installNativeEventFilter(FCloseRequests.get());
    }
}

TApplication::~TApplication() {
    if (FCloseRequests)
        removeNativeEventFilter(FCloseRequests.get());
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
    QString Name = QString::fromUtf8(FileNameOf(ExecutablePath));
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
