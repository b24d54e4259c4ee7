// The feedback window: language from "sys.ini", size and place, the switch between the form and the status
// view, the status view's displays, the pictures, and a whole feedback sent through the window to a real
// FTP server on 127.0.0.1.

#include "BlockingLookup.h"
#include "ChildProcesses.h"
#include "ClaimingJpeg.h"
#include "FtpClient.h"
#include "FtpServerProcess.h"
#include "FtpSettings.h"
#include "DialogAnswers.h"
#include "GifPicture.h"
#include "HeldFile.h"
#include "LogLines.h"
#include "ManyScanJpeg.h"
#include "PhonePhoto.h"
#include "RvFtpObject.h"
#include "RvMainWidget.h"
#include "RvOpinaraClient.h"
#include "RvUploadStatus.h"
#include "UploadErrorCode.h"

#include <QtTest>

#include <QAbstractButton>
#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMovie>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTreeView>
#include <QXmlStreamReader>

#include <sys/stat.h>

namespace {

QString appDir()
{
    return QCoreApplication::applicationDirPath();
}

void writeSysIni(const QVariant &lang)
{
    QFile::remove(appDir() + QStringLiteral("/sys.ini"));
    if (!lang.isValid())
        return;
    QSettings ini(appDir() + QStringLiteral("/sys.ini"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("System/lang"), lang);
    ini.setValue(QStringLiteral("System/Port"), QStringLiteral("COM3"));
    ini.sync();
}

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

bool hasChinese(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff)
            return true;
    }
    return false;
}

QImage image(const QPixmap &p)
{
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class tst_FeedbackWindow : public QObject
{
    Q_OBJECT

public:
    static void initMain() { LogLines::dropLoggingRules(); }

private slots:
    void initTestCase();
    void cleanup();

    void pictures_data();
    void pictures();
    void waitingAnimation();
    void statusViewDisplays();
    void languageFromSysIni_data();
    void languageFromSysIni();
    void chineseCoversEveryText();
    void qtOwnTextsInChinese();
    void windowSizeAndPlace();
    void wholeFeedbackThroughTheWindow();
    void resultWhileFormShownAndUploadEndedByTheWatchdog();
    void unusableSettingsAreNamed_data();
    void unusableSettingsAreNamed();
    void programEndsWhileNameLookupHangs();
    void programEndsAtOnceWhileAPictureIsDecoded_data();
    void programEndsAtOnceWhileAPictureIsDecoded();
    void decoderEndsWithTheProgram();
    void programEndsAtOnceWhileAFileIsHeld_data();
    void programEndsAtOnceWhileAFileIsHeld();

private:
    template<typename T> static T *child(QObject *parent, const char *name)
    {
        return parent->findChild<T *>(QLatin1String(name));
    }
};

void tst_FeedbackWindow::initTestCase()
{
    // The test program's directory stands for the application directory of the feedback program.
    QVERIFY(QDir().mkpath(appDir() + QStringLiteral("/language")));
    for (const char *lang : {"en", "zh"}) {
        const QString name = QStringLiteral("/language/quellanopinara_%1.qm").arg(QLatin1String(lang));
        QFile::remove(appDir() + name);
        QVERIFY(QFile::copy(QStringLiteral(QUELLAN_BIN_DIR) + name, appDir() + name));
    }
}

void tst_FeedbackWindow::cleanup()
{
    writeSysIni(QVariant());
    QFile::remove(appDir() + QStringLiteral("/feedback.ini"));
}

void tst_FeedbackWindow::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("tubiao1") << ":/images/images/tubiao1.png" << QSize(15, 16);
    QTest::newRow("tubiao2") << ":/images/images/tubiao2.png" << QSize(16, 15);
    QTest::newRow("tubiao3") << ":/images/images/tubiao3.png" << QSize(24, 24);
    QTest::newRow("delete_gray") << ":/images/images/delete_gray.png" << QSize(14, 14);
    QTest::newRow("delete_red") << ":/images/images/delete_red.png" << QSize(14, 14);
    QTest::newRow("loading") << ":/images/images/loading.gif" << QSize(48, 48);
    QTest::newRow("smile") << ":/images/images/smile.png" << QSize(125, 125);
    QTest::newRow("cry") << ":/images/images/cry.png" << QSize(125, 125);
    for (int s : {16, 32, 48, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(s)))
            << QStringLiteral(":/images/images/quellanopinara_%1.png").arg(s) << QSize(s, s);
}

