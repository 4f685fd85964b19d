// InstallPr.exe as a screen reader sees it: a client in this process finds
// the window of the program running in another, reads its children through
// MSAA, checks them against the design table, and installs the sample release
// by pressing captions through MSAA alone (the message boxes answered with
// their OK buttons). The files installed are compared with what `unrar x`
// unpacked from the same archives (wine_tests.sh makes both beforehand).
#include "MsaaClient.h"
#include "WineArchives.h"

#include "Installer/FormDesign.h"
#include "Platform/CodePage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The sample release's folder, with InstallPr.exe beside the archives, and
// the folder `unrar x` unpacked it into (wine_tests.sh prepares both).
fs::path FolderNamed(const char* Variable) {
    const char* Folder = std::getenv(Variable);
    return Folder ? fs::path(Folder) : fs::path();
}
fs::path ReleaseFolder() {
    return FolderNamed("INSTALLPR_WINE_RELEASE");
}
fs::path ExpectedFolder() {
    return FolderNamed("INSTALLPR_WINE_EXPECTED");
}

const fs::path Destination = "C:\\tmp";

// The captions a screen reader reads as static text; the others are commands.
const std::set<std::string> StaticCaptions = {"Header", "InsLabel", "label1"};

// The release's title as the window shows it: file_id.diz's first line
// without the spaces around it.
std::wstring ReleaseTitle() {
    std::ifstream In(ReleaseFolder() / "file_id.diz", std::ios::binary);
    std::string Line;
    std::getline(In, Line);
    const size_t First = Line.find_first_not_of(" \r");
    const size_t Last = Line.find_last_not_of(" \r");
    Line = First == std::string::npos ? "" : Line.substr(First, Last - First + 1);
    return std::wstring(Line.begin(), Line.end());
}

// noc.nfo's lines in code page 437, as Unicode, joined by CR LF; the window
// shows an empty line as one blank.
std::wstring NfoText() {
    std::ifstream In(ReleaseFolder() / "noc.nfo", std::ios::binary);
    std::wstring Text;
    std::string Line;
    bool First = true;
    while (std::getline(In, Line)) {
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        if (!First)
            Text += L"\r\n";
        First = false;
        if (Line.empty())
            Line.push_back(' ');
        const std::u16string Wide = OemToUtf16(Line);
        Text.append(Wide.begin(), Wide.end());
    }
    return Text;
}

// Runs InstallPr.exe in the release folder; a close request ends it.
class TProgram {
public:
    TProgram() {
        const fs::path Folder = ReleaseFolder();
        std::wstring Command = L"\"" + (Folder / "InstallPr.exe").wstring() + L"\"";
        STARTUPINFOW Startup{};
        Startup.cb = sizeof Startup;
        FStarted = CreateProcessW(nullptr, Command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  Folder.wstring().c_str(), &Startup, &FInfo);
    }
    ~TProgram() {
        if (!FStarted)
            return;
        if (HWND Window = ShownWindowOf(FInfo.dwProcessId, L"InstallPrForm"))
            PostMessageW(Window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(FInfo.hProcess, 30000) != WAIT_OBJECT_0)
            TerminateProcess(FInfo.hProcess, 1);
        CloseHandle(FInfo.hThread);
        CloseHandle(FInfo.hProcess);
    }
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    bool Started() const { return FStarted; }
    DWORD Id() const { return FInfo.dwProcessId; }
    bool Running() const { return WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT; }

private:
    PROCESS_INFORMATION FInfo{};
    bool FStarted = false;
};

class ScreenReader : public testing::Test {
protected:
    void SetUp() override {
        if (ReleaseFolder().empty() || ExpectedFolder().empty())
            GTEST_SKIP() << "needs the sample release that tests/windows/wine_tests.sh prepares";
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        std::error_code Ignored;
        fs::remove_all(Destination, Ignored);
        Program = std::make_unique<TProgram>();
        ASSERT_TRUE(Program->Started()) << "InstallPr.exe did not start";
        ASSERT_TRUE(WaitFor(
            [&] { return (Window = ShownWindowOf(Program->Id(), L"InstallPrForm")) != nullptr; },
            60))
            << "no window within 60 s";
        Form.Object = ClientObject(Window);
        ASSERT_TRUE(Form.Object) << "the window gives no object for its client area";
        // The design's rows in creation order: the children by name.
        ASSERT_TRUE(WaitFor([&] { return ChildrenOf(Form).size() == FormDesign.size() - 1; }, 10))
            << ChildrenOf(Form).size() << " children";
        const std::vector<TElement> Children = ChildrenOf(Form);
        size_t Index = 0;
        for (const TControlDesign& Design : FormDesign)
            if (Design.Kind != TControlKind::Picture)
                Child[Design.Name] = Children[Index++];
    }
    void TearDown() override {
        Child.clear();
        Form = {};
        Program.reset();
        std::error_code Ignored;
        fs::remove_all(Destination, Ignored);
        CoUninitialize();
    }

