/*
 * Builds the installer window from the design table, keeps a typed pointer to each named control,
 * and wires mouse, focus, click and archive events to the window's handlers. Highlighting is
 * shared across the eight command captions: a move or focus onto one lights it white and turns the
 * other seven black, while a move over the background picture turns all of them black.
 * PageMismatch and ShowStep look controls up by the names in the page tables. Construction runs
 * control creation, then event binding, then sets Form1, then runs the creation step.
 */
#include "Installer/TForm1.h"

#include "Controls/TApplication.h"
#include "Controls/TDirectoryListBox.h"
#include "Controls/TDriveComboBox.h"
#include "Controls/TEdit.h"
#include "Controls/TImage.h"
#include "Controls/TOemTextView.h"
#include "Controls/TProgressBar.h"
#include "Controls/TTextCaption.h"

// Set by FormCreate and later by but5Click from the current directory.
std::string InstallDir;
std::string StartDir;
TForm1* Form1 = nullptr;

// A normal top-level window rather than the designed tool window (the face
// lists it in the taskbar), with only a close box, as designed.
TForm1::TForm1() : RAR(new TRAR) {
    // Order matters: BindEvents dereferences the pointers CreateControls fills, and Form1 is set
    // before the creation step runs.
    CreateControls();
    BindEvents();
    Form1 = this;
    try {
        FormCreate(this);
    } catch (...) {
        // An exception from the creation step is reported rather than thrown, so construction
        // still completes.
        ReportCurrentException();
    }
}

TForm1::~TForm1() {
    // Form1 is cleared only while it still names this window.
    if (Form1 == this)
        Form1 = nullptr;
    // RAR is owned by the window and deleted with it.
    delete RAR;
}

void TForm1::CreateControls() {
    SetCaption("Night Owl Crew Installer 1998 - code and art by the NOC crew");
    SetClientBounds(DesignLeft, DesignTop, DesignClientWidth, DesignClientHeight);

    // Each design row creates one control of its kind and, where a member matches, stores the
    // typed pointer there; captions are found by name after the loop.
    for (const TControlDesign& Design : FormDesign) {
        TControl* Control = nullptr;
        switch (Design.Kind) {
        case TControlKind::Picture:
            Control = Image1 = AddControl<TImage>(Design.Name, TPicture::Background);
            break;
        case TControlKind::TextCaption: {
            auto* Caption = AddControl<TTextCaption>(Design.Name);
            Caption->SetAutoSize(Design.AutoSize);
            // The title is white; the others start in the desktop's text colour
            // until the first highlighting makes them black.
            Caption->SetFont({Design.Font, 8, fsBold,
                              Design.Font == TDesignFont::Title ? clWhite : clWindowText});
            // A row with no text gets an empty caption.
            Caption->SetCaption(Design.Text ? Design.Text : "");
            Control = Caption;
            break;
        }
        case TControlKind::ProgressBar:
            Control = ProgressBar = AddControl<TProgressBar>(Design.Name);
            break;
        case TControlKind::FolderList:
            Control = DirectoryListBox1 = AddControl<TDirectoryListBox>(Design.Name);
            break;
        case TControlKind::DriveSelector:
            Control = DriveComboBox1 = AddControl<TDriveComboBox>(Design.Name);
            break;
        case TControlKind::TextEntry:
            Control = Edit1 = AddControl<TEdit>(Design.Name, Design.Text ? Design.Text : "");
            break;
        case TControlKind::TextView:
            Control = Memo1 = AddControl<TOemTextView>(Design.Name);
            break;
        }
        // These settings run after the kind-specific ones, so a caption designed with the Window
        // font ends up in a plain black 8-point font instead of the bold one set above.
        Control->SetBounds(Design.Left, Design.Top, Design.Width, Design.Height);
        if (Design.Font == TDesignFont::Window)
            Control->SetFont({Design.Font, 8, 0, clBlack});
        Control->SetVisible(Design.Shown);
        // Only controls that are TWinControl take a tab order.
        if (auto* Windowed = dynamic_cast<TWinControl*>(Control))
            Windowed->SetTabOrder(Design.TabOrder);
    }
    // The cast is unchecked: each name looked up here must name a TTextCaption in the design.
    auto Caption = [this](const char* Name) {
        return static_cast<TTextCaption*>(FindControl(Name));
    };
    But1 = Caption("But1");
    But2 = Caption("But2");
    But3 = Caption("But3");
    But4 = Caption("But4");
    but5 = Caption("but5");
    Header = Caption("Header");
    InsLabel = Caption("InsLabel");
    label1 = Caption("label1");
    but6 = Caption("but6");
    But7 = Caption("But7");
    But8 = Caption("But8");
    // The commands take the keyboard; Escape stops a run and leaves the viewer.
    for (TTextCaption* Command : {But1, But2, But3, But4, but5, but6, But7, But8})
        Command->SetTabStop(true);
    but6->SetCancel(true);
    But8->SetCancel(true);
}

