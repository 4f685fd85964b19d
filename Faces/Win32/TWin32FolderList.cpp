/*
 * Shows a TDirectoryListBox through a Win32 list box that holds only a row count: RowsChanged sets
 * the count, and each row's picture, indent and text are read from the control when the system
 * asks to draw that row. The row height is kept in design pixels and converted at the window's
 * current scale whenever it is set, measured or the scale changes. A double-click opens the
 * highlighted folder.
 */
#include "Faces/Win32/TWin32FolderList.h"

#include "Controls/DesignMetrics.h"
#include "Controls/TDirectoryListBox.h"
#include "Faces/Win32/Pictures.h"
#include "Platform/WideText.h"

TWin32FolderList::TWin32FolderList(HWND Parent, TDirectoryListBox& Control)
    : TWin32WinControl(Parent, L"LISTBOX",
                       WS_CHILD | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                           LBS_NODATA | LBS_NOINTEGRALHEIGHT,
                       WS_EX_CLIENTEDGE),
      FControl(Control) {}

void TWin32FolderList::RowsChanged() {
    // The list is drawn once, with all rows in, not row by row.
    SendMessageW(Window(), WM_SETREDRAW, FALSE, 0);
    // A no-data list box takes a count in place of strings, so the new count is all the window
    // needs.
    SendMessageW(Window(), LB_SETCOUNT, FControl.RowCount(), 0);
    SendMessageW(Window(), WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not repaint by itself, so the whole list is invalidated and
    // erased.
    InvalidateRect(Window(), nullptr, TRUE);
}

int TWin32FolderList::HighlightedRow() const {
    const LRESULT Row = SendMessageW(Window(), LB_GETCURSEL, 0, 0);
    return Row == LB_ERR ? -1 : int(Row);
}

void TWin32FolderList::SetHighlightedRow(int Row) {
    SendMessageW(Window(), LB_SETCURSEL, WPARAM(Row), 0);
}

void TWin32FolderList::SetItemHeight(int Height) {
    // Kept in design pixels so DpiChanged can set it again at a new scale.
    FItemHeight = Height;
    SendMessageW(Window(), LB_SETITEMHEIGHT, 0, ToDevice(Height, WindowDpi(Window())));
}

void TWin32FolderList::DpiChanged() {
    // Sends the kept height again, now converted at the window's new scale.
    SetItemHeight(FItemHeight);
    TWin32Child::DpiChanged();
}

// A row: its background, its picture indented by level and centred
// vertically, and its text 4 pixels after the picture from the row's top.
void TWin32FolderList::DrawItem(const DRAWITEMSTRUCT& Item) {
    HDC Context = Item.hDC;
    RECT Rect = Item.rcItem;
    const bool Selected = Item.itemState & ODS_SELECTED;
    FillRect(Context, &Rect, GetSysColorBrush(Selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // When the id is -1 (no row) or past the control's current count, only the background and the
    // focus are drawn.
    if (Item.itemID != UINT(-1) && Item.itemID < FControl.RowCount()) {
        const size_t Row = Item.itemID;
        const TPicture Picture = FControl.RowPicture(Row);
        const UINT Dpi = WindowDpi(Window());
        const SIZE Size = PictureSize(Picture, Dpi);
        const int X = Rect.left + ToDevice(FControl.RowIndent(Row), Dpi);
        DrawPicture(Context, X, Rect.top + (Rect.bottom - Rect.top - Size.cy) / 2, Picture, Dpi);
        const std::wstring Text = Widen(FControl.RowText(Row));
        RECT TextRect{X + Size.cx + ToDevice(FolderTextGap, Dpi), Rect.top, Rect.right,
                      Rect.bottom};
        const int OldMode = SetBkMode(Context, TRANSPARENT);
        const COLORREF OldColor =
            SetTextColor(Context, GetSysColor(Selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextW(Context, Text.c_str(), int(Text.size()), &TextRect,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        SetTextColor(Context, OldColor);
        SetBkMode(Context, OldMode);
    }
    if (Item.itemState & ODS_FOCUS)
        DrawFocusRect(Context, &Rect);
}

void TWin32FolderList::MeasureItem(MEASUREITEMSTRUCT& Item) {
    // Every row gets the same height, converted at the window's current scale.
    Item.itemHeight = UINT(ToDevice(FItemHeight, WindowDpi(Window())));
}

void TWin32FolderList::Command(int Code) {
    // Only a double-click opens a folder; a single click only moves the highlight.
    if (Code == LBN_DBLCLK)
        FControl.OpenHighlighted();
}

void TWin32FolderList::Shown() {
    FControl.Shown();
}
