// Reads arbitrary bytes as a settings library dropped on the web player and
// starts its first setting as the player does, then runs it: a few frames at
// one size, a repaint, a frame under the form, and again at a size of one
// pixel and at a narrow one; the first size's picture goes to a canvas. A
// setting carries its scroll bars' ranges with their positions, so a dropped
// file or a shared link reaches the engine with any numbers: the setting may
// be refused, but the player never crashes, hangs or draws outside the picture.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/angle_tables.h"
#include "engine/random_numbers.h"
#include "engine/settings_controls.h"
#include "fuzz_check.h"
#include "render/animation_palette.h"
#include "render/presentation.h"
#include "session/animation_session.h"
#include "session/setting_rules.h"
#include "storage/settings_library.h"
#include "support/fake_tick_clock.h"
#include "support/recording_message_box.h"

namespace {

// The picture the front end is handed: its drawn area within it.
quor::session_picture checked_picture(quor::animation_session& session, int width, int height) {
    quor::session_picture picture = session.picture();
    QUOR_FUZZ_CHECK(picture.pixels.width == width && picture.pixels.height == height);
    const quor::pixel_area& drawn = picture.drawn;
    if (!drawn.empty())
        QUOR_FUZZ_CHECK(drawn.left >= 0 && drawn.top >= 0 && drawn.right <= width && drawn.bottom <= height);
    return picture;
}

void run_frames(quor::animation_session& session, int width, int height, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        session.seconds_until_next_frame();
        session.step();
        checked_picture(session, width, height);
    }
}

// What the page's canvas gets; once a run, as the conversion itself reads no setting.
void show(quor::animation_session& session, int width, int height) {
    std::vector<std::uint32_t> canvas(std::size_t(width) * std::size_t(height));
    quor::palette_presenter presenter;
    const quor::session_picture picture = checked_picture(session, width, height);
    const quor::pixel_area written = presenter.present_changes(picture.pixels, picture.drawn, picture.colours,
                                                               {canvas.data(), width, height, width});
    if (!written.empty())
        QUOR_FUZZ_CHECK(written.left >= 0 && written.top >= 0 && written.right <= width && written.bottom <= height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool tables_made = (quor::init_angle_tables(), true);
    (void)tables_made;
    quor::recording_message_box messages;
    quor::settings_library library;
    library.read_settings(std::string_view(reinterpret_cast<const char*>(data), size), messages);
    if (library.settings.empty()) return 0;

    // As the player starts a setting: the shipped palettes listed, the lines applied.
    quor::animation_palette palette(messages);
    palette.set_palette_dir(QUOR_FUZZ_DATA_DIR);
    quor::settings_controls form;
    quor::list_palette_files(form, palette);
    try {
        quor::apply_setting(form, library.settings.front().control_strings);
    } catch (const std::exception& error) {
        // The player tells why and runs the setting it had.
        QUOR_FUZZ_CHECK(error.what()[0] != '\0');
        return 0;
    }
    quor::random_generators random(static_cast<std::uint32_t>(size));
    quor::fake_tick_clock clock;
    clock.set_ticks_per_reading(997);
    quor::animation_session session({form, palette, random, messages, clock}, 64, 48);
    run_frames(session, 64, 48, 6);
    session.repaint();
    session.skip_frame();
    show(session, 64, 48);
    for (const auto [width, height] : {std::pair{1, 1}, std::pair{3, 130}}) {
        try {
            session.resize(width, height);
        } catch (const std::exception& error) {
            // The player tells it; the engine it had runs on at the new size.
            QUOR_FUZZ_CHECK(error.what()[0] != '\0');
        }
        run_frames(session, width, height, 2);
    }
    return 0;
}
