// The reels page's pure rules: where the pager starts, when the next page of the feed is fetched,
// which layout a width gets, which pages the up-next column offers, how a video covers its box,
// and how the counters and comments are written.
#pragma once

#include "data/models/release.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QSizeF>
#include <QString>

#include <optional>

namespace lirafon {

class ReelRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double wideFrom READ wideFrom CONSTANT)
    Q_PROPERTY(double replyIndent READ replyIndent CONSTANT)

public:
    static constexpr double kWideFrom = 600;
    // The shape a video is given before its own is known: 9:16.
    static constexpr double kDefaultAspect = 0.5625;
    static constexpr int kUpNextPages = 4;
    // The next page is fetched on one of the last three pages.
    static constexpr int kLoadMoreWithin = 3;
    static constexpr double kReplyIndent = 24;

    using QObject::QObject;

    // The page of the first reel with that id, else the first page.
    static int startPage(const QList<Release>& reels, std::optional<qint64> initialId);
    Q_INVOKABLE static bool nearEnd(int page, int count) { return page >= count - kLoadMoreWithin; }
    Q_INVOKABLE static bool wide(double width) { return width >= kWideFrom; }
    // The pages after `page` that the up-next column shows, nearest first.
    Q_INVOKABLE static QList<int> upNextPages(int page, int count);
    // The size at which a video of that aspect (width over height; 0 when unknown) covers the box,
    // centred and clipped.
    Q_INVOKABLE static QSizeF coverSize(double boxWidth, double boxHeight, double aspect);
    // A comment count as a label: none below 1, else its ASCII digits.
    Q_INVOKABLE static QString commentLabel(double count);
    // The views line, in ASCII digits.
    Q_INVOKABLE static QString viewsLine(double views);
    // How far a comment stands in from the start: replies more than top-level comments.
    Q_INVOKABLE static double commentIndent(double parent) { return parent >= 1 ? kReplyIndent : 0; }

    static double wideFrom() { return kWideFrom; }
    static double replyIndent() { return kReplyIndent; }
};

} // namespace lirafon