void tst_FeedbackWindow::pictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage picture(path);
    QVERIFY2(!picture.isNull(), qPrintable(path));
    QCOMPARE(picture.size(), size);
    // Drawn, not blank: some pixels are opaque and they are not all of one colour.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) > 200)
                colours.insert(picture.pixel(x, y));
        }
    }
    QVERIFY2(colours.size() > 1, qPrintable(path));
}

void tst_FeedbackWindow::waitingAnimation()
{
    QImageReader reader(QStringLiteral(":/images/images/loading.gif"));
    QVERIFY(reader.supportsAnimation());
    QCOMPARE(reader.imageCount(), 12);
    QList<QImage> frames;
    for (int i = 0; i < 12; ++i) {
        const QImage frame = reader.read();
        QVERIFY2(!frame.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(frame.size(), QSize(48, 48));
        QCOMPARE(reader.nextImageDelay(), 80);
        frames << frame.convertToFormat(QImage::Format_ARGB32);
    }
    // Each frame turns the bars a step further; the corners stay transparent.
    for (int i = 0; i < 12; ++i) {
        QVERIFY(frames[i] != frames[(i + 1) % 12]);
        QCOMPARE(qAlpha(frames[i].pixel(0, 0)), 0);
    }
}

void tst_FeedbackWindow::statusViewDisplays()
{
    RvUploadStatus view(nullptr);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *wait = child<QLabel>(&view, "labelWait");
    auto *pic = child<QLabel>(&view, "labelPic");
    auto *text1 = child<QLabel>(&view, "labelText1");
    auto *text2 = child<QLabel>(&view, "labelText2");
    auto *text3 = child<QLabel>(&view, "labelText3");
    QSignalSpy returns(&view, &RvUploadStatus::returnToClient);
    auto clickReturn = [&] { QTest::mouseClick(child<QPushButton>(&view, "pushButtonReturn"), Qt::LeftButton); };
    auto shown = [](QLabel *l) { return !l->isHidden(); };

    QVERIFY(!shown(text1) && !shown(text2) && !shown(text3));
    clickReturn();

    view.startWaiting();
    QVERIFY(shown(wait) && shown(text1) && !shown(pic) && !shown(text2) && !shown(text3));
    QCOMPARE(wait->movie()->state(), QMovie::Running);
    clickReturn();

    view.showSuccess();
    QVERIFY(!shown(wait) && shown(pic) && !shown(text1) && !shown(text2) && shown(text3));
    QCOMPARE(wait->movie()->state(), QMovie::NotRunning);
    QCOMPARE(pic->size(), QSize(125, 125));
    QCOMPARE(image(pic->pixmap()), image(QPixmap(QStringLiteral(":/images/images/smile.png"))));
    clickReturn();

    view.startWaiting();
    QVERIFY(shown(wait) && shown(text1) && !shown(pic) && !shown(text3));

    view.showFailure(UploadErrorCode::Connect);
    QVERIFY(!shown(wait) && shown(pic) && !shown(text1) && shown(text2) && !shown(text3));
    QCOMPARE(image(pic->pixmap()), image(QPixmap(QStringLiteral(":/images/images/cry.png"))));
    const QImage afterConnect = view.grab().toImage();
    clickReturn();

    // A success may follow a failure (a slow upload after the watchdog's report); the last one shows.
    view.showSuccess();
    QVERIFY(shown(text3) && !shown(text2));
    view.showFailure(UploadErrorCode::Timeout);
    QCOMPARE(view.grab().toImage(), afterConnect);

    view.stopWaiting();
    QVERIFY(shown(text2) && shown(pic)); // the result stays
    QCOMPARE(returns.count(), 4);
}

void tst_FeedbackWindow::languageFromSysIni_data()
{
    QTest::addColumn<QVariant>("lang");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("no sys.ini") << QVariant() << false;
    QTest::newRow("0") << QVariant(QStringLiteral("0")) << false;
    QTest::newRow("1") << QVariant(QStringLiteral("1")) << true;
    QTest::newRow("2: no translation") << QVariant(QStringLiteral("2")) << false;
    QTest::newRow("no number") << QVariant(QStringLiteral("zh")) << false;
    QTest::newRow("257: low 8 bits are 1") << QVariant(QStringLiteral("257")) << true;
}

void tst_FeedbackWindow::languageFromSysIni()
{
    QFETCH(QVariant, lang);
    QFETCH(bool, chinese);
    writeSysIni(lang);
    RvMainWidget window;
    QCOMPARE(window.windowTitle(), chinese ? QStringLiteral("意见反馈") : QStringLiteral("Feedback"));
    QCOMPARE(child<QPushButton>(&window, "pushButtonSubmit")->text(),
             chinese ? QStringLiteral("提交") : QStringLiteral("Submit"));
    QCOMPARE(child<QPushButton>(&window, "pushButtonReturn")->text(),
             chinese ? QStringLiteral("返回") : QStringLiteral("Return"));
}

void tst_FeedbackWindow::chineseCoversEveryText()
{
    // Every message of the Chinese translation source is translated...
    QFile ts(QStringLiteral(QUELLAN_FEEDBACK_SOURCE_DIR) + QStringLiteral("/translations/quellanopinara_zh.ts"));
    QVERIFY(ts.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&ts);
    int messages = 0;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            QVERIFY2(xml.attributes().value(QLatin1String("type")).isEmpty(), qPrintable(source));
            const QString translation = xml.readElementText();
            QVERIFY2(!translation.isEmpty(), qPrintable(source));
        }
    }
    QVERIFY(!xml.hasError());
    QVERIFY(messages > 20);

    // ...and no text of the window escaped it.
    writeSysIni(QStringLiteral("1"));
    RvMainWidget window;
    const QStringList international{"QQ", "MSN", "TextLabel"};
    for (QLabel *label : window.findChildren<QLabel *>()) {
        const QString text = QTextDocumentFragment::fromHtml(label->text()).toPlainText().trimmed();
        if (!text.isEmpty() && !international.contains(text))
            QVERIFY2(hasChinese(text), qPrintable(label->objectName() + QStringLiteral(": ") + text));
    }
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (!button->text().isEmpty())
            QVERIFY2(hasChinese(button->text()), qPrintable(button->text()));
    }
    auto *kinds = child<QComboBox>(&window, "comboBox");
    for (int i = 0; i < kinds->count(); ++i) {
        if (!international.contains(kinds->itemText(i)))
            QVERIFY2(hasChinese(kinds->itemText(i)), qPrintable(kinds->itemText(i)));
    }
}

