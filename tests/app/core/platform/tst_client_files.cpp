// The client's own folders: the data folder holds the user's personal data, so whichever part of
// the client needs it first creates it open to the user only.
#include "file_mode.h"
#include "test_environment.h"

#include "core/platform/client_files.h"

#include <QFileInfo>
#include <QStandardPaths>

using namespace lirafon;

class ClientFilesTest : public QObject {
    Q_OBJECT

private slots:
    void createsThePrivateDataFolder()
    {
        const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        QVERIFY(!QFileInfo::exists(dataFolder));
        QVERIFY(ClientFiles::instance().folders().contains(QFileInfo(dataFolder).canonicalFilePath()));
        QCOMPARE(test::fileMode(dataFolder), 0700);
        QCOMPARE(test::fileMode(QFileInfo(dataFolder).path()), 0700);
    }
};

LIRAFON_TEST_MAIN(ClientFilesTest)
#include "tst_client_files.moc"
