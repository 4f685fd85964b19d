// Installs one archive through the real installer window on the offscreen
// platform, for the extraction benchmark:
//   WindowInstallBench <archive> <folder>
// The archive (with the other volumes of its set) is linked alone into a
// fresh release folder, the window is created there and shown, and Install
// is clicked with <folder> as the destination; every message box is
// answered at once. Prints to stdout the time from start to the window
// shown, the run's time, the longest time the event loop went unserved
// during the run, and the peak resident memory when idle and during the
// run. Exits with 1 when an error box or a volume prompt came up, or the run
// left nothing in the folder.

#include "Controls/TMessageBox.h"
#include "Faces/Qt/TQtApplication.h"
#include "Faces/Qt/TQtForm.h"
#include "Installer/TForm1.h"
#include "Platform/Directory.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A field of /proc/self/status in kB ("VmHWM", "VmRSS").
long StatusKiB(const std::string& Field) {
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind(Field + ":", 0) == 0)
            return std::atol(Line.c_str() + Field.size() + 1);
    return -1;
}

// Starts a new peak: VmHWM falls back to the present resident size.
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer SinceStart;
    SinceStart.start();
    if (argc != 3) {
        std::fprintf(stderr, "usage: WindowInstallBench <archive> <folder>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path Archive = fs::absolute(argv[1]);
    const fs::path Folder = fs::absolute(argv[2]);
    const fs::path Release =
        fs::temp_directory_path() / ("window-bench-" + std::to_string(getpid()));
    fs::create_directories(Release);
    // The library finds further volumes by the name it was given, so the
    // links keep the names; a volume set brings all its volumes.
    const std::string FileName = Archive.filename().string();
    const size_t Part = FileName.rfind(".part");
    for (const fs::directory_entry& Entry : fs::directory_iterator(Archive.parent_path())) {
        const std::string Sibling = Entry.path().filename().string();
        if (Sibling == FileName ||
            (Part != std::string::npos && Sibling.compare(0, Part + 5, FileName, 0, Part + 5) == 0))
            fs::create_symlink(Entry.path(), Release / Sibling);
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int QtArgc = 1;
    char Name[] = "WindowInstallBench";
    char* QtArgv[] = {Name, nullptr};
    TQtApplication::PrepareProcess();
    TQtApplication Application(QtArgc, QtArgv);

    // Boxes are counted and answered OK at once: a failed run shows in the
    // figures, not as a window waiting for a click.
    struct TCountedBoxes : TMessageBoxFace {
        int Failures = 0;
        bool Show(const TMessageBoxRequest& Request) override {
            if (Request.Kind == TMessageKind::Error ||
                Request.Text.starts_with("Insert disk with "))
                ++Failures;
            std::fprintf(stderr, "box: %s\n", Request.Text.c_str());
            return true;
        }
        void CloseAll() override {}
    } Boxes;
    SetMessageBoxFace(&Boxes);
    int& Failures = Boxes.Failures;

    SetCurrentDir(Release.string());
    auto* Window = new TForm1;
    InstallDir = Folder.string();
    Window->Show();
    QWidget* Shown = QtWindowOf(*Window);
    while (!Shown->windowHandle() || !Shown->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    const double ShownMs = SinceStart.nsecsElapsed() / 1e6;
    const long IdleKiB = StatusKiB("VmHWM");

    // A timer due every millisecond, so the loop runs it at every serving;
    // the longest gap between two of its turns is the longest time the
    // window could not react (a 10 ms timer would add up to 10 ms of its own
    // to a gap).
    QElapsedTimer SinceTurn;
    qint64 LongestGapNs = 0;
    QTimer Probe;
    Probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&Probe, &QTimer::timeout, [&] {
        LongestGapNs = std::max(LongestGapNs, SinceTurn.nsecsElapsed());
        SinceTurn.restart();
    });

    ResetPeakMemory();
    QElapsedTimer Run;
    Run.start();
    SinceTurn.start();
    Probe.start(1);
    Window->But1Click();
    Probe.stop();
    LongestGapNs = std::max(LongestGapNs, SinceTurn.nsecsElapsed());
    const double RunSeconds = Run.nsecsElapsed() / 1e9;
    const long RunKiB = StatusKiB("VmHWM");

    delete Window;
    fs::remove_all(Release);
    std::printf("window: shown after %.1f ms, run %.3f s, longest unserved %.1f ms, "
                "peak RSS idle %ld KiB, during run %ld KiB\n",
                ShownMs, RunSeconds, LongestGapNs / 1e6, IdleKiB, RunKiB);
    const bool Extracted = fs::exists(Folder) && !fs::is_empty(Folder);
    return Failures == 0 && Extracted ? 0 : 1;
}
