// The window moved to a screen of another scale: Windows sends
// WM_DPICHANGED with the new scale and a frame for the window, which Wine
// never does by itself, so the test sends it as Windows would.
#include "Win32WindowFixture.h"

#include <map>

namespace {

class Win32Scale : public Win32WindowFixture {
protected:
    struct TChild {
        RECT Place; // in the window's client area
        LONG FontHeight;
    };
    using TLayout = std::map<HWND, TChild>;

    TLayout Layout() const {
        TLayout Result;
        EnumChildWindows(Window, NoteChild, reinterpret_cast<LPARAM>(&Result));
        return Result;
    }
    SIZE ClientSize() const {
        RECT Client{};
        GetClientRect(Window, &Client);
        return {Client.right, Client.bottom};
    }
    // As Windows sends it: the new scale and a frame whose client area is
    // Width x Height at the window's current place.
    void MoveToScale(UINT Dpi, int Width, int Height) {
        RECT Frame{}, Client{};
        GetWindowRect(Window, &Frame);
        GetClientRect(Window, &Client);
        const int Border = (Frame.right - Frame.left) - Client.right;
        const int Caption = (Frame.bottom - Frame.top) - Client.bottom;
        RECT Suggested{Frame.left, Frame.top, Frame.left + Width + Border,
                       Frame.top + Height + Caption};
        SendMessageW(Window, WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi),
                     reinterpret_cast<LPARAM>(&Suggested));
        Application().ProcessMessages();
    }

    static std::string ClassOf(HWND Child) {
        char Name[64] = "";
        GetClassNameA(Child, Name, sizeof Name);
        return Name;
    }

private:
    static BOOL CALLBACK NoteChild(HWND Child, LPARAM Into) {
        if (GetParent(Child) != GetAncestor(Child, GA_ROOT))
            return TRUE;
        RECT Place{};
        GetWindowRect(Child, &Place);
        MapWindowPoints(nullptr, GetParent(Child), reinterpret_cast<POINT*>(&Place), 2);
        LONG FontHeight = 0;
        if (auto Font = reinterpret_cast<HFONT>(SendMessageW(Child, WM_GETFONT, 0, 0))) {
            LOGFONTW Described{};
            GetObjectW(Font, sizeof Described, &Described);
            FontHeight = Described.lfHeight;
        }
        reinterpret_cast<TLayout*>(Into)->emplace(Child, TChild{Place, FontHeight});
        return TRUE;
    }
};

} // namespace

TEST_F(Win32Scale, AScreenOfTwiceTheScaleDoublesTheWindowItsControlsAndTheirFonts) {
    Open();
    if (HasFatalFailure())
        return;
    const SIZE Designed = ClientSize();
    ASSERT_EQ(Designed.cx, 505);
    ASSERT_EQ(Designed.cy, 289);
    const TLayout At100 = Layout();
    ASSERT_GE(At100.size(), 5u) << "the folder list, drive selector, entry, view and bar";

    MoveToScale(192, 1010, 578);
    EXPECT_EQ(ClientSize().cx, 1010);
    EXPECT_EQ(ClientSize().cy, 578);
    const TLayout At200 = Layout();
    for (const auto& [Child, Before] : At100) {
        const TChild& After = At200.at(Child);
        EXPECT_EQ(After.Place.left, 2 * Before.Place.left);
        EXPECT_EQ(After.Place.top, 2 * Before.Place.top);
        EXPECT_EQ(After.Place.right, 2 * Before.Place.right);
        EXPECT_EQ(After.Place.bottom, 2 * Before.Place.bottom);
        EXPECT_EQ(After.FontHeight, 2 * Before.FontHeight);
    }

    // Back on a screen at 100% the window is as it was, to the pixel.
    MoveToScale(96, 505, 289);
    EXPECT_EQ(ClientSize().cx, 505);
    EXPECT_EQ(ClientSize().cy, 289);
    const TLayout Again = Layout();
    for (const auto& [Child, Before] : At100) {
        const RECT& After = Again.at(Child).Place;
        EXPECT_TRUE(EqualRect(&After, &Before.Place))
            << ClassOf(Child) << " at " << After.left << "," << After.top << " to " << After.right
            << "," << After.bottom << ", was " << Before.Place.left << "," << Before.Place.top
            << " to " << Before.Place.right << "," << Before.Place.bottom;
        EXPECT_EQ(Again.at(Child).FontHeight, Before.FontHeight);
    }
}