    // The window's client area's origin on the screen.
    POINT Origin() const {
        POINT Point{0, 0};
        ClientToScreen(Window, &Point);
        return Point;
    }
    static POINT Centre(const RECT& Place) {
        return {(Place.left + Place.right) / 2, (Place.top + Place.bottom) / 2};
    }
    // The message box up now, or nullptr.
    HWND Box() const { return ShownWindowOf(Program->Id(), L"#32770"); }
    bool Shows(const char* Name) { return Child.at(Name).Visible(); }

    // A key pressed and released, as the keyboard gives it to the window in front.
    static void PressKey(WORD Key) {
        INPUT Inputs[2] = {};
        for (INPUT& Input : Inputs) {
            Input.type = INPUT_KEYBOARD;
            Input.ki.wVk = Key;
            Input.ki.wScan = WORD(MapVirtualKeyW(Key, MAPVK_VK_TO_VSC));
        }
        Inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ASSERT_EQ(SendInput(2, Inputs, sizeof(INPUT)), 2u);
    }

    // Presses OK on the box, as a screen reader would: through the button's
    // object, or, where the system's object of a button has no action (Wine
    // 8 answers E_NOTIMPL), with the click the button sends its box.
    static void PressOk(HWND Box) {
        const HWND Button = GetDlgItem(Box, IDOK);
        ASSERT_NE(Button, nullptr) << "the box has no OK button";
        TElement Ok{ClientObject(Button)};
        if (!Ok.Object || FAILED(Ok.DoDefaultAction()))
            PostMessageW(Box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(Button));
    }

    std::unique_ptr<TProgram> Program;
    HWND Window = nullptr;
    TElement Form;
    std::map<std::string, TElement> Child;
};

} // namespace

TEST_F(ScreenReader, ReadsTheMainPageAsDesigned) {
    const POINT At = Origin();
    for (const TControlDesign& Design : FormDesign) {
        if (Design.Kind == TControlKind::Picture)
            continue;
        SCOPED_TRACE(Design.Name);
        const TElement& Element = Child.at(Design.Name);
        const RECT Place = Element.Place();
        const bool Shown = PageTable[&Design - FormDesign.data()].Shown[size_t(TPage::Main)];
        EXPECT_EQ(Element.Visible(), Shown);
        if (Design.Kind != TControlKind::TextCaption) {
            // A windowed control: the object of its own child window's client
            // area, which lies inside the window at its designed place.
            EXPECT_NE(Element.Object.Get(), Form.Object.Get());
            const HWND Own = Element.Window();
            ASSERT_TRUE(Own && GetParent(Own) == Window);
            RECT Frame{};
            GetWindowRect(Own, &Frame);
            EXPECT_EQ(Frame.left, At.x + Design.Left);
            EXPECT_EQ(Frame.top, At.y + Design.Top);
            EXPECT_EQ(Frame.right - Frame.left, Design.Width);
            RECT Inside{};
            EXPECT_TRUE(IntersectRect(&Inside, &Frame, &Place) && EqualRect(&Inside, &Place))
                << "the object's place is not inside its window";
            continue;
        }
        // A caption: a simple element; auto-sized ones take their text's width.
        EXPECT_EQ(Place.left, At.x + Design.Left);
        EXPECT_EQ(Place.top, At.y + Design.Top);
        EXPECT_EQ(Element.Object.Get(), Form.Object.Get());
        EXPECT_GT(Place.right - Place.left, 0);
        EXPECT_EQ(Place.bottom - Place.top, Design.Height);
        if (StaticCaptions.count(Design.Name)) {
            EXPECT_EQ(Element.Role(), ROLE_SYSTEM_STATICTEXT);
            EXPECT_EQ(Element.DefaultAction(), L"");
            continue;
        }
        EXPECT_EQ(Element.Role(), ROLE_SYSTEM_PUSHBUTTON);
        EXPECT_EQ(Utf8(Element.Name()), Design.Text);
        EXPECT_EQ(Element.DefaultAction(), L"Press");
        EXPECT_TRUE(Element.State() & STATE_SYSTEM_FOCUSABLE);
    }
    EXPECT_EQ(Child.at("Header").Name(), ReleaseTitle());
    EXPECT_EQ(Child.at("InsLabel").Name(), L"Installing to c:\\tmp");
    EXPECT_EQ(Child.at("ProgressBar").Role(), ROLE_SYSTEM_PROGRESSBAR);
    EXPECT_EQ(Child.at("Memo1").Role(), ROLE_SYSTEM_TEXT);
}

