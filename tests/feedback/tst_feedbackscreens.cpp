// Renders the feedback window in English and Chinese (the form, empty and filled in, with a desktop
// screenshot, a GIF and a phone's portrait photo as its pictures, the notices of a picture too large to be
// shown and of a missing picture decoder, the three displays of the status view, and the notice of a settings file that cannot be used or is
// missing) to PNG files in build/screens/feedback for people to look at, and checks that no text is cut off
// by the box it is laid out in.

#include "ClaimingJpeg.h"
#include "DialogAnswers.h"
#include "GifPicture.h"
#include "PhonePhoto.h"
#include "PictureDecoderProcess.h"
#include "RvMainWidget.h"
#include "RvUploadStatus.h"
#include "UploadErrorCode.h"

#include <QtTest>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <sys/stat.h>

namespace {

QString appDir()
{
    return QCoreApplication::applicationDirPath();
}

// Why the text of a visible label or button does not fit, or an empty text.
QString clipped(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull() || label->movie())
            return QString();
        const QRect box = label->contentsRect();
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        if (Qt::mightBeRichText(label->text()))
            doc.setHtml(label->text());
        else
            doc.setPlainText(label->text());
        if (label->wordWrap())
            doc.setTextWidth(box.width());
        // An empty paragraph at the end draws nothing: the height that counts ends with the last text.
        qreal height = 0;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            if (!b.text().trimmed().isEmpty())
                height = doc.documentLayout()->blockBoundingRect(b).bottom();
        }
        const QSizeF need(label->wordWrap() ? doc.size().width() : doc.idealWidth(), height);
        if (need.width() > box.width() + 0.5 || need.height() > box.height() + 0.5)
            return QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                .arg(label->objectName())
                .arg(need.width())
                .arg(need.height())
                .arg(box.width())
                .arg(box.height());
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        if (button->text().isEmpty())
            return QString();
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int need = button->fontMetrics().horizontalAdvance(button->text()) + icon + 8;
        if (need > button->width())
            return QStringLiteral("%1 needs %2, has %3").arg(button->objectName()).arg(need).arg(button->width());
    }
    return QString();
}

void checkFits(QWidget *top, const QString &where)
{
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        const QString why = clipped(w);
        QVERIFY2(why.isEmpty(), qPrintable(where + QStringLiteral(": ") + why));
    }
}

QString writeFile(const QString &path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !f.resize(size))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class tst_FeedbackScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void screens_data();
    void screens();
};

void tst_FeedbackScreens::initTestCase()
{
    QVERIFY(QDir().mkpath(appDir() + QStringLiteral("/language")));
    QVERIFY(QDir().mkpath(QStringLiteral(QUELLAN_SCREENS_DIR)));
    for (const char *lang : {"en", "zh"}) {
        const QString name = QStringLiteral("/language/quellanopinara_%1.qm").arg(QLatin1String(lang));
        QFile::remove(appDir() + name);
        QVERIFY(QFile::copy(QStringLiteral(QUELLAN_BIN_DIR) + name, appDir() + name));
    }
}

void tst_FeedbackScreens::cleanupTestCase()
{
    QFile::remove(appDir() + QStringLiteral("/sys.ini"));
}

void tst_FeedbackScreens::screens_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("English") << 0 << "en";
    QTest::newRow("Chinese") << 1 << "zh";
}

