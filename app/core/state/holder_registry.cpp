/*
 * Maps the names QML uses to the entries that subscribe to holders, and maps a definition back to
 * its name for messages.
 */
#include "holder_registry.h"

#include <QtGlobal>

#include <unordered_map>

namespace lirafon {

namespace {

std::unordered_map<QString, HolderRegistry::Entry>& entries()
{
    // Created on first use, so it exists whenever add() is first called.
    static std::unordered_map<QString, HolderRegistry::Entry> registered;
    return registered;
}

} // namespace

void HolderRegistry::add(const QString& name, Entry entry)
{
    // emplace() leaves an existing entry untouched, so without assertions the first registration
    // of a name stays.
    const bool added = entries().emplace(name, std::move(entry)).second;
    Q_ASSERT_X(added, "HolderRegistry::add", "two holders registered under one name");
    Q_UNUSED(added);
}

const HolderRegistry::Entry* HolderRegistry::find(const QString& name)
{
    const auto found = entries().find(name);
    return found == entries().end() ? nullptr : &found->second;
}

QString HolderRegistry::describe(const detail::DefinitionBase* identity)
{
    for (const auto& [name, entry] : entries()) {
        if (entry.identity() == identity)
            return name;
    }
    return QStringLiteral("an unnamed holder");
}

} // namespace lirafon
