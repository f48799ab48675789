// The download manager's state beside its QML: the downloads at work (queued, running, paused)
// under one bar of their overall progress, and the failed ones, each newest first.
#pragma once

#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"
#include "core/storage/download_db/download_rows.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QQmlEngine>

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

public:
    explicit DownloadManagerState(QObject* parent = nullptr);

    QAbstractItemModel* active() { return &m_active; }
    int activeCount() const { return int(m_active.records().size()); }
    QAbstractItemModel* failed() { return &m_failed; }
    int failedCount() const { return int(m_failed.records().size()); }
    bool overallKnown() const { return m_overall.has_value(); }
    double overallProgressValue() const { return m_overall.value_or(0); }

    // The bytes received over the bytes expected, of the rows whose size is known; none when no
    // row's size is known.
    static std::optional<double> overallProgress(const QList<DownloadRow>& rows);

signals:
    void activeChanged();
    void failedChanged();

protected:
    void opened() override;

private:
    void showActive();
    void showFailed();

    RecordListModel<DownloadRow> m_active;
    RecordListModel<DownloadRow> m_failed;
    std::optional<double> m_overall;
    ProviderSubscription m_activeRows;
    ProviderSubscription m_failedRows;
};

} // namespace lirafon
