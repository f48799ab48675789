// The download quality sheet: the track's download links, best first, one of them chosen (the
// saved download quality when a link has it, else the best), and the switch that stops the
// question. The sheet shows a spinner while the post loads, a note when it failed or when the
// track has no link, and downloads in every case: without a choice the service picks the quality.
//   std::optional<DownloadChoice> choice = co_await showDownloadQualitySheet(item, postId, subtitle, trackIndex);
#pragma once

#include "core/state/provider_container.h"
#include "core/state/record_list_model.h"
#include "data/models/download_link.h"
#include "data/models/post_detail.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

#include <optional>

namespace lirafon {

// The sheet's answer: the quality key chosen, or none to let the service choose.
struct DownloadChoice {
    std::optional<QString> quality;
};

// A link's place on the quality ladder, low 0 to max 3; -1 for a quality off the ladder.
int downloadRank(const DownloadLink& link);
// The download links of the post's track at that index, best first (equal ranks keep their
// order); none for an index outside the post's tracks.
QList<DownloadLink> downloadLinksOf(const PostDetail& post, int trackIndex);
// The quality chosen first: the preferred one when a link has exactly it, else the first link's.
QString seededQuality(const QList<DownloadLink>& links, const std::optional<QString>& preferred);
// What a link is called: its label, else its quality's name on the ladder, else its quality text.
QString downloadLinkLabel(const DownloadLink& link);

// Asks which quality to download; none when the sheet was dismissed. The switch, when on at the
// download button, turns the question off for the downloads after this one.
QCoro::Task<std::optional<DownloadChoice>> showDownloadQualitySheet(QPointer<QQuickItem> opener, qint64 postId,
                                                                   QString subtitle, int trackIndex);

class DownloadQualitySheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showDownloadQualitySheet")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* links READ links CONSTANT)
    Q_PROPERTY(int linkCount READ linkCount NOTIFY changed)
    // The chosen quality key, "" for none.
    Q_PROPERTY(QString selection READ selection NOTIFY changed)
    Q_PROPERTY(bool dontAskAgain READ dontAskAgain WRITE setDontAskAgain NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString linksFailedText READ linksFailedText CONSTANT)
    Q_PROPERTY(QString noLinksText READ noLinksText CONSTANT)
    Q_PROPERTY(QString dontAskAgainLabel READ dontAskAgainLabel CONSTANT)
    Q_PROPERTY(QString dontAskAgainHint READ dontAskAgainHint CONSTANT)
    Q_PROPERTY(QString downloadLabel READ downloadLabel CONSTANT)

public:
    DownloadQualitySheetState(ProviderContainer& container, qint64 postId, int trackIndex);

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QAbstractItemModel* links() { return &m_links; }
    int linkCount() const { return int(m_links.records().size()); }
    QString selection() const { return m_selection; }
    bool dontAskAgain() const { return m_dontAskAgain; }
    void setDontAskAgain(bool dontAsk);

    Q_INVOKABLE void select(const QString& quality);
    Q_INVOKABLE static QString labelOf(const lirafon::DownloadLink& link) { return downloadLinkLabel(link); }

    DownloadChoice choice() const;

    static QString title();
    static QString linksFailedText();
    static QString noLinksText();
    static QString dontAskAgainLabel();
    static QString dontAskAgainHint();
    static QString downloadLabel();

signals:
    void changed();

private:
    void update();

    ProviderContainer& m_container;
    qint64 m_postId;
    int m_trackIndex;
    RecordListModel<DownloadLink> m_links;
    bool m_loading = true;
    bool m_failed = false;
    bool m_seeded = false;
    bool m_dontAskAgain = false;
    QString m_selection;
    ProviderSubscription m_post;
};

} // namespace lirafon
