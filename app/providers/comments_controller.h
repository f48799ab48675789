// The comments of one commented item (a reel): page after page, and the comments the user adds.
// Not optimistic: a comment is listed once the service has approved it. An added comment stays
// listed while a next page loads, and that page is appended to the list as it then stands.
#pragma once

#include "catalog_providers.h"
#include "paged_list_controller.h"

#include "data/models/catalog_keys.h"
#include "data/models/post_comment.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroQmlTask>

namespace lirafon {

class CommentsController : public PagedStateController<PostComment> {
    Q_OBJECT
    // The comments loaded so far, row by row.
    Q_PROPERTY(QAbstractItemModel* items READ itemsModel CONSTANT)

public:
    QCoro::Task<PagedState<PostComment>> build(RefHandle ref, CommentsTarget target);
    Q_INVOKABLE QCoro::QmlTask loadMore() { return loadNextPage(); }

    // Sends the comment as it is given and answers whether the service shows it at once; an
    // approved comment goes first in the list and counts in `total`, the next-page flag kept.
    // The service's failures reach the caller, and the list does not change.
    Q_INVOKABLE QCoro::QmlTask add(const QString& content) { return addComment(content); }
    QCoro::Task<bool> addComment(QString content);

protected:
    QCoro::Task<Paged<PostComment>> fetchPage(RefHandle build, qint64 page) override;

private:
    CommentsTarget m_target;
};

inline const auto commentsProvider = NotifierProvider<CommentsController>::family<CommentsTarget>();

} // namespace lirafon
