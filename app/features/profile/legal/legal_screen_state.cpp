/*
 * Follows legalDocProvider for the current url, turns its state into a status with paragraphs, and
 * writes those into a QML text document on request. A url set before the page has a container is
 * only stored, and opened starts following it; a later change follows at once.
 */
#include "legal_screen_state.h"

#include "core/platform/web_links.h"
#include "core/utils/uncaught_errors.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace lirafon {

namespace {

// Takes the address by value so that it outlives the call from openExternal.
QCoro::Task<> openInBrowser(QString address)
{
    auto opening = WebLinks::open(address);
    co_await opening;
}

} // namespace

LegalScreenState::LegalScreenState(QObject* parent)
    : ScreenState(parent)
{
}

void LegalScreenState::setUrl(const QString& url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
    if (hasContainer())
        follow();
}

bool LegalScreenState::canOpenExternal() const
{
    return isWebLink(m_url);
}

void LegalScreenState::opened()
{
    follow();
}

void LegalScreenState::follow()
{
    // The new subscription takes the place of the one for the former url.
    m_document = container().observe(legalDocProvider(m_url), [this] { show(); });
    show();
}

void LegalScreenState::show()
{
    const AsyncValue<std::optional<LegalDoc>> state = container().read(legalDocProvider(m_url));
    // Cleared first, so loading or failing leaves no text of an earlier document behind.
    m_paragraphs.clear();
    if (state.isLoading()) {
        m_status = Status::Loading;
    } else if (state.hasError()) {
        m_status = Status::Failed;
    } else {
        const std::optional<LegalDoc>* doc = state.valueOrNull();
        if (doc && *doc)
            m_paragraphs = (*doc)->paragraphs;
        // Empty covers both no document and a document without paragraphs.
        m_status = m_paragraphs.isEmpty() ? Status::Empty : Status::Shown;
    }
    // Emitted even when the status is the same, since the paragraphs may differ.
    emit statusChanged();
}

void LegalScreenState::fill(QQuickTextDocument* document) const
{
    if (!document)
        return;
    QTextDocument* text = document->textDocument();
    text->clear();
    QTextCursor cursor(text);
    QTextBlockFormat paragraph;
    paragraph.setAlignment(Qt::AlignJustify);
    paragraph.setLineHeight(200, QTextBlockFormat::ProportionalHeight);
    for (qsizetype i = 0; i < m_paragraphs.size(); ++i) {
        paragraph.setTopMargin(i == 0 ? 0 : 12);
        // A cleared document still has one block. The first paragraph formats that block;
        // inserting another would leave an empty line on top.
        if (i == 0)
            cursor.setBlockFormat(paragraph);
        else
            cursor.insertBlock(paragraph);
        // A line break inside a paragraph stays a line of the same paragraph.
        cursor.insertText(QString(m_paragraphs.at(i)).replace(u'\n', QChar::LineSeparator));
    }
}

void LegalScreenState::openExternal() const
{
    if (canOpenExternal())
        detach(openInBrowser(m_url));
}

} // namespace lirafon
