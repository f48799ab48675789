// The background of a call-to-action banner: the section's colours that parse, from the top-left
// to the bottom-right corner, evenly spaced; with fewer than two of them, the brand gradient.
#pragma once

#include "core/theme/cv_palette.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace lirafon {

class CtaGradient : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CtaGradient(QObject* parent = nullptr);

    Q_INVOKABLE static lirafon::CvLinearGradient resolve(const QStringList& texts, const lirafon::CvLinearGradient& brand);
};

} // namespace lirafon
