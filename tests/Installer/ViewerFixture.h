#pragma once

// A release folder made current before the window is created (so it becomes
// StartDir), the window itself, and the error reports and message boxes it
// showed, recorded through the test seam instead of being shown.

#include "Installer/TForm1.h"
#include "Installer/TMessageBox.h"
#include "tests/support/TempDir.h"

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
    // Memo1's lines, each turned back from its glyphs to the file's bytes.
    std::vector<std::string> MemoLines() const;
    std::string HeaderText() const;

    TTempDir Release;
    std::unique_ptr<TForm1> Form;
    std::vector<TMessageBoxRequest> Shown;

private:
    std::string FSavedDir;
};

// Permission bits do not deny root. Run as root, this runs the current test
// again in a child process as an unprivileged user, checks that it passed
// and returns true: the caller then returns. Otherwise it returns false and
// the caller runs its body, where unreadable files are unreadable.
bool RanAsUnprivilegedChild();
