// The real window on an X server: a screenshot of the main page, checked
// pixel by pixel against the picture and the designed caption places.
#include "Faces/Qt/Pictures.h"
#include "QtWindowFixture.h"
#include "XvfbClient.h"
#include "tests/support/RarTool.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

// Where the screenshot goes: beside the test binary, in the build folder.
std::string ScreenshotPath() {
    char Buffer[4096];
    const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
    const std::filesystem::path Binary(std::string(Buffer, size_t(std::max<ssize_t>(Length, 0))));
    return (Binary.parent_path() / "MainWindowXvfb.png").string();
}

} // namespace

class MainWindowXvfb : public QtWindowFixture {};

QRect Geometry(const TControl* Control) {
    const TRect& Box = Control->BoundsRect();
    return QRect(Box.Left, Box.Top, Box.Width(), Box.Height());
}

TEST_F(MainWindowXvfb, MainPageShowsPictureWindowColourAndCaptionsInPlace) {
    WriteFile(Folder / "file_id.diz", "   Night Owl Demo 1.0   \r\n");
    Open();
    ASSERT_EQ(Form->PageMismatch(TPage::Main), std::string());
    ASSERT_TRUE(Repainted(Window()));

    // Without a window manager there is no frame: the client area starts at
    // the designed window position.
    const QPoint Origin = Window()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(Origin, QPoint(269, 111));
    const QImage Screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
    const QImage Shot = Screen.copy(QRect(Origin, QSize(505, 289)));
    const std::string Path = ScreenshotPath();
    ASSERT_TRUE(Shot.save(QString::fromStdString(Path)));
    std::printf("Screenshot of the main page: %s\n", Path.c_str());

    const QColor WindowColour = Window()->palette().color(QPalette::Button);
    for (int Y = 0; Y < 289; ++Y)
        ASSERT_EQ(QColor(Shot.pixel(504, Y)), WindowColour) << "column 504, row " << Y;

    // The shown captions stand where designed and none overlaps another.
    std::vector<TTextCaption*> Shown;
    for (const TControlDesign& Design : FormDesign) {
        auto* Caption = dynamic_cast<TTextCaption*>(Form->FindControl(Design.Name));
        if (Caption && Caption->Visible()) {
            EXPECT_EQ(QPoint(Caption->Left(), Caption->Top()), QPoint(Design.Left, Design.Top))
                << Design.Name;
            Shown.push_back(Caption);
        }
    }
    ASSERT_EQ(Shown.size(), 6u);
    for (size_t A = 0; A < Shown.size(); ++A)
        for (size_t B = A + 1; B < Shown.size(); ++B)
            EXPECT_FALSE(Geometry(Shown[A]).intersects(Geometry(Shown[B])))
                << Shown[A]->Name() << " and " << Shown[B]->Name();

    // Every pixel outside the captions is the picture's own; inside each
    // caption its text leaves ink.
    const QImage Picture =
        LoadPicture(TPicture::Background).toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<int> Ink(Shown.size(), 0);
    int Stray = 0;
    for (int Y = 0; Y < 289; ++Y)
        for (int X = 0; X < 504; ++X) {
            if (Shot.pixel(X, Y) == Picture.pixel(X, Y))
                continue;
            bool InCaption = false;
            for (size_t Index = 0; Index < Shown.size(); ++Index)
                if (Geometry(Shown[Index]).contains(X, Y)) {
                    ++Ink[Index];
                    InCaption = true;
                }
            Stray += !InCaption;
        }
    EXPECT_EQ(Stray, 0);
    for (size_t Index = 0; Index < Shown.size(); ++Index)
        EXPECT_GT(Ink[Index], 20) << Shown[Index]->Name();
}

namespace {

const std::string Title = "Night Owl Crew Installer 1998";

// Runs a command to its end (at most 20 s) and returns its standard output.
QString ToolOutput(const QString& Program, const QStringList& Arguments) {
    QString Output;
    RunTool(Program, Arguments, &Output);
    return Output;
}

} // namespace

