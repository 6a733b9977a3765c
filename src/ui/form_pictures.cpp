/*
 * Draws the program's pictures with QPainter into pixmaps and builds the bold 11-pixel font the
 * forms use. The OK and Cancel glyphs are a tick or cross beside the word, drawn once in colour
 * and once in grey and joined in one QIcon. logo_picture draws the program's name in
 * gradient-filled, outlined letters on a dark rounded panel, and icon_picture draws a 32 by 32
 * icon of nested polygons. glyph_button ties the glyph code together: it makes a push button whose
 * icon is drawn in its parent's font and sized to the glyph.
 */
#include "ui/form_pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPushButton>

namespace quor {
namespace {

// Every glyph pixmap has this size, and glyph_button takes it back from the icon as the icon size.
constexpr QSize glyph_size(52, 31);  // leaves the button's bevel free

// QPixmap's contents start undefined, so each picture that is not filled opaque starts here and
// lets the button face show through where nothing is painted.
QPixmap transparent_pixmap(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The stroke starts on the left edge 55% of the way down, drops to the bottom at 38% of the width,
// then rises to the top right corner; in a 12 by 12 box that is (0, 6.6), (4.56, 12), (12, 0)
// relative to the box.
void draw_tick(QPainter& painter, const QRectF& box, const QColor& colour) {
    QPainterPath tick;
    tick.moveTo(box.left(), box.top() + box.height() * 0.55);
    tick.lineTo(box.left() + box.width() * 0.38, box.bottom());
    tick.lineTo(box.right(), box.top());
    painter.setPen(QPen(colour, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
}

void draw_cross(QPainter& painter, const QRectF& box, const QColor& colour) {
    painter.setPen(QPen(colour, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
}

// When enabled is false, the mark and the caption are both drawn in the same grey.
QPixmap glyph_picture(glyph_kind kind, const QFont& font, bool enabled) {
    QPixmap pixmap = transparent_pixmap(glyph_size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor grey(128, 128, 128);
    const QString caption = kind == glyph_kind::ok ? QStringLiteral("OK") : QStringLiteral("Cancel");
    painter.setFont(font);
    // The mark beside its word, the pair centred on the face.
    const QRectF mark(0, (glyph_size.height() - 12) / 2.0, 12, 12);
    const int mark_gap = 5;
    // Width of mark, gap and word together, used to centre the pair: if the caption's advance were
    // 16, the width is 12 + 5 + 16 = 33 and the shift is (52 - 33) / 2 = 9 in integer pixels.
    // std::max keeps the shift at zero when the caption is wider than the face, so the word is cut
    // on the right instead.
    const int width = int(mark.width()) + mark_gap + QFontMetrics(font).horizontalAdvance(caption);
    painter.translate(std::max(0, (glyph_size.width() - width) / 2), 0);
    if (kind == glyph_kind::ok) {
        draw_tick(painter, mark, enabled ? QColor(0, 150, 0) : grey);
    } else {
        // The cross is drawn in a box inset 1 pixel on every side, 10 by 10 instead of 12 by 12.
        draw_cross(painter, mark.adjusted(1, 1, -1, -1), enabled ? QColor(210, 0, 0) : grey);
    }
    painter.setPen(enabled ? Qt::black : grey);
    // The text box starts just after the mark and the gap, in translated coordinates, and spans
    // the whole height so AlignVCenter centres the word on the face.
    painter.drawText(QRect(int(mark.width()) + mark_gap, 0, glyph_size.width(), glyph_size.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, caption);
    return pixmap;
}

QPolygonF regular_polygon(QPointF centre, double radius, int sides, double turn) {
    QPolygonF polygon;
    for (int corner = 0; corner <= sides; ++corner) {
        const double angle = 2 * std::numbers::pi * (turn + double(corner) / sides);
        polygon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return polygon;
}

}  // namespace

// Qt shows the Disabled pixmap by itself while the button is disabled.
QIcon button_glyph(glyph_kind kind, const QFont& font) {
    QIcon icon;
    icon.addPixmap(glyph_picture(kind, font, true), QIcon::Normal);
    icon.addPixmap(glyph_picture(kind, font, false), QIcon::Disabled);
    return icon;
}

QPixmap logo_picture() {
    QPixmap pixmap = transparent_pixmap(QSize(74, 40));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, 40);
    sky.setColorAt(0, QColor(10, 10, 60));
    sky.setColorAt(1, QColor(0, 0, 0));
    painter.setBrush(sky);
    painter.setPen(QPen(QColor(192, 192, 192), 1.5));
    // The panel is inset 1 pixel so the 1.5-pixel border stays inside the 74 by 40 pixmap.
    painter.drawRoundedRect(QRectF(1, 1, 72, 38), 8, 8);

    QFont letters;
    letters.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                         QStringLiteral("Helvetica")});
    letters.setBold(true);
    letters.setPixelSize(15);
    QPainterPath name;
    const QFontMetricsF metrics(letters);
    const QString top = QStringLiteral("Quor"), bottom = QStringLiteral("Rings");
    // Each word is centred as (74 - advance) / 2, with baselines at 18 and 33 for the two lines.
    name.addText((74 - metrics.horizontalAdvance(top)) / 2, 18, letters, top);
    name.addText((74 - metrics.horizontalAdvance(bottom)) / 2, 33, letters, bottom);

    // The gradient runs from y 6 to 34, the letters' height, going from yellow through orange to
    // red.
    QLinearGradient fire(0, 6, 0, 34);
    fire.setColorAt(0, QColor(255, 230, 60));
    fire.setColorAt(0.5, QColor(255, 110, 0));
    fire.setColorAt(1, QColor(200, 0, 40));
    painter.setBrush(fire);
    painter.setPen(QPen(QColor(255, 255, 255), 0.9));
    // Drawn as a path, the letters take the gradient brush as their fill and the white pen as
    // their outline.
    painter.drawPath(name);
    return pixmap;
}

QPixmap icon_picture() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(255, 40, 40), QColor(255, 160, 0),  QColor(255, 240, 60),
                              QColor(60, 220, 80), QColor(60, 160, 255), QColor(170, 90, 255)};
    const int sides[] = {3, 4, 5, 6, 7, 8};
    // Rings shrinking toward the vanishing point, each turned a little further.
    for (int ring = 0; ring < 6; ++ring) {
        // Radii shrink by 0.72 a ring: 15, 10.8, about 7.8, 5.6, 4.0 and 2.9 pixels, and ring n
        // has sides[n] corners, from a triangle to an octagon.
        const double radius = 15.0 * std::pow(0.72, ring);
        painter.setPen(QPen(colours[ring], 1.2));
        painter.drawPolyline(regular_polygon(QPointF(16, 16), radius, sides[ring], 0.06 * ring - 0.25));
    }
    return pixmap;
}

QFont form_font() {
    // Bold 8 point at the old screens' 96 dots per inch: 11 pixels.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    // A pixel size, not a point size, so the form keeps the same size at any screen resolution.
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

// The parent must not be null, since its font is read to draw the glyph. The parent also owns the
// new button.
QPushButton* glyph_button(glyph_kind kind, QWidget* parent) {
    auto* widget = new QPushButton(parent);
    const QIcon glyph = button_glyph(kind, parent->font());
    widget->setIcon(glyph);
    // value(0) yields the 52 by 31 glyph size; on an empty list it would yield an empty QSize.
    widget->setIconSize(glyph.availableSizes().value(0));
    widget->setToolTip(kind == glyph_kind::ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
    return widget;
}

}  // namespace quor
