// The edit-profile page in the client's root view over the fake service: the name and e-mail
// checks, the fields' icons and the three-line "about me" that keeps line breaks, saving (the keys
// in order, a blank e-mail left out, the new name on the profile page, the page closed with its
// message), both save buttons busy during a held save, the picture's size and kind checked on the
// bytes read before anything is sent, removing the picture only once confirmed, and the margins
// by width.
#include "settings_window.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QDir>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace lirafon;
using namespace lirafon::test;

// The file chooser is replaced for the whole class by a handler that answers with m_picked, so a
// test picks a file by setting that path before it presses the button. What was sent is then read
// back from the fake service.
class EditProfileTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AccountWindow> m_window;
    // What the replaced chooser answers, read at the moment of the call; empty stands for a
    // chooser closed without a choice.
    QString m_picked;
    QVariantMap m_pickArguments;

    // Returns once the form is there, so that fill() and problem() find their fields. The lambda
    // is needed because QTRY_VERIFY returns without a value.
    AccountWindow& open(QSize size = {800, 1000})
    {
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/profile/edit"), size);
        [&] { QTRY_VERIFY(m_window->find(QStringLiteral("editProfileForm"))); }();
        return *m_window;
    }
    void serveUser(const QJsonObject& changes) { serveDemoUser(*m_service, changes); }
    QQuickItem* field(const QString& name) { return m_window->find(name); }
    void fill(const QString& name, const QString& text) { field(name)->setProperty("text", text); }
    QString problem(const QString& name) { return field(name)->property("problem").toString(); }
    QString snackBar() { return m_window->text(QStringLiteral("cvSnackBarText")); }
    // Picks m_picked from the editor: refused with that message and nothing sent, or else sent once,
    // of that size and under that name.
    void pickAndCheck(AccountWindow& window, bool sent, const QString& refusal, qint64 size, const QString& fileName)
    {
        window.click(QStringLiteral("avatarPick"));
        // For a refusal the message comes first and then 200 ms in which a wrong upload could
        // still arrive; a count of zero taken at once would say little.
        if (!sent) {
            [&] {
                QTRY_COMPARE(snackBar(), refusal);
                QTest::qWait(200);
                QCOMPARE(window.requests("POST", "/me/avatar"), 0);
            }();
            return;
        }
        [&] {
            QTRY_COMPARE(snackBar(), QStringLiteral("عکس پروفایل عوض شد."));
            const QJsonArray uploads = m_service->control(QStringLiteral("uploads")).toArray();
            QCOMPARE(uploads.size(), 1);
            QCOMPARE(uploads.at(0).toObject().value("size").toInteger(), size);
            QCOMPARE(uploads.at(0).toObject().value("file_name").toString(), fileName);
        }();
    }
    // Returns the path so that calls can be nested. A file that cannot be written ends the
    // program, since the check macros cannot leave a function that returns a value. The file is
    // closed on return, so its bytes are out before the path is used.
    static QString write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // A file that starts as a PNG picture does, padded to `size`.
    static QByteArray pngBytes(qint64 size)
    {
        // The 8 bytes of the signature count towards `size`: 64 means 8 of them and 56 of padding.
        // `size` must be at least 8, or the result is longer than asked.
        QByteArray bytes("\x89PNG\r\n\x1A\n", 8);
        bytes.append(QByteArray(size - bytes.size(), 'p'));
        return bytes;
    }
    QString picture(QTemporaryDir& dir, qint64 size) { return write(dir.filePath(QStringLiteral("me.png")), pngBytes(size)); }

