/*
 * Draws a small shield, card fan and lettering with QPainter instead of loading a picture. The
 * variant given at construction only selects the three colours; both variants share the same
 * geometry. Nearly every measure derives from the widget's height at paint time, so the drawing
 * scales with height, while extra width only lengthens the line under the letters.
 */
#include "windows/core/TournamentEmblem.h"

#include "windows/common/Twips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace scv {

TournamentEmblem::TournamentEmblem(Variant variant, QWidget *parent) : QWidget(parent), m_variant(variant)
{
    // Fixed in both directions, so a layout keeps the widget at sizeHint().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TournamentEmblem::sizeHint() const
{
    return {twips(1800), twips(660)};
}

void TournamentEmblem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool japanese = m_variant == Variant::Japanese;
    const QColor deep = japanese ? QColor(0x9b, 0x1b, 0x30) : QColor(0x1d, 0x3d, 0x7a);
    const QColor light = japanese ? QColor(0xe0, 0x6c, 0x4c) : QColor(0x2f, 0x8f, 0x9d);
    const QColor accent = japanese ? QColor(0xf2, 0xd4, 0x8a) : QColor(0xf0, 0xc0, 0x40);

    // The shield at the left, as high as the emblem.
    const qreal h = height() - 2;
    // One pixel stays free above and below for the outline's pen. A height of 44 gives h = 42 and
    // w = 33.6.
    const qreal w = h * 0.8;
    const QRectF shield(1, 1, w, h);
    QPainterPath outline;
    outline.moveTo(shield.left(), shield.top());
    outline.lineTo(shield.right(), shield.top());
    outline.lineTo(shield.right(), shield.top() + h * 0.55);
    // The sides run straight down to 55% of the height, then two mirrored curves meet in the point
    // at the bottom centre.
    outline.quadTo(shield.right(), shield.bottom() - h * 0.12, shield.center().x(), shield.bottom());
    outline.quadTo(shield.left(), shield.bottom() - h * 0.12, shield.left(), shield.top() + h * 0.55);
    outline.closeSubpath();
    QLinearGradient fill(shield.topLeft(), shield.bottomRight());
    fill.setColorAt(0, light);
    fill.setColorAt(1, deep);
    painter.setPen(QPen(deep.darker(140), 1.2));
    painter.setBrush(fill);
    painter.drawPath(outline);

    // Three cards fanned out from the shield's centre.
    const QSizeF card(w * 0.34, h * 0.46);
    const QPointF pivot(shield.center().x(), shield.top() + h * 0.68);
    for (const qreal angle : {-22.0, 0.0, 22.0}) {
        // Saved and restored per card, because translate and rotate would otherwise add up from
        // one card to the next.
        painter.save();
        painter.translate(pivot);
        painter.rotate(angle);
        // The origin is the middle of the card's bottom edge, so each card turns about the shared
        // pivot.
        const QRectF face(-card.width() / 2, -card.height(), card.width(), card.height());
        painter.setPen(QPen(deep.darker(160), 0.8));
        painter.setBrush(QColor(0xfa, 0xfa, 0xf5));
        painter.drawRoundedRect(face, 2, 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawEllipse(face.center(), card.width() * 0.16, card.width() * 0.16);
        painter.restore();
    }

    // The letters beside the shield.
    QFont letters(QStringLiteral("Arial"));
    letters.setStyleHint(QFont::SansSerif);
    letters.setBold(true);
    // The floor of 8 keeps the pixel size positive, as Qt requires, when the widget is very low.
    letters.setPixelSize(qMax(8, int(h * 0.5)));
    painter.setFont(letters);
    const QRectF text(shield.right() + h * 0.15, 0, width() - shield.right() - h * 0.15, height() * 0.72);
    painter.setPen(deep);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZRL"));
    painter.setPen(QPen(accent, qMax(1.5, h * 0.06)));
    // The line lies at 78% of the height, below the text box, which ends at 72%.
    const qreal rule = height() * 0.78;
    painter.drawLine(QPointF(text.left(), rule), QPointF(width() - 2, rule));
}

} // namespace scv
