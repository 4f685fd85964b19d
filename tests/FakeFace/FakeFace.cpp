/*
 * Provides a face that draws nothing and records every call. TFakeCanvas logs draw calls and
 * measures text by character count. Each fake windowed control registers with its TFakeForm and
 * calls its control's Shown hook when it becomes visible, and the form clears the controls' back
 * pointers when it dies. TFakeApplication runs posted actions from a queue. One static face set
 * serves every form, and ResetFakeFace clears its state between tests.
 */
#include "tests/FakeFace/FakeFace.h"

#include "Controls/TDirectoryListBox.h"
#include "Controls/TDriveComboBox.h"
#include "Platform/Utf8.h"

#include <algorithm>

namespace {

// Counts UTF-8 code points: continuation bytes (10xxxxxx) are skipped, so the two bytes of "é"
// count 1.
int Characters(const std::string& Text) {
    int Count = 0;
    for (char Byte : Text)
        Count += (static_cast<unsigned char>(Byte) & 0xC0) != 0x80;
    return Count;
}

int Scaled(int Pixels, const TFont& Font) {
    // Scales design pixels from 8 points with rounding: size 16 gives (7*16+4)/8 = 14, and size 10
    // gives 74/8 = 9.
    return (Pixels * Font.Size + 4) / 8;
}

} // namespace

void TFakeCanvas::Draw(int X, int Y, TPicture Picture) {
    // Only a corner is known for a picture, so its box is the degenerate rectangle at X, Y.
    Draws.push_back({TFakeDraw::TKind::Picture, {X, Y, X, Y}, Picture, {}, {}, TTextAlign::Left});
}

void TFakeCanvas::TextRect(const TRect& Box, const std::string& Text, const TFont& Font,
                           TTextAlign Align) {
    Draws.push_back({TFakeDraw::TKind::Text, Box, TPicture::Background, Text, Font, Align});
}

int TFakeCanvas::TextWidth(const std::string& Text, const TFont& Font) {
    return Characters(Text) * Scaled(Font.Name == TDesignFont::Title ? 10 : 7, Font);
}

int TFakeCanvas::TextHeight(const TFont& Font) {
    return Scaled(Font.Name == TDesignFont::Title ? 19 : 13, Font);
}

TFakeWindowed::~TFakeWindowed() {
    // Window is null when the form died first; otherwise removal keeps the form from touching a
    // destroyed control.
    if (Window)
        std::erase(Window->Children, this);
}

bool TFakeWindowed::Showing() const {
    return Visible && Window && Window->Visible;
}

void TFakeWindowed::SetVisibleFake(bool Value) {
    // Before is taken so OnShowing fires only on a change from not showing to showing, never while
    // the window is hidden.
    const bool Before = Showing();
    Visible = Value;
    // A hidden control loses the keyboard, as in every toolkit.
    if (!Value && Window && Window->FocusedChild == dynamic_cast<TWinControlFace*>(this))
        Window->FocusedChild = nullptr;
    if (!Before && Showing() && OnShowing)
        OnShowing();
}

TFakeFolderList::TFakeFolderList(TDirectoryListBox& Control) : Control(Control) {
    // this-> is needed because the constructor parameter Control shadows the member, and the
    // lambda captures only this.
    OnShowing = [this] { this->Control.Shown(); };
}

void TFakeFolderList::OpenRow(int Row) {
    // The highlight is set first because OpenHighlighted reads it back through HighlightedRow.
    Highlighted = Row;
    Control.OpenHighlighted();
}

TFakeDriveSelector::TFakeDriveSelector(TDriveComboBox& Control) : Control(Control) {
    OnShowing = [this] { this->Control.Shown(); };
}

void TFakeDriveSelector::Pick(int Row) {
    Chosen = Row;
    Control.Activated(Row);
}

TFakeForm::~TFakeForm() {
    for (TFakeWindowed* Child : Children)
        Child->Window = nullptr;
}

void TFakeForm::SetVisible(bool Value) {
    if (Value == Visible)
        return;
    Visible = Value;
    if (!Visible)
        return;
    // As a toolkit shows a window's children: in creation order.
    const std::vector<TFakeWindowed*> Now = Children;
    for (TFakeWindowed* Child : Now)
        if (Child->Visible && Child->OnShowing)
            Child->OnShowing();
}

