#include "Faces/Qt/TQtApplication.h"

#include "Controls/TApplication.h"
#include "Faces/Qt/TQtAccessible.h"
#include "Faces/Qt/TQtForm.h"
#include "Faces/Qt/TQtMessageBoxes.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <xcb/xcb.h>

namespace {

// An action queued like any other message.
const QEvent::Type ActionEvent = QEvent::Type(QEvent::registerEventType());

class TActionEvent : public QEvent {
public:
    explicit TActionEvent(std::function<void()> Action)
        : QEvent(ActionEvent), Action(std::move(Action)) {}
    std::function<void()> Action;
};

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

TQtApplication::TQtApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {
    setQuitOnLastWindowClosed(false);
    InstallQtAccessibleFactory();
    // Only the X11 platform delivers a window manager's close requests this
    // way (the offscreen platform offers the interface without a connection).
    auto* X11 = nativeInterface<QNativeInterface::QX11Application>();
    if (platformName() == QLatin1String("xcb") && X11 && X11->connection()) {
        FCloseRequests = std::make_unique<TXcbCloseRequests>(X11->connection());
        installNativeEventFilter(FCloseRequests.get());
    }
}

TQtApplication::~TQtApplication() {
    if (FCloseRequests)
        removeNativeEventFilter(FCloseRequests.get());
}

TQtApplication* TQtApplication::Instance() {
    return dynamic_cast<TQtApplication*>(QCoreApplication::instance());
}

void TQtApplication::PrepareProcess() {
    qputenv("QT_NO_GLIB", "1");
}

void TQtApplication::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TQtApplication::ProcessMessagesButInput() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TQtApplication::Run() {
    // A loop of our own rather than exec(): ending it touches no other loop,
    // so a run that serves messages inside a handler is not cut short.
    QEventLoop Loop;
    FMainLoop = &Loop;
    Loop.exec();
    FMainLoop = nullptr;
}

void TQtApplication::QuitLoop() {
    if (FMainLoop)
        FMainLoop->exit(0);
}

void TQtApplication::Post(std::function<void()> Action) {
    postEvent(this, new TActionEvent(std::move(Action)));
}

void TQtApplication::ReleaseMouse() {
    if (QWidget* Grabber = QWidget::mouseGrabber())
        Grabber->releaseMouse();
}

bool TQtApplication::event(QEvent* Event) {
    if (Event->type() == ActionEvent) {
        static_cast<TActionEvent*>(Event)->Action();
        return true;
    }
    return QApplication::event(Event);
}

bool TQtApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

namespace {

// The Qt face: the program's controls, boxes and message loop drawn and run
// by Qt Widgets. It is part of the application, so that whatever runs the
// Qt application links the face with it.
class TQtFaceSet : public TFaceSet {
public:
    std::unique_ptr<TFormFace> CreateForm(TForm& Form) override {
        return std::make_unique<TQtForm>(Form);
    }
    TMessageBoxFace& MessageBoxes() override { return FBoxes; }
    TApplicationFace& Application() override {
        TQtApplication* Instance = TQtApplication::Instance();
        if (!Instance)
            throw std::logic_error("The Qt application does not exist yet");
        return *Instance;
    }

private:
    TQtMessageBoxes FBoxes;
};

} // namespace

TFaceSet& Faces() {
    static TQtFaceSet Instance;
    return Instance;
}
