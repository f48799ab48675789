#pragma once

#include "holder_registry.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>

#include <memory>
#include <optional>

namespace lirafon {

class ProviderContainer;

// Lets the Holder items of `engine` reach `container`; call it before loading QML that uses them.
void attachContainer(QQmlEngine& engine, ProviderContainer& container);
// The container attached to `engine`, or null; for QML singletons that hand out a holder's value.
ProviderContainer* attachedContainer(const QQmlEngine* engine);

// A QML item's subscription to one holder, found by its registered name (and key, for a family):
//   Holder { id: sections; provider: "homeSectionsProvider"; key: page.widthClass }
// It exposes the holder's value, whether it is loading, the message of its failure, and for a
// controller holder the controller object with its operations. The subscription keeps the holder
// alive and ends when the item is destroyed.
class Holder : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY providerChanged)
    // The key and the value are those of whichever holder is named, of any type.
    Q_PROPERTY(QVariant key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY stateChanged)
    // Whether there is a value, without turning it into a script value: a long list is converted
    // whole on every read of `value`.
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY stateChanged)
    // The value when it is text, else "", without turning it into a script value: a script string
    // counts its whole length toward the script heap, so each read of a text of megabytes (a long
    // lyric) through `value` sets off a garbage collection on the UI thread.
    Q_PROPERTY(QString text READ text NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    // The failure's own message for the user, "" when it carries none: for a view whose text for
    // such a failure is not the general one.
    Q_PROPERTY(QString ownError READ ownError NOTIFY stateChanged)
    Q_PROPERTY(QObject* controller READ controller NOTIFY stateChanged)

public:
    explicit Holder(QObject* parent = nullptr);
    ~Holder() override;

    QString provider() const { return m_provider; }
    void setProvider(const QString& provider);
    QVariant key() const { return m_key; }
    void setKey(const QVariant& key);
    QVariant value();
    bool hasValue();
    QString text();
    bool loading();
    QString error();
    QString ownError();
    QObject* controller() const { return m_controller; }

    // Reloads the holder (the retry of an error view, pull to refresh); the previous value stays
    // readable until the new one arrives.
    Q_INVOKABLE void refresh();
    // The same as refresh(), under the name the holders' own API uses.
    Q_INVOKABLE void invalidate();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void providerChanged();
    void keyChanged();
    void stateChanged();

protected:
    // The subscription, or null while there is none (no provider, a family without its key).
    HolderLink* link() const { return m_link.get(); }

private:
    void resubscribe();
    std::unique_ptr<HolderLink> subscribe();
    void forgetState();
    const HolderStatus& status();

    QString m_provider;
    QVariant m_key;
    std::unique_ptr<HolderLink> m_link;
    std::optional<QVariant> m_value;
    std::optional<HolderStatus> m_status;
    QPointer<QObject> m_controller;
    bool m_complete = false;
};

} // namespace lirafon
