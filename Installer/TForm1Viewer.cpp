#include "Installer/TForm1.h"

#include "Controls/TOemTextView.h"
#include "Controls/TTextCaption.h"
#include "Platform/CodePage.h"
#include "Platform/Directory.h"
#include "Platform/SystemFolders.h"
#include "Platform/TTextFile.h"

#include <algorithm>

namespace {

// Removes spaces (and only spaces: a tab stays) from both ends.
std::string TrimSpaces(const std::string& Text) {
    size_t First = Text.find_first_not_of(' ');
    if (First == std::string::npos)
        return {};
    return Text.substr(First, Text.find_last_not_of(' ') - First + 1);
}

} // namespace

void TForm1::FormCreate(TObject*) {
    InstallDir = DefaultDestination();
    ShowInstallDir();
    StartDir = GetCurrentDir();
    // The search yields plain files only (no hidden names, FIFOs, devices or
    // folders); the viewer, which only tests existence, still shows such a file.
    // Releases packed on DOS or Windows name it in any case (FILE_ID.DIZ).
    const std::vector<std::string> Matches = FindFiles("file_id.diz", faArchive);
    if (Matches.empty()) {
        Header->SetCaption("Cant locate file_id.diz");
        return;
    }
    const auto Exact = std::find(Matches.begin(), Matches.end(), "file_id.diz");
    TTextFile File(Exact != Matches.end() ? *Exact : Matches.front());
    std::string Title = TrimSpaces(File.ReadLine());
    File.Close();
    // The title's bytes are text of the release's system, Windows-1252.
    Header->SetCaption(AnsiToUtf8(Title));
}

void TForm1::View(const std::string& FileName) {
    Memo1->Clear();
    const std::string Name = FindExistingName(FileName);
    if (Name.empty())
        return;
    ShowStep(TPageStep::Viewer);
    // The whole file is read before the view gets any of it, so a failure
    // part way leaves the view empty.
    std::vector<std::string> Lines = ReadTextLines(Name);
    for (std::string& Line : Lines)
        if (Line.empty())
            Line.push_back(' ');
    Memo1->AddLines(Lines);
}

void TForm1::But2Click(TObject*) {
    View("noc.nfo");
}

void TForm1::But3Click(TObject*) {
    View("file_id.diz");
}

void TForm1::But8Click(TObject*) {
    ShowStep(TPageStep::ViewerOk);
}