// What Qt itself shows in the feedback program (its file dialog, the buttons of a message box, the menus of
// the text fields) is Chinese too when the program is.
void tst_FeedbackWindow::qtOwnTextsInChinese()
{
    writeSysIni(QStringLiteral("1"));
    RvMainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTemporaryDir dir;
    QStringList english;
    auto check = [&english](const QString &where, const QString &text) {
        const QString plain = QString(text).remove(QLatin1Char('&')).trimmed();
        if (!plain.isEmpty() && !hasChinese(plain))
            english << where + QStringLiteral(": ") + plain;
    };

    ModalDriver driver;
    driver.expect(QStringLiteral("QFileDialog"), [&](QDialog *dialog) {
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (button->isVisible()) {
                check(QStringLiteral("file dialog button"), button->text());
                check(QStringLiteral("file dialog tip"), button->toolTip());
            }
        }
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->isVisible())
                check(QStringLiteral("file dialog"), label->text());
        }
        // The listing's menu (rename, delete, new folder, hidden files) and its column headings.
        for (QAction *action : dialog->findChildren<QAction *>())
            check(QStringLiteral("file dialog menu"), action->text());
        const QAbstractItemModel *columns = dialog->findChild<QTreeView *>()->header()->model();
        for (int c = 0; c < columns->columnCount(); ++c)
            check(QStringLiteral("file dialog column"), columns->headerData(c, Qt::Horizontal).toString());
        // A folder is no picture: the form refuses it with a message box.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(dir.path());
        dialog->done(QDialog::Accepted);
    });
    driver.expect(QStringLiteral("QMessageBox"), [&](QDialog *box) {
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
            check(QStringLiteral("message box button"), button->text());
        static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(child<QPushButton>(&window, "pushButtonAddPic"), Qt::LeftButton);
    QVERIFY(driver.allHandled());

    const std::unique_ptr<QMenu> lineMenu(child<QLineEdit>(&window, "lineEdit")->createStandardContextMenu());
    const std::unique_ptr<QMenu> textMenu(child<QTextEdit>(&window, "textEdit")->createStandardContextMenu());
    for (QMenu *menu : {lineMenu.get(), textMenu.get()}) {
        for (QAction *action : menu->actions())
            check(QStringLiteral("field menu"), action->text());
    }
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
}

void tst_FeedbackWindow::windowSizeAndPlace()
{
    RvMainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(602, 342));
    QCOMPARE(window.minimumSize(), QSize(602, 342));
    QCOMPARE(window.maximumSize(), QSize(602, 342));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(window.geometry(), QRect(screen.width() / 2 - 301, screen.height() / 2 - 171, 602, 342));
    window.resize(800, 600);
    QCOMPARE(window.size(), QSize(602, 342));
}

