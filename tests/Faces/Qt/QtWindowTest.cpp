// The window on the Qt face: its window flags and fixed size, the real fonts
// of the captions, the Qt tab chain, the picture's pixels, real message boxes
// and the real message loop. The window's rules are tested on the fake face
// in tests/Installer/WindowTest.cpp.
#include "QtWindowFixture.h"

#include "Controls/TApplication.h"
#include "Faces/Qt/Pictures.h"
#include "tests/Faces/FakeMessageBoxes.h"

#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

// A normal top-level window, which desktops list, not a tool window, with
// only a close box, fixed at the designed size and place.
TEST_F(QtWindowFixture, StartsAsFixedNormalWindow) {
    Open();
    const Qt::WindowFlags Flags = Window()->windowFlags();
    EXPECT_EQ(Flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(Flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(Flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Window()->minimumSize(), QSize(505, 289));
    EXPECT_EQ(Window()->maximumSize(), QSize(505, 289));
    EXPECT_EQ(Window()->size(), QSize(505, 289));
    EXPECT_EQ(Window()->pos(), QPoint(269, 111));
    EXPECT_TRUE(Window()->windowTitle().startsWith("Night Owl Crew Installer 1998 "));
    EXPECT_GT(Window()->windowTitle().size(), 30);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(Boxes.empty());
}

// The substitute faces must keep each caption within about 15% of the width
// its designed text had in the designed face, at the designed height.
TEST_F(QtWindowFixture, CaptionFontsKeepTheDesignedWidths) {
    Open();
    struct Row {
        TTextCaption* Caption;
        const char* DesignedText;
        int Width, Height;
    };
    const Row Rows[] = {
        {Form->But1, "Install", 35, 13},
        {Form->But2, "View noc.nfo", 66, 13},
        {Form->But3, "View file_id.diz", 86, 13},
        {Form->But4, "Destination", 65, 13},
        {Form->but5, "Ok", 17, 13},
        {Form->Header, "ReleaseTitle Here", 145, 20},
        {Form->InsLabel, "Installing to c:\\tmp", 108, 13},
        {Form->but6, "Stop", 27, 13},
        {Form->But7, "Makedir", 46, 13},
        {Form->But8, "Ok", 17, 13},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.DesignedText);
        const QFont Font = DesignQFont(R.Caption->Font());
        const QFontMetrics Metrics(Font);
        EXPECT_NEAR(Metrics.horizontalAdvance(QString::fromLatin1(R.DesignedText)), R.Width,
                    0.15 * R.Width);
        EXPECT_NEAR(R.Caption->Height(), R.Height, 1);
        EXPECT_TRUE(Font.bold());
        if (R.Caption->Caption() == R.DesignedText) {
            EXPECT_EQ(R.Caption->Width(),
                      Metrics.horizontalAdvance(QString::fromStdString(R.Caption->Caption())));
        }
    }
    // The entry is not bold, in the same family as the captions.
    const QFont EntryFont = QtWidgetOf(*Form->Edit1)->font();
    EXPECT_FALSE(EntryFont.bold());
    EXPECT_EQ(EntryFont.family(), DesignQFont(Form->But1->Font()).family());
}

TEST_F(QtWindowFixture, StackingFollowsTheDesign) {
    Open();
    // The input controls' widgets are the window's children in creation
    // order, which is their stacking order.
    std::vector<QWidget*> Inputs;
    for (const auto& Control : Form->Controls())
        if (auto* Windowed = dynamic_cast<TWinControl*>(Control.get()))
            Inputs.push_back(QtWidgetOf(*Windowed));
    std::vector<QWidget*> Children;
    for (QObject* Child : Window()->children())
        if (auto* Widget = qobject_cast<QWidget*>(Child);
            Widget && std::find(Inputs.begin(), Inputs.end(), Widget) != Inputs.end())
            Children.push_back(Widget);
    EXPECT_EQ(Children, Inputs);
}

namespace {

bool MidToneBlue(QRgb Pixel) {
    const double Luma = (0.299 * qRed(Pixel) + 0.587 * qGreen(Pixel) + 0.114 * qBlue(Pixel)) / 255;
    return qBlue(Pixel) > qRed(Pixel) + 40 && qBlue(Pixel) > qGreen(Pixel) + 20 && Luma > 0.2 &&
           Luma < 0.55;
}

} // namespace

TEST_F(QtWindowFixture, PictureIsMidToneBlueBehindEveryCaptionAndLeavesColumn504) {
    Open();
    const QImage Picture = LoadPicture(TPicture::Background).toImage();
    ASSERT_EQ(Picture.size(), QSize(504, 289));
    EXPECT_FALSE(Picture.hasAlphaChannel());
    for (const TControlDesign& Design : FormDesign) {
        if (Design.Kind != TControlKind::TextCaption)
            continue;
        SCOPED_TRACE(Design.Name);
        int Blue = 0, All = 0;
        for (int Y = Design.Top; Y < Design.Top + Design.Height; ++Y)
            for (int X = Design.Left; X < std::min(504, Design.Left + Design.Width); ++X, ++All)
                Blue += MidToneBlue(Picture.pixel(X, Y));
        EXPECT_EQ(Blue, All);
    }
    int Blue = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Blue += MidToneBlue(Picture.pixel(X, Y));
    EXPECT_GT(Blue, Picture.width() * Picture.height() * 7 / 10);

    // Drawn at natural size from the corner: column 504 shows the window colour.
    const QImage Shown = Window()->grab().toImage();
    const QColor WindowColour = Window()->palette().color(QPalette::Button);
    for (int Y = 0; Y < 289; Y += 16) {
        EXPECT_EQ(QColor(Shown.pixel(504, Y)), WindowColour) << "row " << Y;
        EXPECT_EQ(Shown.pixel(503, Y), Picture.pixel(503, Y)) << "row " << Y;
    }
}

// One real box, shown and dismissed: its look, its modality, and that the
// window behind it still repaints but takes no input.
TEST_F(QtWindowFixture, RealMessageBoxIsModalCentredAndClosesWithEnter) {
    Open();
    RecordMessageBoxes({});
    int Clicks = 0;
    Form->But3->OnClick = [&](TObject*) { ++Clicks; };
    TPaintCounter Paints;
    Paints.Watch(Window());
    bool Seen = false;
    QTimer::singleShot(0, [&] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(Box, nullptr);
        Seen = true;
        EXPECT_EQ(Box->windowTitle(), QStringLiteral("Warning"));
        EXPECT_EQ(Box->text(), QStringLiteral("Cannot create directory"));
        EXPECT_EQ(Box->icon(), QMessageBox::Warning);
        ASSERT_EQ(Box->buttons().size(), 1);
        EXPECT_EQ(Box->buttons()[0]->text().remove('&'), QStringLiteral("OK"));
        EXPECT_EQ(Box->defaultButton(), Box->buttons()[0]);
        EXPECT_EQ(Box->escapeButton(), Box->buttons()[0]);
        EXPECT_EQ(Box->windowModality(), Qt::ApplicationModal);
        const QPoint ScreenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        EXPECT_LE((Box->frameGeometry().center() - ScreenCentre).manhattanLength(), 4);

        ClickAt(On(Form->But3));
        EXPECT_EQ(Clicks, 0);
        Paints.Reset();
        Form->But1->SetFontColor(clWhite);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Paints.Count(Window()) > 0; }, 10000));
        QTest::keyClick(Box, Qt::Key_Return);
    });
    ShowMessageBox("Cannot create directory", TMessageKind::Warning);
    EXPECT_TRUE(Seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ClickAt(On(Form->But3));
    EXPECT_EQ(Clicks, 1);
}

