#pragma once

// A shown TForm1 in a fresh temporary folder made current, with every message
// box recorded instead of shown. Mouse input goes through the window, so Qt
// routes it to controls as it would for a user.

#include "Installer/TApplication.h"
#include "Installer/TForm1.h"
#include "Installer/TMessageBox.h"
#include "Installer/TTextCaption.h"
#include "Platform/Directory.h"
#include "tests/support/TempDir.h"

#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

class WindowFixture : public testing::Test {
protected:
    void SetUp() override {
        PreviousDir = GetCurrentDir();
        SetCurrentDir(Folder.Path());
        SetMessageBoxHook([this](const TMessageBoxRequest& Request) { Boxes.push_back(Request); });
    }
    void TearDown() override {
        Form.reset();
        SetMessageBoxHook({});
        TApplication::Instance()->ClearTermination();
        SetCurrentDir(PreviousDir);
    }

    // Creates the window (FormCreate runs in the folder) and shows it.
    void Open() {
        Form = std::make_unique<TForm1>();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    // Runs the application's main loop; false when it had to be ended by a
    // watchdog because nothing else ended it (so a fault fails, not hangs).
    bool RunMainLoop() {
        bool Hung = false;
        QTimer Watchdog;
        Watchdog.setSingleShot(true);
        QObject::connect(&Watchdog, &QTimer::timeout, [&] {
            Hung = true;
            TApplication::Instance()->Terminate();
        });
        Watchdog.start(10000);
        TApplication::Instance()->Run();
        return !Hung;
    }

    QWindow* Handle() { return Form->windowHandle(); }
    // A point a few pixels inside a control, in window coordinates.
    static QPoint On(const QWidget* Control) {
        return Control->geometry().topLeft() + QPoint(3, 4);
    }
    void MoveTo(QPoint Point) { QTest::mouseMove(Handle(), Point); }
    void ClickAt(QPoint Point) { QTest::mouseClick(Handle(), Qt::LeftButton, {}, Point); }

    // The eight command captions in highlight order.
    std::vector<TTextCaption*> Commands() const {
        return {Form->But1, Form->But2, Form->But3, Form->But4,
                Form->but5, Form->but6, Form->But7, Form->But8};
    }

    TTempDir Folder;
    std::string PreviousDir;
    std::vector<TMessageBoxRequest> Boxes;
    std::unique_ptr<TForm1> Form;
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
