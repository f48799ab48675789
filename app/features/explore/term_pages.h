// What the taxonomy and term pages decide from their records: the page title of a taxonomy, the
// word that names a kind of term, whether a term page shows its children or its detail, and how
// a loaded detail is laid out with which tabs and facts.
#pragma once

#include "data/models/term.h"
#include "data/models/term_detail.h"
#include "widgets/page_tab.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

class TermPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString noTerms READ noTerms CONSTANT)
    Q_PROPERTY(QString noArtists READ noArtists CONSTANT)
    Q_PROPERTY(QString shuffleTooltip READ shuffleTooltip CONSTANT)

public:
    // How a loaded detail is shown: the term's posts alone under an app bar, the tabs under the
    // hero and the play actions, or (a detail with tracks but no tab) the hero and the play
    // actions over the posts, never an empty tab bar.
    enum Layout { Posts, Tabs, PostsWithActions };
    Q_ENUM(Layout)

    using QObject::QObject;

    // The page title of a taxonomy: its Persian name, or the name itself for one the catalog does
    // not know.
    Q_INVOKABLE static QString title(const QString& taxonomy);
    // The word the term hero shows above a term's name.
    Q_INVOKABLE static QString kindWord(const QString& taxonomy);
    // The key of the term holders: the taxonomy, ":" and the id ("genre:0" for a route whose id
    // is not a number).
    Q_INVOKABLE static QString termKey(const QString& taxonomy, double id);
    // Whether a loaded term shows the grid of its children rather than its detail.
    Q_INVOKABLE static bool showsChildren(const lirafon::Term& term) { return term.childCount >= 1; }
    // The header of a term's posts: their total followed by " اثر".
    Q_INVOKABLE static QString worksHeader(double total);

    // The hero's facts line: the works and the artists, each only above 0, or "".
    static QString facts(const Term& term, const TermDetail& detail);
    // The tabs of a detail: the term's posts of a kind ("songs", "albums", "playlists"), or the
    // detail's artists ("artists").
    static QList<PageTab> tabs(const TermDetail& detail);
    static Layout layout(const TermDetail& detail);

    static QString noTerms();
    static QString noArtists();
    static QString shuffleTooltip();
};

} // namespace lirafon
