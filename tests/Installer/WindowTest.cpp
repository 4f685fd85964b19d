// The window as created: its place, design values, stacking, tab order,
// fonts, what it paints and its event bindings; the application title;
// message boxes, the error report and closing. What Qt makes of these (window
// flags, real fonts, pixels, real boxes) is in tests/Faces/Qt/QtWindowTest.cpp.
#include "WindowFixture.h"

#include "Controls/TApplication.h"
#include "Platform/IOError.h"
#include "tests/Faces/FakeMessageBoxes.h"

#include <string>
#include <utility>

// A fixed client area at the designed place, opened on the main page.
TEST_F(WindowFixture, StartsOnTheMainPageAtTheDesignedPlace) {
    Open();
    EXPECT_EQ(Form1, Form.get());
    EXPECT_EQ(Window().ClientBounds, (TRect{269, 111, 269 + 505, 111 + 289}));
    EXPECT_EQ(Form->ClientBounds(), Window().ClientBounds);
    EXPECT_TRUE(Window().Visible);
    EXPECT_EQ(Window().Caption.rfind("Night Owl Crew Installer 1998 ", 0), 0u) << Window().Caption;
    EXPECT_GT(Window().Caption.size(), 30u);
    EXPECT_EQ(Form->PageMismatch(TPage::Main), std::string());
    EXPECT_EQ(InstallDir, "/tmp");
    EXPECT_EQ(StartDir, Folder.Path());
    // A folder without the release files still opens quietly.
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(WindowFixture, ControlsStandAtTheirDesignValues) {
    Open();
    for (const TControlDesign& Design : FormDesign) {
        SCOPED_TRACE(Design.Name);
        TControl* Control = Form->FindControl(Design.Name);
        ASSERT_NE(Control, nullptr);
        EXPECT_EQ(Control->Left(), Design.Left);
        EXPECT_EQ(Control->Top(), Design.Top);
        EXPECT_EQ(Control->Visible(), Design.Shown);
        const bool AutoSized = Design.Kind == TControlKind::TextCaption && Design.AutoSize;
        if (!AutoSized) {
            EXPECT_EQ(Control->Width(), Design.Width);
            EXPECT_EQ(Control->Height(), Design.Height);
        }
        // A windowed control's face got the same place and shown state.
        if (auto* Windowed = dynamic_cast<TWinControl*>(Control)) {
            const auto& Fake = dynamic_cast<const TFakeWindowed&>(Windowed->Face());
            EXPECT_EQ(Fake.Bounds, Control->BoundsRect());
            EXPECT_EQ(Fake.Visible, Design.Shown);
        }
    }
    EXPECT_EQ(Form->Edit1->Text(), "Enter new dirname here...");
    EXPECT_EQ(Form->label1->Caption(), "thryrtyryry");
    EXPECT_EQ(Form->InsLabel->Caption(), "Installing to /tmp");
    EXPECT_EQ(Form->But3->Caption(), "View file_id.diz");
    EXPECT_EQ(Form->ProgressBar->Min(), 0);
    EXPECT_EQ(Form->ProgressBar->Max(), 100);
    EXPECT_EQ(Form->ProgressBar->Position(), 0);
    const auto& Bar = FakeOf<TFakeProgressBar>(*Form->ProgressBar);
    EXPECT_EQ(Bar.Min, 0);
    EXPECT_EQ(Bar.Max, 100);
    EXPECT_EQ(Bar.Position, 0);
    EXPECT_NE(dynamic_cast<TImage*>(Form->FindControl("Image1")), nullptr);
    EXPECT_EQ(Form->Image1->Picture(), TPicture::Background);
    EXPECT_NE(dynamic_cast<TProgressBar*>(Form->FindControl("ProgressBar")), nullptr);
    EXPECT_NE(dynamic_cast<TDirectoryListBox*>(Form->FindControl("DirectoryListBox1")), nullptr);
    EXPECT_NE(dynamic_cast<TDriveComboBox*>(Form->FindControl("DriveComboBox1")), nullptr);
    EXPECT_NE(dynamic_cast<TEdit*>(Form->FindControl("Edit1")), nullptr);
    EXPECT_NE(dynamic_cast<TOemTextView*>(Form->FindControl("Memo1")), nullptr);
}

// Every caption is bold at the designed 8 points; auto-sized ones take the
// size of their text as the face measures it. The title is white, the others
// start in the desktop's text colour; the input controls use the window font.
TEST_F(WindowFixture, CaptionsUseTheDesignedFontsAndTheSizeOfTheirText) {
    Open();
    TFakeCanvas& Measure = Window().Measure;
    for (const TControlDesign& Design : FormDesign) {
        if (Design.Kind != TControlKind::TextCaption)
            continue;
        SCOPED_TRACE(Design.Name);
        const auto* Caption = static_cast<TTextCaption*>(Form->FindControl(Design.Name));
        const TFont& Font = Caption->Font();
        EXPECT_EQ(Font.Name, Design.Font);
        EXPECT_EQ(Font.Size, 8);
        EXPECT_EQ(Font.Style, TFontStyles(fsBold));
        EXPECT_EQ(Font.Color, Caption == Form->Header ? clWhite : clWindowText);
        EXPECT_EQ(Caption->AutoSize(), Design.AutoSize);
        if (Design.AutoSize) {
            EXPECT_EQ(Caption->Width(), Measure.TextWidth(Caption->Caption(), Font));
            EXPECT_EQ(Caption->Height(), Measure.TextHeight(Font));
        }
    }
    EXPECT_EQ(Form->Header->Font().Name, TDesignFont::Title);
    EXPECT_EQ(Form->But1->Font().Name, TDesignFont::Caption);
    for (TWinControl* Input : std::initializer_list<TWinControl*>{
             Form->DirectoryListBox1, Form->DriveComboBox1, Form->Edit1}) {
        SCOPED_TRACE(Input->Name());
        EXPECT_EQ(Input->Font(), (TFont{TDesignFont::Window, 8, 0, clBlack}));
        EXPECT_EQ(dynamic_cast<const TFakeWindowed&>(Input->Face()).Font, Input->Font());
    }
}

TEST_F(WindowFixture, StackingFollowsTheDesign) {
    Open();
    // Creation order is stacking order: later controls lie above earlier ones.
    std::vector<std::string> Order;
    for (const auto& Control : Form->Controls())
        Order.push_back(Control->Name());
    std::vector<std::string> Designed;
    for (const TControlDesign& Design : FormDesign)
        Designed.push_back(Design.Name);
    EXPECT_EQ(Order, Designed);
    // The faces of the windowed controls were created in that order too.
    std::vector<TFakeWindowed*> Windowed;
    for (const auto& Control : Form->Controls())
        if (auto* Input = dynamic_cast<TWinControl*>(Control.get()))
            Windowed.push_back(&dynamic_cast<TFakeWindowed&>(Input->Face()));
    EXPECT_EQ(Window().Children, Windowed);
}

// The picture is drawn at natural size from the corner, below everything;
// then each shown caption, bottom to top, in its box and font.
TEST_F(WindowFixture, PaintDrawsThePictureThenTheShownCaptionsInOrder) {
    Open();
    const std::vector<TFakeDraw> Draws = Window().Paint();
    ASSERT_FALSE(Draws.empty());
    EXPECT_EQ(Draws[0].Kind, TFakeDraw::TKind::Picture);
    EXPECT_EQ(Draws[0].Picture, TPicture::Background);
    EXPECT_EQ(Draws[0].Box.Left, 0);
    EXPECT_EQ(Draws[0].Box.Top, 0);
    std::vector<std::string> Texts;
    for (size_t Index = 1; Index < Draws.size(); ++Index) {
        const TFakeDraw& Draw = Draws[Index];
        ASSERT_EQ(Draw.Kind, TFakeDraw::TKind::Text);
        Texts.push_back(Draw.Text);
    }
    const std::vector<std::string> Shown = {"Install",
                                            "View noc.nfo",
                                            "View file_id.diz",
                                            "Destination",
                                            "Cant locate file_id.diz",
                                            "Installing to /tmp"};
    EXPECT_EQ(Texts, Shown);
    // Each text goes in its caption's box, in its font, aligned as it sizes.
    size_t Next = 1;
    for (const auto& Control : Form->Controls()) {
        const auto* Caption = dynamic_cast<const TTextCaption*>(Control.get());
        if (!Caption || !Caption->Visible())
            continue;
        ASSERT_LT(Next, Draws.size());
        SCOPED_TRACE(Caption->Name());
        EXPECT_EQ(Draws[Next].Box, Caption->BoundsRect());
        EXPECT_EQ(Draws[Next].Font, Caption->Font());
        EXPECT_EQ(Draws[Next].Align, TTextAlign::Left);
        ++Next;
    }
    // label1, the one fixed-size caption, centres its text.
    Form->label1->Show();
    const std::vector<TFakeDraw> Installing = Window().Paint();
    bool Found = false;
    for (const TFakeDraw& Draw : Installing)
        if (Draw.Kind == TFakeDraw::TKind::Text && Draw.Text == "thryrtyryry") {
            Found = true;
            EXPECT_EQ(Draw.Box, (TRect{72, 192, 72 + 225, 192 + 13}));
            EXPECT_EQ(Draw.Align, TTextAlign::Center);
        }
    EXPECT_TRUE(Found);
}

TEST_F(WindowFixture, ArchiveEventsAreBoundExceptTesting) {
    Open();
    TRAR& RAR = *Form->RAR;
    EXPECT_TRUE(RAR.OnProcessData && RAR.OnVolumeChange && RAR.OnError && RAR.OnComment &&
                RAR.OnListFile && RAR.OnExtracting && RAR.OnExtract && RAR.OnTested &&
                RAR.OnReqPassword);
    EXPECT_FALSE(RAR.OnTesting);
}

TEST(ApplicationTitle, ComesFromTheExecutableName) {
    const std::pair<const char*, const char*> Rows[] = {
        {"SETUP.EXE", "Setup"},
        {"/opt/release/INSTALL.EXE", "Install"},
        {"/usr/local/bin/InstallPr", "Installpr"},
        {"noc.setup.bin", "noc"},
        {"iNSTALL", "install"},
        {"/x/ÉCLAIR.EXE", "Éclair"},
        {".hidden", ""},
    };
    for (const auto& [Path, Title] : Rows)
        EXPECT_EQ(TApplication::TitleFromPath(Path), Title) << Path;
}

TEST(ErrorReport, AppendsFullStopAfterCharactersAboveIt) {
    const std::pair<const char*, const char*> Rows[] = {
        {"File not found", "File not found."},
        {"I/O error 32", "I/O error 32."},
        {"Already ends.", "Already ends."},
        {"Closed (5)", "Closed (5)"},
        {"Dash -", "Dash -"},
        {"Slash /", "Slash /."},
        {"Grüße", "Grüße."},
        {"", ""},
    };
    for (const auto& [Message, Shown] : Rows)
        EXPECT_EQ(TApplication::ErrorReportText(Message), Shown) << Message;
}

TEST_F(WindowFixture, MessageBoxesCarryTheirKindsCaption) {
    const std::pair<TMessageKind, const char*> Rows[] = {
        {TMessageKind::Information, "Information"},
        {TMessageKind::Warning, "Warning"},
        {TMessageKind::Error, "Error"},
    };
    for (const auto& [Kind, Caption] : Rows)
        ShowMessageBox("Text", Kind);
    ASSERT_EQ(Boxes.size(), 3u);
    for (size_t Index = 0; Index < 3; ++Index) {
        EXPECT_EQ(Boxes[Index].Text, "Text");
        EXPECT_EQ(Boxes[Index].Caption, Rows[Index].second);
        EXPECT_EQ(Boxes[Index].Kind, Rows[Index].first);
        EXPECT_FALSE(Boxes[Index].ErrorReport);
        EXPECT_FALSE(Boxes[Index].CanCancel);
    }
    // Without a hook they go to the face's boxes, one OK each.
    RecordMessageBoxes({});
    ShowMessageBox("Cannot create directory", TMessageKind::Warning);
    ASSERT_EQ(FakeBoxes().Shown.size(), 1u);
    EXPECT_EQ(FakeBoxes().Shown[0].Text, "Cannot create directory");
    EXPECT_EQ(FakeBoxes().Shown[0].Caption, "Warning");
    EXPECT_EQ(FakeBoxes().Shown[0].Kind, TMessageKind::Warning);
    EXPECT_FALSE(FakeBoxes().Shown[0].CanCancel);
    EXPECT_EQ(Boxes.size(), 3u);
}

TEST_F(WindowFixture, ExceptionFromAHandlerBecomesTheErrorReportAndItsChangesStay) {
    Open();
    Form->But2->OnClick = [this](TObject*) {
        Form->But1->Hide();
        throw EInOutError(2);
    };
    ClickAt(On(Form->But2));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "File not found.");
    EXPECT_EQ(Boxes[0].Caption, Application().Title());
    EXPECT_FALSE(Boxes[0].Caption.empty());
    EXPECT_EQ(Boxes[0].Kind, TMessageKind::Error);
    EXPECT_TRUE(Boxes[0].ErrorReport);
    EXPECT_FALSE(Form->But1->Visible());
    // The report let go of the mouse, in the form and in the toolkit.
    EXPECT_EQ(Form->Captured(), nullptr);
    EXPECT_GE(FakeApplication().MouseReleases, 1);

    // The window goes on handling input.
    int Clicks = 0;
    Form->But3->OnClick = [&](TObject*) { ++Clicks; };
    ClickAt(On(Form->But3));
    EXPECT_EQ(Clicks, 1);
}

