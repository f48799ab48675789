// The engine on Qt Quick, driven through its C interface as the host programs drive it.
#include "fake_service_process.h"
#include "test_environment.h"

#include "../../host/common/engine_project.h"
#include "../../host/common/native_plugins.h"

#include <lirafon/channels.h>
#include <lirafon/engine.h>
#include <lirafon/plugin_registrar.hpp>

#include <QFontDatabase>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>

namespace {

// The engine's C callback takes a plain function and a user pointer, so the counter travels as
// that pointer and has to outlive every call. The tests keep it on the stack and destroy the
// controller before it goes out of scope.
struct FrameCounter {
    int frames = 0;
    static void count(void* self) { ++static_cast<FrameCounter*>(self)->frames; }
};

// Counts the first-frame reports and, as the host does, shows the view on each; notes the font
// families registered by then.
struct ShowingFrameCounter {
    // Must be set before the callback is registered, because the callback hands it straight to
    // LirafonViewShow.
    LirafonViewRef view = nullptr;
    int frames = 0;
    QStringList familiesAtFirstFrame;
    static void countAndShow(void* self)
    {
        auto* counter = static_cast<ShowingFrameCounter*>(self);
        // The families are read before the view is shown, and on the first report only, so the
        // list holds what was registered while the window was still hidden. A later report would
        // add fonts that arrived afterwards.
        if (++counter->frames == 1)
            counter->familiesAtFirstFrame = QFontDatabase::families();
        LirafonViewShow(counter->view);
    }
};

// The callers keep the returned project in a local variable, because describe() gives a reference
// whose address goes to LirafonEngineCreate.
EngineProject projectFor(const QString& library, std::vector<std::string> arguments = {})
{
    EngineProject project = EngineProject::forDataFolder("data");
    project.appLibraryPath = library.toStdString();
    project.entrypointArguments = std::move(arguments);
    return project;
}

QQuickView* viewOf(LirafonViewControllerRef controller)
{
    // The C interface's view reference is taken to be the QQuickView itself, so the tests can look
    // at its content and state through Qt. The cast checks nothing.
    return reinterpret_cast<QQuickView*>(LirafonViewControllerGetView(controller));
}

} // namespace

class EngineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsTheEntryWithItsArguments_data();
    void runsTheEntryWithItsArguments();
    void reportsTheFirstFrameOnce();
    void refusesWhatItCannotLoad_data();
    void refusesWhatItCannotLoad();
    void refusesAViewItCannotMake();
    void handsOutOneRegistrarPerPlugin();
    void startsTheRealApplicationLibrary();
};

void EngineTest::runsTheEntryWithItsArguments_data()
{
    QTest::addColumn<QString>("entrypoint");
    QTest::addColumn<QString>("event");
    // An empty entry point name selects lirafon_app_main, which reports "default".
    QTest::newRow("default entry") << QString() << "default";
    QTest::newRow("named entry") << "other_entry" << "other";
}

void EngineTest::runsTheEntryWithItsArguments()
{
    QFETCH(QString, entrypoint);
    QFETCH(QString, event);
    // The spy has to exist before the engine does, since it records only what is sent after it was
    // connected.
    QSignalSpy events(&lirafon::Channels::instance(), &lirafon::Channels::event);
    // Three kinds of argument that a conversion could spoil: a plain option, text outside ASCII,
    // and an empty string that must arrive as an element of its own.
    EngineProject project = projectFor(QStringLiteral(TEST_ENTRY_LIBRARY), {"--first", "لینک", ""});
    project.entrypoint = entrypoint.toStdString();

    LirafonEngineRef engine = LirafonEngineCreate(&project.describe());
    QVERIFY(engine);
    LirafonViewControllerRef controller = LirafonViewControllerCreate(640, 480, engine);
    QVERIFY(controller);
    QCOMPARE(events.count(), 0); // the entry waits for the event loop, after the plug-ins

    // QTRY_COMPARE runs the event loop while it waits, which is what lets the entry run at all.
    QTRY_COMPARE(events.count(), 1);
    QCOMPARE(events[0][0].toString(), QStringLiteral("test_entry"));
    QCOMPARE(events[0][1].toString(), event);
    const QVariantMap handed = events[0][2].toMap();
    QCOMPARE(handed.value("arguments").toStringList(), (QStringList{"--first", "لینک", ""}));
    QVERIFY(handed.value("hasView").toBool());
    // Relative paths name the folders beside the program, not the working directory.
    QCOMPARE(handed.value("assetsPath").toString(), QCoreApplication::applicationDirPath() + "/data/app_assets");
    LirafonViewControllerDestroy(controller);
}

void EngineTest::reportsTheFirstFrameOnce()
{
    EngineProject project = projectFor(QStringLiteral(TEST_ENTRY_LIBRARY));
    // From here on the engine is reached through its controller, and destroying the controller is
    // the only cleanup the test does.
    LirafonViewControllerRef controller = LirafonViewControllerCreate(640, 480, LirafonEngineCreate(&project.describe()));
    QVERIFY(controller);
    LirafonEngineRef engine = LirafonViewControllerGetEngine(controller);
    QQuickView* view = viewOf(controller);
    FrameCounter counter;
    // Registered before the redraw is asked for, so that the requested frame cannot pass
    // uncounted.
    LirafonEngineSetNextFrameCallback(engine, FrameCounter::count, &counter);
    LirafonViewControllerForceRedraw(controller);

    // The frame has to be reported while the window is still hidden, because the host shows the
    // window only in answer to it.
    QVERIFY(!view->isVisible());
    QTRY_COMPARE(counter.frames, 1);
    QVERIFY(view->rootObject());

    // Shown and drawn again and again: the callback was for one frame only.
    view->show();
    // Waiting for a swapped frame proves that another one was really presented. Without it the
    // second comparison could pass simply because nothing had been drawn yet.
    QSignalSpy swapped(view, &QQuickWindow::frameSwapped);
    view->update();
    QTRY_VERIFY(swapped.count() > 0);
    QCOMPARE(counter.frames, 1);
    LirafonViewControllerDestroy(controller);
}

