#pragma once
// The library dialog's preview on screen: a sunken frame around the picture
// of `library_preview`. Its frames wait on a precise timer of their own, as
// the frame driver says, and only while the preview is shown; what a frame
// drew is converted into the picture at once, and only that is repainted.

#include <QFrame>
#include <QImage>
#include <QTimer>

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/library_preview.h"
#include "platform/tick_clock.h"
#include "render/presentation.h"

namespace quor {

class library_preview_view final : public QFrame {
public:
    static constexpr int frame_width = 2;  // pixels around the picture

    // Reads the palette files where `palette_folders` does, which must outlive the view.
    explicit library_preview_view(const animation_palette& palette_folders, QWidget* parent = nullptr);

    // Plays these lines (see library_preview::play); null shows no picture.
    // Plays only while the view is visible: hiding stops it.
    void play(const std::vector<std::string>* setting_lines);

    bool playing() const { return preview_.playing(); }
    // The picture as last presented; black until the first frame.
    const QImage& picture() const { return picture_; }
    const QTimer& frame_timer() const { return frame_timer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void turn();
    void present();
    void schedule(double wait_seconds);
    void stop();

    steady_tick_clock clock_;
    library_preview preview_;
    QTimer frame_timer_;
    palette_presenter presenter_;
    std::vector<std::uint32_t> pixels_;  // the picture's colours, reused every frame
    QImage picture_;                     // wraps pixels_
};

}  // namespace quor
