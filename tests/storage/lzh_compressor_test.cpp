/*
 * Tests the LZH packing routines at three levels: whole-buffer pack and unpack with a four-byte
 * little-endian length header, the headerless stream coder driven by read and write callbacks, and
 * My_LZH_Compressor, which moves data between its i_s and o_s streams in either direction. The
 * tests run round trips over random and periodic data and compare against stored .cmp fixtures.
 * They also cover damaged, short or truncated headers and streams, progress reporting, and the
 * strict unpack variant. Fixture folders come from QUOR_TEST_DIR and QUOR_SHARED_DIR.
 */
#include "storage/lzh_compressor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "support/library_test_support.h"
#include "storage/file_bytes.h"
#include "storage/lzh_exception.h"
#include "support/procedure_decoding.h"

namespace quor {
namespace {

using bytes = std::vector<std::uint8_t>;
using testing::lzh_fixture;

bytes file_contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Reads the whole file as bytes; a path that cannot be opened yields an empty vector rather
    // than an error, so callers assert on size where it matters.
    return bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every X.cmp of the folder with its plain partner X.txt or X.bin must match both ways.
void check_fixture_pairs(const std::filesystem::path& folder) {
    int pairs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Only .cmp files drive the loop; the .txt partner is preferred, and .bin is tried only
        // when no .txt exists.
        if (entry.path().extension() != ".cmp") continue;
        std::filesystem::path plain_path = entry.path();
        plain_path.replace_extension(".txt");
        if (!std::filesystem::exists(plain_path)) plain_path.replace_extension(".bin");
        ASSERT_TRUE(std::filesystem::exists(plain_path)) << "no plain partner for " << entry.path();
        SCOPED_TRACE(entry.path().filename().string());
        const bytes packed = file_contents(entry.path());
        const bytes plain = file_contents(plain_path);
        // Packing must reproduce the stored bytes exactly, not merely something that unpacks to
        // the same plain data, so any change in the encoder's choices shows up here.
        EXPECT_EQ(lzh_pack(plain), packed);
        EXPECT_EQ(lzh_unpack(packed), plain);
        // Well-formed fixtures must also pass the strict unpacker, which throws on inputs the
        // lenient one accepts.
        EXPECT_EQ(lzh_unpack_strict(packed), plain);
        ++pairs;
    }
    // Guards against a folder that exists but holds no pairs, which would otherwise pass silently.
    EXPECT_GT(pairs, 0) << "no fixture pairs in " << folder;
}

TEST(LzhFixtures, RepositoryPairsMatchBothWays) {
    check_fixture_pairs(std::filesystem::path(QUOR_TEST_DIR) / "storage" / "fixtures" / "lzh");
}

TEST(LzhFixtures, SharedPairsMatchBothWays) {
    const std::filesystem::path folder = std::filesystem::path(QUOR_SHARED_DIR) / "fixtures" / "lzh";
    // The shared folder is optional, so its absence skips the test; the repository folder is
    // required and fails through the pair count instead.
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no shared fixture folder";
    check_fixture_pairs(folder);
}

bytes random_bytes(std::size_t size, int alphabet, unsigned seed) {
    std::mt19937 generator(seed);
    // alphabet must be between 1 and 256; values are drawn from 0 to alphabet-1, so a small
    // alphabet gives repetitive data and 1 gives all zero bytes, while the seed makes every run
    // repeatable.
    std::uniform_int_distribution<int> pick(0, alphabet - 1);
    bytes result(size);
    for (auto& byte : result) byte = static_cast<std::uint8_t>(pick(generator));
    return result;
}

TEST(LzhCoder, PackThenUnpackRestoresAnyInput) {
    struct data_case {
        std::size_t size;
        int alphabet;  // 1 gives a run of one byte
    };
    // Sizes include empty and one-byte inputs and values just either side of 60 and 4096, mixed
    // with alphabets from a single value to all 256.
    const data_case cases[] = {{0, 256},   {1, 256},    {1, 1},    {59, 256},  {60, 4},       {61, 1},
                               {4095, 16}, {4097, 256}, {5000, 1}, {70000, 3}, {100000, 256}, {200000, 40}};
    // Each case gets its own seed, so cases differ even when size and alphabet are equal.
    unsigned seed = 1;
    for (const auto& item : cases) {
        SCOPED_TRACE("size " + std::to_string(item.size) + ", alphabet " + std::to_string(item.alphabet));
        const bytes plain = random_bytes(item.size, item.alphabet, seed++);
        const bytes packed = lzh_pack(plain);
        ASSERT_GE(packed.size(), 4u);
        // The first four packed bytes hold the plain length little-endian; for 4097 bytes they are
        // 0x01, 0x10, 0x00, 0x00.
        EXPECT_EQ(packed[0] | (packed[1] << 8) | (packed[2] << 16) | (packed[3] << 24), static_cast<int>(item.size));
        EXPECT_EQ(lzh_unpack(packed), plain);
    }
}

TEST(LzhCoder, PatternsRepeatingAtEveryShortDistanceComeBack) {
    // Matches that overlap the bytes they produce, at each distance a copy may treat apart.
    for (int period = 1; period <= 17; ++period) {
        SCOPED_TRACE("period " + std::to_string(period));
        // Using the period as the seed gives every period a different pattern.
        const bytes pattern = random_bytes(static_cast<std::size_t>(period), 256, static_cast<unsigned>(period));
        bytes plain;
        while (plain.size() < 3000) plain.insert(plain.end(), pattern.begin(), pattern.end());
        EXPECT_EQ(lzh_unpack(lzh_pack(plain)), plain);
    }
}

TEST(LzhCompressor, EachDirectionEmptiesTheStreamItRead) {
    My_LZH_Compressor compressor;
    compressor.compression(true);
    // An empty input still produces a header of four zero bytes, the encoded length 0.
    EXPECT_EQ(compressor.o_s.take(), bytes({0, 0, 0, 0}));

    const std::string text = "Quorrings settings\r\nQuorrings settings\r\n";
    compressor.i_s.assign(bytes(text.begin(), text.end()));
    compressor.compression(true);
    // Packing consumes i_s completely and leaves the header plus the packed data in o_s.
    EXPECT_EQ(compressor.i_s.size(), 0u);
    EXPECT_GT(compressor.o_s.size(), 4u);

    // Unpacking runs the other way, from o_s into i_s, and must likewise leave its source empty.
    compressor.compression(false);
    EXPECT_EQ(compressor.o_s.size(), 0u);
    EXPECT_EQ(compressor.i_s.take(), bytes(text.begin(), text.end()));
}

TEST(LzhCompressor, ProgressMovesOncePerKibibyteOfInput) {
    struct recording_bar : progress_indicator {
        std::vector<int> positions;
        // Every call is recorded, so the exact sequence of positions can be compared.
        void set_position(int position) override { positions.push_back(position); }
    } bar;
    std::vector<int> reported;
    My_LZH_Compressor compressor;
    compressor.progressbar = &bar;
    compressor.on_progress = [&reported](int kibibytes) { reported.push_back(kibibytes); };
    compressor.i_s.assign(random_bytes(10240, 7, 3));
    compressor.compression(true);
    // 10240 bytes are exactly 10 KiB, so the bar and on_progress each see one call per completed
    // kibibyte, 1 through 10, with no call at zero.
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(bar.positions, expected);
    EXPECT_EQ(reported, expected);
    // When packing, bytes_read counts plain input bytes.
    EXPECT_EQ(compressor.bytes_read, 10240);
}

TEST(LzhCompressor, HeadersTheStreamCannotHoldAreReportedAsDamage) {
    // 4 GiB minus one would be -1, which means no data; these claim far more than 3 bytes can give.
    const bytes claims[] = {{0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x10, 0x00, 0x12, 0x34, 0x56}};
    for (const auto& packed : claims) {
        try {
            lzh_unpack(packed);
            ADD_FAILURE() << "a damaged header was obeyed";
        } catch (const ElzhException& error) {
            // Only the word "damaged" is required here; the strict test below pins the full
            // message prefix.
            EXPECT_NE(std::string(error.what()).find("damaged"), std::string::npos) << error.what();
        }
    }
    // However long the packed stream, no header is obeyed beyond the hard cap.
    const read_procedure zeros = [](std::uint8_t* buffer, std::uint16_t) -> std::uint16_t {
        *buffer = 0;
        return 1;
    };
    const write_procedure sink = [](const std::uint8_t*, std::uint16_t count) { return count; };
    // A length one past lzh_plain_length_limit is refused even though the input is unbounded.
    EXPECT_THROW(decode_stream(lzh_plain_length_limit + 1, zeros, sink), ElzhException);
}

TEST(LzhCompressor, ShortOrNonPositiveHeadersGiveNoData) {
    // The cases are no header, a two-byte header, a header of -1 and a header with only its top
    // bit set (negative); each gives empty output without throwing.
    const bytes cases[] = {{}, {0x05, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF, 0x12}, {0x00, 0x00, 0x00, 0x80, 0xAB}};
    for (const auto& packed : cases) EXPECT_TRUE(lzh_unpack(packed).empty());
}

TEST(LzhCompressor, TruncatedOrRandomPackedDataGivesExactlyTheClaimedLength) {
    const auto fixture = std::filesystem::path(QUOR_TEST_DIR) / "storage" / "fixtures" / "lzh" / "library3.cmp";
    const bytes whole = file_contents(fixture);
    ASSERT_GT(whole.size(), 100u);
    const bytes truncated(whole.begin(), whole.begin() + 100);
    // 5659 is the header's claimed length; lenient unpacking still produces that many bytes from a
    // cut stream, so the output size follows the header, not the input.
    EXPECT_EQ(lzh_unpack(truncated).size(), 5659u);

    std::mt19937 generator(99);
    for (int trial = 0; trial < 50; ++trial) {
        // At least 8 bytes, so that some packed data remains after the four header bytes are
        // overwritten.
        bytes noise = random_bytes(8 + generator() % 2000, 256, generator());
        const std::uint32_t claim = generator() % 20000;
        // Writes the claim into the header little-endian, replacing the random first four bytes.
        for (int index = 0; index < 4; ++index) noise[index] = static_cast<std::uint8_t>(claim >> (8 * index));
        try {
            EXPECT_EQ(lzh_unpack(noise).size(), claim);
        } catch (const ElzhException&) {
            // A throw is acceptable only when the claim exceeds what the remaining bytes may
            // expand to under lzh_expansion_limit; below that, noise must decode to exactly the
            // claimed length.
            EXPECT_GT(claim, (noise.size() - 4) * lzh_expansion_limit);
        }
    }
}

TEST(LzhCoder, EachCallHasItsOwnState) {
    // Packing again from inside a running packing must disturb neither.
    const bytes outer = random_bytes(9000, 5, 11);
    const bytes inner = random_bytes(7000, 9, 12);
    const bytes outer_alone = lzh_pack(outer);
    const bytes inner_alone = lzh_pack(inner);

    std::size_t position = 0;
    bytes packed;
    bytes inner_nested;
    encode_stream(
        [&](std::uint8_t* buffer, std::uint16_t) -> std::uint16_t {
            // One byte per call, and 0 once the outer input is used up, which signals end of
            // input.
            if (position == outer.size()) return 0;
            *buffer = outer[position++];
            return 1;
        },
        [&](const std::uint8_t* buffer, std::uint16_t count) -> std::uint16_t {
            // Fires once, when the output holds exactly 100 bytes, and runs a complete packing
            // while the outer one is suspended mid-stream.
            if (packed.size() == 100) inner_nested = lzh_pack(inner);
            packed.insert(packed.end(), buffer, buffer + count);
            return count;
        });
    // encode_stream writes no length header, so its output equals lzh_pack's result without the
    // first four bytes.
    EXPECT_EQ(bytes(outer_alone.begin() + 4, outer_alone.end()), packed);
    EXPECT_EQ(inner_nested, inner_alone);
}

// Holds the memory decoding and the per-byte procedure decoding of one stream, so the two can be
// compared field by field.
struct two_decodings {
    bytes from_memory;
    bool memory_complete = false;
    testing::procedure_decoding through_procedures;
};

// The stream after the header, decoded both from memory and through one read and
// one write call per byte.
two_decodings decode_both_ways(const bytes& stream, std::int32_t plain_length) {
    two_decodings result;
    // decode_bytes returns whether the input held every bit needed for plain_length bytes;
    // from_memory is filled to plain_length either way.
    result.memory_complete = decode_bytes(stream, plain_length, result.from_memory);
    result.through_procedures = testing::decode_through_procedures(stream, plain_length);
    return result;
}

TEST(LzhCoder, SaysWhetherTheInputHeldEveryBitTheLengthNeeded) {
    // The header is dropped, so each case states its plain length explicitly.
    const bytes whole = file_contents(lzh_fixture("library3.cmp"));
    const bytes stream(whole.begin() + 4, whole.end());
    struct length_case {
        std::size_t stream_bytes;
        std::int32_t plain_length;
        bool complete;
    };
    // Completeness depends on the requested length, not on the header: the same cut stream is
    // incomplete for 5659 bytes and complete for 5600, and zero bytes for length 0 count as
    // complete.
    const length_case cases[] = {
        {stream.size(), 5659, true},       // the stream as packed
        {stream.size() - 1, 5659, false},  // its last byte still holds bits of the last symbol
        {stream.size() - 1, 5600, true},   // a shorter length ends before the missing byte
        {100, 5659, false},
        {0, 1, false},
        {0, 0, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::to_string(item.stream_bytes) + " bytes for " + std::to_string(item.plain_length));
        const two_decodings decoded =
            decode_both_ways(bytes(stream.begin(), stream.begin() + item.stream_bytes), item.plain_length);
        EXPECT_EQ(decoded.memory_complete, item.complete);
        EXPECT_EQ(decoded.through_procedures.complete, item.complete);
        // The output length always equals the requested length, even when the input ran short.
        EXPECT_EQ(decoded.from_memory.size(), static_cast<std::size_t>(item.plain_length));
    }
}

TEST(LzhCoder, MemoryAndProcedureDecodingAgreeOnAnyStream) {
    // Noise reaches back into the ring as it starts (spaces, and zeros at its end),
    // overlaps copies with themselves and runs out of input.
    std::mt19937 generator(7);
    for (int trial = 0; trial < 200; ++trial) {
        // Noise of 0 to 599 bytes from an alphabet of 1 to 256 values, with plain lengths up to
        // 8999, so most trials exhaust the input.
        const bytes noise = random_bytes(generator() % 600, 1 + static_cast<int>(generator() % 256), generator());
        const auto plain_length = static_cast<std::int32_t>(generator() % 9000);
        SCOPED_TRACE("trial " + std::to_string(trial));
        const two_decodings decoded = decode_both_ways(noise, plain_length);
        // ASSERT stops at the first disagreeing trial, whose number is in the trace.
        ASSERT_EQ(decoded.from_memory, decoded.through_procedures.plain);
        ASSERT_EQ(decoded.memory_complete, decoded.through_procedures.complete);
    }
    for (const char* name : {"library3.cmp", "random40k.cmp", "run5000.cmp"}) {
        const bytes whole = file_contents(lzh_fixture(name));
        const two_decodings decoded =
            decode_both_ways(bytes(whole.begin() + 4, whole.end()), whole[0] | (whole[1] << 8) | (whole[2] << 16));
        EXPECT_EQ(decoded.from_memory, decoded.through_procedures.plain) << name;
    }
}

TEST(LzhCompressor, UnpackingCountsPackedBytesReadAndMovesOncePerKibibyte) {
    struct recording_bar : progress_indicator {
        std::vector<int> positions;
        void set_position(int position) override { positions.push_back(position); }
    };
    const bytes whole = file_contents(lzh_fixture("random40k.cmp"));
    struct unpack_case {
        std::size_t packed_size;
        std::int32_t bytes_read;  // the header is not counted, nor zeros read past the end
        bool ran_out;
    };
    // The whole file gives 40141 counted bytes; the cut to 10004 leaves 10000 stream bytes and
    // runs out, yet i_s still receives all 40000 claimed bytes.
    const unpack_case cases[] = {{whole.size(), 40141, false}, {10004, 10000, true}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.packed_size);
        recording_bar bar;
        My_LZH_Compressor compressor;
        compressor.progressbar = &bar;
        compressor.o_s.assign(std::span(whole).first(item.packed_size));
        compressor.compression(false);
        EXPECT_EQ(compressor.bytes_read, item.bytes_read);
        EXPECT_EQ(compressor.input_ran_out, item.ran_out);
        EXPECT_EQ(compressor.i_s.size(), 40000u);
        // There is one position per whole kibibyte of packed bytes read: 40141 gives 1 to 39, and
        // 10000 gives 1 to 9.
        std::vector<int> expected(static_cast<std::size_t>(item.bytes_read / 1024));
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(bar.positions, expected);
    }
}

