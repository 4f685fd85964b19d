// Our build of the UnRAR library decodes RAR 5 data in its own loop
// (rar5-decode-loop-local-state.patch, rar5-pending-matches.patch): the
// decoder's state in local variables, matches copied 8 bytes at a time where
// that gives the same bytes, sources before the window start read in place,
// and matches copied a few symbols after they are decoded, unless what is
// written meanwhile could reach their sources. Debian's unrar command is
// built from the same library source without that loop, so for every archive
// here, sound or damaged, the library must give what `unrar x -kb -mt1`
// gives: the same bytes for every entry and the same entries in error.

#include "tests/support/Rar5Blocks.h"
#include "tests/support/Rar5Writer.h"
#include "tests/support/RarTool.h"
#include "tests/support/TempDir.h"

#include "RARArc/TArchiveHandle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// What the library gave for one entry when testing it.
struct TEntryResult {
    std::string Name;
    int Code = 0;
    std::string Bytes;
};

int CollectData(TUnRARMessage Message, TUnRARParam User, TUnRARParam Data, TUnRARParam Size) {
    if (Message == UCM_PROCESSDATA)
        reinterpret_cast<std::string*>(User)->append(reinterpret_cast<const char*>(Data),
                                                     static_cast<size_t>(Size));
    return 1;
}

// Tests every entry of Archive through the library and keeps the bytes each
// one unpacked to; End is RARReadHeader's last code.
std::vector<TEntryResult> TestThroughLibrary(const std::string& Archive, int& End) {
    std::string Name = Archive;
    RAROpenArchiveData Open{};
    Open.ArcName = Name.data();
    Open.OpenMode = RAR_OM_EXTRACT;
    TArchiveHandle Handle(LibUnRAR, RAROpenArchive(&Open));
    EXPECT_EQ(Open.OpenResult, 0u);
    std::vector<TEntryResult> Entries;
    End = -1;
    if (!Handle.Get())
        return Entries;
    std::string Bytes;
    RARSetCallback(Handle.Get(), CollectData, reinterpret_cast<TUnRARParam>(&Bytes));
    RARHeaderData Header{};
    while ((End = RARReadHeader(Handle.Get(), &Header)) == 0) {
        Bytes.clear();
        int Code = RARProcessFile(Handle.Get(), RAR_TEST, nullptr, nullptr);
        Entries.push_back({Header.FileName, Code, Bytes});
    }
    return Entries;
}

// Extracts Archive with Debian's unrar into Folder on its single-threaded
// decoder (-mt1), which the library also uses for every entry, so even
// damaged data decodes to the same bytes; broken files are kept (-kb).
// Returns unrar's exit code; Said is what it printed.
int UnpackWithUnrar(const std::string& Archive, const std::string& Folder, std::string& Said) {
    return RunCommand("unrar x -kb -mt1 -o+ -idq " + ShellQuote(Archive) + " " +
                          ShellQuote(Folder) + "/ 2>&1",
                      Said);
}

// Test data of a kind the decoder has a path for, from a seeded generator.
std::string Text(std::mt19937& Random, size_t Size) {
    static const char Letters[] = "etaoin shrdlu\ncmfwyp";
    std::string Bytes;
    while (Bytes.size() < Size)
        Bytes.push_back(Letters[Random() % (sizeof Letters - 1)]);
    return Bytes;
}

// Runs of a short period (1 to 16 bytes), so matches overlap what they copy,
// between pieces of text.
std::string ShortPeriods(size_t Size, unsigned Seed) {
    std::mt19937 Random(Seed);
    std::string Bytes;
    while (Bytes.size() < Size) {
        Bytes += Text(Random, 1 + Random() % 40);
        const std::string Unit = Text(Random, 1 + Random() % 16);
        for (size_t Run = 3 + Random() % 3000; Run > 0; --Run)
            Bytes.push_back(Unit[Run % Unit.size()]);
    }
    Bytes.resize(Size);
    return Bytes;
}

