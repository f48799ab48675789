// Whether a track has a finished download, following the download database: the first finished
// download of the track's post id and index, for the rows that show a track as downloaded or
// remove its copy.
//   DownloadedTrack { id: copy; postId: track.postId; trackIndex: track.trackIndex }
//   copy.downloaded, copy.row
#pragma once

#include "core/state/provider_container.h"
#include "core/storage/download_db/download_rows.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace lirafon {

class DownloadedTrack : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(double postId READ postId WRITE setPostId NOTIFY trackChanged)
    Q_PROPERTY(int trackIndex READ trackIndex WRITE setTrackIndex NOTIFY trackChanged)
    Q_PROPERTY(bool downloaded READ downloaded NOTIFY rowChanged)
    // The finished download; an empty row while there is none.
    Q_PROPERTY(lirafon::DownloadRow row READ row NOTIFY rowChanged)

public:
    using QObject::QObject;

    double postId() const { return double(m_postId); }
    void setPostId(double postId);
    int trackIndex() const { return m_trackIndex; }
    void setTrackIndex(int trackIndex);
    bool downloaded() const { return m_row.has_value(); }
    DownloadRow row() const { return m_row.value_or(DownloadRow()); }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void trackChanged();
    void rowChanged();

private:
    void update();

    qint64 m_postId = 0;
    int m_trackIndex = 0;
    std::optional<DownloadRow> m_row;
    ProviderContainer* m_container = nullptr;
    ProviderSubscription m_completed;
};

} // namespace lirafon
