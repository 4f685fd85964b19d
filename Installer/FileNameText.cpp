/*
 * Turns a file name's bytes into display text: runs that decode as UTF-8 pass through, and each
 * byte that does not becomes \x and two upper-case hex digits.
 */
#include "Installer/FileNameText.h"

#include "Platform/Utf8.h"

QString FileNameToDisplay(const std::string& Name) {
    QString Text;
    size_t Start = 0;
    for (size_t I = 0; I < Name.size();) {
        char32_t Code;
        size_t Length = DecodeUtf8(Name, I, Code);
        if (Length > 0) {
            I += Length;
            continue;
        }
        // The good run before the bad byte goes out first; the bytes a, 0xFF, b give a\xFFb.
        Text += QString::fromUtf8(Name.data() + Start, static_cast<qsizetype>(I - Start));
        Text += QStringLiteral("\\x") + QString::number(static_cast<unsigned char>(Name[I]), 16)
                                            .toUpper()
                                            .rightJustified(2, u'0');
        Start = ++I;
    }
    Text += QString::fromUtf8(Name.data() + Start, static_cast<qsizetype>(Name.size() - Start));
    return Text;
}
