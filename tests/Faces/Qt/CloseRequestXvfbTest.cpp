// The real program on an X server, closed as a desktop closes it: by the
// window manager's close request (a WM_DELETE_WINDOW client message), with
// and without a message box open, and by a real window manager's own close
// button. Also the window's properties that desktops read to list it.
#include "tests/Faces/Qt/XvfbClient.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::string Password = "JGSLAX_TQEZCGJO_HAUB_AGT_nSJSSX.LCCTSZCV";
const std::string Title = "Night Owl Crew Installer 1998";

// Where screenshots are kept for a person to look at: beside the tests.
std::string ScreenshotPath(const std::string& Name) {
    return (fs::read_symlink("/proc/self/exe").parent_path() / Name).string();
}

// The real program, started in a release folder; killed if a test leaves it
// running.
class TRealInstaller {
public:
    // AsNobody runs it as an ordinary user (nobody), for whom permission bits
    // deny, with a copy of the X server's cookie that user may read.
    explicit TRealInstaller(const std::string& Folder, bool AsNobody = false) {
        Process.setWorkingDirectory(QString::fromStdString(Folder));
        if (!AsNobody) {
            Process.start(QString::fromStdString(InstallPrPath()), {});
            return;
        }
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        const std::string Cookie = qEnvironmentVariable("XAUTHORITY").toStdString();
        if (!Cookie.empty()) {
            fs::copy_file(Cookie, FCookie / "Xauthority");
            fs::permissions(FCookie.Path(), fs::perms::all);
            fs::permissions(FCookie / "Xauthority", fs::perms::owner_read | fs::perms::others_read);
            Environment.insert("XAUTHORITY", QString::fromStdString(FCookie / "Xauthority"));
        }
        Process.setProcessEnvironment(Environment);
        Process.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                                  QString::fromStdString(InstallPrPath())});
    }
    ~TRealInstaller() { EndsByItself(Process, 0); }

    // The program's main window once it is shown; 0 when it is not shown
    // within 20 s.
    uint32_t Window(TXClient& X) { return ShownWindow(X, Title, 20000); }

    QProcess Process;

private:
    TTempDir FCookie;
};

// The message box of the program ("Information", "Error") that is shown, 0
// when none is.
uint32_t ShownBox(TXClient& X) {
    for (const char* Caption : {"Information", "Error"})
        if (const std::vector<uint32_t> Boxes = X.FindByName(Caption); !Boxes.empty())
            return Boxes.front();
    return 0;
}

// Clicks Install, at (64, 256) in the window's client area.
void ClickInstall(TXClient& X, uint32_t Window) {
    const TXGeometry Client = X.Geometry(Window);
    RunTool("xdotool", {"mousemove", QString::number(Client.X + 66),
                        QString::number(Client.Y + 262), "click", "1"});
}

// A release whose archive asks for a volume that is not there, or that is
// there but cannot be read; the folders are open to every user.
void MakeReleaseLackingAVolume(const TTempDir& Work, bool Unreadable) {
    MakeTree(Work / "src", {{"big.bin", SampleBytes(150000, 3)}});
    fs::create_directory(Work / "release");
    RunRar(Work / "src", "a -qo- -m0 -v50k ../release/set.rar big.bin");
    if (Unreadable)
        fs::permissions(Work / "release/set.part2.rar", fs::perms::none);
    else
        fs::remove(Work / "release/set.part2.rar");
    fs::permissions(Work.Path(), fs::perms::all);
    fs::permissions(Work / "release", fs::perms::all);
}

} // namespace

