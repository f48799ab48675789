#include <lirafon/media_library.h>

#include <QLibrary>

namespace lirafon::media_library {

namespace {

QLibrary& library()
{
    // Kept for the life of the process: the player's handles outlive any one caller.
    static QLibrary* opened = [] {
        auto* mpv = new QLibrary(QStringLiteral("mpv"), 2);
        mpv->setLoadHints(QLibrary::PreventUnloadHint);
        mpv->load();
        return mpv;
    }();
    return *opened;
}

} // namespace

QFunctionPointer resolve(const char* symbol)
{
    QLibrary& mpv = library();
    return mpv.isLoaded() ? mpv.resolve(symbol) : nullptr;
}

} // namespace lirafon::media_library
