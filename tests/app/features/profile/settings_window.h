// Helpers for the settings pages' tests: the demo configuration with changes, and the rows of a
// page found by name, top to bottom.
#pragma once

#include "../account_window.h"
#include "client_harness.h"

#include <QFile>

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

// Whether the sheet or dialog of that name is open (they live in the window's overlay as popups,
// which are no items).
inline bool sheetOpen(AccountWindow& window, const QString& name)
{
    const QList<QObject*> sheets = window.window->view().contentItem()->findChildren<QObject*>(name);
    return std::ranges::any_of(sheets, [](const QObject* sheet) { return sheet->property("opened").toBool(); });
}

// Every shown item under `inside` with that name.
inline QList<QQuickItem*> shownUnder(QQuickItem* inside, const QString& name)
{
    QList<QQuickItem*> found;
    if (!inside || !inside->isVisible())
        return found;
    if (inside->objectName() == name)
        found.append(inside);
    for (QQuickItem* child : inside->childItems())
        found.append(shownUnder(child, name));
    return found;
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
    for (QQuickItem* segment : shownUnder(row, QStringLiteral("choiceSegment"))) {
        if (AccountWindow::find(segment, QStringLiteral("choiceSegmentLabel"))->property("text").toString() == label)
            return segment;
    }
    return nullptr;
}

// The labels of a choice row's segments, and the label of the selected one.
inline QStringList segmentLabels(QQuickItem* row)
{
    QStringList labels;
    for (QQuickItem* segment : shownUnder(row, QStringLiteral("choiceSegment")))
        labels.append(AccountWindow::find(segment, QStringLiteral("choiceSegmentLabel"))->property("text").toString());
    return labels;
}
inline QString selectedSegment(QQuickItem* row)
{
    for (QQuickItem* segment : shownUnder(row, QStringLiteral("choiceSegment"))) {
        if (segment->property("isSelected").toBool())
            return AccountWindow::find(segment, QStringLiteral("choiceSegmentLabel"))->property("text").toString();
    }
    return {};
}

} // namespace lirafon::test
