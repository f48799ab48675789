/*
 * Derives a comment's plain text from its HTML at each call.
 */
#include "post_comment.h"

#include "core/utils/plain_text.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(PostComment)

QString PostComment::text() const
{
    return plainTextKeepingLines(content);
}

} // namespace lirafon
