// The real program installs the sample release without a mouse: once by
// keys alone, real X key events from the first Tab to the last box, and once
// through a screen reader's accessibility bus alone (AT-SPI in a D-Bus
// session of its own), pressing captions and box buttons by their actions.
// Either way the installed tree must be exactly what `unrar x` unpacks, and a
// close request must then end the program with code 0.
#include "tests/Faces/Qt/XvfbClient.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include <unistd.h>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string Title = "Night Owl Crew Installer 1998";
const fs::path Sources = fs::path(__FILE__).parent_path();
// Where the program installs by default.
const fs::path Installed = "/tmp/Starglide";

// The sample release, made by its own script in a copy of its folder, in
// Work/release, and what `unrar x` unpacks from it in Work/expected. The
// script copies the bundled program beside the archives; a placeholder
// stands in for it and stays out of the release.
void MakeSampleRelease(const TTempDir& Work) {
    const std::string Script = R"(set -e
src=$1/examples/release
sample=$2/sample
mkdir -p "$sample/examples/release" "$sample/dist/InstallPr" "$2/release" "$2/expected"
cp "$src"/make_release.sh "$src"/append_volume.py "$src"/file_id.diz "$src"/noc.nfo \
  "$sample/examples/release/"
: >"$sample/dist/InstallPr/InstallPr"
chmod +x "$sample/dist/InstallPr/InstallPr"
"$sample/examples/release/make_release.sh" >/dev/null
cp "$sample"/examples/release/*.rar "$src"/file_id.diz "$src"/noc.nfo "$2/release/"
password=$(sed -n "s/^password='\(.*\)'$/\1/p" "$src/make_release.sh")
cd "$2/expected"
unrar x -idq -p"$password" ../release/starglide.part1.rar
)";
    std::string Output;
    ASSERT_EQ(RunCommand("bash -c " + ShellQuote(Script) + " script " +
                             ShellQuote((Sources / "../../..").string()) + " " +
                             ShellQuote(Work.Path()) + " 2>&1",
                         Output),
              0)
        << Output;
    ASSERT_TRUE(fs::exists(Work / "expected/Starglide/keys/serial.txt"));
}

// The test installs into the default destination. A release folder a user
// left there is kept aside meanwhile and put back; the test's own goes.
struct TFreshDestination {
    const fs::path Kept = Installed.string() + ".kept-by-test-" + std::to_string(getpid());
    const bool HadOne = fs::exists(Installed);
    TFreshDestination() {
        if (HadOne)
            fs::rename(Installed, Kept);
    }
    ~TFreshDestination() {
        fs::remove_all(Installed);
        if (HadOne)
            fs::rename(Kept, Installed);
    }
};

// A message box of the program that is shown, 0 when none is.
uint32_t ShownBox(TXClient& X) {
    for (const char* Caption : {"Information", "Warning", "Error"})
        if (const std::vector<uint32_t> Boxes = X.FindByName(Caption); !Boxes.empty())
            return Boxes.front();
    return 0;
}

QImage Screen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// How many pixels of a rectangle's outline differ between two screens.
int OutlineChanges(const QImage& Before, const QImage& After, const QRect& Box) {
    int Changed = 0;
    for (int X = Box.left(); X <= Box.right(); ++X)
        for (int Y : {Box.top(), Box.bottom()})
            Changed += Before.pixel(X, Y) != After.pixel(X, Y);
    for (int Y = Box.top() + 1; Y < Box.bottom(); ++Y)
        for (int X : {Box.left(), Box.right()})
            Changed += Before.pixel(X, Y) != After.pixel(X, Y);
    return Changed;
}

std::string ScreenshotPath(const std::string& Name) {
    return (fs::read_symlink("/proc/self/exe").parent_path() / Name).string();
}

} // namespace

// From the start: Tab lights Install with its focus rectangle, Enter starts
// the installation, and Enter answers each box as it takes the keyboard.
TEST(InstallPrXvfb, KeysAloneInstallTheSampleRelease) {
    TXClient X;
    ASSERT_TRUE(X.Connected());
    TTempDir Work;
    MakeSampleRelease(Work);
    TFreshDestination Destination;
    QProcess Program;
    Program.setWorkingDirectory(QString::fromStdString(Work / "release"));
    Program.start(QString::fromStdString(InstallPrPath()), {});
    const uint32_t Window = ShownWindow(X, Title, 20000);
    ASSERT_NE(Window, 0u);
    ASSERT_TRUE(FocusWindow(X, Window));

    int Keys = 0;
    auto Key = [&](const char* Name) {
        ++Keys;
        return RunTool("xdotool", {"key", Name});
    };
    // Install's focus rectangle keeps a pixel of air around its designed
    // place (64, 256), 35 x 13.
    const TXGeometry Client = X.Geometry(Window);
    const QRect Focus(Client.X + 64 - 2, Client.Y + 256 - 1, 35 + 4, 13 + 2);
    const QImage Before = Screen();
    ASSERT_TRUE(Key("Tab"));
    QImage After;
    // The dotted rectangle changes about a third of its outline.
    const int Perimeter = 2 * (Focus.width() + Focus.height()) - 4;
    EXPECT_TRUE(WaitUntil(
        [&] {
            After = Screen();
            return OutlineChanges(Before, After, Focus) * 4 >= Perimeter;
        },
        10000))
        << OutlineChanges(Before, After, Focus) << " of " << Perimeter << " outline pixels";
    const std::string Shot = ScreenshotPath("KeyboardFocusXvfb.png");
    After.copy(QRect(Client.X, Client.Y, Client.Width, Client.Height))
        .save(QString::fromStdString(Shot));
    std::printf("Screenshot after Tab: %s\n", Shot.c_str());

    ASSERT_TRUE(Key("Return"));
    int Boxes = 0;
    const bool Done = WaitUntil(
        [&] {
            if (const uint32_t Box = ShownBox(X)) {
                if (X.InputFocus() != Box)
                    return false;
                Key("Return");
                ++Boxes;
                EXPECT_TRUE(WaitUntil([&] { return ShownBox(X) != Box; }, 10000));
                return false;
            }
            return CompareTrees(Work / "expected/Starglide", Installed).empty();
        },
        60000);
    EXPECT_TRUE(Done) << CompareTrees(Work / "expected/Starglide", Installed);
    // The comment's box and the encrypted entry's.
    EXPECT_EQ(Boxes, 2);
    std::printf("Keys from the start to the installed release: %d (Tab, Enter, and Enter for "
                "each of %d boxes)\n",
                Keys, Boxes);

    X.SendDeleteWindow(Window);
    ASSERT_TRUE(EndsByItself(Program, 20000));
    EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Program.exitCode(), 0);
}

// screen_reader_client.py starts the program on the accessibility bus of a
// D-Bus session of its own, with folders of its own for the session's files,
// and installs through AT-SPI alone; the window manager's close request ends
// the program with the screen reader still connected.
TEST(InstallPrXvfb, ScreenReaderInstallsTheSampleReleaseThroughAtSpi) {
    TXClient X;
    ASSERT_TRUE(X.Connected());
    TTempDir Work;
    MakeSampleRelease(Work);
    TFreshDestination Destination;

    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const char* Variable :
         {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const std::string Path = Work / Variable;
        fs::create_directory(Path);
        fs::permissions(Path, fs::perms::owner_all);
        Environment.insert(Variable, QString::fromStdString(Path));
    }
    QProcess Client;
    Client.setProcessEnvironment(Environment);
    Client.start("dbus-run-session", {"--", "/usr/bin/python3",
                                      QString::fromStdString(Sources / "screen_reader_client.py"),
                                      QString::fromStdString(InstallPrPath()),
                                      QString::fromStdString(Work / "release")});
    QString Log;
    auto Read = [&] {
        Client.waitForReadyRead(50);
        Log += QString::fromUtf8(Client.readAllStandardOutput());
    };
    // The program is the client's child: a client that hangs, and is killed,
    // leaves it behind unless it is ended here.
    struct TEndProgram {
        const QString& Log;
        ~TEndProgram() {
            const qsizetype At = Log.indexOf("as process ");
            if (At < 0 || Log.contains("the program ended") || Log.contains("FAILED"))
                return;
            const pid_t Pid = Log.mid(At + 11).section('\n', 0, 0).toInt();
            std::error_code Error;
            if (Pid > 0 && fs::read_symlink("/proc/" + std::to_string(Pid) + "/exe", Error) ==
                               fs::path(InstallPrPath()))
                kill(Pid, SIGKILL);
        }
    } EndProgram{Log};
    WaitUntil(
        [&] {
            Read();
            return Log.contains("installed;") || Client.state() == QProcess::NotRunning;
        },
        90000);
    ASSERT_TRUE(Log.contains("installed;"))
        << Log.toStdString() << QString::fromUtf8(Client.readAllStandardError()).toStdString();
    EXPECT_EQ(CompareTrees(Work / "expected/Starglide", Installed), "");

    const uint32_t Window = ShownWindow(X, Title, 10000);
    ASSERT_NE(Window, 0u);
    X.SendDeleteWindow(Window);
    EXPECT_TRUE(EndsByItself(Client, 20000));
    Read();
    EXPECT_EQ(Client.exitCode(), 0) << Log.toStdString();
    EXPECT_TRUE(Log.contains("the program ended with code 0")) << Log.toStdString();
    std::printf("%s", Log.toStdString().c_str());
}
