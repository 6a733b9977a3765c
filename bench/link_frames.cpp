// link_frames FRAGMENT
//
// The native side of the web player's frame budget: the frames of a computed
// link (#setting=...&size=WxH&frames=N), run as quorrings-render runs them,
// and the milliseconds they took on standard output. The page times the same
// steps for the same link, so `tools/web --measure` compares equal work; a
// PNG's coding, which depends on the picture, stays out of both.

#include "engine/angle_tables.h"
#include "engine/random_numbers.h"
#include "engine/settings_controls.h"
#include "platform/file_locations.h"
#include "platform/stderr_message_box.h"
#include "platform/tick_clock.h"
#include "render/animation_palette.h"
#include "session/animation_session.h"
#include "session/setting_rules.h"
#include "storage/setting_conversion.h"
#include "storage/setting_link.h"

#include <chrono>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    using namespace quor;
    if (argc != 2) {
        std::fprintf(stderr, "usage: link_frames FRAGMENT (with size and frames)\n");
        return 2;
    }
    try {
        const setting_link link = decode_setting_link(argv[1]);
        if (!link.computed()) throw setting_link_error("the link gives no size and frames");
        init_angle_tables();
        stderr_message_box messages("link_frames: ", false);
        settings_controls form;
        animation_palette palette(messages);
        palette.set_palette_dir(file_locations::for_this_program());
        list_palette_files(form, palette);
        apply_setting(form, link.setting.control_strings);
        random_generators random(link.seed.value_or(default_link_seed));
        steady_tick_clock clock;
        animation_session session({form, palette, random, messages, clock}, link.size->width, link.size->height);
        const auto start = std::chrono::steady_clock::now();
        for (std::int64_t frame = 0; frame < *link.frames; ++frame) session.step();
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("%.3f\n", milliseconds);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "link_frames: %s\n", error.what());
        return 1;
    }
}
