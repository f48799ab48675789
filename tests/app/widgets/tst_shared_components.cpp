// The shared components in a real window: what CvImage loads for each kind of source (over real
// HTTP from the fake service, or from a file the client wrote), the tooltip, the gradient button,
// the avatar and count badge, and the skeletons' card counts.
#include "qml_window.h"
#include "fake_service_process.h"
#include "test_environment.h"

#include "core/platform/client_files.h"
#include "core/theme/cv_theme_context.h"
#include "widgets/snack_bar.h"

#include <QFile>
#include <QJSValue>
#include <QQmlListReference>
#include <QStandardPaths>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Wraps `item` in a root Item that has the imports the tests need. The text is pasted in as it
// stands, so it may also declare properties of the root, as the tap counter of the gradient button
// does. Mirroring is on and inherited, so every control is tried in the right-to-left layout the
// mirrored icons depend on.
QByteArray inWindow(const QByteArray& item)
{
    return "import QtQuick\nimport Lirafon\nimport Lirafon.Core\nimport Lirafon.Providers\nimport Lirafon.Widgets\nimport Lirafon.Shell\nimport Lirafon.Auth\nimport Lirafon.Onboarding\nimport Lirafon.Splash\nItem {\n LayoutMirroring.enabled: true\n LayoutMirroring.childrenInherit: true\n"
           + item + "\n}\n";
}

// A small PNG written where the client keeps its own files, or elsewhere.
QString writePicture(const QString& folder, const QString& name)
{
    // The folder may not exist yet, and saving a picture does not create it. The fill is opaque
    // red because the circle test looks for that colour in the grabbed window.
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name;
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.save(path, "PNG");
    return path;
}

// A folder below the application's local data location. Pictures written here are expected to
// count as the client's own without being registered first, unlike the folder in
// registeredFoldersOfTheClientAreShown.
QString clientFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/covers");
}

} // namespace

// One service process serves the whole class, while each test that shows something makes its own
// QmlWindow, so no item carries state from one row to the next. ClientFiles, CvThemeContext and
// CvSnackBar are reached through instance() and are shared by the tests: a folder allowed in one
// of them is not taken back here.
class TestSharedComponents : public QObject {
    Q_OBJECT

private:
    // Lives from initTestCase to cleanupTestCase. Only the tests that load a picture over HTTP use
    // its address.
    std::unique_ptr<FakeServiceProcess> m_service;

    // Sets the source on an image that already exists and reads `kind` straight away. The kind has
    // to follow from the address alone, without waiting for a load, so the web rows need no server
    // that answers.
    QString imageKind(QmlWindow& window, const QString& source)
    {
        QQuickItem* image = window.find(QStringLiteral("cvImage"));
        image->setProperty("source", source);
        return image->property("kind").toString();
    }

private slots:
    void initTestCase() { m_service = std::make_unique<FakeServiceProcess>(); }
    void cleanupTestCase() { m_service.reset(); }

