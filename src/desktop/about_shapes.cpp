/*
 * Builds the about box's six point clouds and the per-step deltas that morph each one into the
 * next. The three image shapes wrap an image's marked cells around a band of the unit sphere and
 * fill the unused slots with small hidden filler points; the cube takes random coordinates; the
 * sphere and the ring are laid out on fixed grids, two points per grid position.
 * build_about_shapes fills the shapes in a fixed order, so the sequence of random draws follows
 * that order. compute_morph_steps reads each shape and its successor, so it must run after the
 * shapes are built.
 */
#include "desktop/about_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quor {

namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;
// The band's rows cover 384 / 413.64 of a turn, leaving a gap where its ends would meet.
constexpr double band_rows_per_turn = 413.64;
// Filler points lie on a sphere of radius 0.02 at the centre. Their hidden colour 9 is
// interpolated towards the next shape's colour, so they become visible partway through a morph,
// growing out of the middle.
constexpr double filler_radius = 0.02;
// Corners lie at sqrt(3) x 0.57, about 0.987 from the centre, which keeps the cube inside the unit
// sphere.
constexpr double cube_half_side = 0.57;

// A colour count outside 0..236 cannot come from a palette; 0 means no colours.
int usable_colours(int colour_count) { return std::clamp(colour_count, 0, 236); }

// With no colours, every point gets the hidden colour 9 and none is drawn.
double shown_or_hidden(int colour_count, double colour) { return colour_count > 0 ? colour : about_hidden_colour; }

}  // namespace

void build_image_shape(about_shape& shape, const about_image& image, int colour_count, uniform_random& random) {
    const int colours = usable_colours(colour_count);
    int next = 0;
    // Rows are walked from the last down to 0 and columns from left to right; each nonzero cell
    // takes the next slot until 2048 are used.
    for (int row = about_image_rows - 1; row >= 0 && next < about_points_per_shape; --row) {
        for (int column = 0; column < about_image_columns && next < about_points_per_shape; ++column) {
            if (image[static_cast<std::size_t>(row) * about_image_columns + column] == 0) continue;
            // Row 0 sits at angle 0 and row 383 at about 333 degrees. This leaves a gap of roughly
            // 26 degrees between the band's ends.
            const double along = row * two_pi / band_rows_per_turn;
            // Column 11.5 is the band's centre line, so columns 0 to 23 span about plus or minus
            // 10.35 degrees (11.5 x 180 / 200) of latitude.
            const double across = (column - 11.5) * std::numbers::pi / 200.0;
            about_point& point = shape[next++];
            point.x = std::cos(along) * std::cos(across);
            point.y = std::sin(across);
            point.z = std::sin(along) * std::cos(across);
            // Colours count rows up from the last one and wrap. With 236 colours, row 383 gets
            // index 10, row 382 gets 11, and row 147 gets 10 again.
            point.colour = colours > 0 ? ((about_image_rows - 1 - row) % colours) + 10.0 : about_hidden_colour;
        }
    }
    for (; next < about_points_per_shape; ++next) {
        // Each filler point takes two draws, a then b. Changing this order changes every later
        // random draw, including the cube's.
        const int a = random(256);
        const int b = random(256);
        const double u = a * two_pi / 255.0;
        const double v = b * two_pi / 255.0;
        about_point& point = shape[next];
        point.x = filler_radius * std::cos(u) * std::cos(v);
        point.y = filler_radius * std::sin(v);
        point.z = filler_radius * std::sin(u) * std::cos(v);
        point.colour = about_hidden_colour;
    }
}

void build_cube_shape(about_shape& shape, int colour_count, uniform_random& random) {
    const int colours = usable_colours(colour_count);
    // This is the largest distance any cube point can have. Dividing by it scales colours from 10
    // at the centre to 10 + colours at an exact corner.
    const double corner_distance = std::sqrt(3.0 * cube_half_side * cube_half_side);
    // A draw of 0 gives -0.57 and a draw of 255 gives +0.57.
    auto coordinate = [&random] { return random(256) * (2.0 * cube_half_side) / 255.0 - cube_half_side; };
    for (about_point& point : shape) {
        // Draws are taken in the order x, z, y. Reordering these lines moves every cube point.
        point.x = coordinate();
        point.z = coordinate();
        point.y = coordinate();
        const double distance = std::sqrt(point.x * point.x + point.y * point.y + point.z * point.z);
        point.colour = shown_or_hidden(colours, distance / corner_distance * colours + 10.0);
    }
}

