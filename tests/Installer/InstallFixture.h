#pragma once

// A release folder, a destination and a window for tests of the installation
// run: the window is created with the release folder as current directory (so
// it becomes StartDir), installs into the destination, answers its message
// boxes through the test seam, and records what it showed entry by entry.

#include "Installer/TForm1.h"
#include "Installer/TMessageBox.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the window showed for one entry: label1's caption and the bar's
// values right after the entry began, the bar's positions after each data
// block, and the bar when the entry was done.
struct TInstallEntryView {
    std::string Caption;
    int Minimum = 0;
    int Maximum = 0;
    int StartValue = 0;
    std::vector<int> Values;
    int EndValue = 0;
    int EndMaximum = 0;
    bool Result = false;
};

class TInstallFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Texts of the message boxes shown, in order.
    std::vector<std::string> Boxes() const;

    TTempDir Source;
    TTempDir Release;
    TTempDir Target;
    std::unique_ptr<TForm1> Form;

    // "box <text>" and "entry <caption>" in the order they happened.
    std::vector<std::string> Log;
    std::vector<TInstallEntryView> Entries;
    // Run by the seam after recording a box, and after the window handled
    // the start of an entry.
    std::function<void(TMessageBoxRequest& Request)> OnBox;
    std::function<void(const RARHeaderData& Header)> AfterEntryBegins;

private:
    std::string FSavedDir;
};
