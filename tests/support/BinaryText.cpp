/*
 * Each line's bytes come from one generator with a fixed seed, so every call gives the same lines.
 */
#include "tests/support/BinaryText.h"

std::vector<std::string> BinaryTextLines() {
    std::vector<std::string> Lines;
    unsigned Seed = 1;
    for (int Line = 0; Line < 2000; ++Line) {
        std::string Bytes(Line == 1000 ? 1 << 20 : Line % 97, '\0');
        for (char& Byte : Bytes) {
            Seed = Seed * 1103515245 + 12345;
            Byte = static_cast<char>(Seed >> 16);
            // CR and Ctrl-Z become NUL, so the only CRs in the joined text are the line ends.
            if (Byte == '\r' || Byte == '\x1A')
                Byte = '\0';
        }
        Lines.push_back(std::move(Bytes));
    }
    return Lines;
}

std::string JoinWithCrLf(const std::vector<std::string>& Lines) {
    std::string Text;
    for (const std::string& Line : Lines)
        Text += Line + "\r\n";
    return Text;
}
