// A comment on a reel.
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

struct PostComment {
    Q_GADGET
    QML_VALUE_TYPE(postComment)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(qint64 parent MEMBER parent)
    Q_PROPERTY(QString author MEMBER author)
    Q_PROPERTY(qint64 authorId MEMBER authorId)
    Q_PROPERTY(QString avatar MEMBER avatar)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(QString dateJalali MEMBER dateJalali)
    Q_PROPERTY(QString text READ text)

public:
    qint64 id = 0;
    qint64 parent = 0;   // the comment this one answers; 0 for none
    QString author;      // display name
    qint64 authorId = 0;
    QString avatar;      // image address
    QString content;     // HTML
    QString date;
    QString dateJalali;

    LIRAFON_RECORD(PostComment)
    static void fields(auto& field)
    {
        field("id", &PostComment::id);
        field("parent", &PostComment::parent);
        field("author", &PostComment::author);
        field("author_id", &PostComment::authorId);
        field("avatar", &PostComment::avatar);
        field("content", &PostComment::content);
        field("date", &PostComment::date);
        field("date_jalali", &PostComment::dateJalali);
    }

    // The content as plain text that keeps its lines (plainTextKeepingLines). Shown as plain text
    // only.
    QString text() const;
};

} // namespace lirafon
