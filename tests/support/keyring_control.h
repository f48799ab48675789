// Locks and unlocks the login keyring of the private keyring session that with_keyring.sh starts,
// as the desktop does when a session locks and at sign-in: a locked keyring makes every read of
// the client's secure store ask to unlock it.
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace lirafon::test {

// A secret as the Secret Service carries it: (session, parameters, value, content type).
struct KeyringSecret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

} // namespace lirafon::test

Q_DECLARE_METATYPE(lirafon::test::KeyringSecret)

namespace lirafon::test {

inline QDBusArgument& operator<<(QDBusArgument& argument, const KeyringSecret& secret)
{
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument& operator>>(const QDBusArgument& argument, KeyringSecret& secret)
{
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

namespace keyring {
inline const QString kService = QStringLiteral("org.freedesktop.secrets");
inline const QString kRoot = QStringLiteral("/org/freedesktop/secrets");
inline const QString kLogin = QStringLiteral("/org/freedesktop/secrets/collection/login");
// The password with_keyring.sh unlocks the keyring with.
inline constexpr char kPassword[] = "lirafon-test";
} // namespace keyring

// Whether the login keyring is locked; false also when it cannot be asked.
inline bool keyringLocked()
{
    QDBusInterface collection(keyring::kService, keyring::kLogin, QStringLiteral("org.freedesktop.Secret.Collection"));
    return collection.property("Locked").toBool();
}

inline bool lockKeyring()
{
    QDBusInterface service(keyring::kService, keyring::kRoot, QStringLiteral("org.freedesktop.Secret.Service"));
    const QDBusMessage reply =
        service.call(QStringLiteral("Lock"), QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(keyring::kLogin)}));
    return reply.type() == QDBusMessage::ReplyMessage && keyringLocked();
}

// Unlocks it with its password, without a prompt.
inline bool unlockKeyring()
{
    qDBusRegisterMetaType<KeyringSecret>();
    QDBusInterface service(keyring::kService, keyring::kRoot, QStringLiteral("org.freedesktop.Secret.Service"));
    const QDBusMessage opened =
        service.call(QStringLiteral("OpenSession"), QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString())));
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() < 2)
        return false;
    const auto session = qdbus_cast<QDBusObjectPath>(opened.arguments().at(1));
    QDBusInterface internal(keyring::kService, keyring::kRoot,
                            QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"));
    const KeyringSecret secret{session, {}, QByteArray(keyring::kPassword), QStringLiteral("text/plain")};
    const QDBusMessage reply = internal.call(QStringLiteral("UnlockWithMasterPassword"), QVariant::fromValue(QDBusObjectPath(keyring::kLogin)),
                                             QVariant::fromValue(secret));
    return reply.type() == QDBusMessage::ReplyMessage && !keyringLocked();
}

} // namespace lirafon::test
