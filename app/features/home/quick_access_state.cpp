/*
 * Builds the quick-access tiles from the service's cards or from built-in shortcuts, and decides
 * whether they fit in one row. A change of cards or of the reels switch rebuilds the item model,
 * while width and shell changes touch only the layout. The layout is computed on read from the
 * current tile count, so a rebuild signals it as well.
 */
#include "quick_access_state.h"

#include "home_texts.h"

#include <array>
#include <utility>

namespace lirafon {

namespace {

// Material icon names.
constexpr std::array<std::pair<const char*, const char*>, 9> kIcons{{
    {"favorite", "favorite"},
    {"playlist", "queue_music"},
    {"history", "history"},
    {"artist", "person"},
    {"download", "download_done"},
    {"album", "album"},
    {"explore", "explore"},
    {"star", "star"},
    {"reels", "play_circle_outline"},
}};

// Service cards take their colours by position, starting over after four, so the fifth card is
// "accent" again.
constexpr std::array<const char*, 4> kColourCycle{"accent", "secondary", "textMuted", "accent"};

// A shortcut carries a library tab and an empty link; tiles made from cards do the reverse.
QuickAccessItem shortcut(const char* title, const char* icon, const char* colour, const char* tab)
{
    return {QString::fromUtf8(title), QString::fromLatin1(icon), QString::fromLatin1(colour), QString::fromLatin1(tab), {}};
}

} // namespace

QuickAccessState::QuickAccessState(QObject* parent)
    : QObject(parent)
    , m_items(new RecordListModel<QuickAccessItem>(this))
{
    // The tiles read whole records.
    m_items->offerRecordRoleOnly();
}

QList<QuickAccessItem> QuickAccessState::itemsFor(const QList<QuickAccessCard>& cards, bool reelsEnabled)
{
    QList<QuickAccessItem> items;
    // The reels switch matters only in this branch; service cards are shown whatever it says.
    if (cards.isEmpty()) {
        items = {shortcut(home_texts::kLikedTracks, "favorite", "accent", "tracks"),
                 shortcut(home_texts::kMyPlaylists, "queue_music", "secondary", "playlists"),
                 shortcut(home_texts::kRecentlyPlayed, "history", "textMuted", "recent"),
                 shortcut(home_texts::kFollowedArtists, "person", "accent", "artists")};
        if (reelsEnabled)
            items.append(shortcut(home_texts::kLikedReels, "play_circle_outline", "secondary", "reels"));
        return items;
    }
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const QuickAccessCard& card = cards.at(i);
        items.append({card.title, iconFor(card.icon), QString::fromLatin1(kColourCycle.at(i % kColourCycle.size())),
                      QString(), card.link});
    }
    return items;
}

QString QuickAccessState::iconFor(const QString& key)
{
    // A linear search by exact key.
    for (const auto& [known, icon] : kIcons) {
        if (key == QLatin1String(known))
            return QString::fromLatin1(icon);
    }
    return QStringLiteral("chevron_left");
}

qreal QuickAccessState::tileWidthFor(int count, qreal width)
{
    // Takes off 32 in all for the sides and 12 for each gap between tiles. Four tiles in 1000 get
    // (1000 - 32 - 36) / 4 = 233, five get 184. A count of 0 gives 0 instead of a division by
    // zero.
    return count > 0 ? (width - 32 - 12 * (count - 1)) / count : 0;
}

bool QuickAccessState::fitsRow(int count, qreal width, bool desktopShell)
{
    // With four tiles the row starts at a width of 868, where each gets exactly 200.
    return desktopShell && count > 0 && tileWidthFor(count, width) >= kMinRowTile;
}

void QuickAccessState::setCards(QAbstractItemModel* cards)
{
    if (m_cards == cards)
        return;
    m_cards = cards;
    rebuild();
}

void QuickAccessState::setReelsEnabled(bool enabled)
{
    if (m_reelsEnabled == enabled)
        return;
    m_reelsEnabled = enabled;
    rebuild();
}

void QuickAccessState::setWidth(qreal width)
{
    if (qFuzzyCompare(m_width, width))
        return;
    m_width = width;
    emit layoutChanged();
}

void QuickAccessState::setDesktopShell(bool desktopShell)
{
    if (m_desktopShell == desktopShell)
        return;
    m_desktopShell = desktopShell;
    emit layoutChanged();
}

QAbstractItemModel* QuickAccessState::items() const
{
    return m_items;
}

void QuickAccessState::rebuild()
{
    // A null model, one already destroyed (the QPointer is then null) or one of another record
    // type yields no cards, and so the shortcuts.
    const auto* cards = dynamic_cast<const RecordListModel<QuickAccessCard>*>(m_cards.data());
    m_items->setRecords(itemsFor(cards ? cards->records() : QList<QuickAccessCard>(), m_reelsEnabled));
    emit itemsChanged();
    // The number of tiles may have changed, and with it the row's fit and tile width.
    emit layoutChanged();
}

} // namespace lirafon
