#pragma once
// How a front end on a display seeds its random numbers, as the full-screen
// program does at start-up: the shared generator (Random(n)) from the seed
// given, or the time of day; the engine's generator takes its start seed from
// it; then the shared generator is seeded once more the same way. The render
// tool seeds a plain random_generators once, and so its frames depend on its
// seed alone.

#include "engine/random_numbers.h"
#include "engine/uniform_random.h"

#include <cstdint>
#include <optional>

namespace quor {

struct seeded_generators : random_generators {
    explicit seeded_generators(std::optional<std::uint32_t> seed)
        : random_generators(seed.value_or(current_time_of_day_seed())) {
        uniform.set_seed(seed.value_or(current_time_of_day_seed()));
    }
};

}  // namespace quor
