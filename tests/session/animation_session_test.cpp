// The session's own arithmetic on a setting's numbers, which a dropped file or
// a shared link may carry widened far past their usual ranges.

#include "support/ring_engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quor {
namespace {

using testing::ring_engine_fixture;

TEST(AnimationSession, APaletteStepWidenedPastThirtyTwoBitsWrapsInsteadOfOverflowing) {
    const struct {
        std::int32_t position;
        std::int32_t step;  // 5000 a position, wrapped to 32 bits as the colour steps are
    } cases[] = {{-128, -640000}, {2000000000, 1316134912}, {-2000000000, -1316134912}};
    for (const auto& c : cases) {
        ring_engine_fixture fixture;
        fixture.form.palette_inc.set_range(-2000000000, 2000000000);
        fixture.form.palette_inc.set_position(c.position);
        fixture.build();
        EXPECT_EQ(fixture.session->phase().step(), c.step) << c.position;
        fixture.run(3);
    }
}

}  // namespace
}  // namespace quor
