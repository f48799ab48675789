// The legal page's state beside its screen: the document of its link (loading, failed, nothing to
// show, or paragraphs), written into the page's one read-only text as plain paragraphs, and the
// browser, offered only for a web link.
#pragma once

#include "legal_doc.h"

#include "core/state/screen_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QString>

namespace lirafon {

class LegalScreenState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(int paragraphCount READ paragraphCount NOTIFY statusChanged)
    Q_PROPERTY(bool canOpenExternal READ canOpenExternal NOTIFY urlChanged)

public:
    enum class Status { Loading, Failed, Empty, Shown };
    Q_ENUM(Status)

    explicit LegalScreenState(QObject* parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString& url);
    Status status() const { return m_status; }
    int paragraphCount() const { return int(m_paragraphs.size()); }
    bool canOpenExternal() const;

    // Writes the paragraphs into `document`: justified, 12 px apart, twice the line height.
    Q_INVOKABLE void fill(QQuickTextDocument* document) const;
    // Opens the link in the system's browser; anything but a web link is not opened.
    Q_INVOKABLE void openExternal() const;

signals:
    void urlChanged();
    void statusChanged();

protected:
    void opened() override;

private:
    void follow();
    void show();

    QString m_url;
    Status m_status = Status::Loading;
    QStringList m_paragraphs;
    ProviderSubscription m_document;
};

} // namespace lirafon
