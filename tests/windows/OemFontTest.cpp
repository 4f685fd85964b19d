// The text view's font under Wine, which has no "Terminal": our code page 437
// font comes from the program's resources, 80 columns fit the view, and text
// art drawn from a file's bytes joins up without gaps, in the right glyphs.
// Drawn with GDI into a memory bitmap, as the view's edit control draws its
// lines: one after another at the font's height, each over its background.
#include "Faces/Win32/OemFont.h"
#include "Faces/Win32/TWin32TextView.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <usp10.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The designed width of the view (Installer/FormDesign.cpp).
constexpr int ViewWidth = 489;

// Black text on white in a 32-bit bitmap whose pixels are read directly.
class TInkBitmap {
public:
    TInkBitmap(int Width, int Height, HFONT Font = TextViewFont())
        : FWidth(Width), FHeight(Height) {
        BITMAPINFO Info{};
        Info.bmiHeader.biSize = sizeof Info.bmiHeader;
        Info.bmiHeader.biWidth = Width;
        Info.bmiHeader.biHeight = -Height;
        Info.bmiHeader.biPlanes = 1;
        Info.bmiHeader.biBitCount = 32;
        Info.bmiHeader.biCompression = BI_RGB;
        FDC = CreateCompatibleDC(nullptr);
        FBitmap = CreateDIBSection(FDC, &Info, DIB_RGB_COLORS, reinterpret_cast<void**>(&FPixels),
                                   nullptr, 0);
        FOldBitmap = SelectObject(FDC, FBitmap);
        FOldFont = SelectObject(FDC, Font);
        SetTextColor(FDC, RGB(0, 0, 0));
        SetBkColor(FDC, RGB(255, 255, 255));
        SetBkMode(FDC, OPAQUE);
        RECT All{0, 0, Width, Height};
        FillRect(FDC, &All, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~TInkBitmap() {
        SelectObject(FDC, FOldFont);
        SelectObject(FDC, FOldBitmap);
        DeleteObject(FBitmap);
        DeleteDC(FDC);
    }
    TInkBitmap(const TInkBitmap&) = delete;
    TInkBitmap& operator=(const TInkBitmap&) = delete;

    HDC DC() const { return FDC; }
    bool Ink(int X, int Y) const {
        GdiFlush();
        return (FPixels[Y * FWidth + X] & 0xFFFFFF) != 0xFFFFFF;
    }
    int InkCount(const RECT& Area) const {
        int Count = 0;
        for (int Y = Area.top; Y < Area.bottom; ++Y)
            for (int X = Area.left; X < Area.right; ++X)
                Count += Ink(X, Y);
        return Count;
    }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

private:
    int FWidth, FHeight;
    HDC FDC;
    HBITMAP FBitmap;
    HGDIOBJ FOldBitmap, FOldFont;
    DWORD* FPixels = nullptr;
};

TEXTMETRICW ViewFontMetrics() {
    TInkBitmap Probe(1, 1);
    TEXTMETRICW Metrics{};
    GetTextMetricsW(Probe.DC(), &Metrics);
    return Metrics;
}

// The edit control steps its lines by the font's height.
int LineHeight() {
    return ViewFontMetrics().tmHeight;
}

int CellWidth() {
    return ViewFontMetrics().tmAveCharWidth;
}

// A line of the view's text laid out as the edit control lays out its lines:
// by Uniscribe, with fallback fonts for characters the font lacks.
class TLaidOutLine {
public:
    TLaidOutLine(HDC DC, const std::wstring& Text) {
        if (FAILED(ScriptStringAnalyse(DC, Text.c_str(), int(Text.size()),
                                       int(1.5 * double(Text.size()) + 16), -1,
                                       SSA_LINK | SSA_FALLBACK | SSA_GLYPHS | SSA_TAB, -1, nullptr,
                                       nullptr, nullptr, &FTabs, nullptr, &FAnalysis)))
            FAnalysis = nullptr;
    }
    ~TLaidOutLine() {
        if (FAnalysis)
            ScriptStringFree(&FAnalysis);
    }
    TLaidOutLine(const TLaidOutLine&) = delete;
    TLaidOutLine& operator=(const TLaidOutLine&) = delete;

    bool Valid() const { return FAnalysis != nullptr; }
    int Width() const { return FAnalysis ? ScriptString_pSize(FAnalysis)->cx : 0; }
    void Draw(int X, int Y) const {
        if (FAnalysis)
            ScriptStringOut(FAnalysis, X, Y, 0, nullptr, 0, 0, FALSE);
    }

private:
    // The edit control's default tab stops.
    SCRIPT_TABDEF FTabs{};
    SCRIPT_STRING_ANALYSIS FAnalysis = nullptr;
};

// Draws the rows of bytes as the view's lines, from the top-left corner.
void DrawRows(TInkBitmap& Bitmap, const std::vector<std::string>& Rows) {
    for (size_t Row = 0; Row < Rows.size(); ++Row)
        TLaidOutLine(Bitmap.DC(), TextViewText(Rows[Row])).Draw(0, int(Row) * LineHeight());
}

// One byte's glyph in a cell of its own, as a string of 0 and 1 pixels:
// drawn from the view's text, from the view font's glyph map, or from the
// byte itself (the system's own conversion of bytes for the font, the A
// functions).
enum class TDrawnFrom { ViewText, GlyphMap, Byte };

std::string Glyph(unsigned char Byte, TDrawnFrom From = TDrawnFrom::ViewText) {
    TInkBitmap Bitmap(CellWidth(), LineHeight());
    const char Text = char(Byte);
    if (From == TDrawnFrom::Byte) {
        TextOutA(Bitmap.DC(), 0, 0, &Text, 1);
    } else if (From == TDrawnFrom::GlyphMap) {
        const std::wstring Wide = TOemGlyphMap(TextViewFont()).Text({&Text, 1});
        TextOutW(Bitmap.DC(), 0, 0, Wide.c_str(), 1);
    } else {
        DrawRows(Bitmap, {std::string(1, Text)});
    }
    std::string Pixels;
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            Pixels += Bitmap.Ink(X, Y) ? '1' : '0';
    return Pixels;
}

// Byte's glyph in the view's font for a screen of Factor times the design's
// scale, through the font's map.
std::string GlyphAtScale(unsigned char Byte, int Factor) {
    TInkBitmap Bitmap(6 * Factor, 12 * Factor, TextViewFont(Factor));
    const char Text = char(Byte);
    const std::wstring Wide = TOemGlyphMap(TextViewFont(Factor)).Text({&Text, 1});
    TextOutW(Bitmap.DC(), 0, 0, Wide.c_str(), 1);
    std::string Pixels;
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            Pixels += Bitmap.Ink(X, Y) ? '1' : '0';
    return Pixels;
}

// Ink of the font's glyph for Byte, reached through the view font's map.
int InkOf(unsigned char Byte) {
    const std::string Pixels = Glyph(Byte, TDrawnFrom::GlyphMap);
    return int(std::count(Pixels.begin(), Pixels.end(), '1'));
}

} // namespace

TEST(OemFont, LoadsFromTheResourcesAndIsTheViewsFont) {
    ASSERT_TRUE(LoadOemFont());
    TInkBitmap Probe(1, 1);
    wchar_t Face[LF_FACESIZE] = {};
    GetTextFaceW(Probe.DC(), LF_FACESIZE, Face);
    EXPECT_STREQ(Face, OemFontFace());
    const TEXTMETRICW Metrics = ViewFontMetrics();
    EXPECT_EQ(Metrics.tmCharSet, OEM_CHARSET);
    // TMPF_FIXED_PITCH set means a variable pitch.
    EXPECT_EQ(Metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    EXPECT_EQ(Metrics.tmAveCharWidth, 6);
    EXPECT_EQ(Metrics.tmMaxCharWidth, 6);
    EXPECT_EQ(Metrics.tmHeight, 12);
}

// At 200% and 300% every glyph is the 6 x 12 one with each pixel a square
// of 2 x 2 or 3 x 3: Wine enlarges a bitmap font's advances but not its
// glyphs, so the program carries the enlargements.
TEST(OemFont, AtTwiceAndThriceTheScaleEveryGlyphIsEnlargedByWholePixels) {
    ASSERT_TRUE(LoadOemFont());
    for (const int Factor : {2, 3}) {
        TInkBitmap Probe(1, 1, TextViewFont(Factor));
        wchar_t Face[LF_FACESIZE] = {};
        GetTextFaceW(Probe.DC(), LF_FACESIZE, Face);
        EXPECT_STREQ(Face, OemFontFace());
        TEXTMETRICW Metrics{};
        GetTextMetricsW(Probe.DC(), &Metrics);
        EXPECT_EQ(Metrics.tmHeight, 12 * Factor);
        EXPECT_EQ(Metrics.tmAveCharWidth, 6 * Factor);
        EXPECT_EQ(Metrics.tmCharSet, OEM_CHARSET);
        int Wrong = 0;
        for (int Byte = 1; Byte < 256; ++Byte) {
            const std::string Small = GlyphAtScale((unsigned char)Byte, 1);
            std::string Enlarged;
            for (int Y = 0; Y < 12 * Factor; ++Y)
                for (int X = 0; X < 6 * Factor; ++X)
                    Enlarged += Small[(Y / Factor) * 6 + X / Factor];
            if (GlyphAtScale((unsigned char)Byte, Factor) != Enlarged && ++Wrong <= 3)
                ADD_FAILURE() << "byte " << Byte << " at " << Factor << " times";
        }
        EXPECT_EQ(Wrong, 0) << "glyphs not enlarged by whole pixels at " << Factor << " times";
    }
}

// A trial build of Terminus as .otb loaded but measured every character 0
// wide; the .fon must measure 6 pixels for every byte.
TEST(OemFont, EightyColumnsOfAnyBytesFitTheView) {
    std::string Line;
    for (int Column = 0; Column < 80; ++Column)
        Line += char(0x80 + Column);
    // The control bytes but the tab, which goes to the next tab stop.
    std::string Low;
    for (int Column = 0; Column < 80; ++Column)
        Low += char(Column < 8 ? 1 + Column : 2 + Column);
    TInkBitmap Probe(1, 1);
    for (const std::string& Bytes : {Line, Low, std::string(80, '\xDB')}) {
        const TLaidOutLine Line(Probe.DC(), TextViewText(Bytes));
        ASSERT_TRUE(Line.Valid());
        EXPECT_EQ(Line.Width(), 80 * 6);
        EXPECT_LE(Line.Width(), ViewWidth);
    }
}

struct TArtCase {
    const char* Name;
    std::vector<std::string> Rows;
    // What must be inked without a gap: the whole area of the rows, the area
    // from the middle of the first line to the middle of the last, a pixel row
    // across every column, a pixel column down every line.
    bool Solid, HalfSolid, Across, Down;
};

class TextArt : public testing::TestWithParam<TArtCase> {};

TEST_P(TextArt, BlocksAndLinesTouchAcrossColumnsAndLines) {
    const TArtCase& Case = GetParam();
    const int Columns = int(Case.Rows[0].size()), Rows = int(Case.Rows.size());
    const int Width = Columns * CellWidth(), Height = Rows * LineHeight();
    TInkBitmap Bitmap(Width, Height);
    DrawRows(Bitmap, Case.Rows);
    const int Area = Width * Height;
    if (Case.Solid) {
        EXPECT_EQ(Bitmap.InkCount({0, 0, Width, Height}), Area);
    }
    if (Case.HalfSolid) {
        // The lower halves of the first line and the upper halves of the
        // last meet at the line between them with no gap.
        int Top = 0, Bottom = Height;
        while (Top < Height && Bitmap.InkCount({0, Top, Width, Top + 1}) == 0)
            ++Top;
        while (Bottom > Top && Bitmap.InkCount({0, Bottom - 1, Width, Bottom}) == 0)
            --Bottom;
        EXPECT_GT(Top, 0);
        EXPECT_LT(Bottom, Height);
        EXPECT_GE(Bottom - Top, LineHeight() / 2 + 1);
        EXPECT_EQ(Bitmap.InkCount({0, Top, Width, Bottom}), (Bottom - Top) * Width);
    }
    if (Case.Across) {
        bool Found = false;
        for (int Y = 0; Y < Height && !Found; ++Y)
            Found = Bitmap.InkCount({0, Y, Width, Y + 1}) == Width;
        EXPECT_TRUE(Found) << "no pixel row is inked across all " << Columns << " columns";
    }
    if (Case.Down) {
        bool Found = false;
        for (int X = 0; X < Width && !Found; ++X)
            Found = Bitmap.InkCount({X, 0, X + 1, Height}) == Height;
        EXPECT_TRUE(Found) << "no pixel column is inked down all " << Rows << " lines";
    }
}

INSTANTIATE_TEST_SUITE_P(
    OemFont, TextArt,
    testing::Values(
        TArtCase{"FullBlocks",
                 {"\xDB\xDB\xDB", "\xDB\xDB\xDB", "\xDB\xDB\xDB"},
                 true,
                 false,
                 false,
                 false},
        TArtCase{"LowerHalvesOverUpperHalves",
                 {"\xDC\xDC\xDC", "\xDF\xDF\xDF"},
                 false,
                 true,
                 false,
                 false},
        TArtCase{"HorizontalLines", {"\xC4\xC4\xC4\xC4"}, false, false, true, false},
        TArtCase{"VerticalLines", {"\xB3", "\xB3", "\xB3"}, false, false, false, true},
        TArtCase{
            "Crosses", {"\xC5\xC5\xC5", "\xC5\xC5\xC5", "\xC5\xC5\xC5"}, false, false, true, true}),
    [](const testing::TestParamInfo<TArtCase>& Info) { return std::string(Info.param.Name); });

TEST(OemFont, BytesShowTheirCodePage437Glyphs) {
    // Light, medium and dark shade: more ink each.
    EXPECT_LT(InkOf(0xB0), InkOf(0xB1));
    EXPECT_LT(InkOf(0xB1), InkOf(0xB2));
    EXPECT_EQ(InkOf(0xDB), CellWidth() * LineHeight());
    EXPECT_NE(Glyph('A'), Glyph(0xC4));
    EXPECT_NE(Glyph(0xDC), Glyph(0xDF));
    // The blanks are 0x00, the space and 0xFF (a no-break space); every other
    // byte, the control bytes' pictures (0x01 a smiling face) and 0x7F's
    // house included, has ink.
    for (int Byte = 0; Byte < 256; ++Byte) {
        const bool Blank = Byte == 0x00 || Byte == 0x20 || Byte == 0xFF;
        EXPECT_EQ(InkOf(static_cast<unsigned char>(Byte)) == 0, Blank)
            << "byte 0x" << std::hex << Byte;
    }
}

// The system looks up a wide character's glyph through a code page of its
// own choosing for the font (Windows-1252 under Wine); the map must land on
// each byte's glyph, the one the system draws for the byte itself.
TEST(OemFont, GlyphMapDrawsTheGlyphOfEachByte) {
    for (int Byte = 1; Byte < 256; ++Byte)
        EXPECT_EQ(Glyph(static_cast<unsigned char>(Byte), TDrawnFrom::GlyphMap),
                  Glyph(static_cast<unsigned char>(Byte), TDrawnFrom::Byte))
            << "byte 0x" << std::hex << Byte;
}

// The edit control ends its text at a null and gives some characters no
// column at all (line breaks, information separators, DEL, the C1 controls
// and the soft hyphen, and under Wine the spaces right after a control
// character): each byte, and the spaces after it, must reach it as
// characters it lays out one cell wide, so text art keeps its columns. A tab
// goes to the next stop.
TEST(OemFont, ViewTextKeepsEveryByteAColumn) {
    TInkBitmap Probe(1, 1);
    for (int Byte = 0; Byte < 256; ++Byte) {
        if (Byte == '\t')
            continue;
        const std::wstring Text = TextViewText(std::string("A") + char(Byte) + "  A");
        ASSERT_EQ(Text.size(), 5u);
        EXPECT_NE(Text[1], L'\0');
        EXPECT_EQ(TLaidOutLine(Probe.DC(), Text).Width(), 5 * CellWidth())
            << "byte 0x" << std::hex << Byte << " as U+" << unsigned(Text[1]);
    }
}
