// The taste picker's state beside its screen: the artists picked (in the order picked), the search
// query applied after a pause in typing, and leaving: following the picks in one request, marking
// the picker done for this user and going home. Leaving happens once; the screen is not shown
// again afterwards, so it stays busy.
#pragma once

#include "core/state/screen_state.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <chrono>
#include <memory>

namespace lirafon {

class TastePickerScreenState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    // The picked artists' ids, in the order picked; numbers, as Qt 6.4's QML tools do not know
    // 64-bit integers.
    Q_PROPERTY(QList<double> selection READ selectionForQml NOTIFY selectionChanged)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY selectionChanged)
    // The query of the search shown; "" shows the popular artists.
    Q_PROPERTY(QString appliedQuery READ appliedQuery NOTIFY appliedQueryChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY appliedQueryChanged)
    Q_PROPERTY(QString noResultsText READ noResultsText NOTIFY appliedQueryChanged)
    Q_PROPERTY(QString searchFailedText READ searchFailedText CONSTANT)

public:
    static constexpr std::chrono::milliseconds kSearchDelay{350};

    explicit TastePickerScreenState(QObject* parent = nullptr);

    QList<qint64> selection() const { return m_selection; }
    QString buttonLabel() const;
    QString appliedQuery() const { return m_appliedQuery; }
    bool searching() const { return !m_appliedQuery.isEmpty(); }
    QString noResultsText() const;
    static QString searchFailedText();

    // Picks the artist, or drops it when it is picked.
    Q_INVOKABLE void toggle(qint64 artistId);
    // An edit of the search field: the text is applied once typing has paused.
    Q_INVOKABLE void searchEdited(const QString& text);
    // Applies the text at once, trimmed; the same query again changes nothing.
    Q_INVOKABLE void applyQuery(const QString& text);
    // Empties the search field and shows the popular artists again.
    Q_INVOKABLE void clearSearch();
    // Continuing: follows the picks (a failure is told in a message that outlives the screen),
    // marks the picker done and goes home. Ignored while it runs.
    Q_INVOKABLE void finish();
    // Leaving without showing anything, when there is nothing to pick from: marks the picker done
    // and goes home.
    Q_INVOKABLE void bypass();

signals:
    void selectionChanged();
    void appliedQueryChanged();
    // The grid shown goes back to its top.
    void scrollToTop();
    // The search field is emptied.
    void fieldCleared();

protected:
    void opened() override;

private:
    QList<double> selectionForQml() const;
    QCoro::Task<> leave(QList<qint64> picks);
    // Stores the done mark of the signed-in user, when there is one.
    static void markDone(ProviderContainer& holders);
    void goHome();

    QList<qint64> m_selection;
    QString m_appliedQuery;
    std::shared_ptr<Clock> m_clock;
    std::unique_ptr<ClockTimer> m_pendingQuery;
};

} // namespace lirafon
