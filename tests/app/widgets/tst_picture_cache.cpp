// The caches behind every network picture: the disk cache answers from its own worker thread (a
// store that fails when the UI thread calls it sees no such call, for a download, a kept file, a
// missing one and a screen of pictures), a decoded cover is made once for its address and size
// and shared by every item that shows it so, and a picture sized after it is made takes its status
// only at its size.
#include "qml_window.h"
#include "fake_service_process.h"
#include "test_environment.h"

#include "core/storage/remote_file_cache.h"
#include "widgets/decoded_pictures.h"
#include "widgets/web_picture.h"

#include <QAtomicInt>
#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlContext>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Keeps files on disk like the application's store, counting its calls; a call on the UI thread
// fails: it is noted and answered with nothing, as a store that cannot read.
class WorkerOnlyStore final : public RemoteFileStore {
public:
    explicit WorkerOnlyStore(const QString& directory)
        : m_disk(diskFileStore(directory))
    {
    }

    QByteArray read(const QUrl& address) override
    {
        if (onUiThread())
            return {};
        ++reads;
        return m_disk->read(address);
    }

    std::unique_ptr<Writing> write(const QUrl& address) override
    {
        if (onUiThread())
            return nullptr;
        std::unique_ptr<Writing> file = m_disk->write(address);
        return file ? std::make_unique<CountedWriting>(*this, std::move(file)) : nullptr;
    }

    QAtomicInt reads;
    // Files kept, and bytes handed to files being written.
    QAtomicInt writes;
    QAtomicInt written;
    QAtomicInt uiThreadCalls;

private:
    class CountedWriting final : public Writing {
    public:
        CountedWriting(WorkerOnlyStore& store, std::unique_ptr<Writing> file) : m_store(store), m_file(std::move(file)) {}

        void append(const QByteArray& piece) override
        {
            if (m_store.onUiThread())
                return;
            m_store.written += int(piece.size());
            m_file->append(piece);
        }
        void commit() override
        {
            if (m_store.onUiThread())
                return;
            ++m_store.writes;
            m_file->commit();
        }

    private:
        WorkerOnlyStore& m_store;
        std::unique_ptr<Writing> m_file;
    };

    bool onUiThread()
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            return false;
        ++uiThreadCalls;
        return true;
    }

    std::unique_ptr<RemoteFileStore> m_disk;
};

constexpr char kPicturesQml[] = R"(
import QtQuick
import Lirafon.Widgets
Column {
    property var covers: []
    property int size: 96
    Repeater {
        model: parent.covers
        delegate: WebPicture { required property string modelData; width: size; height: size; radius: 8; source: modelData }
    }
}
)";

} // namespace

class TestPictureCache : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    QTemporaryDir m_files;
    std::shared_ptr<WorkerOnlyStore> m_store;

    QString art(const QString& name) const { return m_service->siteUrl() + QStringLiteral("/media/art/") + name; }

    // The pictures of `covers` shown at `side` points until each is ready or failed; how many failed.
    int show(QmlWindow& window, const QStringList& covers, int side)
    {
        window.root()->setProperty("size", side);
        window.root()->setProperty("covers", covers);
        const auto pictures = [&] {
            QList<QQuickItem*> found;
            for (QQuickItem* child : window.root()->childItems()) {
                if (child->inherits("lirafon::WebPicture"))
                    found.append(child);
            }
            return found;
        };
        const auto settled = [&] {
            const QList<QQuickItem*> shown = pictures();
            return shown.size() == covers.size()
                   && std::all_of(shown.begin(), shown.end(), [](QQuickItem* p) { return p->property("status").toInt() != 2; });
        };
        if (!QTest::qWaitFor(settled, 20000))
            return -1;
        const QList<QQuickItem*> shown = pictures();
        return int(std::count_if(shown.begin(), shown.end(), [](QQuickItem* p) { return p->property("status").toInt() == 3; }));
    }

