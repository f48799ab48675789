// Helpers for the settings pages' tests: the demo configuration with changes, the rows of a page
// found by name, top to bottom, and a base holding the service, the window over it and the
// platform's folder chooser and file manager as the pages reach them.
#pragma once

#include "../account_window.h"
#include "client_harness.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <algorithm>

namespace lirafon::test {

// The demo's fixture `name`, read from its file.
inline QJsonObject demoFixture(const QString& name)
{
    QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/") + name + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no demo fixture %s", qPrintable(name));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The demo configuration with `block`'s keys replaced in its block `name` ("features", "legal", …).
inline void serveConfigBlock(FakeServiceProcess& service, const QString& name, const QJsonObject& block)
{
    QJsonObject config = demoFixture(QStringLiteral("app_config"));
    QJsonObject changed = config.value(name).toObject();
    for (auto it = block.begin(); it != block.end(); ++it)
        changed.insert(it.key(), it.value());
    config.insert(name, changed);
    serveFixture(service, QStringLiteral("app_config"), config);
}

// The demo's users with the first account's user record changed by `changes`.
inline void serveDemoUser(FakeServiceProcess& service, const QJsonObject& changes)
{
    QJsonObject users = demoFixture(QStringLiteral("users"));
    QJsonArray accounts = users.value(QStringLiteral("accounts")).toArray();
    QJsonObject account = accounts.at(0).toObject();
    QJsonObject user = account.value(QStringLiteral("user")).toObject();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        user.insert(it.key(), it.value());
    account.insert(QStringLiteral("user"), user);
    accounts.replace(0, account);
    users.insert(QStringLiteral("accounts"), accounts);
    serveFixture(service, QStringLiteral("users"), users);
}

// Whether the sheet or dialog of that name is open (they live in the window's overlay as popups,
// which are no items).
inline bool sheetOpen(AccountWindow& window, const QString& name)
{
    const QList<QObject*> sheets = window.window->view().contentItem()->findChildren<QObject*>(name);
    return std::ranges::any_of(sheets, [](const QObject* sheet) { return sheet->property("opened").toBool(); });
}

// Which of `names` are shown, top to bottom.
inline QStringList shownInOrder(AccountWindow& window, const QStringList& names)
{
    QList<QQuickItem*> items;
    for (const QString& name : names) {
        if (QQuickItem* item = window.find(name))
            items.append(item);
    }
    std::ranges::stable_sort(items, {}, [](const QQuickItem* item) { return item->mapToScene({0, 0}).y(); });
    QStringList shown;
    for (const QQuickItem* item : items)
        shown.append(item->objectName());
    return shown;
}

// The segment of a choice row whose label reads `label`.
inline QQuickItem* segmentOf(QQuickItem* row, const QString& label)
{
    for (QQuickItem* segment : QmlWindow::findAll(row, QStringLiteral("choiceSegment"))) {
        if (AccountWindow::find(segment, QStringLiteral("choiceSegmentLabel"))->property("text").toString() == label)
            return segment;
    }
    return nullptr;
}

// The labels of a choice row's segments, and the label of the selected one.
inline QStringList segmentLabels(QQuickItem* row)
{
    QStringList labels;
    for (QQuickItem* segment : QmlWindow::findAll(row, QStringLiteral("choiceSegment")))
        labels.append(AccountWindow::find(segment, QStringLiteral("choiceSegmentLabel"))->property("text").toString());
    return labels;
}
inline QString selectedSegment(QQuickItem* row)
{
    for (QQuickItem* segment : QmlWindow::findAll(row, QStringLiteral("choiceSegment"))) {
        if (segment->property("isSelected").toBool())
            return AccountWindow::find(segment, QStringLiteral("choiceSegmentLabel"))->property("text").toString();
    }
    return {};
}

// What both settings test classes share. The folder chooser answers `m_pickedFolder` ("" for a
// cancelled choice); the file manager records the folders it is asked to show, only when they exist.
class SettingsTestBase {
protected:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AccountWindow> m_window;
    QStringList m_openedFolders;
    QString m_pickedFolder;

    QQuickItem* row(const QString& name)
    {
        QQuickItem* found = nullptr;
        [&] { QTRY_VERIFY((found = m_window->find(name)) != nullptr); }();
        return found;
    }
    QString subtitle(const QString& name) { return row(name)->property("subtitle").toString(); }
    QString snackBar() { return m_window->text(QStringLiteral("cvSnackBarText")); }

    void startServiceAndChannels()
    {
        m_service = startServiceForClients();
        auto launcher = std::make_shared<MethodChannel>(QString::fromLatin1(plugins::kUrlLauncher));
        launcher->on(QStringLiteral("openFolder"), [this](const QVariant& arguments) -> QVariant {
            const QString path = arguments.toMap().value(QStringLiteral("path")).toString();
            if (QDir(path).exists())
                m_openedFolders.append(path);
            return true;
        });
        Channels::instance().setHandler(QString::fromLatin1(plugins::kUrlLauncher), launcher);
        auto chooser = std::make_shared<MethodChannel>(QString::fromLatin1(plugins::kFileSelector));
        chooser->on(QStringLiteral("getDirectoryPath"), [this](const QVariant&) -> QVariant {
            return m_pickedFolder.isEmpty() ? QVariant() : QVariant(m_pickedFolder);
        });
        Channels::instance().setHandler(QString::fromLatin1(plugins::kFileSelector), chooser);
    }
    void closeWindow()
    {
        m_window.reset();
        m_openedFolders.clear();
        m_pickedFolder.clear();
    }
};

} // namespace lirafon::test
