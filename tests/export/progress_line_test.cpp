/*
 * Tests progress_text and progress_line. progress_text formats frames done and total, elapsed time
 * and estimated time left into a caller's buffer. progress_line rewrites one terminal line with
 * that text at most ten times a second and always shows the last frame. It ends the line with a
 * newline on end() or on destruction, and writes nothing to a null stream.
 */
#include "export/progress_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace quor {
namespace {

TEST(ProgressLine, SaysFramesTimeSpentAndTimeLeft) {
    struct line_case {
        std::int64_t done;
        std::int64_t total;
        double elapsed;
        std::string text;
    };
    // Time left scales the elapsed time by the frames remaining. 2.5 s for 100 of 300 leaves 200
    // frames, so 5 s. 0.5 s for 1 of 100000 gives 49999.5 s, shown as 13:53:19. With nothing done,
    // the time left is unknown.
    const line_case cases[] = {
        {0, 300, 0.0, "frame 0/300, 0:00 elapsed, ?:?? left"},
        {100, 300, 2.5, "frame 100/300, 0:02 elapsed, 0:05 left"},
        {300, 300, 61.0, "frame 300/300, 1:01 elapsed, 0:00 left"},
        {1, 100000, 0.5, "frame 1/100000, 0:00 elapsed, 13:53:19 left"},
    };
    for (const line_case& each : cases) {
        char buffer[100];
        EXPECT_EQ(progress_text(buffer, each.done, each.total, each.elapsed), each.text);
    }
    char small[12];
    // A 12-byte buffer holds 11 characters and the terminator.
    EXPECT_EQ(progress_text(small, 100, 300, 2.5), "frame 100/3") << "cut to the buffer";
}

TEST(ProgressLine, RewritesOneLineAtMostTenTimesASecondAndEndsIt) {
    std::FILE* terminal = std::tmpfile();
    progress_line line(terminal, 3);
    line.show(1, 0.0);
    line.show(2, 0.05);  // too soon
    line.show(3, 0.06);  // the last frame always
    line.end();
    std::rewind(terminal);
    char text[200] = {};
    const std::size_t length = std::fread(text, 1, sizeof text - 1, terminal);
    std::fclose(terminal);
    EXPECT_EQ(std::string(text, length), "\rframe 1/3, 0:00 elapsed, 0:00 left\rframe 3/3, 0:00 elapsed, 0:00 left\n");

    // A null stream is accepted, and show and end then write nothing.
    progress_line silent(nullptr, 3);
    silent.show(3, 1.0);
    silent.end();
}

TEST(ProgressLine, AJobLeftHalfWayEndsItsLineToo) {
    std::FILE* terminal = std::tmpfile();
    {
        // The line is destroyed mid-job without end(), yet the output must still finish with a
        // newline.
        progress_line line(terminal, 300);
        line.show(12, 0.5);
    }
    std::rewind(terminal);
    char text[200] = {};
    const std::size_t length = std::fread(text, 1, sizeof text - 1, terminal);
    std::fclose(terminal);
    EXPECT_EQ(std::string(text, length).back(), '\n');
}

}  // namespace
}  // namespace quor
