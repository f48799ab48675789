// The window a frame benchmark measures: a page made from QML text in a 1280 x 800 view.
#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <cstdio>
#include <memory>

namespace lirafon::bench {

// A view of the engine holding the page made from `qml` with `properties`, not shown yet; none,
// with the errors printed, when the page cannot be made.
inline std::unique_ptr<QQuickView> pageView(QQmlEngine& engine, const QByteArray& qml, const QVariantMap& properties = {})
{
    auto view = std::make_unique<QQuickView>(&engine, nullptr);
    auto* component = new QQmlComponent(&engine, view.get());
    component->setData(qml, QUrl(QStringLiteral("qrc:/bench/Page.qml")));
    auto* root = qobject_cast<QQuickItem*>(component->createWithInitialProperties(properties));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component->errorString()));
        return nullptr;
    }
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setContent(QUrl(), component, root);
    view->resize(1280, 800);
    return view;
}

} // namespace lirafon::bench
