// The moving highlight of a placeholder box (CvShimmerBox) at one phase of its run: where its
// gradient's stops stand and their colours. Worked out here rather than in script bindings, since
// every box changes them at every animation tick, and five scripted stops cost the UI thread about
// 150,000 instructions a box a tick.
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace lirafon {

class ShimmerShade : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // 0 to 1: the highlight's centre runs from half a box before the start to half a box past the end.
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY changed)
    Q_PROPERTY(QColor baseColor READ baseColor WRITE setBaseColor NOTIFY changed)
    Q_PROPERTY(QColor highlightColor READ highlightColor WRITE setHighlightColor NOTIFY changed)
    // The positions where the highlight starts, peaks and ends, clamped to the box.
    Q_PROPERTY(double start READ start NOTIFY changed)
    Q_PROPERTY(double middle READ middle NOTIFY changed)
    Q_PROPERTY(double end READ end NOTIFY changed)
    // The colours at the box's first edge, at start, middle and end, and at its last edge.
    Q_PROPERTY(QColor firstColor READ firstColor NOTIFY changed)
    Q_PROPERTY(QColor startColor READ startColor NOTIFY changed)
    Q_PROPERTY(QColor middleColor READ middleColor NOTIFY changed)
    Q_PROPERTY(QColor endColor READ endColor NOTIFY changed)
    Q_PROPERTY(QColor lastColor READ lastColor NOTIFY changed)

public:
    using QObject::QObject;

    double phase() const { return m_phase; }
    void setPhase(double phase);
    QColor baseColor() const { return m_base; }
    void setBaseColor(const QColor& color);
    QColor highlightColor() const { return m_highlight; }
    void setHighlightColor(const QColor& color);

    double start() const { return m_start; }
    double middle() const { return m_middle; }
    double end() const { return m_end; }
    QColor firstColor() const { return m_colors[0]; }
    QColor startColor() const { return m_colors[1]; }
    QColor middleColor() const { return m_colors[2]; }
    QColor endColor() const { return m_colors[3]; }
    QColor lastColor() const { return m_colors[4]; }

signals:
    void changed();

private:
    void update();
    // The colour at position x of the box: the highlight fades linearly to the base colour at
    // half a box from its centre.
    QColor shadeAt(double x, double centre) const;

    double m_phase = 0;
    QColor m_base;
    QColor m_highlight;
    double m_start = 0;
    double m_middle = 0;
    double m_end = 0;
    QColor m_colors[5];
};

} // namespace lirafon
