// Short messages at the bottom of the window that outlive the screen that sends them (a screen
// that closes itself tells the one below something). The root view's CvSnackBarHost shows them,
// above the bars that registered to stay uncovered (the player bars, the bottom navigation, the
// full player's transport).
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

#include <algorithm>

namespace lirafon {

class CvSnackBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int kDefaultDurationMs = 4000;

    static CvSnackBar& instance()
    {
        static CvSnackBar snackBar;
        return snackBar;
    }
    static CvSnackBar* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
        return &instance();
    }

    // Replaces the message shown, if any.
    Q_INVOKABLE void show(const QString& text, int durationMs = kDefaultDurationMs) { emit shown(text, durationMs); }

    // Keeps messages above the item while it is shown, for as long as it exists.
    Q_INVOKABLE void keepAbove(QQuickItem* item)
    {
        m_keptUncovered.removeAll(nullptr);
        if (item && !m_keptUncovered.contains(item))
            m_keptUncovered.append(item);
    }

    // How far above the host's bottom edge the registered items of its window that are shown
    // reach: a message stands above that.
    Q_INVOKABLE qreal coveredHeight(QQuickItem* host) const
    {
        qreal covered = 0;
        for (const QPointer<QQuickItem>& item : m_keptUncovered) {
            if (!host || !item || item->window() != host->window() || !item->isVisible() || item->height() <= 0)
                continue;
            const qreal top = item->mapToItem(host, QPointF(0, 0)).y();
            covered = std::max(covered, host->height() - top);
        }
        return std::min(covered, host ? host->height() : 0.0);
    }

signals:
    void shown(const QString& text, int durationMs);

private:
    CvSnackBar() = default;

    QList<QPointer<QQuickItem>> m_keptUncovered;
};

} // namespace lirafon
