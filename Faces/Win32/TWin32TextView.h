#pragma once

#include "Faces/Win32/TWin32WinControl.h"

#include <string>
#include <string_view>

class TOemTextView;

// The viewer's text view: a multi-line edit control showing code page 437
// text in the font "Terminal" (6x8, so 80 columns fit the designed width)
// where the system has it; elsewhere in our own code page 437 font made from
// Terminus (6x12, OemFont.h), whose blocks and box lines touch as well.
class TWin32TextView : public TWin32WinControl<TTextViewFace> {
public:
    TWin32TextView(HWND Parent, const TOemTextView& Control);
    ~TWin32TextView() override;

    void SetFont(const TFont& Font) override;
    void DpiChanged() override;
    void Clear() override;
    void AddLines(const std::vector<std::string>& Lines) override;
    // Screen readers get the text as its code page 437 characters in
    // Unicode, not the characters the font is given (TextViewText).
    LONG AccessibleRole() const override;
    bool AccessibleValue(std::wstring& Value) const override;

private:
    // What the scroll bar shows: the text's lines, the first one in view and
    // how many fit the view.
    struct TScrollState {
        int Lines = -1, First = -1, Page = -1;
        bool operator==(const TScrollState&) const = default;
    };

    static LRESULT CALLBACK EditProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam,
                                     UINT_PTR, DWORD_PTR Data);
    void UseViewFont();
    void Layout();
    void FollowText();
    void Scroll(int Code);

    const TOemTextView& FControl;
    HWND FScrollBar;
    int FCellWidth = 6, FLineHeight = 12;
    TScrollState FShown;
    bool FFollowing = false;
};

// The text view's font, its pixels enlarged by a whole Factor: "Terminal"
// when the system has that face, else our code page 437 font, else (the font
// not loaded) a fixed-pitch font of the same width.
HFONT TextViewFont(int Factor = 1);

// Bytes as the text the view gives its edit control: each byte as the wide
// character its font draws with that byte's code page 437 glyph, except
// control characters the control would drop, which become blanks.
std::wstring TextViewText(std::string_view Bytes);