private slots:
    void initTestCase()
    {
        m_service = startServiceForClients();
        auto chooser = std::make_shared<MethodChannel>(QString::fromLatin1(plugins::kFileSelector));
        // The handler sits in the one Channels instance of the process and is set once for the
        // class. It keeps `this` and not a copy of the path, so each call sees m_picked as the
        // running test has set it.
        chooser->on(QStringLiteral("openFile"), [this](const QVariant& arguments) -> QVariant {
            m_pickArguments = arguments.toMap();
            return m_picked.isEmpty() ? QVariant() : QVariant(m_picked);
        });
        Channels::instance().setHandler(QString::fromLatin1(plugins::kFileSelector), chooser);
    }
    void cleanupTestCase() { m_service.reset(); }
    void init() { resetService(*m_service); }
    void cleanup()
    {
        // The window goes first, while the handler's state is still in place; then the pick is
        // forgotten, so the next test starts with a chooser that gives nothing.
        m_window.reset();
        m_picked.clear();
        m_pickArguments.clear();
    }

    void theFieldsAreChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("nameProblem");
        QTest::addColumn<QString>("emailProblem");
        // The name is trimmed before the check, so three spaces are an empty name.
        QTest::newRow("spaces only") << "   " << "sara@lirafon.ir" << "نام را خالی نگذارید." << "";
        QTest::newRow("no dot") << "Sara" << "a@b" << "" << "ایمیل معتبر وارد کنید.";
        QTest::newRow("no at sign") << "Sara" << "a.b" << "" << "ایمیل معتبر وارد کنید.";
        QTest::newRow("both") << "Sara" << "a@b.c" << "" << "";
        // The e-mail may be left blank: two spaces are no error, and the request goes out without
        // the key.
        QTest::newRow("a blank e-mail") << "Sara" << "  " << "" << "";
    }
    void theFieldsAreChecked()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, nameProblem);
        QFETCH(QString, emailProblem);
        AccountWindow& window = open();
        fill(QStringLiteral("editName"), name);
        fill(QStringLiteral("editEmail"), email);
        window.click(QStringLiteral("editProfileSaveChanges"));
        QTRY_COMPARE(problem(QStringLiteral("editName")), nameProblem);
        QCOMPARE(problem(QStringLiteral("editEmail")), emailProblem);
        const bool valid = nameProblem.isEmpty() && emailProblem.isEmpty();
        QTRY_COMPARE(window.requests("PATCH", "/me"), valid ? 1 : 0);
        if (valid)
            QCOMPARE(lastRequestBody(*m_service, QStringLiteral("/me")).contains("email"), !email.trimmed().isEmpty());
    }

    void savingSendsTheProfileAndCloses()
    {
        // Starts on the profile page and not through open(), so that the editor has a page to
        // return to, whose name can then be checked.
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/profile"), QSize(800, 1000));
        AccountWindow& window = *m_window;
        QTRY_VERIFY(window.find(QStringLiteral("profileList")));
        window.click(QStringLiteral("profileEdit"));
        QTRY_VERIFY(window.find(QStringLiteral("editProfileForm")));
        // Read before the tap on editPublic and the save, as the expected body has to hold the
        // opposite of the old value.
        const bool wasPublic = window.auth().user->profilePublic;
        fill(QStringLiteral("editName"), QStringLiteral("  سارا نو  "));
        fill(QStringLiteral("editNickname"), QStringLiteral(" sara "));
        fill(QStringLiteral("editEmail"), QStringLiteral("new@lirafon.ir "));
        fill(QStringLiteral("editCity"), QStringLiteral("تبریز"));
        fill(QStringLiteral("editAbout"), QStringLiteral("موسیقی"));
        window.click(QStringLiteral("editPublic"));
        window.click(QStringLiteral("editProfileSave"));
        QTRY_VERIFY(!window.find(QStringLiteral("editProfileScreen")));
        QTRY_COMPARE(snackBar(), QStringLiteral("پروفایل ذخیره شد."));
        // The keys in the order the service documents, the texts trimmed.
        const QString sent = lastRequestText(*m_service, QStringLiteral("/me"), QStringLiteral("PATCH"));
        QList<qsizetype> positions;
        // Each key is searched with its quotes. A missing one gives -1 and fails by itself;
        // otherwise rising positions mean that the order is kept.
        for (const char* key : {"display_name", "nickname", "description", "city", "email", "is_public"})
            positions.append(sent.indexOf(QStringLiteral("\"%1\"").arg(QLatin1String(key))));
        QVERIFY2(!positions.contains(-1) && std::ranges::is_sorted(positions), qPrintable(sent));
        QCOMPARE(lastRequestBody(*m_service, QStringLiteral("/me")),
                 (QJsonObject{{"display_name", "سارا نو"}, {"nickname", "sara"}, {"description", "موسیقی"}, {"city", "تبریز"},
                              {"email", "new@lirafon.ir"}, {"is_public", !wasPublic}}));
        QCOMPARE(window.auth().user->displayName, QStringLiteral("سارا نو"));
        QTRY_VERIFY(window.find(QStringLiteral("profileList")));
        QTRY_COMPARE(window.text(QStringLiteral("profileName")), QStringLiteral("سارا نو"));
    }

    // "دربارهٔ من" shows three lines and keeps the line breaks typed in it; each field has its icon.
    void theAboutFieldHoldsLinesAndTheFieldsTheirIcons()
    {
        serveUser({{"phone", "09120000000"}});
        AccountWindow& window = open();
        const QList<QPair<const char*, const char*>> icons{{"editName", "badge"}, {"editNickname", "alternate_email"},
                                                           {"editEmail", "mail"}, {"editCity", "location_city"},
                                                           {"editPhone", "phone"}};
        for (const auto& [name, icon] : icons)
            QCOMPARE(window.text(QStringLiteral("cvTextFieldIcon"), field(name)), QString::fromLatin1(icon));
        QCOMPARE(window.text(QStringLiteral("cvTextAreaIcon"), field(QStringLiteral("editAbout"))), QStringLiteral("notes"));
        QQuickItem* about = window.find(QStringLiteral("editAboutInput"));
        QVERIFY(about);
        const QFontMetricsF metrics(about->property("font").value<QFont>());
        const qreal shown = window.find(QStringLiteral("cvTextAreaLines"))->height();
        // The height is measured in the field's own font: at a line spacing of 20 it must be at
        // least 60 and under 4 * 20 + 40 = 120, which leaves some room around the three lines.
        QVERIFY2(shown >= 3 * metrics.lineSpacing() && shown < 4 * metrics.lineSpacing() + 40, qPrintable(QString::number(shown)));
        fill(QStringLiteral("editAbout"), QStringLiteral("یک\nدو\nسه"));
        window.click(QStringLiteral("editProfileSaveChanges"));
        QTRY_COMPARE(window.requests("PATCH", "/me"), 1);
        QCOMPARE(lastRequestBody(*m_service, QStringLiteral("/me")).value("description").toString(), QStringLiteral("یک\nدو\nسه"));
    }

    void bothSaveButtonsWaitForAHeldSave()
    {
        m_service->control(QStringLiteral("hold"), {{"path", "/me"}});
        AccountWindow& window = open();
        window.click(QStringLiteral("editProfileSaveChanges"));
        for (const char* name : {"editProfileSave", "editProfileSaveChanges"}) {
            QTRY_VERIFY(window.find(name)->property("busy").toBool());
            QVERIFY(!window.find(name)->property("active").toBool());
        }
        // The other button is tried while the first one's save is held, which must not send a
        // second request.
        window.click(QStringLiteral("editProfileSave"));
        QTest::qWait(200);
        QCOMPARE(window.requests("PATCH", "/me"), 1);
        m_service->control(QStringLiteral("release"), {{"path", "/me"}});
        QTRY_VERIFY(!window.find(QStringLiteral("editProfileScreen")));
    }

    void thePicturesSizeIsWeighedFirst_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("sent");
        // 4 * 1024 * 1024 = 4194304 is still accepted, so the limit itself is included.
        QTest::newRow("4 MiB exactly") << qint64(4194304) << true;
        QTest::newRow("one byte more") << qint64(4194305) << false;
    }
    void thePicturesSizeIsWeighedFirst()
    {
        QFETCH(qint64, size);
        QFETCH(bool, sent);
        QTemporaryDir dir;
        m_picked = picture(dir, size);
        AccountWindow& window = open();
        pickAndCheck(window, sent, QStringLiteral("حجم تصویر باید کمتر از ۴ مگابایت باشد."), size, QStringLiteral("me.png"));
        // A failed check inside pickAndCheck() only leaves its lambda, so the failure has to be
        // asked for here before the test goes on.
        if (!sent || QTest::currentTestFailed())
            return;
        QCOMPARE(m_pickArguments.value("extensions").toStringList(), (QStringList{"jpg", "jpeg", "png", "webp"}));
        QTRY_VERIFY(!window.auth().user->avatar.isEmpty());
    }

    // Only an ordinary file whose bytes are a JPEG, PNG or WebP picture is sent, read through
    // whatever link was chosen; a secret behind a picture's name, an empty file or a pipe is not.
    void onlyAPictureIsSent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("sent");
        QTest::newRow("a text file linked as a picture") << "link to text" << false;
        QTest::newRow("a text file named as a picture") << "text" << false;
        QTest::newRow("an empty file") << "empty" << false;
        QTest::newRow("a pipe") << "pipe" << false;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a link to a PNG") << "link to png" << true;
        QTest::newRow("a JPEG") << "jpeg" << true;
        QTest::newRow("a WebP") << "webp" << true;
    }
    void onlyAPictureIsSent()
    {
        QFETCH(QString, kind);
        QFETCH(bool, sent);
        QTemporaryDir chosen;
        QTemporaryDir elsewhere;
        // The name says JPEG whatever the kind, so only the file behind it can decide: a PNG is
        // sent, a text is not.
        const QString path = chosen.filePath(QStringLiteral("avatar.jpg"));
        const QByteArray secret("root:$6$salt$hash:19000:0:99999:7:::\n");
        // Each branch puts its kind of file at `path`, the two links pointing into the other
        // folder. The accepted pictures are 64 bytes each: 64, 4 + 60 and 16 + 48. The headers are
        // given with their lengths because the WebP one contains zero bytes, at which a plain
        // string would end.
        if (kind == "link to text")
            QVERIFY(QFile::link(write(elsewhere.filePath(QStringLiteral("shadow")), secret), path));
        else if (kind == "text")
            write(path, secret);
        else if (kind == "empty")
            write(path, {});
        else if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "link to png")
            QVERIFY(QFile::link(write(elsewhere.filePath(QStringLiteral("real.png")), pngBytes(64)), path));
        else if (kind == "jpeg")
            write(path, QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(60, 'j'));
        else
            write(path, QByteArray("RIFF\x38\0\0\0WEBPVP8 ", 16) + QByteArray(48, 'w'));
        // The pipe has no writer, so a plain open for reading would wait for one; the refusal has
        // to come without that wait.
        m_picked = path;
        AccountWindow& window = open();
        // The upload bears the name that was chosen, avatar.jpg, also when the link leads to
        // real.png.
        pickAndCheck(window, sent, QStringLiteral("این فایل عکس JPG، PNG یا WebP نیست."), 64, QStringLiteral("avatar.jpg"));
    }

    void removingThePicture()
    {
        // Without a picture there is nothing to remove, so the button must be missing and the
        // initials shown until one is sent.
        serveUser({{"avatar", ""}});
        AccountWindow& window = open();
        QTRY_VERIFY(window.find(QStringLiteral("avatarPicker")));
        QVERIFY(!window.find(QStringLiteral("avatarRemove")));
        QVERIFY(window.find(QStringLiteral("profileAvatarInitials")));
        QTemporaryDir dir;
        m_picked = picture(dir, 2048);
        AccountWindow& again = window;
        again.click(QStringLiteral("avatarPick"));
        QTRY_VERIFY(again.find(QStringLiteral("avatarRemove")));
        again.click(QStringLiteral("avatarRemove"));
        QTRY_COMPARE(again.text(QStringLiteral("confirmDialogTitle")), QStringLiteral("حذف عکس پروفایل"));
        again.answerDialog(true);
        QTRY_VERIFY(again.find(QStringLiteral("profileAvatarInitials")));
        QTRY_VERIFY(!again.find(QStringLiteral("avatarRemove")));
        QCOMPARE(again.requests("DELETE", "/me/avatar"), 1);
    }

    void theFormsMargins_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("side");
        // With the same margin on both sides the form is 620 wide in both rows: 1000 - 2 * 190 and
        // 652 - 2 * 16.
        QTest::newRow("1000 wide") << 1000 << 190.0;
        QTest::newRow("652 wide") << 652 << 16.0;
    }
    void theFormsMargins()
    {
        QFETCH(int, width);
        QFETCH(double, side);
        AccountWindow& window = open({width, 900});
        // The page is as wide as asked, beside whatever the shell shows at that width.
        QQuickItem* page = window.find(QStringLiteral("editProfileScreen"));
        int windowWidth = width;
        // What the page lacks is added to the window: if a window of 1000 leaves the page 920, the
        // next is 1080. The shell may change with the width, so this is tried up to three times,
        // and the check below fails if the page still differs.
        for (int attempt = 0; attempt < 3 && page->width() != width; ++attempt) {
            windowWidth += width - int(page->width());
            window.resize(windowWidth, 900);
            window.settle();
        }
        QTRY_COMPARE(page->width(), double(width));
        QTRY_COMPARE(window.find(QStringLiteral("editProfileForm"))->x(), side);
    }
};

LIRAFON_TEST_MAIN(EditProfileTest)
#include "tst_edit_profile.moc"
