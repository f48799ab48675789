// The engine on Qt Quick: owns the Qt application object, loads the application library, makes the
// view (on Linux the program's top-level window), hands out plug-in registrars and reports frames.
#include "allocator_tuning.h"
#include "font_config_warmup.h"
#include "native_background.h"

#include <lirafon/app_host.h>
#include <lirafon/engine.h>
#include <lirafon/plugin_registrar.hpp>

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QLibrary>
#include <QQuickView>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

struct LirafonEngine {
    QString assetsPath;
    lirafon::AppEntry entry = nullptr;
    lirafon::AppHost host;
    std::unique_ptr<QGuiApplication> ownedApplication;
    // For as long as the engine runs, whichever program drives its event loop.
    std::unique_ptr<lirafon::IdleMemoryTrim> memoryTrim;
    std::unique_ptr<lirafon::FontConfigWarmUp> fontConfigWarmUp;
    QQuickView* view = nullptr; // owned by the view controller
    std::map<QString, std::unique_ptr<lirafon::PluginRegistrar>> registrars;
    LirafonNextFrameCallback nextFrame = nullptr;
    void* nextFrameData = nullptr;
    bool viewEverShown = false;

    ~LirafonEngine();
};

LirafonEngine::~LirafonEngine()
{
    // The plug-ins' channels belong to this engine's registrars and view.
    for (const auto& [name, registrar] : registrars)
        lirafon::Channels::instance().setHandler(name, nullptr);
}

struct LirafonViewController {
    std::unique_ptr<LirafonEngine> engine;
    std::unique_ptr<QQuickView> view;
};

namespace {

QString fromPath(const LirafonPathChar* path)
{
    if (!path)
        return {};
#if defined(_WIN32)
    return QString::fromWCharArray(path);
#else
    return QString::fromUtf8(path);
#endif
}

// Relative paths name the folders beside the program, whatever the working directory is.
QString resolveBesideProgram(const QString& path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' + QDir::fromNativeSeparators(path));
}

void warn(const QString& message)
{
    std::fprintf(stderr, "lirafon engine: %s\n", qPrintable(message));
}

// Qt needs its argument vector to outlive the application object.
struct ApplicationArguments {
    std::vector<QByteArray> storage;
    std::vector<char*> pointers;
    int count = 0;

    void set(const LirafonEngineProject& project)
    {
        storage.clear();
        storage.emplace_back("lirafon_app");
        for (int i = 0; i < project.entrypoint_argc; ++i)
            storage.emplace_back(project.entrypoint_argv[i] ? project.entrypoint_argv[i] : "");
        pointers.clear();
        for (auto& s : storage)
            pointers.push_back(s.data());
        pointers.push_back(nullptr);
        count = int(storage.size());
    }
};

ApplicationArguments& applicationArguments()
{
    static ApplicationArguments arguments;
    return arguments;
}

// Video through the media back-end needs Qt Quick on OpenGL. On Linux that is Qt's own choice when
// the platform has OpenGL, and it falls back to the software renderer when it has none (the
// offscreen platform without a display); elsewhere Qt prefers another API, so OpenGL is asked for.
void chooseGraphicsBackend()
{
#if defined(_WIN32)
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
#endif
}

void fireNextFrame(LirafonEngine* engine)
{
    const auto callback = std::exchange(engine->nextFrame, nullptr);
    if (callback)
        callback(engine->nextFrameData);
}

// A shown view reports each presented frame. A view that was never shown presents nothing until
// it is, so for it the first frame counts as presented once it has content to draw. (A view that
// was shown and closed stays closed.)
void scheduleFrameReportIfHidden(LirafonEngine* engine)
{
    if (engine->view && !engine->viewEverShown && engine->view->rootObject() && engine->nextFrame)
        QMetaObject::invokeMethod(engine->view, [engine] { fireNextFrame(engine); }, Qt::QueuedConnection);
}

} // namespace

extern "C" {

LirafonEngineRef LirafonEngineCreate(const LirafonEngineProject* project)
{
    if (!project) {
        warn(QStringLiteral("no engine project"));
        return nullptr;
    }
    auto engine = std::make_unique<LirafonEngine>();
    // Also when the program made its application itself: arenas made from now on are limited.
    lirafon::limitAllocatorArenas();
    engine->fontConfigWarmUp = std::make_unique<lirafon::FontConfigWarmUp>();
    if (!QCoreApplication::instance()) {
        auto& arguments = applicationArguments();
        arguments.set(*project);
        engine->ownedApplication = std::make_unique<QGuiApplication>(arguments.count, arguments.pointers.data());
    }
    engine->memoryTrim = std::make_unique<lirafon::IdleMemoryTrim>();

    const QString libraryPath = resolveBesideProgram(fromPath(project->app_library_path));
    const QByteArray entryName = project->entrypoint && *project->entrypoint ? QByteArray(project->entrypoint)
                                                                             : QByteArray(lirafon::kDefaultAppEntry);
    QLibrary library(libraryPath);
    // The library's types and resources stay registered for the life of the process.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        warn(QStringLiteral("cannot load the application library %1: %2").arg(libraryPath, library.errorString()));
        return nullptr;
    }
    engine->entry = reinterpret_cast<lirafon::AppEntry>(library.resolve(entryName.constData()));
    if (!engine->entry) {
        warn(QStringLiteral("the application library %1 has no entry %2").arg(libraryPath, QString::fromUtf8(entryName)));
        return nullptr;
    }

    engine->assetsPath = resolveBesideProgram(fromPath(project->assets_path));
    engine->host.assetsPath = engine->assetsPath;
    for (int i = 0; i < project->entrypoint_argc; ++i)
        engine->host.arguments.append(QString::fromUtf8(project->entrypoint_argv[i] ? project->entrypoint_argv[i] : ""));
    return engine.release();
}

