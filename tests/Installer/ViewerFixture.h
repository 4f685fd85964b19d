#pragma once

// A release folder made current before the window is created (so it becomes
// StartDir), the window itself, and the error reports and message boxes it
// showed, recorded through the test seam instead of being shown.

#include "Controls/TMessageBox.h"
#include "Installer/TForm1.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class TViewerFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the window; its creation step runs in Release.
    void CreateForm();
    // The lines Memo1 holds, as bytes; checks that its face was given the same.
    std::vector<std::string> MemoLines() const;
    std::string HeaderText() const;
    // The user clicks a caption, as the window's face hands the click on.
    void Click(const TControl* Caption);

    TTempDir Release;
    std::unique_ptr<TForm1> Form;
    std::vector<TMessageBoxRequest> Shown;

private:
    std::string FSavedDir;
};
