// Start-up that fails, as the composition root meets it: the window shows why in Persian, with the
// setting that was refused or the error's text left to right, painted in the theme.
#include "await.h"
#include "test_environment.h"

#include "bootstrap.h"
#include "core/config/env.h"
#include "core/theme/cv_theme_context.h"
#include "startup_failure.h"

#include <QFontDatabase>
#include <QQuickItem>
#include <QQuickView>

using namespace lirafon;

class TestStartupFailure : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        qunsetenv("LIRAFON_SITE_URL");
        qunsetenv("LIRAFON_FLAVOR");
    }

    void showsWhyStartUpFailed_data()
    {
        QTest::addColumn<QByteArray>("siteUrl");
        QTest::addColumn<QByteArray>("flavor");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("detail");
        const QString siteRefused = QString::fromUtf8(env_texts::kSiteUrlRefused);
        QTest::newRow("plain http on another computer")
            << QByteArray("http://music.example.com") << QByteArray() << siteRefused << "http://music.example.com";
        QTest::newRow("not a web address") << QByteArray("ftp://127.0.0.1/") << QByteArray() << siteRefused
                                           << "ftp://127.0.0.1/";
        QTest::newRow("unknown flavour") << QByteArray() << QByteArray("staging")
                                         << QString::fromUtf8(env_texts::kFlavorRefused) << "staging";
        // The settings are accepted; no plug-in serves the media back-end in this test.
        QTest::newRow("a later step fails") << QByteArray("https://music.example.com") << QByteArray()
                                            << QString::fromUtf8(kStartupFailedReason) << "video_output";
    }

    void showsWhyStartUpFailed()
    {
        QFETCH(QByteArray, siteUrl);
        QFETCH(QByteArray, flavor);
        QFETCH(QString, reason);
        QFETCH(QString, detail);
        if (!siteUrl.isEmpty())
            qputenv("LIRAFON_SITE_URL", siteUrl);
        if (!flavor.isEmpty())
            qputenv("LIRAFON_FLAVOR", flavor);

        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(800, 600);
        test::await(bootstrap(&view, QStringLiteral(LIRAFON_ASSETS_DIR)));

        QQuickItem* root = view.rootObject();
        QVERIFY(root);
        QCOMPARE(root->objectName(), QStringLiteral("startupFailureView"));
        auto* reasonText = root->findChild<QQuickItem*>(QStringLiteral("startupFailureReason"));
        auto* detailText = root->findChild<QQuickItem*>(QStringLiteral("startupFailureDetail"));
        QVERIFY(reasonText && detailText);
        QCOMPARE(reasonText->property("text").toString(), reason);
        QVERIFY2(detailText->property("text").toString().contains(detail),
                 qPrintable(detailText->property("text").toString()));
        QVERIFY(detailText->isVisible());
        // Inside the mirrored, right-to-left view, the setting or the error reads left to right.
        QCOMPARE(detailText->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignLeft));

        const QColor background = CvThemeContext::instance().palette().background;
        QCOMPARE(root->property("color").value<QColor>(), background);
        QCOMPARE(view.color(), background);
        // No frame came before it, yet it finds every bundled font in, its icons' among them.
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Material Icons Round")));
    }
};

LIRAFON_TEST_MAIN(TestStartupFailure)
#include "tst_startup_failure.moc"
