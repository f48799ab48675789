// The line height of a TextEdit's text, which TextEdit has no property for: each block of its
// document gets a proportional line height, also after the text changes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickTextDocument>

class QTextDocument;

namespace lirafon {

class TextLineSpacing : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    // 1.0 is the font's own line height.
    Q_PROPERTY(double factor READ factor WRITE setFactor NOTIFY factorChanged)

public:
    explicit TextLineSpacing(QObject* parent = nullptr);

    QQuickTextDocument* document() const { return m_document; }
    void setDocument(QQuickTextDocument* document);
    double factor() const { return m_factor; }
    void setFactor(double factor);

signals:
    void documentChanged();
    void factorChanged();

private:
    void apply();

    QPointer<QQuickTextDocument> m_document;
    QPointer<QTextDocument> m_text;
    double m_factor = 1.0;
    bool m_applying = false;
};

} // namespace lirafon
