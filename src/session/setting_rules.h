#pragma once
// What the settings form derives from its controls for the engine, as plain
// functions, so that a front end that runs settings without the form (the
// screensaver, the wallpaper, the render tool, the web player) builds no form.
// The settings form itself keeps the same rules with its handlers.

#include "engine/settings_controls.h"
#include "render/animation_palette.h"

#include <string>
#include <vector>

namespace quor {

// The designed speed, in frames per second: the number written beside the
// speed bar (`designed_speed`), read as a strict integer. Anything else, or
// less than 1, gives 1: the regulation divides by it.
int designed_speed(const settings_controls& form);

// A setting's lines put on the controls, with the designed speed kept in step
// with the speed bar as the form keeps it while it lives: when the bar moved,
// it shows the bar's position (at least 1), unless the setting writes the
// number itself after its bar. Throws as lines_to_controls does.
void apply_setting(settings_controls& form, const std::vector<std::string>& lines);

// The palette list filled with the palette files there are, as the form's creation does.
void list_palette_files(settings_controls& form, const animation_palette& palette);

// A setting without a palette of ours still gets colours: with none selected,
// the first palette there is.
void fall_back_to_first_palette(settings_controls& form);

}  // namespace quor
