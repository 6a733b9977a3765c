/*
 * Builds and reads the URL fragment that carries one setting, shaped like
 * "#setting=...&seed=N&size=WxH&frames=N". To encode, the setting is written as text, packed with
 * the LZH coder and turned into unpadded base64url. To decode, the fragment is split on '&' into
 * known keys, each given at most once, and each number is parsed strictly. The setting is then
 * unpacked, with a cap on the length its header claims. Every failure throws setting_link_error,
 * and any value it quotes is cut short and stripped of unprintable bytes.
 */
#include "storage/setting_link.h"

#include "platform/command_line.h"
#include "storage/lzh_compressor.h"
#include "storage/lzh_exception.h"
#include "storage/text_reader.h"

#include <array>

namespace quor {

namespace {

// The base64url alphabet, in order, so a character's index is its 6-bit value.
constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view setting_key = "setting";

// A value from a link is quoted in a message, but never at any length.
std::string quoted_value(std::string_view text) {
    constexpr std::size_t longest_quote = 40;
    std::string quoted;
    for (const char c : text.substr(0, longest_quote)) {
        const auto byte = static_cast<unsigned char>(c);
        quoted += byte >= 0x20 && byte < 0x7f ? c : '?';
    }
    // A 50-character value shows as its first 40 characters followed by ..." and any control or
    // non-ASCII byte shows as '?'.
    return "\"" + quoted + (text.size() > longest_quote ? "...\"" : "\"");
}

std::int64_t number_in(std::string_view name, std::string_view text, std::int64_t lowest, std::int64_t highest) {
    const auto value = whole_number(text);
    // A sign or leading zeros would give one value many spellings.
    const bool plain = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos &&
                       (text.size() == 1 || text.front() != '0');
    // A spelling that is not plain, a failed parse and a value out of range all give one message
    // naming the allowed range. For example, "0" passes, while "07" and "+7" are refused.
    if (!plain || !value || *value < lowest || *value > highest)
        throw setting_link_error(std::string(name) + " wants a whole number " + std::to_string(lowest) + ".." +
                                 std::to_string(highest) + ", not " + quoted_value(text));
    return *value;
}

std::int8_t sextet(char c) {
    // Built once on first use. Each byte outside the alphabet maps to -1, so '=' padding and the
    // '+' and '/' of standard base64 are refused.
    static const std::array<std::int8_t, 256> values = [] {
        std::array<std::int8_t, 256> table{};
        table.fill(-1);
        for (std::size_t i = 0; i < alphabet.size(); ++i)
            table[static_cast<unsigned char>(alphabet[i])] = std::int8_t(i);
        return table;
    }();
    return values[static_cast<unsigned char>(c)];
}

Quor_setting unpacked_setting(std::string_view encoded) {
    const std::optional<std::vector<std::uint8_t>> packed = base64url_decode(encoded);
    if (!packed) throw setting_link_error("the link's setting is not base64url text");
    // The coder would unpack whatever length its header claims; a link's
    // setting is a few hundred bytes.
    if (packed->size() >= 4) {
        // The first four packed bytes are read as a little-endian 32-bit length. An oversized
        // claim is refused here, before the coder runs. Input shorter than four bytes is left to
        // the coder to judge.
        const std::int64_t claimed =
            std::int32_t(std::uint32_t((*packed)[0]) | std::uint32_t((*packed)[1]) << 8 |
                         std::uint32_t((*packed)[2]) << 16 | std::uint32_t((*packed)[3]) << 24);
        if (claimed > longest_linked_setting)
            throw setting_link_error("the link's setting claims " + std::to_string(claimed) + " bytes, more than " +
                                     std::to_string(longest_linked_setting));
    }
    std::vector<std::uint8_t> text;
    try {
        text = lzh_unpack_strict(*packed);
    } catch (const ElzhException& error) {
        // The coder's exception is rewrapped, so callers of decode_setting_link only ever see
        // setting_link_error.
        throw setting_link_error(std::string("the link's setting cannot be unpacked: ") + error.what());
    }
    text_reader reader(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    Quor_setting setting;
    // The text must parse, be used up exactly and yield at least one control string. Trailing text
    // or an empty setting are both refused.
    if (!setting.ReadText(reader) || !reader.at_end() || setting.control_strings.empty())
        throw setting_link_error("the link's setting is not one whole setting");
    return setting;
}

}  // namespace

std::string base64url_encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // This reserves four characters per three bytes, rounded up. For 5 bytes that is (20+2)/3 = 7,
    // which is one full group of 4 plus 3 for the two left-over bytes.
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        for (const int shift : {18, 12, 6, 0}) text += alphabet[(group >> shift) & 63];
    }
    // No '=' padding is written. One left-over byte gives 2 characters and two give 3.
    if (const std::size_t left = bytes.size() - i; left > 0) {
        const std::uint32_t group = std::uint32_t(bytes[i]) << 16 | (left == 2 ? std::uint32_t(bytes[i + 1]) << 8 : 0);
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        if (left == 2) text += alphabet[(group >> 6) & 63];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> base64url_decode(std::string_view text) {
    // One left-over character carries only 6 bits, too few for a byte, so encoding never produces
    // a length of 4n+1.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        const std::int8_t value = sextet(c);
        if (value < 0) return std::nullopt;
        // Bits pile up in group until a byte is ready; group then keeps only the bits not yet
        // emitted. For "QQ", 'Q' is 16, so group becomes 16<<6|16 = 1040 with 12 bits. The byte
        // 1040>>4 = 65 is emitted and 4 zero bits remain.
        group = (group << 6) | std::uint32_t(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(std::uint8_t(group >> bits));
            group &= (1u << bits) - 1;
        }
    }
    // Left-over bits that encoding would have written as zeros.
    if (group != 0) return std::nullopt;
    return bytes;
}

std::uint32_t parse_link_seed(std::string_view text) {
    // The range is the whole of uint32, so the cast cannot lose bits.
    return static_cast<std::uint32_t>(number_in("seed", text, 0, 4294967295));
}

link_size parse_link_size(std::string_view text) {
    // The text is split at the first 'x': "640x480" gives 640 and 480, while "640x" leaves an
    // empty side that number_in refuses. The catch swaps number_in's message for this one about
    // the whole WxH.
    const std::size_t cross = text.find('x');
    const std::string complaint =
        "size wants WxH, each 1.." + std::to_string(largest_link_side) + ", not " + quoted_value(text);
    if (cross == std::string_view::npos) throw setting_link_error(complaint);
    try {
        return {static_cast<int>(number_in("size", text.substr(0, cross), 1, largest_link_side)),
                static_cast<int>(number_in("size", text.substr(cross + 1), 1, largest_link_side))};
    } catch (const setting_link_error&) {
        throw setting_link_error(complaint);
    }
}

std::int64_t parse_link_frames(std::string_view text) { return number_in("frames", text, 1, most_link_frames); }

std::string encode_setting_link(const setting_link& link) {
    std::string block;
    link.setting.WriteText(block);
    // The same bound is checked on decode against the length the packed header claims.
    if (block.size() > std::size_t(longest_linked_setting))
        throw setting_link_error("the setting is too long for a link: " + std::to_string(block.size()) +
                                 " bytes, more than " + std::to_string(longest_linked_setting));
    const std::vector<std::uint8_t> packed =
        lzh_pack(std::span(reinterpret_cast<const std::uint8_t*>(block.data()), block.size()));
    std::string fragment = "#";
    fragment.append(setting_key).append("=").append(base64url_encode(packed));
    if (link.seed) fragment += "&seed=" + std::to_string(*link.seed);
    if (link.size) fragment += "&size=" + std::to_string(link.size->width) + "x" + std::to_string(link.size->height);
    if (link.frames) fragment += "&frames=" + std::to_string(*link.frames);
    // This matches the first check in decode_setting_link, so a fragment built here is never
    // refused for its length.
    if (fragment.size() > longest_link_fragment)
        throw setting_link_error("the setting is too long for a link: " + std::to_string(fragment.size()) +
                                 " characters, more than " + std::to_string(longest_link_fragment));
    return fragment;
}

setting_link decode_setting_link(std::string_view fragment) {
    if (fragment.size() > longest_link_fragment)
        throw setting_link_error("the link is longer than " + std::to_string(longest_link_fragment) + " characters");
    // The leading '#' is optional.
    if (fragment.starts_with('#')) fragment.remove_prefix(1);
    std::optional<std::string_view> encoded;
    std::optional<std::string_view> seed;
    std::optional<std::string_view> size;
    std::optional<std::string_view> frames;
    while (!fragment.empty()) {
        const std::size_t end = fragment.find('&');
        const std::string_view part = fragment.substr(0, end);
        // The last part has no '&' after it. A trailing '&' just ends the loop, but "&&" yields an
        // empty part whose key matches nothing.
        fragment = end == std::string_view::npos ? std::string_view() : fragment.substr(end + 1);
        const std::size_t equals = part.find('=');
        const std::string_view key = part.substr(0, equals);
        std::optional<std::string_view>* slot = key == setting_key ? &encoded
                                                : key == "seed"    ? &seed
                                                : key == "size"    ? &size
                                                : key == "frames"  ? &frames
                                                                   : nullptr;
        // A part with an unknown key or no '=' is refused. An empty value such as "seed=" gets
        // through here and fails later in number_in.
        if (!slot || equals == std::string_view::npos)
            throw setting_link_error("the link has a part that is not setting, seed, size or frames: " +
                                     quoted_value(part));
        if (slot->has_value()) throw setting_link_error("the link gives " + std::string(key) + " twice");
        *slot = part.substr(equals + 1);
    }
    if (!encoded) throw setting_link_error("the link holds no setting");
    // Size and frames must be given together or not at all.
    if (size.has_value() != frames.has_value())
        throw setting_link_error("the link gives " + std::string(size ? "size without frames" : "frames without size"));

    setting_link link;
    if (seed) link.seed = parse_link_seed(*seed);
    if (size) link.size = parse_link_size(*size);
    if (frames) link.frames = parse_link_frames(*frames);
    // The setting is unpacked last, after every numeric field has parsed.
    link.setting = unpacked_setting(*encoded);
    return link;
}

}  // namespace quor
