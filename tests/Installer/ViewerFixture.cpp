#include "tests/Installer/ViewerFixture.h"

#include "Installer/TOemTextView.h"
#include "Installer/TTextCaption.h"
#include "Platform/CodePage.h"
#include "Platform/Directory.h"

#include <QTextBlock>

#include <map>
#include <unistd.h>

void TViewerFixture::SetUp() {
    FSavedDir = GetCurrentDir();
    SetCurrentDir(Release.Path());
    SetMessageBoxHook([this](const TMessageBoxRequest& Request) { Shown.push_back(Request); });
}

void TViewerFixture::TearDown() {
    Form.reset();
    SetMessageBoxHook({});
    SetCurrentDir(FSavedDir);
}

void TViewerFixture::CreateForm() {
    Form = std::make_unique<TForm1>();
    Form->show();
}

std::vector<std::string> TViewerFixture::MemoLines() const {
    static const std::map<char16_t, char> Bytes = [] {
        std::map<char16_t, char> Map;
        for (int Byte = 255; Byte > 0; --Byte)
            Map[OemToUnicode(static_cast<unsigned char>(Byte))] = static_cast<char>(Byte);
        return Map;
    }();
    std::vector<std::string> Lines;
    for (QTextBlock Block = Form->Memo1->document()->firstBlock(); Block.isValid();
         Block = Block.next()) {
        std::string Line;
        for (QChar Char : Block.text()) {
            // Files of very many lines keep several lines to a paragraph.
            if (Char == QChar::LineSeparator) {
                Lines.push_back(Line);
                Line.clear();
                continue;
            }
            auto Found = Bytes.find(Char.unicode());
            Line += Found != Bytes.end() ? Found->second : '?';
        }
        Lines.push_back(Line);
    }
    return Lines;
}

std::string TViewerFixture::HeaderText() const {
    return Form->Header->Caption().toStdString();
}

bool RanAsUnprivilegedChild() {
    if (geteuid() != 0)
        return false;
    char Executable[4096];
    ssize_t Length = readlink("/proc/self/exe", Executable, sizeof(Executable) - 1);
    if (Length <= 0) {
        ADD_FAILURE() << "cannot find the test program";
        return true;
    }
    Executable[Length] = '\0';
    const testing::TestInfo* Test = testing::UnitTest::GetInstance()->current_test_info();
    std::string Command =
        std::string("cd / && setpriv --reuid=65534 --regid=65534 --clear-groups '") + Executable +
        "' --gtest_filter='" + Test->test_suite_name() + "." + Test->name() + "'";
    EXPECT_EQ(RunCommand(Command), 0) << "the unprivileged run failed: " << Command;
    return true;
}
