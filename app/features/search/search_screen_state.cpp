/*
 * Keeps the field's text apart from the active query, which is what gets searched. Typing reaches
 * the query through a timer, while the route, a submit, a pick and a clear set it directly; all of
 * them end in setActiveQuery(), which trims the text and signals only a real change.
 */
#include "search_screen_state.h"

#include "search_texts.h"

#include "providers/catalog_providers.h"
#include "core/state/clock_provider.h"

#include <QPointer>

namespace lirafon {

QList<SearchType> SearchType::all()
{
    const auto type = [](const char* key, const char* label) {
        return SearchType{QString::fromLatin1(key), QString::fromUtf8(label)};
    };
    // The key "all" has to match the initial value of m_type, or no chip would be chosen at first.
    return {type("all", search_texts::kAll), type("songs", search_texts::kSongs), type("artists", search_texts::kArtists),
            type("albums", search_texts::kAlbums), type("playlists", search_texts::kPlaylists)};
}

SearchScreenState::SearchScreenState(QObject* parent)
    : ScreenState(parent)
{
    m_types.setRecords(SearchType::all());
}

void SearchScreenState::opened()
{
    m_clock = container().read(clockProvider);
}

void SearchScreenState::setRouteQuery(const QVariant& q)
{
    // Null and invalid values become one absent value and others become text, so 42 and "42"
    // compare as equal.
    const bool given = q.isValid() && !q.isNull();
    const QVariant routeQuery = given ? QVariant(q.toString()) : QVariant();
    if (routeQuery == m_routeQuery)
        return;
    m_routeQuery = routeQuery;
    emit routeQueryChanged();
    const QString text = routeQuery.toString().trimmed();
    if (text.isEmpty())
        return;
    setField(text);
    setActiveQuery(text);
}

void SearchScreenState::edited(const QString& text)
{
    // No fieldTextSet here: the field already shows what the user typed.
    m_fieldText = text;
    if (!m_clock)
        return;
    const QPointer<SearchScreenState> self(this);
    m_typingPause = m_clock->schedule(kTypingPause, false, [self, text] {
        if (self)
            self->setActiveQuery(text);
    });
}

void SearchScreenState::submit(const QString& text)
{
    // This also drops an edit still waiting for its pause, so older typing can't replace the
    // submitted query.
    setActiveQuery(text);
    if (hasContainer())
        container().invalidate(recentSearchesProvider);
}

void SearchScreenState::pick(const QString& term)
{
    setField(term);
    submit(term);
}

void SearchScreenState::clear()
{
    setField(QString());
    submit(QString());
}

void SearchScreenState::choose(const QString& type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
}

void SearchScreenState::setField(const QString& text)
{
    m_fieldText = text;
    emit fieldTextSet();
}

void SearchScreenState::setActiveQuery(const QString& text)
{
    m_typingPause.reset();
    const QString query = text.trimmed();
    if (query == m_activeQuery)
        return;
    m_activeQuery = query;
    emit activeQueryChanged();
}

} // namespace lirafon
