// One whole frame of the full-screen animation: the engine step, the palette
// rotation and the conversion of the emulated screen to RGB, at 1920 x 1080
// with 200 rings; and how closely speed fixing keeps a designed speed of 50.

#include "engine/angle_tables.h"
#include "render/presentation.h"
#include "desktop/main_window.h"
#include "support/recording_message_box.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace quor;

constexpr int screen_width = 1920;
constexpr int screen_height = 1080;

class no_cursors final : public cursor_selector {
public:
    void select_cursor(int) override {}
};

// The shipped palettes lie beside the benchmark, as beside the program.
std::string program_directory() { return std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/"; }

struct full_screen_animation {
    explicit full_screen_animation(bool fix_speed, int designed_speed) {
        init_angle_tables();
        palette.set_palette_dir(program_directory());
        std::vector<std::string> names;
        palette.find_palette_files(names);
        form.fill_palette_list(names);
        if (form.palette_list.count() > 0) form.palette_list.set_item_index(0);
        form.max_polygons.set_range(0, 200);
        form.max_polygons.set_position(200);
        form.palette_inc.set_position(20);
        form.fix_speed.set_checked(fix_speed);
        form.designed_speed.set_caption(std::to_string(designed_speed));
        options.Run_mode.set_checked(false);
        window = std::make_unique<main_window>(main_window_services{form,
                                                                    options,
                                                                    palette,
                                                                    random,
                                                                    messages,
                                                                    cursors,
                                                                    clock,
                                                                    make_quorrings,
                                                                    [] { return modal_result::cancel; },
                                                                    [](bool) {},
                                                                    {}},
                                               screen_width, screen_height);
        pixels.resize(std::size_t{screen_width} * screen_height);
    }

    // As the window's loop runs one: waits for the slot, steps, converts what may look different.
    void frame() {
        for (double wait = window->seconds_until_next_frame(); wait > 0.0; wait = window->seconds_until_next_frame())
            std::this_thread::sleep_for(std::chrono::nanoseconds(static_cast<std::int64_t>(wait * 1e9)));
        bool done = false;
        window->idle_frame(done);
        const session_picture picture = window->session().picture();
        presenter.present_changes(picture.pixels, picture.drawn, picture.colours,
                                  {pixels.data(), screen_width, screen_height, screen_width});
    }

    recording_message_box messages;
    animation_palette palette{messages};
    settings_controls form;
    options_controls options;
    random_generators random{20240601};
    no_cursors cursors;
    steady_tick_clock clock;
    std::unique_ptr<main_window> window;
    palette_presenter presenter;
    std::vector<std::uint32_t> pixels;
};

void whole_frame(benchmark::State& state) {
    full_screen_animation animation(false, 50);
    for (int warm_up = 0; warm_up < 300; ++warm_up) animation.frame();  // the rings fill the depth first
    for (auto _ : state) animation.frame();
    benchmark::DoNotOptimize(animation.pixels.data());
}
BENCHMARK(whole_frame)->Unit(benchmark::kMillisecond);

// With speed fixing at 50 frames per second each frame starts 20 ms after the
// last; the counters give the distance from that over 300 frames.
void fixed_speed_intervals(benchmark::State& state) {
    for (auto _ : state) {
        full_screen_animation animation(true, 50);
        animation.frame();  // the first regulated frame measures from nothing
        std::vector<std::int64_t> starts;
        for (int frame = 0; frame < 300; ++frame) {
            animation.frame();
            starts.push_back(animation.window->regulator().timer().start_mark());
        }
        std::vector<double> deviations;
        for (std::size_t frame = 1; frame < starts.size(); ++frame) {
            const double interval = static_cast<double>(starts[frame] - starts[frame - 1]) / 1e9;
            deviations.push_back(std::abs(interval - 0.020) * 1000);
        }
        std::sort(deviations.begin(), deviations.end());
        state.counters["worst_deviation_ms"] = deviations.back();
        // On a shared machine another program may hold the processor for a
        // moment; the 99th percentile shows what the regulation itself does.
        state.counters["p99_deviation_ms"] = deviations[deviations.size() * 99 / 100];
        state.counters["frames_over_1ms"] =
            static_cast<double>(std::count_if(deviations.begin(), deviations.end(), [](double d) { return d > 1.0; }));
    }
}
BENCHMARK(fixed_speed_intervals)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