void LirafonEngineDestroy(LirafonEngineRef engine)
{
    delete engine;
}

LirafonViewControllerRef LirafonViewControllerCreate(int width, int height, LirafonEngineRef engineRef)
{
    std::unique_ptr<LirafonEngine> engine(engineRef);
    if (!engine || width <= 0 || height <= 0) {
        warn(QStringLiteral("cannot create a view of %1 x %2").arg(width).arg(height));
        return nullptr;
    }
    chooseGraphicsBackend();

    auto controller = std::make_unique<LirafonViewController>();
    controller->view = std::make_unique<QQuickView>();
    QQuickView* view = controller->view.get();
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    const qreal ratio = view->screen() ? view->screen()->devicePixelRatio() : 1.0;
    view->resize(qRound(width / ratio), qRound(height / ratio));
    view->create();
    if (!view->handle()) {
        warn(QStringLiteral("the platform cannot create a window"));
        return nullptr;
    }
    lirafon::followClearColourNatively(*view);

    LirafonEngine* rawEngine = engine.get();
    rawEngine->view = view;
    rawEngine->host.view = view;
    // Frames are swapped on the render thread; by the time the report arrives here the user may
    // have closed the window, and a closed window must not be shown again.
    QObject::connect(view, &QQuickWindow::frameSwapped, view, [rawEngine] {
        if (rawEngine->view->isVisible())
            fireNextFrame(rawEngine);
    }, Qt::QueuedConnection);
    QObject::connect(view, &QQuickView::statusChanged, view, [rawEngine] { scheduleFrameReportIfHidden(rawEngine); });
    QObject::connect(view, &QWindow::visibleChanged, view, [rawEngine](bool visible) { rawEngine->viewEverShown |= visible; });
    // The entry runs once the host has registered the plug-ins and entered the event loop.
    QTimer::singleShot(0, view, [rawEngine] { rawEngine->entry(&rawEngine->host); });

    controller->engine = std::move(engine);
    return controller.release();
}

void LirafonViewControllerDestroy(LirafonViewControllerRef controller)
{
    if (!controller)
        return;
    controller->view.reset();
    controller->engine.reset();
    delete controller;
}

LirafonEngineRef LirafonViewControllerGetEngine(LirafonViewControllerRef controller)
{
    return controller ? controller->engine.get() : nullptr;
}

LirafonViewRef LirafonViewControllerGetView(LirafonViewControllerRef controller)
{
    return controller ? reinterpret_cast<LirafonViewRef>(controller->view.get()) : nullptr;
}

void LirafonViewControllerForceRedraw(LirafonViewControllerRef controller)
{
    if (!controller)
        return;
    controller->view->update();
    scheduleFrameReportIfHidden(controller->engine.get());
}

bool LirafonViewControllerHandleTopLevelWindowProc(LirafonViewControllerRef, void*, unsigned int, uintptr_t,
                                                   intptr_t, intptr_t*)
{
    // Qt delivers its own window messages; nothing reaches the engine from outside.
    return false;
}

void* LirafonViewGetNativeWindow(LirafonViewRef view)
{
    auto* window = reinterpret_cast<QQuickView*>(view);
    return window ? reinterpret_cast<void*>(window->winId()) : nullptr;
}

void LirafonViewShow(LirafonViewRef view)
{
    if (auto* window = reinterpret_cast<QQuickView*>(view))
        window->show();
}

void LirafonEngineReloadSystemFonts(LirafonEngineRef engine)
{
    // Qt follows font installations itself; telling the application makes every text lay out again.
    if (engine && QCoreApplication::instance())
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::ApplicationFontChange));
}

void LirafonEngineSetNextFrameCallback(LirafonEngineRef engine, LirafonNextFrameCallback callback, void* userData)
{
    if (!engine)
        return;
    engine->nextFrame = callback;
    engine->nextFrameData = userData;
    scheduleFrameReportIfHidden(engine);
}

LirafonPluginRegistrarRef LirafonEngineGetRegistrarForPlugin(LirafonEngineRef engine, const char* pluginName)
{
    if (!engine || !pluginName)
        return nullptr;
    const QString name = QString::fromUtf8(pluginName);
    auto& registrar = engine->registrars[name];
    if (!registrar)
        registrar = std::make_unique<lirafon::PluginRegistrar>(name, engine->view);
    return registrar->ref();
}

unsigned int LirafonGetDpiForMonitor(void*)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? unsigned(qRound(96 * screen->devicePixelRatio())) : 96u;
}

void LirafonEngineResyncOutputStreams(void)
{
    std::ios::sync_with_stdio(true);
    std::cout.clear();
    std::cerr.clear();
}

int LirafonEngineRunEventLoop(LirafonEngineRef engine)
{
    if (!engine || !QCoreApplication::instance())
        return 1;
    return QGuiApplication::exec() == 0 ? 0 : 1;
}

} // extern "C"
