/*
 * Checks the startup machine checks. check_processor returns true and stays silent for processor
 * types 586 and 686, but returns false and shows the processor warning for 386 and 486.
 * check_scroll_bars warns only when scroll bars are 20 pixels or wider. fixed_processor stands in
 * for the host so each type can be tried, while one test asks the real host_processor.
 */
#include "desktop/machine_checks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_message_box.h"
#include "desktop/startup_text.h"

namespace quor {
namespace {

using ::testing::ElementsAre;
using testing::fake_message_box;
using ::testing::IsEmpty;
using testing::message;

// Reports whatever type it was built with, so check_processor can be fed each case.
class fixed_processor : public processor_info {
public:
    explicit fixed_processor(int type) : type_(type) {}
    int processor_type() override { return type_; }

private:
    int type_;
};

TEST(check_processor_test, warns_below_a_pentium_only) {
    struct {
        int type;
        bool pentium_or_better;
    } const cases[] = {{386, false}, {486, false}, {586, true}, {686, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.type);
        fixed_processor processor(test.type);
        fake_message_box messages;
        EXPECT_EQ(check_processor(processor, messages), test.pentium_or_better);
        if (test.pentium_or_better)
            EXPECT_THAT(messages.shown, IsEmpty());
        else
            EXPECT_THAT(messages.shown, ElementsAre(message(startup_text::processor_warning)));
    }
}

TEST(check_processor_test, this_machine_is_pentium_class) {
    host_processor processor;
    // This asks the machine running the test, so it passes only on a host of at least
    // pentium_processor_type.
    EXPECT_GE(processor.processor_type(), pentium_processor_type);
}

TEST(check_scroll_bars_test, warns_from_twenty_pixels) {
    // Widths up to 19 stay silent; 20 is the first width that warns.
    for (int width : {0, 16, 19}) {
        fake_message_box messages;
        check_scroll_bars(width, messages);
        EXPECT_THAT(messages.shown, IsEmpty()) << width;
    }
    for (int width : {20, 40}) {
        fake_message_box messages;
        check_scroll_bars(width, messages);
        EXPECT_THAT(messages.shown, ElementsAre(message(startup_text::scroll_bar_warning))) << width;
    }
}

}  // namespace
}  // namespace quor