// A box is modal: while it is open the message loop runs inside it, and a
// termination request taken there closes it. After that no box shows.
TEST_F(WindowFixture, TerminationClosesTheOpenBoxAndEveryLaterOne) {
    Open();
    RecordMessageBoxes({});
    int OpenWhenTaken = -1;
    Application().Terminate();
    FakeApplication().Post([&] { OpenWhenTaken = FakeBoxes().OpenBoxes; });
    ShowMessageBox("Insert disk with a.part2.rar", TMessageKind::Information);
    ASSERT_EQ(FakeBoxes().Shown.size(), 1u);
    EXPECT_EQ(OpenWhenTaken, 1);
    EXPECT_EQ(FakeBoxes().CloseAllCalls, 1);
    EXPECT_EQ(FakeBoxes().OpenBoxes, 0);
    EXPECT_TRUE(Application().Terminated());

    // Later boxes and error reports return at once without showing anything.
    ShowMessageBox("Comment present", TMessageKind::Information);
    Application().ShowException("File not found");
    EXPECT_FALSE(ShowRetryBox("Insert disk with a.part2.rar"));
    EXPECT_EQ(FakeBoxes().Shown.size(), 1u);
    int Recorded = 0;
    RecordMessageBoxes([&](const TMessageBoxRequest&) { ++Recorded; });
    ShowMessageBox("Comment present", TMessageKind::Information);
    Application().ShowException("File not found");
    EXPECT_FALSE(ShowRetryBox("Insert disk with a.part2.rar"));
    EXPECT_EQ(Recorded, 0);
}

