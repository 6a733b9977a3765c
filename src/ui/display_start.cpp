/*
 * Turns Qt's fatal failure to open a display at start-up into one line that names the display,
 * then exits with status 1. display_start_guard installs on_start_message while it lives and puts
 * the previous handler back when it ends. Non-fatal messages go on to that previous handler,
 * except the ones in qt.qpa categories.
 */
#include "ui/display_start.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quor {

namespace {

// A message handler is a plain function, so the guard's previous handler is kept here for it to
// reach.
QtMessageHandler outer_handler = nullptr;

std::string display_named() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x = std::getenv("DISPLAY");
    // When the platform asks for Wayland, the Wayland display is named; otherwise DISPLAY comes
    // first.
    if (platform && std::string(platform).starts_with("wayland"))
        return wayland ? wayland : "(WAYLAND_DISPLAY is not set)";
    if (x) return x;
    if (wayland) return wayland;
    return "(neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

void on_start_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        // Qt's own words on the platform it could not open lead up to the fatal one; they are said by that.
        if (context.category && QString::fromLatin1(context.category).startsWith(QStringLiteral("qt.qpa"))) return;
        if (outer_handler) outer_handler(type, context, text);
        return;
    }
    const std::string line = "quorrings: cannot open the display " + display_named() + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    // The process ends at once without running destructors or atexit handlers, so control never
    // goes back to Qt after the fatal message.
    std::_Exit(1);
}

}  // namespace

display_start_guard::display_start_guard() : previous_(qInstallMessageHandler(on_start_message)) {
    outer_handler = previous_;
}

display_start_guard::~display_start_guard() {
    qInstallMessageHandler(previous_);
    outer_handler = nullptr;
}

}  // namespace quor
