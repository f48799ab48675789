/*
 * Maps taxonomy names to display texts and derives a term page's tabs, facts line and layout from
 * its records. The layout is decided from the same tab list that fills the tab bar, so the two
 * agree on whether there are tabs. All of it is static and keeps no state, so results depend only
 * on the arguments.
 */
#include "term_pages.h"

#include "term_texts.h"

#include "data/models/catalog_keys.h"

#include <QStringList>

namespace lirafon {

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

QString TermPages::title(const QString& taxonomy)
{
    if (taxonomy == QLatin1String(taxonomies::kSinger))
        return text(term_texts::kSingersTitle);
    if (taxonomy == QLatin1String(taxonomies::kGenre))
        return text(term_texts::kGenresTitle);
    if (taxonomy == QLatin1String(taxonomies::kMood))
        return text(term_texts::kMoodsTitle);
    if (taxonomy == QLatin1String(taxonomies::kInstrument))
        return text(term_texts::kInstrumentsTitle);
    if (taxonomy == QLatin1String(taxonomies::kCategory))
        return text(term_texts::kCategoriesTitle);
    return taxonomy;
}

// Unlike the page title, an unlisted taxonomy gets a general word here rather than its own name;
// the singer taxonomy falls into that case.
QString TermPages::kindWord(const QString& taxonomy)
{
    if (taxonomy == QLatin1String(taxonomies::kGenre))
        return text(term_texts::kGenreWord);
    if (taxonomy == QLatin1String(taxonomies::kMood))
        return text(term_texts::kMoodWord);
    if (taxonomy == QLatin1String(taxonomies::kInstrument))
        return text(term_texts::kInstrumentWord);
    if (taxonomy == QLatin1String(taxonomies::kCategory))
        return text(term_texts::kCategoryWord);
    return text(term_texts::kOtherWord);
}

QString TermPages::termKey(const QString& taxonomy, double id)
{
    return TermKey{taxonomy, qint64(id)}.toString();
}

// The total comes as a double and is cut to a whole number, so that 12.0 reads "12" before the
// suffix.
QString TermPages::worksHeader(double total)
{
    return QString::number(qint64(total)) + text(term_texts::kWorksSuffix);
}

QString TermPages::facts(const Term& term, const TermDetail& detail)
{
    QStringList shown;
    if (term.count > 0)
        shown.append(QString::number(term.count) + text(term_texts::kWorksSuffix));
    if (!detail.artists.isEmpty())
        shown.append(QString::number(detail.artists.size()) + text(term_texts::kArtistsSuffix));
    // Joining puts the separator only between facts: 12 works and 3 artists give both with one
    // separator, a count of 0 leaves the artists alone, and neither gives "".
    return shown.join(text(term_texts::kFactSeparator));
}

QList<PageTab> TermPages::tabs(const TermDetail& detail)
{
    QList<PageTab> built;
    // The order of these checks is the order of the tabs, and an empty kind gets none.
    if (!detail.songs.isEmpty())
        built.append({text(term_texts::kSongsTab), QStringLiteral("songs")});
    if (!detail.albums.isEmpty())
        built.append({text(term_texts::kAlbumsTab), QStringLiteral("albums")});
    if (!detail.artists.isEmpty())
        built.append({text(term_texts::kArtistsTab), QStringLiteral("artists")});
    if (!detail.playlists.isEmpty())
        built.append({text(term_texts::kPlaylistsTab), QStringLiteral("playlists")});
    return built;
}

TermPages::Layout TermPages::layout(const TermDetail& detail)
{
    // An empty detail is told apart first, since it has no tabs either and would otherwise get the
    // play actions.
    if (detail.isEmpty())
        return Posts;
    return tabs(detail).isEmpty() ? PostsWithActions : Tabs;
}

QString TermPages::noTerms()
{
    return text(term_texts::kNoTerms);
}

QString TermPages::noArtists()
{
    return text(term_texts::kNoArtists);
}

QString TermPages::shuffleTooltip()
{
    return text(term_texts::kShuffleTooltip);
}

} // namespace lirafon
