// A typed view of a home section's or an explore group's items for QML, as a list model:
//   TypedItems { id: cards; source: section; view: "postCards" }
//   ListView { model: cards.model; delegate: PostCardTile { required property var record } }
// Items that the view's record cannot read leave the model empty and set `failed` (with a debug
// line); nothing is thrown into QML, where it would end the process. C++ reads the typed views of
// the records themselves, which keep the type error.
#pragma once

#include "explore_group.h"
#include "home_section.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

namespace lirafon {

class RecordListModelBase;

class TypedItems : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A HomeSection or an ExploreGroup: either record, so a QVariant.
    Q_PROPERTY(QVariant source READ source WRITE setSource NOTIFY sourceChanged)
    // The typed view by its name: for a section "postCards", "artists", "terms", "releases",
    // "quickAccess", "slides", "userPlaylists" or "tracks"; for a group "terms" or "artists".
    Q_PROPERTY(QString view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QAbstractItemModel* model READ model NOTIFY modelChanged)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY rowsChanged)

public:
    explicit TypedItems(QObject* parent = nullptr);

    QVariant source() const { return m_source; }
    void setSource(const QVariant& source);
    QString view() const { return m_view; }
    void setView(const QString& view);
    QAbstractItemModel* model() const;
    int count() const;
    bool failed() const { return m_failed; }

signals:
    void sourceChanged();
    void viewChanged();
    void modelChanged();
    void rowsChanged();

private:
    void update();
    bool showSection(const HomeSection& section);
    bool showGroup(const ExploreGroup& group);
    template<class Source, class R>
    bool show(const Source& source, const char* name, QList<R> (Source::*read)() const);
    template<class R>
    void showRecords(const QList<R>& records);

    QVariant m_source;
    QString m_view;
    RecordListModelBase* m_model = nullptr;
    bool m_failed = false;
};

} // namespace lirafon