// Text with pieces of up to 6,000 bytes repeated from up to MaxBack bytes
// back: long matches (rar's longest is 4,101 bytes) at distances across the
// dictionary.
std::string Repeats(size_t Size, size_t MaxBack, unsigned Seed) {
    std::mt19937 Random(Seed);
    std::string Bytes = Text(Random, 4096);
    while (Bytes.size() < Size) {
        Bytes += Text(Random, 1 + Random() % 200);
        const size_t Back = std::min<size_t>(Bytes.size(), 64 + Random() % MaxBack);
        const size_t Length = std::min<size_t>(Back, 20 + Random() % 6000);
        Bytes += Bytes.substr(Bytes.size() - Back, Length);
    }
    Bytes.resize(Size);
    return Bytes;
}

// Machine code as the x86 filter sees it: calls and jumps (E8, E9) with
// nearby targets among other instructions.
std::string CallsAndJumps(size_t Size, unsigned Seed) {
    std::mt19937 Random(Seed);
    std::string Bytes;
    while (Bytes.size() < Size) {
        Bytes.push_back(Random() % 3 ? '\xE8' : '\xE9');
        const uint32_t Target = 0x1000 + Random() % 0x4000 - static_cast<uint32_t>(Bytes.size());
        for (int I = 0; I < 4; ++I)
            Bytes.push_back(static_cast<char>(Target >> (8 * I)));
        static const char Others[] = "\x55\x48\x89\xE5\x8B\x45\xFC\x5D\xC3\x90";
        Bytes.append(Others + Random() % 5, 2 + Random() % 5);
    }
    Bytes.resize(Size);
    return Bytes;
}

// Four interleaved channels of slowly changing values, for the delta filter.
std::string Samples(size_t Size, unsigned Seed) {
    std::mt19937 Random(Seed);
    std::string Bytes;
    int Value[4] = {0, 64, 128, 192};
    while (Bytes.size() < Size)
        for (int& Channel : Value)
            Bytes.push_back(static_cast<char>(Channel += static_cast<int>(Random() % 7) - 3));
    Bytes.resize(Size);
    return Bytes;
}

// Random bytes repeating with a period 10,000 bytes shorter than a window
// of 512 KB (rar finds no match from much nearer its dictionary's end),
// every 4,000th byte another in each repetition: matches of 3,999 bytes,
// each followed by a literal, whose sources lie in the window a little
// after the literals that follow them, one window earlier.
std::string NearlyAWindowBack(size_t Size, unsigned Seed) {
    std::mt19937 Random(Seed);
    std::string Period;
    while (Period.size() < 512 * 1024 - 10000)
        Period.push_back(static_cast<char>(Random()));
    std::string Bytes;
    for (char Round = 1; Bytes.size() < Size; ++Round) {
        std::string Repetition = Period;
        for (size_t At = 0; At < Repetition.size(); At += 4000)
            Repetition[At] ^= Round;
        Bytes += Repetition;
    }
    Bytes.resize(Size);
    return Bytes;
}

// Random bytes in which rar finds no match, so that it stores each as a
// literal: no two bytes repeat within 256 bytes, no three within 8 KB and no
// four within 256 KB (shorter matches at longer distances cannot be coded).
// Pairs, triples and fours are told apart by hashes; a false likeness only
// makes the generator draw again.
std::string Unmatchable(std::mt19937& Random, size_t Size) {
    std::vector<uint32_t> LastPair(1 << 16), LastThree(1 << 20), LastFour(1 << 22);
    std::string Bytes = "\1\2\3";
    while (Bytes.size() < Size + 3) {
        const uint32_t End = static_cast<uint32_t>(Bytes.size()) + 1;
        const auto Before = [&](size_t Back) {
            return static_cast<uint8_t>(Bytes[End - 1 - Back]);
        };
        const uint32_t Next = Random() & 0xFF;
        const uint32_t Pair = Before(1) << 8 | Next;
        const uint32_t Three = (Pair | Before(2) << 16) * 2654435761u >> 12;
        const uint32_t Four = (Pair | Before(2) << 16 | Before(3) << 24) * 2246822519u >> 10;
        if ((LastPair[Pair] && End - LastPair[Pair] <= 256) ||
            (LastThree[Three] && End - LastThree[Three] <= 8192) ||
            (LastFour[Four] && End - LastFour[Four] <= 256 * 1024))
            continue;
        LastPair[Pair] = LastThree[Three] = LastFour[Four] = End;
        Bytes.push_back(static_cast<char>(Next));
    }
    return Bytes.substr(3);
}

