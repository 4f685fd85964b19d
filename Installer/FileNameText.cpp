#include "Installer/FileNameText.h"

namespace {

// The length of the valid UTF-8 sequence starting at Bytes[Index], 0 if none.
size_t SequenceLength(const std::string& Bytes, size_t Index) {
    auto Byte = [&](size_t I) { return static_cast<unsigned char>(Bytes[I]); };
    unsigned char Lead = Byte(Index);
    if (Lead < 0x80)
        return 1;
    size_t Length = (Lead >> 5) == 6 ? 2 : (Lead >> 4) == 14 ? 3 : (Lead >> 3) == 30 ? 4 : 0;
    if (Length == 0 || Index + Length > Bytes.size())
        return 0;
    char32_t Code = Lead & (0x7F >> Length);
    for (size_t K = 1; K < Length; ++K) {
        if ((Byte(Index + K) & 0xC0) != 0x80)
            return 0;
        Code = (Code << 6) | (Byte(Index + K) & 0x3F);
    }
    static constexpr char32_t Minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (Code < Minimum[Length] || Code > 0x10FFFF || (Code >= 0xD800 && Code < 0xE000))
        return 0;
    return Length;
}

} // namespace

QString FileNameToDisplay(const std::string& Name) {
    QString Text;
    size_t Start = 0;
    for (size_t I = 0; I < Name.size();) {
        size_t Length = SequenceLength(Name, I);
        if (Length > 0) {
            I += Length;
            continue;
        }
        Text += QString::fromUtf8(Name.data() + Start, static_cast<qsizetype>(I - Start));
        Text += QStringLiteral("\\x") + QString::number(static_cast<unsigned char>(Name[I]), 16)
                                            .toUpper()
                                            .rightJustified(2, u'0');
        Start = ++I;
    }
    Text += QString::fromUtf8(Name.data() + Start, static_cast<qsizetype>(Name.size() - Start));
    return Text;
}