void tst_FeedbackWindow::wholeFeedbackThroughTheWindow()
{
    FtpServerProcess server;
    QVERIFY(server.start({}));
    const QString uploads = server.root() + QStringLiteral("/Opinara/Quellan_M");
    QVERIFY(QDir().mkpath(uploads));
    server.writeSettings();
    QTemporaryDir local;
    // A phone's portrait photo, stored landscape with the orientation tag: previewed upright, sent as it is.
    QImage photo(200, 100, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    const QString pic = local.filePath(QStringLiteral("photo.JPG"));
    {
        QFile f(pic);
        const QByteArray jpeg = PhonePhoto::jpeg(photo, 6);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(jpeg) == jpeg.size());
    }
    const QString log = local.filePath(QStringLiteral("notes.tar.gz"));
    {
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(30000, 'x'));
    }

    LogLines logLines;
    RvMainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *form = window.findChild<RvOpinaraClient *>();
    auto *status = window.findChild<RvUploadStatus *>();
    DialogAnswers driver;
    driver.choose(pic);
    QTest::mouseClick(child<QPushButton>(&window, "pushButtonAddPic"), Qt::LeftButton);
    // The picture is decoded off the GUI thread; its preview shows when it is done.
    QTRY_VERIFY(child<QGroupBox>(&window, "groupBoxPic1")->isVisible());
    const QPixmap preview = child<QLabel>(&window, "labelPic1")->pixmap();
    QVERIFY(preview.height() > preview.width());
    driver.choose(log);
    QTest::mouseClick(child<QPushButton>(&window, "pushButtonAddFile"), Qt::LeftButton);
    child<QComboBox>(&window, "comboBox")->setCurrentIndex(3);
    QTest::keyClicks(child<QLineEdit>(&window, "lineEdit"), QStringLiteral("pilot@example.org"));
    QTest::keyClicks(child<QTextEdit>(&window, "textEdit"), QStringLiteral("The gear does not retract."));
    QVERIFY(driver.messages.isEmpty());

    QSignalSpy finished(form, &RvOpinaraClient::uploadFinished);
    QTest::mouseClick(child<QPushButton>(&window, "pushButtonSubmit"), Qt::LeftButton);
    // The waiting display comes at once, before any result.
    QVERIFY(status->isVisible());
    QVERIFY(!form->isVisible());
    QVERIFY(child<QLabel>(status, "labelText1")->isVisible());
    QVERIFY(child<QLabel>(status, "labelWait")->isVisible());

    QVERIFY(finished.wait(30000));
    QVERIFY(child<QLabel>(status, "labelText3")->isVisible());
    QVERIFY(!child<QLabel>(status, "labelText1")->isVisible());

    const QStringList dirs = QDir(uploads).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(dirs.size(), 1);
    const QString dir = uploads + QLatin1Char('/') + dirs.first();
    QCOMPARE(QDir(dir).entryList(QDir::Files, QDir::Name), (QStringList{"1.gz", "2.JPG", "user_advice.txt"}));
    QFile advice(dir + QStringLiteral("/user_advice.txt"));
    QVERIFY(advice.open(QIODevice::ReadOnly));
    QCOMPARE(advice.readAll(), QByteArray("Email: pilot@example.org\r\nThe gear does not retract."));
    QFile stored(dir + QStringLiteral("/2.JPG")), original(pic);
    QVERIFY(stored.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), original.readAll());
    // Debug lines stay off unless they are turned on.
    QCOMPARE(logLines.belowWarning(), QStringList());

    // "Return" brings the form back as it was, ready to send the same feedback again.
    QTest::mouseClick(child<QPushButton>(&window, "pushButtonReturn"), Qt::LeftButton);
    QVERIFY(form->isVisible());
    QVERIFY(!status->isVisible());
    QCOMPARE(child<QLineEdit>(&window, "lineEdit")->text(), QStringLiteral("pilot@example.org"));
    QCOMPARE(child<QTextEdit>(&window, "textEdit")->toPlainText(), QStringLiteral("The gear does not retract."));
    QVERIFY(child<QGroupBox>(&window, "groupBoxPic1")->isVisible());
    QCOMPARE(child<QLabel>(&window, "labelFileName1")->text(), QStringLiteral("notes.tar.gz(29.30KB)"));
    QVERIFY(child<QPushButton>(&window, "pushButtonSubmit")->isEnabled());
}