// Pieces repeated from 344 to 424 KB back, each followed by 200 KB of
// literals: in a window of 512 KB the literals after a match run over its
// source, one window earlier.
std::string LiteralsAfterRepeats(size_t Size, unsigned Seed) {
    std::mt19937 Random(Seed);
    const size_t Run = 200000;
    const std::string Literals = Unmatchable(Random, Size);
    std::string Bytes = Text(Random, 430000);
    for (size_t Used = 0; Bytes.size() < Size; Used += Run) {
        const size_t Back = 344000 + Random() % 80000;
        Bytes += Bytes.substr(Bytes.size() - Back, 3000);
        Bytes += Literals.substr(Used, Run);
        Bytes += Text(Random, 500);
    }
    Bytes.resize(Size);
    return Bytes;
}

std::string Mixed(size_t Size, unsigned Seed) {
    return ShortPeriods(Size / 2, Seed) + Repeats(Size - Size / 2, 60000, Seed + 1);
}

struct TLoopCase {
    const char* Name;
    const char* Switches;
    // Made when the case runs, not when the program starts.
    std::vector<TTreeFile> (*Files)();
    // Where to flip a byte in the packed data of the first entry, as parts of
    // it (none: the archive stays sound).
    std::vector<double> Damage;
    // How many entries the damage spoils at least.
    size_t Spoilt = 0;
};

