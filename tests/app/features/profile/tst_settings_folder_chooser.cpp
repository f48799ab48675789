// The download folder row with the real file selector plug-in, whose chooser is a portal on the
// test's own session bus: the folder the user chooses there becomes the download folder, and a
// cancelled chooser changes nothing; a desktop without one offers Qt's own folder dialog instead.
#include "settings_window.h"

#include "fake_file_portal.h"

#include "core/config/user_preferences.h"
#include "services/download/download_holders.h"

#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

#include <QTemporaryDir>
#include <QUrl>

extern "C" void FileSelectorPluginRegisterWithRegistrar(LirafonPluginRegistrarRef registrar);

using namespace lirafon;
using namespace lirafon::test;

class SettingsFolderChooserTest : public QObject, private SettingsTestBase {
    Q_OBJECT

private:
    std::unique_ptr<PluginRegistrar> m_registrar;

private slots:
    void initTestCase()
    {
        // The test's own bus, which has no keychain: the secure store fails there as it does
        // where the bus leads nowhere.
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        m_service = startServiceForClients();
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
        m_registrar = std::make_unique<PluginRegistrar>(QString::fromLatin1(plugins::kFileSelector), nullptr);
        FileSelectorPluginRegisterWithRegistrar(m_registrar->ref());
    }
    void cleanupTestCase()
    {
        Channels::instance().setHandler(QString::fromLatin1(plugins::kFileSelector), nullptr);
        m_service.reset();
    }
    void init() { resetService(*m_service); }
    void cleanup() { closeWindow(); }

    void theChosenFolderBecomesTheDownloadFolder_data()
    {
        QTest::addColumn<bool>("portal");
        QTest::addColumn<uint>("response");
        QTest::newRow("chosen") << true << 0u;
        QTest::newRow("cancelled") << true << 1u;
        QTest::newRow("no portal, chosen in Qt's dialog") << false << 0u;
        QTest::newRow("no portal, Qt's dialog cancelled") << false << 1u;
    }
    void theChosenFolderBecomesTheDownloadFolder()
    {
        QFETCH(bool, portal);
        QFETCH(uint, response);
        QTemporaryDir chosen;
        const QString folder = chosen.path() + QStringLiteral("/دانلودهای من");
        QVERIFY(QDir().mkpath(folder));
        std::unique_ptr<FakeFilePortal> chooser;
        if (portal) {
            chooser = std::make_unique<FakeFilePortal>();
            chooser->setAnswer({response, {QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded)}, false, false, false});
        }
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/settings/downloads"), QSize(480, 1100));
        AccountWindow& window = *m_window;
        const QString before = subtitle(QStringLiteral("desktopFolderTile"));
        window.click(QStringLiteral("changeFolderButton"));
        if (portal) {
            QTRY_COMPARE(chooser->requests().size(), 1);
            QCOMPARE(chooser->requests().first().options.value(QStringLiteral("directory")).toBool(), true);
        } else {
            // Without the desktop's chooser, Qt's own folder dialog opens over the window.
            QObject* dialog = nullptr;
            QTRY_VERIFY((dialog = window.window->view().findChild<QObject*>(QStringLiteral("cvFileDialog"))) != nullptr);
            QTRY_VERIFY(dialog->property("visible").toBool());
            if (response == 0) {
                QVERIFY(dialog->setProperty("selectedFolder", QUrl::fromLocalFile(folder)));
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                QMetaObject::invokeMethod(dialog, "reject");
            }
        }
        if (response != 0) {
            QTest::qWait(300);
            QVERIFY(!window.services->preferences->containsKey(QStringLiteral("cv_desktop_download_dir")));
            QCOMPARE(subtitle(QStringLiteral("desktopFolderTile")), before);
            return;
        }
        QTRY_COMPARE(window.services->preferences->getString(QStringLiteral("cv_desktop_download_dir")),
                     std::optional<QString>(folder));
        QTRY_COMPARE(window.services->downloadService->currentDesktopDir(), folder);
        QTRY_COMPARE(subtitle(QStringLiteral("desktopFolderTile")), folder);
        QTRY_COMPARE(snackBar(), QStringLiteral("دانلودهای تازه در پوشهٔ انتخابی ذخیره می‌شوند."));
    }
};

LIRAFON_TEST_MAIN(SettingsFolderChooserTest)
#include "tst_settings_folder_chooser.moc"
