/*
 * Copies each UTF-8 sequence that decodes and turns each other byte into a four-character escape,
 * one byte at a time.
 */
#include "Controls/FileNameText.h"

#include "Platform/Utf8.h"

#include <cstdio>

std::string FileNameToDisplay(const std::string& Name) {
    std::string Text;
    Text.reserve(Name.size());
    for (size_t I = 0; I < Name.size();) {
        char32_t Code;
        const size_t Length = DecodeUtf8(Name, I, Code);
        if (Length > 0) {
            Text.append(Name, I, Length);
            I += Length;
            continue;
        }
        // Four characters plus the terminator: byte 0xFF becomes "\xFF".
        char Escape[5];
        std::snprintf(Escape, sizeof Escape, "\\x%02X", static_cast<unsigned char>(Name[I]));
        Text += Escape;
        ++I;
    }
    return Text;
}
