// quorrings-render FILE NAME OUT [--size WxH] [--seed S] [--frames K | --seconds T] [--fps F] [--skip K] [--quiet]
//
// One setting of a settings library without a window, written as a picture,
// an animated GIF, a video or a numbered PNG per frame (export/).

#include "export/render_job.h"
#include "platform/command_line.h"
#include "platform/file_locations.h"
#include "platform/stderr_message_box.h"
#include "platform/termination_signals.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    using namespace quor;
    if (const auto answered = answer_standard_options(argc, argv, quorrings_render_program_description, std::cout))
        return *answered;
    try {
        run_render_job(parse_render_arguments(argument_list(argc, argv)), file_locations::for_this_program());
        return 0;
    } catch (const usage_error& error) {
        return report_usage_error(error, quorrings_render_program_description, std::cerr);
    } catch (const interrupted& stop) {
        // Everything begun is undone by now.
        end_by_signal(stop.signal());
    } catch (const std::exception& error) {
        std::cerr << "quorrings-render: " << one_line(error.what()) << '\n';
        return 1;
    }
}