TEST_F(ScreenReader, HitTestsFindTheShownChildUnderThePoint) {
    for (const char* Name : {"But1", "But2", "But3", "But4", "Header", "InsLabel"}) {
        SCOPED_TRACE(Name);
        const TElement Found = HitTest(Form, Centre(Child.at(Name).Place()));
        EXPECT_EQ(Found.Object.Get(), Form.Object.Get());
        EXPECT_EQ(Found.Id, Child.at(Name).Id);
    }
    // The picture beneath them all is the client area itself.
    const POINT At = Origin();
    const TElement Picture = HitTest(Form, {At.x + 200, At.y + 20});
    EXPECT_EQ(Picture.Object.Get(), Form.Object.Get());
    EXPECT_EQ(Picture.Id, CHILDID_SELF);
    // A hidden caption is not hit: Ok of the destination page lies where
    // nothing else is on the main page.
    const TElement Hidden = HitTest(Form, Centre(Child.at("but5").Place()));
    EXPECT_EQ(Hidden.Id, CHILDID_SELF);

    ASSERT_EQ(Child.at("But4").DoDefaultAction(), S_OK);
    ASSERT_TRUE(WaitFor([&] { return Shows("DirectoryListBox1"); }, 10));
    const TElement List = HitTest(Form, Centre(Child.at("DirectoryListBox1").Place()));
    ASSERT_TRUE(List.Object);
    EXPECT_EQ(List.Window(), Child.at("DirectoryListBox1").Window());
}

// Presses go through the message loop: the viewer opens with noc.nfo's text
// in Unicode, Ok brings the main page back, and a hidden caption cannot be
// pressed.
TEST_F(ScreenReader, PressesOpenTheViewerWithItsTextInUnicode) {
    EXPECT_EQ(Child.at("But7").DoDefaultAction(), E_FAIL) << "Makedir is hidden on the main page";
    ASSERT_EQ(Child.at("But2").DoDefaultAction(), S_OK);
    ASSERT_TRUE(WaitFor([&] { return Shows("Memo1") && Shows("But8"); }, 10))
        << "View noc.nfo did not show the viewer";
    EXPECT_FALSE(Shows("But1"));
    const std::wstring Text = Child.at("Memo1").Value();
    EXPECT_EQ(Text, NfoText());
    // The frame's double line, 0xBA in code page 437.
    EXPECT_NE(Text.find(L'\x2551'), std::wstring::npos);

    ASSERT_EQ(Child.at("But8").DoDefaultAction(), S_OK);
    ASSERT_TRUE(WaitFor([&] { return Shows("But1") && !Shows("Memo1"); }, 10))
        << "Ok did not bring the main page back";
    EXPECT_FALSE(fs::exists(Destination)) << "Makedir's press made something";
}

