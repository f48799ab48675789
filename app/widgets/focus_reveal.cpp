/*
 * Scrolls each flickable around an item until the item shows. CvFocus::reveal() walks up the
 * parents and handles both axes of each view through revealAlong(), which reads the view's
 * properties, and revealingPosition(), which does the arithmetic alone.
 */
#include "focus_reveal.h"

#include <algorithm>

namespace lirafon {

namespace {

// One axis of a scrolling view, read and moved through its properties.
struct Axis {
    const char* position;
    const char* origin;
    const char* contentLength;
    const char* leadingMargin;
    const char* trailingMargin;
    qreal (QQuickItem::*viewLength)() const;
    qreal (QRectF::*start)() const;
    qreal (QRectF::*end)() const;
};

constexpr Axis kHorizontal{"contentX", "originX", "contentWidth", "leftMargin", "rightMargin", &QQuickItem::width, &QRectF::left, &QRectF::right};
constexpr Axis kVertical{"contentY", "originY", "contentHeight", "topMargin", "bottomMargin", &QQuickItem::height, &QRectF::top, &QRectF::bottom};

void revealAlong(QQuickItem* view, const Axis& axis, const QRectF& shown)
{
    const qreal length = (view->*axis.viewLength)();
    const qreal contentLength = view->property(axis.contentLength).toReal();
    if (length <= 0 || contentLength <= 0)
        return;
    const qreal position = view->property(axis.position).toReal();
    const qreal minimum = view->property(axis.origin).toReal() - view->property(axis.leadingMargin).toReal();
    // With origin 0, margins 10 and 20, content 500 and a view of 200, the range is -10 to 320.
    // Content shorter than the view leaves only the minimum.
    const qreal maximum = std::max(minimum, minimum + view->property(axis.leadingMargin).toReal() + contentLength
                                                + view->property(axis.trailingMargin).toReal() - length);
    // The item's span in content coordinates: its place in the view plus where the view stands.
    const qreal target = revealingPosition(position, length, (shown.*axis.start)() + position,
                                           (shown.*axis.end)() + position, minimum, maximum);
    // One is added to both sides because qFuzzyCompare does not work against zero, a common scroll
    // position.
    if (!qFuzzyCompare(target + 1, position + 1))
        view->setProperty(axis.position, target);
}

} // namespace

// At position 100 with length 200, a span of 280 to 340 ends past 300, so the target is 140; a
// span of 50 to 90 gives 50.
qreal revealingPosition(qreal position, qreal length, qreal start, qreal end, qreal minimum, qreal maximum)
{
    qreal target = position;
    if (end - start >= length || start < position)
        target = start;
    else if (end > position + length)
        target = end - length;
    // The inner max keeps the bounds in order, which std::clamp requires.
    return std::clamp(target, minimum, std::max(minimum, maximum));
}

void CvFocus::reveal(QQuickItem* item) const
{
    if (!item)
        return;
    const auto placeIn = [item](QQuickItem* view) { return item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height())); };
    for (QQuickItem* view = item->parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable"))
            continue;
        // The place is measured afresh for each view, since scrolling an inner one has moved the
        // item within the outer ones.
        revealAlong(view, kHorizontal, placeIn(view));
        revealAlong(view, kVertical, placeIn(view));
    }
}

} // namespace lirafon
