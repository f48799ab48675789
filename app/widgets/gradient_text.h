// One line of text painted with a linear gradient of the theme, anti-aliased like every other
// text. A Text item takes no gradient; a shader effect laid over one draws nothing under the
// software renderer; and text drawn as a shape gets no anti-aliasing.
#pragma once

#include "core/theme/cv_palette.h"

#include <QFont>
#include <QQuickPaintedItem>

namespace lirafon {

class GradientText : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(lirafon::CvLinearGradient gradient READ gradient WRITE setGradient NOTIFY gradientChanged)

public:
    explicit GradientText(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    CvLinearGradient gradient() const { return m_gradient; }
    void setGradient(const CvLinearGradient& gradient);

    // Laid out left to right, as a word mark is; text in a right-to-left script keeps its own
    // order inside it.
    void paint(QPainter* painter) override;

protected:
    void componentComplete() override;

signals:
    void textChanged();
    void fontChanged();
    void gradientChanged();

private:
    void measure();

    QString m_text;
    QFont m_font;
    CvLinearGradient m_gradient;
};

} // namespace lirafon