void EngineTest::refusesWhatItCannotLoad_data()
{
    QTest::addColumn<QString>("library");
    QTest::newRow("missing library") << QString(LIRAFON_BIN_DIR "/data/no-such-app.so");
    // This file exists, so the refusal has to come from the missing entry symbol and not from a
    // missing file as in the row above.
    QTest::newRow("library without the entry") << QString(LIRAFON_BIN_DIR "/liblirafon_runtime.so");
}

void EngineTest::refusesWhatItCannotLoad()
{
    QFETCH(QString, library);
    EngineProject project = projectFor(library);
    QVERIFY(!LirafonEngineCreate(&project.describe()));
}

void EngineTest::refusesAViewItCannotMake()
{
    EngineProject project = projectFor(QStringLiteral(TEST_ENTRY_LIBRARY));
    LirafonEngineRef engine = LirafonEngineCreate(&project.describe());
    QVERIFY(engine);
    QVERIFY(!LirafonViewControllerCreate(0, 480, engine)); // and the engine is released with it
}

void EngineTest::handsOutOneRegistrarPerPlugin()
{
    EngineProject project = projectFor(QStringLiteral(TEST_ENTRY_LIBRARY));
    LirafonViewControllerRef controller = LirafonViewControllerCreate(640, 480, LirafonEngineCreate(&project.describe()));
    LirafonEngineRef engine = LirafonViewControllerGetEngine(controller);
    LirafonPluginRegistrarRef first = LirafonEngineGetRegistrarForPlugin(engine, "share");
    // Asking again with the same name must give the same pointer, while another name gives a
    // different one.
    QCOMPARE(LirafonEngineGetRegistrarForPlugin(engine, "share"), first);
    QVERIFY(LirafonEngineGetRegistrarForPlugin(engine, "battery") != first);
    QCOMPARE(lirafon::PluginRegistrar::from(first)->name(), QStringLiteral("share"));
    QCOMPARE(lirafon::PluginRegistrar::from(first)->view(), viewOf(controller));
    QVERIFY(LirafonViewGetNativeWindow(LirafonViewControllerGetView(controller)));
    LirafonViewControllerDestroy(controller);
}

void EngineTest::startsTheRealApplicationLibrary()
{
    // The service holds its configuration back, so the client stays on its splash page throughout.
    lirafon::test::FakeServiceProcess service;
    // The delay of 60000 ms is far longer than the waits below, which give up after five seconds
    // by default. It is set before the engine is created, so that the client's first request
    // already meets it.
    service.control(QStringLiteral("delay"), {{QStringLiteral("path"), QStringLiteral("/app/config")},
                                              {QStringLiteral("ms"), 60000}});
    qputenv("LIRAFON_SITE_URL", service.siteUrl().toUtf8());
    EngineProject project = projectFor(QStringLiteral(LIRAFON_BIN_DIR "/data/app.so"));
    project.assetsPath = LIRAFON_ASSETS_DIR;
    LirafonViewControllerRef controller = LirafonViewControllerCreate(1280, 720, LirafonEngineCreate(&project.describe()));
    QVERIFY(controller);
    LirafonEngineRef engine = LirafonViewControllerGetEngine(controller);
    // Done before the event loop first runs, and so before the application's entry is called.
    RegisterNativePlugins(engine);
    QQuickView* view = viewOf(controller);
    bool shownWithoutContent = false;
    // The flag only ever turns on, so a single showing without a root object is remembered even if
    // content follows at once.
    QObject::connect(view, &QWindow::visibleChanged, view,
                     [&shownWithoutContent, view](bool visible) { shownWithoutContent |= visible && !view->rootObject(); });
    ShowingFrameCounter counter;
    counter.view = LirafonViewControllerGetView(controller);
    LirafonEngineSetNextFrameCallback(engine, ShowingFrameCounter::countAndShow, &counter);
    LirafonViewControllerForceRedraw(controller);

    // The test never shows the view itself; that happens in countAndShow, so visibility also
    // proves that the first frame was reported.
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(counter.frames, 1);
    // Nothing showed the window before the engine had the root view's frame.
    QVERIFY(!shownWithoutContent);
    QCOMPARE(view->rootObject()->objectName(), QStringLiteral("corvanaApp"));
    QCOMPARE(view->title(), QStringLiteral("لیرا فون"));
    // The controller was created with a height of 720, so this also checks that the view did not
    // simply keep the size it was given.
    QCOMPARE(view->size(), QSize(1280, 800));

    // The splash's first frame waits only for the fonts it draws with; the icons and the other
    // weights follow once it is on screen.
    const QString icons = QStringLiteral("Material Icons Round");
    QVERIFY(counter.familiesAtFirstFrame.contains(QStringLiteral("Poppins")));
    QVERIFY(counter.familiesAtFirstFrame.contains(QStringLiteral("Vazirmatn")));
    QVERIFY(!counter.familiesAtFirstFrame.contains(icons));
    QTRY_VERIFY(QFontDatabase::families().contains(icons));
    QVERIFY(QFontDatabase::styles(QStringLiteral("Vazirmatn")).contains(QStringLiteral("SemiBold")));
    LirafonViewControllerDestroy(controller);
    // The variable belongs to the whole process and would otherwise reach whatever runs after this
    // test.
    qunsetenv("LIRAFON_SITE_URL");
}

LIRAFON_TEST_MAIN(EngineTest)
#include "tst_engine.moc"