void tst_FeedbackWindow::resultWhileFormShownAndUploadEndedByTheWatchdog()
{
    FtpServerProcess server;
    FtpServerProcess::Options options;
    options.stall = QStringLiteral("MKD");
    QVERIFY(server.start(options));
    QVERIFY(QDir().mkpath(server.root() + QStringLiteral("/Opinara/Quellan_M")));
    server.writeSettings();

    const int baseline = threadCount();
    auto *window = new RvMainWidget;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *form = window->findChild<RvOpinaraClient *>();
    auto *status = window->findChild<RvUploadStatus *>();
    QTest::keyClicks(child<QLineEdit>(window, "lineEdit"), QStringLiteral("1"));
    QTest::keyClicks(child<QTextEdit>(window, "textEdit"), QStringLiteral("x"));
    QSignalSpy errors(form, &RvOpinaraClient::uploadError);
    QTest::mouseClick(child<QPushButton>(window, "pushButtonSubmit"), Qt::LeftButton);
    QVERIFY(status->isVisible());
    QVERIFY(server.waitForEvent(QStringLiteral("CMD MKD")));
    // The upload hangs now: a short tick brings the watchdog's report soon, and only after the user has
    // gone back, however long the way to the hanging command took.
    window->findChild<RvFtpObject *>()->setWatchdogInterval(10);
    QTest::mouseClick(child<QPushButton>(window, "pushButtonReturn"), Qt::LeftButton);
    QVERIFY(form->isVisible());
    QCOMPARE(errors.count(), 0);

    // The watchdog's report changes the hidden status view only.
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() > 0, 10000);
    QCOMPARE(int(qvariant_cast<qint8>(errors.first().at(0))), int(UploadErrorCode::Timeout));
    QVERIFY(form->isVisible());
    QVERIFY(!status->isVisible());
    QVERIFY(!child<QLabel>(status, "labelText2")->isHidden());

    // The watchdog's report ends the upload: connection closed, no thread left; the window closes at once.
    QVERIFY(server.waitForEvent(QStringLiteral("DISCONNECT")));
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), baseline, 5000);
    window->close();
    delete window;
    QCOMPARE(threadCount(), baseline);
}

void tst_FeedbackWindow::unusableSettingsAreNamed_data()
{
    QTest::addColumn<QVariant>("lang");
    QTest::addColumn<QString>("fault");
    // What the notice says after its first line: parts of it, or only that it is Chinese.
    QTest::addColumn<QStringList>("named");
    const QString file = FtpSettings::defaultFile();
    QTest::newRow("FIFO") << QVariant() << "fifo" << QStringList{file, "a FIFO"};
    QTest::newRow("link to a missing file") << QVariant() << "dangling"
                                            << QStringList{file, "links to " + file + ".gone, which is missing"};
    // As a fresh installation has it: the key is named with where the file is looked for.
    QTest::newRow("no settings file") << QVariant() << "none"
                                      << QStringList{"No server set (Ftp/Server in " + file + ")"};
    QTest::newRow("no settings file, Chinese") << QVariant(QStringLiteral("1")) << "none"
                                               << QStringList{file, "Ftp/Server"};
    QTest::newRow("FIFO, Chinese") << QVariant(QStringLiteral("1")) << "fifo" << QStringList{file};
    QTest::newRow("no user name, Chinese") << QVariant(QStringLiteral("1")) << "no user"
                                           << QStringList{file, "Ftp/User"};
}

