// An audio handler as start-up makes it, for the tests that drive it: the real libmpv (without a
// sound device), tracks of the fake service whose streams are audio the test generated, a
// preference file of its own for the playback memory, a clock the test moves, an interruption
// source it triggers, downloaded copies it names and a seeded shuffle.
#pragma once

#include "api_session.h"
#include "fake_service_process.h"
#include "generated_audio.h"
#include "manual_clock.h"
#include "test_environment.h"

#include "core/network/api_client.h"
#include "core/platform/client_files.h"
#include "core/storage/preference_store.h"
#include "data/repositories/player_repository.h"
#include "services/audio/mpv_audio_player.h"
#include "services/audio/orvel_audio_handler.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>

namespace lirafon::test {

// Every value a latest-value stream was given, in order.
template<class T>
class Recorded {
public:
    explicit Recorded(BehaviorSubjectLike<T>& subject)
    {
        QObject::connect(subject.signal(), &SubjectSignal::added, &m_context, [this, &subject] { values.append(subject.value()); });
    }
    QList<T> values;

private:
    QObject m_context;
};

// A track of the service as its track endpoint describes it.
inline QJsonObject serviceTrack(qint64 postId, qint64 trackIndex, const QString& title, const QJsonObject& playback,
                                int durationSeconds = 2, const QString& lyric = {})
{
    return {
        {"post_id", postId},
        {"track_index", trackIndex},
        {"title", title},
        {"singer", QStringLiteral("خواننده %1").arg(postId)},
        {"cover", QStringLiteral("/media/covers/%1.jpg").arg(postId)},
        {"duration", durationSeconds},
        {"playback", playback},
        {"available_qualities", QJsonArray::fromStringList(playback.keys())},
        {"playable", true},
        {"lyric", lyric},
    };
}

inline TrackLight lightTrack(qint64 postId, qint64 trackIndex, const QString& title = {}, bool hasSource = true)
{
    TrackLight light;
    light.postId = postId;
    light.trackIndex = trackIndex;
    light.title = title;
    light.hasSource = hasSource;
    return light;
}

class HandlerFixture {
public:
    // Starts the fake service over a folder of generated audio. Unless told to keep it, the session
    // bus leads nowhere, so that neither the keychain nor the media session is reached.
    explicit HandlerFixture(bool keepSessionBus = false)
    {
        if (!m_media.isValid() || !m_files.isValid())
            qFatal("cannot make the audio folders");
        if (!keepSessionBus)
            makeKeychainUnreachable();
        ClientFiles::instance().allowFolder(m_files.path());
        service = std::make_unique<FakeServiceProcess>(QStringLiteral(LIRAFON_DEMO_FIXTURES), m_media.path());
    }

    // The service as seeded, with no suggestions, and a fresh handler over a fresh preference
    // file; `output` names the player's audio output ("ao" = "null" unless given).
    void reset(MpvOptions output = {{"ao", "null"}})
    {
        handler.reset();
        service->reset();
        Env::set(Env{Flavor::dev, service->siteUrl(), false});
        serve(QStringLiteral("player_suggestions"), QJsonArray());
        downloads->clear();
        clock = std::make_shared<ManualClock>();
        interruptions = std::make_shared<InterruptionSource>();
        preferences = std::make_shared<PreferenceStore>(
            isolatedRoot() + QStringLiteral("/handler-%1/preferences.json").arg(QUuid::createUuid().toString(QUuid::Id128)));
        m_output = std::move(output);
        handler = make();
    }

    // Another handler over the same preference file, as after a restart.
    std::shared_ptr<OrvelAudioHandler> make()
    {
        AudioHandlerOptions options;
        options.playerFactory = [output = m_output] { return MpvAudioPlayer::create(output); };
        options.clock = clock;
        options.interruptions = interruptions;
        options.shuffleSeed = 20250321;
        const auto found = downloads;
        auto made = std::make_shared<OrvelAudioHandler>(
            [found](qint64 postId, qint64 trackIndex) {
                const QString key = QString::number(postId) + u':' + QString::number(trackIndex);
                return answer(found->contains(key) ? std::optional(found->value(key)) : std::nullopt);
            },
            std::make_shared<PlayerRepository>(client()), std::move(options));
        made->memory = std::make_shared<PlaybackMemory>(preferences);
        return made;
    }

    std::shared_ptr<ApiClient> client()
    {
        if (!m_client)
            m_client = ApiClient::create(freshTokenStorage());
        return m_client;
    }

    void serve(const QString& fixture, const QJsonValue& value)
    {
        service->control(QStringLiteral("fixture"), {{"name", fixture}, {"value", value}});
    }

    // The tracks of the service, by their post id and index.
    void serveTracks(const QList<QJsonObject>& tracks)
    {
        QJsonObject byKey;
        for (const QJsonObject& track : tracks)
            byKey.insert(QStringLiteral("%1:%2").arg(track.value("post_id").toInteger()).arg(track.value("track_index").toInteger()),
                         track);
        serve(QStringLiteral("player_tracks"), byKey);
    }

    // A generated stream below /media/ and its path there.
    QString stream(const QString& name, const Sound& sound)
    {
        writeWav(m_media.filePath(name), sound);
        return QStringLiteral("/media/") + name;
    }

    // The folder the service serves below /media/.
    QString mediaFolder() const { return m_media.path(); }

    // A generated file of this computer.
    QString localFile(const QString& name, const Sound& sound)
    {
        const QString path = m_files.filePath(name);
        writeWav(path, sound);
        return path;
    }

    void download(qint64 postId, qint64 trackIndex, OfflineTrack copy)
    {
        downloads->insert(QString::number(postId) + u':' + QString::number(trackIndex), std::move(copy));
    }

    // Requests of that method and path since the last reset.
    QJsonArray requests(const QString& method, const QString& path)
    {
        QJsonArray matching;
        for (const QJsonValue& request : service->requests()) {
            const QJsonObject object = request.toObject();
            if (object.value("method").toString() == method && object.value("path").toString() == path)
                matching.append(object);
        }
        return matching;
    }

    std::unique_ptr<FakeServiceProcess> service;
    std::shared_ptr<OrvelAudioHandler> handler;
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<InterruptionSource> interruptions;
    std::shared_ptr<PreferenceStore> preferences;
    std::shared_ptr<QHash<QString, OfflineTrack>> downloads = std::make_shared<QHash<QString, OfflineTrack>>();

private:
    static QCoro::Task<std::optional<OfflineTrack>> answer(std::optional<OfflineTrack> copy) { co_return copy; }

    QTemporaryDir m_media;
    QTemporaryDir m_files;
    MpvOptions m_output;
    std::shared_ptr<ApiClient> m_client;
};

} // namespace lirafon::test
