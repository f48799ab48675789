// One tab of a page that shows its bodies under a tab bar (an artist's page, a term's): its label
// and the kind of body it shows, which the page names.
#pragma once

#include <QObject>
#include <QString>

namespace lirafon {

struct PageTab {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString kind MEMBER kind)

public:
    QString label;
    QString kind;

    bool operator==(const PageTab&) const = default;
};

} // namespace lirafon