template <typename TFake, typename... TArgs>
std::unique_ptr<TFake> TFakeForm::Adopt(TArgs&... Args) {
    // The fake is registered before it is returned; the caller owns it, and Children holds only
    // raw pointers.
    auto Fake = std::make_unique<TFake>(Args...);
    Fake->Window = this;
    Children.push_back(Fake.get());
    return Fake;
}

std::unique_ptr<TProgressBarFace> TFakeForm::CreateProgressBar(TProgressBar&) {
    return Adopt<TFakeProgressBar>();
}

std::unique_ptr<TFolderListFace> TFakeForm::CreateFolderList(TDirectoryListBox& Control) {
    return Adopt<TFakeFolderList>(Control);
}

std::unique_ptr<TDriveSelectorFace> TFakeForm::CreateDriveSelector(TDriveComboBox& Control) {
    return Adopt<TFakeDriveSelector>(Control);
}

std::unique_ptr<TEditFace> TFakeForm::CreateEdit(TEdit&) {
    return Adopt<TFakeEdit>();
}

std::unique_ptr<TTextViewFace> TFakeForm::CreateTextView(TOemTextView&) {
    return Adopt<TFakeTextView>();
}

void TFakeCanvas::FocusRect(const TRect& Box) {
    Draws.push_back(
        {TFakeDraw::TKind::FocusRect, Box, TPicture::Background, {}, {}, TTextAlign::Left});
}

void TFakeForm::AccessibleChanged(const TGraphicControl& Control, TAccessibleChange Change) {
    static const char* const Names[] = {"Focus", "Name", "Shown"};
    // Names is indexed by the enum value, so its order must match TAccessibleChange; the result
    // looks like "Lower.Focus".
    Accessible.push_back(Control.Name() + "." + Names[int(Change)]);
}

void TFakeForm::SetTaskbarProgress(TTaskbarState State, std::uint64_t Done, std::uint64_t Total) {
    static const char* const Names[] = {"None", "Normal", "Paused", "Error"};
    std::string Entry = Names[int(State)];
    if (State != TTaskbarState::None)
        Entry.append(" ").append(std::to_string(Done)).append("/").append(std::to_string(Total));
    Taskbar.push_back(Entry);
}

std::vector<TFakeDraw> TFakeForm::Paint() {
    // A fresh canvas per call keeps earlier paints out of the result.
    TFakeCanvas Canvas;
    Form.Paint(Canvas);
    return Canvas.Draws;
}

TFakeForm& FakeFormOf(const TForm& Form) {
    return dynamic_cast<TFakeForm&>(Form.Face());
}

void TFakeApplication::ProcessMessages() {
    ++ProcessCalls;
    // What is queued meanwhile waits for the next call, as with a real loop
    // that serves what was waiting when it was asked.
    std::deque<std::function<void()>> Now;
    // The swap takes a snapshot: actions posted while it runs go into the now-empty Queue and wait
    // for the next call.
    Now.swap(Queue);
    while (!Now.empty()) {
        std::function<void()> Action = std::move(Now.front());
        Now.pop_front();
        Action();
    }
}

void TFakeApplication::Run() {
    FQuit = false;
    Stalled = false;
    while (!FQuit) {
        // Run reads Queue directly, so actions posted during Run also run now; an empty queue
        // before QuitLoop ends with Stalled set.
        if (Queue.empty()) {
            Stalled = true;
            return;
        }
        std::function<void()> Action = std::move(Queue.front());
        Queue.pop_front();
        Action();
    }
}

namespace {

class TFakeFaceSet : public TFaceSet {
public:
    std::unique_ptr<TFormFace> CreateForm(TForm& Form) override {
        return std::make_unique<TFakeForm>(Form);
    }
    TMessageBoxFace& MessageBoxes() override { return Boxes; }
    TApplicationFace& Application() override { return App; }

    TFakeMessageBoxes Boxes;
    TFakeApplication App;
};

TFakeFaceSet& FakeFaces() {
    // A function-local static, built on first use and shared by every test in the process.
    static TFakeFaceSet Instance;
    return Instance;
}

} // namespace

TFaceSet& Faces() {
    return FakeFaces();
}

TFakeMessageBoxes& FakeBoxes() {
    return FakeFaces().Boxes;
}

TFakeApplication& FakeApplication() {
    return FakeFaces().App;
}

void ResetFakeFace() {
    // Assigning fresh objects clears the queue, counters, Stalled and the quit flag, and
    // references from Faces stay valid because the instance survives.
    FakeFaces().Boxes = TFakeMessageBoxes();
    FakeFaces().App = TFakeApplication();
}