// The volume prompt must let a user who does not have the volume out: OK
// looks again, Cancel (or anything else that closes the box) gives up.
TEST_F(WindowFixture, RetryBoxOffersOkAndAWayToGiveUp) {
    Open();
    RecordMessageBoxes({});
    FakeBoxes().Answers = {true, false};
    EXPECT_TRUE(ShowRetryBox("Insert disk with a.part2.rar"));
    EXPECT_FALSE(ShowRetryBox("Insert disk with a.part2.rar"));
    ASSERT_EQ(FakeBoxes().Shown.size(), 2u);
    for (const TMessageBoxRequest& Request : FakeBoxes().Shown) {
        EXPECT_EQ(Request.Text, "Insert disk with a.part2.rar");
        EXPECT_EQ(Request.Caption, "Information");
        EXPECT_EQ(Request.Kind, TMessageKind::Information);
        EXPECT_TRUE(Request.CanCancel);
        EXPECT_FALSE(Request.ErrorReport);
    }
    // A hook answers Cancel by setting Cancelled.
    std::vector<bool> Offered;
    RecordMessageBoxes([&](TMessageBoxRequest& Request) {
        Offered.push_back(Request.CanCancel);
        Request.Cancelled = Offered.size() == 2;
    });
    EXPECT_TRUE(ShowRetryBox("Insert disk with a.part2.rar"));
    EXPECT_FALSE(ShowRetryBox("Insert disk with a.part2.rar"));
    EXPECT_EQ(Offered, (std::vector<bool>{true, true}));

    // A close request closes the box, even one answered OK, and it gives up;
    // so does every later one, without a box.
    RecordMessageBoxes({});
    FakeBoxes().Answers = {true};
    Application().Terminate();
    EXPECT_FALSE(ShowRetryBox("Insert disk with a.part2.rar"));
    EXPECT_EQ(FakeBoxes().Shown.size(), 3u);
    EXPECT_FALSE(ShowRetryBox("Insert disk with a.part2.rar"));
    EXPECT_EQ(FakeBoxes().Shown.size(), 3u);
}