    void imageShowsOnlyWebAddressesAndTheClientsOwnFiles_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("kind");
        // The files are written while the rows are being built, because the rows carry their real
        // paths. Both pictures are equally valid, so only where they lie can decide between
        // "local" and "placeholder".
        const QString own = writePicture(clientFolder(), QStringLiteral("own.png"));
        const QString outside = writePicture(isolatedRoot() + QStringLiteral("/elsewhere"), QStringLiteral("other.png"));
        const QString link = clientFolder() + QStringLiteral("/link.png");
        // The link itself lies in the client's folder and its target does not. QFile::link takes
        // the target first and the name of the link second.
        QFile::link(outside, link);
        QTest::newRow("empty") << "" << "placeholder";
        QTest::newRow("https") << "https://cdn.lirafon.ir/covers/1.jpg" << "network";
        QTest::newRow("http") << "http://127.0.0.1:1/covers/1.jpg" << "network";
        // URL schemes do not depend on letter case, so a plain comparison with "https" would
        // wrongly turn this one away.
        QTest::newRow("letter case of the scheme") << "HTTPS://cdn.lirafon.ir/a.jpg" << "network";
        // The scheme is accepted in the rows above; it is the user part before the host that makes
        // this address a placeholder.
        QTest::newRow("address with a user") << "https://user@cdn.lirafon.ir/a.jpg" << "placeholder";
        QTest::newRow("other scheme") << "ftp://cdn.lirafon.ir/a.jpg" << "placeholder";
        QTest::newRow("script") << "javascript:alert(1)" << "placeholder";
        QTest::newRow("data") << "data:image/png;base64,AAAA" << "placeholder";
        QTest::newRow("own file") << own << "local";
        // The same file as in the row before, written as a file URL: both spellings have to give
        // the same answer.
        QTest::newRow("own file as a URL") << QUrl::fromLocalFile(own).toString() << "local";
        QTest::newRow("file elsewhere") << outside << "placeholder";
        QTest::newRow("file elsewhere as a URL") << QUrl::fromLocalFile(outside).toString() << "placeholder";
        // As text this path begins with the client's folder, so a comparison of prefixes would
        // accept it. It is refused only if the ".." steps are resolved first.
        QTest::newRow("climbing out of the folder") << clientFolder() + QStringLiteral("/../../elsewhere/other.png")
                                                    << "placeholder";
        // Here the path has no ".." and does lie in the folder; only following the link shows that
        // the file is elsewhere.
        QTest::newRow("a link out of the folder") << link << "placeholder";
        QTest::newRow("system file") << "/etc/passwd" << "placeholder";
        QTest::newRow("network share") << "//server/share/a.png" << "placeholder";
        // It names the same folder and file as the client's own picture, but a relative path
        // depends on the working directory and is not accepted.
        QTest::newRow("relative path") << "covers/own.png" << "placeholder";
    }

    void imageShowsOnlyWebAddressesAndTheClientsOwnFiles()
    {
        QFETCH(QString, source);
        QFETCH(QString, kind);
        QmlWindow window;
        QVERIFY(window.show(inWindow("CvImage { width: 80; height: 80 }"), QSize(200, 200)));
        QCOMPARE(imageKind(window, source), kind);
    }

    void registeredFoldersOfTheClientAreShown()
    {
        const QString music = isolatedRoot() + QStringLiteral("/music-covers");
        const QString path = writePicture(music, QStringLiteral("cover.png"));
        // Asked before the folder is allowed, so that the second answer can only come from
        // allowFolder.
        QVERIFY(!ClientFiles::instance().isClientFile(path));
        ClientFiles::instance().allowFolder(music);
        QVERIFY(ClientFiles::instance().isClientFile(path));
        // Registering a network share has no effect: a path on it is still not a client file
        // afterwards.
        ClientFiles::instance().allowFolder(QStringLiteral("//server/share"));
        QVERIFY(!ClientFiles::instance().isClientFile(QStringLiteral("//server/share/a.png")));
    }

    void imageLoadsAWebAddressWithAShimmerMeanwhile()
    {
        QmlWindow window;
        QVERIFY(window.show(inWindow("CvImage { width: 80; height: 80; radius: 10 }"), QSize(200, 200)));
        QQuickItem* image = window.find(QStringLiteral("cvImage"));
        image->setProperty("source", m_service->siteUrl() + QStringLiteral("/media/covers/demo.svg"));
        // Looked for right after the source is set, with no turn of the event loop in between, so
        // the download cannot have finished yet. A wait placed before this line could let the
        // shimmer go before it is seen.
        QVERIFY(window.find(image, QStringLiteral("cvShimmerBox")));
        // The picture comes over real HTTP from another process, so the wait is 10 seconds instead
        // of the default 5.
        QTRY_COMPARE_WITH_TIMEOUT(image->property("status").toInt(), 1, 10000);   // Image.Ready
        // Polled as well, since the shimmer may be removed a little later than the status changes.
        QTRY_VERIFY(!window.find(image, QStringLiteral("cvShimmerBox")));
    }

    void imageShowsThePlaceholderWhenTheAddressFails()
    {
        QmlWindow window;
        QVERIFY(window.show(inWindow("CvImage { width: 80; height: 80 }"), QSize(200, 200)));
        QQuickItem* image = window.find(QStringLiteral("cvImage"));
        // The address is well formed and of an accepted scheme, so the image does try to load it;
        // the placeholder has to come from the failed request and not from the check of the
        // address.
        image->setProperty("source", m_service->siteUrl() + QStringLiteral("/media/covers/missing.jpg"));
        QTRY_VERIFY_WITH_TIMEOUT(window.find(image, QStringLiteral("imagePlaceholder")), 10000);
    }

    void imageShowsTheClientsOwnFile()
    {
        QmlWindow window;
        QVERIFY(window.show(inWindow("CvImage { width: 80; height: 80 }"), QSize(200, 200)));
        QQuickItem* image = window.find(QStringLiteral("cvImage"));
        image->setProperty("source", writePicture(clientFolder(), QStringLiteral("shown.png")));
        QTRY_COMPARE(image->property("status").toInt(), 1);   // Ready
        QVERIFY(!window.find(image, QStringLiteral("imagePlaceholder")));
        // A source that is no longer shown brings the placeholder back.
        image->setProperty("source", QString());
        // Checked without waiting: clearing the source has to bring the placeholder back and reset
        // the status at once.
        QVERIFY(window.find(image, QStringLiteral("imagePlaceholder")));
        QCOMPARE(image->property("status").toInt(), 0);   // Null
    }

    // The placeholder lies under what the picture's declaration lays over it, takes the picture's
    // size as it changes and its icon when the icon changes.
    void imagePlaceholderLiesUnderTheChildrenAndFollowsTheImage()
    {
        QmlWindow window;
        QVERIFY(window.show(inWindow("CvImage { width: 80; height: 80; placeholderIcon: 'person'\n"
                                     " Rectangle { objectName: 'badge'; width: 10; height: 10 } }"),
                            QSize(200, 200)));
        QQuickItem* image = window.find(QStringLiteral("cvImage"));
        QQuickItem* placeholder = window.find(image, QStringLiteral("imagePlaceholder"));
        QVERIFY(placeholder);
        // Siblings with equal z are painted in the order of childItems(), so being first means
        // lying underneath. With no source set there is no shimmer or picture item, which leaves
        // the placeholder and the badge.
        const QList<QQuickItem*> children = image->childItems();
        QCOMPARE(children.size(), 2);
        QCOMPARE(children.first(), placeholder);
        QCOMPARE(children.last()->objectName(), QStringLiteral("badge"));
        QCOMPARE(placeholder->property("icon").toString(), QStringLiteral("person"));
        // Changed after creation, to show that the placeholder follows the property and does not
        // just copy it when it is made. The width below is tried the same way; the height stays
        // 80.
        image->setProperty("placeholderIcon", QStringLiteral("album"));
        QCOMPARE(placeholder->property("icon").toString(), QStringLiteral("album"));
        image->setWidth(120);
        QCOMPARE(placeholder->size(), QSizeF(120, 80));
    }

    // A circle cuts its corners to half the shorter side, whatever radius it was given, and the
    // placeholder standing in for it is as round.
    void imageCutsACircle()
    {
        QmlWindow window;
        // Written without inWindow so that the root is a blue rectangle: where the corners are
        // cut, blue shows through, and the red picture is told from it pixel by pixel.
        QVERIFY(window.show("import QtQuick\nimport Lirafon.Widgets\nRectangle { color: 'blue'\n"
                            " CvImage { x: 20; y: 20; width: 120; height: 120; radius: 10; circle: true } }\n",
                            QSize(160, 160)));
        QQuickItem* image = window.find(QStringLiteral("cvImage"));
        // Half of 120 is 60, which takes the place of the radius of 10 given above.
        QCOMPARE(image->property("shownRadius").toReal(), 60.0);
        QCOMPARE(window.find(image, QStringLiteral("imagePlaceholder"))->property("radius").toReal(), 60.0);
        image->setProperty("source", writePicture(clientFolder(), QStringLiteral("circle.png")));
        QTRY_COMPARE(image->property("status").toInt(), 1);   // Ready
        window.settle();
        // RGB32 gives every pixel full alpha, and so does qRgb, so the colours can be compared as
        // whole values.
        const QImage shown = window.view().grabWindow().convertToFormat(QImage::Format_RGB32);
        // The circle's centre is at 80,80 with a radius of 60.
        for (const QPoint outside : {QPoint(24, 24), QPoint(135, 24), QPoint(24, 135), QPoint(135, 135), QPoint(35, 35)})
            QCOMPARE(shown.pixel(outside), qRgb(0, 0, 255));
        // The nearest points tell a circle from a rounded square. 35,35 is 45 away from the centre
        // on both axes, about 63.6 in all, so it is outside, though a corner of radius 10 would
        // still cover it. 42,42 is 38 away on both axes, about 53.7, so it is inside.
        for (const QPoint inside : {QPoint(80, 80), QPoint(80, 23), QPoint(23, 80), QPoint(42, 42), QPoint(118, 118)})
            QCOMPARE(shown.pixel(inside), qRgb(255, 0, 0));
    }

    void tooltipsFollowTheThemeAndStayOffWhatTheyDescribe_data()
    {
        // `hovered` is the item the pointer is moved onto and `around` the one the tip must not
        // cover. For the password field they differ: the pointer is on the visibility button, but
        // the tip has to stay clear of the whole input.
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("hovered");
        QTest::addColumn<QString>("around");
        QTest::addColumn<bool>("below");
        QTest::newRow("password field") << QByteArray("CvPasswordField { objectName: 'field'; y: 40; width: 300 }")
                                        << "passwordVisibility" << "fieldInput" << true;
        // The field touches the bottom edge, so there is no room under it and the tip is expected
        // above.
        QTest::newRow("password field at the foot of the window")
            << QByteArray("CvPasswordField { objectName: 'field'; y: parent.height - height; width: 300 }")
            << "passwordVisibility" << "fieldInput" << false;
        QTest::newRow("round button") << QByteArray("RoundIconButton { objectName: 'button'; x: 40; y: 40; "
                                                    "glyph: 'settings'; tooltip: 'تنظیمات' }")
                                      << "button" << "button" << true;
    }

    void tooltipsFollowTheThemeAndStayOffWhatTheyDescribe()
    {
        QFETCH(QByteArray, control);
        QFETCH(QString, hovered);
        QFETCH(QString, around);
        QFETCH(bool, below);
        QmlWindow window;
        QVERIFY(window.show(inWindow(control), QSize(400, 300)));
        window.settle();
        QQuickItem* target = window.find(hovered);
        QVERIFY(target);
        // The pointer goes to the middle of the item. mouseMove takes whole window coordinates,
        // which are the scene coordinates of the view.
        QTest::mouseMove(&window.view(), target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        // A popup is a QObject and not an item, so it is found among the target's object children
        // and not in the item tree.
        auto* tip = target->findChild<QObject*>(QStringLiteral("cvToolTip"));
        QVERIFY(tip);
        QTRY_VERIFY(tip->property("opened").toBool());

        const CvPalette palette = CvThemeContext::instance().palette();
        auto* background = tip->property("background").value<QQuickItem*>();
        auto* text = tip->property("contentItem").value<QQuickItem*>();
        QCOMPARE(background->property("color").value<QColor>(), palette.surface);
        QCOMPARE(text->property("color").value<QColor>(), palette.text);
        QCOMPARE(text->property("font").value<QFont>().pixelSize(),
                 CvThemeContext::instance().theme().textTheme.bodySmall.font.pixelSize());

        QQuickItem* covered = window.find(around);
        // Both boxes are brought to scene coordinates before they are compared, because a popup's
        // own x and y are relative to its parent. The background gives the area the tip really
        // paints.
        const QRectF tipBox = background->mapRectToScene(QRectF(0, 0, background->width(), background->height()));
        const QRectF aroundBox = covered->mapRectToScene(QRectF(0, 0, covered->width(), covered->height()));
        QVERIFY(!tipBox.intersects(aroundBox));
        // The boxes are already known not to overlap. A tip that starts at or under the bottom
        // edge of the item is below it; for the row at the foot of the window this has to be
        // false.
        QCOMPARE(tipBox.top() >= aroundBox.bottom(), below);
        QVERIFY(QRectF(QPointF(0, 0), window.view().size()).contains(tipBox));
    }

    // A control taken out of its window while its tip waits out the delay (a layout replaced under
    // a still pointer): the tip stays shut rather than open with no window (the harness fails on
    // that warning), and opens again once the control is back and pointed at.
    void aTipOpensOnlyWhileItsControlIsInAWindow()
    {
        QmlWindow window;
        QVERIFY(window.show(inWindow("Item { objectName: 'control'; width: 40; height: 40\n"
                                     "    CvToolTip { objectName: 'tip'; text: 'تنظیمات' } }"),
                            QSize(400, 300)));
        QQuickItem* control = window.find(QStringLiteral("control"));
        auto* tip = control->findChild<QObject*>(QStringLiteral("tip"));
        QVERIFY(tip);
        // The tip is driven by its property instead of a pointer, so the moment it is asked to
        // open is exact and the control can be taken away before the delay ends.
        tip->setProperty("shown", true);
        // Clears only the visual parent. The object parent still owns the control, so `control`
        // and `tip` stay valid and can be put back below.
        control->setParentItem(nullptr);
        // This has to be longer than the tip's delay; with a shorter wait the tip would be shut
        // only because it was not due yet.
        QTest::qWait(800);
        QVERIFY(!tip->property("opened").toBool());

        // `shown` is still true from before. It goes to false first so that setting it to true is
        // a change again, and this is done while the control is out of the window.
        tip->setProperty("shown", false);
        control->setParentItem(window.root());
        tip->setProperty("shown", true);
        QTRY_VERIFY(tip->property("opened").toBool());
        tip->setProperty("shown", false);
        // `visible` stays true while a popup plays its exit transition, so this waits until the
        // tip is really gone before the window is destroyed.
        QTRY_VERIFY(!tip->property("visible").toBool());
    }

    void gradientButtonWithoutAnActionIsFadedAndIgnoresTaps()
    {
        QmlWindow window;
        // The button is a direct child of the root, so `parent.taps` is the counter declared
        // there.
        QVERIFY(window.show(inWindow("property int taps: 0\n"
                                     "CvGradientButton { label: 'پخش'; enabled: false; onClicked: parent.taps++ }"),
                            QSize(300, 200)));
        QQuickItem* button = window.find(QStringLiteral("cvGradientButton"));
        QCOMPARE(button->opacity(), 0.45);
        window.click(button);
        QCOMPARE(window.root()->property("taps").toInt(), 0);
        // The same click on the same button now has to count, which shows that the first one was
        // ignored and did not simply miss. A total of exactly 1 also rules out that the first was
        // counted late.
        button->setEnabled(true);
        QCOMPARE(button->opacity(), 1.0);
        window.click(button);
        QCOMPARE(window.root()->property("taps").toInt(), 1);
    }

    void gradientButtonSizes_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<qreal>("iconSize");
        QTest::addColumn<qreal>("labelSize");
        QTest::newRow("compact") << true << 18.0 << 13.0;
        QTest::newRow("regular") << false << 20.0 << 16.0;
    }

    void gradientButtonSizes()
    {
        QFETCH(bool, compact);
        QFETCH(qreal, iconSize);
        QFETCH(qreal, labelSize);
        QmlWindow window;
        QVERIFY(window.show(inWindow("CvGradientButton { label: 'دانلود'; icon: 'download' }"), QSize(300, 200)));
        QQuickItem* button = window.find(QStringLiteral("cvGradientButton"));
        // Set after the button is made, so the sizes have to follow the property as it changes.
        button->setProperty("compact", compact);
        QCOMPARE(button->property("iconSize").toReal(), iconSize);
        // A font's pixel size is a whole number, hence the cast of the expected value.
        QCOMPARE(window.find(button, QStringLiteral("cvGradientButtonLabel"))->property("font").value<QFont>().pixelSize(),
                 int(labelSize));
    }

    // In the right-to-left layout only glyphs that point along the reading direction flip: their
    // left edge lands on the right.
    void iconsFlipOnlyWhenTheyPointAlongTheReadingDirection_data()
    {
        QTest::addColumn<QByteArray>("icon");
        QTest::addColumn<qreal>("leftEdgeAt");
        QTest::newRow("plain icon") << QByteArray("CvIcon { objectName: 'icon'; name: 'home' }") << 0.0;
        // The icon stands at x = 0 and is 24 wide. Flipped about its middle, its local left edge
        // lands at 24, while an icon that is not flipped keeps it at 0.
        QTest::newRow("arrow") << QByteArray("CvMirroredIcon { objectName: 'icon'; name: 'arrow_back' }") << 24.0;
        QTest::newRow("arrow told not to flip")
            << QByteArray("CvMirroredIcon { objectName: 'icon'; name: 'arrow_back'; mirrored: false }") << 0.0;
    }

    void iconsFlipOnlyWhenTheyPointAlongTheReadingDirection()
    {
        QFETCH(QByteArray, icon);
        QFETCH(qreal, leftEdgeAt);
        QmlWindow window;
        QVERIFY(window.show(inWindow(icon), QSize(200, 200)));
        // mapToScene applies the item's own transforms, so the flip shows in the result even
        // though x itself stays 0.
        QCOMPARE(window.find(QStringLiteral("icon"))->mapToScene(QPointF(0, 0)).x(), leftEdgeAt);
    }

    void countBadgeShowsAtMostNinetyNine_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("7") << 7 << "7";
        QTest::newRow("99") << 99 << "99";
        // The first count past the limit. The text is expected in Persian digits with the plus
        // sign first, while 7 and 99 above keep Latin digits.
        QTest::newRow("100") << 100 << QStringLiteral("+۹۹");
    }

    void countBadgeShowsAtMostNinetyNine()
    {
        QFETCH(int, count);
        QFETCH(QString, shown);
        QmlWindow window;
        QVERIFY(window.show(inWindow("CvCountBadge {}"), QSize(200, 200)));
        QQuickItem* badge = window.find(QStringLiteral("cvCountBadge"));
        badge->setProperty("count", count);
        QCOMPARE(badge->property("shown").toString(), shown);
    }

    // A message's box holds its text and no more, above the bottom edge and centred: the first
    // message of a window, after the window changed its width, and the next message.
    void aMessageIsAsLargeAsItsText_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("resizedTo");
        QTest::newRow("480, then 1440") << 480 << 1440;
        QTest::newRow("960, then 480") << 960 << 480;
        QTest::newRow("1440, then 960") << 1440 << 960;
    }

    void aMessageIsAsLargeAsItsText()
    {
        QFETCH(int, width);
        QFETCH(int, resizedTo);
        QmlWindow window;
        QVERIFY(window.show(inWindow("CvSnackBarHost { objectName: 'host'; anchors.fill: parent }"), QSize(width, 800)));
        // Looks the bar and its text up again on each call, as the bar may not exist yet or may be
        // replaced for the next message. Without a text it returns false, so the QTRY around it
        // keeps polling instead of failing.
        const auto fitsItsText = [&window] {
            QQuickItem* host = window.find(QStringLiteral("host"));
            QQuickItem* bar = window.find(QStringLiteral("cvSnackBar"));
            QQuickItem* text = bar ? QmlWindow::find(bar, QStringLiteral("cvSnackBarText")) : nullptr;
            if (!text)
                return false;
            // The box is taken in the host's coordinates, so its bottom and centre can be compared
            // with the host's size.
            const QRectF box = bar->mapRectToItem(host, QRectF(0, 0, bar->width(), bar->height()));
            // The width is the text plus 40, but at most the host's width less 32: in a window 480
            // wide the box stops at 448. The bottom edge is 24 above the host's, at 776 of 800.
            return qFuzzyCompare(box.width(), std::min(host->width() - 32, text->implicitWidth() + 40))
                && qFuzzyCompare(box.height(), text->implicitHeight() + 28)
                && qFuzzyCompare(box.bottom(), host->height() - 24)
                && qFuzzyCompare(box.center().x(), host->width() / 2);
        };
        // The message has to outlast the polling and the resize, or the bar could close before it
        // is measured.
        const int shownLong = 60000;
        CvSnackBar::instance().show(QStringLiteral("به صف دانلود اضافه شد."), shownLong);
        QTRY_VERIFY(fitsItsText());
        window.resize(resizedTo, 800);
        QTRY_VERIFY(fitsItsText());
        // A longer text shown while the first message is still up, so the box has to grow and not
        // keep its old width.
        CvSnackBar::instance().show(QStringLiteral("این ترک از قبل دانلود شده یا در صف است."), shownLong);
        QTRY_VERIFY(fitsItsText());
    }

    // The highlight's centre runs from half a box before the start to half a box past the end, and
    // fades linearly to the base colour at half a box from its centre: the stops where it is, the
    // box's ends clamped.
    void shimmerRunsItsHighlightAcrossTheBox_data()
    {
        QTest::addColumn<double>("phase");
        QTest::addColumn<QList<double>>("positions");
        QTest::addColumn<QList<double>>("strengths");
        QTest::newRow("before the box") << 0.0 << QList<double>{0, 0, 0, 0, 1} << QList<double>{0, 0, 0, 0, 0};
        // The centre is a quarter of a box before the start. The fade ends at -0.25 + 0.5 = 0.25,
        // and the start, 0.25 from the centre, keeps 1 - 0.25 / 0.5 = 0.5 of the strength. The
        // three stops that would lie at or before 0 are all clamped there.
        QTest::newRow("entering") << 0.25 << QList<double>{0, 0, 0, 0.25, 1} << QList<double>{0.5, 0.5, 0.5, 0, 0};
        QTest::newRow("in the middle") << 0.5 << QList<double>{0, 0, 0.5, 1, 1} << QList<double>{0, 0, 1, 0, 0};
        // The mirror image of "entering": the centre is at 1.25, so the fade begins at 0.75 and
        // the end of the box has half the strength.
        QTest::newRow("leaving") << 0.75 << QList<double>{0, 0.75, 1, 1, 1} << QList<double>{0, 0, 0.5, 0.5, 0.5};
        QTest::newRow("past the box") << 1.0 << QList<double>{0, 1, 1, 1, 1} << QList<double>{0, 0, 0, 0, 0};
    }

    void shimmerRunsItsHighlightAcrossTheBox()
    {
        QFETCH(double, phase);
        QFETCH(QList<double>, positions);
        QFETCH(QList<double>, strengths);
        QmlWindow window;
        // Hidden, so that its own animation leaves the phase to the test.
        QVERIFY(window.show(inWindow("CvShimmerBox { width: 100; height: 10; visible: false }"), QSize(200, 200)));
        // The box is hidden on purpose, hence the false passed to the search.
        QQuickItem* box = window.find(QStringLiteral("cvShimmerBox"), false);
        QVERIFY(box);
        box->setProperty("_phase", phase);
        const QColor base = box->property("baseColor").value<QColor>();
        const QColor highlight = box->property("highlightColor").value<QColor>();
        // Rectangle's gradient property holds a JavaScript value, not an object pointer, so it has
        // to be unwrapped before its stops can be listed.
        QObject* gradient = box->property("gradient").value<QJSValue>().toQObject();
        QVERIFY(gradient);
        QQmlListReference stops(gradient, "stops");
        // The count is compared first, because the loop takes a stop for every expected position.
        QCOMPARE(stops.count(), positions.size());
        for (qsizetype i = 0; i < positions.size(); ++i) {
            QObject* stop = stops.at(i);
            QCOMPARE(stop->property("position").toDouble(), positions[i]);
            const QColor shown = stop->property("color").value<QColor>();
            // The highlight may be translucent itself, so its alpha is multiplied by the strength:
            // an alpha of 0.4 at strength 0.5 mixes 0.2 of the highlight into the base. The stop
            // is compared with that mix, channel by channel.
            const double alpha = highlight.alphaF() * strengths[i];
            const auto blend = [alpha](double from, double to) { return from * (1 - alpha) + to * alpha; };
            // Colours are rounded on the way through their channels, so a difference of less than
            // one step of 255 is accepted.
            QVERIFY2(qAbs(shown.redF() - blend(base.redF(), highlight.redF())) < 1.0 / 255
                         && qAbs(shown.greenF() - blend(base.greenF(), highlight.greenF())) < 1.0 / 255
                         && qAbs(shown.blueF() - blend(base.blueF(), highlight.blueF())) < 1.0 / 255,
                     qPrintable(QStringLiteral("stop %1: %2").arg(i).arg(shown.name(QColor::HexArgb))));
        }
    }

    void skeletonCardRowShowsTwoToEightCards_data()
    {
        // The window's width and the row's own are separate columns, so that a row narrower than
        // its window can be tried, like 1180 in 1440.
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("rowWidth");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("cards");
        // A row only 100 wide still shows two cards, the lower limit; the last row reaches the
        // upper limit of eight.
        QTest::newRow("very narrow") << 480 << 100 << false << 2;
        QTest::newRow("phone") << 480 << 480 << false << 3;
        QTest::newRow("desktop compact: seven across") << 1440 << 1180 << true << 7;
        QTest::newRow("very wide") << 3000 << 3000 << false << 8;
    }

    void skeletonCardRowShowsTwoToEightCards()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, rowWidth);
        QFETCH(bool, compact);
        QFETCH(int, cards);
        QmlWindow window;
        QVERIFY(window.show(inWindow("SkeletonCardRow {}"), QSize(windowWidth, 600)));
        QQuickItem* row = window.find(QStringLiteral("skeletonCardRow"));
        // The width is set by hand once the window is shown, so the count has to follow both the
        // new width and `compact`.
        row->setWidth(rowWidth);
        row->setProperty("compact", compact);
        QCOMPARE(row->property("cardCount").toInt(), cards);
    }
};

LIRAFON_TEST_MAIN(TestSharedComponents)
#include "tst_shared_components.moc"
