// The key-value preference store: one JSON file in the application's data folder, read once when
// the store opens and rewritten atomically on every change. It holds settings, never secrets, but
// also the signed-in user's record, so only the user may read the file and its folder.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

namespace lirafon {

// A change that could not be written to disk; the value is kept in memory for this run.
class PreferenceWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PreferenceStore {
public:
    // Opens the store kept in the given file; a missing or unreadable file starts it empty.
    explicit PreferenceStore(QString filePath);

    // The process's one store, in the application's data folder (opened on first use).
    static std::shared_ptr<PreferenceStore> shared();
    static QString defaultFilePath();

    // A value of the asked type, or none when the key is absent or holds another type.
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QString> getString(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;
    bool containsKey(const QString& key) const { return m_values.contains(key); }

    // Each change takes effect in memory at once, then is written; a failed write throws
    // PreferenceWriteError.
    void setBool(const QString& key, bool value);
    void setInt(const QString& key, qint64 value);
    void setDouble(const QString& key, double value);
    void setString(const QString& key, const QString& value);
    void setStringList(const QString& key, const QStringList& value);
    void remove(const QString& key);

    const QString& filePath() const { return m_filePath; }

private:
    void put(const QString& key, const QJsonValue& value);
    void save() const;

    QString m_filePath;
    QJsonObject m_values;
};

} // namespace lirafon
