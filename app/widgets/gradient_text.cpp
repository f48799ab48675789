/*
 * Each setter ignores an equal value and otherwise stores the new one, signals it and either
 * measures again (text and font) or only repaints (gradient). Measuring turns font metrics into
 * the implicit size; painting builds the gradient anew from the item's actual size, so a stretched
 * item stretches its colours.
 */
#include "gradient_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <cmath>

namespace lirafon {

GradientText::GradientText(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
}

void GradientText::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
    measure();
}

void GradientText::setFont(const QFont& font)
{
    if (m_font == font)
        return;
    m_font = font;
    emit fontChanged();
    measure();
}

void GradientText::setGradient(const CvLinearGradient& gradient)
{
    if (m_gradient == gradient)
        return;
    m_gradient = gradient;
    emit gradientChanged();
    update();
}

void GradientText::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    measure();
}

void GradientText::measure()
{
    // Before the item is complete its text and font may be passing values (the default font, say),
    // and measuring them would make a font engine for nothing.
    if (!isComponentComplete())
        return;
    const QFontMetricsF metrics(m_font);
    // Rounded up to whole pixels: a text 100.2 wide asks for 101, so its end has room.
    setImplicitSize(std::ceil(metrics.horizontalAdvance(m_text)), std::ceil(metrics.height()));
    update();
}

void GradientText::paint(QPainter* painter)
{
    QLinearGradient fill(QPointF(width() * m_gradient.begin.x(), height() * m_gradient.begin.y()),
                         QPointF(width() * m_gradient.end.x(), height() * m_gradient.end.y()));
    // Colours stand at even steps: three go to 0, 0.5 and 1. A single colour goes to 0, without
    // dividing by zero.
    const qsizetype last = m_gradient.colors.size() - 1;
    for (qsizetype i = 0; i <= last; ++i)
        fill.setColorAt(last > 0 ? qreal(i) / qreal(last) : 0, m_gradient.colors[i]);

    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Glyphs are filled with the pen's brush, so the gradient goes there.
    painter->setPen(QPen(QBrush(fill), 0));
    painter->setFont(m_font);
    painter->drawText(boundingRect(), m_text, option);
}

} // namespace lirafon