// The window is one that desktops list in their taskbars and task switchers:
// a normal window, transient for no hidden window, of a fixed size, at its
// designed place, with only a close box among the window manager's buttons.
TEST(InstallPrXvfb, WindowIsANormalFixedWindowTheDesktopLists) {
    TXClient X;
    ASSERT_TRUE(X.Connected());
    TTempDir Release;
    TRealInstaller Installer(Release.Path());
    const uint32_t Window = Installer.Window(X);
    ASSERT_NE(Window, 0u);

    const std::vector<uint32_t> Types = X.Property32(Window, "_NET_WM_WINDOW_TYPE");
    ASSERT_FALSE(Types.empty());
    EXPECT_EQ(X.AtomName(Types.front()), "_NET_WM_WINDOW_TYPE_NORMAL");
    for (uint32_t Owner : X.Property32(Window, "WM_TRANSIENT_FOR"))
        EXPECT_TRUE(X.Mapped(Owner)) << "transient for the unmapped window " << Owner;
    for (uint32_t State : X.Property32(Window, "_NET_WM_STATE"))
        EXPECT_NE(X.AtomName(State).rfind("_NET_WM_STATE_SKIP_", 0), 0u) << X.AtomName(State);

    // ICCCM size hints: flags, x, y, width, height, min width and height, max
    // width and height, ...; PPosition 4, PMinSize 16, PMaxSize 32.
    const std::vector<uint32_t> Hints = X.Property32(Window, "WM_NORMAL_HINTS");
    ASSERT_GE(Hints.size(), 9u);
    EXPECT_EQ(Hints[0] & (16 | 32), 16u | 32u);
    EXPECT_EQ(Hints[5], 505u);
    EXPECT_EQ(Hints[6], 289u);
    EXPECT_EQ(Hints[7], 505u);
    EXPECT_EQ(Hints[8], 289u);
    EXPECT_NE(Hints[0] & (1 | 4), 0u) << "the place is not given as the program's own";
    const TXGeometry Place = X.Geometry(Window);
    EXPECT_EQ(Place.X, 269);
    EXPECT_EQ(Place.Y, 111);
    EXPECT_EQ(Place.Width, 505);
    EXPECT_EQ(Place.Height, 289);

    // Motif hints: flags, functions, decorations. Functions minimize 8 and
    // maximize 16, decorations minimize 32 and maximize 64 are left out; the
    // close function (32) stays.
    const std::vector<uint32_t> Motif = X.Property32(Window, "_MOTIF_WM_HINTS");
    ASSERT_GE(Motif.size(), 3u);
    EXPECT_EQ(Motif[1] & (8 | 16), 0u);
    EXPECT_NE(Motif[1] & 32, 0u);
    EXPECT_EQ(Motif[2] & (32 | 64), 0u);
}

// After an installation that showed several boxes, the idle window's close
// request ends the program, every time: a lost request leaves it running.
TEST(InstallPrXvfb, CloseRequestAfterAnInstallationWithBoxesIsNeverLost) {
    TXClient X;
    ASSERT_TRUE(X.Connected());
    TTempDir Work;
    const std::string Top = "close-idle-" + fs::path(Work.Path()).filename().string();
    MakeTree(Work / "src", {{Top + "/1.txt", "one"},
                            {Top + "/k1.txt", "key"},
                            {Top + "/k2.txt", "key 2"},
                            {"comment.txt", "c"}});
    fs::create_directory(Work / "release");
    RunRar(Work / "src", "a -qo- -zcomment.txt ../release/release.rar " + Top + "/1.txt");
    RunRar(Work / "src", "a -qo- -p" + Password + " ../release/release.rar " + Top + "/k1.txt " +
                             Top + "/k2.txt");
    const fs::path Installed = fs::path("/tmp") / Top;
    struct TRemove {
        fs::path Path;
        ~TRemove() { fs::remove_all(Path); }
    } RemoveInstalled{Installed};

    // A loss once in about twenty tries shows in 60 runs but for a chance of
    // about one in twenty.
    const int Runs = 60;
    int Lost = 0;
    for (int Run = 0; Run < Runs; ++Run) {
        fs::remove_all(Installed);
        TRealInstaller Installer(Work / "release");
        const uint32_t Window = Installer.Window(X);
        ASSERT_NE(Window, 0u) << "run " << Run;
        ClickInstall(X, Window);
        // The comment box and one password box per encrypted entry.
        // Each is answered with Enter once it has the keyboard, as a user does.
        for (int Box = 0; Box < 3; ++Box) {
            uint32_t Shown = 0;
            ASSERT_TRUE(
                WaitUntil([&] { return (Shown = ShownBox(X)) && X.InputFocus() == Shown; }, 10000))
                << "run " << Run << ", box " << Box;
            RunTool("xdotool", {"key", "Return"});
            ASSERT_TRUE(WaitUntil([&] { return ShownBox(X) != Shown; }, 10000))
                << "run " << Run << ", box " << Box;
        }
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(Installed / "k2.txt"); }, 10000));
        X.SendDeleteWindow(Window);
        if (!EndsByItself(Installer.Process, 10000)) {
            ++Lost;
            continue;
        }
        EXPECT_EQ(Installer.Process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(Installer.Process.exitCode(), 0);
    }
    EXPECT_EQ(Lost, 0) << "close requests lost in " << Runs << " runs";
}

