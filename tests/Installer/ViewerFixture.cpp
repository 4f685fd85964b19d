/*
 * Sets each viewer test in its own release folder: SetUp saves the current folder, makes Release
 * current and sends every message box into Shown. CreateForm builds the window, so its creation
 * step runs in the folder current at the call. TearDown destroys the window while the hook still
 * records, then unhooks and restores the saved folder.
 */
#include "tests/Installer/ViewerFixture.h"

#include "Controls/TOemTextView.h"
#include "Controls/TTextCaption.h"
#include "Platform/Directory.h"
#include "tests/Faces/FakeMessageBoxes.h"
#include "tests/FakeFace/FakeFace.h"

#include <unistd.h>

void TViewerFixture::SetUp() {
    FSavedDir = GetCurrentDir();
    SetCurrentDir(Release.Path());
    RecordMessageBoxes([this](const TMessageBoxRequest& Request) { Shown.push_back(Request); });
}

void TViewerFixture::TearDown() {
    Form.reset();
    RecordMessageBoxes({});
    SetCurrentDir(FSavedDir);
}

void TViewerFixture::CreateForm() {
    // The old window is destroyed before the new one is built, so two never exist at once.
    Form.reset();
    Form = std::make_unique<TForm1>();
    Form->Show();
}

std::vector<std::string> TViewerFixture::MemoLines() const {
    const std::vector<std::string>& Lines = Form->Memo1->Lines();
    // Compared as a whole: a failure must not print megabytes.
    EXPECT_TRUE(FakeOf<TFakeTextView>(*Form->Memo1).Lines == Lines)
        << "the text view's face shows other lines than Memo1 holds";
    return Lines;
}

std::string TViewerFixture::HeaderText() const {
    return Form->Header->Caption();
}

void TViewerFixture::Click(const TControl* Caption) {
    // Two pixels inside the caption's corner, so both the press and the release land on it and the
    // form routes them as one click.
    const int X = Caption->Left() + 2, Y = Caption->Top() + 2;
    Form->MouseDown(TMouseButton::mbLeft, ssLeft, X, Y);
    Form->MouseUp(TMouseButton::mbLeft, 0, X, Y);
}
