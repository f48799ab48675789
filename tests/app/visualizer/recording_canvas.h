// A visualizer canvas that keeps every call, so that a test reads what a painter drew.
#pragma once

#include "visualizer/viz_canvas.h"

#include <QList>
#include <QTransform>

namespace lirafon::test {

// Records what a painter does instead of drawing it. Fills, strokes, lines and the two ends of a
// blur layer are appended to one list in call order, while save, restore, translate and scale add
// no entry and only change the current transform, which is copied into later entries. Coordinates
// stay as the painter passed them, so a test maps them through the entry's transform to get canvas
// positions.
struct CanvasCall {
    enum Kind { beginLayer, endLayer, fillAll, fillCircle, strokeCircle, line };
    Kind kind = fillAll;
    // A circle stores its centre in both points, a line its two ends.
    QPointF from;
    QPointF to;
    double radius = 0;
    double width = 0;
    double blur = 0;
    // For fills this is the brush's plain colour; a gradient has to be read from the brush.
    QColor colour;
    QBrush brush;
    // The canvas's transform when the call was made.
    QTransform transform;
};

class RecordingCanvas : public VizCanvas {
public:
    QList<CanvasCall> calls;

    QList<CanvasCall> of(CanvasCall::Kind kind) const
    {
        QList<CanvasCall> found;
        for (const CanvasCall& call : calls) {
            if (call.kind == kind)
                found.append(call);
        }
        return found;
    }

    void beginBlurLayer(double blur) override { record(CanvasCall::beginLayer).blur = blur; }
    void endBlurLayer() override { record(CanvasCall::endLayer); }
    void save() override { m_saved.append(m_transform); }
    // Needs an earlier save that is still open, as takeLast must not be called on an empty list.
    void restore() override { m_transform = m_saved.takeLast(); }
    // Applies within the current coordinates, as QPainter does: after translate (10, 0) and scale
    // (2, 2), point (1, 1) maps to (12, 2).
    void translate(QPointF offset) override { m_transform.translate(offset.x(), offset.y()); }
    void scale(double sx, double sy) override { m_transform.scale(sx, sy); }
    void fillAll(const QBrush& brush) override
    {
        CanvasCall& call = record(CanvasCall::fillAll);
        call.brush = brush;
        call.colour = brush.color();
    }
    void fillCircle(QPointF centre, double radius, const QBrush& brush, double blur) override
    {
        CanvasCall& call = record(CanvasCall::fillCircle);
        call.from = call.to = centre;
        call.radius = radius;
        call.brush = brush;
        call.colour = brush.color();
        call.blur = blur;
    }
    void strokeCircle(QPointF centre, double radius, double width, const QColor& colour, double blur) override
    {
        CanvasCall& call = record(CanvasCall::strokeCircle);
        call.from = call.to = centre;
        call.radius = radius;
        call.width = width;
        call.colour = colour;
        call.blur = blur;
    }
    void drawLine(QPointF from, QPointF to, double width, const QColor& colour, double blur) override
    {
        CanvasCall& call = record(CanvasCall::line);
        call.from = from;
        call.to = to;
        call.width = width;
        call.colour = colour;
        call.blur = blur;
    }

private:
    // The reference points into the list and holds only until the next append, so callers fill in
    // their fields at once.
    CanvasCall& record(CanvasCall::Kind kind)
    {
        CanvasCall call;
        call.kind = kind;
        call.transform = m_transform;
        calls.append(call);
        return calls.last();
    }

    QTransform m_transform;
    QList<QTransform> m_saved;
};

} // namespace lirafon::test
