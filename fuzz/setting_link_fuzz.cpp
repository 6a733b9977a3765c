// Reads arbitrary text as the fragment of a web player link: it gives a link
// or a setting_link_error with a one-line message, never a crash, another
// exception or a read out of bounds. A link read is within the limits, and
// written again it reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "storage/setting_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view fragment(reinterpret_cast<const char*>(data), size);
    quor::setting_link link;
    try {
        link = quor::decode_setting_link(fragment);
    } catch (const quor::setting_link_error& error) {
        for (const char c : std::string_view(error.what())) QUOR_FUZZ_CHECK(c != '\n' && c != '\r' && c != '\0');
        return 0;
    }
    QUOR_FUZZ_CHECK(size <= quor::longest_link_fragment);
    QUOR_FUZZ_CHECK(!link.setting.control_strings.empty());
    QUOR_FUZZ_CHECK(link.size.has_value() == link.frames.has_value());
    if (link.size) {
        QUOR_FUZZ_CHECK(link.size->width >= 1 && link.size->width <= quor::largest_link_side);
        QUOR_FUZZ_CHECK(link.size->height >= 1 && link.size->height <= quor::largest_link_side);
        QUOR_FUZZ_CHECK(*link.frames >= 1 && *link.frames <= quor::most_link_frames);
    }
    std::string written;
    try {
        written = quor::encode_setting_link(link);
    } catch (const quor::setting_link_error&) {
        // The input's packing beat ours: too long to write again is said, not written.
        return 0;
    }
    const quor::setting_link again = quor::decode_setting_link(written);
    QUOR_FUZZ_CHECK(again.setting.control_strings == link.setting.control_strings);
    QUOR_FUZZ_CHECK(again.seed == link.seed && again.size == link.size && again.frames == link.frames);
    return 0;
}