void TForm1::BindEvents() {
    using namespace std::placeholders;
    // Each handler is bound to this window; the four placeholders pass on the sender, shift state
    // and position.
    Image1->OnMouseMove = std::bind(&TForm1::Image1MouseMove, this, _1, _2, _3, _4);
    But1->OnMouseMove = std::bind(&TForm1::But1MouseMove, this, _1, _2, _3, _4);
    But2->OnMouseMove = std::bind(&TForm1::But2MouseMove, this, _1, _2, _3, _4);
    But3->OnMouseMove = std::bind(&TForm1::But3MouseMove, this, _1, _2, _3, _4);
    But4->OnMouseMove = std::bind(&TForm1::But4MouseMove, this, _1, _2, _3, _4);
    but5->OnMouseMove = std::bind(&TForm1::but5MouseMove, this, _1, _2, _3, _4);
    but6->OnMouseMove = std::bind(&TForm1::but6MouseMove, this, _1, _2, _3, _4);
    But7->OnMouseMove = std::bind(&TForm1::But7MouseMove, this, _1, _2, _3, _4);
    But8->OnMouseMove = std::bind(&TForm1::But8MouseMove, this, _1, _2, _3, _4);
    // A command taking the keyboard is lit as by a move onto it.
    for (TTextCaption* Command : {But1, But2, But3, But4, but5, but6, But7, But8})
        Command->OnEnter = [Move = Command->OnMouseMove](TObject* Sender) {
            Move(Sender, 0, 0, 0);
        };
    But1->OnClick = std::bind(&TForm1::But1Click, this, _1);
    But2->OnClick = std::bind(&TForm1::But2Click, this, _1);
    But3->OnClick = std::bind(&TForm1::But3Click, this, _1);
    But4->OnClick = std::bind(&TForm1::But4Click, this, _1);
    but5->OnClick = std::bind(&TForm1::but5Click, this, _1);
    but6->OnClick = std::bind(&TForm1::but6Click, this, _1);
    But7->OnClick = std::bind(&TForm1::But7Click, this, _1);
    But8->OnClick = std::bind(&TForm1::But8Click, this, _1);
    label1->OnClick = std::bind(&TForm1::Button2Click, this, _1);
    label1->OnMouseMove = std::bind(&TForm1::label1MouseMove, this, _1, _2, _3, _4);
    label1->OnMouseDown = std::bind(&TForm1::label1MouseDown, this, _1, _2, _3, _4, _5);
    label1->OnMouseUp = std::bind(&TForm1::label1MouseUp, this, _1, _2, _3, _4, _5);

    RAR->OnProcessData = std::bind(&TForm1::RARProcessData, this, _1, _2, _3, _4);
    RAR->OnVolumeChange = std::bind(&TForm1::VolumeChange, this, _1, _2, _3);
    RAR->OnError = std::bind(&TForm1::RARError, this, _1, _2);
    RAR->OnComment = std::bind(&TForm1::RARComment, this, _1, _2);
    RAR->OnListFile = std::bind(&TForm1::RARListFile, this, _1, _2);
    RAR->OnExtracting = std::bind(&TForm1::RARExtracting, this, _1, _2);
    RAR->OnExtract = std::bind(&TForm1::RARExtract, this, _1, _2, _3);
    RAR->OnTested = std::bind(&TForm1::RARTested, this, _1, _2, _3);
    RAR->OnReqPassword = std::bind(&TForm1::RARReqPassword, this, _1, _2, _3);
    RAR->OnRename = std::bind(&TForm1::RARRename, this, _1, _2, _3);
}

std::string TForm1::PageMismatch(TPage Page) const {
    // Example: if Edit1 is shown where the page hides it and Memo1 does not exist, the result is
    // "Edit1, Memo1", in PageTable's order.
    std::string Wrong;
    for (const TPageRow& Row : PageTable) {
        const TControl* Control = FindControl(Row.Name);
        // A name with no control counts as a mismatch.
        if (!Control || Control->Visible() != Row.Shown[size_t(Page)])
            Wrong += (Wrong.empty() ? "" : ", ") + std::string(Row.Name);
    }
    return Wrong;
}

void TForm1::ShowStep(TPageStep Step) {
    for (const TPageStepRow& Row : PageSteps) {
        const TShowControl Show = Row.Show[size_t(Step)];
        // Keep leaves the control as it is; every other name in PageSteps must name an existing
        // control.
        if (Show != TShowControl::Keep)
            FindControl(Row.Name)->SetVisible(Show == TShowControl::Show);
    }
}

void TForm1::Color(int Number) {
    // Array order ties Number to a caption: 1 to 5 are But1 to but5, 6 is but6, 7 and 8 are But7
    // and But8; 0 or any other value lights none.
    TTextCaption* const Captions[] = {But1, But2, But3, But4, but5, but6, But7, But8};
    for (int Index = 0; Index < 8; ++Index) {
        Captions[Index]->SetFontColor(Index + 1 == Number ? clWhite : clBlack);
        // Size and style are reset on each call along with the colour.
        Captions[Index]->SetFontSize(8);
        Captions[Index]->SetFontStyle(fsBold);
    }
}

void TForm1::Image1MouseMove(TObject*, TShiftState, int, int) {
    // A move over the background clears every highlight.
    Color(0);
}
void TForm1::But1MouseMove(TObject*, TShiftState, int, int) {
    Color(1);
}
void TForm1::But2MouseMove(TObject*, TShiftState, int, int) {
    Color(2);
}
void TForm1::But3MouseMove(TObject*, TShiftState, int, int) {
    Color(3);
}
void TForm1::But4MouseMove(TObject*, TShiftState, int, int) {
    Color(4);
}
void TForm1::but5MouseMove(TObject*, TShiftState, int, int) {
    Color(5);
}
void TForm1::but6MouseMove(TObject*, TShiftState, int, int) {
    Color(6);
}
void TForm1::But7MouseMove(TObject*, TShiftState, int, int) {
    Color(7);
}
void TForm1::But8MouseMove(TObject*, TShiftState, int, int) {
    Color(8);
}

void TForm1::Close() {
    // Only a termination request; the window is not destroyed here.
    Application().Terminate();
}
