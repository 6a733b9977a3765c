#pragma once
// The render tool's job: one setting of a library file run without a window,
// exactly as the full-screen program runs it (one session step per frame,
// palette rotation included, never waiting), and its frames written in the
// format OUT's name chose. The same seed gives the same frames.

#include "export/render_arguments.h"
#include "platform/file_locations.h"

namespace quor {

// Throws usage_error for arguments the setting makes impossible, interrupted
// on SIGINT or SIGTERM (everything begun is undone by then), and any other
// failure with its one-line text.
void run_render_job(const render_arguments& arguments, const file_locations& locations);

}  // namespace quor
