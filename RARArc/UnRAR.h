#pragma once

// The UnRAR library's plain-function interface (the interface of unrar.dll,
// offered on Linux as libunrar), with the library's own records: they are
// packed to one byte (RARHeaderData is 572 bytes with 32-bit pointers, 576
// with 64-bit ones), which a copy of ours would get wrong. The header's
// Windows names (HANDLE, PASCAL, CALLBACK, LONG, UINT, LPARAM) are macros
// here, undone at its end so that nothing which includes this file, Qt code
// above all, sees them.

// The header takes these names from <windows.h> on Windows and defines them
// itself on Unix. Here they are stand-ins on both, of the system's widths
// (LPARAM, which carries the callback's user data, is as wide as a pointer on
// 64-bit Windows), so that <windows.h> reaches no file through this one; a
// file that has included it keeps its own definitions.
#pragma push_macro("HANDLE")
#pragma push_macro("PASCAL")
#pragma push_macro("CALLBACK")
#pragma push_macro("LONG")
#pragma push_macro("UINT")
#pragma push_macro("LPARAM")
#undef HANDLE
#undef PASCAL
#undef CALLBACK
#undef LONG
#undef UINT
#undef LPARAM
#define HANDLE void*
#define LONG long
#define UINT unsigned int
#ifdef _WIN32
#define PASCAL __stdcall
#define CALLBACK __stdcall
#ifdef _WIN64
#define LPARAM long long
#else
#define LPARAM long
#endif
#else
#define PASCAL
#define CALLBACK
#define LPARAM long
#endif
#include <unrar/dll.hpp>
// The types of the library's newer callback, kept under names of our own.
using TUnRARMessage = UINT;
using TUnRARParam = LPARAM;
#pragma pop_macro("HANDLE")
#pragma pop_macro("PASCAL")
#pragma pop_macro("CALLBACK")
#pragma pop_macro("LONG")
#pragma pop_macro("UINT")
#pragma pop_macro("LPARAM")

#include <cstddef>

// Our build of the library tells which entries it wrote under a name other
// than the one stored (RARSetNameCorrectedProc): the stored name and the
// name as written from the destination on.
using TNameCorrectedProc = int (*)(const wchar_t* StoredName, const wchar_t* DiskName);

static_assert(offsetof(RARHeaderData, CmtBuf) == 556 &&
                  sizeof(RARHeaderData) == 556 + sizeof(char*) + 12,
              "the library's packed header record");