TEST(LzhCompressor, StrictUnpackingRefusesWhatLenientUnpackingReadsAsNoDataOrNoise) {
    const bytes library3 = file_contents(lzh_fixture("library3.cmp"));
    bytes negative = library3;
    // Setting the top header byte to 0xFF makes the length negative, which lenient unpacking reads
    // as no data.
    negative[3] = 0xFF;
    // The cases are empty input, a three-byte header, a negative length, and the fixture without
    // its last byte, which leaves the last symbol incomplete.
    const bytes cases[] = {
        {},
        {0x00, 0x00, 0x00},
        negative,
        bytes(library3.begin(), library3.end() - 1),
    };
    for (const auto& packed : cases) {
        SCOPED_TRACE(packed.size());
        // The lenient path must accept each of these without throwing.
        EXPECT_NO_THROW(lzh_unpack(packed));
        try {
            lzh_unpack_strict(packed);
            ADD_FAILURE() << "damaged data was unpacked";
        } catch (const ElzhException& error) {
            // rfind at position 0 checks that the message begins with this exact prefix.
            EXPECT_EQ(std::string(error.what()).rfind("LZH : The packed data is damaged: ", 0), 0u) << error.what();
        }
    }
}

TEST(LzhCompressor, UnpacksAFileAndReportsOneItCannotRead) {
    const auto folder = std::filesystem::path(QUOR_TEST_DIR) / "storage" / "fixtures" / "lzh";
    EXPECT_EQ(lzh_unpack_file(folder / "short.cmp"), file_contents(folder / "short.txt"));
    // A missing file is reported as ElzhException rather than as an empty result.
    EXPECT_THROW(lzh_unpack_file(folder / "no such file.cmp"), ElzhException);
}

}  // namespace
}  // namespace quor
