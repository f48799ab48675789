// The visualizer styles for the QML: their texts, the parsing of a stored or given name, and the
// stored choice.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

namespace lirafon {

class VizStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(int none READ none CONSTANT)

public:
    using QObject::QObject;

    int count() const;
    int none() const { return 0; }

    Q_INVOKABLE QString label(int style) const;
    Q_INVOKABLE QString description(int style) const;
    // A style by a name given to a page: none for a missing or empty name, the style of exactly
    // that name, or auroraGlow. A QVariant: a page's argument may be missing or of any type.
    Q_INVOKABLE int parse(const QVariant& name) const;
    // The stored style, read once.
    Q_INVOKABLE int stored() const;
    // Publishes the style and stores it.
    Q_INVOKABLE void choose(int style) const;
};

} // namespace lirafon
