// What InstallPr.exe carries for Windows, read back from the built program as
// Windows reads it: the manifest (and the activation context the system makes
// of it, which must bring common controls 6), the icon group and its images,
// and the version information. The program's path comes in
// INSTALLPR_WINE_PROGRAM (wine_tests.sh copies it into the prefix).
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <cwctype>

#include <cstdlib>
#include <string>
#include <vector>

#ifndef INSTALLPR_VERSION
#error "INSTALLPR_VERSION is the project's version, given by tests/windows/CMakeLists.txt"
#endif

namespace {

std::wstring ProgramPath() {
    const char* Path = std::getenv("INSTALLPR_WINE_PROGRAM");
    if (!Path)
        return {};
    const std::string Narrow(Path);
    return std::wstring(Narrow.begin(), Narrow.end());
}

// The program loaded as data: its resources can be found, nothing of it runs.
class ProgramResources : public testing::Test {
protected:
    void SetUp() override {
        FPath = ProgramPath();
        if (FPath.empty())
            FAIL() << "INSTALLPR_WINE_PROGRAM names no program";
        FModule = LoadLibraryExW(FPath.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(FModule, nullptr) << "cannot load the program as data, error " << GetLastError();
    }
    void TearDown() override {
        if (FModule)
            FreeLibrary(FModule);
    }

    std::string Resource(const wchar_t* Type, int Id) const {
        HRSRC Found = FindResourceW(FModule, MAKEINTRESOURCEW(Id), Type);
        if (!Found)
            return {};
        HGLOBAL Data = LoadResource(FModule, Found);
        const auto* Bytes = static_cast<const char*>(LockResource(Data));
        return std::string(Bytes, SizeofResource(FModule, Found));
    }

    std::wstring FPath;
    HMODULE FModule = nullptr;
};

TEST_F(ProgramResources, ManifestAsksForWhatTheProgramNeeds) {
    const std::string Manifest = Resource(MAKEINTRESOURCEW(24), 1);
    ASSERT_FALSE(Manifest.empty()) << "no manifest (type 24, id 1)";
    const char* Wanted[] = {
        "level=\"asInvoker\"",
        // Windows 7, 8, 8.1, 10 and 11.
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
        ">PerMonitorV2</dpiAwareness>",
        ">true/pm</dpiAware>",
        "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
        "publicKeyToken=\"6595b64144ccf1df\"",
        "version=\"" INSTALLPR_VERSION ".0\"",
    };
    for (const char* Text : Wanted)
        EXPECT_NE(Manifest.find(Text), std::string::npos) << "the manifest lacks " << Text;
    // Vista's identifier is not claimed: the program is not tested there.
    EXPECT_EQ(Manifest.find("{e2011457-1546-43c5-a5fe-008deee3d3f0}"), std::string::npos);
}

// The system reads the manifest into an activation context; within it, the
// common controls loaded are version 6's.
TEST_F(ProgramResources, ManifestBringsCommonControlsSix) {
    ACTCTXW Context{};
    Context.cbSize = sizeof Context;
    Context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    Context.lpSource = FPath.c_str();
    Context.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE Made = CreateActCtxW(&Context);
    ASSERT_NE(Made, INVALID_HANDLE_VALUE)
        << "the system refused the manifest, error " << GetLastError();
    ULONG_PTR Cookie = 0;
    ASSERT_TRUE(ActivateActCtx(Made, &Cookie));
    HMODULE Controls = LoadLibraryW(L"comctl32.dll");
    ASSERT_NE(Controls, nullptr);
    // Version 6 is a side-by-side assembly: the library comes from its
    // folder (Wine's builtin reports 5.81 from DllGetVersion there too, so
    // the folder is what tells).
    wchar_t Path[MAX_PATH] = {};
    GetModuleFileNameW(Controls, Path, MAX_PATH);
    std::wstring Lower(Path);
    for (wchar_t& Char : Lower)
        Char = towlower(Char);
    EXPECT_NE(Lower.find(L"\\winsxs\\"), std::wstring::npos)
        << "common controls not from the side-by-side store";
    EXPECT_NE(Lower.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
              std::wstring::npos)
        << "common controls not version 6";
    FreeLibrary(Controls);
    DeactivateActCtx(0, Cookie);
    ReleaseActCtx(Made);
}

#pragma pack(push, 2)
struct TGroupIconEntry {
    BYTE Width, Height, Colours, Reserved;
    WORD Planes, BitCount;
    DWORD Bytes;
    WORD Id;
};
struct TGroupIconHeader {
    WORD Reserved, Type, Count;
};
#pragma pack(pop)

// The group Explorer shows (RT_GROUP_ICON 1): 16, 32 in 16 colours, 48 and
// 256 pixels, each image a real icon the system can make.
TEST_F(ProgramResources, IconGroupHoldsTheDesignedSizes) {
    const std::string Group = Resource(RT_GROUP_ICON, 1);
    ASSERT_GE(Group.size(), sizeof(TGroupIconHeader)) << "no icon group 1";
    const auto* Header = reinterpret_cast<const TGroupIconHeader*>(Group.data());
    ASSERT_EQ(Group.size(), sizeof *Header + Header->Count * sizeof(TGroupIconEntry));
    const auto* Entries = reinterpret_cast<const TGroupIconEntry*>(Header + 1);
    struct TFound {
        int Size, BitCount;
    };
    std::vector<TFound> Found;
    for (int I = 0; I < Header->Count; ++I) {
        const TGroupIconEntry& Entry = Entries[I];
        const std::string Image = Resource(RT_ICON, Entry.Id);
        ASSERT_EQ(Image.size(), Entry.Bytes) << "icon image " << Entry.Id;
        const int Size = Entry.Width == 0 ? 256 : Entry.Width;
        // The image's own bit count: from its bitmap header, or 32 for a PNG.
        int BitCount = 32;
        if (Image.compare(0, 4, "\x89PNG") != 0) {
            ASSERT_GE(Image.size(), sizeof(BITMAPINFOHEADER));
            const auto* Info = reinterpret_cast<const BITMAPINFOHEADER*>(Image.data());
            EXPECT_EQ(Info->biWidth, Size);
            EXPECT_EQ(Info->biHeight, 2 * Size) << "an icon's bitmap holds its mask below it";
            BitCount = Info->biBitCount;
        }
        HICON Icon = CreateIconFromResourceEx(
            reinterpret_cast<BYTE*>(const_cast<char*>(Image.data())), DWORD(Image.size()), TRUE,
            0x00030000, Size, Size, LR_DEFAULTCOLOR);
        EXPECT_NE(Icon, nullptr) << "the system cannot make the " << Size << " pixel icon";
        if (Icon)
            DestroyIcon(Icon);
        Found.push_back({Size, BitCount});
    }
    auto Has = [&](int Size, int BitCount) {
        for (const TFound& F : Found)
            if (F.Size == Size && (BitCount == 0 || F.BitCount == BitCount))
                return true;
        return false;
    };
    EXPECT_TRUE(Has(16, 0));
    EXPECT_TRUE(Has(32, 4)) << "no 32 x 32 image in 16 colours (4 bits)";
    EXPECT_TRUE(Has(48, 0));
    EXPECT_TRUE(Has(256, 0));
}

std::wstring VersionString(const std::vector<char>& Info, const wchar_t* Name) {
    void* Value = nullptr;
    UINT Length = 0;
    const std::wstring Path = std::wstring(L"\\StringFileInfo\\040904B0\\") + Name;
    if (!VerQueryValueW(Info.data(), Path.c_str(), &Value, &Length) || Length == 0)
        return {};
    return std::wstring(static_cast<const wchar_t*>(Value), Length - 1);
}

TEST_F(ProgramResources, VersionInformationNamesTheProgram) {
    DWORD Ignored = 0;
    const DWORD Size = GetFileVersionInfoSizeW(FPath.c_str(), &Ignored);
    ASSERT_GT(Size, 0u) << "no version information";
    std::vector<char> Info(Size);
    ASSERT_TRUE(GetFileVersionInfoW(FPath.c_str(), 0, Size, Info.data()));
    const std::string Version = INSTALLPR_VERSION;
    const std::wstring WideVersion(Version.begin(), Version.end());
    struct TRow {
        const wchar_t* Name;
        std::wstring Value; // empty: any non-empty text
    };
    const TRow Rows[] = {
        {L"ProductName", L"InstallPr"},      {L"OriginalFilename", L"InstallPr.exe"},
        {L"InternalName", L"InstallPr"},     {L"FileVersion", WideVersion},
        {L"ProductVersion", WideVersion},    {L"FileDescription", L""},
        {L"CompanyName", L"Night Owl Crew"}, {L"LegalCopyright", L""},
    };
    for (const TRow& Row : Rows) {
        const std::wstring Value = VersionString(Info, Row.Name);
        EXPECT_FALSE(Value.empty()) << "no " << std::string(Row.Name, Row.Name + wcslen(Row.Name));
        if (!Row.Value.empty()) {
            EXPECT_EQ(Value, Row.Value);
        }
    }
    VS_FIXEDFILEINFO* Fixed = nullptr;
    UINT Length = 0;
    ASSERT_TRUE(VerQueryValueW(Info.data(), L"\\", reinterpret_cast<void**>(&Fixed), &Length));
    int Major = 0, Minor = 0, Patch = 0;
    ASSERT_EQ(sscanf(INSTALLPR_VERSION, "%d.%d.%d", &Major, &Minor, &Patch), 3);
    EXPECT_EQ(Fixed->dwFileVersionMS, DWORD(MAKELONG(Minor, Major)));
    EXPECT_EQ(Fixed->dwFileVersionLS, DWORD(MAKELONG(0, Patch)));
    EXPECT_EQ(Fixed->dwFileType, DWORD(VFT_APP));
}

} // namespace
