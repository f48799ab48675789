// The quick-access tiles: the service's cards, or without any the library's shortcuts (the liked
// reels only while the reels feature is on), and their layout: outside the desktop shell a
// strip; in it one row of equal tiles when each gets at least 200 pixels, else the same strip.
#pragma once

#include "core/state/record_list_model.h"
#include "data/models/home_items.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

// One tile: a non-empty link opens the link, else the library on the tab.
struct QuickAccessItem {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString icon MEMBER icon)
    // The palette colour by its name: "accent", "secondary" or "textMuted".
    Q_PROPERTY(QString colorRole MEMBER colorRole)
    Q_PROPERTY(QString tab MEMBER tab)
    Q_PROPERTY(QString link MEMBER link)

public:
    QString title;
    QString icon;
    QString colorRole;
    QString tab;
    QString link;

    bool operator==(const QuickAccessItem&) const = default;
};

class QuickAccessState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The section's cards: a list model of QuickAccessCard records, read when it is set (a
    // section's records do not change; a new section brings a new model).
    Q_PROPERTY(QAbstractItemModel* cards READ cards WRITE setCards NOTIFY itemsChanged FINAL)
    Q_PROPERTY(bool reelsEnabled READ reelsEnabled WRITE setReelsEnabled NOTIFY itemsChanged FINAL)
    // The width the grid gets, and whether the window shows the desktop shell.
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool desktopShell READ desktopShell WRITE setDesktopShell NOTIFY layoutChanged FINAL)
    Q_PROPERTY(QAbstractItemModel* items READ items CONSTANT FINAL)
    Q_PROPERTY(bool asRow READ asRow NOTIFY layoutChanged FINAL)
    // The width of each tile of the row.
    Q_PROPERTY(qreal rowTileWidth READ rowTileWidth NOTIFY layoutChanged FINAL)

public:
    static constexpr qreal kMinRowTile = 200;

    explicit QuickAccessState(QObject* parent = nullptr);

    static QList<QuickAccessItem> itemsFor(const QList<QuickAccessCard>& cards, bool reelsEnabled);
    // The icon of a server card's key; a left-pointing chevron for a key it does not know.
    static QString iconFor(const QString& key);
    // The width of each tile of n in one row of the width: (W − 32 − 12·(n − 1)) / n.
    static qreal tileWidthFor(int count, qreal width);
    static bool fitsRow(int count, qreal width, bool desktopShell);

    QAbstractItemModel* cards() const { return m_cards; }
    void setCards(QAbstractItemModel* cards);
    bool reelsEnabled() const { return m_reelsEnabled; }
    void setReelsEnabled(bool enabled);
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    bool desktopShell() const { return m_desktopShell; }
    void setDesktopShell(bool desktopShell);
    QAbstractItemModel* items() const;
    bool asRow() const { return fitsRow(count(), m_width, m_desktopShell); }
    qreal rowTileWidth() const { return tileWidthFor(count(), m_width); }

signals:
    void itemsChanged();
    void layoutChanged();

private:
    int count() const { return int(m_items->records().size()); }
    void rebuild();

    QPointer<QAbstractItemModel> m_cards;
    bool m_reelsEnabled = false;
    qreal m_width = 0;
    bool m_desktopShell = false;
    RecordListModel<QuickAccessItem>* m_items;
};

} // namespace lirafon
