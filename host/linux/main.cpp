// The program on Linux: the host's start-up with Qt's own window as the main window. The engine's
// view is that window; it is created hidden and shown when the engine presents its first frame.
#include "../common/engine_project.h"
#include "../common/native_plugins.h"

#include <lirafon/identity.h>

#include <QCoreApplication>

namespace {

constexpr int kLogicalWidth = 1280;
constexpr int kLogicalHeight = 720;

void showWhenFirstFramePresented(void* view)
{
    LirafonViewShow(static_cast<LirafonViewRef>(view));
}

} // namespace

int main(int argc, char** argv)
{
    // Qt names the data folder after these, as the version resource does on Windows.
    QCoreApplication::setOrganizationName(QStringLiteral(LIRAFON_COMPANY_NAME));
    QCoreApplication::setApplicationName(QStringLiteral(LIRAFON_PRODUCT_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(LIRAFON_VERSION));

    EngineProject project = EngineProject::forDataFolder("data");
    for (int i = 1; i < argc; ++i)
        project.entrypointArguments.emplace_back(argv[i]);

    LirafonEngineRef engine = LirafonEngineCreate(&project.describe());
    if (!engine)
        return 1;

    const double scale = LirafonGetDpiForMonitor(nullptr) / 96.0;
    LirafonViewControllerRef controller =
        LirafonViewControllerCreate(int(kLogicalWidth * scale), int(kLogicalHeight * scale), engine);
    if (!controller)
        return 1;
    engine = LirafonViewControllerGetEngine(controller);

    RegisterNativePlugins(engine);
    LirafonEngineSetNextFrameCallback(engine, showWhenFirstFramePresented, LirafonViewControllerGetView(controller));
    LirafonViewControllerForceRedraw(controller);

    const int exitCode = LirafonEngineRunEventLoop(engine);
    LirafonViewControllerDestroy(controller);
    return exitCode;
}
