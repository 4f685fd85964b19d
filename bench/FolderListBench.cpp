// Measures how long the folder list takes to show a folder with many
// subfolders: the subfolder listing alone, the rows, and the shown widget's
// rebuild (Refresh) until it is painted. Prints milliseconds, the median of
// three runs, for 1 000, 10 000 and 50 000 subfolders.
#include "Controls/TDirectoryListBox.h"
#include "Controls/TFolderRows.h"
#include "Controls/TForm.h"
#include "Faces/Qt/TQtApplication.h"
#include "Faces/Qt/TQtForm.h"
#include "Platform/Directory.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

double MedianMilliseconds(const std::function<void()>& Run) {
    std::vector<double> Times;
    for (int Round = 0; Round < 3; ++Round) {
        auto Start = std::chrono::steady_clock::now();
        Run();
        Times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start)
                .count());
    }
    std::sort(Times.begin(), Times.end());
    return Times[1];
}

} // namespace

int main() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int Argc = 1;
    char Name[] = "FolderListBench";
    char* Argv[] = {Name, nullptr};
    TQtApplication App(Argc, Argv);

    std::string Root =
        (std::filesystem::temp_directory_path() / "folder-list-bench-XXXXXX").string();
    if (!mkdtemp(Root.data()))
        return 1;
    std::printf("subfolders  listing_ms  rows_ms  widget_ms\n");
    int Made = 0;
    for (int Count : {1000, 10000, 50000}) {
        // Mixed case and digits, so the case-ignoring sort has work to do.
        for (; Made < Count; ++Made)
            std::filesystem::create_directory(Root + "/" + (Made % 2 ? "Folder" : "folder") +
                                              std::to_string((Made * 7919) % 100003));
        size_t Listed = 0;
        double Listing = MedianMilliseconds([&] { Listed = ListSubfolders(Root).size(); });
        TFolderRows Rows;
        double Building = MedianMilliseconds([&] { Rows.Build(Root); });
        SetCurrentDir(Root);
        TForm Form;
        auto* List = Form.AddControl<TDirectoryListBox>("List");
        List->SetBounds(0, 0, 145, 65);
        Form.SetClientBounds(0, 0, 145, 65);
        Form.Show();
        QApplication::processEvents();
        double Widget = MedianMilliseconds([&] {
            List->Refresh();
            QtWidgetOf(*List)->repaint();
        });
        std::printf("%10zu  %10.1f  %7.1f  %9.1f\n", Listed, Listing, Building, Widget);
    }
    SetCurrentDir("/");
    std::filesystem::remove_all(Root);
    return 0;
}
