#include "visualizer_view.h"

#include "shader_painter.h"
#include "viz_bounds_canvas.h"
#include "viz_extent.h"
#include "viz_painters.h"

#include <QFile>
#include <QFutureWatcher>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGRendererInterface>
#include <QtConcurrent>

#include <algorithm>

namespace lirafon {

namespace {

std::optional<QString> shaderAsset(VizStyle style)
{
    switch (style) {
    case VizStyle::tunnel3d: return QStringLiteral("viz_tunnel.frag.qsb");
    case VizStyle::orb3d: return QStringLiteral("viz_orb.frag.qsb");
    default: return std::nullopt;
    }
}

bool drawnByShader(VizStyle style)
{
    return shaderAsset(style).has_value();
}

bool drawnOnCanvas(VizStyle style)
{
    return style != VizStyle::none && !drawnByShader(style);
}

// The aurora is one blurred layer, painted at a fraction of the view's size anyway: its texture is
// that size too and the scene graph scales it up, which spares the canvas the scaling and most of
// the upload.
int textureDivisor(VizStyle style)
{
    return style == VizStyle::auroraGlow ? vizextent::kLayerDivisor : 1;
}

QString localPathOf(const QUrl& url)
{
    return url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : url.toLocalFile();
}

} // namespace

VizTicker::VizTicker(std::function<void(int)> tick, QObject* parent)
    : QAbstractAnimation(parent)
    , m_tick(std::move(tick))
{
}

void VizTicker::updateCurrentTime(int elapsed)
{
    m_tick(elapsed);
}

VisualizerView::VisualizerView(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_shaderFolder(QStringLiteral("qrc:/qt/qml/Lirafon/Visualizer/shaders/"))
    , m_source(std::make_unique<SimulatedVizSource>())
{
    setFillColor(Qt::transparent);
    setAcceptedMouseButtons(Qt::NoButton);
    m_ticker = new VizTicker([this](int elapsed) { onTick(elapsed); }, this);
    connect(m_ticker, &QAbstractAnimation::stateChanged, this, &VisualizerView::tickingChanged);
}

VisualizerView::~VisualizerView() = default;

void VisualizerView::setStyle(int style)
{
    const VizStyle next = vizStyleAt(style);
    if (next == m_style)
        return;
    m_style = next;
    emit styleChanged();
    if (isComponentComplete())
        loadShader();
    updateTextureSize();
}

void VisualizerView::setCoverRect(const QRectF& rect)
{
    if (rect == m_coverRect)
        return;
    m_coverRect = rect;
    emit coverRectChanged();
}

void VisualizerView::setPlaying(bool playing)
{
    if (playing == m_playing)
        return;
    m_playing = playing;
    emit playingChanged();
}

void VisualizerView::setShaderFolder(const QUrl& folder)
{
    if (folder == m_shaderFolder)
        return;
    m_shaderFolder = folder;
    emit shaderFolderChanged();
}

bool VisualizerView::ticking() const
{
    return m_ticker->state() == QAbstractAnimation::Running;
}

void VisualizerView::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    loadShader();
    updateTicker();
}

void VisualizerView::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateTicker();
}

void VisualizerView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    layOutShaderItem();
    if (newGeometry.size() != oldGeometry.size())
        updateTextureSize();
}

void VisualizerView::updateTextureSize()
{
    const int divisor = textureDivisor(m_style);
    const QSize full = size().toSize();
    setTextureSize(QSize((full.width() + divisor - 1) / divisor, (full.height() + divisor - 1) / divisor).expandedTo(QSize(1, 1)));
    // The whole canvas is painted again: a canvas style shows all of it until its next frame says
    // what it lights, any other style none of it.
    m_lastLit = drawnOnCanvas(m_style) ? boundingRect() : QRectF();
    update();
}

// A view that is hidden or out of a window stops its ticker, which would otherwise keep the window
// redrawing; it resumes where it stopped, and the step limit hides the pause.
void VisualizerView::updateTicker()
{
    if (!isComponentComplete())
        return;
    const bool shown = isVisible() && window();
    if (shown && m_ticker->state() == QAbstractAnimation::Paused)
        m_ticker->resume();
    else if (shown && m_ticker->state() == QAbstractAnimation::Stopped)
        m_ticker->start();
    else if (!shown && m_ticker->state() == QAbstractAnimation::Running)
        m_ticker->pause();
}

void VisualizerView::onTick(int elapsed)
{
    double dt = m_lastElapsed == 0 ? 1.0 / 60 : (elapsed - m_lastElapsed) / 1000.0;
    m_lastElapsed = elapsed;
    dt = std::clamp(dt, 0.0, kMaxStep);
    m_signal.dt = dt;
    m_source->fill(m_signal, m_playing);
    m_signal.analyse(dt);
    m_scene.advance(m_style, m_signal, dt);
    if (drawnByShader(m_style) && m_shaderItem && !m_shader.isEmpty())
        ShaderPainter(*m_shaderItem, m_signal, VizCover{m_coverRect}).paint(size());
    // The canvas is repainted for the canvas styles only; a change of style clears it once.
    if (drawnOnCanvas(m_style))
        updateLitArea();
}

