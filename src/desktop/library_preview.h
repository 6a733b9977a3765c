#pragma once
// The library dialog's live preview: the selected setting playing on a small
// picture of its own, paced as it would run full-screen. It shares nothing
// with the animation behind the dialog: its own controls, its own palette
// (the main one is turned by the main window), its own random numbers. It
// tells nobody anything either: a setting that cannot be applied, or whose
// palette or rings cannot be made, shows no picture, and the user meets the
// reason only when loading it.

#include "engine/settings_controls.h"
#include "platform/message_box.h"
#include "platform/tick_clock.h"
#include "render/animation_palette.h"
#include "session/frame_driver.h"
#include "session/seeding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

class library_preview {
public:
    static constexpr int width = 192;   // pixels of the picture
    static constexpr int height = 108;  // pixels

    // Reads the palette files where `palette_folders` does, as they are when a
    // setting starts; `clock` paces the frames. Both must outlive the preview.
    library_preview(const animation_palette& palette_folders, tick_clock& clock);
    library_preview(const library_preview&) = delete;
    library_preview& operator=(const library_preview&) = delete;

    // Plays the setting with these lines from its start, on fresh controls;
    // the lines already playing (or refused) go on as they are. Null stops.
    // True when a setting started playing afresh.
    bool play(const std::vector<std::string>* setting_lines);
    void stop();
    // The setting playing cannot go on: no picture until other lines are asked for.
    void give_up();

    // The frames of the setting playing; null when nothing plays.
    frame_driver* driver() { return driver_ ? &*driver_ : nullptr; }
    bool playing() const { return driver_.has_value(); }
    // Of the display the picture is shown on, hertz; 0 when unknown.
    void set_refresh_rate(double refresh_rate);

private:
    // Notes that something went wrong, and says nothing.
    class noted_messages final : public message_box {
    public:
        void show_message(std::string_view) override { said = true; }
        bool ask_yes_no(std::string_view) override {
            said = true;
            return false;
        }
        bool said = false;
    };

    const animation_palette& palette_folders_;
    tick_clock& clock_;
    noted_messages messages_;
    animation_palette palette_;
    seeded_generators random_{std::nullopt};
    double refresh_rate_ = 0.0;
    std::optional<std::vector<std::string>> lines_;  // the setting asked for last
    std::optional<settings_controls> form_;
    std::optional<frame_driver> driver_;
};

}  // namespace quor
