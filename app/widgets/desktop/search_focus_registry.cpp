/*
 * Keeps the fields in the order they registered and focuses the last.
 */
#include "search_focus_registry.h"

namespace lirafon {

void SearchFocusRegistry::add(QQuickItem* field)
{
    if (field)
        m_fields.append(field);
}

void SearchFocusRegistry::unregister(QQuickItem* field)
{
    m_fields.removeAll(field);
}

void SearchFocusRegistry::requestFocus()
{
    // A destroyed field leaves a null QPointer, which last() could otherwise return.
    m_fields.removeAll(nullptr);
    if (!m_fields.isEmpty())
        m_fields.last()->forceActiveFocus(Qt::ShortcutFocusReason);
}

} // namespace lirafon
