// What the download widget tests share: the fake service for the whole run and, for each case, the
// client's real services signed in on it, a window over them and a download database emptied first.
#pragma once

#include "../qml_window.h"
#include "client_harness.h"

namespace lirafon::test {

class DownloadWindowTest {
protected:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;

    QmlWindow& window() { return *m_window; }
    DownloadDb& db() { return *m_services->downloadDb; }
    QQuickItem* find(const QString& name) { return QmlWindow::find(window().view().contentItem(), name); }
    // The entry of the shown menu or sheet of that kind.
    QQuickItem* entry(const QString& kind)
    {
        return QmlWindow::findWhere(window().view().contentItem(),
                                    [&](QQuickItem* item) { return item->property("entry").toString() == kind; });
    }

    // Shows the page in an 800 x 900 window over a fresh client, with the download database
    // emptied first unless it is to stay as the case left its file.
    void open(const QByteArray& page, bool emptied = true)
    {
        m_services = startClientServices();
        saveOpenedSession(*m_service, *m_services->tokens);
        std::vector<Override> overrides = m_services->overrides();
        overrides.push_back(routerWithoutRedirect());
        m_window = std::make_unique<QmlWindow>(std::move(overrides));
        // The database file outlives a case's client: each case starts from none.
        if (emptied) {
            await(db().clear());
            for (const DownloadFolderRow& folder : await(db().watchFolders()->first()))
                await(db().deleteFolder(folder.id));
        }
        QVERIFY(window().show(page, QSize(800, 900)));
    }
    // The window and client go before the next case; the service forgets what the case did.
    void close()
    {
        m_window.reset();
        m_services.reset();
        m_service->reset();
    }
};

} // namespace lirafon::test
