// The window a frame benchmark measures: a page made from QML text in a view of the given size.
#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <cstdio>
#include <memory>

namespace lirafon::bench {

// A view of the engine holding the page made from `qml` with `properties`, not shown yet; none,
// with the errors printed, when the page cannot be made. The page is made inside the sized view, so
// that what it decides by its window's size it decides once, as the client's pages do.
inline std::unique_ptr<QQuickView> pageView(QQmlEngine& engine, const QByteArray& qml, const QVariantMap& properties = {},
                                            QSize size = QSize(1280, 800))
{
    auto view = std::make_unique<QQuickView>(&engine, nullptr);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(size);
    auto* component = new QQmlComponent(&engine, view.get());
    component->setData(qml, QUrl(QStringLiteral("qrc:/bench/Page.qml")));
    QObject* made = component->beginCreate(engine.rootContext());
    if (!made) {
        std::fprintf(stderr, "%s\n", qPrintable(component->errorString()));
        return nullptr;
    }
    auto* root = qobject_cast<QQuickItem*>(made);
    if (!root) {
        component->completeCreate();
        delete made;
        std::fprintf(stderr, "the page is not an item\n");
        return nullptr;
    }
    component->setInitialProperties(root, properties);
    root->setSize(size);
    root->setParentItem(view->contentItem());
    component->completeCreate();
    view->setContent(QUrl(), component, root);
    return view;
}

} // namespace lirafon::bench
