// Our build of the UnRAR library computes CRC32 by carry-less multiplication
// where the processor has it (crc32-carryless.patch) and by its tables
// elsewhere. The library checks every entry's data with it, so its values
// must be those of the plain bitwise definition for any length, alignment
// and starting value, and across calls that continue one another.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The library's own CRC32 (crc.cpp): the register after Size bytes from Addr,
// starting from StartCRC, without the final inversion. It is not part of the
// library's plain-function interface; weak, so that a build linking a shared
// library that hides it still links, and the test is skipped there.
unsigned int CRC32(unsigned int StartCRC, const void* Addr, size_t Size) __attribute__((weak));

namespace {

// CRC32 by its definition, one byte at a time through a table built from the
// reflected polynomial.
class TReferenceCRC32 {
public:
    TReferenceCRC32() {
        for (uint32_t I = 0; I < 256; ++I) {
            uint32_t C = I;
            for (int Bit = 0; Bit < 8; ++Bit)
                C = (C & 1) ? (C >> 1) ^ 0xEDB88320u : C >> 1;
            FTable[I] = C;
        }
    }

    uint32_t operator()(uint32_t CRC, const unsigned char* Data, size_t Size) const {
        while (Size-- > 0)
            CRC = FTable[(CRC ^ *Data++) & 0xff] ^ (CRC >> 8);
        return CRC;
    }

private:
    uint32_t FTable[256];
};

class TRARLibraryCRC32 : public testing::Test {
protected:
    void SetUp() override {
        if (!CRC32)
            GTEST_SKIP() << "the library in use does not let us call its CRC32";
    }

    // Random bytes, with room for every alignment from 0 to 15.
    std::vector<unsigned char> RandomBytes(size_t Size) {
        std::vector<unsigned char> Bytes(Size + 16);
        for (unsigned char& Byte : Bytes)
            Byte = static_cast<unsigned char>(Random());
        return Bytes;
    }

    std::mt19937 Random{20261213};
    TReferenceCRC32 Reference;
};

TEST_F(TRARLibraryCRC32, KnownValueOfTheDefinition) {
    const std::string Check = "123456789";
    EXPECT_EQ(Reference(0xffffffffu, reinterpret_cast<const unsigned char*>(Check.data()), 9),
              0xCBF43926u ^ 0xffffffffu);
    EXPECT_EQ(CRC32(0xffffffffu, Check.data(), Check.size()) ^ 0xffffffffu, 0xCBF43926u);
}

// Every length from 0 to 5,000 at every alignment from 0 to 15, each length
// on new random bytes and each call from a random register; the same length
// also split at a random point into two calls that continue one another.
TEST_F(TRARLibraryCRC32, EqualsTheDefinitionForEveryLengthAndAlignment) {
    size_t Wrong = 0;
    for (size_t Size = 0; Size <= 5000; ++Size) {
        const std::vector<unsigned char> Bytes = RandomBytes(Size);
        for (size_t Offset = 0; Offset < 16; ++Offset) {
            const unsigned char* Data = Bytes.data() + Offset;
            const uint32_t Start = Random();
            const uint32_t Expected = Reference(Start, Data, Size);
            const size_t Split = Size == 0 ? 0 : Random() % (Size + 1);
            const uint32_t Whole = CRC32(Start, Data, Size);
            const uint32_t Continued = CRC32(CRC32(Start, Data, Split), Data + Split, Size - Split);
            if (Whole != Expected || Continued != Expected) {
                ADD_FAILURE() << "length " << Size << " at offset " << Offset << " split at "
                              << Split << ": " << Whole << " and " << Continued << " instead of "
                              << Expected;
                if (++Wrong == 10)
                    return;
            }
        }
    }
}

// Blocks as long as those the decoder hands out, and longer.
TEST_F(TRARLibraryCRC32, EqualsTheDefinitionOnLargeBlocks) {
    for (size_t Size : {size_t(65535), size_t(262144), size_t(262144 + 63), size_t(4194305)}) {
        const std::vector<unsigned char> Bytes = RandomBytes(Size);
        const uint32_t Start = Random();
        for (size_t Offset : {0, 1, 8, 15})
            EXPECT_EQ(CRC32(Start, Bytes.data() + Offset, Size),
                      Reference(Start, Bytes.data() + Offset, Size))
                << "length " << Size << " at offset " << Offset;
    }
}

} // namespace
