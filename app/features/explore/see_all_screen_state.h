// The see-all page's state beside its screen: the source and title of its link, the category
// chosen from the chips ("" for all, at first and each time the page opens) and the post list
// that follows from them.
#pragma once

#include "see_all_query.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

class SeeAllScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY queryChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    // The title shown: the link's, or the general one when it gives none.
    Q_PROPERTY(QString shownTitle READ shownTitle NOTIFY titleChanged)
    Q_PROPERTY(QString category READ category NOTIFY queryChanged)
    // The grid's list.
    Q_PROPERTY(lirafon::PostListQuery list READ list NOTIFY queryChanged)
    Q_PROPERTY(QString allChipLabel READ allChipLabel CONSTANT)

public:
    explicit SeeAllScreenState(QObject* parent = nullptr);

    QString source() const { return m_query.source; }
    void setSource(const QString& source);
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QString shownTitle() const;
    QString category() const { return m_query.category; }
    SeeAllQuery query() const { return m_query; }
    PostListQuery list() const { return m_query.list(); }
    static QString allChipLabel();

    // A chip's choice: a category's id as text, or "" for all.
    Q_INVOKABLE void choose(const QString& category);

signals:
    void queryChanged();
    void titleChanged();

private:
    SeeAllQuery m_query;
    QString m_title;
};

} // namespace lirafon
