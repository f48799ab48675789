/*
 * Both setters end in apply(), which merges one proportional line height into every block of the
 * document. The document's contentsChanged signal leads back to apply(), so blocks added by an
 * edit get it too.
 */
#include "text_line_spacing.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace lirafon {

TextLineSpacing::TextLineSpacing(QObject* parent)
    : QObject(parent)
{
}

void TextLineSpacing::setDocument(QQuickTextDocument* document)
{
    if (m_document == document)
        return;
    // Otherwise edits to the previous document would still run apply() on the new one.
    if (m_text)
        disconnect(m_text, nullptr, this, nullptr);
    m_document = document;
    m_text = document ? document->textDocument() : nullptr;
    if (m_text)
        connect(m_text, &QTextDocument::contentsChanged, this, &TextLineSpacing::apply);
    apply();
    emit documentChanged();
}

void TextLineSpacing::setFactor(double factor)
{
    if (qFuzzyCompare(m_factor, factor))
        return;
    m_factor = factor;
    apply();
    emit factorChanged();
}

void TextLineSpacing::apply()
{
    // Changing the block formats changes the contents again.
    if (!m_text || m_applying)
        return;
    m_applying = true;
    QTextBlockFormat format;
    // The height is a percentage: a factor of 1.5 gives 150.
    format.setLineHeight(m_factor * 100, QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor(m_text);
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
    m_applying = false;
}

} // namespace lirafon