TEST_F(WindowFixture, ClosingAsksTheApplicationToEndAndKeepsTheWindow) {
    Open();
    Form->CloseRequest();
    EXPECT_TRUE(Window().Visible);
    // The request is queued; the loop takes it and ends.
    EXPECT_FALSE(Application().Terminated());
    EXPECT_TRUE(RunMainLoop());
    EXPECT_TRUE(Application().Terminated());
    EXPECT_TRUE(Window().Visible);
    EXPECT_TRUE(Form->Visible());
    // A loop asked for after the end returns at once.
    FakeApplication().Stalled = false;
    EXPECT_TRUE(RunMainLoop());
}

TEST_F(WindowFixture, MainLoopRunsUntilTheWindowIsClosed) {
    Open();
    int Clicks = 0;
    Form->But3->OnClick = [&](TObject*) { ++Clicks; };
    // Input alone does not end the loop: it would wait for more.
    FakeApplication().Post([&] { ClickAt(On(Form->But3)); });
    EXPECT_FALSE(RunMainLoop());
    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(Application().Terminated());

    FakeApplication().Post([&] {
        ClickAt(On(Form->But3));
        Form->CloseRequest();
    });
    EXPECT_TRUE(RunMainLoop());
    EXPECT_EQ(Clicks, 2);
    EXPECT_TRUE(Application().Terminated());
}
