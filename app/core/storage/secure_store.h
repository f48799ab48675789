// The platform's secure key-value store (the Secret Service on Linux, the user's protected
// credential store on Windows) through QtKeychain. Every operation may fail; none falls back to
// a plain file.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace lirafon {

class SecureStoreOpening;

class SecureStore {
public:
    // Entries live under this service name; see serviceNameFor.
    explicit SecureStore(QString serviceName);

    // A service name private to one data folder, so that tests, the demo and a real installation
    // never share entries.
    static QString serviceNameFor(const QString& dataFolder);

    struct ReadResult {
        bool failed = false;          // the store could not be used
        std::optional<QString> value; // none when there is no such entry
    };

    QCoro::Task<ReadResult> read(QString key) const;
    // Both answer whether the store carried the operation out.
    QCoro::Task<bool> write(QString key, QString value) const;
    QCoro::Task<bool> remove(QString key) const;

    const QString& serviceName() const { return m_serviceName; }

    // A held store leaves the platform's store alone, and so its libraries unloaded, until open()
    // is called: operations started meanwhile wait for it. A store is open unless held.
    void hold();
    void open();

private:
    QString m_serviceName;
    // Present while the store is held.
    std::shared_ptr<SecureStoreOpening> m_opening;
};

} // namespace lirafon
