/*
 * Cuts the text at its first grapheme boundary; without one, as for empty text, returns it whole.
 */
#include "graphemes.h"

#include <QTextBoundaryFinder>

namespace lirafon {

QString firstGrapheme(const QString& text)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    return text.left(end > 0 ? end : text.size());
}

} // namespace lirafon
