// The search page's state beside its screen: the text of its field, the active query that typing
// sets once it pauses for 400 ms and that submitting, picking and clearing set at once, the type
// of results chosen with the chips, and the route's `q`. The page has a query from 2 characters
// on; until then it shows the idle view.
#pragma once

#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"
#include "core/utils/clock.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <chrono>
#include <memory>

namespace lirafon {

// One chip of the result types: the `type` sent to the service and its label.
struct SearchType {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString label MEMBER label)

public:
    QString key;
    QString label;

    bool operator==(const SearchType&) const = default;

    // The types in the order of the chips.
    static QList<SearchType> all();
};

class SearchScreenState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    // The route's query parameter: a text, or undefined when the location has none (a route's
    // argument).
    Q_PROPERTY(QVariant routeQuery READ routeQuery WRITE setRouteQuery NOTIFY routeQueryChanged)
    // What the field holds, as the page last set it or the user typed it.
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY fieldTextSet)
    Q_PROPERTY(QString activeQuery READ activeQuery NOTIFY activeQueryChanged)
    Q_PROPERTY(bool hasQuery READ hasQuery NOTIFY activeQueryChanged)
    Q_PROPERTY(QString type READ type NOTIFY typeChanged)
    // The result types (SearchType records, role "record").
    Q_PROPERTY(QAbstractItemModel* types READ types CONSTANT)

public:
    static constexpr std::chrono::milliseconds kTypingPause{400};
    static constexpr int kShortestQuery = 2;

    explicit SearchScreenState(QObject* parent = nullptr);

    QVariant routeQuery() const { return m_routeQuery; }
    // A `q` that differs from the previous one puts its trimmed text into the field and makes it
    // the active query; an absent or blank one changes neither.
    void setRouteQuery(const QVariant& q);
    QString fieldText() const { return m_fieldText; }
    QString activeQuery() const { return m_activeQuery; }
    bool hasQuery() const { return m_activeQuery.size() >= kShortestQuery; }
    QString type() const { return m_type; }
    QAbstractItemModel* types() { return &m_types; }

    // An edit of the field: its trimmed text becomes the active query once typing has paused.
    Q_INVOKABLE void edited(const QString& text);
    // The field's search action: the trimmed text becomes the active query at once, and the recent
    // searches are read again.
    Q_INVOKABLE void submit(const QString& text);
    // A recent or trending search: into the field, then submitted.
    Q_INVOKABLE void pick(const QString& term);
    // The field's cross, the back button and the no-results view: an empty field, submitted.
    Q_INVOKABLE void clear();
    // A type chip's key; it stays chosen while the query changes.
    Q_INVOKABLE void choose(const QString& type);

signals:
    void routeQueryChanged();
    // The page put a text into the field (not sent for the user's own typing).
    void fieldTextSet();
    void activeQueryChanged();
    void typeChanged();

protected:
    void opened() override;

private:
    void setField(const QString& text);
    void setActiveQuery(const QString& text);

    QVariant m_routeQuery;
    QString m_fieldText;
    QString m_activeQuery;
    QString m_type = QStringLiteral("all");
    RecordListModel<SearchType> m_types;
    std::shared_ptr<Clock> m_clock;
    std::unique_ptr<ClockTimer> m_typingPause;
};

} // namespace lirafon
