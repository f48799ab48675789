// Every record of the client passes the checks generated from its field table (record_checks.h);
// a new record type joins them with one row in records().
#include "record_checks.h"
#include "test_environment.h"

#include "core/platform/device_info.h"
#include "core/storage/download_db/download_rows.h"
#include "data/models/admin_playlist.h"
#include "data/models/app_config.h"
#include "data/models/app_notification.h"
#include "data/models/app_user.h"
#include "data/models/artist.h"
#include "data/models/artist_ref.h"
#include "data/models/auth_results.h"
#include "data/models/download_link.h"
#include "data/models/explore_group.h"
#include "data/models/gate.h"
#include "data/models/home_section.h"
#include "data/models/post_comment.h"
#include "data/models/post_detail.h"
#include "data/models/public_user.h"
#include "data/models/search_results.h"
#include "data/models/term_detail.h"
#include "data/models/ticket.h"
#include "data/models/track.h"
#include "data/models/track_light.h"
#include "data/models/user_device.h"
#include "data/models/user_playlist.h"
#include "features/onboarding/onboarding_data.h"
#include "services/analytics/analytics_event.h"

using namespace lirafon;

// Runs one set of checks over many record types as data-driven tests. A data function adds a row
// per type, holding that type's checks wrapped in a RecordChecks value, and the slot of the same
// name fetches the value and calls one check on it. Two lists feed the slots: records() has the
// types with a JSON form, and allRecords() adds those without one.
class RecordsTest : public QObject {
    Q_OBJECT

private:
    // The record type ends here: the row keeps only a RecordChecks value, so a single slot can
    // serve every type. The row is named after the record, which tells a failing type in the
    // output.
    template<TabledRecord R>
    static void row()
    {
        QTest::newRow(R::recordName) << test::recordChecks<R>();
    }

    // The records without a JSON form.
    template<TabledRecord R>
    static void valueRow()
    {
        QTest::newRow(R::recordName) << test::valueRecordChecks<R>();
    }

    // records() has to come first because it adds the column that the later rows fill.
    static void allRecords()
    {
        records();
        valueRow<DownloadRow>();
        valueRow<DeviceTrackRow>();
        valueRow<DownloadFolderRow>();
        valueRow<BundleDownloadRow>();
    }

    // Adds the column as well as the rows, so a data function calls it once, either directly or
    // through allRecords(). A type listed here also goes through the read-back check and therefore
    // needs a JSON form; one without it belongs in allRecords().
    static void records()
    {
        QTest::addColumn<test::RecordChecks>("record");
        row<SiteInfo>();
        row<GradientConfig>();
        row<ThemeConfig>();
        row<PlayerConfig>();
        row<DownloadsConfig>();
        row<LegalConfig>();
        row<MaintenanceConfig>();
        row<SplashConfig>();
        row<VersionConfig>();
        row<AuthConfig>();
        row<UserState>();
        row<AppConfig>();
        row<AppUser>();
        row<IdentifierCheck>();
        row<OtpChallenge>();
        row<OtpResult>();
        row<ForgotChannel>();
        row<DeviceInfo>();
        row<AnalyticsEvent>();
        row<OnboardingSlide>();
        row<OnboardingData>();
        row<ArtistRef>();
        row<Gate>();
        row<DownloadLink>();
        row<Track>();
        row<TrackLight>();
        row<PostCard>();
        row<VideoSource>();
        row<BundleDownload>();
        row<Term>();
        row<PostDetail>();
        row<Release>();
        row<Artist>();
        row<PostComment>();
        row<AdminPlaylist>();
        row<SectionTitle>();
        row<SectionCta>();
        row<PlaylistOwner>();
        row<UserPlaylistCard>();
        row<TicketMessage>();
        row<Ticket>();
        row<AppNotification>();
        row<UserDevice>();
        row<QuickAccessCard>();
        row<BannerSlide>();
        row<HomeSection>();
        row<ExploreGroup>();
        row<TermDetail>();
        row<SearchResults>();
        row<PlaylistOwnerRef>();
        row<UserPlaylist>();
        row<LibrarySummary>();
        row<PublicUser>();
    }

private slots:
    // Qt Test calls the function with the _data suffix before the slot and then runs the slot once
    // per row.
    void tableNamesEveryMemberInOrder_data() { allRecords(); }
    void tableNamesEveryMemberInOrder()
    {
        QFETCH(test::RecordChecks, record);
        record.tableNamesEveryMemberInOrder();
    }

    // Uses records() alone, since the value records have no JSON to be read back from.
    void readsBackWithEveryFieldChanged_data() { records(); }
    void readsBackWithEveryFieldChanged()
    {
        QFETCH(test::RecordChecks, record);
        record.readsBackWithEveryFieldChanged();
    }

    // Telling two values apart needs no JSON, so the value records are included again.
    void oneFieldApartIsToldApart_data() { allRecords(); }
    void oneFieldApartIsToldApart()
    {
        QFETCH(test::RecordChecks, record);
        record.oneFieldApartIsToldApart();
    }
};

LIRAFON_TEST_MAIN(RecordsTest)
#include "tst_records.moc"
