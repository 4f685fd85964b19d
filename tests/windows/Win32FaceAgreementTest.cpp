// The cases every face must agree on, played on the Win32 face under Wine
// with real window messages and keyboard input (Win32WindowFixture.h).
#include "Win32WindowFixture.h"

#include "tests/support/Rar4Writer.h"

namespace {

// The release of WriteSmallRelease (which needs the rar command), written by
// the RAR 4 writer: its file_id.diz, noc.nfo and release.rar with a comment.
void WriteSmallRar4Release(const std::string& Folder) {
    WriteFile(Folder + "/file_id.diz", "  Demo Release 1.0  \r\nA demo.\r\n");
    WriteFile(Folder + "/noc.nfo", "\xDB\xDB noc \xDB\xDB\r\n");
    WriteRar4(Folder + "/release.rar", {{"payload.txt", SampleBytes(70000)}, {"note.txt", "hello"}},
              {.Comment = "Release comment"});
}

class Win32FaceAgreement : public Win32WindowFixture,
                           public testing::WithParamInterface<TAgreementCase> {
protected:
    TTempDir Target;
};

} // namespace

TEST_P(Win32FaceAgreement, AgreesWithTheRules) {
    WriteSmallRar4Release(Folder.Path());
    Open();
    if (HasFatalFailure())
        return;
    InstallDir = Target.Path();
    // The pointer starts away from every caption.
    PostMessageW(Window, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    Application().ProcessMessages();
    TWin32Driver Face(Window);
    PlayAgreementCase(*Form, Face, GetParam(), Boxes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32FaceAgreement, testing::ValuesIn(AgreementCases()));