// Only what this frame lights and what the last one lit is painted again and sent to the scene
// graph: the rest of the view stays clear.
void VisualizerView::updateLitArea()
{
    VizBoundsCanvas bounds(size());
    drawOn(bounds);
    const QRectF lit = bounds.lit();
    const QRect dirty = (lit | m_lastLit).toAlignedRect();
    m_lastLit = lit;
    if (!dirty.isEmpty())
        update(dirty);
}

// The painted texture is clear outside what the last frame lit: the quad that shows it is cut down
// to that part, which spares the renderer a blend of the whole view for nothing. The hardware
// renderers draw a painted item as a textured rectangle over the whole texture; any other node is
// left as it is.
QSGNode* VisualizerView::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    QSGNode* node = QQuickPaintedItem::updatePaintNode(oldNode, data);
    const QSGRendererInterface* renderer = window() ? window()->rendererInterface() : nullptr;
    if (!node || !renderer || !QSGRendererInterface::isApiRhiBased(renderer->graphicsApi()) || node->type() != QSGNode::GeometryNodeType
        || width() <= 0 || height() <= 0)
        return node;
    auto* quad = static_cast<QSGGeometryNode*>(node);
    QSGGeometry* geometry = quad->geometry();
    if (!geometry || geometry->vertexCount() != 4 || geometry->sizeOfVertex() != int(sizeof(QSGGeometry::TexturedPoint2D)))
        return node;
    const QRectF shown = QRectF(m_lastLit.toAlignedRect()) & boundingRect();
    const QRectF source(shown.x() / width(), shown.y() / height(), shown.width() / width(), shown.height() / height());
    QSGGeometry::updateTexturedRectGeometry(geometry, shown, source);
    quad->markDirty(QSGNode::DirtyGeometry);
    return node;
}

void VisualizerView::drawOn(VizCanvas& canvas)
{
    const VizCover cover{m_coverRect};
    switch (m_style) {
    case VizStyle::auroraGlow:
        AuroraPainter(m_signal, cover, m_scene.blobs()).paint(canvas, size());
        break;
    case VizStyle::particles:
        ParticlesPainter(m_signal, cover, m_scene.particles(), m_scene.rings()).paint(canvas, size());
        break;
    case VizStyle::ring3d:
        Ring3dPainter(m_signal, cover, m_scene.rotation()).paint(canvas, size());
        break;
    case VizStyle::none:
    case VizStyle::tunnel3d:
    case VizStyle::orb3d:
        break;
    }
}

void VisualizerView::paint(QPainter* painter)
{
    PainterVizCanvas canvas(*painter, size().toSize(), m_sprites);
    drawOn(canvas);
}

// The shader item is made with its first shader: one without any would draw with the default
// shaders, which sample a texture this item does not have.
void VisualizerView::makeShaderItem(const QUrl& shader)
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Lirafon/Visualizer/VizShaderLayer.qml")));
    QObject* made = component.beginCreate(qmlContext(this));
    if (made)
        made->setProperty("fragmentShader", shader);
    component.completeCreate();
    m_shaderItem = qobject_cast<QQuickItem*>(made);
    if (!m_shaderItem)
        return;
    m_shaderItem->setParent(this);
    m_shaderItem->setParentItem(this);
    m_shaderItem->setVisible(false);
    layOutShaderItem();
}

void VisualizerView::layOutShaderItem()
{
    if (m_shaderItem)
        m_shaderItem->setSize(size());
}

void VisualizerView::loadShader()
{
    const std::optional<QString> asset = shaderAsset(m_style);
    if (!asset) {
        m_shaderStyle.reset();
        setLoadedShader({});
        return;
    }
    if (m_shaderStyle == m_style)
        return;
    const QUrl url = m_shaderFolder.resolved(QUrl(*asset));
    // Reading the compiled shader from its resource or file is the only slow step; it runs off the
    // GUI thread, and a view destroyed meanwhile takes its watcher with it.
    auto* watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, url] {
        watcher->deleteLater();
        if (watcher->result()) {
            m_shaderStyle = m_style;
            setLoadedShader(url);
        } else {
            setLoadedShader({});
        }
        emit shaderSettled();
    });
    watcher->setFuture(QtConcurrent::run([path = localPathOf(url)] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.size() > 0;
    }));
}

void VisualizerView::setLoadedShader(const QUrl& shader)
{
    if (!m_shaderItem && !shader.isEmpty())
        makeShaderItem(shader);
    if (m_shaderItem) {
        if (!shader.isEmpty())
            m_shaderItem->setProperty("fragmentShader", shader);
        m_shaderItem->setVisible(!shader.isEmpty() && drawnByShader(m_style));
    }
    if (shader == m_shader)
        return;
    m_shader = shader;
    emit shaderChanged();
}

} // namespace lirafon
