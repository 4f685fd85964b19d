// The window as created: its frame, design values, stacking, tab order,
// picture, fonts and event bindings; the application title; message boxes,
// the error report and closing.
#include "WindowFixture.h"

#include "Installer/TDirectoryListBox.h"
#include "Installer/TDriveComboBox.h"
#include "Installer/TImage.h"
#include "Installer/TOemTextView.h"
#include "Installer/TProgressBar.h"
#include "Platform/IOError.h"

#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

// A normal top-level window, which desktops list, not a tool window.
TEST_F(WindowFixture, StartsAsFixedNormalWindowOnTheMainPage) {
    Open();
    EXPECT_EQ(Form1, Form.get());
    const Qt::WindowFlags Flags = Form->windowFlags();
    EXPECT_EQ(Flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(Flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(Flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Form->minimumSize(), QSize(505, 289));
    EXPECT_EQ(Form->maximumSize(), QSize(505, 289));
    EXPECT_EQ(Form->size(), QSize(505, 289));
    EXPECT_EQ(Form->pos(), QPoint(269, 111));
    EXPECT_TRUE(Form->windowTitle().startsWith("Night Owl Crew Installer 1998 "));
    EXPECT_GT(Form->windowTitle().size(), 30);
    EXPECT_EQ(Form->PageMismatch(TPage::Main), QString());
    EXPECT_EQ(InstallDir, "/tmp");
    EXPECT_EQ(StartDir, Folder.Path());
    // A folder without the release files still opens quietly.
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(WindowFixture, ControlsStandAtTheirDesignValues) {
    Open();
    for (const TControlDesign& Design : FormDesign) {
        SCOPED_TRACE(Design.Name);
        QWidget* Control = Form->Control(QString::fromLatin1(Design.Name));
        ASSERT_NE(Control, nullptr);
        EXPECT_EQ(Control->pos(), QPoint(Design.Left, Design.Top));
        EXPECT_EQ(!Control->isHidden(), Design.Shown);
        const bool AutoSized = Design.Kind == TControlKind::TextCaption && Design.AutoSize;
        if (!AutoSized) {
            EXPECT_EQ(Control->size(), QSize(Design.Width, Design.Height));
        }
    }
    EXPECT_EQ(Form->Edit1->text(), QStringLiteral("Enter new dirname here..."));
    EXPECT_EQ(Form->label1->Caption(), QStringLiteral("thryrtyryry"));
    EXPECT_EQ(Form->InsLabel->Caption(), QStringLiteral("Installing to /tmp"));
    EXPECT_EQ(Form->But3->Caption(), QStringLiteral("View file_id.diz"));
    EXPECT_EQ(Form->ProgressBar->minimum(), 0);
    EXPECT_EQ(Form->ProgressBar->maximum(), 100);
    EXPECT_EQ(Form->ProgressBar->value(), 0);
    EXPECT_NE(qobject_cast<TImage*>(Form->Image1), nullptr);
    EXPECT_NE(qobject_cast<TProgressBar*>(Form->ProgressBar), nullptr);
    EXPECT_NE(qobject_cast<TDirectoryListBox*>(Form->DirectoryListBox1), nullptr);
    EXPECT_NE(qobject_cast<TDriveComboBox*>(Form->DriveComboBox1), nullptr);
    EXPECT_NE(qobject_cast<TOemTextView*>(Form->Memo1), nullptr);
}

// The substitute faces must keep each caption within about 15% of the width
// its designed text had in the designed face, at the designed height.
TEST_F(WindowFixture, CaptionFontsKeepTheDesignedWidths) {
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
        const QFontMetrics Metrics(R.Caption->font());
        EXPECT_NEAR(Metrics.horizontalAdvance(QString::fromLatin1(R.DesignedText)), R.Width,
                    0.15 * R.Width);
        EXPECT_NEAR(R.Caption->height(), R.Height, 1);
        EXPECT_TRUE(R.Caption->font().bold());
        if (R.Caption->Caption() == QString::fromLatin1(R.DesignedText)) {
            EXPECT_EQ(R.Caption->width(), Metrics.horizontalAdvance(R.Caption->Caption()));
        }
    }
    EXPECT_EQ(Form->Header->FontColor(), QColor(Qt::white));
    EXPECT_EQ(Form->But1->FontColor(), Form->palette().color(QPalette::WindowText));
    EXPECT_FALSE(Form->Edit1->font().bold());
    EXPECT_EQ(Form->Edit1->font().family(), Form->But1->font().family());
}

TEST_F(WindowFixture, StackingAndTabOrderFollowTheDesign) {
    Open();
    // Creation order is stacking order: later controls lie above earlier ones.
    std::vector<QString> Order;
    for (QObject* Child : Form->children())
        if (auto* Widget = qobject_cast<QWidget*>(Child);
            Widget && Form->Control(Widget->objectName()))
            Order.push_back(Widget->objectName());
    std::vector<QString> Designed;
    for (const TControlDesign& Design : FormDesign)
        Designed.push_back(QString::fromLatin1(Design.Name));
    EXPECT_EQ(Order, Designed);

    std::vector<QString> Tabs;
    for (QWidget* Widget = Form->nextInFocusChain(); Widget != Form.get();
         Widget = Widget->nextInFocusChain())
        if (Form->Control(Widget->objectName()) == Widget && !Widget->objectName().isEmpty())
            Tabs.push_back(Widget->objectName());
    const std::vector<QString> Expected = {"ProgressBar", "DirectoryListBox1", "DriveComboBox1",
                                           "Edit1", "Memo1"};
    std::vector<QString> InputTabs;
    for (const QString& Name : Tabs)
        if (std::find(Expected.begin(), Expected.end(), Name) != Expected.end())
            InputTabs.push_back(Name);
    EXPECT_EQ(InputTabs, Expected);
    for (TTextCaption* Caption : Commands())
        EXPECT_EQ(Caption->focusPolicy(), Qt::NoFocus);
}

namespace {

bool MidToneBlue(QRgb Pixel) {
    const double Luma = (0.299 * qRed(Pixel) + 0.587 * qGreen(Pixel) + 0.114 * qBlue(Pixel)) / 255;
    return qBlue(Pixel) > qRed(Pixel) + 40 && qBlue(Pixel) > qGreen(Pixel) + 20 && Luma > 0.2 &&
           Luma < 0.55;
}

} // namespace

TEST_F(WindowFixture, PictureIsMidToneBlueBehindEveryCaptionAndLeavesColumn504) {
    Open();
    const QImage Picture = Form->Image1->Picture().toImage();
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
    const QImage Shown = Form->grab().toImage();
    const QColor WindowColour = Form->palette().color(QPalette::Button);
    for (int Y = 0; Y < 289; Y += 16) {
        EXPECT_EQ(QColor(Shown.pixel(504, Y)), WindowColour) << "row " << Y;
        EXPECT_EQ(Shown.pixel(503, Y), Picture.pixel(503, Y)) << "row " << Y;
    }
}

TEST_F(WindowFixture, ArchiveEventsAreBoundExceptTesting) {
    Open();
    TRAR& RAR = *Form->RAR;
    EXPECT_TRUE(RAR.OnProcessData && RAR.OnVolumeChange && RAR.OnError && RAR.OnComment &&
                RAR.OnListFile && RAR.OnExtracting && RAR.OnExtract && RAR.OnTested &&
                RAR.OnReqPassword);
    EXPECT_FALSE(RAR.OnTesting);
}

TEST(ApplicationTitle, ComesFromTheExecutableName) {
    const std::pair<const char*, const char*> Rows[] = {
        {"SETUP.EXE", "Setup"},
        {"/opt/release/INSTALL.EXE", "Install"},
        {"/usr/local/bin/InstallPr", "Installpr"},
        {"noc.setup.bin", "noc"},
        {"iNSTALL", "install"},
        {"/x/ÉCLAIR.EXE", "Éclair"},
        {".hidden", ""},
    };
    for (const auto& [Path, Title] : Rows)
        EXPECT_EQ(TApplication::TitleFromPath(Path), QString::fromUtf8(Title)) << Path;
}

TEST(ErrorReport, AppendsFullStopAfterCharactersAboveIt) {
    const std::pair<const char*, const char*> Rows[] = {
        {"File not found", "File not found."},
        {"I/O error 32", "I/O error 32."},
        {"Already ends.", "Already ends."},
        {"Closed (5)", "Closed (5)"},
        {"Dash -", "Dash -"},
        {"Slash /", "Slash /."},
        {"Grüße", "Grüße."},
        {"", ""},
    };
    for (const auto& [Message, Shown] : Rows)
        EXPECT_EQ(ErrorReportText(QString::fromUtf8(Message)), QString::fromUtf8(Shown)) << Message;
}

TEST_F(WindowFixture, MessageBoxesCarryTheirKindsCaption) {
    const std::pair<TMessageKind, const char*> Rows[] = {
        {TMessageKind::Information, "Information"},
        {TMessageKind::Warning, "Warning"},
        {TMessageKind::Error, "Error"},
    };
    for (const auto& [Kind, Caption] : Rows)
        ShowMessageBox(QStringLiteral("Text"), Kind);
    ASSERT_EQ(Boxes.size(), 3u);
    for (size_t Index = 0; Index < 3; ++Index) {
        EXPECT_EQ(Boxes[Index].Caption, QString::fromLatin1(Rows[Index].second));
        EXPECT_EQ(Boxes[Index].Kind, Rows[Index].first);
        EXPECT_FALSE(Boxes[Index].ErrorReport);
    }
}

TEST_F(WindowFixture, ExceptionFromAHandlerBecomesTheErrorReportAndItsChangesStay) {
    Open();
    Form->But2->OnClick = [this](QObject*) {
        Form->But1->hide();
        throw EInOutError(2);
    };
    ClickAt(On(Form->But2));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("File not found."));
    EXPECT_EQ(Boxes[0].Caption, TApplication::Instance()->Title());
    EXPECT_FALSE(Boxes[0].Caption.isEmpty());
    EXPECT_EQ(Boxes[0].Kind, TMessageKind::Error);
    EXPECT_TRUE(Boxes[0].ErrorReport);
    EXPECT_TRUE(Form->But1->isHidden());

    // The window goes on handling input.
    int Clicks = 0;
    Form->But3->OnClick = [&](QObject*) { ++Clicks; };
    ClickAt(On(Form->But3));
    EXPECT_EQ(Clicks, 1);
}

// One real box, shown and dismissed: its look, its modality, and that the
// window behind it still repaints but takes no input.
TEST_F(WindowFixture, RealMessageBoxIsModalCentredAndClosesWithEnter) {
    Open();
    SetMessageBoxHook({});
    int Clicks = 0;
    Form->But3->OnClick = [&](QObject*) { ++Clicks; };
    TPaintCounter Paints;
    Paints.Watch(Form->But1);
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

        QTest::mouseClick(Handle(), Qt::LeftButton, {}, On(Form->But3));
        EXPECT_EQ(Clicks, 0);
        Paints.Reset();
        Form->But1->SetFontColor(Qt::white);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Paints.Count(Form->But1) > 0; }, 10000));
        QTest::keyClick(Box, Qt::Key_Return);
    });
    ShowMessageBox(QStringLiteral("Cannot create directory"), TMessageKind::Warning);
    EXPECT_TRUE(Seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ClickAt(On(Form->But3));
    EXPECT_EQ(Clicks, 1);
}