private slots:
    void initTestCase()
    {
        m_service = startServiceForClients();
        m_store = std::make_shared<WorkerOnlyStore>(m_files.path());
        RemoteFileCache::instance().setStore(m_store);
    }
    void cleanupTestCase()
    {
        RemoteFileCache::instance().setStore(diskFileStore(RemoteFileCache::directory()));
        m_service.reset();
    }
    void cleanup() { QCOMPARE(m_store->uiThreadCalls.loadRelaxed(), 0); }

    void filesAreReadAndWrittenOffTheUiThread()
    {
        const QUrl cover(art(QStringLiteral("post-1101.jpg")));
        const QByteArray downloaded = await(RemoteFileCache::instance().bytes(cover));
        QVERIFY(!QImage::fromData(downloaded).isNull());
        QTRY_COMPARE(m_store->writes.loadRelaxed(), 1);

        // Kept now: the same bytes, read from the store, with the service not asked again.
        const int requests = int(m_service->requests().size());
        QCOMPARE(await(RemoteFileCache::instance().bytes(cover)), downloaded);
        QCOMPARE(m_store->writes.loadRelaxed(), 1);
        QCOMPARE(int(m_service->requests().size()), requests);

        // A missing file is looked for in the store, then gives nothing and keeps nothing.
        QVERIFY(await(RemoteFileCache::instance().bytes(QUrl(art(QStringLiteral("none.txt"))))).isEmpty());
        QCOMPARE(m_store->writes.loadRelaxed(), 1);
    }

    void callersAskingAtOnceShareOneRead()
    {
        const QUrl cover(art(QStringLiteral("post-1102.jpg")));
        const int reads = m_store->reads.loadRelaxed();
        QCoro::Task<QByteArray> first = RemoteFileCache::instance().bytes(cover);
        QCoro::Task<QByteArray> second = RemoteFileCache::instance().bytes(cover);
        const QByteArray a = await(std::move(first));
        QVERIFY(!a.isEmpty());
        QCOMPARE(await(std::move(second)), a);
        // One look in the store, one read of the file the download went to.
        QCOMPARE(m_store->reads.loadRelaxed(), reads + 2);
        QTRY_COMPARE(m_store->writes.loadRelaxed(), 2);
    }

    void aScreenOfPicturesNeverReadsOnTheUiThread()
    {
        QmlWindow window;
        QVERIFY(window.show(kPicturesQml, QSize(400, 900)));
        QStringList covers;
        for (int id = 1201; id <= 1208; ++id)
            covers.append(art(QStringLiteral("post-%1.jpg").arg(id)));
        covers.append(art(QStringLiteral("banner-2-wide.jpg")));
        QCOMPARE(show(window, covers, 96), 0);
        // Shown again at once from the decoded pictures, then from the kept files at a new size.
        window.root()->setProperty("covers", QStringList());
        QCOMPARE(show(window, covers, 96), 0);
        QCOMPARE(show(window, covers, 64), 0);
        QVERIFY(m_store->reads.loadRelaxed() >= covers.size());
    }

    // A picture made before its layout sizes it takes its status once it is asked for at its size:
    // one decoded already at that size goes straight to Ready (no shimmer made and dropped before
    // the first frame), one still to be fetched is Loading until it arrives.
    void aPictureSizedAfterItIsMadeTakesItsStatusAtItsSize_data()
    {
        QTest::addColumn<bool>("decodedAlready");
        QTest::newRow("decoded already") << true;
        QTest::newRow("still to fetch") << false;
    }
    void aPictureSizedAfterItIsMadeTakesItsStatusAtItsSize()
    {
        QFETCH(bool, decodedAlready);
        QmlWindow window;
        QVERIFY(window.show(kPicturesQml, QSize(400, 400)));
        const QString cover = art(decodedAlready ? QStringLiteral("post-1401.jpg") : QStringLiteral("post-1402.jpg"));
        if (decodedAlready) {
            QCOMPARE(show(window, {cover}, 96), 0);
            window.root()->setProperty("covers", QStringList());
        }
        QQmlComponent component(qmlEngine(window.root()));
        component.setData("import Lirafon.Widgets\nWebPicture { radius: 8 }", QUrl());
        std::unique_ptr<WebPicture> picture(qobject_cast<WebPicture*>(component.beginCreate(qmlContext(window.root()))));
        QVERIFY(picture);
        QList<int> statuses;
        connect(picture.get(), &WebPicture::statusChanged, this, [&] { statuses.append(int(picture->status())); });
        picture->setSource(QUrl(cover));
        component.completeCreate();
        QCOMPARE(picture->status(), WebPicture::Null);
        picture->setParentItem(window.root());
        picture->setSize(QSizeF(96, 96));
        QTRY_COMPARE(picture->status(), WebPicture::Ready);
        const QList<int> expected = decodedAlready ? QList<int>{WebPicture::Ready}
                                                   : QList<int>{WebPicture::Loading, WebPicture::Ready};
        QCOMPARE(statuses, expected);
    }

    void aDecodedCoverIsReusedForTheSameAddressAndSize()
    {
        const DecodedPictures::Key key{QUrl(art(QStringLiteral("post-1301.png"))), QSize(120, 120)};
        QVERIFY(!DecodedPictures::ready(key));
        // Two callers at once share one making; a later one gets the kept picture without waiting.
        QCoro::Task<QImage> first = DecodedPictures::picture(key);
        QCoro::Task<QImage> second = DecodedPictures::picture(key);
        const QImage a = await(std::move(first));
        QVERIFY(!a.isNull());
        QCOMPARE(a.size(), QSize(120, 120));
        QCOMPARE(await(std::move(second)).cacheKey(), a.cacheKey());
        const std::optional<QImage> kept = DecodedPictures::ready(key);
        QVERIFY(kept);
        QCOMPARE(kept->cacheKey(), a.cacheKey());
        const int reads = m_store->reads.loadRelaxed();
        QCOMPARE(await(DecodedPictures::picture(key)).cacheKey(), a.cacheKey());
        QCOMPARE(m_store->reads.loadRelaxed(), reads);

        // Another size, or corners cut, is another picture, made from the kept file.
        DecodedPictures::Key smaller = key;
        smaller.size = QSize(60, 60);
        const QImage b = await(DecodedPictures::picture(smaller));
        QCOMPARE(b.size(), QSize(60, 60));
        QVERIFY(b.cacheKey() != a.cacheKey());
        DecodedPictures::Key rounded = key;
        rounded.radius = 12;
        rounded.corners = 15;
        const QImage c = await(DecodedPictures::picture(rounded));
        QCOMPARE(qAlpha(c.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(a.pixel(0, 0)), 255);
    }

    // A small file whose header declares a picture of 30000 x 30000 (3.6 GB of pixels) is refused
    // before decoding; a real picture is decoded at the size it is shown at.
    void aPictureDeclaringAnAbsurdSizeIsNotDecoded()
    {
        // A grey PNG: its header, one row of pixels, its end.
        const QByteArray huge = QByteArray::fromHex(
            "89504e470d0a1a0a0000000d4948445200007530000075300800000000434ca7660000003449444154789cedc13101000000"
            "c2a0f54f6d094fa000000000000000000000000000000000000000000000000000000000004e067531000138f7ab2400000000"
            "49454e44ae426082");
        QBuffer header;
        header.setData(huge);
        QCOMPARE(QImageReader(&header).size(), QSize(30000, 30000));
        const DecodedPictures::Key key{QUrl(art(QStringLiteral("huge.png"))), QSize(120, 120)};
        QVERIFY(DecodedPictures::make(huge, key).isNull());

        QImage large(3000, 2000, QImage::Format_RGB32);
        large.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer written(&png);
        QVERIFY(written.open(QIODevice::WriteOnly) && large.save(&written, "PNG"));
        QCOMPARE(DecodedPictures::make(png, key).size(), QSize(180, 120));
    }

    // A download goes to its file as it arrives, and is given up (nothing kept, nothing returned)
    // when it declares or grows past the cap, or trickles past its deadline.
    void downloadsAreHeldToTheirLimits_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("declared");
        QTest::addColumn<qint64>("chunk");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("anyWritten");
        constexpr qint64 kCap = 256 * 1024;
        QTest::newRow("under the cap, streamed in pieces") << kCap << false << kCap / 8 << 20 << true << true;
        QTest::newRow("declared over the cap") << kCap + 1 << true << kCap / 8 << 0 << false << false;
        QTest::newRow("undeclared, over the cap while reading") << 4 * kCap << false << kCap / 8 << 20 << false << true;
        QTest::newRow("trickling past the deadline") << qint64(100) << true << qint64(1) << 100 << false << true;
    }
    void downloadsAreHeldToTheirLimits()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, declared);
        QFETCH(qint64, chunk);
        QFETCH(int, intervalMs);
        QFETCH(bool, kept);
        QFETCH(bool, anyWritten);
        const QString path = QStringLiteral("/probe/picture-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("-")));
        m_service->control(QStringLiteral("stream"), {{QStringLiteral("path"), path},
                                                      {QStringLiteral("bytes"), bytes},
                                                      {QStringLiteral("content_length"), declared},
                                                      {QStringLiteral("chunk"), chunk},
                                                      {QStringLiteral("interval_ms"), intervalMs}});
        RemoteFileCache::instance().setLimits({.maxBytes = 256 * 1024, .silence = std::chrono::seconds(5),
                                               .deadline = std::chrono::seconds(2)});
        const int writes = m_store->writes.loadRelaxed();
        m_store->written.storeRelaxed(0);
        const QUrl address(m_service->apiUrl() + path);
        const QByteArray body = await(RemoteFileCache::instance().bytes(address));
        RemoteFileCache::instance().setLimits({});
        QCOMPARE(body.size(), kept ? bytes : 0);
        QTRY_COMPARE(m_store->writes.loadRelaxed(), writes + (kept ? 1 : 0));
        QCOMPARE(m_store->written.loadRelaxed() > 0, anyWritten);
    }

    // The connection closes part way through a picture: nothing is kept, and the next ask
    // downloads it whole.
    void aPictureCutShortIsNotKept()
    {
        const QString name = QStringLiteral("post-1103.jpg");
        m_service->control(QStringLiteral("cut-media"), {{QStringLiteral("path"), QStringLiteral("art/") + name},
                                                         {QStringLiteral("bytes"), 2000}});
        const int writes = m_store->writes.loadRelaxed();
        const QUrl cover(art(name));
        QVERIFY(await(RemoteFileCache::instance().bytes(cover)).isEmpty());
        QCOMPARE(m_store->writes.loadRelaxed(), writes);
        m_service->reset();
        QVERIFY(await(RemoteFileCache::instance().bytes(cover)).size() > 2000);
        QTRY_COMPARE(m_store->writes.loadRelaxed(), writes + 1);
    }

    void aPictureThatCannotBeReadIsTriedAgain()
    {
        const DecodedPictures::Key missing{QUrl(art(QStringLiteral("none.txt"))), QSize(50, 50)};
        QVERIFY(await(DecodedPictures::picture(missing)).isNull());
        QVERIFY(!DecodedPictures::ready(missing));
        const int reads = m_store->reads.loadRelaxed();
        QVERIFY(await(DecodedPictures::picture(missing)).isNull());
        QCOMPARE(m_store->reads.loadRelaxed(), reads + 1);
    }
};

LIRAFON_TEST_MAIN(TestPictureCache)
#include "tst_picture_cache.moc"
