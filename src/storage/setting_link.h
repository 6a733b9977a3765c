#pragma once
// A setting shared as a link to the web player: the address's fragment holds
// the setting's block, as a library stores it, packed with our LZH coder and
// written in base64url, and optionally the seed, size and frame count of a
// quorrings-render run:
//
//   #setting=BASE64URL[&seed=S][&size=WxH&frames=N]
//
// With size and frames the player computes exactly those frames at that size
// (seed 1 when none is given, as quorrings-render's default) and stops; with
// at most a seed it plays the setting live. A fragment is untrusted input: it
// is read within the limits below, and anything else is refused with a
// message that says what is wrong.

#include "storage/quor_setting.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// Beyond these a link is refused before any of it is decoded.
inline constexpr std::size_t longest_link_fragment = 16384;    // characters
inline constexpr std::int32_t longest_linked_setting = 65536;  // bytes of plain text
// A computed link's canvas and work: a 4K screen fits, and the page's one
// computation stays within minutes even at that size.
inline constexpr int largest_link_side = 4096;           // pixels
inline constexpr std::int64_t most_link_frames = 36000;  // ten minutes at 60 frames per second
inline constexpr std::uint32_t default_link_seed = 1;    // quorrings-render's

struct link_size {
    int width = 0;
    int height = 0;
    friend bool operator==(const link_size&, const link_size&) = default;
};

struct setting_link {
    Quor_setting setting;  // name and control lines
    std::optional<std::uint32_t> seed;
    std::optional<link_size> size;  // given together with frames
    std::optional<std::int64_t> frames;

    // Size and frames given: the frames are computed at once, not played.
    bool computed() const { return size.has_value(); }
};

// What is wrong with a fragment or one of its values, as one line.
class setting_link_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fragment, beginning with '#'. Throws setting_link_error for a setting
// too long for a link to hold.
std::string encode_setting_link(const setting_link& link);
// Reads a fragment, with or without its '#'. Throws setting_link_error.
setting_link decode_setting_link(std::string_view fragment);

// The values as a link and the settings tool's options read them; each
// throws setting_link_error naming the value.
std::uint32_t parse_link_seed(std::string_view text);
link_size parse_link_size(std::string_view text);
std::int64_t parse_link_frames(std::string_view text);

// RFC 4648 base64url without padding. Decoding refuses other characters,
// padding and a length or last character that encoding cannot give.
std::string base64url_encode(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> base64url_decode(std::string_view text);

}  // namespace quor
