// The download settings the listener keeps. Each holder reads its key when first built; set
// changes the value at once, writes the store and, where the setting governs the download
// service, hands the value over (to the next request, or the next finished file).
#pragma once

#include "download_service.h"

#include "core/config/user_preferences.h"
#include "core/state/root_providers.h"
#include "core/state/state.h"
#include "services/audio/playback_quality.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

#include <optional>

namespace lirafon {

namespace preference_keys {
inline constexpr char kDownloadConcurrency[] = "cv_download_concurrency";
inline constexpr char kDownloadQuality[] = "cv_download_quality";
inline constexpr char kDownloadAskQuality[] = "cv_download_ask_quality";
inline constexpr char kDownloadAutoDeleteDays[] = "cv_download_auto_delete_days";
} // namespace preference_keys

// 1 to 3 transfers at once; 2 when none is stored.
class DownloadConcurrencyController : public Notifier<int> {
    Q_OBJECT

public:
    int build(RefHandle ref);
    Q_INVOKABLE QCoro::QmlTask set(int n) { return store(n); }
    QCoro::Task<> store(int n);
};

// The quality every download asks for; none lets the service choose.
class DownloadQualityController : public Notifier<std::optional<PlaybackQuality>> {
    Q_OBJECT

public:
    std::optional<PlaybackQuality> build(RefHandle ref);
    // A quality's key, or "" for none.
    Q_INVOKABLE QCoro::QmlTask set(const QString& key) { return store(qualityFromKey(key)); }
    QCoro::Task<> store(std::optional<PlaybackQuality> quality);
};

// Whether a download asks which quality to fetch.
class AskDownloadQualityController : public BoolPreference {
public:
    AskDownloadQualityController() : BoolPreference(preference_keys::kDownloadAskQuality, true) {}
};

class WifiOnlyDownloadController : public BoolPreference {
public:
    WifiOnlyDownloadController() : BoolPreference(preference_keys::kDownloadWifiOnly, false) {}

protected:
    QCoro::Task<> apply(bool value) override;
};

// A count that cannot go below 0: gigabytes of the storage cap, days of the auto-delete age.
class CountPreference : public Notifier<int> {
    Q_OBJECT

public:
    int build(RefHandle ref);
    Q_INVOKABLE QCoro::QmlTask set(int value) { return store(value); }
    QCoro::Task<> store(int value);

protected:
    explicit CountPreference(const char* key) : m_key(key) {}
    virtual QCoro::Task<> apply(int value) = 0;

private:
    const char* m_key;
};

// Gigabytes; 0 is no cap.
class DownloadStorageCapController : public CountPreference {
public:
    DownloadStorageCapController() : CountPreference(preference_keys::kDownloadCapGb) {}

protected:
    QCoro::Task<> apply(int gigabytes) override;
};

// Days after which finished downloads are deleted; 0 never.
class AutoDeleteAgeController : public CountPreference {
public:
    AutoDeleteAgeController() : CountPreference(preference_keys::kDownloadAutoDeleteDays) {}

protected:
    QCoro::Task<> apply(int days) override;
};

// A folder path; "" (no key) is the default place.
class FolderPreference : public Notifier<QString> {
    Q_OBJECT

public:
    QString build(RefHandle ref);
    Q_INVOKABLE QCoro::QmlTask set(const QString& path) { return store(path); }
    QCoro::Task<> store(QString path);

protected:
    using Setting = QString DownloadService::*;
    FolderPreference(const char* key, Setting setting) : m_key(key), m_setting(setting) {}

private:
    const char* m_key;
    Setting m_setting;
};

// Where new downloads write while they run; "" for the application's data folder.
class DownloadStorageRootController : public FolderPreference {
public:
    DownloadStorageRootController()
        : FolderPreference(preference_keys::kDownloadStorageRoot, &DownloadService::storageRoot)
    {
    }
};

// Where finished downloads go; "" for "Lirafon" in the Downloads folder.
class DesktopDownloadDirController : public FolderPreference {
public:
    DesktopDownloadDirController() : FolderPreference(preference_keys::kDesktopDownloadDir, &DownloadService::desktopDir) {}
};

inline const NotifierProvider<DownloadConcurrencyController> downloadConcurrencyProvider;
inline const NotifierProvider<DownloadQualityController> downloadQualityProvider;
inline const NotifierProvider<AskDownloadQualityController> askDownloadQualityProvider;
inline const NotifierProvider<WifiOnlyDownloadController> wifiOnlyDownloadProvider;
inline const NotifierProvider<DownloadStorageCapController> downloadStorageCapProvider;
inline const NotifierProvider<AutoDeleteAgeController> autoDeleteAgeProvider;
inline const NotifierProvider<DownloadStorageRootController> downloadStorageRootProvider;
inline const NotifierProvider<DesktopDownloadDirController> desktopDownloadDirProvider;

} // namespace lirafon
