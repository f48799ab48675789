// The download manager's state beside its QML: the downloads at work (queued, running, paused)
// under one bar of their overall progress, and the failed ones, each newest first. While the
// pointer rests on the downloads at work they are held in place: a row that leaves (finished,
// failed, removed) stays where it was, taking no clicks, and a new one waits, so that a click meant
// for one row cannot land on its neighbour; the list catches up when the pointer leaves.
#pragma once

#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"
#include "core/storage/download_db/download_rows.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <optional>

namespace lirafon {

class DownloadManagerState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    // DownloadRow records.
    Q_PROPERTY(QAbstractItemModel* active READ active CONSTANT)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY activeChanged)
    Q_PROPERTY(QAbstractItemModel* failed READ failed CONSTANT)
    Q_PROPERTY(int failedCount READ failedCount NOTIFY failedChanged)
    // Whether any download at work knows its size, and how far those have come together (0 to 1).
    Q_PROPERTY(bool overallKnown READ overallKnown NOTIFY activeChanged)
    Q_PROPERTY(double overallProgress READ overallProgressValue NOTIFY activeChanged)
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)
    // "postId:trackIndex" of the rows held in place after they left.
    Q_PROPERTY(QStringList leftKeys READ leftKeys NOTIFY activeChanged)

public:
    explicit DownloadManagerState(QObject* parent = nullptr);

    QAbstractItemModel* active() { return &m_active; }
    int activeCount() const { return int(m_active.records().size()); }
    QAbstractItemModel* failed() { return &m_failed; }
    int failedCount() const { return int(m_failed.records().size()); }
    bool overallKnown() const { return m_overall.has_value(); }
    double overallProgressValue() const { return m_overall.value_or(0); }
    bool held() const { return m_held; }
    void setHeld(bool held);
    QStringList leftKeys() const { return m_left; }
    // A row's entry in leftKeys.
    Q_INVOKABLE static QString keyOf(const lirafon::DownloadRow& row);

    // The bytes received over the bytes expected, of the rows whose size is known; none when no
    // row's size is known.
    static std::optional<double> overallProgress(const QList<DownloadRow>& rows);

signals:
    void activeChanged();
    void failedChanged();
    void heldChanged();

protected:
    void opened() override;

private:
    void showActive();
    void showFailed();

    // The shown rows in their places, each as the database now has it, or as it was when it left.
    QList<DownloadRow> heldInPlace(const QList<DownloadRow>& current);

    RecordListModel<DownloadRow> m_active{[](const DownloadRow& row) { return std::pair(row.postId, row.trackIndex); }};
    RecordListModel<DownloadRow> m_failed{[](const DownloadRow& row) { return std::pair(row.postId, row.trackIndex); }};
    std::optional<double> m_overall;
    bool m_held = false;
    QStringList m_left;
    ProviderSubscription m_activeRows;
    ProviderSubscription m_failedRows;
};

} // namespace lirafon
