#include "Faces/Win32/TWin32DriveSelector.h"

#include "Controls/DesignMetrics.h"
#include "Controls/TDriveComboBox.h"
#include "Faces/Win32/Pictures.h"
#include "Platform/WideText.h"

#include <algorithm>

namespace {

// The height of a row in the dropped-down list.
constexpr int RowHeight = 16;
// Room for the dropped-down list below the field.
constexpr int ListHeight = 8 * RowHeight;

} // namespace

TWin32DriveSelector::TWin32DriveSelector(HWND Parent, TDriveComboBox& Control)
    : TWin32WinControl(Parent, L"COMBOBOX",
                       WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                           CBS_HASSTRINGS),
      FControl(Control) {}

// A combo box's window height includes its dropped-down list; the field's
// own height follows from the height of its selection row.
void TWin32DriveSelector::SetBounds(const TRect& Bounds) {
    const UINT Dpi = WindowDpi(Window());
    SendMessageW(Window(), CB_SETITEMHEIGHT, WPARAM(-1),
                 std::max(1, ToDevice(Bounds.Height(), Dpi) - 6));
    SendMessageW(Window(), CB_SETITEMHEIGHT, 0, ToDevice(RowHeight, Dpi));
    MoveTo(Bounds, ListHeight);
}

// A new font makes the system fit the field to it: the field keeps the
// designed height.
void TWin32DriveSelector::SetFont(const TFont& Font) {
    UseFont(Font);
    if (Placed())
        SetBounds(Bounds());
}

void TWin32DriveSelector::DpiChanged() {
    TWin32Child::DpiChanged();
    SetBounds(Bounds());
}

void TWin32DriveSelector::SetRows(const std::vector<TDriveRow>& Rows) {
    FRows = Rows;
    SendMessageW(Window(), CB_RESETCONTENT, 0, 0);
    for (const TDriveRow& Row : Rows) {
        const std::wstring Text = Widen(Row.Text);
        SendMessageW(Window(), CB_ADDSTRING, 0, LPARAM(Text.c_str()));
    }
}

int TWin32DriveSelector::Selected() const {
    const LRESULT Row = SendMessageW(Window(), CB_GETCURSEL, 0, 0);
    return Row == CB_ERR ? -1 : int(Row);
}

void TWin32DriveSelector::SetSelected(int Row) {
    SendMessageW(Window(), CB_SETCURSEL, WPARAM(Row), 0);
}

// A row: its background, the picture 2 pixels from the left edge and the
// text after it, both centred vertically; "&" is drawn as itself.
void TWin32DriveSelector::DrawItem(const DRAWITEMSTRUCT& Item) {
    HDC Context = Item.hDC;
    RECT Rect = Item.rcItem;
    const bool Selected = Item.itemState & ODS_SELECTED;
    FillRect(Context, &Rect, GetSysColorBrush(Selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (Item.itemID == UINT(-1) || Item.itemID >= FRows.size())
        return;
    const TDriveRow& Row = FRows[Item.itemID];
    const UINT Dpi = WindowDpi(Window());
    const SIZE Size = PictureSize(Row.Picture, Dpi);
    const int Left = Rect.left + ToDevice(DrivePictureLeft, Dpi);
    DrawPicture(Context, Left, Rect.top + (Rect.bottom - Rect.top - Size.cy) / 2, Row.Picture, Dpi);
    const std::wstring Text = Widen(Row.Text);
    RECT TextRect{Left + Size.cx + ToDevice(DriveTextGap, Dpi), Rect.top, Rect.right, Rect.bottom};
    const int OldMode = SetBkMode(Context, TRANSPARENT);
    const COLORREF OldColor =
        SetTextColor(Context, GetSysColor(Selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(Context, Text.c_str(), int(Text.size()), &TextRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(Context, OldColor);
    SetBkMode(Context, OldMode);
    if ((Item.itemState & ODS_FOCUS) && !(Item.itemState & ODS_COMBOBOXEDIT))
        DrawFocusRect(Context, &Rect);
}

void TWin32DriveSelector::MeasureItem(MEASUREITEMSTRUCT& Item) {
    if (Item.itemID != UINT(-1))
        Item.itemHeight = UINT(ToDevice(RowHeight, WindowDpi(Window())));
}

// The user picked a row, with the mouse in the list or with the keyboard.
void TWin32DriveSelector::Command(int Code) {
    if (Code == CBN_SELENDOK) {
        const int Row = Selected();
        if (Row >= 0)
            FControl.Activated(Row);
    }
}

void TWin32DriveSelector::Shown() {
    FControl.Shown();
}
