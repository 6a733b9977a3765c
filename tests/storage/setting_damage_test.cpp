/*
 * Feeds thousands of pseudo-random damaged setting texts through the block reader and then into a
 * settings form, where a control_error is accepted but no other exception is. After each attempt,
 * every scroll bar on the form must still hold a position between its minimum and maximum, so a
 * rejected line cannot leave a bar out of range. The text generator keeps its state in the
 * caller's seed, so the whole run repeats exactly on every build.
 */
#include "engine/control_error.h"
#include "storage/quor_setting.h"
#include "storage/setting_conversion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace quor {
namespace {

// Damaged text built from the pieces real settings are made of, so that the
// damage reaches past the block reader into the controls.
std::string damaged_text(std::uint32_t& seed) {
    // The NUL piece is built with an explicit length of 1, since a string_view made from "\0"
    // alone would be empty.
    static constexpr std::array<std::string_view, 20> pieces = {"{ ",
                                                                "}",
                                                                "\r\n",
                                                                "\r",
                                                                "\n",
                                                                "\t",
                                                                " ",
                                                                "max_polygons",
                                                                "SPEED_SCROLL",
                                                                "palette_list",
                                                                "in_out",
                                                                "designed_speed",
                                                                "TRUE",
                                                                "-100",
                                                                "0",
                                                                "2147483647",
                                                                "99999999999",
                                                                "x",
                                                                std::string_view("\0", 1),
                                                                "\xff"};
    std::string text = "{ \r\nname\r\n";
    // One linear congruential step; uint32_t arithmetic wraps modulo 2^32, and the top 6 bits of
    // the new state give a count of 0..63 pieces.
    seed = seed * 1664525u + 1013904223u;
    const int count = static_cast<int>(seed >> 26);
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Bits 16 and above of the new state pick the piece: a state of 0x00050000 gives 5 % 20 =
        // 5, the tab.
        text += pieces[(seed >> 16) % pieces.size()];
    }
    return text;
}

TEST(setting_text, damaged_text_gives_a_control_error_or_a_setting_never_a_crash) {
    // A fixed seed makes the 5000 texts the same on every run, and each failing assertion prints
    // its text.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 5000; ++round) {
        const std::string text = damaged_text(seed);
        text_reader reader(text);
        Quor_setting setting;
        // Whatever ReadText leaves in control_strings is used, whether or not it read a whole
        // block.
        setting.ReadText(reader);
        settings_controls form;
        form.fill_palette_list(std::array{"FIRE.PAL", "ICE.PAL"});
        // Only control_error is caught, so any other exception escapes and fails the test.
        try {
            lines_to_controls(form, setting.control_strings);
        } catch (const control_error&) {
        }
        for (const control* component : form.components()) {
            if (auto* bar = dynamic_cast<const scroll_bar*>(component)) {
                ASSERT_LE(bar->minimum(), bar->position()) << text;
                ASSERT_LE(bar->position(), bar->maximum()) << text;
            }
        }
    }
}

}  // namespace
}  // namespace quor
