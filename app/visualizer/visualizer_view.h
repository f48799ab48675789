// The animated layer behind the player's cover: it owns the signal, its source and the scene, and
// draws the chosen style once per display frame. The canvas styles are painted here; the shader
// styles draw through a shader item laid over it, which the software renderer leaves blank.
#pragma once

#include "core/config/viz_style.h"
#include "painter_canvas.h"
#include "viz_scene.h"
#include "viz_signal.h"

#include <QAbstractAnimation>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>

#include <functional>
#include <memory>

namespace lirafon {

// An animation without end that calls back at every frame with the time since it started.
class VizTicker : public QAbstractAnimation {
public:
    explicit VizTicker(std::function<void(int)> tick, QObject* parent = nullptr);
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int elapsed) override;

private:
    std::function<void(int)> m_tick;
};

class VisualizerView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A VizStyle by its index.
    Q_PROPERTY(int style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(QRectF coverRect READ coverRect WRITE setCoverRect NOTIFY coverRectChanged)
    Q_PROPERTY(bool playing READ playing WRITE setPlaying NOTIFY playingChanged)
    // Where the compiled shaders are; tests point it elsewhere.
    Q_PROPERTY(QUrl shaderFolder READ shaderFolder WRITE setShaderFolder NOTIFY shaderFolderChanged)
    // The shader being drawn, empty while none is loaded.
    Q_PROPERTY(QUrl shader READ shader NOTIFY shaderChanged)
    Q_PROPERTY(bool ticking READ ticking NOTIFY tickingChanged)

public:
    static constexpr double kMaxStep = 0.05;

    explicit VisualizerView(QQuickItem* parent = nullptr);
    ~VisualizerView() override;

    int style() const { return int(m_style); }
    void setStyle(int style);
    QRectF coverRect() const { return m_coverRect; }
    void setCoverRect(const QRectF& rect);
    bool playing() const { return m_playing; }
    void setPlaying(bool playing);
    QUrl shaderFolder() const { return m_shaderFolder; }
    void setShaderFolder(const QUrl& folder);
    QUrl shader() const { return m_shader; }
    bool ticking() const;

    // One frame, `elapsed` milliseconds after the ticker's first frame.
    void onTick(int elapsed);
    // Draws the current canvas style; nothing for none and the shader styles.
    void drawOn(VizCanvas& canvas);
    void paint(QPainter* painter) override;

    const VizSignal& vizSignal() const { return m_signal; }
    VizScene& scene() { return m_scene; }
    // The style recorded with the loaded shader, if any.
    std::optional<VizStyle> shaderStyle() const { return m_shaderStyle; }

signals:
    void styleChanged();
    void coverRectChanged();
    void playingChanged();
    void shaderFolderChanged();
    void shaderChanged();
    void tickingChanged();
    // A shader finished loading, or failed to.
    void shaderSettled();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void loadShader();
    void setLoadedShader(const QUrl& shader);
    void updateTicker();
    void updateTextureSize();
    void updateLitArea();
    void makeShaderItem(const QUrl& shader);
    void layOutShaderItem();

    VizStyle m_style = VizStyle::none;
    QRectF m_coverRect;
    bool m_playing = false;
    QUrl m_shaderFolder;
    QUrl m_shader;
    std::optional<VizStyle> m_shaderStyle;

    VizSignal m_signal;
    std::unique_ptr<VizSource> m_source;
    VizScene m_scene;
    int m_lastElapsed = 0;
    // The part of the view the last frame lit.
    QRectF m_lastLit;
    GlowSprites m_sprites;
    VizTicker* m_ticker = nullptr;
    QPointer<QQuickItem> m_shaderItem;
};

} // namespace lirafon
