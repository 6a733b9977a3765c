/*
 * Builds one shared set of cosine, sine and easing tables over a full turn, plus the vertex step
 * for each side count, on first use.
 */
#include "engine/angle_tables.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace quor {

namespace {

std::unique_ptr<const angle_tables> build_angle_tables() {
    auto tables = std::make_unique<angle_tables>();
    for (int i = 0; i < angle_steps_per_turn; ++i) {
        const double radians = 2.0 * std::numbers::pi * i / angle_steps_per_turn;
        tables->cos_table[i] = std::cos(radians);
        tables->sin_table[i] = std::sin(radians);
        // Adding 1 and halving maps tanh's range into 0..1, so every entry lies strictly between 0
        // and 1.
        tables->ease_table[i] = (std::tanh((i - 8192) * 6.0 / angle_steps_per_turn) + 1.0) / 2.0;
    }
    tables->vertex_step[0] = 0;
    for (int sides = 1; sides <= 10; ++sides) tables->vertex_step[sides] = angle_steps_per_turn / sides;
    return tables;
}

}  // namespace

const angle_tables& shared_angle_tables() {
    // As a function-local static it is built exactly once, and concurrent first calls wait for
    // that build.
    static const std::unique_ptr<const angle_tables> tables = build_angle_tables();
    return *tables;
}

void init_angle_tables() { shared_angle_tables(); }

}  // namespace quor