// A settings file that cannot be used, or none: Submit shows the failure display and a notice that names the
// file, or the key with the file's full path, and why, in the program's language, and nothing connects. A FIFO in the file's place, read as a
// file is, would hold the window for ever; a link to a missing file is no file without a server.
void tst_FeedbackWindow::unusableSettingsAreNamed()
{
    QFETCH(QVariant, lang);
    QFETCH(QString, fault);
    QFETCH(QStringList, named);
    writeSysIni(lang);
    const QString file = FtpSettings::defaultFile();
    QFile::remove(file);
    if (fault == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (fault == QLatin1String("dangling"))
        QVERIFY(QFile::link(file + QStringLiteral(".gone"), file));
    else if (fault == QLatin1String("no user"))
        FtpServerProcess::writeSettingsFile("[Ftp]\nServer=127.0.0.1\nPassword=pw\n");
    const bool chinese = lang.isValid();
    RvMainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *form = window.findChild<RvOpinaraClient *>();
    auto *status = window.findChild<RvUploadStatus *>();
    QTest::keyClicks(child<QLineEdit>(&window, "lineEdit"), QStringLiteral("1"));
    QTest::keyClicks(child<QTextEdit>(&window, "textEdit"), QStringLiteral("x"));
    QSignalSpy errors(form, &RvOpinaraClient::uploadError);
    DialogAnswers driver;
    QTest::mouseClick(child<QPushButton>(&window, "pushButtonSubmit"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(driver.messages.size(), 1, 10000);
    QFile::remove(file);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(int(qvariant_cast<qint8>(errors.first().at(0))),
             int(fault == QLatin1String("no user") ? UploadErrorCode::Login : UploadErrorCode::Connect));
    QVERIFY(status->isVisible());
    QVERIFY(!child<QLabel>(status, "labelText2")->isHidden());
    const QString notice = driver.messages.constFirst();
    const QString headline = notice.section(QLatin1Char('\n'), 0, 0);
    const QString reason = notice.section(QLatin1Char('\n'), 1);
    if (chinese) {
        QVERIFY2(hasChinese(headline) && hasChinese(reason), qPrintable(notice));
    } else {
        QCOMPARE(headline, QStringLiteral("The feedback cannot be sent: the program's settings cannot be used."));
        // A sentence of its own after the headline's full stop.
        QVERIFY2(!reason.isEmpty() && reason.at(0).isUpper(), qPrintable(notice));
    }
    for (const QString &part : std::as_const(named))
        QVERIFY2(reason.contains(part), qPrintable(notice));
    QVERIFY(!window.findChild<FtpClient *>());
}

// The user closes the window while the upload still looks up a name that never resolves: the program ends.
void tst_FeedbackWindow::programEndsWhileNameLookupHangs()
{
    FtpServerProcess::writeSettings(QLatin1String(BlockingLookup::Name), QStringLiteral("21"), QStringLiteral("up"),
                                    QStringLiteral("pw"));
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(appDir() + QStringLiteral("/close_during_lookup"));
    QVERIFY(program.waitForStarted());
    const bool ended = program.waitForFinished(30000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    QCOMPARE(program.readAllStandardOutput(), QByteArray("held\n"));
    QVERIFY2(ended, "the program still ran long after its window was closed");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void tst_FeedbackWindow::programEndsAtOnceWhileAPictureIsDecoded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("when"); // the helper's moment to close (close_during_decode.cpp); empty: at once
    // 5792 x 5792 pixels in 100 KB, some half a second to decode.
    QTest::newRow("PNG of 5792 x 5792 in 100 KB") << "png" << "";
    QTest::newRow("PNG of 5792 x 5792 in 100 KB, closed while decoded") << "png" << "decoding";
    // 64 megapixels of one colour in 45 KB, decoded a row at a time for some 0.4 s.
    QTest::newRow("GIF of 8192 x 8192, closed while decoded") << "gif" << "decoding";
    // Refused from its header within milliseconds; decoded, it took 6.2 GB and 6.2 s.
    QTest::newRow("progressive JPEG of 521 bytes claiming 46000 x 46000, closed at once") << "tiny" << "";
    // Within every bound (53 megapixels, 152 MiB of coefficients): libjpeg reads it at once and then
    // computes for most of a second.
    QTest::newRow("progressive JPEG cut short, claiming 8000 x 6600 in 110 KB, closed while decoded")
        << "cut" << "decoding";
    // 100 scans over every coefficient of 8192 x 8192: the decoder computes until it is killed.
    QTest::newRow("progressive JPEG of 100 costly scans, closed while decoded") << "scans" << "decoding";
}

namespace {

// A picture of the kind a row names, written into `dir`.
QString closingPicture(const QTemporaryDir &dir, const QString &kind)
{
    QString path;
    QByteArray bytes;
    if (kind == QLatin1String("png")) {
        path = dir.filePath(QStringLiteral("large.png"));
        QImage large(5792, 5792, QImage::Format_RGB32);
        large.fill(Qt::darkGreen);
        if (!large.save(path, "PNG"))
            return QString();
        return path;
    }
    if (kind == QLatin1String("gif")) {
        path = dir.filePath(QStringLiteral("large.gif"));
        GifPicture::Options options;
        options.screen = QSize(8192, 8192);
        options.frame = QRect(QPoint(0, 0), options.screen);
        bytes = GifPicture::make(options);
    } else if (kind == QLatin1String("scans")) {
        path = dir.filePath(QStringLiteral("scans.jpg"));
        bytes = ManyScanJpeg::refined(QSize(8192, 8192), 100, 0);
    } else {
        path = dir.filePath(QStringLiteral("claims.jpg"));
        bytes = kind == QLatin1String("tiny") ? ClaimingJpeg::make(QSize(46000, 46000), false, true)
                                              : ClaimingJpeg::make(QSize(8000, 6600), false, true, 110000);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// How a program of the window closed by the user (close_during_decode, close_while_held) ended after it had
// said "closed": whether it ended within 30 s (it is killed otherwise), how long after, and its child
// processes it named as left at its end.
struct Ending
{
    bool ended = false;
    qint64 ms = 0;
    QList<qint64> left;
};

Ending waitForEnd(QProcess &program, QByteArray &said)
{
    Ending ending;
    QElapsedTimer sinceClose;
    sinceClose.start();
    ending.ended = program.waitForFinished(30000);
    ending.ms = sinceClose.elapsed();
    if (!ending.ended) {
        program.kill();
        program.waitForFinished();
    }
    said += program.readAllStandardOutput();
    for (const QByteArray &pid : said.mid(said.indexOf("left:") + 5).simplified().split(' ')) {
        if (!pid.isEmpty())
            ending.left << pid.toLongLong();
    }
    if (ending.ended)
        qInfo("the program ended %lld ms after its window was closed", ending.ms);
    return ending;
}

} // namespace

// The user closes the window while a picture just chosen is still being decided: the program ends at once,
// without waiting for the decode, with status 0, and its decoder ends with it: no process is left, running or
// not waited for.
void tst_FeedbackWindow::programEndsAtOnceWhileAPictureIsDecoded()
{
    QFETCH(QString, kind);
    QFETCH(QString, when);
    QTemporaryDir dir;
    const QString path = closingPicture(dir, kind);
    QVERIFY(!path.isEmpty());
    QVERIFY(QFileInfo(path).size() <= RvOpinaraClient::MaxPictureSize);

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(appDir() + QStringLiteral("/close_during_decode"),
                  when.isEmpty() ? QStringList{path} : QStringList{path, when});
    QVERIFY(program.waitForStarted());
    QByteArray said;
    while (!said.endsWith("closed\n") && program.waitForReadyRead(30000))
        said += program.readAllStandardOutput();
    const Ending ending = waitForEnd(program, said);
    const qint64 ms = ending.ms;
    QVERIFY2(said.startsWith("decoding\nclosed\nleft:"), said.constData());
    QVERIFY2(ending.ended, "the program still ran long after its window was closed");
    // A decoder killed as the window closed may not have been reaped by then: it ends all the same.
    for (qint64 pid : ending.left)
        QTRY_VERIFY_WITH_TIMEOUT(!ChildProcesses::running(pid), 5000);
    // Waiting for the decode to end took 0.4 s (the PNG), 0.7 s (the cut-short JPEG), 6.2 s (the tiny JPEG)
    // and 18 s (the costly scans) when it ran in the program; killing the decoder takes a few milliseconds, and
    // the program ends in tens of them. The bound leaves room for a loaded machine and the sanitizer build's
    // end of a process (its leak check took up to 1.2 s at a load of 15): the product's figure is
    // bench_pictures'.
    QVERIFY2(ms < 5000, qPrintable(QStringLiteral("the program ended %1 ms after its window was closed").arg(ms)));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// The program ends without closing its window (a crash, a kill): the decoder it had started ends with it,
// though nobody kills it.
void tst_FeedbackWindow::decoderEndsWithTheProgram()
{
    QTemporaryDir dir;
    const QString path = closingPicture(dir, QStringLiteral("scans"));
    QVERIFY(!path.isEmpty());
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(appDir() + QStringLiteral("/close_during_decode"), {path, QStringLiteral("stay")});
    QVERIFY(program.waitForStarted());
    QByteArray said;
    while (!said.endsWith("\n") && program.waitForReadyRead(30000))
        said += program.readAllStandardOutput();
    QVERIFY2(said.startsWith("decoder "), said.constData());
    const qint64 decoder = said.mid(8).trimmed().toLongLong();
    QVERIFY(decoder > 0);
    QVERIFY(ChildProcesses::running(decoder));
    program.kill();
    QVERIFY(program.waitForFinished(10000));
    // Far sooner than the 4 s after which the program would have killed it, and the 5 s of CPU time the
    // system gives it.
    QTRY_VERIFY_WITH_TIMEOUT(!ChildProcesses::running(decoder), 2000);
}

void tst_FeedbackWindow::programEndsAtOnceWhileAFileIsHeld_data()
{
    QTest::addColumn<int>("means"); // HeldFile::Means
    QTest::addColumn<QString>("moment"); // close_while_held's
    const int share = int(HeldFile::Means::Share), preloaded = int(HeldFile::Means::PreloadedRead);
    QTest::newRow("picture on a FUSE share that stopped answering, being decided") << share << "choose";
    QTest::newRow("picture on a FUSE share that stopped answering, being submitted") << share << "submit";
    QTest::newRow("picture whose read never returns, being decided") << preloaded << "choose";
    QTest::newRow("picture whose read never returns, being submitted") << preloaded << "submit";
}

// The user closes the window while one of the form's helpers reads a file whose reads are held, as on a
// share whose server has gone: when choosing the picture, or at Submit after it previewed. The program ends
// at once with status 0, and the helper in its read is left to the system (on a FUSE share it stays in the
// read, killed or not, until the share goes; then it ends).
void tst_FeedbackWindow::programEndsAtOnceWhileAFileIsHeld()
{
    QFETCH(int, means);
    QFETCH(QString, moment);
    HeldFile held{HeldFile::Means(means)};
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    QString why;
    if (!held.start(QStringLiteral("shared.png"), png, why))
        QSKIP(qPrintable(QStringLiteral("FUSE cannot be used here (%1): the rows of a read that never returns "
                                        "stand for it").arg(why)));
    // A server that is never reached: the file is read before anything is sent.
    FtpServerProcess::writeSettings(QStringLiteral("127.0.0.1"), QStringLiteral("9"), QStringLiteral("up"), QStringLiteral("pw"));

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QByteArray said;
    const auto waitForLine = [&](const QByteArray &line) {
        while (!said.contains(line + '\n') && program.waitForReadyRead(30000))
            said += program.readAllStandardOutput();
        return said.contains(line + '\n');
    };
    if (moment == QLatin1String("choose"))
        QVERIFY(held.hold());
    program.start(appDir() + QStringLiteral("/close_while_held"), {held.path(), moment});
    QVERIFY(program.waitForStarted());
    if (moment == QLatin1String("choose")) {
        QVERIFY2(waitForLine("chosen"), said.constData());
    } else {
        QVERIFY2(waitForLine("previewed"), said.constData());
        QVERIFY(held.hold());
        program.write("submit\n");
        QVERIFY2(waitForLine("submitted"), said.constData());
    }
    QVERIFY(held.waitForHeldRead(10000));
    program.write("close\n");
    QVERIFY2(waitForLine("closed"), said.constData());
    const Ending ending = waitForEnd(program, said);
    const qint64 ms = ending.ms;
    QVERIFY2(ending.ended, "the program still ran long after its window was closed");
    // It ended in milliseconds; waiting for the read, it never did. The bound leaves room for a loaded machine
    // and the sanitizer build's end of a process (its leak check): the product's figure is bench_pictures'.
    QVERIFY2(ms < 5000, qPrintable(QStringLiteral("the program ended %1 ms after its window was closed").arg(ms)));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    if (held.readersOutliveKill()) {
        // The helper is still in its read, killed: the program did not wait for it.
        QVERIFY2(std::any_of(ending.left.cbegin(), ending.left.cend(), [](qint64 pid) { return ChildProcesses::running(pid); }),
                 said.constData());
    }
    held.release();
    for (qint64 pid : ending.left)
        QTRY_VERIFY_WITH_TIMEOUT(!ChildProcesses::running(pid), 10000);
}

QTEST_MAIN(tst_FeedbackWindow)
#include "tst_feedbackwindow.moc"
