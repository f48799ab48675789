// The records QML holds are value types of the Lirafon.Data module: each, with every field changed
// from its default (record_checks.h), goes into a QML property of its type name, through a QML
// function typed with it into another, and comes back equal to itself, fields QML does not see
// included.
#include "record_checks.h"
#include "test_environment.h"

#include "qml_engine.h"
#include "data/models/admin_playlist.h"
#include "data/models/app_config.h"
#include "data/models/app_user.h"
#include "data/models/artist.h"
#include "data/models/artist_ref.h"
#include "data/models/auth_results.h"
#include "data/models/download_link.h"
#include "data/models/explore_group.h"
#include "data/models/gate.h"
#include "data/models/home_items.h"
#include "data/models/home_section.h"
#include "data/models/post_card.h"
#include "data/models/post_comment.h"
#include "data/models/post_detail.h"
#include "data/models/post_media.h"
#include "data/models/release.h"
#include "data/models/search_results.h"
#include "data/models/term.h"
#include "data/models/term_detail.h"
#include "data/models/track.h"
#include "data/models/track_light.h"
#include "data/models/user_playlist.h"

#include <QQmlEngine>

#include <memory>

using namespace lirafon;

namespace {

using Crossing = void (*)(const QString& qmlName);

// A QML object with two properties of the record's type, and `pass()`, which hands the first to the
// second through a function that takes and returns one.
std::unique_ptr<QObject> holderOf(QQmlEngine& engine, const QString& qmlName)
{
    // QString::arg replaces every %1 at once, so the one name gives both property types and the
    // parameter and return type of echo(). For "track" the first property reads `property track
    // held`.
    return test::createQml(engine,
                           QStringLiteral("import QtQml\n"
                                          "import Lirafon.Data\n"
                                          "QtObject {\n"
                                          "    property %1 held\n"
                                          "    property %1 echoed\n"
                                          "    function echo(given: %1): %1 { return given }\n"
                                          "    function pass() { echoed = echo(held) }\n"
                                          "}\n")
                               .arg(qmlName)
                               .toUtf8(),
                           {}, QStringLiteral("RecordHolder.qml"));
}

// Checks the value after each of its two crossings, so a failure tells whether storing it in
// `held` or passing it through the typed function lost something. Each check compares the metatype
// first: value<R>() on a variant of another type would convert or give a default R, and the
// comparison of values would then mislead.
template<TabledRecord R>
void crossesUnchanged(const QString& qmlName)
{
    // Every field differs from its default, so a property that was never assigned, or a field
    // dropped on the way, cannot compare equal.
    const R written = test::detail::changed(R(), QString());
    // Declared before the holder, so that the holder is destroyed first and never outlives its
    // engine.
    QQmlEngine engine;
    test::prepareEngine(engine);
    const auto holder = holderOf(engine, qmlName);
    QVERIFY2(holder, qPrintable(qmlName + QLatin1String(" is not a QML value type")));

    // setProperty returns false when the object declares no such property or the value does not
    // convert to its type, so a name paired with another record can already stop here.
    QVERIFY(holder->setProperty("held", QVariant::fromValue(written)));
    const QVariant held = holder->property("held");
    QCOMPARE(held.metaType(), QMetaType::fromType<R>());
    QVERIFY2(held.value<R>() == written, qPrintable(held.value<R>().toString()));

    // The result says only that pass() could be called. Were the script inside it to fail,
    // `echoed` would keep its initial value and the comparison below would show it.
    QVERIFY(QMetaObject::invokeMethod(holder.get(), "pass"));
    const QVariant echoed = holder->property("echoed");
    QCOMPARE(echoed.metaType(), QMetaType::fromType<R>());
    QVERIFY2(echoed.value<R>() == written, qPrintable(echoed.value<R>().toString()));
}

} // namespace

// The macro specialises a template of the global namespace, so it stands outside the anonymous
// one. The data column of this type below needs it.
Q_DECLARE_METATYPE(Crossing)

class QmlRecordsTest : public QObject {
    Q_OBJECT

private:
    // Turns the record type into a plain function pointer, so rows of unrelated types fit one
    // column. The explicit conversion to Crossing selects the instantiation and gives the stream
    // operator the column's exact type.
    template<TabledRecord R>
    static void row(const char* qmlName)
    {
        QTest::newRow(qmlName) << QString::fromLatin1(qmlName) << Crossing(&crossesUnchanged<R>);
    }

private slots:
    void crossesQmlUnchanged_data()
    {
        QTest::addColumn<QString>("qmlName");
        QTest::addColumn<Crossing>("crossing");
        // Type and QML name are paired by hand here, and a record is covered only once it has a
        // row. A wrong pair fails when the property is set or when its metatype is compared.
        row<TrackLight>("trackLight");
        row<Track>("track");
        row<ArtistRef>("artistRef");
        row<Artist>("artist");
        row<Gate>("gate");
        row<DownloadLink>("downloadLink");
        row<PostCard>("postCard");
        row<PostDetail>("postDetail");
        row<VideoSource>("videoSource");
        row<BundleDownload>("bundleDownload");
        row<PostComment>("postComment");
        row<Release>("release");
        row<Term>("term");
        row<TermDetail>("termDetail");
        row<ExploreGroup>("exploreGroup");
        row<SearchResults>("searchResults");
        row<AdminPlaylist>("adminPlaylist");
        row<SectionTitle>("sectionTitle");
        row<SectionCta>("sectionCta");
        row<HomeSection>("homeSection");
        row<PlaylistOwner>("playlistOwner");
        row<UserPlaylistCard>("userPlaylistCard");
        row<QuickAccessCard>("quickAccessCard");
        row<BannerSlide>("bannerSlide");
        row<PlaylistOwnerRef>("playlistOwnerRef");
        row<UserPlaylist>("userPlaylist");
        row<LibrarySummary>("librarySummary");
        row<AppUser>("appUser");
        row<AppConfig>("appConfig");
        row<IdentifierCheck>("identifierCheck");
        row<OtpChallenge>("otpChallenge");
        row<OtpResult>("otpResult");
        row<ForgotChannel>("forgotChannel");
    }
    void crossesQmlUnchanged()
    {
        QFETCH(QString, qmlName);
        QFETCH(Crossing, crossing);
        // A failed check inside returns from the called function only, so the call stays the last
        // statement of the slot.
        crossing(qmlName);
    }
};

LIRAFON_TEST_MAIN(QmlRecordsTest)
#include "tst_qml_records.moc"