TEST_F(QtWindowFixture, TerminationClosesTheOpenBoxAndEveryLaterOne) {
    Open();
    RecordMessageBoxes({});
    bool Seen = false;
    QTimer::singleShot(0, [&] {
        Seen = QApplication::activeModalWidget() != nullptr;
        Application().Terminate();
    });
    ShowMessageBox("Insert disk with a.part2.rar", TMessageKind::Information);
    EXPECT_TRUE(Seen);
    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Later boxes and error reports return at once without showing anything.
    int Shown = 0;
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        if (QWidget* Box = QApplication::activeModalWidget()) {
            ++Shown;
            Box->close();
        }
    });
    Watch.start(0);
    ShowMessageBox("Comment present", TMessageKind::Information);
    Application().ShowException("File not found");
    EXPECT_FALSE(ShowRetryBox("Insert disk with a.part2.rar"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown, 0);
}

// The volume prompt must let a user who does not have the volume out: OK
// (the default, Enter) looks again; Cancel, Escape, the box's close box and
// Alt+F4 give up.
TEST_F(QtWindowFixture, RetryBoxOffersOkAndAWayToGiveUp) {
    Open();
    RecordMessageBoxes({});
    const std::pair<const char*, std::function<void(QMessageBox*)>> Answers[] = {
        {"Enter", [](QMessageBox* Box) { QTest::keyClick(Box, Qt::Key_Return); }},
        {"OK", [](QMessageBox* Box) { Box->button(QMessageBox::Ok)->click(); }},
        {"Cancel", [](QMessageBox* Box) { Box->button(QMessageBox::Cancel)->click(); }},
        {"Escape", [](QMessageBox* Box) { QTest::keyClick(Box, Qt::Key_Escape); }},
        {"close box", [](QMessageBox* Box) { Box->windowHandle()->close(); }},
        {"Alt+F4", [](QMessageBox* Box) { QTest::keyClick(Box, Qt::Key_F4, Qt::AltModifier); }},
    };
    for (const auto& [Way, Answer] : Answers) {
        SCOPED_TRACE(Way);
        QString Text;
        int Buttons = 0;
        QTimer::singleShot(0, [&, Answer = Answer] {
            auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(Box, nullptr);
            // Keys reach the box once it is the active window; a box still up
            // after a while failed the answer and is closed so the suite goes on.
            EXPECT_TRUE(QTest::qWaitForWindowActive(Box));
            QTimer::singleShot(5000, Box, [Box] {
                ADD_FAILURE() << "the answer did not close the box";
                Box->done(0);
            });
            Text = Box->text();
            Buttons = int(Box->buttons().size());
            Answer(Box);
        });
        const bool Again = ShowRetryBox("Insert disk with a.part2.rar");
        EXPECT_EQ(Text, "Insert disk with a.part2.rar");
        EXPECT_EQ(Buttons, 2);
        EXPECT_EQ(Again, std::string(Way) == "Enter" || std::string(Way) == "OK");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // A close request closes the box, and it gives up.
    QTimer::singleShot(0, [] { Application().Terminate(); });
    EXPECT_FALSE(ShowRetryBox("Insert disk with a.part2.rar"));
    EXPECT_FALSE(ShowRetryBox("Insert disk with a.part2.rar"));
}

TEST_F(QtWindowFixture, ClosingAsksTheApplicationToEndAndKeepsTheWindow) {
    Open();
    const std::pair<const char*, std::function<void()>> Ways[] = {
        {"close box", [this] { Handle()->close(); }},
        {"Alt+F4", [this] { QTest::keyClick(Handle(), Qt::Key_F4, Qt::AltModifier); }},
    };
    for (const auto& [Way, Close] : Ways) {
        SCOPED_TRACE(Way);
        Application().ClearTermination();
        Close();
        EXPECT_TRUE(Window()->isVisible());
        // The request is queued; the loop takes it and ends.
        EXPECT_TRUE(RunMainLoop());
        EXPECT_TRUE(Application().Terminated());
        EXPECT_TRUE(Window()->isVisible());
    }
}

TEST_F(QtWindowFixture, MainLoopRunsUntilTheWindowIsClosed) {
    Open();
    int Clicks = 0;
    Form->But3->OnClick = [&](TObject*) { ++Clicks; };
    QTimer::singleShot(0, [&] {
        ClickAt(On(Form->But3));
        Window()->close();
    });
    EXPECT_TRUE(RunMainLoop());
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Application().Terminated());
}
