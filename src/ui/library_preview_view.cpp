/*
 * Runs the library dialog's animated preview: `play` passes the setting lines to `library_preview`
 * and, for a new setting, starts a single-shot precise timer. Each timeout runs one turn of the
 * preview's frame driver. A turn either waits longer, or converts a due picture's changed pixels
 * into `pixels_` (which `picture_` wraps) and repaints only that rectangle. Hiding the view, or
 * any exception from a turn, stops the timer. While the preview plays, `paintEvent` draws the
 * picture; otherwise it draws "No preview" on black.
 */
#include "ui/library_preview_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <exception>

namespace quor {

// Member order matters here: `preview_` is given `clock_`, and `picture_` wraps `pixels_` without
// copying, with a stride of width times 4 bytes. Each of them is declared after what it uses.
library_preview_view::library_preview_view(const animation_palette& palette_folders, QWidget* parent)
    : QFrame(parent),
      preview_(palette_folders, clock_),
      pixels_(static_cast<std::size_t>(library_preview::width) * library_preview::height, 0xff000000u),
      picture_(reinterpret_cast<uchar*>(pixels_.data()), library_preview::width, library_preview::height,
               library_preview::width * qsizetype(sizeof(std::uint32_t)), QImage::Format_RGB32) {
    setObjectName(QStringLiteral("preview"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(frame_width);
    // Every paint fills the whole contents rectangle, with either the picture or black, so Qt need
    // not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    frame_timer_.setSingleShot(true);
    frame_timer_.setTimerType(Qt::PreciseTimer);
    connect(&frame_timer_, &QTimer::timeout, this, [this] { turn(); });
}

void library_preview_view::play(const std::vector<std::string>* setting_lines) {
    // A hidden view is treated as null lines, so nothing plays or ticks while it is not visible.
    if (!isVisible()) setting_lines = nullptr;
    if (setting_lines && screen()) preview_.set_refresh_rate(screen()->refreshRate());
    const bool was_playing = preview_.playing();
    if (preview_.play(setting_lines)) {
        // A new setting: its first picture is converted whole.
        presenter_.forget_destination();
        schedule(0.0);
    }
    // When nothing plays, the timer must not fire a turn on a driver that has gone.
    if (!preview_.playing()) frame_timer_.stop();
    // Repaints only when the view switches between the picture and the "No preview" text.
    if (was_playing != preview_.playing()) update();
}

void library_preview_view::stop() {
    frame_timer_.stop();
    // `update` only queues a paint; that paint runs after `stop`, so it finds nothing playing and
    // draws the text.
    if (preview_.playing()) update();
    preview_.stop();
}

void library_preview_view::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    stop();
}

void library_preview_view::schedule(double wait_seconds) {
    // Whole milliseconds, rounded up: a timer that fires a little early finds
    // the frame not yet due and is set again.
    frame_timer_.start(static_cast<int>(std::ceil(wait_seconds * 1000.0)));
}

void library_preview_view::turn() {
    frame_driver* driver = preview_.driver();
    if (!driver) return;
    try {
        const frame_turn next = driver->turn();
        // Not yet time for a frame: the timer is simply set again for the rest of the wait.
        if (next.wait_seconds > 0.0) return schedule(next.wait_seconds);
        if (driver->picture_due()) present();
        schedule(driver->seconds_until_frame());
    } catch (const std::exception&) {
        // As a setting that cannot be shown: no picture, and no message from a preview.
        frame_timer_.stop();
        // Drops the setting, so that `playing` turns false and the paint shows "No preview".
        preview_.give_up();
        update();
    }
}

void library_preview_view::present() {
    const session_picture shown = preview_.driver()->take_picture();
    const rgb_image target{pixels_.data(), picture_.width(), picture_.height(), picture_.width()};
    const pixel_area written = presenter_.present_changes(shown.pixels, shown.drawn, shown.colours, target);
    // Nothing changed in this frame, so nothing is repainted.
    if (written.empty()) return;
    const QRect inside = contentsRect();
    // The written area is in picture pixels and is shifted by the frame. For example, with
    // contents starting at (2, 2), columns 10 to 20 repaint from x 12 with width 10.
    update(QRect(inside.left() + written.left, inside.top() + written.top, written.right - written.left,
                 written.bottom - written.top));
}

void library_preview_view::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect();
    if (preview_.playing()) {
        painter.drawImage(inside.topLeft(), picture_);
        return;
    }
    painter.fillRect(inside, Qt::black);
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(inside, Qt::AlignCenter, QStringLiteral("No preview"));
}

}  // namespace quor
