// Which ticket the desktop view of the tickets shows beside the list: the one the user chose while
// it is listed, else the first listed, else none. Falling back leaves the choice as it was, so
// the chosen ticket is shown again when it comes back to the list.
#pragma once

#include "core/state/screen_state.h"

#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace lirafon {

class TicketSelection : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectedChanged)
    // The shown ticket's id; meaningless without a selection.
    Q_PROPERTY(double selectedId READ selectedId NOTIFY selectedChanged)

public:
    explicit TicketSelection(QObject* parent = nullptr);

    bool hasSelection() const { return m_selected.has_value(); }
    double selectedId() const { return m_selected ? double(*m_selected) : 0; }

    Q_INVOKABLE void choose(double ticketId);

signals:
    void selectedChanged();

protected:
    void opened() override;

private:
    void update();

    std::optional<qint64> m_chosen;
    std::optional<qint64> m_selected;
    ProviderSubscription m_tickets;
};

} // namespace lirafon
