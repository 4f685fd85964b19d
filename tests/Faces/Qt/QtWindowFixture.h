#pragma once

// A shown TForm1 on the Qt face in a fresh temporary folder made current,
// with every message box recorded instead of shown (WindowFolderFixture).
// Mouse input goes through the Qt window, so Qt hands it to the form as it
// would for a user.

#include "Faces/Qt/TQtForm.h"
#include "tests/Faces/WindowFolderFixture.h"

#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

class QtWindowFixture : public WindowFolderFixture {
protected:
    // Creates the window (FormCreate runs in the folder) and shows it.
    void Open() {
        Form = std::make_unique<TForm1>();
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    }

    // Runs the application's main loop; false when it had to be ended by a
    // watchdog because nothing else ended it (so a fault fails, not hangs).
    bool RunMainLoop() {
        bool Hung = false;
        QTimer Watchdog;
        Watchdog.setSingleShot(true);
        QObject::connect(&Watchdog, &QTimer::timeout, [&] {
            Hung = true;
            Application().Terminate();
        });
        Watchdog.start(10000);
        Application().Run();
        return !Hung;
    }

    QWidget* Window() const { return QtWindowOf(*Form); }
    QWindow* Handle() const { return Window()->windowHandle(); }
    // A point a few pixels inside a control, in window coordinates.
    static QPoint On(const TControl* Control) {
        return QPoint(Control->Left() + 3, Control->Top() + 4);
    }
    void MoveTo(QPoint Point) { QTest::mouseMove(Handle(), Point); }
    void ClickAt(QPoint Point) { QTest::mouseClick(Handle(), Qt::LeftButton, {}, Point); }
};

// Counts the paint events each watched widget receives.
class TPaintCounter : public QObject {
public:
    void Watch(QWidget* Widget) { Widget->installEventFilter(this); }
    int Count(QObject* Widget) const {
        auto Found = FCounts.find(Widget);
        return Found == FCounts.end() ? 0 : Found->second;
    }
    void Reset() { FCounts.clear(); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint)
            ++FCounts[Watched];
        return false;
    }

private:
    std::map<QObject*, int> FCounts;
};

// Asks for a paint of Widget and waits until it comes, at most 10 s; false
// when it does not. Its window paints everything it had waiting in that same
// pass, so afterwards nothing asked for earlier is left to paint; on X the
// pixels go to the server ahead of any later request of the test, so a grab
// of the screen then shows the window as it is.
inline bool Repainted(QWidget* Widget) {
    TPaintCounter Paints;
    Paints.Watch(Widget);
    Widget->update();
    return QTest::qWaitFor([&] { return Paints.Count(Widget) > 0; }, 10000);
}
