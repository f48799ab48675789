// The library screen's state beside its QML: whether a listener is signed in (a guest sees the
// guest page and nothing of the library is read), the sections for this configuration in their
// order (the playlists need the "user_playlists" feature, the liked reels the "reels" one), which
// section a route's `tab` names, and, while the hub shows them, each section's count label from
// the last list its source delivered.
#pragma once

#include "library_section.h"

#include "data/models/user_playlist.h"

#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <vector>

namespace lirafon {

class LibraryScreenState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    // LibrarySection records, in the hub's order.
    Q_PROPERTY(QAbstractItemModel* sections READ sections CONSTANT)
    Q_PROPERTY(int sectionCount READ sectionCount NOTIFY sectionsChanged)
    // Whether the hub shows the count labels: only then are their sources read.
    Q_PROPERTY(bool countsShown READ countsShown WRITE setCountsShown NOTIFY countsShownChanged)
    // The route's `tab`, and the key of the section it names among this configuration's ("" for
    // none).
    Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QString tabKey READ tabKey NOTIFY tabChanged)

public:
    explicit LibraryScreenState(QObject* parent = nullptr);

    bool signedIn() const { return m_signedIn; }
    QAbstractItemModel* sections() { return &m_sections; }
    int sectionCount() const { return int(m_sections.records().size()); }
    bool countsShown() const { return m_countsShown; }
    void setCountsShown(bool shown);
    QString tab() const { return m_tab; }
    void setTab(const QString& tab);
    QString tabKey() const { return section(m_tab).key; }

    // The section the key names, or none ("" key) for an unknown key, "downloads" or a missing
    // feature's section.
    Q_INVOKABLE lirafon::LibrarySection section(const QString& key) const;
    // The section a desktop page starts on: the one `tab` names, else the first.
    Q_INVOKABLE QString initialKey(const QString& tab) const;

    // A playlist row's subtitle: its track count, " ترک", and " · عمومی" when public.
    Q_INVOKABLE QString playlistSubtitle(const lirafon::UserPlaylist& playlist) const;
    // Clears the play history on the service without asking, then fetches it again, also when
    // the page closed meanwhile; a failure leaves the history as it was, unsaid.
    Q_INVOKABLE void clearHistory();

    // The label of n items of the section: the plain decimal number and the section's word.
    static QString countLabel(const QString& key, qsizetype count);

signals:
    void signedInChanged();
    void sectionsChanged();
    void countsShownChanged();
    // Also when the sections change, as they decide what the tab names.
    void tabChanged();

protected:
    void opened() override;

private:
    static QCoro::Task<> clearHistoryOf(QPointer<ProviderContainer> holders);
    void rebuildSections();
    void followCounts();
    void setCount(const QString& key, qsizetype count);

    bool m_signedIn = false;
    bool m_playlistsOn = true;
    bool m_reelsOn = true;
    bool m_countsShown = false;
    QString m_tab;
    QHash<QString, QString> m_countLabels;
    RecordListModel<LibrarySection> m_sections;
    ProviderSubscription m_auth;
    ProviderSubscription m_playlistsFeature;
    ProviderSubscription m_reelsFeature;
    std::vector<ProviderSubscription> m_counts;
};

} // namespace lirafon
