/*
 * Holds the preferences as one JSON object in memory, read from the file once at construction and
 * written back whole on a change. Getters look only at memory and return none for a missing key or
 * a value of another type. Setters go through put, which changes memory before saving, so a save
 * that throws leaves the new value in memory but not on disk.
 */
#include "preference_store.h"

#include "private_files.h"

#include "core/utils/whole_number.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace lirafon {

PreferenceStore::PreferenceStore(QString filePath) : m_filePath(std::move(filePath))
{
    removeUnfinishedReplacements(m_filePath);
    QFile file(m_filePath);
    // A missing file or one that does not parse gives an empty store, not an error.
    if (file.open(QIODevice::ReadOnly))
        m_values = QJsonDocument::fromJson(file.readAll()).object();
}

QString PreferenceStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences.json");
}

std::shared_ptr<PreferenceStore> PreferenceStore::shared()
{
    // Built on the first call. The path depends on the application's name, so that must be set
    // before.
    static const auto store = std::make_shared<PreferenceStore>(defaultFilePath());
    return store;
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const
{
    const QJsonValue value = m_values.value(key);
    return value.isBool() ? std::optional(value.toBool()) : std::nullopt;
}

std::optional<qint64> PreferenceStore::getInt(const QString& key) const
{
    const QJsonValue value = m_values.value(key);
    // JSON has a single number type, so a value stored by setInt can also be read by getDouble.
    return value.isDouble() ? wholeNumber(value.toDouble()) : std::nullopt;
}

std::optional<double> PreferenceStore::getDouble(const QString& key) const
{
    const QJsonValue value = m_values.value(key);
    return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
}

std::optional<QString> PreferenceStore::getString(const QString& key) const
{
    const QJsonValue value = m_values.value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

std::optional<QStringList> PreferenceStore::getStringList(const QString& key) const
{
    const QJsonValue value = m_values.value(key);
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        // One item of another type rejects the whole list: ["a", 1] gives none, while [] gives an
        // empty list.
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

void PreferenceStore::setBool(const QString& key, bool value)
{
    put(key, value);
}

void PreferenceStore::setInt(const QString& key, qint64 value)
{
    put(key, value);
}

void PreferenceStore::setDouble(const QString& key, double value)
{
    put(key, value);
}

void PreferenceStore::setString(const QString& key, const QString& value)
{
    put(key, value);
}

void PreferenceStore::setStringList(const QString& key, const QStringList& value)
{
    put(key, QJsonArray::fromStringList(value));
}

void PreferenceStore::remove(const QString& key)
{
    if (!m_values.contains(key))
        return;
    m_values.remove(key);
    save();
}

void PreferenceStore::put(const QString& key, const QJsonValue& value)
{
    m_values.insert(key, value);
    save();
}

void PreferenceStore::save() const
{
    makePrivateFolder(QFileInfo(m_filePath).absolutePath());
    prepareOwnerOnlyReplacement(m_filePath);
    // QSaveFile writes a temporary file in the same folder, which must therefore exist, and commit
    // renames it over the old one. A failure before that keeps the old preferences.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        throw PreferenceWriteError("cannot open the preference file: " + file.errorString().toStdString());
    // The result needs no check here: QSaveFile remembers a failed write and commit then returns
    // false.
    file.write(QJsonDocument(m_values).toJson(QJsonDocument::Indented));
    if (!file.commit())
        throw PreferenceWriteError("cannot write the preference file: " + file.errorString().toStdString());
}

} // namespace lirafon
