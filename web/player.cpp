// The web player's entry point: the functions the page's script calls, over
// one player, one message queue and the bytes handed across. Strings go out
// as UTF-8 that stays valid until the next call that returns one; bytes come
// in through buffers the script allocates with malloc.

#include "web_player.h"

#include "engine/angle_tables.h"
#include "storage/lzh_compressor.h"
#include "storage/lzh_exception.h"
#include "storage/setting_link.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace quor;

// Where the build puts the shipped data in the module's file system.
constexpr const char* data_folder = "/quorrings/";
constexpr const char* shipped_library = "Quor_Rings_32_Settings.cmp";

message_queue messages;
std::unique_ptr<web_player> player;
std::optional<setting_link> link;
canvas_pixels computed;
std::string returned_text;
std::vector<std::uint8_t> returned_bytes;
std::int32_t returned_area[4];

const char* returned(std::string text) {
    returned_text = std::move(text);
    return returned_text.c_str();
}

std::span<const std::uint8_t> bytes_at(const std::uint8_t* bytes, int size) {
    return {bytes, static_cast<std::size_t>(size < 0 ? 0 : size)};
}

}  // namespace

extern "C" {

// Reads the shipped library and starts its first setting, at random as the
// program does, with the generators seeded by `seed`, on a canvas of
// `width` x `height` device pixels.
EMSCRIPTEN_KEEPALIVE void player_start(std::uint32_t seed, int width, int height) {
    init_angle_tables();
    player = std::make_unique<web_player>(data_folder, shipped_library, seed, width, height, messages);
}

// The next message to show, or null when there is none.
EMSCRIPTEN_KEEPALIVE const char* player_take_message() {
    return messages.empty() ? nullptr : returned(messages.take());
}

EMSCRIPTEN_KEEPALIVE void player_resize(int width, int height) { player->resize(width, height); }
EMSCRIPTEN_KEEPALIVE double player_seconds_until_frame() { return player->seconds_until_frame(); }
EMSCRIPTEN_KEEPALIVE void player_run_frame() { player->run_frame(); }
EMSCRIPTEN_KEEPALIVE int player_waits_for_events() { return player->waits_for_events(); }
EMSCRIPTEN_KEEPALIVE int player_fixed_speed() { return player->fixed_speed(); }
EMSCRIPTEN_KEEPALIVE int player_paused() { return player->paused(); }
EMSCRIPTEN_KEEPALIVE void player_toggle_pause() { player->toggle_pause(); }
EMSCRIPTEN_KEEPALIVE void player_mouse_moved(int x, int y) { player->mouse_moved(x, y); }
EMSCRIPTEN_KEEPALIVE void player_set_refresh_rate(double hertz) { player->set_refresh_rate(hertz); }

// Brings the canvas's pixels up to date: left, top, right, bottom of the area written.
EMSCRIPTEN_KEEPALIVE const std::int32_t* player_present() {
    const pixel_area area = player->present();
    returned_area[0] = area.left;
    returned_area[1] = area.top;
    returned_area[2] = area.right;
    returned_area[3] = area.bottom;
    return returned_area;
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* player_pixels() { return player->canvas().data(); }

EMSCRIPTEN_KEEPALIVE void player_choose(int row) {
    if (row >= 0) player->choose(static_cast<std::size_t>(row));
}
EMSCRIPTEN_KEEPALIVE void player_next() { player->next(); }
EMSCRIPTEN_KEEPALIVE void player_previous() { player->previous(); }
EMSCRIPTEN_KEEPALIVE void player_random() { player->random(); }
EMSCRIPTEN_KEEPALIVE void player_toggle_tag() { player->toggle_tag(); }

EMSCRIPTEN_KEEPALIVE int player_setting_count() { return static_cast<int>(player->library().settings.size()); }
EMSCRIPTEN_KEEPALIVE const char* player_setting_name(int row) {
    return returned(player->library().settings.at(static_cast<std::size_t>(row)).name());
}
EMSCRIPTEN_KEEPALIVE int player_setting_tagged(int row) {
    return player->library().settings.at(static_cast<std::size_t>(row)).screensave();
}
// The library's row of the running setting; -1 for a link's setting that it does not hold.
EMSCRIPTEN_KEEPALIVE int player_running_row() {
    const auto row = player->running_row();
    return row ? static_cast<int>(*row) : -1;
}
EMSCRIPTEN_KEEPALIVE const char* player_running_name() { return returned(player->running_setting().name()); }
EMSCRIPTEN_KEEPALIVE std::uint32_t player_setting_starts() { return player->starts(); }
EMSCRIPTEN_KEEPALIVE int player_running_tagged() { return player->running_setting().screensave(); }
// The running setting's link; empty, and told, when it is too long for one.
EMSCRIPTEN_KEEPALIVE const char* player_share(int with_seed) {
    try {
        return returned(player->share_fragment(with_seed));
    } catch (const setting_link_error& error) {
        messages.show_message(std::string("This setting cannot be shared: ") + error.what() + ".");
        return returned("");
    }
}

// A chosen or dropped file: 1 when its settings replaced the library.
EMSCRIPTEN_KEEPALIVE int player_open_library(const char* file_name, const std::uint8_t* bytes, int size) {
    return player->open_library(file_name, bytes_at(bytes, size));
}

// Auto-cycling as the options dialog sets it. Times outside its rule are
// told with its message and change nothing: 0 then.
EMSCRIPTEN_KEEPALIVE int player_set_cycling(int on, int tagged_only, int min_seconds, int max_seconds) {
    if (on && !valid_cycle_times(min_seconds, max_seconds)) {
        messages.show_message(invalid_times_message);
        return 0;
    }
    options_controls& options = player->options();
    options.Run_mode.set_checked(on != 0);
    options.cycle_tagged.set_checked(tagged_only != 0);
    options.cycle_all.set_checked(tagged_only == 0);
    if (on) {
        options.min_seconds = min_seconds;
        options.max_seconds = max_seconds;
        options.min_time.set_text(std::to_string(min_seconds));
        options.max_time.set_text(std::to_string(max_seconds));
    }
    return 1;
}
EMSCRIPTEN_KEEPALIVE int player_cycling() { return player->options().Run_mode.checked(); }
EMSCRIPTEN_KEEPALIVE int player_cycle_tagged() { return player->options().cycle_tagged.checked(); }
EMSCRIPTEN_KEEPALIVE int player_min_seconds() { return player->options().min_seconds; }
EMSCRIPTEN_KEEPALIVE int player_max_seconds() { return player->options().max_seconds; }

// Reads a link's fragment: 0 when it is damaged (told), 1 when it plays
// live, 2 when it is computed.
EMSCRIPTEN_KEEPALIVE int player_read_link(const char* fragment) {
    try {
        link = decode_setting_link(fragment);
    } catch (const setting_link_error& error) {
        link.reset();
        messages.show_message(std::string("This link cannot be played: ") + error.what() + ".");
        return 0;
    }
    return link->computed() ? 2 : 1;
}
// Plays the link read last; 0 when its setting cannot be applied (told).
EMSCRIPTEN_KEEPALIVE int player_play_link() { return link && player->play_link(*link); }
// Computes the link read last: 0 when its setting cannot be applied (told).
EMSCRIPTEN_KEEPALIVE int player_compute_link() {
    init_angle_tables();
    try {
        compute_link(*link, data_folder, messages, computed);
    } catch (const std::exception& error) {
        messages.show_message("The setting \"" + link->setting.name() + "\" cannot be applied: " + error.what());
        return 0;
    }
    return 1;
}
EMSCRIPTEN_KEEPALIVE int player_link_width() { return link->size->width; }
EMSCRIPTEN_KEEPALIVE int player_link_height() { return link->size->height; }
EMSCRIPTEN_KEEPALIVE double player_link_frames() { return static_cast<double>(link->frames.value_or(0)); }
EMSCRIPTEN_KEEPALIVE double player_link_seed() { return link->seed.value_or(default_link_seed); }
EMSCRIPTEN_KEEPALIVE const char* player_link_name() { return returned(link->setting.name()); }
EMSCRIPTEN_KEEPALIVE const std::uint32_t* player_computed_pixels() { return computed.data(); }

// The LZH coder on bytes, for the tests: the result stays until the next
// call; its size is returned, -1 when unpacking refuses the input.
EMSCRIPTEN_KEEPALIVE int lzh_pack_bytes(const std::uint8_t* bytes, int size) {
    returned_bytes = lzh_pack(bytes_at(bytes, size));
    return static_cast<int>(returned_bytes.size());
}
EMSCRIPTEN_KEEPALIVE int lzh_unpack_bytes(const std::uint8_t* bytes, int size) {
    try {
        returned_bytes = lzh_unpack_strict(bytes_at(bytes, size));
    } catch (const ElzhException&) {
        return -1;
    }
    return static_cast<int>(returned_bytes.size());
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* returned_bytes_data() { return returned_bytes.data(); }

}  // extern "C"