TEST_F(WindowFixture, TerminationClosesTheOpenBoxAndEveryLaterOne) {
    Open();
    SetMessageBoxHook({});
    bool Seen = false;
    QTimer::singleShot(0, [&] {
        Seen = QApplication::activeModalWidget() != nullptr;
        TApplication::Instance()->Terminate();
    });
    ShowMessageBox(QStringLiteral("Insert disk with a.part2.rar"), TMessageKind::Information);
    EXPECT_TRUE(Seen);
    EXPECT_TRUE(TApplication::Instance()->Terminated());

    // Later boxes and error reports return at once without showing anything.
    int Recorded = 0;
    SetMessageBoxHook([&](const TMessageBoxRequest&) { ++Recorded; });
    ShowMessageBox(QStringLiteral("Comment present"), TMessageKind::Information);
    ShowErrorReport(QStringLiteral("File not found"));
    EXPECT_EQ(Recorded, 0);
}

// The volume prompt must let a user who does not have the volume out: OK
// (the default, Enter) looks again; Cancel, Escape, the box's close box and
// Alt+F4 give up.
TEST_F(WindowFixture, RetryBoxOffersOkAndAWayToGiveUp) {
    Open();
    SetMessageBoxHook({});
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
        const bool Again = ShowRetryBox(QStringLiteral("Insert disk with a.part2.rar"));
        EXPECT_EQ(Text, "Insert disk with a.part2.rar");
        EXPECT_EQ(Buttons, 2);
        EXPECT_EQ(Again, std::string(Way) == "Enter" || std::string(Way) == "OK");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // A close request closes the box, and it gives up.
    QTimer::singleShot(0, [] { TApplication::Instance()->Terminate(); });
    EXPECT_FALSE(ShowRetryBox(QStringLiteral("Insert disk with a.part2.rar")));
    EXPECT_FALSE(ShowRetryBox(QStringLiteral("Insert disk with a.part2.rar")));
}

TEST_F(WindowFixture, ClosingAsksTheApplicationToEndAndKeepsTheWindow) {
    Open();
    TApplication& App = *TApplication::Instance();
    const std::pair<const char*, std::function<void()>> Ways[] = {
        {"close box", [this] { Handle()->close(); }},
        {"Alt+F4", [this] { QTest::keyClick(Handle(), Qt::Key_F4, Qt::AltModifier); }},
    };
    for (const auto& [Way, Close] : Ways) {
        SCOPED_TRACE(Way);
        App.ClearTermination();
        Close();
        EXPECT_TRUE(Form->isVisible());
        // The request is queued; the loop takes it and ends.
        EXPECT_TRUE(RunMainLoop());
        EXPECT_TRUE(App.Terminated());
        EXPECT_TRUE(Form->isVisible());
    }
}

TEST_F(WindowFixture, MainLoopRunsUntilTheWindowIsClosed) {
    Open();
    TApplication& App = *TApplication::Instance();
    int Clicks = 0;
    Form->But3->OnClick = [&](QObject*) { ++Clicks; };
    QTimer::singleShot(0, [&] {
        ClickAt(On(Form->But3));
        Form->close();
    });
    EXPECT_TRUE(RunMainLoop());
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(App.Terminated());
}