// The screen reader's press returns at once, while the command it queued
// shows its first box; the boxes are answered with OK; the screen reader
// hears the installing page come and go and the entry's caption change.
TEST_F(ScreenReader, InstallsTheSampleReleaseByPressesAlone) {
    TEventRecorder Events(Program->Id());
    // The press comes from a thread of its own, with an object of its own:
    // were the command run inside the call, the call would wait for the box.
    HANDLE Pressed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HRESULT PressResult = E_PENDING;
    std::thread Presser([&, Form = Window] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        {
            TElement Own{ClientObject(Form)};
            TElement Install{Own.Object, Child.at("But1").Id};
            PressResult = Install.DoDefaultAction();
        }
        CoUninitialize();
        SetEvent(Pressed);
    });
    ASSERT_TRUE(WaitFor([&] { return Box() != nullptr; }, 60)) << "no box after Install";
    const auto PressReturned = [&] { return WaitForSingleObject(Pressed, 0) == WAIT_OBJECT_0; };
    const bool Returned = WaitFor(PressReturned, 30);
    // A press that waits for its command is let go: its boxes are answered.
    WaitFor(
        [&] {
            if (HWND Up = Box(); Up && !Returned)
                PressOk(Up);
            return Returned || PressReturned();
        },
        120);
    Presser.join();
    CloseHandle(Pressed);
    ASSERT_TRUE(Returned) << "the press returned only after its command's box was answered";
    EXPECT_EQ(PressResult, S_OK);

    // The installing page while the boxes are up: Stop, the entry and the bar.
    std::vector<std::wstring> Texts;
    bool SawInstalling = false;
    const auto Done = [&] {
        if (HWND Up = Box()) {
            if (!SawInstalling && Shows("but6")) {
                SawInstalling = true;
                EXPECT_FALSE(Shows("But1"));
                EXPECT_TRUE(Shows("label1"));
                EXPECT_TRUE(Shows("ProgressBar"));
                const std::wstring Bar = Child.at("ProgressBar").Value();
                EXPECT_TRUE(!Bar.empty() && Bar.back() == L'%') << Utf8(Bar);
            }
            for (const std::wstring& Text : ChildTexts(Up, L"Static"))
                Texts.push_back(Text);
            PressOk(Up);
            WaitFor([&] { return Box() != Up; }, 10);
            return false;
        }
        return Shows("But1") && !Shows("but6");
    };
    ASSERT_TRUE(WaitFor(Done, 120)) << "the installation did not end within 120 s";
    EXPECT_TRUE(SawInstalling) << "no box came up on the installing page";
    ASSERT_GE(Texts.size(), 2u);
    EXPECT_EQ(Texts[0], L"Comment present");
    EXPECT_THAT(Utf8(Texts[1]), testing::StartsWith("Password required by"));

    EXPECT_EQ(TreeOf(Destination), TreeOf(ExpectedFolder()));
    EXPECT_TRUE(Program->Running());

    PumpMessages();
    const LONG Stop = Child.at("but6").Id, Entry = Child.at("label1").Id;
    EXPECT_TRUE(Events.Has(EVENT_OBJECT_SHOW, Window, Stop));
    EXPECT_TRUE(Events.Has(EVENT_OBJECT_HIDE, Window, Stop));
    EXPECT_TRUE(Events.Has(EVENT_OBJECT_HIDE, Window, Child.at("But1").Id));
    EXPECT_TRUE(Events.Has(EVENT_OBJECT_NAMECHANGE, Window, Entry));
}

// The focus as a screen reader follows it: a caption takes it on request,
// Tab and Enter move it through captions and into a windowed control, and the
// client area reports each one and tells of it.
TEST_F(ScreenReader, TheFocusIsReportedWhereverItMoves) {
    TEventRecorder Events(Program->Id());
    SetForegroundWindow(Window);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == Window; }, 10))
        << "the window did not come to the front";
    const auto HasFocus = [&](const char* Name) {
        const TElement& Caption = Child.at(Name);
        return (Caption.State() & STATE_SYSTEM_FOCUSED) &&
               Events.Has(EVENT_OBJECT_FOCUS, Window, Caption.Id) && FocusOf(Form).Id == Caption.Id;
    };

    ASSERT_EQ(Child.at("But3").Select(SELFLAG_TAKEFOCUS), S_OK);
    ASSERT_TRUE(WaitFor([&] { return HasFocus("But3"); }, 10));
    EXPECT_FALSE(Child.at("But1").State() & STATE_SYSTEM_FOCUSED);

    PressKey(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return HasFocus("But4"); }, 10)) << "Tab from View file_id.diz";
    EXPECT_FALSE(Child.at("But3").State() & STATE_SYSTEM_FOCUSED);
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return HasFocus("but5"); }, 10)) << "Enter on Destination";
    PressKey(VK_TAB);
    PressKey(VK_TAB);
    const HWND List = Child.at("DirectoryListBox1").Window();
    ASSERT_TRUE(WaitFor([&] { return FocusOf(Form).Window() == List; }, 10))
        << "Tab from Ok and Makedir did not take the focus into the folder list";
    EXPECT_TRUE(FocusOf(Form).Object.Get() != Form.Object.Get());
}
