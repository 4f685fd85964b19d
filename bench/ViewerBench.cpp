// Measures how long the viewer takes to show large text files: View of a
// 10 MB "noc.nfo" of 80-column text art, of a file that is one line of a
// megabyte, of 10 MB of random bytes, and of a million empty lines (the text
// view's cost per line); for comparison the 10 MB of text art added to the
// view line by line. Prints milliseconds: the median of three runs, or one
// run where marked.
#include "Controls/TOemTextView.h"
#include "Faces/Qt/TQtApplication.h"
#include "Faces/Qt/TQtForm.h"
#include "Installer/TForm1.h"
#include "Platform/TTextFile.h"

#include <QPlainTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void Write(const std::string& Path, const std::string& Bytes) {
    std::ofstream(Path, std::ios::binary).write(Bytes.data(), std::streamsize(Bytes.size()));
}

// Lines of 80 code page 437 bytes (blocks, shades, box drawing, letters)
// with CR LF ends, up to Size bytes.
std::string TextArt(size_t Size) {
    const std::string Pattern = "\xdb\xdb\xdb\xb2\xb1\xb0 \xc9\xcd\xcd\xbb "
                                "NIGHT OWL CREW \xba\xc4\xc4\xda\xbf\xdc\xdf\xdd\xde ";
    std::string Text;
    Text.reserve(Size + 82);
    for (size_t Line = 0; Text.size() < Size; ++Line) {
        for (size_t Column = 0; Column < 80; ++Column)
            Text += Pattern[(Line + Column) % Pattern.size()];
        Text += "\r\n";
    }
    return Text;
}

double Milliseconds(const std::function<void()>& Work) {
    auto Start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start)
        .count();
}

double Median(const std::function<void()>& Work) {
    std::vector<double> Runs;
    for (int Run = 0; Run < 3; ++Run)
        Runs.push_back(Milliseconds(Work));
    std::sort(Runs.begin(), Runs.end());
    return Runs[1];
}

} // namespace

int main() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int Argc = 1;
    char Name[] = "ViewerBench";
    char* Argv[] = {Name, nullptr};
    TQtApplication App(Argc, Argv);

    std::string Dir = (std::filesystem::temp_directory_path() / "viewer-bench-XXXXXX").string();
    if (!mkdtemp(Dir.data()) || chdir(Dir.c_str()) != 0) {
        std::perror("temporary folder");
        return 1;
    }
    std::string Art = TextArt(10 * 1000 * 1000);
    Write("noc.nfo", Art);
    Write("line.nfo", std::string(1 << 20, '\xb1') + "\r\n");
    std::string Random(10 * 1000 * 1000, '\0');
    unsigned Seed = 1;
    for (char& Byte : Random) {
        Seed = Seed * 1103515245 + 12345;
        Byte = static_cast<char>(Seed >> 16);
        if (Byte == '\x1A')
            Byte = '\0';
    }
    Write("binary.nfo", Random);
    std::string Ends;
    for (int Line = 0; Line < 1000000; ++Line)
        Ends += "\r\n";
    Write("ends.nfo", Ends);

    TForm1 Form;
    Form.Show();
    auto* View = static_cast<QPlainTextEdit*>(QtWidgetOf(*Form.Memo1));
    // View and the first paint of the view, which lays out what is visible.
    auto ShowFile = [&Form, View](const char* File) {
        return [&Form, View, File] {
            Form.View(File);
            View->viewport()->repaint();
        };
    };
    double Whole = Median(ShowFile("noc.nfo"));
    double Line = Median(ShowFile("line.nfo"));
    double Binary = Median(ShowFile("binary.nfo"));
    double EmptyLines = Milliseconds(ShowFile("ends.nfo"));
    Form.Memo1->Clear();
    double ReadOnly = Median([] { ReadTextLines("noc.nfo"); });
    double OneByOne = Milliseconds([&Form, View] {
        Form.Memo1->Clear();
        for (const std::string& Text : ReadTextLines("noc.nfo"))
            Form.Memo1->AddLine(Text);
        View->viewport()->repaint();
    });
    size_t Lines = ReadTextLines("noc.nfo").size();

    std::printf("viewer: 10 MB noc.nfo (%zu lines of 80 columns) shown in %.0f ms "
                "(reading alone %.0f ms)\n",
                Lines, Whole, ReadOnly);
    std::printf("viewer: one line of 1 MiB shown in %.0f ms\n", Line);
    std::printf("viewer: 10 MB of random bytes (%zu lines) shown in %.0f ms\n",
                ReadTextLines("binary.nfo").size(), Binary);
    std::printf("viewer: 1,000,000 empty lines shown in %.0f ms (one run)\n", EmptyLines);
    std::printf("viewer: the same 10 MB added line by line: %.0f ms (one run)\n", OneByOne);

    std::filesystem::current_path("/");
    std::filesystem::remove_all(Dir);
    return 0;
}
