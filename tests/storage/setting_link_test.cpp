/*
 * Checks that a setting, with an optional seed, size and frame count, survives being written as a
 * fragment of the form "#setting=<base64url of LZH-packed text>&seed=..&size=WxH&frames=.." and
 * read back. Each damaged fragment must be refused with its own message, and writing must refuse a
 * setting too long for a link. The gallery page must link every shipped setting with its current
 * lines, and the base64url coder is checked on its own. The shipped library is read by unpacking
 * the packed data file and reading blocks from its text.
 */
#include "storage/file_bytes.h"
#include "storage/lzh_compressor.h"
#include "storage/setting_link.h"
#include "storage/text_reader.h"

#include "support/files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quor {
namespace {

std::vector<Quor_setting> shipped_settings() {
    const file_read_result packed = read_whole_file(std::string(QUOR_TEST_DIR) + "/../data/Quor_Rings_32_Settings.cmp");
    EXPECT_EQ(packed.status, file_read_status::read);
    const std::vector<std::uint8_t> plain = lzh_unpack(packed.bytes);
    const std::string text(plain.begin(), plain.end());
    text_reader reader(text);
    std::vector<Quor_setting> settings;
    // Blocks are read until the text ends or a block fails to read.
    while (!reader.at_end() && settings.emplace_back().ReadText(reader)) {
    }
    return settings;
}

std::string bytes_text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Packs and encodes any text directly, bypassing encode_setting_link, so the decoder can be handed
// settings that are incomplete, doubled or not settings at all.
std::string packed_fragment(std::string_view text) {
    return "#setting=" +
           base64url_encode(lzh_pack(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

// Returns the setting_link_error message, or "(decoded)" when the fragment is accepted; any other
// exception fails the calling test.
std::string decode_error(std::string_view fragment) {
    try {
        decode_setting_link(fragment);
    } catch (const setting_link_error& error) {
        return error.what();
    }
    return "(decoded)";
}

TEST(setting_link, every_shipped_setting_comes_back_whole_with_its_seed_size_and_frames) {
    const std::vector<Quor_setting> settings = shipped_settings();
    ASSERT_GT(settings.size(), 20u);
    for (const Quor_setting& setting : settings) {
        setting_link link;
        link.setting = setting;
        // Each optional value sits at its upper limit: the largest 32-bit seed, the widest side
        // and the most frames.
        link.seed = 4294967295u;
        link.size = link_size{largest_link_side, 1};
        link.frames = most_link_frames;
        const std::string fragment = encode_setting_link(link);
        // Only '#', '=', '&', the 'x' between width and height, and the base64url alphabet may
        // appear, so the fragment needs no percent-escaping.
        EXPECT_EQ(fragment.find_first_not_of("#=&xABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos)
            << fragment;
        EXPECT_LT(fragment.size(), 1200u) << setting.name();
        const setting_link read = decode_setting_link(fragment);
        EXPECT_EQ(read.setting.control_strings, setting.control_strings);
        EXPECT_EQ(read.seed, link.seed);
        EXPECT_EQ(read.size, link.size);
        EXPECT_EQ(read.frames, link.frames);
        // computed() is true here, where seed, size and frames are all given, and false below,
        // where none is.
        EXPECT_TRUE(read.computed());

        // Without the '#', and with nothing but the setting: a live link.
        link.seed.reset();
        link.size.reset();
        link.frames.reset();
        // substr(1) drops the leading '#', which the decoder must not require.
        const setting_link live = decode_setting_link(encode_setting_link(link).substr(1));
        EXPECT_EQ(live.setting.control_strings, setting.control_strings);
        EXPECT_FALSE(live.seed || live.size || live.frames || live.computed());
    }
}

// tools/make_gallery writes them; a library changed without it would leave
// links that play an older setting.
TEST(setting_link, the_gallery_links_each_shipped_setting_to_the_player) {
    std::istringstream page(testing::file_text(std::filesystem::path(QUOR_TEST_DIR) / "../docs/gallery.md"));
    std::map<std::string, std::vector<std::string>> linked;
    std::string heading;
    for (std::string line; std::getline(page, line);) {
        // A "### " heading names the setting whose play link follows it.
        if (line.starts_with("### ")) heading = line.substr(4);
        const std::size_t fragment = line.find("#setting=");
        if (!line.starts_with("[Play it](") || fragment == std::string::npos || !line.ends_with(")")) continue;
        // The fragment runs from "#setting=" up to, but not including, the closing ')'. For "[Play
        // it](p#setting=AB)", 23 characters long with the fragment at 11, the length is 23 - 1 -
        // 11 = 11, giving "#setting=AB".
        const setting_link link = decode_setting_link(line.substr(fragment, line.size() - 1 - fragment));
        EXPECT_EQ(link.setting.name(), heading);
        // Gallery links are live links, with no seed and nothing computed.
        EXPECT_FALSE(link.seed || link.computed()) << heading;
        // emplace fails on a heading seen before, which flags that setting as linked twice.
        EXPECT_TRUE(linked.emplace(heading, link.setting.control_strings).second) << heading << " is linked twice";
    }
    const std::vector<Quor_setting> settings = shipped_settings();
    // Equal counts plus one lookup per shipped name catch both stale and missing links; operator[]
    // inserts an empty list for an unlinked name, and that empty list then differs from the
    // setting's lines.
    EXPECT_EQ(linked.size(), settings.size()) << "run tools/make_gallery";
    for (const Quor_setting& setting : settings)
        EXPECT_EQ(linked[setting.name()], setting.control_strings) << setting.name() << ": run tools/make_gallery";
}

TEST(setting_link, a_damaged_fragment_says_what_is_wrong) {
    const std::string block = "{ \r\nA name\r\n          in_out\tTRUE\r\n}\r\n";
    const std::string good = packed_fragment(block);
    // The good fragment decodes with all three optional parts, so each case below fails only
    // through its own change.
    ASSERT_EQ(decode_setting_link(good + "&seed=0&size=1x1&frames=1").setting.name(), "A name");

    // A header claiming more than a link's setting may hold is refused before unpacking.
    std::vector<std::uint8_t> claims_too_much = lzh_pack(std::vector<std::uint8_t>(100, ' '));
    // With byte 0 weighted 1 and byte 2 weighted 65536, as the expected 65537 bears out, the
    // header claims one byte more than a link may hold, while the packed data still holds only 100
    // spaces.
    claims_too_much[0] = 0x01;
    claims_too_much[2] = 0x01;
    const std::string too_much = "#setting=" + base64url_encode(claims_too_much);

    // Each fragment and the exact message decoding it must raise. Numbers must be written plainly,
    // with no sign, no leading zero and no empty value. Size and frames come together, and each
    // part may appear once. A quoted value is cut short with "..." and shows unprintable bytes as
    // '?'.
    const struct {
        std::string fragment;
        std::string message;
    } cases[] = {
        {"", "the link holds no setting"},
        {"#", "the link holds no setting"},
        {"#seed=1", "the link holds no setting"},
        {good + "&seed=1&seed=2", "the link gives seed twice"},
        {good + "&play", "the link has a part that is not setting, seed, size or frames: \"play\""},
        {good + "&colour=red", "the link has a part that is not setting, seed, size or frames: \"colour=red\""},
        {good + "&size=20x20", "the link gives size without frames"},
        {good + "&frames=20", "the link gives frames without size"},
        {good + "&seed=-1", "seed wants a whole number 0..4294967295, not \"-1\""},
        {good + "&seed=4294967296", "seed wants a whole number 0..4294967295, not \"4294967296\""},
        {good + "&seed=007", "seed wants a whole number 0..4294967295, not \"007\""},
        {good + "&seed=+7", "seed wants a whole number 0..4294967295, not \"+7\""},
        {good + "&seed=", "seed wants a whole number 0..4294967295, not \"\""},
        {good + "&size=4097x10&frames=1", "size wants WxH, each 1..4096, not \"4097x10\""},
        {good + "&size=0x10&frames=1", "size wants WxH, each 1..4096, not \"0x10\""},
        {good + "&size=10&frames=1", "size wants WxH, each 1..4096, not \"10\""},
        {good + "&size=10x10x10&frames=1", "size wants WxH, each 1..4096, not \"10x10x10\""},
        {good + "&size=10x10&frames=0", "frames wants a whole number 1..36000, not \"0\""},
        {good + "&size=10x10&frames=36001", "frames wants a whole number 1..36000, not \"36001\""},
        {good + "&seed=" + std::string(100, '9'),
         "seed wants a whole number 0..4294967295, not \"9999999999999999999999999999999999999999...\""},
        {good + "&seed=\x01\xff", "seed wants a whole number 0..4294967295, not \"??\""},
        {"#setting=Zm9v+g", "the link's setting is not base64url text"},
        {"#setting=Zm9v=", "the link's setting is not base64url text"},
        {too_much, "the link's setting claims 65537 bytes, more than 65536"},
        {"#setting=AQAAAA",
         "the link's setting cannot be unpacked: LZH : The packed data is damaged: its header "
         "claims 1 plain bytes from 0 packed bytes"},
        {"#setting=",
         "the link's setting cannot be unpacked: LZH : The packed data is damaged: it is shorter than "
         "its 4-byte length header"},
        {packed_fragment("{ \r\nA name\r\n"), "the link's setting is not one whole setting"},
        {packed_fragment(block + block), "the link's setting is not one whole setting"},
        {packed_fragment("not a setting"), "the link's setting is not one whole setting"},
        {"#setting=" + std::string(longest_link_fragment, 'A'), "the link is longer than 16384 characters"},
    };
    // Printing only the first 80 characters names a failing case without dumping a 16384-character
    // fragment.
    for (const auto& c : cases) EXPECT_EQ(decode_error(c.fragment), c.message) << c.fragment.substr(0, 80);

    // The longest fragment allowed is read, and a link's values at their limits are taken.
    EXPECT_NE(decode_error(std::string(longest_link_fragment - 9, 'A').insert(0, "#setting=")),
              "the link is longer than 16384 characters");
    // Parts may come in any order, and each limit is inclusive.
    const setting_link limits = decode_setting_link(good + "&frames=36000&size=4096x4096&seed=4294967295");
    EXPECT_EQ(limits.size, (link_size{4096, 4096}));
}

TEST(setting_link, a_setting_too_long_for_a_link_is_refused_when_written) {
    // Returns the setting_link_error message, or "(written)" when the encoder accepts the setting.
    const auto encode_error = [](std::string line) {
        setting_link link;
        link.setting.control_strings = {"Long", std::move(line)};
        try {
            encode_setting_link(link);
        } catch (const setting_link_error& error) {
            return std::string(error.what());
        }
        return std::string("(written)");
    };
    // 70000 repeated 'x's pack well, so the plain-size limit of 65536 refuses them first; the
    // count covers the whole written setting, 15 bytes more than the line.
    EXPECT_EQ(encode_error(std::string(70000, 'x')),
              "the setting is too long for a link: 70015 bytes, more than 65536");
    // Text that hardly packs outgrows the fragment first.
    std::string noise;
    std::uint32_t state = 1;
    // Each character is '!' plus 0..89, so '!' through 'z', taken from a linear congruential
    // sequence. The 20000 bytes stay under the plain limit but pack so poorly that the encoded
    // fragment passes 16384 characters.
    for (int i = 0; i < 20000; ++i) noise += char('!' + (state = state * 1103515245u + 12345u) % 90);
    EXPECT_TRUE(encode_error(noise).starts_with("the setting is too long for a link: ")) << encode_error(noise);
    EXPECT_TRUE(encode_error(noise).ends_with(" characters, more than 16384")) << encode_error(noise);
}

TEST(setting_link, base64url_is_rfc_4648_without_padding) {
    const struct {
        std::string bytes;
        std::string text;
    } vectors[] = {
        {"", ""},
        {"f", "Zg"},
        {"fo", "Zm8"},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg"},
        {"fooba", "Zm9vYmE"},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "-_-_"},
        {std::string("\0\0", 2), "AAA"},
    };
    // Inputs of 0, 1 and 2 bytes past a multiple of three end in 0, 2 and 3 extra characters with
    // no '=' padding, and the 0xfb 0xff 0xbf bytes reach the two characters '-' and '_' that stand
    // where '+' and '/' would.
    for (const auto& v : vectors) {
        const std::vector<std::uint8_t> bytes(v.bytes.begin(), v.bytes.end());
        EXPECT_EQ(base64url_encode(bytes), v.text);
        const auto decoded = base64url_decode(v.text);
        // ASSERT stops the loop before *decoded is read from an empty result.
        ASSERT_TRUE(decoded) << v.text;
        EXPECT_EQ(bytes_text(*decoded), v.bytes);
    }
    // Only what encoding writes: no padding, no '+' or '/', no impossible length or last character.
    for (const char* text : {"Zg==", "Zm9v+/", "Z", "Zm9vY", "Zh", "Zm9", "Zm9v Zg", "Zm9v\n"})
        EXPECT_FALSE(base64url_decode(text)) << text;
}

}  // namespace
}  // namespace quor
