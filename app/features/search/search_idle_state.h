// The state of the search page's idle view: the recent searches and the trending ones, each
// counted as none while it is first loading or has failed (a reload keeps the terms shown), the
// hint while both are none, and deleting recent searches: one term or all of them, after which the
// recent searches are read again. A failed delete changes nothing on screen; its error goes to the
// handler of uncaught errors.
#pragma once

#include "core/state/async_value.h"
#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <optional>

namespace lirafon {

// One recent or trending search term.
struct SearchTerm {
    Q_GADGET
    Q_PROPERTY(QString term MEMBER term)

public:
    QString term;

    bool operator==(const SearchTerm&) const = default;
};

class SearchIdleState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    // The view is shown: the terms are read from the first time it is.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // SearchTerm records (role "record"), in the service's order.
    Q_PROPERTY(QAbstractItemModel* recent READ recent CONSTANT)
    Q_PROPERTY(QAbstractItemModel* trending READ trending CONSTANT)
    Q_PROPERTY(bool hasRecent READ hasRecent NOTIFY termsChanged)
    Q_PROPERTY(bool hasTrending READ hasTrending NOTIFY termsChanged)
    Q_PROPERTY(bool hintShown READ hintShown NOTIFY termsChanged)

public:
    explicit SearchIdleState(QObject* parent = nullptr);

    // The terms a holder's state shows.
    static QStringList shownTerms(const AsyncValue<QStringList>& terms);

    bool active() const { return m_active; }
    void setActive(bool active);
    QAbstractItemModel* recent() { return &m_recent; }
    QAbstractItemModel* trending() { return &m_trending; }
    bool hasRecent() const { return m_recent.rowCount() > 0; }
    bool hasTrending() const { return m_trending.rowCount() > 0; }
    bool hintShown() const { return !hasRecent() && !hasTrending(); }

    // Deletes one recent search.
    Q_INVOKABLE void remove(const QString& term);
    // Deletes every recent search.
    Q_INVOKABLE void removeAll();

signals:
    void activeChanged();
    void termsChanged();

protected:
    void opened() override;

private:
    void watch();
    void deleteRecent(std::optional<QString> term);
    void show(RecordListModel<SearchTerm>& model, const AsyncValue<QStringList>& terms);

    bool m_active = false;
    RecordListModel<SearchTerm> m_recent;
    RecordListModel<SearchTerm> m_trending;
    ProviderSubscription m_recentSubscription;
    ProviderSubscription m_trendingSubscription;
};

} // namespace lirafon