void tst_FeedbackScreens::screens()
{
    QFETCH(int, lang);
    QFETCH(QString, suffix);
    {
        QSettings ini(appDir() + QStringLiteral("/sys.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("System/lang"), lang);
    }
    const QString out = QStringLiteral(QUELLAN_SCREENS_DIR "/");
    RvMainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The empty form as it opens, then filled in with pictures and attachments.
    checkFits(&window, QStringLiteral("empty form"));
    QVERIFY(window.grab().save(out + QStringLiteral("form_empty_%1.png").arg(suffix)));

    QTemporaryDir dir;
    // A screenshot of a 4K desktop with one window, saved with a palette: some 1000 pixels to a byte.
    QImage desktop(3840, 2160, QImage::Format_RGB32);
    desktop.fill(QColor(70, 130, 180));
    QPainter(&desktop).fillRect(900, 500, 2000, 1200, QColor(245, 245, 245));
    QVERIFY(desktop.convertToFormat(QImage::Format_Indexed8).save(dir.filePath(QStringLiteral("desktop.png"))));
    // A wide GIF: orange above brown.
    GifPicture::Options gif;
    gif.screen = QSize(1500, 400);
    gif.frame = QRect(QPoint(0, 0), gif.screen);
    gif.first = QColor(200, 120, 40);
    gif.second = QColor(110, 70, 30);
    gif.secondFromRow = 250;
    {
        QFile wide(dir.filePath(QStringLiteral("wide.gif")));
        const QByteArray bytes = GifPicture::make(gif);
        QVERIFY(wide.open(QIODevice::WriteOnly) && wide.write(bytes) == bytes.size());
    }
    // A phone's portrait photo: sky above, grass below, stored landscape with the orientation tag.
    QImage upright(90, 120, QImage::Format_RGB32);
    upright.fill(QColor(135, 190, 235));
    QPainter(&upright).fillRect(0, 80, 90, 40, QColor(70, 150, 60));
    {
        QFile portrait(dir.filePath(QStringLiteral("portrait.jpg")));
        const QByteArray jpeg = PhonePhoto::jpeg(upright.transformed(QTransform().rotate(-90)), 6);
        QVERIFY(portrait.open(QIODevice::WriteOnly) && portrait.write(jpeg) == jpeg.size());
    }
    auto *addPicture = window.findChild<QPushButton *>(QStringLiteral("pushButtonAddPic"));
    {
        // Qt's own file dialog, in the program's language.
        ModalDriver shot;
        bool saved = false;
        shot.expect(QStringLiteral("QFileDialog"), [&](QDialog *dialog) {
            saved = dialog->grab().save(out + QStringLiteral("file_dialog_%1.png").arg(suffix));
            dialog->reject();
        });
        QTest::mouseClick(addPicture, Qt::LeftButton);
        QVERIFY(saved);
    }
    {
        // A picture whose header claims 46000 x 46000 pixels in 521 bytes.
        QFile claims(dir.filePath(QStringLiteral("claims.jpg")));
        const QByteArray jpeg = ClaimingJpeg::make(QSize(46000, 46000), false, true);
        QVERIFY(claims.open(QIODevice::WriteOnly) && claims.write(jpeg) == jpeg.size());
        claims.close();
        ModalDriver shot;
        bool saved = false;
        shot.expect(QStringLiteral("QFileDialog"), [&](QDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(claims.fileName());
            dialog->done(QDialog::Accepted);
        });
        shot.expect(QStringLiteral("QMessageBox"), [&](QDialog *box) {
            saved = box->grab().save(out + QStringLiteral("picture_too_large_%1.png").arg(suffix));
            box->accept();
        });
        QTest::mouseClick(addPicture, Qt::LeftButton);
        QTRY_VERIFY(saved);
    }
    {
        // A picture chosen where the program's decoder is missing.
        PictureDecoderProcess::setProgram(QStringLiteral("/opt/quellan/QuellanPictureDecoder"));
        ModalDriver shot;
        bool saved = false;
        shot.expect(QStringLiteral("QFileDialog"), [&](QDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(dir.filePath(QStringLiteral("desktop.png")));
            dialog->done(QDialog::Accepted);
        });
        shot.expect(QStringLiteral("QMessageBox"), [&](QDialog *box) {
            saved = box->grab().save(out + QStringLiteral("picture_decoder_missing_%1.png").arg(suffix));
            box->accept();
        });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("the picture decoder .* cannot be started: .*")));
        QTest::mouseClick(addPicture, Qt::LeftButton);
        QTRY_VERIFY(saved);
        PictureDecoderProcess::setProgram(QString());
    }
    {
        DialogAnswers driver;
        for (const char *name : {"desktop.png", "wide.gif", "portrait.jpg"}) {
            driver.choose(dir.filePath(QLatin1String(name)));
            QTest::mouseClick(addPicture, Qt::LeftButton);
            // Decoded off the GUI thread: the button is back once the preview is in place.
            QTRY_VERIFY(addPicture->isEnabled());
        }
        driver.choose(writeFile(dir.filePath(QStringLiteral("flight-controller-log-of-a-long-afternoon.bin")), 1572864));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("pushButtonAddFile")), Qt::LeftButton);
        driver.choose(writeFile(dir.filePath(QStringLiteral("notes.txt")), 512));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("pushButtonAddFile")), Qt::LeftButton);
        QVERIFY(driver.messages.isEmpty());
    }
    window.findChild<QComboBox *>()->setCurrentIndex(3);
    window.findChild<QLineEdit *>()->setText(QStringLiteral("pilot@example.org"));
    window.findChild<QTextEdit *>()->setPlainText(
        lang == 1 ? QStringLiteral("起落架收不起来。") : QStringLiteral("The landing gear does not retract."));
    checkFits(&window, QStringLiteral("filled form"));
    QVERIFY(window.grab().save(out + QStringLiteral("form_%1.png").arg(suffix)));

    auto *status = window.findChild<RvUploadStatus *>();
    QVERIFY(QMetaObject::invokeMethod(&window, "goToStatusWidget"));
    QVERIFY(status->isVisible());
    checkFits(&window, QStringLiteral("waiting"));
    QVERIFY(window.grab().save(out + QStringLiteral("status_waiting_%1.png").arg(suffix)));
    status->showSuccess();
    checkFits(&window, QStringLiteral("success"));
    QVERIFY(window.grab().save(out + QStringLiteral("status_success_%1.png").arg(suffix)));
    status->showFailure(UploadErrorCode::Timeout);
    checkFits(&window, QStringLiteral("failure"));
    QVERIFY(window.grab().save(out + QStringLiteral("status_failure_%1.png").arg(suffix)));

    // The notice of a settings file that cannot be used (here a FIFO in its place), and of none at all, as a
    // fresh installation has it: each over the failure display, shot with the window behind it.
    const QString settings = appDir() + QStringLiteral("/feedback.ini");
    for (const char *name : {"settings_refused", "settings_missing"}) {
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("pushButtonReturn")), Qt::LeftButton);
        QFile::remove(settings);
        if (QLatin1String(name) == QLatin1String("settings_refused"))
            QCOMPARE(mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
        ModalDriver shot;
        bool saved = false;
        shot.expect(QStringLiteral("QMessageBox"), [&](QDialog *box) {
            saved = box->grab().save(out + QStringLiteral("%1_%2.png").arg(QLatin1String(name), suffix));
            QImage scene = window.grab().toImage();
            QPainter painter(&scene);
            painter.drawPixmap((scene.width() - box->width()) / 2, (scene.height() - box->height()) / 2, box->grab());
            painter.end();
            saved = saved && scene.save(out + QStringLiteral("%1_window_%2.png").arg(QLatin1String(name), suffix));
            box->accept();
        });
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("pushButtonSubmit")), Qt::LeftButton);
        QTRY_VERIFY(saved);
        QFile::remove(settings);
    }
}

QTEST_MAIN(tst_FeedbackScreens)
#include "tst_feedbackscreens.moc"
