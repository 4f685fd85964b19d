#pragma once

// The part of a window test that does not depend on the face: a fresh
// temporary folder made current, every message box recorded instead of
// shown, and the window, made by the face's own fixture.

#include "Controls/TApplication.h"
#include "Controls/TDirectoryListBox.h"
#include "Controls/TDriveComboBox.h"
#include "Controls/TEdit.h"
#include "Controls/TImage.h"
#include "Controls/TMessageBox.h"
#include "Controls/TOemTextView.h"
#include "Controls/TProgressBar.h"
#include "Controls/TTextCaption.h"
#include "Installer/TForm1.h"
#include "Platform/Directory.h"
#include "tests/Faces/FakeMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class WindowFolderFixture : public testing::Test {
protected:
    void SetUp() override {
        PreviousDir = GetCurrentDir();
        SetCurrentDir(Folder.Path());
        RecordMessageBoxes([this](const TMessageBoxRequest& Request) { Boxes.push_back(Request); });
    }
    void TearDown() override {
        Form.reset();
        RecordMessageBoxes({});
        Application().ClearTermination();
        SetCurrentDir(PreviousDir);
    }

    // The eight command captions in highlight order.
    std::vector<TTextCaption*> Commands() const {
        return {Form->But1, Form->But2, Form->But3, Form->But4,
                Form->but5, Form->but6, Form->But7, Form->But8};
    }

    TTempDir Folder;
    std::string PreviousDir;
    std::vector<TMessageBoxRequest> Boxes;
    std::unique_ptr<TForm1> Form;
};
