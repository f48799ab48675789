// The QML engine of a test program that links the foundation alone (core, data and providers),
// prepared as the program prepares its own for those areas: their holders and their modules.
#pragma once

#include "core/core_holders.h"
#include "providers/catalog_holders.h"
#include "providers/provider_holders.h"

#include <QQmlEngine>

#include <mutex>

namespace lirafon::test {

inline void prepareQmlEngine(QQmlEngine& engine)
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        registerCoreHolders();
        registerProviderHolders();
        registerCatalogHolders();
    });
    // Qt 6.4 looks for modules compiled into a library only under this prefix if told so.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

} // namespace lirafon::test