void build_sphere_shape(about_shape& shape, int colour_count) {
    const int colours = usable_colours(colour_count);
    int next = 0;
    // 32 bands x 32 steps x 2 points = 2048, so the sphere fills the shape exactly.
    for (int band = 0; band < 32; ++band) {
        // The half-step offsets keep every point off the poles and off longitude 0.
        const double latitude = (band + 0.5) * std::numbers::pi / 32.0;
        for (int step = 0; step < 32; ++step) {
            const double longitude = (step + 0.5) * two_pi / 32.0;
            // Colour follows longitude only and is shared by the outer and inner points at the
            // same position. Step 0, at longitude pi/32, gets (colours - 1)/64 + 10.
            const double colour = shown_or_hidden(colours, longitude / two_pi * (colours - 1) + 10.0);
            about_point& outer = shape[next++];
            outer.x = std::cos(longitude) * std::sin(latitude);
            outer.y = std::sin(longitude) * std::sin(latitude);
            outer.z = std::cos(latitude);
            outer.colour = colour;
            about_point& inner = shape[next++];
            // This is radius 0.5, with the outer sphere's y and z roles exchanged.
            inner.x = 0.5 * std::cos(longitude) * std::sin(latitude);
            inner.y = 0.5 * std::cos(latitude);
            inner.z = 0.5 * std::sin(longitude) * std::sin(latitude);
            inner.colour = colour;
        }
    }
}

void build_ring_shape(about_shape& shape, int colour_count) {
    const int colours = usable_colours(colour_count);
    int next = 0;
    // 64 positions around the ring x 16 around the tube x 2 points = 2048.
    for (int around_ring = 0; around_ring < 64; ++around_ring) {
        const double alpha = around_ring * two_pi / 64.0;
        // Colour runs from 10 + colours - 1 at alpha 0 down to 10 at alpha pi.
        const double colour = shown_or_hidden(colours, (std::cos(alpha) + 1.0) * 0.5 * (colours - 1) + 10.0);
        for (int around_tube = 0; around_tube < 16; ++around_tube) {
            const double beta = around_tube * two_pi / 16.0;
            // The ring radius is 0.75 and the tube radius is 0.25, so the farthest points are at
            // 1.0, on the unit sphere.
            const double distance = 0.75 + 0.25 * std::cos(beta);
            about_point& first = shape[next++];
            first.x = distance * std::cos(alpha);
            first.y = distance * std::sin(alpha);
            first.z = 0.25 * std::sin(beta);
            first.colour = colour;
            // The second ring has the same centre as the first. It lies in the x-z plane, at right
            // angles to the first ring in the x-y plane.
            about_point& second = shape[next++];
            second.x = distance * std::cos(alpha);
            second.y = 0.25 * std::sin(beta);
            second.z = distance * std::sin(alpha);
            second.colour = colour;
        }
    }
}

void build_about_shapes(about_shape_table& shapes, const about_images& images, int colour_count,
                        uniform_random& random) {
    // The image shapes come first, then the cube. Their filler and cube draws use the shared
    // generator in this order.
    for (int image = 0; image < about_image_count; ++image)
        build_image_shape(shapes[image], images.blocks[image], colour_count, random);
    build_cube_shape(shapes[3], colour_count, random);
    build_sphere_shape(shapes[4], colour_count);
    build_ring_shape(shapes[5], colour_count);
}

void compute_morph_steps(about_shape_table& shapes, int morph_length) {
    // Values below 1 are raised to 1, so there is never a division by zero. With 21 steps, each
    // delta is 1/21 of the gap, and the point lands on its target after the 21st step.
    const double steps = std::max(morph_length, 1);
    for (int shape = 0; shape < about_shape_count; ++shape) {
        // The modulo makes shape 5 morph into shape 0, closing the loop.
        const about_shape& next_shape = shapes[(shape + 1) % about_shape_count];
        for (int j = 0; j < about_points_per_shape; ++j) {
            about_point& point = shapes[shape][j];
            const about_point& target = next_shape[j];
            point.dx = (target.x - point.x) / steps;
            point.dy = (target.y - point.y) / steps;
            point.dz = (target.z - point.z) / steps;
            // Colour is interpolated as well. This is how a hidden point can fade into view or out
            // of it.
            point.dcolour = (target.colour - point.colour) / steps;
        }
    }
}

}  // namespace quor