void PrintTo(const TLoopCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TRARDecodeLoop : public testing::TestWithParam<TLoopCase> {
protected:
    TTempDir Dir;
};

TEST_P(TRARDecodeLoop, EveryEntryUnpacksAsUnrarUnpacksIt) {
    const TLoopCase& Case = GetParam();
    const std::vector<TTreeFile> Files = Case.Files();
    MakeTree(Dir / "src", Files);
    std::string Names;
    for (const TTreeFile& File : Files)
        Names += " " + File.Name;
    RunRar(Dir / "src", std::string("a -ma5 ") + Case.Switches + " ../case.rar" + Names);
    std::string Archive = ReadFile(Dir / "case.rar");
    if (!Case.Damage.empty()) {
        const TRar5Block Entry = FindRar5File(Archive, Files.front().Name);
        for (double Part : Case.Damage)
            Archive[Entry.HeaderEnd + static_cast<size_t>(Part * (Entry.End - Entry.HeaderEnd))] ^=
                0x5A;
        WriteFile(Dir / "case.rar", Archive);
    }

    std::string UnrarSaid;
    const int UnrarCode = UnpackWithUnrar(Dir / "case.rar", Dir / "ref", UnrarSaid);
    int End = 0;
    const std::vector<TEntryResult> Entries = TestThroughLibrary(Dir / "case.rar", End);

    EXPECT_EQ(End, ERAR_END_ARCHIVE);
    ASSERT_EQ(Entries.size(), Files.size());
    size_t Failed = 0;
    for (const TEntryResult& Entry : Entries) {
        SCOPED_TRACE(Entry.Name);
        // rar puts the files of a solid archive in an order of its own.
        auto File = std::find_if(Files.begin(), Files.end(), [&](const TTreeFile& Packed) {
            return Packed.Name == Entry.Name;
        });
        ASSERT_NE(File, Files.end());
        // unrar names every entry it found damaged in a line of its own.
        const bool UnrarFailed =
            ("\n" + UnrarSaid).find("\n" + Entry.Name + " ") != std::string::npos;
        EXPECT_EQ(Entry.Code != ERAR_SUCCESS, UnrarFailed) << "unrar said:\n" << UnrarSaid;
        Failed += Entry.Code != ERAR_SUCCESS;
        const std::string Reference = ReadFile(Dir / ("ref/" + Entry.Name));
        if (Entry.Code == ERAR_SUCCESS) {
            EXPECT_TRUE(Entry.Bytes == File->Bytes) << "other bytes than the file's";
            EXPECT_TRUE(Entry.Bytes == Reference) << "other bytes than unrar's";
        } else {
            EXPECT_EQ(Entry.Code, ERAR_BAD_DATA);
            // The library hands out its data in smaller blocks than unrar
            // writes, so where decoding stops at a fault it may have handed
            // out more; what both have must be the same.
            const size_t Common = std::min(Entry.Bytes.size(), Reference.size());
            EXPECT_TRUE(Entry.Bytes.compare(0, Common, Reference, 0, Common) == 0)
                << "other bytes than unrar's within the first " << Common;
        }
    }
    EXPECT_EQ(UnrarCode, Failed > 0 ? 3 : 0) << UnrarSaid;
    EXPECT_EQ(Failed > 0, !Case.Damage.empty());
    EXPECT_GE(Failed, Case.Spoilt);
}

const size_t MB = 1 << 20;

using TFiles = std::vector<TTreeFile>;

const TLoopCase LoopCases[] = {
    {"ShortDistances",
     "-m3",
     [] {
         return TFiles{{"periods.txt", ShortPeriods(MB, 1)}};
     },
     {}},
    {"LongMatches",
     "-m5",
     [] {
         return TFiles{{"repeats.txt", Repeats(2 * MB, 200000, 2)}};
     },
     {}},
    // The window wraps about 20 times (256 KB, the library's least) and 12
    // times (512 KB, where matches wait): matches run over its end, sources
    // lie before its start.
    {"WindowWraps",
     "-m3 -md128k",
     [] {
         return TFiles{{"wraps.txt", Repeats(5 * MB, 130000, 3)}};
     },
     {}},
    {"LargerWindowWraps",
     "-m3 -md512k",
     [] {
         return TFiles{{"wraps.txt", ShortPeriods(3 * MB, 22) + Repeats(3 * MB, 520000, 23)}};
     },
     {}},
    {"SourcesNearlyAWindowBack",
     "-m3 -md512k",
     [] {
         return TFiles{{"period.bin", NearlyAWindowBack(3 * MB / 2, 20)}};
     },
     {}},
    {"LiteralsRunOverSources",
     "-m3 -md512k",
     [] {
         return TFiles{{"literals.bin", LiteralsAfterRepeats(2 * MB, 21)}};
     },
     {}},
    {"X86Filter",
     "-m3 -mcE+",
     [] {
         return TFiles{{"code.bin", CallsAndJumps(MB, 4)}};
     },
     {}},
    {"DeltaFilter",
     "-m3 -mc4D+",
     [] {
         return TFiles{{"samples.bin", Samples(MB, 5)}};
     },
     {}},
    {"Solid",
     "-m3 -s -md128k",
     [] {
         return TFiles{{"a.txt", Mixed(700000, 6)},
                       {"b.bin", CallsAndJumps(300000, 7)},
                       {"c.txt", Repeats(900000, 100000, 8)},
                       {"d.txt", Mixed(400000, 9)}};
     },
     {}},
    {"Fastest",
     "-m1",
     [] {
         return TFiles{{"mixed.txt", Mixed(MB, 10)}};
     },
     {}},
    {"Fast",
     "-m2",
     [] {
         return TFiles{{"mixed.txt", Mixed(MB, 11)}};
     },
     {}},
    {"Good",
     "-m4",
     [] {
         return TFiles{{"mixed.txt", Mixed(MB, 12)}};
     },
     {}},
    // Damaged packed data: the decoder reads what the flipped bits make of
    // tables, lengths and distances, such as distances beyond the data.
    {"DamagedOnce",
     "-m3 -md128k",
     [] {
         return TFiles{{"wraps.txt", Repeats(3 * MB, 130000, 13)}};
     },
     {0.5}},
    {"DamagedEarly",
     "-m3",
     [] {
         return TFiles{{"periods.txt", ShortPeriods(MB, 14)}};
     },
     {0.02, 0.03}},
    {"DamagedManyTimes",
     "-m5",
     [] {
         return TFiles{{"mixed.txt", Mixed(2 * MB, 15)}};
     },
     {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
    {"DamagedFilter",
     "-m3 -mcE+",
     [] {
         return TFiles{{"code.bin", CallsAndJumps(MB, 16)}};
     },
     {0.4}},
    // A fault in the first entry of a solid stream spoils the next one,
    // which repeats its end.
    {"DamagedSolid",
     "-m3 -s -md128k",
     [] {
         const std::string First = Mixed(MB, 17);
         return TFiles{{"a.txt", First},
                       {"b.txt", First.substr(MB - 50000) + Repeats(600000, 100000, 18)},
                       {"c.bin", Samples(300000, 19)}};
     },
     {0.9},
     2},
};

INSTANTIATE_TEST_SUITE_P(Archives, TRARDecodeLoop, testing::ValuesIn(LoopCases),
                         [](const testing::TestParamInfo<TLoopCase>& Info) {
                             return std::string(Info.param.Name);
                         });

// Bits in the order the decoder reads them: each byte from its top bit down.
class TBitWriter {
public:
    void Put(uint32_t Value, unsigned Count) {
        while (Count-- > 0) {
            if (Used % 8 == 0)
                Bytes.push_back(0);
            if (Value >> Count & 1)
                Bytes.back() = static_cast<char>(Bytes.back() | 0x80 >> Used % 8);
            ++Used;
        }
    }
    // The bits as the archive's only block: its header (tables present, the
    // last block, the size in 2 bytes and the bits used of its last byte,
    // with its check byte), then the bytes.
    std::string LastBlock() const {
        const size_t Size = Bytes.size();
        const uint8_t Flags = 0x80 | 0x40 | 1 << 3 | ((Used - 1) % 8);
        std::string Packed;
        Packed.push_back(static_cast<char>(Flags));
        Packed.push_back(static_cast<char>(0x5a ^ Flags ^ Size ^ Size >> 8));
        Packed.push_back(static_cast<char>(Size));
        Packed.push_back(static_cast<char>(Size >> 8));
        return Packed + Bytes;
    }
    std::string Bytes;
    size_t Used = 0;
};

// Packed data of one block that rar would never write: "ab" four times,
// 8,192 filters for a block 1 MB ahead (the most the decoder keeps waiting),
// "ab" four times and a match of 8 bytes from 4 back (which waits in a window
// of 4 MB), then one more filter, for which the decoder writes the window out
// to make room, and "ab" four times more. Unpacked is what it decodes to.
std::string FiltersAroundAWaitingMatch(std::string& Unpacked) {
    TBitWriter Bits;
    // The code for the table's lengths: 1, 2, 18 (3 to 10 zeros) and 19 (11
    // to 138 zeros), 2 bits each, so 00, 01, 10 and 11.
    for (unsigned Symbol = 0; Symbol < 20; ++Symbol)
        Bits.Put(Symbol == 1 || Symbol == 2 || Symbol == 18 || Symbol == 19 ? 2 : 0, 4);
    const auto Length = [&](unsigned BitCount) { Bits.Put(BitCount - 1, 2); };
    const auto Zeros = [&](unsigned Count) {
        while (Count > 0) {
            const unsigned Run = Count >= 11 ? std::min(Count, 138u) : Count;
            if (Run >= 11) {
                Bits.Put(3, 2);
                Bits.Put(Run - 11, 7);
            } else {
                Bits.Put(2, 2);
                Bits.Put(Run - 3, 3);
            }
            Count -= Run;
        }
    };
    // The main code: 'a', 'b', a filter (256) and a match of 8 bytes (268),
    // 2 bits each: 00, 01, 10, 11. The distance code: slot 3 (4 back) alone,
    // 1 bit. No low distances, no repeated lengths.
    Zeros(97);
    Length(2);
    Length(2);
    Zeros(157);
    Length(2);
    Zeros(11);
    Length(2);
    Zeros(37);
    Zeros(3);
    Length(1);
    Zeros(60);
    Zeros(16 + 44);

    const auto Literals = [&] {
        for (unsigned I = 0; I < 8; ++I) {
            Bits.Put(I % 2, 2);
            Unpacked.push_back("ab"[I % 2]);
        }
    };
    const auto Filters = [&](unsigned Count) {
        while (Count-- > 0) {
            Bits.Put(2, 2);
            Bits.Put(2, 2); // start in 3 bytes, lowest first: 0x100000
            Bits.Put(0x000010, 24);
            Bits.Put(0, 2); // length in 1 byte: 16
            Bits.Put(16, 8);
            Bits.Put(1, 3); // x86 calls
        }
    };
    Literals();
    Filters(8192);
    Literals();
    Bits.Put(3, 2);
    Bits.Put(0, 1);
    Unpacked += "abababab";
    Filters(1);
    Literals();

    return Bits.LastBlock();
}

// rar makes a filter wait only until its block is written, but a stream can
// make the decoder keep 8,192 of them, and it then writes the window out to
// make room: a match decoded before must be in the window by then.
TEST(TRARDecodeLoopCrafted, ManyWaitingFiltersWriteOutAWaitingMatch) {
    TTempDir Dir;
    std::string Unpacked;
    const std::string Packed = FiltersAroundAWaitingMatch(Unpacked);
    WriteFile(Dir / "case.rar", Rar5Archive("filters.txt", Packed, Unpacked, 5));

    int End = 0;
    const std::vector<TEntryResult> Entries = TestThroughLibrary(Dir / "case.rar", End);
    EXPECT_EQ(End, ERAR_END_ARCHIVE);
    ASSERT_EQ(Entries.size(), 1u);
    EXPECT_EQ(Entries[0].Code, ERAR_SUCCESS);
    EXPECT_EQ(Entries[0].Bytes, Unpacked);
    // The stream is sound: unrar unpacks it to the same.
    std::string UnrarSaid;
    EXPECT_EQ(UnpackWithUnrar(Dir / "case.rar", Dir / "ref", UnrarSaid), 0) << UnrarSaid;
    EXPECT_EQ(ReadFile(Dir / "ref/filters.txt"), Unpacked);
}

// The longest symbols a stream can hold, each after 0 to 63 literals of 1
// bit, so that they start at every point of the decoder's bit buffer. It
// reads its bits from a 64-bit buffer, refilled when fewer are left than the
// rest of a symbol may read: a match of 80 bits (a main code of 15, 9 length
// bits, a distance code of 15, 26 distance bits and a low distance code of
// 15) and a repeated distance of 39 (two codes of 15 and 9 length bits).
// Every 15-bit code here is all ones or ends in one zero, and the bits read
// last are ones, so a bit taken from beyond the buffer's filled part (a zero)
// decodes to something else. Unpacked is what it decodes to; the dictionary
// is 4 MB.
std::string LongestSymbols(std::string& Unpacked) {
    TBitWriter Bits;
    // The table lengths through a code of 5 bits for each of the 20
    // symbols (lengths 0 to 15, 18: 3 to 10 zeros, 19: 11 to 138 zeros).
    for (unsigned Symbol = 0; Symbol < 20; ++Symbol)
        Bits.Put(5, 4);
    // Each table gets a complete code: 14 symbols of 1 to 14 bits from
    // First, and Short and Long of 15 bits, Long's all ones.
    std::vector<unsigned> Lengths(306 + 64 + 16 + 44, 0);
    const auto Code = [&](size_t First, size_t Short, size_t Long) {
        for (unsigned I = 0; I < 14; ++I)
            Lengths[First + I] = I + 1;
        Lengths[Short] = Lengths[Long] = 15;
    };
    Code('a', 258, 305);                // literals, a repeated distance, a match
    Code(306 + 48, 306 + 62, 306 + 63); // distance slots
    Code(370, 370 + 14, 370 + 15);      // low distances
    Code(386 + 28, 386 + 42, 386 + 43); // length slots
    for (size_t I = 0; I < Lengths.size();) {
        size_t Run = 0;
        while (I + Run < Lengths.size() && Lengths[I + Run] == 0 && Run < 138)
            ++Run;
        if (Run >= 11) {
            Bits.Put(19, 5);
            Bits.Put(static_cast<uint32_t>(Run - 11), 7);
        } else if (Run >= 3) {
            Bits.Put(18, 5);
            Bits.Put(static_cast<uint32_t>(Run - 3), 3);
        } else {
            Bits.Put(Lengths[I], 5);
            Run = 1;
        }
        I += Run;
    }

    // The code of length L < 15 is L-1 ones and a zero.
    const auto Literal = [&](char Letter) {
        const unsigned Length = static_cast<unsigned>(Letter - 'a') + 1;
        Bits.Put((1u << Length) - 2, Length);
        Unpacked.push_back(Letter);
    };
    const auto Copy = [&](size_t Length) {
        for (size_t I = 0; I < Length; ++I)
            Unpacked.push_back(Unpacked[Unpacked.size() - 16]);
    };
    for (char Letter = 'a'; Letter <= 'n'; ++Letter)
        Literal(Letter);
    Literal('a');
    Literal('b');
    for (unsigned Shift = 0; Shift < 64; ++Shift) {
        for (unsigned I = 0; I < Shift; ++I)
            Literal('a');
        // A match (305): length slot 43, 2 + (7 << 9) + 0x155, and distance
        // slot 63, 1 + (3 << 30) + (0xB5 << 22) + 15, which is 16 in the
        // 4 MB window; distances above 0x40000 add 3 to the length.
        Bits.Put(0x7fff, 15);
        Bits.Put(0x155, 9);
        Bits.Put(0x7fff, 15);
        Bits.Put(0xB5u << 18, 26);
        Bits.Put(0x7fff, 15);
        Copy(2 + (7 << 9) + 0x155 + 3);
        // After as many literals of 1 bit, the same distance again (258),
        // length slot 43 with all 9 bits set.
        for (unsigned I = 0; I < Shift; ++I)
            Literal('a');
        Bits.Put(0x7ffe, 15);
        Bits.Put(0x7fff, 15);
        Bits.Put(0x1ff, 9);
        Copy(2 + (7 << 9) + 0x1ff);
    }

    return Bits.LastBlock();
}

TEST(TRARDecodeLoopCrafted, LongestSymbolsAtEveryBitPositionDecodeWhole) {
    TTempDir Dir;
    std::string Unpacked;
    const std::string Packed = LongestSymbols(Unpacked);
    WriteFile(Dir / "case.rar", Rar5Archive("longest.bin", Packed, Unpacked, 5));

    int End = 0;
    const std::vector<TEntryResult> Entries = TestThroughLibrary(Dir / "case.rar", End);
    EXPECT_EQ(End, ERAR_END_ARCHIVE);
    ASSERT_EQ(Entries.size(), 1u);
    EXPECT_EQ(Entries[0].Code, ERAR_SUCCESS);
    EXPECT_TRUE(Entries[0].Bytes == Unpacked) << Entries[0].Bytes.size() << " bytes";
    std::string UnrarSaid;
    EXPECT_EQ(UnpackWithUnrar(Dir / "case.rar", Dir / "ref", UnrarSaid), 0) << UnrarSaid;
    EXPECT_TRUE(ReadFile(Dir / "ref/longest.bin") == Unpacked);
}

} // namespace
