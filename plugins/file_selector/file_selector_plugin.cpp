// File and folder choices through the desktop's own chooser, reached over the XDG desktop portal,
// so the program needs no toolkit of another desktop and a sandboxed one gets access to what the
// user chose.
//   openFile({extensions: [names without the dot]}) -> the chosen file's local path, null when none
//   getDirectoryPath() -> the chosen folder's local path, null when none
// Cancelling or dismissing the chooser, or choosing what is not a local file, answers null; both
// fail with "not_available" when the session bus has no file chooser portal.
#include "portal_file_chooser.h"

#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

#include <QGuiApplication>
#include <QPointer>

namespace {

class FileSelectorChannel : public lirafon::ChannelHandler {
public:
    FileSelectorChannel(QString name, QQuickWindow* view) : m_name(std::move(name)), m_view(view) {}

    QCoro::Task<QVariant> call(QString method, QVariant arguments) override
    {
        lirafon::file_selector::FileChoice choice;
        if (method == QLatin1String("getDirectoryPath"))
            choice.directory = true;
        else if (method == QLatin1String("openFile"))
            choice.extensions = arguments.toMap().value(QStringLiteral("extensions")).toStringList();
        else
            throw lirafon::ChannelError::unknownMethod(m_name, method);
        choice.parentWindow = parentWindow();
        choice.title = QGuiApplication::applicationDisplayName();
        auto choosing = lirafon::file_selector::choose(std::move(choice));
        const QString path = co_await choosing;
        co_return path.isEmpty() ? QVariant() : QVariant(path);
    }

private:
    // The chooser is placed over the program's window where the portal can name it.
    QString parentWindow() const
    {
        if (!m_view || QGuiApplication::platformName() != QLatin1String("xcb"))
            return {};
        return QStringLiteral("x11:%1").arg(m_view->winId(), 0, 16);
    }

    QString m_name;
    QPointer<QQuickWindow> m_view;
};

} // namespace

LIRAFON_PLUGIN_ENTRY(FileSelectorPluginRegisterWithRegistrar)
{
    auto* plugin = lirafon::PluginRegistrar::from(registrar);
    plugin->setHandler(std::make_shared<FileSelectorChannel>(plugin->name(), plugin->view()));
}
