// Start-up load of a packed settings library of 1000 settings: reading the
// file, unpacking, parsing into the list and applying the first pick.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "support/silent_progress_box.h"
#include "engine/settings_controls.h"
#include "engine/uniform_random.h"
#include "storage/file_bytes.h"
#include "storage/lzh_compressor.h"
#include "storage/setting_conversion.h"
#include "storage/settings_file.h"
#include "support/recording_message_box.h"

namespace {

constexpr int library_size = 1000;

// A program directory holding "Bench.cmp": 1000 full settings with varied positions and tags.
class packed_library_folder {
public:
    // Builds the library once, before timing: 1000 settings written as text, packed with LZH and
    // stored as "Bench.cmp" in a new temporary folder that the destructor removes.
    packed_library_folder() {
        // The random suffix keeps two runs at once from sharing, or deleting, each other's folder.
        folder_ =
            std::filesystem::temp_directory_path() / ("quor_library_bench_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder_);
        quor::settings_controls form;
        // The fixed seed makes every run write the same settings, so timings compare across runs.
        std::mt19937 generator(1000);
        quor::settings_library library;
        for (int index = 0; index < library_size; ++index) {
            form.Screensaver.set_checked(generator() % 3 == 0);
            form.max_polygons.set_position(static_cast<int>(generator() % 101));
            form.vanishing.set_position(static_cast<int>(generator() % 101));
            // Negated, so this control's positions fall between -100 and 0.
            form.density1.set_position(-static_cast<int>(generator() % 101));
            library.settings.push_back({quor::controls_to_lines(form, "Setting " + std::to_string(index))});
        }
        const std::string text = library.write_settings();
        // Kept before packing, to report the unpacked text's size.
        plain_size_ = text.size();
        const auto packed = quor::lzh_pack({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        quor::write_file_atomically(folder_ / "Bench.cmp", packed);
    }
    ~packed_library_folder() {
        // The error_code overload lets the destructor finish without throwing when the folder
        // cannot be removed.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    packed_library_folder(const packed_library_folder&) = delete;
    packed_library_folder& operator=(const packed_library_folder&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::size_t plain_size() const { return plain_size_; }

private:
    std::filesystem::path folder_;
    std::size_t plain_size_ = 0;
};

void load_packed_library(benchmark::State& state) {
    const packed_library_folder files;
    const quor::settings_file_location location{files.folder(), "Bench", true};
    quor::settings_controls form;
    quor::uniform_random random(7);
    quor::silent_progress_box progress;
    quor::recording_message_box messages;
    std::size_t loaded = 0;
    for (auto _ : state) {
        // A new library each round, so every round loads into an empty list rather than adding to
        // the last round's.
        quor::settings_library library;
        quor::load_settings_library(library, location, true, form, random, progress, messages);
        loaded = library.settings.size();
        benchmark::DoNotOptimize(library.settings.data());
    }
    // Checked once after timing: a short load or any recorded message marks the whole run as
    // failed.
    if (loaded != library_size || !messages.messages.empty()) state.SkipWithError("the library did not load whole");
    state.counters["settings"] = static_cast<double>(loaded);
    state.counters["plain_KiB"] = static_cast<double>(files.plain_size()) / 1024.0;
    // kIsRate divides the total of settings loaded over all rounds by the elapsed time.
    state.counters["settings_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * loaded), benchmark::Counter::kIsRate);
}

BENCHMARK(load_packed_library)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
