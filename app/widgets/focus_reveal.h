// Keeps the item that the keyboard focus reaches in view: every scrolling view around it scrolls,
// innermost first, just enough to show the whole item (as much of it as fits).
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>

namespace lirafon {

// The content position that shows the span [start, end) of content coordinates in a view of that
// length: unchanged when it is shown already, else moved by as little as shows it (its start when
// it is longer than the view), within [minimum, maximum].
qreal revealingPosition(qreal position, qreal length, qreal start, qreal end, qreal minimum, qreal maximum);

class CvFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Scrolls the views around the item so that it is in view.
    Q_INVOKABLE void reveal(QQuickItem* item) const;
};

} // namespace lirafon
