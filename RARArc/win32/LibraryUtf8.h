#pragma once

// The library's narrow calls with the program's own text. On Windows the
// library reads the narrow paths and password it is given in the ANSI code
// page and writes entry names in the OEM one, so a path outside those code
// pages (a destination "C:\Users\Zoë\日本") would lead elsewhere. These calls
// have the narrow calls' signatures and take and give UTF-8, going to the
// library in wide text wherever it has a wide field or call.

#include "RARArc/UnRAR.h"

#include <string>

// (A 64-bit program has one calling convention, so these fit the narrow
// calls' pointer types.)
void* OpenArchiveUtf8(RAROpenArchiveDataEx* ArchiveData);
int ReadHeaderUtf8(void* Archive, RARHeaderData* HeaderData);
int ProcessFileUtf8(void* Archive, int Operation, char* DestPath, char* DestName);
void SetPasswordUtf8(void* Archive, char* Password);
// The library hands the old volume callback the volume's name in the ANSI
// code page (C:\Releases\日本\set.part02.rar comes as
// C:\Releases\??\set.part02.rar) and reads it back from there. This one
// gives the callback the name in UTF-8, through the library's newer callback
// that names volumes in wide text, which it then takes in place of any
// callback set before.
void SetChangeVolProcUtf8(void* Archive, CHANGEVOLPROC Proc);