// While the box asks for a volume that is missing, or that the program's
// user cannot read, the main window's close request reaches the program: the
// box goes, the volume is given up and the program ends with code 0.
struct TVolumeCase {
    const char* Name;
    bool Unreadable;
    bool AsNobody;
};

void PrintTo(const TVolumeCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CloseRequestWhileTheVolumeBoxIsUp : public testing::TestWithParam<TVolumeCase> {};

TEST_P(CloseRequestWhileTheVolumeBoxIsUp, EndsTheProgramWithCodeZero) {
    TXClient X;
    ASSERT_TRUE(X.Connected());
    TTempDir Work;
    MakeReleaseLackingAVolume(Work, GetParam().Unreadable);
    TRealInstaller Installer(Work / "release", GetParam().AsNobody);
    const uint32_t Window = Installer.Window(X);
    ASSERT_NE(Window, 0u) << Installer.Process.readAllStandardError().toStdString();
    ClickInstall(X, Window);
    ASSERT_TRUE(WaitUntil([&] { return !X.FindByName("Information").empty(); }, 10000));

    X.SendDeleteWindow(Window);

    ASSERT_TRUE(EndsByItself(Installer.Process, 10000));
    EXPECT_EQ(Installer.Process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Installer.Process.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(InstallPrXvfb, CloseRequestWhileTheVolumeBoxIsUp,
                         testing::Values(TVolumeCase{"Missing", false, false},
                                         TVolumeCase{"UnreadableByAnOrdinaryUser", true, true}),
                         [](const testing::TestParamInfo<TVolumeCase>& Info) {
                             return std::string(Info.param.Name);
                         });

// Under a real window manager: its own close button on the main window's
// frame ends the program while the volume box is up.
TEST(InstallPrXvfb, WindowManagersCloseButtonEndsTheProgramWhileTheVolumeBoxIsUp) {
    TXClient X;
    ASSERT_TRUE(X.Connected());
    QProcess Manager;
    Manager.start("icewm", {});
    ASSERT_TRUE(Manager.waitForStarted());
    struct TStop {
        QProcess& Process;
        ~TStop() {
            Process.terminate();
            if (!Process.waitForFinished(5000)) {
                Process.kill();
                Process.waitForFinished();
            }
        }
    } StopManager{Manager};
    ASSERT_TRUE(
        WaitUntil([&] { return X.HasProperty(X.Root(), "_NET_SUPPORTING_WM_CHECK"); }, 10000));

    TTempDir Work;
    MakeReleaseLackingAVolume(Work, false);
    TRealInstaller Installer(Work / "release");
    const uint32_t Window = Installer.Window(X);
    ASSERT_NE(Window, 0u);
    // The frame is the window manager's top window around ours.
    uint32_t Frame = Window;
    ASSERT_TRUE(WaitUntil(
        [&] {
            Frame = Window;
            while (X.Parent(Frame) != X.Root() && X.Parent(Frame) != 0)
                Frame = X.Parent(Frame);
            return Frame != Window && X.Mapped(Frame);
        },
        10000));
    // The window manager keeps the designed place for the window's frame.
    const TXGeometry Outer = X.Geometry(Frame);
    EXPECT_EQ(Outer.X, 269);
    EXPECT_EQ(Outer.Y, 111);

    ClickInstall(X, Window);
    ASSERT_TRUE(WaitUntil([&] { return !X.FindByName("Information").empty(); }, 10000));

    // The close button is the rightmost of the title bar, which spans the
    // frame above the client area inside the frame's border.
    const TXGeometry Client = X.Geometry(Window);
    const int Border = Client.X - Outer.X;
    const int TitleHeight = Client.Y - Outer.Y - Border;
    ASSERT_GT(TitleHeight, 8);
    const int CloseX = Outer.X + Outer.Width - Border - TitleHeight / 2;
    const int CloseY = Outer.Y + Border + TitleHeight / 2;
    ASSERT_TRUE(MovePointer(X, CloseX, CloseY));
    const std::string Shot = ScreenshotPath("icewm-volume-box.png");
    RunTool("import", {"-window", "root", QString::fromStdString(Shot)});
    std::printf("Screenshot under icewm, pointer on the close button: %s\n", Shot.c_str());
    RunTool("xdotool", {"click", "1"});

    ASSERT_TRUE(EndsByItself(Installer.Process, 10000));
    EXPECT_EQ(Installer.Process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Installer.Process.exitCode(), 0);
}