// The program itself: it opens its window at the designed place, and Alt+F4
// ends it with exit code 0.
TEST(InstallPrXvfb, ShowsItsWindowAndEndsWithCodeZeroOnAltF4) {
    TXClient X;
    ASSERT_TRUE(X.Connected());
    TTempDir Release;
    WriteFile(Release / "file_id.diz", "Night Owl Demo\r\n");
    const std::filesystem::path Program =
        std::filesystem::path(ScreenshotPath()).parent_path().parent_path() / "app" / "InstallPr";
    ASSERT_TRUE(std::filesystem::exists(Program)) << Program;

    QProcess Installer;
    Installer.setWorkingDirectory(QString::fromStdString(Release.Path()));
    Installer.start(QString::fromStdString(Program.string()), {});
    ASSERT_TRUE(Installer.waitForStarted());

    const uint32_t Window = ShownWindow(X, Title, 20000);
    ASSERT_NE(Window, 0u);
    const QString Geometry = ToolOutput("xdotool", {"getwindowgeometry", QString::number(Window)});
    EXPECT_TRUE(Geometry.contains("Position: 269,111")) << Geometry.toStdString();
    EXPECT_TRUE(Geometry.contains("Geometry: 505x289")) << Geometry.toStdString();

    ASSERT_TRUE(FocusWindow(X, Window));
    RunTool("xdotool", {"key", "alt+F4"});
    const bool Ended = EndsByItself(Installer, 20000);
    EXPECT_TRUE(Ended);
    EXPECT_EQ(Installer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Installer.exitCode(), 0);
}

// Closing the window while an installation runs lets the run go on to its
// end; then the program ends with exit code 0. The archive holds thousands of
// small files with the quick-open record, which the library extracts slowly
// enough that the close arrives while entries are still coming.
TEST(InstallPrXvfb, CloseDuringARunLetsTheRunFinishThenEndsWithCodeZero) {
    TXClient X;
    ASSERT_TRUE(X.Connected());
    TTempDir Work;
    const std::string Top = "close-test-" + std::filesystem::path(Work.Path()).filename().string();
    std::vector<TTreeFile> Files;
    for (int Index = 0; Index < 8000; ++Index)
        Files.push_back({Top + "/f" + std::to_string(Index) + ".txt", SampleBytes(512, Index)});
    MakeTree(Work / "src", Files);
    std::filesystem::create_directory(Work / "release");
    RunRar(Work / "src", "a -r -qo+ -m1 ../release/setup.rar " + Top);
    const std::filesystem::path Installed = std::filesystem::path("/tmp") / Top;
    struct TRemove {
        std::filesystem::path Path;
        ~TRemove() { std::filesystem::remove_all(Path); }
    } RemoveInstalled{Installed};

    const std::filesystem::path Program =
        std::filesystem::path(ScreenshotPath()).parent_path().parent_path() / "app" / "InstallPr";
    QProcess Installer;
    Installer.setWorkingDirectory(QString::fromStdString(Work / "release"));
    Installer.start(QString::fromStdString(Program.string()), {});
    ASSERT_TRUE(Installer.waitForStarted());
    const uint32_t Window = ShownWindow(X, Title, 20000);
    ASSERT_NE(Window, 0u);
    ASSERT_TRUE(FocusWindow(X, Window));

    // Install is at (64, 256) in the window, which stands at (269, 111).
    ASSERT_TRUE(MovePointer(X, 345, 373));
    RunTool("xdotool", {"click", "1"});
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(Installed); }, 20000))
        << "the run did not start";
    size_t CountAtClose = 0;
    for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator(Installed))
        ++CountAtClose;
    RunTool("xdotool", {"key", "alt+F4"});
    EXPECT_LT(CountAtClose, Files.size()) << "the run ended before the close came";

    const bool Ended = EndsByItself(Installer, 60000);
    ASSERT_TRUE(Ended);
    EXPECT_EQ(Installer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Installer.exitCode(), 0);
    EXPECT_EQ(CompareTrees(Work / ("src/" + Top), Installed.string()), "");
}
