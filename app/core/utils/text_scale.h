// How much larger than designed the client draws its text: the system's text scale held to 0.9 …
// 1.3, times the user's own scale, held to 0.85 … 1.5. The root view sets it; every text size of
// the screens is multiplied by CvTextScale.factor.
#pragma once

#include <QObject>
#include <QQmlEngine>

#include <algorithm>

namespace lirafon {

inline double combinedTextScale(double systemScale, double userScale)
{
    return std::clamp(std::clamp(systemScale, 0.9, 1.3) * userScale, 0.85, 1.5);
}

class CvTextScale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double factor READ factor NOTIFY factorChanged)

public:
    static CvTextScale& instance()
    {
        static CvTextScale scale;
        return scale;
    }
    static CvTextScale* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
        return &instance();
    }

    double factor() const { return m_factor; }
    void setFactor(double factor)
    {
        if (factor == m_factor)
            return;
        m_factor = factor;
        emit factorChanged();
    }

signals:
    void factorChanged();

private:
    CvTextScale() = default;
    double m_factor = 1.0;
};

} // namespace lirafon
