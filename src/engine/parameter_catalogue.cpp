/*
 * Builds the settings catalogue at compile time from small constexpr helpers, one per control
 * kind. Each helper fills the fields its kind uses and leaves the rest at their defaults. The
 * array order is the order of the form's components, so an entry's position matters as much as its
 * fields. parameter_catalogue hands out the whole array as a span, and find_parameter looks up one
 * entry by exact name.
 */
#include "engine/parameter_catalogue.h"

#include <array>

namespace quor {
namespace {

// A horizontal scroll bar: without explicit arguments its range is 0 to 100 at position 0, and the
// fields of the other kinds keep their defaults.
constexpr parameter bar(std::string_view name, std::string_view panel, std::string_view caption, std::string_view hint,
                        int minimum = 0, int maximum = 100, int position = 0) {
    // Designated initializers must name the fields in the declaration order of parameter, or the
    // code does not compile; a new field must be slotted in here in that order.
    return {.name = name,
            .kind = parameter_kind::scroll_bar,
            .panel = panel,
            .caption = caption,
            .hint = hint,
            .minimum = minimum,
            .maximum = maximum,
            .position = position};
}

// The density bars: each one lies on Panel_10 with the default 0..100 range and position 0. It is
// flagged vertical afterwards because bar takes no such argument.
constexpr parameter vertical_bar(std::string_view name, std::string_view caption, std::string_view hint) {
    parameter result = bar(name, "Panel_10", caption, hint);
    result.vertical = true;
    return result;
}

// group only separates buttons within one panel, so group 0 on Panel_02 and group 0 on Panel_21
// are distinct sets.
constexpr parameter radio(std::string_view name, std::string_view panel, int group, std::string_view caption,
                          std::string_view hint, bool checked = false) {
    // Radio buttons keep the default 0..100 range; only group and checked vary between them.
    return {.name = name,
            .kind = parameter_kind::radio_button,
            .panel = panel,
            .caption = caption,
            .hint = hint,
            .group = group,
            .checked = checked};
}

constexpr parameter check(std::string_view name, std::string_view panel, std::string_view caption,
                          std::string_view hint) {
    // Every check box made by this helper starts unchecked.
    return {.name = name, .kind = parameter_kind::check_box, .panel = panel, .caption = caption, .hint = hint};
}

// Names the trailing bool of radio, so a button that starts checked reads as such in the table.
constexpr bool checked_at_design = true;

// The element type and count are deduced from the initializers. One radio starts checked in each
// of Panel_02 group 1, Panel_12, Panel_20, Panel_21 group 1 and Panel_22; none starts checked in
// Panel_02 group 0 or Panel_21 group 0. palette_inc and colour_step run from -128 to 128 starting
// at 0, speed_scroll from 1 to 200 starting at 1, and every other bar from 0 to 100 starting at 0.
// palette_list has no caption, and Screensaver is the only entry that is not visible.
constexpr std::array catalogue = {
    // Never shown: it carries the setting's tag.
    parameter{.name = "Screensaver",
              .kind = parameter_kind::check_box,
              .panel = "Panel_00",
              .caption = "Screensaver",
              .hint = "Marks the setting as tagged, for auto-cycling through tagged settings only",
              .visible = false},
    bar("max_polygons", "Panel_00", "Max. Quorrings", "How many rings are on the screen at once"),
    bar("vanishing", "Panel_00", "Vanishing point", "How deep the innermost ring lies: where the rings vanish"),
    bar("perspective", "Panel_00", "Perspective",
        "How fast the rings shrink with depth; below 0 the curve bends the other way"),
    bar("magnification", "Panel_00", "Magnification", "The size of the outermost ring"),
    check("in_out", "Panel_00", "In/Out",
          "Checked: rings are born small at the vanishing point and grow outward; unchecked: they are born large "
          "and shrink toward it"),
    check("hide_cursor", "Panel_00", "Hide cursor", "Hides the mouse pointer over the animation"),
    check("rub_out", "Panel_00", "Rub out", "Erases each ring before it is drawn again, instead of leaving a trail"),
    bar("aspect_a_x", "Panel_01", "Amplitude x", "How far the rings are squeezed across"),
    check("aspect_sync", "Panel_01", "Sync all", "Every ring keeps the squeeze of the centre ring"),
    bar("aspect_a_y", "Panel_01", "Amplitude y", "How far the rings are squeezed up and down"),
    bar("aspect_f_x", "Panel_01", "Frequency x", "How fast the squeeze across swings; at 0 it holds still"),
    bar("aspect_f_y", "Panel_01", "Frequency y", "How fast the squeeze up and down swings; at 0 it holds still"),
    radio("ran_rotation", "Panel_02", 0, "Random rotation pattern",
          "The rings twist by random amounts, which jump now and then"),
    radio("no_rotation", "Panel_02", 0, "No rotation", "The rings keep their twist"),
    radio("sin_rotation", "Panel_02", 0, "Sinusoidal rotation pattern", "The rings twist to and fro in a wave"),
    bar("ampl", "Panel_02", "Amplitude", "How far the wave twists the rings"),
    bar("freq", "Panel_02", "Frequency", "How fast the twisting wave runs"),
    bar("precess", "Panel_02", "Precession", "How fast the whole tunnel of rings turns"),
    bar("max_rot_speed", "Panel_02", "Max. speed", "The largest random twist; never below the smallest"),
    bar("min_rot_speed", "Panel_02", "Min. speed", "The smallest random twist; never above the largest"),
    radio("rot_ran_per", "Panel_02", 1, "Periodic", "The random twist jumps at a steady beat", checked_at_design),
    radio("rot_ran_ran", "Panel_02", 1, "Random", "The random twist jumps by chance"),
    bar("rot_ran_freq", "Panel_02", "Frequency", "How often the random twist jumps"),
    vertical_bar("density1", "1", "How many rings have 1 side: the higher the thumb, the more"),
    vertical_bar("density2", "2", "How many rings have 2 sides: the higher the thumb, the more"),
    vertical_bar("density3", "3", "How many rings have 3 sides: the higher the thumb, the more"),
    vertical_bar("density4", "4", "How many rings have 4 sides: the higher the thumb, the more"),
    vertical_bar("density5", "5", "How many rings have 5 sides: the higher the thumb, the more"),
    vertical_bar("density6", "6", "How many rings have 6 sides: the higher the thumb, the more"),
    vertical_bar("density7", "7", "How many rings have 7 sides: the higher the thumb, the more"),
    vertical_bar("density8", "8", "How many rings have 8 sides: the higher the thumb, the more"),
    vertical_bar("density9", "9", "How many rings have 9 sides: the higher the thumb, the more"),
    vertical_bar("density10", "10", "How many rings have 10 sides: the higher the thumb, the more"),
    bar("palette_inc", "Panel_12", "Palette cycling", "How fast the colours cycle; below 0 they run backward", -128,
        128),
    bar("colour_step", "Panel_12", "Colour step size",
        "How fast the colour changes from ring to ring; below 0 it runs backward", -128, 128),
    parameter{.name = "palette_list",
              .kind = parameter_kind::list_box,
              .panel = "Panel_12",
              .hint = "The palette the rings take their colours from"},
    radio("pause_freeze", "Panel_12", 0, "Total freeze", "A right click pauses everything, the colours too"),
    radio("pause_continue", "Panel_12", 0, "Continue cycling",
          "A right click pauses the rings; the colours go on cycling", checked_at_design),
    radio("pause_mouse", "Panel_12", 0, "Mouse move cycling",
          "A right click pauses the rings; the colours cycle while the mouse moves"),
    bar("shape_freq", "Panel_20", "Frequency", "How often new rings change their number of sides"),
    radio("shape_per", "Panel_20", 0, "Periodic", "The number of sides changes at a steady beat", checked_at_design),
    radio("shape_ran", "Panel_20", 0, "Random", "The number of sides changes by chance"),
    radio("no_motion", "Panel_21", 0, "No motion", "The centre of the rings stays where it is"),
    radio("mouse_motion", "Panel_21", 0, "Follow mouse", "The centre follows the mouse"),
    bar("mot_b_damping", "Panel_21", "Damping", "How slowly the centre follows the mouse or glides"),
    bar("mot_ran_freq", "Panel_21", "Frequency", "How often the centre jumps"),
    radio("ran_fluid_motion", "Panel_21", 0, "Random fluid motion",
          "The centre glides from one random point to the next"),
    radio("ran_uniform", "Panel_21", 1, "Uniform", "The random points lie anywhere on the screen"),
    radio("ran_gaussian", "Panel_21", 1, "Gaussian", "The random points lie mostly near the middle", checked_at_design),
    radio("ran_jump_motion", "Panel_21", 0, "Random periodic jumps",
          "The centre jumps to a random point at a steady beat"),
    radio("par_motion", "Panel_21", 0, "Parametric motion x,y", "The centre traces a curve set by the six bars below"),
    // Parametric motion: the y column, rows f, r, s.
    bar("mot_par_d", "Panel_21", "f", "Up and down: how fast the first wave runs"),
    bar("mot_par_e", "Panel_21", "r", "Up and down: how fast the second wave runs"),
    bar("mot_par_f", "Panel_21", "s", "Up and down: how far the centre swings"),
    // The x column.
    bar("mot_par_a", "Panel_21", "f", "Across: how fast the first wave runs"),
    bar("mot_par_b", "Panel_21", "r", "Across: how fast the second wave runs"),
    bar("mot_par_c", "Panel_21", "s", "Across: how far the centre swings"),
    radio("draw_solid", "Panel_22", 0, "Solid lines", "The rings are drawn as closed outlines", checked_at_design),
    radio("draw_vertices", "Panel_22", 0, "Just vertices", "Only the corners of the rings are drawn"),
    parameter{.name = "fix_speed",
              .kind = parameter_kind::check_box,
              .panel = "Panel1",
              .caption = "Try to fix speed on all machines",
              .hint = "Green = Could go faster"},
    // Frames per second the regulation aims at.
    bar("speed_scroll", "Panel1", "Designed speed",
        "The frames per second the animation is held to while the speed is fixed", 1, 200, 1),
};

}  // namespace

// The span views the static array, so it stays valid for the whole run and keeps the table's
// order.
std::span<const parameter> parameter_catalogue() { return catalogue; }

// A linear scan in table order with a case-sensitive comparison, unlike control_set::find, so the
// name must match exactly.
const parameter* find_parameter(std::string_view name) {
    for (const parameter& entry : catalogue) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

}  // namespace quor
