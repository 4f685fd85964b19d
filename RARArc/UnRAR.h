#pragma once

// The UnRAR library's plain-function interface (the interface of unrar.dll,
// offered on Linux as libunrar), with the library's own records: they are
// packed to one byte (RARHeaderData is 572 bytes with 32-bit pointers, 576
// with 64-bit ones), which a copy of ours would get wrong. The header's Windows stand-ins (HANDLE,
// PASCAL, CALLBACK, LONG, UINT, LPARAM) are macros; they are undone here so
// that nothing which includes this file, Qt code above all, sees them.

#ifdef _WIN32
// On Windows the header takes the system's own types: its stand-ins would
// make LPARAM, which carries the callback's user data, 32 bits wide in a
// 64-bit program.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <unrar/dll.hpp>
#else
#ifndef _UNIX
#define _UNIX
#define UNRAR_UNDEFINE_UNIX
#endif
#include <unrar/dll.hpp>
#ifdef UNRAR_UNDEFINE_UNIX
#undef _UNIX
#undef UNRAR_UNDEFINE_UNIX
#endif
#endif
// The types of the library's newer callback, kept under names of our own.
using TUnRARMessage = UINT;
using TUnRARParam = LPARAM;
#undef HANDLE
#undef PASCAL
#undef CALLBACK
#undef LONG
#undef UINT
#undef LPARAM

#include <cstddef>

// Our build of the library tells which entries it wrote under a name other
// than the one stored (RARSetNameCorrectedProc): the stored name and the
// name as written from the destination on.
using TNameCorrectedProc = int (*)(const wchar_t* StoredName, const wchar_t* DiskName);

static_assert(offsetof(RARHeaderData, CmtBuf) == 556 &&
                  sizeof(RARHeaderData) == 556 + sizeof(char*) + 12,
              "the library's packed header record");
