// The feedback form driven as a user drives it: typing, choosing files in the dialogs, deleting them,
// submitting. No FTP server runs here: without "feedback.ini" an upload fails at once with Connect.

#include "ChildProcesses.h"
#include "ClaimingJpeg.h"
#include "DialogAnswers.h"
#include "FlatJpeg.h"
#include "FtpServerProcess.h"
#include "GifPicture.h"
#include "HeldFile.h"
#include "HelperHooks.h"
#include "HelperProcess.h"
#include "ManyScanJpeg.h"
#include "PauseProbe.h"
#include "PhonePhoto.h"
#include "PictureDecoderProcess.h"
#include "ProcessMemory.h"
#include "RvFtpObject.h"
#include "RvOpinaraClient.h"
#include "TextChunkPng.h"
#include "UploadErrorCode.h"

#include <QtTest>

#include <QComboBox>
#include <QGroupBox>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTcpServer>
#include <QToolTip>
#include <QtEndian>

#include <cstring>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString RefusedNotReadable = QStringLiteral("Please choose an existing file that can be read!");
const QString RefusedPictureSize = QStringLiteral("Each picture size must less than 1M bytes!");
const QString RefusedTotalSize = QStringLiteral("File size must less than 5M bytes!");
const QString RefusedDuplicate = QStringLiteral("This file has been added!");
const QString RefusedNoPicture = QStringLiteral("This file is not a picture that can be shown!");
const QString RefusedTooLarge = QStringLiteral("This picture is too large to be shown! It can be added as an attachment.");
// With the decoder's full path.
const QString RefusedNoDecoder = QStringLiteral("This picture cannot be shown: the program's picture decoder %1 is missing "
                                                "or cannot be started. It can be added as an attachment.");

// The longest the window may pause where the fault held it for seconds or for good (a wait for a decoder or
// for a file): far below that, with room for the sanitizer build.
constexpr qint64 HeldForSecondsBoundMs = 1000;

// A file of the given size; its contents do not matter (sparse).
QString sizedFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !f.resize(size))
        qFatal("cannot create %s", qPrintable(path));
    return path;
}

QString picture(const QTemporaryDir &dir, const QString &name, const QColor &colour)
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG"))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A picture that takes exactly `size` bytes: bytes after a PNG's end are not read.
QString pictureOfSize(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = picture(dir, name, Qt::gray);
    if (!QFile::resize(path, size))
        qFatal("cannot resize %s", qPrintable(path));
    return path;
}

// A photo as a phone takes it, in size if not in content: the left half red, the right half blue, shaded
// from top to bottom (so that a wrong decode shows), saved as JPEG well under the 1 MiB limit.
QString photo(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        const int shade = 40 * y / size.height();
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = x < size.width() / 2 ? qRgb(210 - shade, 30, 30) : qRgb(30, 30, 210 - shade);
    }
    if (!image.save(path, path.endsWith(QLatin1String(".png")) ? "PNG" : "JPEG", 75))
        qFatal("cannot write %s", qPrintable(path));
    if (QFileInfo(path).size() > RvOpinaraClient::MaxPictureSize)
        qFatal("%s is too large for a picture", qPrintable(path));
    return path;
}

// A smooth gradient over the whole picture, the kind of photo that packs the most pixels into its bytes: at
// 8000 x 6000 a JPEG of some 350 KB (Huffman tables made for the picture, as phones and programs make them).
void writeGradients(const QString &baseline, const QString &progressive, const QSize &size = QSize(8000, 6000))
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x * 255 / image.width(), y * 255 / image.height(), (x + y) * 255 / (image.width() + image.height()));
    }
    for (const QString &path : {baseline, progressive}) {
        if (path.isEmpty())
            continue;
        QImageWriter writer(path, "JPEG");
        writer.setQuality(75);
        writer.setOptimizedWrite(true);
        writer.setProgressiveScanWrite(path == progressive);
        if (!writer.write(image) || QFileInfo(path).size() > RvOpinaraClient::MaxPictureSize)
            qFatal("cannot write %s within the picture size", qPrintable(path));
    }
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Has the form start a shell script of these commands in place of its picture decoder (until the test's end).
bool useStandInDecoder(const QByteArray &commands)
{
    static QTemporaryDir scripts;
    static int count = 0;
    const QString path = scripts.filePath(QStringLiteral("decoder-%1.sh").arg(++count));
    writeBytes(path, "#!/bin/sh\n" + commands);
    PictureDecoderProcess::setProgram(path);
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What a flat picture of many pixels is saved as by screenshot and scanning tools: a PNG of a palette or of
// one bit a pixel, compressed as tightly as zlib goes, more than 512 pixels to a byte of file.
void writeFlatPng(const QString &path, const QImage &image)
{
    QImageWriter writer(path, "PNG");
    writer.setQuality(0);
    if (!writer.write(image))
        qFatal("cannot write %s", qPrintable(path));
    const qint64 size = QFileInfo(path).size();
    if (qint64(image.width()) * image.height() <= 512 * size)
        qFatal("%s: %lld bytes are not flat enough", qPrintable(path), size);
}

// A screenshot of a 4K desktop in one colour with three windows on it, in the colours it has (a palette).
QImage desktopScreenshot()
{
    QImage shot(3840, 2160, QImage::Format_RGB32);
    shot.fill(QColor(40, 90, 140));
    QPainter painter(&shot);
    for (const QRect &window : {QRect(200, 150, 1400, 900), QRect(1900, 300, 1500, 1100), QRect(700, 1200, 1200, 700)}) {
        painter.fillRect(window, QColor(245, 245, 245));
        painter.fillRect(window.x(), window.y(), window.width(), 40, QColor(60, 60, 60));
    }
    painter.end();
    return shot.convertToFormat(QImage::Format_Indexed8);
}

// An A4 page scanned at 300 or 600 dpi, one bit a pixel: a few lines of writing on white.
QImage pageScan(int dpi = 300)
{
    const int k = dpi / 300;
    QImage page(2480 * k, 3508 * k, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    for (int line = 0; line < 12; ++line)
        painter.fillRect(300 * k, (400 + line * 90) * k, (1500 + (line % 3) * 200) * k, 30 * k, Qt::black);
    painter.end();
    return page.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

// A picture as Qt saves it in `format`.
QByteArray encoded(const QImage &image, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        qFatal("cannot write a %s", format);
    return buffer.data();
}

// A BMP stored top-down, as some programs store it: the rows of the BMP Qt writes (bottom row first) in the
// opposite order, and the height in the header negative.
QByteArray topDownBmp(const QImage &image)
{
    const QByteArray bottomUp = encoded(image, "BMP");
    const qint32 offset = qFromLittleEndian<qint32>(bottomUp.constData() + 10);
    const qint32 height = qFromLittleEndian<qint32>(bottomUp.constData() + 22);
    const qsizetype stride = (bottomUp.size() - offset) / height;
    QByteArray topDown = bottomUp;
    for (qint32 y = 0; y < height; ++y)
        std::memcpy(topDown.data() + offset + y * stride, bottomUp.constData() + offset + (height - 1 - y) * stride, size_t(stride));
    qToLittleEndian<qint32>(-height, topDown.data() + 22);
    return topDown;
}

// A BMP of 64 x 64 pixels of 16 bits, each `pixel`, with the channels' masks (none: 5-5-5 in BI_RGB). Four
// masks are given in a version 5 header, three after a plain one.
QByteArray sixteenBitBmp(quint16 pixel, const QList<quint32> &masks)
{
    constexpr int Side = 64;
    QByteArray info(masks.size() == 4 ? 124 : 40, '\0');
    qToLittleEndian<quint32>(quint32(info.size()), info.data());
    qToLittleEndian<qint32>(Side, info.data() + 4);
    qToLittleEndian<qint32>(Side, info.data() + 8);
    qToLittleEndian<quint16>(1, info.data() + 12);
    qToLittleEndian<quint16>(16, info.data() + 14);
    qToLittleEndian<quint32>(masks.isEmpty() ? 0 : 3, info.data() + 16); // BI_RGB or BI_BITFIELDS
    QByteArray extra;
    for (int c = 0; c < masks.size(); ++c) {
        if (info.size() == 124)
            qToLittleEndian<quint32>(masks.at(c), info.data() + 40 + 4 * c);
        else
            extra.append(reinterpret_cast<const char *>(&masks.at(c)), 4); // little-endian machine
    }
    if (info.size() == 124)
        info.replace(56, 4, "BGRs");
    QByteArray row;
    for (int x = 0; x < Side; ++x)
        row.append(char(pixel & 0xff)).append(char(pixel >> 8));
    const QByteArray pixels = row.repeated(Side);
    const quint32 offset = quint32(14 + info.size() + extra.size());
    QByteArray file("BM");
    QByteArray header(12, '\0');
    qToLittleEndian<quint32>(offset + quint32(pixels.size()), header.data());
    qToLittleEndian<quint32>(offset, header.data() + 8);
    return file + header + info + extra + pixels;
}

// What decides a picture in picturesDecidedWithinBounds: a look at its header, long before the decoder's time
// bound; a bound (on scans, memory or time); or a whole decode, which may take as long as it needs.
enum class Decided { Quickly, ByABound, Whole };

// A picture of two colours: rows (or columns) in turn, or as a checkerboard.
enum class Pattern { Rows, Columns, Checkerboard };
QImage twoColours(const QSize &size, QImage::Format format, QRgb first, QRgb second, Pattern pattern)
{
    QImage image(size, format);
    if (format == QImage::Format_Mono || format == QImage::Format_Indexed8)
        image.setColorTable({first, second});
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int n = pattern == Pattern::Rows ? y : pattern == Pattern::Columns ? x : x + y;
            if (image.depth() <= 8)
                image.setPixel(x, y, uint(n % 2));
            else
                image.setPixel(x, y, n % 2 ? second : first);
        }
    }
    return image;
}

} // namespace

class tst_FeedbackForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void submitNeedsMessageAndContact_data();
    void submitNeedsMessageAndContact();
    void submitFollowsEditing();
    void pictureSizeLimit();
    void totalSizeLimit_data();
    void totalSizeLimit();
    void duplicatesRefused();
    void fourthFileRefusedBeforeAnyDialog();
    void onlyRegularFilesAccepted_data();
    void onlyRegularFilesAccepted();
    void deletingMovesTheRestUp();
    void sizeTexts_data();
    void sizeTexts();
    void longNameElided();
    void deletingSubtractsTheSizeCountedWhenAdded_data();
    void deletingSubtractsTheSizeCountedWhenAdded();
    void submitHandsOverTextAndFiles();
    void fileChangedAfterChoosingFailsTheUpload();
    void picturesNeverHoldTheWindow_data();
    void picturesNeverHoldTheWindow();
    void previewStandsAsViewersShowIt_data();
    void previewStandsAsViewersShowIt();
    void previewIsAnAreaAverage_data();
    void previewIsAnAreaAverage();
    void jpegPreviewIsNotStretched_data();
    void jpegPreviewIsNotStretched();
    void bmpStandsUpright_data();
    void bmpStandsUpright();
    void bmpOfNarrowChannelsAtViewersLevels_data();
    void bmpOfNarrowChannelsAtViewersLevels();
    void cutShortBmpShowsNothingOfAnEarlierPicture();
    void gifShownAsViewersShowIt_data();
    void gifShownAsViewersShowIt();
    void gifLackingItsEndShownWhole_data();
    void gifLackingItsEndShownWhole();
    void picturesDecidedWithinBounds_data();
    void picturesDecidedWithinBounds();
    void decoderKilledFromOutside();
    void decoderAnswersChecked_data();
    void decoderAnswersChecked();
    void decoderThatNeverAnswers_data();
    void decoderThatNeverAnswers();
    void decoderMissing();
    void memoryRefusedIsTooLarge();
    void decoderSaysLittleOnTheTerminal();
    void decoderTakenOverCanOnlyAnswerOrEnd_data();
    void decoderTakenOverCanOnlyAnswerOrEnd();
    void fileThatStopsAnsweringHoldsNothing_data();
    void fileThatStopsAnsweringHoldsNothing();

private:
    template<typename T> T *child(const char *name) { return form->findChild<T *>(QLatin1String(name)); }
    // Chooses a picture and waits until it has been decoded and added or refused.
    void addPicture(const QString &path)
    {
        driver->choose(path);
        QTest::mouseClick(child<QPushButton>("pushButtonAddPic"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>("pushButtonAddPic")->isEnabled(), 10000);
    }
    void addAttachment(const QString &path) { driver->choose(path); QTest::mouseClick(child<QPushButton>("pushButtonAddFile"), Qt::LeftButton); }
    void fillIn(const QString &message, const QString &contact);

    RvOpinaraClient *form = nullptr;
    DialogAnswers *driver = nullptr;
    QTemporaryDir *dir = nullptr;
    // Pictures made once for the whole run.
    QTemporaryDir photos;
};

void tst_FeedbackForm::initTestCase()
{
    const QString big = photo(photos.filePath(QStringLiteral("photo-6000x4000-1.jpg")), QSize(6000, 4000));
    for (const char *copy : {"photo-6000x4000-2.jpg", "photo-6000x4000-3.jpg"})
        QVERIFY(QFile::copy(big, photos.filePath(QLatin1String(copy))));
    // 48 megapixels: more than Qt decodes whole (its limit on one image).
    photo(photos.filePath(QStringLiteral("photo-8000x6000.jpg")), QSize(8000, 6000));
    photo(photos.filePath(QStringLiteral("small.png")), QSize(60, 40));
    writeGradients(photos.filePath(QStringLiteral("gradient-baseline.jpg")), photos.filePath(QStringLiteral("gradient-progressive.jpg")));
    // Headers that claim far more than their bytes hold.
    writeBytes(photos.filePath(QStringLiteral("claims-46000-progressive.jpg")), ClaimingJpeg::make(QSize(46000, 46000), false, true));
    writeBytes(photos.filePath(QStringLiteral("claims-40000-progressive-grey.jpg")), ClaimingJpeg::make(QSize(40000, 40000), true, true));
    writeBytes(photos.filePath(QStringLiteral("claims-46000-baseline.jpg")), ClaimingJpeg::make(QSize(46000, 46000), false, false));
    writeBytes(photos.filePath(QStringLiteral("claims-46000-baseline-grey.jpg")), ClaimingJpeg::make(QSize(46000, 46000), true, false));
    writeBytes(photos.filePath(QStringLiteral("claims-4000-baseline.jpg")), ClaimingJpeg::make(QSize(4000, 4000), false, false));
    {
        FlatJpeg::Options flat;
        flat.size = QSize(1000, 1000);
        flat.arithmetic = true;
        const QByteArray jpeg = FlatJpeg::make(flat);
        QVERIFY(jpeg.size() < 1000 * 1000 / 512);
        writeBytes(photos.filePath(QStringLiteral("flat-1000-arithmetic.jpg")), jpeg);
    }
    // As many pixels as the bounds let through, from a file padded to hold them: only the memory a
    // progressive decode takes (192 MiB of coefficients) is beyond what a preview may have.
    writeBytes(photos.filePath(QStringLiteral("claims-8192-progressive-padded.jpg")),
               ClaimingJpeg::make(QSize(8192, 8192), false, true, 140000));
    {
        // Every pixel there, one byte each, as many as Qt decodes at all (its limit of 128 MiB counts four
        // bytes a pixel): 33 MB decoded, from 45 KB of file.
        QImage blank(5792, 5792, QImage::Format_Grayscale8);
        blank.fill(200);
        QVERIFY(blank.save(photos.filePath(QStringLiteral("blank-5792-grey.png")), "PNG"));
        // 64 MB decoded, within the program's own bound, but twice what Qt's limit counts it at.
        QImage large(8192, 8192, QImage::Format_Grayscale8);
        large.fill(200);
        const QString path = photos.filePath(QStringLiteral("blank-8192-grey-padded.png"));
        QVERIFY(large.save(path, "PNG"));
        QVERIFY(QFile::resize(path, 140000));
    }
    // The largest photo phones take at full resolution: 150 MB of coefficients when it is progressive.
    writeGradients(QString(), photos.filePath(QStringLiteral("gradient-8160x6120-progressive.jpg")), QSize(8160, 6120));
    writeFlatPng(photos.filePath(QStringLiteral("desktop-3840x2160.png")), desktopScreenshot());
    writeFlatPng(photos.filePath(QStringLiteral("scan-a4-1bit.png")), pageScan());
    writeFlatPng(photos.filePath(QStringLiteral("scan-a4-600dpi-1bit.png")), pageScan(600));
    // GIFs: one colour over the whole screen; a screen far larger than its picture; a picture far larger
    // than its screen, of which only the first row is there.
    const auto gif = [this](const char *name, const QSize &screen, const QRect &frame, int rows = -1) {
        GifPicture::Options options;
        options.screen = screen;
        options.frame = frame;
        options.rows = rows;
        writeBytes(photos.filePath(QLatin1String(name)), GifPicture::make(options));
    };
    gif("flat-4000.gif", QSize(4000, 4000), QRect(0, 0, 4000, 4000));
    gif("screen-4000-frame-16.gif", QSize(4000, 4000), QRect(2000, 2000, 16, 16));
    gif("screen-5792-frame-1.gif", QSize(5792, 5792), QRect(0, 0, 1, 1));
    gif("screen-65535-frame-1.gif", QSize(65535, 65535), QRect(0, 0, 1, 1));
    gif("screen-16-frame-65535.gif", QSize(16, 16), QRect(0, 0, 65535, 65535), 1);
    // One scan of a few bytes repeated thousands of times, as a hostile file does: 1 MiB of a Huffman-coded
    // 6000 x 6000 (decoded whole it took 44 s), 140 KB of an arithmetic-coded 8192 x 8192 (9 minutes).
    for (const auto &[name, size, arithmetic, bytes] :
         {std::tuple{"scans-6000-huffman.jpg", QSize(6000, 6000), false, 1048576},
          std::tuple{"scans-8192-arithmetic.jpg", QSize(8192, 8192), true, 140000}}) {
        const QByteArray jpeg = ManyScanJpeg::make(size, arithmetic, bytes);
        QVERIFY(ManyScanJpeg::scans(jpeg) > 10000);
        writeBytes(photos.filePath(QLatin1String(name)), jpeg);
    }
    // 100 scans, as many as a JPEG may have: 100 passes over a flat 8192 x 8192 (Huffman coded), and 100
    // over every coefficient of every block (arithmetic coded; decoded whole it took 18 s).
    writeBytes(photos.filePath(QStringLiteral("scans100-8192-huffman.jpg")),
               ManyScanJpeg::make(QSize(8192, 8192), false, RvOpinaraClient::MaxPictureSize, 100));
    writeBytes(photos.filePath(QStringLiteral("refined100-8192-arithmetic.jpg")), ManyScanJpeg::refined(QSize(8192, 8192), 100, 0));
    // A 64 x 64 picture with text that inflates to 7.9 MB a chunk: 135 chunks in 1 MiB (decoded whole it took
    // 5.1 GB and 25 s), or 10 in 77 KB (416 MB).
    writeBytes(photos.filePath(QStringLiteral("text-135-ztxt.png")),
               TextChunkPng::make(QSize(64, 64), TextChunkPng::Kind::Compressed, 135, 7900000));
    writeBytes(photos.filePath(QStringLiteral("text-135-itxt.png")),
               TextChunkPng::make(QSize(64, 64), TextChunkPng::Kind::International, 135, 7900000));
    writeBytes(photos.filePath(QStringLiteral("text-10-ztxt.png")),
               TextChunkPng::make(QSize(64, 64), TextChunkPng::Kind::Compressed, 10, 7900000));
    for (const char *name : {"text-135-ztxt.png", "text-135-itxt.png", "refined100-8192-arithmetic.jpg", "scans100-8192-huffman.jpg"})
        QVERIFY(QFileInfo(photos.filePath(QLatin1String(name))).size() <= RvOpinaraClient::MaxPictureSize);
    QFile broken(photos.filePath(QStringLiteral("broken.jpg")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    QByteArray noise(50000, Qt::Uninitialized);
    QRandomGenerator(19).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    broken.write(noise);
}

void tst_FeedbackForm::init()
{
    QFile::remove(QCoreApplication::applicationDirPath() + QStringLiteral("/feedback.ini"));
    form = new RvOpinaraClient(nullptr);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    driver = new DialogAnswers;
    dir = new QTemporaryDir;
}

void tst_FeedbackForm::cleanup()
{
    delete form;
    delete driver;
    delete dir;
    PictureDecoderProcess::setProgram(QString());
    // The form kills its decoder when it goes, wherever it was, and it is reaped as it ends: none is left.
    QTRY_COMPARE_WITH_TIMEOUT(ChildProcesses::of(), QList<qint64>(), 5000);
}

void tst_FeedbackForm::fillIn(const QString &message, const QString &contact)
{
    child<QTextEdit>("textEdit")->setPlainText(message);
    child<QLineEdit>("lineEdit")->setText(contact);
}

void tst_FeedbackForm::submitNeedsMessageAndContact_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("nothing") << "" << "" << false;
    QTest::newRow("message only") << "hi" << "" << false;
    QTest::newRow("contact only") << "" << "555" << false;
    QTest::newRow("a blank each") << " " << " " << true;
    QTest::newRow("a line break and a contact") << "\n" << "x" << true;
    QTest::newRow("both") << "hi" << "555" << true;
}

void tst_FeedbackForm::submitNeedsMessageAndContact()
{
    QFETCH(QString, message);
    QFETCH(QString, contact);
    QFETCH(bool, enabled);
    QVERIFY(!child<QPushButton>("pushButtonSubmit")->isEnabled());
    child<QTextEdit>("textEdit")->insertPlainText(message);
    QTest::keyClicks(child<QLineEdit>("lineEdit"), contact);
    QCOMPARE(child<QPushButton>("pushButtonSubmit")->isEnabled(), enabled);
}

void tst_FeedbackForm::submitFollowsEditing()
{
    auto *submit = child<QPushButton>("pushButtonSubmit");
    auto *contact = child<QLineEdit>("lineEdit");
    auto *message = child<QTextEdit>("textEdit");
    QTest::keyClicks(message, QStringLiteral("hi"));
    QTest::keyClicks(contact, QStringLiteral("5"));
    QVERIFY(submit->isEnabled());
    QTest::keyClick(contact, Qt::Key_Backspace);
    QVERIFY(!submit->isEnabled());
    QTest::keyClicks(contact, QStringLiteral("6"));
    QVERIFY(submit->isEnabled());
    message->clear();
    QVERIFY(!submit->isEnabled());
    // The contact kind plays no part.
    QTest::keyClicks(message, QStringLiteral("x"));
    child<QComboBox>("comboBox")->setCurrentIndex(4);
    QVERIFY(submit->isEnabled());
}

void tst_FeedbackForm::pictureSizeLimit()
{
    addPicture(pictureOfSize(*dir, QStringLiteral("exact.png"), 1048576));
    QVERIFY(driver->messages.isEmpty());
    QVERIFY(child<QGroupBox>("groupBoxPic1")->isVisible());
    QCOMPARE(driver->dialogTitles, QStringList{"Open Image"});

    addPicture(sizedFile(*dir, QStringLiteral("over.png"), 1048577));
    QCOMPARE(driver->messages, QStringList{RefusedPictureSize});
    QCOMPARE(driver->messageTitles, QStringList{"Notice"});
    QVERIFY(!child<QGroupBox>("groupBoxPic2")->isVisible());
}

void tst_FeedbackForm::totalSizeLimit_data()
{
    QTest::addColumn<bool>("lastIsPicture");
    QTest::newRow("picture") << true;
    QTest::newRow("attachment") << false;
}

void tst_FeedbackForm::totalSizeLimit()
{
    QFETCH(bool, lastIsPicture);
    // 4 MiB + 1 MiB - 10 + 10 bytes: exactly 5 MiB in all.
    addAttachment(sizedFile(*dir, QStringLiteral("log.bin"), 4194304));
    addPicture(pictureOfSize(*dir, QStringLiteral("a.png"), 1048566));
    addAttachment(sizedFile(*dir, QStringLiteral("ten.txt"), 10));
    QVERIFY2(driver->messages.isEmpty(), qPrintable(driver->messages.join(QLatin1Char('|'))));
    QVERIFY(child<QLabel>("labelFileName2")->isVisible());

    const QString oneMore = sizedFile(*dir, QStringLiteral("one.png"), 1);
    if (lastIsPicture)
        addPicture(oneMore);
    else
        addAttachment(oneMore);
    QCOMPARE(driver->messages, QStringList{RefusedTotalSize});
    QVERIFY(!child<QGroupBox>("groupBoxPic2")->isVisible());
    QVERIFY(!child<QLabel>("labelFileName3")->isVisible());
}

void tst_FeedbackForm::duplicatesRefused()
{
    const QString path = picture(*dir, QStringLiteral("same.png"), Qt::red);
    addPicture(path);
    addAttachment(path);
    addPicture(path);
    QCOMPARE(driver->messages, (QStringList{RefusedDuplicate, RefusedDuplicate}));
    QVERIFY(!child<QGroupBox>("groupBoxFiles")->isVisible());
    QVERIFY(!child<QGroupBox>("groupBoxPic2")->isVisible());

    // Paths are compared exactly: another letter case is another file here.
    addPicture(picture(*dir, QStringLiteral("Same.png"), Qt::blue));
    QCOMPARE(driver->messages.size(), 2);
    QVERIFY(child<QGroupBox>("groupBoxPic2")->isVisible());
}

void tst_FeedbackForm::fourthFileRefusedBeforeAnyDialog()
{
    for (int i = 0; i < 3; ++i) {
        addPicture(picture(*dir, QStringLiteral("p%1.png").arg(i), Qt::green));
        addAttachment(sizedFile(*dir, QStringLiteral("f%1.txt").arg(i), 10));
    }
    QCOMPARE(driver->fileDialogs, 6);
    QTest::mouseClick(child<QPushButton>("pushButtonAddPic"), Qt::LeftButton);
    QCOMPARE(QToolTip::text(), QStringLiteral("Only support uploading 3 pictures!"));
    QTest::mouseClick(child<QPushButton>("pushButtonAddFile"), Qt::LeftButton);
    QCOMPARE(QToolTip::text(), QStringLiteral("Only support uploading 3 attachments!"));
    QTest::qWait(50);
    QCOMPARE(driver->fileDialogs, 6);
    QVERIFY(driver->messages.isEmpty());
}

void tst_FeedbackForm::onlyRegularFilesAccepted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << "directory";
    QTest::newRow("device") << "device";
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("no such file") << "missing";
}

void tst_FeedbackForm::onlyRegularFilesAccepted()
{
    QFETCH(QString, kind);
    QString path;
    if (kind == QLatin1String("directory")) {
        path = dir->filePath(QStringLiteral("folder.png"));
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("device")) {
        path = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("pipe")) {
        path = dir->filePath(QStringLiteral("pipe.png"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        path = dir->filePath(QStringLiteral("missing.png"));
    }
    addPicture(path);
    addAttachment(path);
    QCOMPARE(driver->fileDialogs, 2);
    QCOMPARE(driver->messages, (QStringList{RefusedNotReadable, RefusedNotReadable}));
    QVERIFY(!child<QGroupBox>("groupBoxPic1")->isVisible());
    QVERIFY(!child<QGroupBox>("groupBoxFiles")->isVisible());
}

void tst_FeedbackForm::deletingMovesTheRestUp()
{
    addPicture(picture(*dir, QStringLiteral("red.png"), Qt::red));
    addPicture(picture(*dir, QStringLiteral("green.png"), Qt::green));
    addPicture(picture(*dir, QStringLiteral("blue.png"), Qt::blue));
    auto colourOf = [this](const char *label) {
        const QPixmap p = child<QLabel>(label)->pixmap();
        return p.toImage().pixelColor(p.width() / 2, p.height() / 2);
    };
    QCOMPARE(colourOf("labelPic1"), QColor(Qt::red));
    // The preview fills the label's box, keeping the picture's proportions.
    QCOMPARE(child<QLabel>("labelPic1")->pixmap().size(), QSize(94, 63));

    QTest::mouseClick(child<QPushButton>("pushButtonDeletePic1"), Qt::LeftButton);
    QCOMPARE(colourOf("labelPic1"), QColor(Qt::green));
    QCOMPARE(colourOf("labelPic2"), QColor(Qt::blue));
    QVERIFY(child<QGroupBox>("groupBoxPic2")->isVisible());
    QVERIFY(!child<QGroupBox>("groupBoxPic3")->isVisible());
    QVERIFY(!child<QPushButton>("pushButtonDeletePic3")->isVisible());

    addAttachment(sizedFile(*dir, QStringLiteral("a.txt"), 1));
    addAttachment(sizedFile(*dir, QStringLiteral("b.txt"), 2));
    QCOMPARE(child<QLabel>("labelFileName2")->text(), QStringLiteral("b.txt(2 B)"));
    QTest::mouseClick(child<QPushButton>("pushButtonDelete1"), Qt::LeftButton);
    QCOMPARE(child<QLabel>("labelFileName1")->text(), QStringLiteral("b.txt(2 B)"));
    QVERIFY(!child<QLabel>("labelFileName2")->isVisible());
    QVERIFY(child<QGroupBox>("groupBoxFiles")->isVisible());
    QTest::mouseClick(child<QPushButton>("pushButtonDelete1"), Qt::LeftButton);
    QVERIFY(!child<QGroupBox>("groupBoxFiles")->isVisible());
}

void tst_FeedbackForm::sizeTexts_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("512") << qint64(512) << "(512 B)";
    QTest::newRow("1023") << qint64(1023) << "(1023 B)";
    QTest::newRow("1024") << qint64(1024) << "(1.00KB)";
    QTest::newRow("2048") << qint64(2048) << "(2.00KB)";
    QTest::newRow("1048576") << qint64(1048576) << "(1.00 MB)";
    QTest::newRow("1572864") << qint64(1572864) << "(1.50 MB)";
}

void tst_FeedbackForm::sizeTexts()
{
    QFETCH(qint64, size);
    QFETCH(QString, text);
    addAttachment(sizedFile(*dir, QStringLiteral("f.bin"), size));
    QCOMPARE(child<QLabel>("labelFileName1")->text(), QStringLiteral("f.bin") + text);
    QCOMPARE(child<QLabel>("labelFileName1")->toolTip(), QStringLiteral("f.bin"));
}

void tst_FeedbackForm::longNameElided()
{
    const QString name = QStringLiteral("flight-controller-log-of-the-long-afternoon-session-number-17.bin");
    addAttachment(sizedFile(*dir, name, 2048));
    auto *label = child<QLabel>("labelFileName1");
    QVERIFY2(label->text().endsWith(QStringLiteral("\u2026(2.00KB)")), qPrintable(label->text()));
    QVERIFY(label->text().startsWith(QStringLiteral("flight-")));
    QVERIFY(QFontMetrics(form->font()).horizontalAdvance(label->text()) <= label->width());
    QCOMPARE(label->toolTip(), name);
}

void tst_FeedbackForm::deletingSubtractsTheSizeCountedWhenAdded_data()
{
    QTest::addColumn<qint64>("sizeOnDiskAtDelete");
    QTest::addColumn<qint64>("nextSize");
    QTest::addColumn<bool>("accepted");
    // Whatever the file became, deleting it gives back what it counted: the full 5 MiB, not more.
    QTest::newRow("grown: 5 MiB + 1 still refused") << qint64(4718592) << qint64(5242881) << false;
    QTest::newRow("shrunk: 5 MiB accepted") << qint64(1048576) << qint64(5242880) << true;
}

void tst_FeedbackForm::deletingSubtractsTheSizeCountedWhenAdded()
{
    QFETCH(qint64, sizeOnDiskAtDelete);
    QFETCH(qint64, nextSize);
    QFETCH(bool, accepted);
    const QString file = sizedFile(*dir, QStringLiteral("changing.bin"), 3145728);
    addAttachment(file);
    QVERIFY(QFile::resize(file, sizeOnDiskAtDelete));
    QTest::mouseClick(child<QPushButton>("pushButtonDelete1"), Qt::LeftButton);
    QVERIFY(!child<QGroupBox>("groupBoxFiles")->isVisible());
    addAttachment(sizedFile(*dir, QStringLiteral("next.bin"), nextSize));
    QCOMPARE(driver->messages.isEmpty(), accepted);
    QCOMPARE(child<QGroupBox>("groupBoxFiles")->isVisible(), accepted);
}

void tst_FeedbackForm::submitHandsOverTextAndFiles()
{
    const QString pic = picture(*dir, QStringLiteral("c.png"), Qt::red);
    const QString pdf = sizedFile(*dir, QStringLiteral("a.pdf"), 100);
    const QString readme = sizedFile(*dir, QStringLiteral("README"), 10);
    addPicture(pic); // chosen first, sent last
    addAttachment(pdf);
    addAttachment(readme);
    child<QComboBox>("comboBox")->setCurrentIndex(2);
    QCOMPARE(child<QComboBox>("comboBox")->currentText(), QStringLiteral("Tel"));
    QTest::keyClicks(child<QLineEdit>("lineEdit"), QStringLiteral("555"));
    QTest::keyClicks(child<QTextEdit>("textEdit"), QStringLiteral("hi"));
    child<QTextEdit>("textEdit")->append(QStringLiteral("second line"));

    QSignalSpy started(form, &RvOpinaraClient::startUpload);
    QSignalSpy errors(form, &RvOpinaraClient::uploadError);
    QTest::mouseClick(child<QPushButton>("pushButtonSubmit"), Qt::LeftButton);
    QCOMPARE(started.count(), 1);
    QCOMPARE(errors.count(), 0); // results come later, from the event loop

    auto *ftp = form->findChild<RvFtpObject *>();
    QCOMPARE(ftp->adviceText, QStringLiteral("Tel: 555\r\nhi\nsecond line"));
    QCOMPARE(ftp->uploadList, (QStringList{pdf, readme, pic}));
    QVERIFY(errors.wait(10000));
    QCOMPARE(int(qvariant_cast<qint8>(errors.first().at(0))), int(UploadErrorCode::Connect));

    // Everything stays for another try.
    QCOMPARE(child<QLineEdit>("lineEdit")->text(), QStringLiteral("555"));
    QVERIFY(child<QGroupBox>("groupBoxPic1")->isVisible());
    QCOMPARE(child<QLabel>("labelFileName2")->text(), QStringLiteral("README(10 B)"));
    QVERIFY(child<QPushButton>("pushButtonSubmit")->isEnabled());
}

void tst_FeedbackForm::fileChangedAfterChoosingFailsTheUpload()
{
    const QString file = sizedFile(*dir, QStringLiteral("a.log"), 100);
    addAttachment(file);
    fillIn(QStringLiteral("hi"), QStringLiteral("555"));
    QVERIFY(QFile::resize(file, 200));
    QSignalSpy errors(form, &RvOpinaraClient::uploadError);
    QTest::mouseClick(child<QPushButton>("pushButtonSubmit"), Qt::LeftButton);
    QVERIFY(errors.wait(10000));
    // Refused before any connection is tried (which would fail with Connect here), and the user is told
    // which file and why rather than to check the network.
    QCOMPARE(int(qvariant_cast<qint8>(errors.first().at(0))), int(UploadErrorCode::Put));
    QTRY_COMPARE(driver->messages.size(), 1);
    QCOMPARE(driver->messages.constFirst(),
             QStringLiteral("The feedback cannot be sent: a file you added cannot be read as it was when you added it.\n")
                 + file + QStringLiteral(": it has changed since it was added"));
}

void tst_FeedbackForm::picturesNeverHoldTheWindow_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<QStringList>("notices");
    QTest::newRow("three 6000x4000 photos")
        << QStringList{"photo-6000x4000-1.jpg", "photo-6000x4000-2.jpg", "photo-6000x4000-3.jpg"} << 3 << QStringList();
    QTest::newRow("8000x6000 photo and a small PNG") << QStringList{"photo-8000x6000.jpg", "small.png"} << 2
                                                     << QStringList();
    QTest::newRow("undecodable file between two pictures")
        << QStringList{"small.png", "broken.jpg", "photo-6000x4000-1.jpg"} << 2 << QStringList{RefusedNoPicture};
}

// Phone photos of many megapixels are shown at once, never blank, and adding or removing one never holds
// the window; a file that is no picture is refused.
void tst_FeedbackForm::picturesNeverHoldTheWindow()
{
    QFETCH(QStringList, files);
    QFETCH(int, accepted);
    QFETCH(QStringList, notices);
    // The first file dialog of a program sets itself up once; that is not what is measured here.
    QTest::mouseClick(child<QPushButton>("pushButtonAddPic"), Qt::LeftButton);

    PauseProbe probe;
    for (const QString &file : files)
        addPicture(photos.filePath(file));
    QCOMPARE(driver->messages, notices);
    QLabel *const labels[] = {child<QLabel>("labelPic1"), child<QLabel>("labelPic2"), child<QLabel>("labelPic3")};
    for (int k = 0; k < RvOpinaraClient::MaxPictures; ++k) {
        QCOMPARE(labels[k]->isVisible(), k < accepted);
        if (k >= accepted)
            continue;
        // The whole picture, red left and blue right, fitted into the preview's box.
        const QImage shown = labels[k]->pixmap().toImage();
        QVERIFY2(!shown.isNull(), qPrintable(QStringLiteral("preview %1 is blank").arg(k + 1)));
        QVERIFY(shown.width() == labels[k]->width() || shown.height() == labels[k]->height());
        const QColor left = shown.pixelColor(shown.width() / 4, shown.height() / 2);
        const QColor right = shown.pixelColor(shown.width() * 3 / 4, shown.height() / 2);
        QVERIFY2(left.red() > 150 && left.blue() < 80 && right.blue() > 150 && right.red() < 80,
                 qPrintable(QStringLiteral("preview %1: %2 %3").arg(k + 1).arg(left.name(), right.name())));
    }
    // A decode of a 6000x4000 photo on the GUI thread holds it for some 160 ms, and each addition decoded
    // every picture again. The bound leaves room for a loaded machine and the sanitizer build.
    constexpr qint64 BoundMs = 300;
    qint64 longest = probe.longestMs();
    qInfo("longest pause of the window while adding: %lld ms", longest);
    QVERIFY2(longest < BoundMs, qPrintable(QStringLiteral("the window was held for %1 ms").arg(longest)));

    const QPixmap last = labels[accepted - 1]->pixmap();
    QTest::mouseClick(child<QPushButton>("pushButtonDeletePic1"), Qt::LeftButton);
    longest = probe.longestMs();
    qInfo("longest pause of the window after removing: %lld ms", longest);
    QVERIFY2(longest < BoundMs, qPrintable(QStringLiteral("the window was held for %1 ms").arg(longest)));
    // The last one moves up a slot as it is, not decoded again.
    QCOMPARE(labels[accepted - 2]->pixmap().cacheKey(), last.cacheKey());
}

void tst_FeedbackForm::previewStandsAsViewersShowIt_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<bool>("portrait");
    // Where red (the stored picture's left half) is seen: at the left or the top, or opposite.
    QTest::addColumn<bool>("redFirst");
    QTest::newRow("as stored (1)") << 1 << QSize(120, 80) << false << true;
    QTest::newRow("half a turn (3)") << 3 << QSize(120, 80) << false << false;
    QTest::newRow("phone portrait, a quarter turn clockwise (6)") << 6 << QSize(120, 80) << true << true;
    QTest::newRow("a quarter turn counter-clockwise (8)") << 8 << QSize(120, 80) << true << false;
    // Scaled down while it is decoded, as it is stored, and turned afterwards.
    QTest::newRow("phone portrait of 4000x3000 (6)") << 6 << QSize(4000, 3000) << true << true;
}

// A photo whose Exif orientation says how to turn it is previewed turned, as every photo viewer shows it;
// the file stays as it was chosen.
void tst_FeedbackForm::previewStandsAsViewersShowIt()
{
    QFETCH(int, orientation);
    QFETCH(QSize, stored);
    QFETCH(bool, portrait);
    QFETCH(bool, redFirst);
    QImage pixels(stored, QImage::Format_RGB32);
    pixels.fill(Qt::blue);
    QPainter(&pixels).fillRect(0, 0, stored.width() / 2, stored.height(), Qt::red);
    const QByteArray jpeg = PhonePhoto::jpeg(pixels, orientation);
    const QString path = dir->filePath(QStringLiteral("photo.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size());
    file.close();

    addPicture(path);
    QCOMPARE(driver->messages, QStringList());
    QLabel *label = child<QLabel>("labelPic1");
    const QImage shown = label->pixmap().toImage();
    QVERIFY(!shown.isNull());
    // Landscape (3:2) and portrait alike are as high as the preview's box (96x63).
    QCOMPARE(shown.height(), label->height());
    QCOMPARE(shown.width() < shown.height(), portrait);
    const QPoint first = portrait ? QPoint(shown.width() / 2, shown.height() / 4) : QPoint(shown.width() / 4, shown.height() / 2);
    const QPoint second = portrait ? QPoint(shown.width() / 2, shown.height() * 3 / 4)
                                   : QPoint(shown.width() * 3 / 4, shown.height() / 2);
    const QColor red = shown.pixelColor(redFirst ? first : second);
    const QColor blue = shown.pixelColor(redFirst ? second : first);
    QVERIFY2(red.red() > 150 && red.blue() < 80 && blue.blue() > 150 && blue.red() < 80,
             qPrintable(QStringLiteral("%1 where red belongs, %2 where blue belongs").arg(red.name(), blue.name())));

    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), jpeg);
}

void tst_FeedbackForm::previewIsAnAreaAverage_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    // Every pixel of the preview is this colour, give or take what the last rows and columns each preview
    // pixel covers in part may add (a preview row of the 1970 rows below covers 31.3 of them).
    QTest::addColumn<QColor>("seen");
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    const QColor grey(128, 128, 128), purple(128, 0, 128);
    // Taking the nearest rows before smoothing made stripes of black and white; smoothing in one bit a
    // pixel, dots.
    QTest::newRow("1-bit PNG, 3000 x 1970, black and white rows in turn")
        << encoded(twoColours(QSize(3000, 1970), QImage::Format_Mono, black, white, Pattern::Rows), "PNG") << "rows.png"
        << grey;
    QTest::newRow("1-bit BMP, 3000 x 1970, black and white columns in turn")
        << encoded(twoColours(QSize(3000, 1970), QImage::Format_Mono, black, white, Pattern::Columns), "BMP")
        << "columns.bmp" << grey;
    // Smoothed in the palette's colours, a mix comes out as speckles of them.
    QTest::newRow("palette PNG, 1200 x 800, red and blue checkerboard")
        << encoded(twoColours(QSize(1200, 800), QImage::Format_Indexed8, red, blue, Pattern::Checkerboard), "PNG")
        << "checkerboard.png" << purple;
    QTest::newRow("grey PNG, 1200 x 800, black and white rows in turn")
        << encoded(twoColours(QSize(1200, 800), QImage::Format_RGB32, black, white, Pattern::Rows)
                       .convertToFormat(QImage::Format_Grayscale8), "PNG")
        << "grey-rows.png" << grey;
    GifPicture::Options gif;
    gif.screen = QSize(1200, 800);
    gif.frame = QRect(QPoint(0, 0), gif.screen);
    gif.first = Qt::red;
    gif.second = Qt::blue;
    gif.alternateRows = true;
    QTest::newRow("GIF, 1200 x 800, red and blue rows in turn") << GifPicture::make(gif) << "rows.gif" << purple;
}

// A preview is an area average of the picture in full colour, as viewers draw a picture smaller: fine
// patterns of two colours come out as their even mix, whatever the picture's pixel format.
void tst_FeedbackForm::previewIsAnAreaAverage()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QColor, seen);
    const QString path = dir->filePath(name);
    writeBytes(path, file);
    addPicture(path);
    QCOMPARE(driver->messages, QStringList());
    const QImage shown = child<QLabel>("labelPic1")->pixmap().toImage();
    QVERIFY(!shown.isNull());
    constexpr int Tolerance = 8;
    int off = 0;
    QColor first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (qAbs(c.red() - seen.red()) > Tolerance || qAbs(c.green() - seen.green()) > Tolerance
                || qAbs(c.blue() - seen.blue()) > Tolerance) {
                if (off++ == 0)
                    first = c;
            }
        }
    }
    QVERIFY2(off == 0, qPrintable(QStringLiteral("%1 of %2 pixels are not %3, such as %4")
                                      .arg(off).arg(shown.width() * shown.height()).arg(seen.name(), first.name())));
}

void tst_FeedbackForm::jpegPreviewIsNotStretched_data()
{
    QTest::addColumn<QSize>("size");
    // Decoded at 1/8: a multiple of 8 each way, and not (the last block row or column holding 4, 1, 3 rows
    // or columns of the picture).
    QTest::newRow("1200 x 904") << QSize(1200, 904);
    QTest::newRow("1200 x 900") << QSize(1200, 900);
    QTest::newRow("1201 x 899") << QSize(1201, 899);
    // Decoded at 2/8.
    QTest::newRow("700 x 467") << QSize(700, 467);
}

// A JPEG is previewed as the area average of the picture, whatever its size: decoded at a reduced scale, a
// last block row or column that holds only part of the picture counts by that part. Counted whole, it
// stretched the preview: an edge three quarters down stood a fifth of a preview pixel too high.
void tst_FeedbackForm::jpegPreviewIsNotStretched()
{
    QFETCH(QSize, size);
    // Black, white right of and below some three quarters, black again where both. The edges fall between
    // JPEG's blocks of 8 x 8, so that a decode at a reduced scale keeps them where they are: finer detail is
    // what such a decode gives up, by design.
    const QPoint edge(size.width() * 3 / 4 / 8 * 8, size.height() * 3 / 4 / 8 * 8);
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = (x >= edge.x()) != (y >= edge.y()) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    const QString path = dir->filePath(QStringLiteral("picture.jpg"));
    QVERIFY(picture.save(path, "JPEG", 95));
    addPicture(path);
    QCOMPARE(driver->messages, QStringList());
    const QImage shown = child<QLabel>("labelPic1")->pixmap().toImage();
    QCOMPARE(shown.size(), size.scaled(child<QLabel>("labelPic1")->size(), Qt::KeepAspectRatio));

    // Each preview pixel against the mean of the picture's rectangle it covers.
    const double sx = double(size.width()) / shown.width(), sy = double(size.height()) / shown.height();
    int worst = 0;
    QPoint at;
    for (int v = 0; v < shown.height(); ++v) {
        for (int u = 0; u < shown.width(); ++u) {
            double sum = 0;
            const double left = u * sx, right = (u + 1) * sx, top = v * sy, bottom = (v + 1) * sy;
            for (int y = int(top); y < int(std::ceil(bottom)); ++y) {
                const double dy = std::min<double>(y + 1, bottom) - std::max<double>(y, top);
                for (int x = int(left); x < int(std::ceil(right)); ++x)
                    sum += dy * (std::min<double>(x + 1, right) - std::max<double>(x, left)) * qGreen(picture.pixel(x, y));
            }
            const int off = qAbs(qGreen(shown.pixel(u, v)) - int(std::lround(sum / (sx * sy))));
            if (off > worst) {
                worst = off;
                at = QPoint(u, v);
            }
        }
    }
    // What the JPEG's own coding leaves of a sharp edge; a stretch by a fifth of a pixel moves one by 40.
    QVERIFY2(worst <= 8, qPrintable(QStringLiteral("%1 off at %2,%3").arg(worst).arg(at.x()).arg(at.y())));
}

void tst_FeedbackForm::bmpStandsUpright_data()
{
    QTest::addColumn<int>("format"); // QImage::Format
    QTest::addColumn<bool>("topDown");
    QTest::newRow("24 bits, stored bottom-up") << int(QImage::Format_RGB32) << false;
    QTest::newRow("24 bits, stored top-down") << int(QImage::Format_RGB32) << true;
    QTest::newRow("8-bit palette, stored top-down") << int(QImage::Format_Indexed8) << true;
    QTest::newRow("1 bit, stored top-down") << int(QImage::Format_Mono) << true;
}

// A BMP stored top-down (a negative height) previews upright, as one stored bottom-up does.
void tst_FeedbackForm::bmpStandsUpright()
{
    QFETCH(int, format);
    QFETCH(bool, topDown);
    // The top half dark, the bottom half light, in colours every format keeps.
    const bool mono = format == QImage::Format_Mono;
    const QColor top = mono ? QColor(Qt::black) : QColor(Qt::red), bottom = mono ? QColor(Qt::white) : QColor(Qt::blue);
    QImage picture(560, 420, QImage::Format_RGB32);
    picture.fill(bottom);
    QPainter(&picture).fillRect(0, 0, 560, 210, top);
    picture = picture.convertToFormat(QImage::Format(format), Qt::ThresholdDither);
    const QString path = dir->filePath(QStringLiteral("picture.bmp"));
    writeBytes(path, topDown ? topDownBmp(picture) : encoded(picture, "BMP"));

    addPicture(path);
    QCOMPARE(driver->messages, QStringList());
    const QImage shown = child<QLabel>("labelPic1")->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(84, 63));
    QCOMPARE(shown.pixelColor(42, 10), top);
    QCOMPARE(shown.pixelColor(42, 52), bottom);
}

void tst_FeedbackForm::bmpOfNarrowChannelsAtViewersLevels_data()
{
    QTest::addColumn<QByteArray>("bmp");
    QTest::addColumn<QColor>("seen");
    const QList<quint32> rgb565{0xf800, 0x07e0, 0x001f}, argb1555{0x7c00, 0x03e0, 0x001f, 0x8000},
        argb4444{0x0f00, 0x00f0, 0x000f, 0xf000};
    // Full scale is white, not (248, 252, 248); a field in between stretched as viewers stretch it.
    QTest::newRow("5-6-5, white") << sixteenBitBmp(0xffff, rgb565) << QColor(255, 255, 255);
    QTest::newRow("5-6-5, 16 of 31, 32 of 63, 8 of 31") << sixteenBitBmp(16 << 11 | 32 << 5 | 8, rgb565)
                                                         << QColor(132, 130, 66);
    QTest::newRow("5-5-5 (no masks), white") << sixteenBitBmp(0x7fff, {}) << QColor(255, 255, 255);
    // One bit of alpha set is opaque, not half transparent.
    QTest::newRow("1-5-5-5, opaque white") << sixteenBitBmp(0xffff, argb1555) << QColor(255, 255, 255, 255);
    QTest::newRow("1-5-5-5, transparent") << sixteenBitBmp(0x7fff, argb1555) << QColor(0, 0, 0, 0);
    QTest::newRow("4-4-4-4, 8 of 15 alpha over red") << sixteenBitBmp(0x8f00, argb4444) << QColor(255, 0, 0, 136);
}

// A BMP of fewer than 8 bits a channel previews at the levels viewers show it at: each channel stretched to
// the full range, where Qt's reader shifts it (up to 7 levels darker, a bit of alpha half transparent).
void tst_FeedbackForm::bmpOfNarrowChannelsAtViewersLevels()
{
    QFETCH(QByteArray, bmp);
    QFETCH(QColor, seen);
    const QString path = dir->filePath(QStringLiteral("picture.bmp"));
    writeBytes(path, bmp);
    addPicture(path);
    QCOMPARE(driver->messages, QStringList());
    const QImage shown = child<QLabel>("labelPic1")->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor got = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    if (seen.alpha() == 0)
        QCOMPARE(got.alpha(), 0);
    else
        QCOMPARE(got, seen);
}

// A BMP cut short previews the rows it holds; the rows it lacks are black, never what the memory they are
// decoded into held before: the pixels of the picture decoded before it.
void tst_FeedbackForm::cutShortBmpShowsNothingOfAnEarlierPicture()
{
    QImage green(560, 420, QImage::Format_RGB32);
    green.fill(Qt::green);
    QImage blue(560, 420, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    for (const char *name : {"green-1.bmp", "green-2.bmp"})
        writeBytes(dir->filePath(QLatin1String(name)), encoded(green, "BMP"));
    // A BMP stores its bottom row first: half the file holds the bottom half of the picture.
    const QByteArray whole = encoded(blue, "BMP");
    writeBytes(dir->filePath(QStringLiteral("blue-cut.bmp")), whole.left(whole.size() / 2));

    for (const char *name : {"green-1.bmp", "green-2.bmp", "blue-cut.bmp"})
        addPicture(dir->filePath(QLatin1String(name)));
    QCOMPARE(driver->messages, QStringList());
    const QImage shown = child<QLabel>("labelPic3")->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(84, 63));
    QCOMPARE(shown.pixelColor(42, 10), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(42, 52), QColor(Qt::blue));
}

void tst_FeedbackForm::gifShownAsViewersShowIt_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("interlaced");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("cutShort"); // the file cut to half its length
    // What the preview shows at the middle of its top and of its bottom quarter, left and right.
    QTest::addColumn<QStringList>("seen"); // top left, top right, bottom left, bottom right
    const QString blue = QStringLiteral("blue"), red = QStringLiteral("red"), grey = QStringLiteral("grey"),
                  none = QStringLiteral("transparent");
    const QSize screen(1200, 800);
    QTest::newRow("blue above red") << screen << QRect(0, 0, 1200, 800) << false << false << false << QStringList{blue, blue, red, red};
    QTest::newRow("interlaced") << screen << QRect(0, 0, 1200, 800) << true << false << false << QStringList{blue, blue, red, red};
    QTest::newRow("on the right half of its screen")
        << screen << QRect(600, 0, 600, 800) << false << false << false << QStringList{grey, blue, grey, red};
    QTest::newRow("blue is the transparent colour")
        << screen << QRect(0, 0, 1200, 800) << false << true << false << QStringList{none, none, red, red};
    // giflib reads the picture's data in blocks of 255 bytes: half the file holds most of the blue rows.
    QTest::newRow("cut short") << screen << QRect(0, 0, 1200, 800) << false << false << true << QStringList{blue, blue, grey, grey};
    // A screen of 0 x 0 is as large as the picture reaches, as Qt sizes it.
    QTest::newRow("screen of 0 x 0") << QSize(0, 0) << QRect(0, 0, 1200, 800) << false << false << false
                                     << QStringList{blue, blue, red, red};
    QTest::newRow("screen of 0 x 0, the picture 600 from the left")
        << QSize(0, 0) << QRect(600, 0, 600, 800) << false << false << false << QStringList{grey, blue, grey, red};
}

// A GIF is previewed as viewers show its first picture: on its screen, wherever on it the picture stands,
// with its transparent colour, in the order of its rows, and as far as it goes.
void tst_FeedbackForm::gifShownAsViewersShowIt()
{
    QFETCH(QSize, screen);
    QFETCH(QRect, frame);
    QFETCH(bool, interlaced);
    QFETCH(bool, transparent);
    QFETCH(bool, cutShort);
    QFETCH(QStringList, seen);
    GifPicture::Options options;
    options.screen = screen;
    options.frame = frame;
    options.secondFromRow = 400;
    options.interlaced = interlaced;
    options.firstTransparent = transparent;
    QByteArray gif = GifPicture::make(options);
    if (cutShort)
        gif.truncate(gif.size() / 2);
    const QString path = dir->filePath(QStringLiteral("picture.gif"));
    writeBytes(path, gif);

    addPicture(path);
    QCOMPARE(driver->messages, QStringList());
    const QImage shown = child<QLabel>("labelPic1")->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(94, 63));
    QStringList names;
    for (const QPoint &at : {QPoint(20, 8), QPoint(74, 8), QPoint(20, 55), QPoint(74, 55)}) {
        const QColor c = shown.pixelColor(at);
        if (c.alpha() < 50)
            names << QStringLiteral("transparent");
        else if (c.blue() > 150 && c.red() < 80)
            names << QStringLiteral("blue");
        else if (c.red() > 150 && c.blue() < 80)
            names << QStringLiteral("red");
        else if (qAbs(c.red() - 200) < 20 && qAbs(c.blue() - 200) < 20)
            names << QStringLiteral("grey");
        else
            names << c.name(QColor::HexArgb);
    }
    QCOMPARE(names, seen);
}

void tst_FeedbackForm::gifLackingItsEndShownWhole_data()
{
    QTest::addColumn<bool>("interlaced");
    QTest::newRow("rows in order") << false;
    QTest::newRow("interlaced") << true;
}

// A GIF whose file stops right after the picture's last data block (the empty block and the trailer after
// it missing) holds the whole picture, and previews as the whole file does: its last row too, which
// giflib gives only once it has read on to the empty block.
void tst_FeedbackForm::gifLackingItsEndShownWhole()
{
    QFETCH(bool, interlaced);
    GifPicture::Options options;
    options.screen = QSize(1200, 800);
    options.frame = QRect(QPoint(0, 0), options.screen);
    options.secondFromRow = 799; // the last row red, the rest blue
    options.interlaced = interlaced;
    const QByteArray whole = GifPicture::make(options);
    QVERIFY(whole.endsWith(QByteArray("\x00\x3b", 2))); // the empty block, and the trailer
    writeBytes(dir->filePath(QStringLiteral("whole.gif")), whole);
    writeBytes(dir->filePath(QStringLiteral("lacking-its-end.gif")), whole.chopped(2));

    addPicture(dir->filePath(QStringLiteral("whole.gif")));
    addPicture(dir->filePath(QStringLiteral("lacking-its-end.gif")));
    QCOMPARE(driver->messages, QStringList());
    const QImage shownWhole = child<QLabel>("labelPic1")->pixmap().toImage();
    const QImage shownLacking = child<QLabel>("labelPic2")->pixmap().toImage();
    QVERIFY(!shownWhole.isNull());
    // The red row tints the preview's bottom row.
    QVERIFY(shownWhole.pixelColor(47, 62).red() > 5);
    QCOMPARE(shownLacking, shownWhole);
}

void tst_FeedbackForm::picturesDecidedWithinBounds_data()
{
    QTest::addColumn<QString>("file");
    // What may come of it: a notice, or a preview (an empty text). Where more than one may, the decoder's time
    // bound or its memory bound ends the decode first, as the machine's speed has it.
    QTest::addColumn<QStringList>("verdicts");
    // What decides it (Decided): a claim refused from its header costs next to nothing, and is decided long
    // before the decoder's time bound; a picture that makes the decoder work without end is decided by a
    // bound, the time bound at the latest. A real picture that must preview gets all the time a loaded
    // machine needs: the time it takes is the benchmark's figure (bench_pictures), not a verdict of this test.
    QTest::addColumn<int>("decided");
    const int quick = int(Decided::Quickly), bound = int(Decided::ByABound), whole = int(Decided::Whole);
    const QStringList preview{QString()}, tooLarge{RefusedTooLarge}, noPicture{RefusedNoPicture},
        either{RefusedTooLarge, RefusedNoPicture};
    QTest::newRow("progressive JPEG, colour, 521 bytes claiming 46000 x 46000")
        << "claims-46000-progressive.jpg" << tooLarge << quick;
    QTest::newRow("progressive JPEG, grey, 281 bytes claiming 40000 x 40000")
        << "claims-40000-progressive-grey.jpg" << tooLarge << quick;
    QTest::newRow("baseline JPEG, colour, claiming 46000 x 46000") << "claims-46000-baseline.jpg" << tooLarge << quick;
    QTest::newRow("baseline JPEG, grey, claiming 46000 x 46000") << "claims-46000-baseline-grey.jpg" << tooLarge << quick;
    QTest::newRow("progressive JPEG, padded to 140 KB, claiming 8192 x 8192")
        << "claims-8192-progressive-padded.jpg" << tooLarge << quick;
    // Each scan a pass over every block: past 100 scans the file is no picture any encoder writes.
    QTest::newRow("progressive JPEG, grey 6000 x 6000, one scan repeated to 1 MiB")
        << "scans-6000-huffman.jpg" << noPicture << bound;
    QTest::newRow("progressive JPEG, arithmetic coded, grey 8192 x 8192, one scan repeated to 140 KB")
        << "scans-8192-arithmetic.jpg" << noPicture << bound;
    // A Huffman-coded JPEG spends a bit at least on every block; an arithmetic-coded one holds a flat picture
    // in a few hundred bytes.
    QTest::newRow("baseline JPEG, colour, claiming 4000 x 4000 in 600 bytes") << "claims-4000-baseline.jpg" << tooLarge << quick;
    QTest::newRow("JPEG, arithmetic coded, flat 1000 x 1000 in 210 bytes") << "flat-1000-arithmetic.jpg" << preview << whole;
    // 100 scans pass that bound. Over a flat picture they take a second; over every coefficient of every
    // block they took 18 s: the decoder is killed at the time bound, the picture read but not decided.
    QTest::newRow("progressive JPEG, Huffman coded, flat 8192 x 8192, 100 scans")
        << "scans100-8192-huffman.jpg" << preview << whole;
    QTest::newRow("progressive JPEG, arithmetic coded, 8192 x 8192, 100 scans over every coefficient")
        << "refined100-8192-arithmetic.jpg" << tooLarge << bound;
    // Real photos of up to 1 MiB preview, the largest progressive one with 150 MB of coefficients.
    QTest::newRow("8000 x 6000 gradient, baseline") << "gradient-baseline.jpg" << preview << whole;
    QTest::newRow("8000 x 6000 gradient, progressive") << "gradient-progressive.jpg" << preview << whole;
    QTest::newRow("8160 x 6120 gradient, progressive") << "gradient-8160x6120-progressive.jpg" << preview << whole;
    QTest::newRow("PNG screenshot, 3840 x 2160 flat desktop, palette") << "desktop-3840x2160.png" << preview << whole;
    QTest::newRow("PNG, A4 scanned at 300 dpi, 1 bit") << "scan-a4-1bit.png" << preview << whole;
    // Counted by Qt at 4 bytes a pixel (139 MB), beyond its own limit of 128 MB; 4.3 MB decoded.
    QTest::newRow("PNG, A4 scanned at 600 dpi, 1 bit") << "scan-a4-600dpi-1bit.png" << preview << whole;
    QTest::newRow("PNG, grey, 5792 x 5792 in 45 KB") << "blank-5792-grey.png" << preview << whole;
    // 64 MB decoded: within the decoder's memory, though Qt would count it at 256 MB.
    QTest::newRow("PNG, grey, 8192 x 8192 padded to 140 KB") << "blank-8192-grey-padded.png" << preview << whole;
    // Qt's reader inflates every text chunk while it reads the header, and keeps them all.
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer build bounds its decoder at 1 GB resident, where the text fits, but decodes it in about the
    // time the decoder is given.
    QTest::newRow("PNG of 64 x 64 in 77 KB, 10 text chunks of 7.9 MB") << "text-10-ztxt.png" << (preview + either) << bound;
#else
    QTest::newRow("PNG of 64 x 64 in 77 KB, 10 text chunks of 7.9 MB") << "text-10-ztxt.png" << tooLarge << bound;
#endif
    QTest::newRow("PNG of 64 x 64 in 1 MiB, 135 zTXt chunks of 7.9 MB") << "text-135-ztxt.png" << either << bound;
    QTest::newRow("PNG of 64 x 64 in 1 MiB, 135 iTXt chunks of 7.9 MB") << "text-135-itxt.png" << either << bound;
    // GIFs are as large as their screen, and decoded a row at a time into a sample of it.
    QTest::newRow("GIF of one colour, 4000 x 4000") << "flat-4000.gif" << preview << whole;
    QTest::newRow("GIF, 16 x 16 on a screen of 4000 x 4000") << "screen-4000-frame-16.gif" << preview << whole;
    QTest::newRow("GIF of 35 bytes, 1 x 1 on a screen of 5792 x 5792") << "screen-5792-frame-1.gif" << preview << whole;
    QTest::newRow("GIF, 1 x 1 on a screen of 65535 x 65535") << "screen-65535-frame-1.gif" << tooLarge << quick;
    QTest::newRow("GIF, first row of 65535 x 65535 on a screen of 16 x 16") << "screen-16-frame-65535.gif" << tooLarge << quick;
}

// Every picture of at most 1 MiB is decided, preview or notice, never later than the decoder's time bound
// allows: a tiny file that claims tens of thousands of pixels a side is refused long before it, for what it
// costs nothing; real photos, screenshots and scans preview; a picture that makes its decoder take memory or
// time without bound is refused. The form's own memory does not depend on the picture, and no decoder is left.
void tst_FeedbackForm::picturesDecidedWithinBounds()
{
    QFETCH(QString, file);
    QFETCH(QStringList, verdicts);
    QFETCH(int, decided);
    // The first file dialog of a program sets itself up once; that is not what is measured here.
    QTest::mouseClick(child<QPushButton>("pushButtonAddPic"), Qt::LeftButton);
    // A real picture previews however busy the machine is.
    constexpr int AllTheTimeItNeedsMs = 60000;
    if (Decided(decided) == Decided::Whole)
        form->findChild<PictureDecoderProcess *>()->setTimeBound(AllTheTimeItNeedsMs);

    const qint64 before = ProcessMemory::statusKiB("VmRSS:");
    QVERIFY(ProcessMemory::resetPeak());
    QElapsedTimer clock;
    clock.start();
    driver->choose(photos.filePath(file));
    QTest::mouseClick(child<QPushButton>("pushButtonAddPic"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>("pushButtonAddPic")->isEnabled(), AllTheTimeItNeedsMs + 5000);
    const qint64 took = clock.elapsed();
    const qint64 peak = ProcessMemory::statusKiB("VmHWM:");
    qInfo("%s: %lld ms, %s; the form's peak memory %lld MiB (%lld MiB above the start)", qPrintable(file), took,
          qPrintable(driver->messages.value(0, QStringLiteral("previewed"))), peak / 1024, (peak - before) / 1024);
    QVERIFY2(driver->messages.size() <= 1 && verdicts.contains(driver->messages.value(0)),
             qPrintable(driver->messages.join(QLatin1Char('|'))));
    QCOMPARE(child<QGroupBox>("groupBoxPic1")->isVisible(), driver->messages.isEmpty());
    // Decided before the time bound, not by it; or by it at the latest, as soon after it as a loaded machine
    // lets the form see the end.
    if (Decided(decided) == Decided::Quickly)
        QVERIFY2(took < PictureDecoderProcess::KillAfterMs, qPrintable(QStringLiteral("%1 ms").arg(took)));
    else if (Decided(decided) == Decided::ByABound)
        QVERIFY2(took < PictureDecoderProcess::KillAfterMs + 5000, qPrintable(QStringLiteral("%1 ms").arg(took)));
    // The picture's bytes, their copy on the way to the decoder, its answer and the preview: a few MiB,
    // whatever the decoder took (it took 0.13 to 5 GB here).
    constexpr qint64 FormGrowthMiB = 8;
    QVERIFY2(peak - before < FormGrowthMiB * 1024, qPrintable(QStringLiteral("%1 KiB more").arg(peak - before)));
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer's own bookkeeping grows with every allocation; elsewhere the whole process counts.
    QVERIFY2(peak * 1024 < 300000000, qPrintable(QStringLiteral("%1 KiB at the peak").arg(peak)));
#endif
    // The decoder has ended, killed at the time bound if need be, and has been reaped.
    QTRY_COMPARE_WITH_TIMEOUT(ChildProcesses::of(), QList<qint64>(), 5000);
}

// A decoder killed from outside (as the kernel's out-of-memory killer kills) is a picture that cannot be
// shown; the form, its text and its other pictures stay as they were, and the next picture previews. While it
// runs, the decoder is held to the system's bounds.
void tst_FeedbackForm::decoderKilledFromOutside()
{
    fillIn(QStringLiteral("the gimbal drifts"), QStringLiteral("555"));
    addPicture(picture(*dir, QStringLiteral("red.png"), Qt::red));
    const QPixmap first = child<QLabel>("labelPic1")->pixmap();

    // 100 scans over every coefficient: the decoder works on it until it is killed.
    driver->choose(photos.filePath(QStringLiteral("refined100-8192-arithmetic.jpg")));
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(child<QPushButton>("pushButtonAddPic"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(ChildProcesses::of().size(), 1, 3000);
    const qint64 decoder = ChildProcesses::of().constFirst();
    // Bounds seen by the system, which the decoder sets before it decodes the picture.
    QByteArray limitsText;
    const auto limit = [&](const char *name) {
        const qsizetype at = limitsText.indexOf(name);
        return at < 0 ? QByteArray() : limitsText.mid(at + qstrlen(name)).simplified().split(' ').value(0);
    };
    // The allow-list is taken last: once it holds, every bound is in place.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(QStringLiteral("/proc/%1/status").arg(decoder)).contains("Seccomp:\t2"), 3000);
    limitsText = readFile(QStringLiteral("/proc/%1/limits").arg(decoder));
    QCOMPARE(limit("Max cpu time"), QByteArray("5"));
    QCOMPARE(limit("Max core file size"), QByteArray("0"));
    QCOMPARE(limit("Max file size"), QByteArray("0"));
#ifndef __SANITIZE_ADDRESS__
    // The sanitizer build bounds its memory itself (the sanitizer's shadow counts as memory).
    QCOMPARE(limit("Max data size"), QByteArray::number(256 * 1024 * 1024));
    QVERIFY(limit("Max address space").toLongLong() > 256 * 1024 * 1024);
    QVERIFY(limit("Max address space").toLongLong() < 1024 * 1024 * 1024);
    QCOMPARE(limit("Max open files"), QByteArray("3"));
#endif
    QVERIFY(readFile(QStringLiteral("/proc/%1/status").arg(decoder)).contains("NoNewPrivs:\t1"));

    QCOMPARE(::kill(pid_t(decoder), SIGKILL), 0);
    QTRY_COMPARE_WITH_TIMEOUT(driver->messages, QStringList{RefusedNoPicture}, 3000);
    // Seen as it happened, not at the form's own time bound.
    QVERIFY2(clock.elapsed() < PictureDecoderProcess::KillAfterMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(child<QPushButton>("pushButtonAddPic")->isEnabled());
    QCOMPARE(ChildProcesses::of(), QList<qint64>());
    QCOMPARE(child<QTextEdit>("textEdit")->toPlainText(), QStringLiteral("the gimbal drifts"));
    QVERIFY(child<QPushButton>("pushButtonSubmit")->isEnabled());
    QCOMPARE(child<QLabel>("labelPic1")->pixmap().cacheKey(), first.cacheKey());
    QVERIFY(!child<QGroupBox>("groupBoxPic2")->isVisible());

    addPicture(picture(*dir, QStringLiteral("blue.png"), Qt::blue));
    QCOMPARE(driver->messages.size(), 1);
    const QImage next = child<QLabel>("labelPic2")->pixmap().toImage();
    QCOMPARE(next.pixelColor(next.width() / 2, next.height() / 2), QColor(Qt::blue));
}

void tst_FeedbackForm::decoderAnswersChecked_data()
{
    // What a stand-in for the decoder writes, and how it ends: with an exit status, or killed by a signal.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<int>("signal"); // 0: none
    QTest::addColumn<QString>("notice"); // empty: previewed
    // A preview of width x height, the pixels one colour, written by hand as the decoder writes it.
    const auto preview = [](int width, int height, qsizetype extra = 0) {
        QByteArray answer("QPV1P");
        answer += char(width & 0xff);
        answer += char(width >> 8);
        answer += char(height & 0xff);
        answer += char(height >> 8);
        QByteArray pixel(4, '\0');
        qToUnaligned<quint32>(qRgb(30, 200, 40), pixel.data());
        answer += pixel.repeated(qsizetype(width) * height);
        if (extra < 0)
            answer.chop(-extra);
        else
            answer += QByteArray(extra, '\0');
        return answer;
    };
    // The form's box is 96 x 63.
    QTest::newRow("a preview that fills the box") << preview(96, 63) << 0 << 0 << QString();
    QTest::newRow("a preview of one pixel") << preview(1, 1) << 0 << 0 << QString();
    QTest::newRow("too large") << QByteArray("QPV1T") << 0 << 0 << RefusedTooLarge;
    QTest::newRow("not a picture") << QByteArray("QPV1N") << 0 << 0 << RefusedNoPicture;
    QTest::newRow("memory refused once the picture was read") << QByteArray("QPV1") << 3 << 0 << RefusedTooLarge;
    QTest::newRow("memory refused before the picture was read") << QByteArray() << 3 << 0 << RefusedNoPicture;
    QTest::newRow("a preview wider than the box") << preview(97, 63) << 0 << 0 << RefusedNoPicture;
    QTest::newRow("a preview higher than the box") << preview(96, 64) << 0 << 0 << RefusedNoPicture;
    QTest::newRow("a preview of no pixels") << preview(0, 0) << 0 << 0 << RefusedNoPicture;
    QTest::newRow("a preview one byte short") << preview(96, 63, -1) << 0 << 0 << RefusedNoPicture;
    QTest::newRow("a preview with a byte more") << preview(96, 63, 1) << 0 << 0 << RefusedNoPicture;
    QTest::newRow("too large, and more") << QByteArray("QPV1TT") << 0 << 0 << RefusedNoPicture;
    QTest::newRow("another format") << QByteArray("QPV2T") << 0 << 0 << RefusedNoPicture;
    QTest::newRow("nothing") << QByteArray() << 0 << 0 << RefusedNoPicture;
    QTest::newRow("a preview, then a failure") << preview(96, 63) << 1 << 0 << RefusedNoPicture;
    QTest::newRow("a preview, then memory refused") << preview(96, 63) << 3 << 0 << RefusedNoPicture;
    QTest::newRow("a preview, then a crash") << preview(96, 63) << 0 << int(SIGSEGV) << RefusedNoPicture;
    QTest::newRow("the picture read, then past its CPU time") << QByteArray("QPV1") << 0 << int(SIGXCPU) << RefusedTooLarge;
    QTest::newRow("the file cannot be read") << QByteArray() << 4 << 0 << RefusedNotReadable;
    QTest::newRow("the file cannot be read, but said it was") << QByteArray("QPV1") << 4 << 0 << RefusedNoPicture;
    QTest::newRow("endless bytes") << QByteArray() << 0 << -1 << RefusedNoPicture;
}

// Nothing of the decoder is believed but a whole answer that checks out, and an end that says the same: a
// preview within the box, of exactly its bytes, from a decoder that ended well. One that writes without end
// is stopped as soon as it has written more than a preview takes.
void tst_FeedbackForm::decoderAnswersChecked()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, exitStatus);
    QFETCH(int, signal);
    QFETCH(QString, notice);
    const QString answerFile = dir->filePath(QStringLiteral("answer"));
    writeBytes(answerFile, answer);
    QByteArray script;
    if (signal < 0)
        script += "exec cat /dev/zero\n";
    script += "cat '" + QFile::encodeName(answerFile) + "'\n";
    if (signal > 0)
        script += "kill -" + QByteArray::number(signal) + " $$\n";
    script += "exit " + QByteArray::number(exitStatus) + "\n";
    QVERIFY(useStandInDecoder(script));
    QTest::mouseClick(child<QPushButton>("pushButtonAddPic"), Qt::LeftButton);

    const qint64 before = ProcessMemory::statusKiB("VmRSS:");
    QVERIFY(ProcessMemory::resetPeak());
    QElapsedTimer clock;
    clock.start();
    addPicture(picture(*dir, QStringLiteral("any.png"), Qt::red));
    const qint64 took = clock.elapsed();
    QCOMPARE(driver->messages, notice.isEmpty() ? QStringList() : QStringList{notice});
    QCOMPARE(child<QGroupBox>("groupBoxPic1")->isVisible(), notice.isEmpty());
    if (notice.isEmpty()) {
        const QImage shown = child<QLabel>("labelPic1")->pixmap().toImage();
        QCOMPARE(shown.pixelColor(0, 0), QColor(30, 200, 40));
    }
    // Decided by what the stand-in did, not by the form's time bound; and an endless answer is not kept.
    QVERIFY2(took < PictureDecoderProcess::KillAfterMs, qPrintable(QStringLiteral("%1 ms").arg(took)));
    const qint64 grown = ProcessMemory::statusKiB("VmHWM:") - before;
    QVERIFY2(grown < 8 * 1024, qPrintable(QStringLiteral("%1 KiB more").arg(grown)));
}

// Without its decoder (an installation that lost it) the form says at once that the picture cannot be shown
// because the decoder is missing, naming it, and the log says why.
void tst_FeedbackForm::decoderMissing()
{
    const QString missing = dir->filePath(QStringLiteral("QuellanPictureDecoder"));
    PictureDecoderProcess::setProgram(missing);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("the picture decoder %1 cannot be started: .*")
                                                .arg(QRegularExpression::escape(missing))));
    QElapsedTimer clock;
    clock.start();
    addPicture(picture(*dir, QStringLiteral("red.png"), Qt::red));
    QCOMPARE(driver->messages, QStringList{RefusedNoDecoder.arg(missing)});
    QVERIFY2(clock.elapsed() < PictureDecoderProcess::KillAfterMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!child<QGroupBox>("groupBoxPic1")->isVisible());
}

void tst_FeedbackForm::decoderThatNeverAnswers_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("notice");
    // Still reading the picture, as on a share that stopped answering.
    QTest::newRow("never reads the picture") << QByteArray("exec sleep 60\n") << RefusedNotReadable;
    // Read, and still deciding it: a large picture on a busy machine.
    QTest::newRow("reads the picture, never decides it") << QByteArray("printf QPV1\nexec sleep 60\n") << RefusedTooLarge;
}

// A decoder that never answers: the window goes on working, and the decoder is killed at the form's time
// bound, where the picture is decided: one not read in time is a file that cannot be read, one read but not
// decided in time is too large to be shown (it can still be sent), never "not a picture".
void tst_FeedbackForm::decoderThatNeverAnswers()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, notice);
    QVERIFY(useStandInDecoder(script));
    // The first file dialog of a program sets itself up once; that is not what is measured here.
    QTest::mouseClick(child<QPushButton>("pushButtonAddPic"), Qt::LeftButton);
    const QString full = pictureOfSize(*dir, QStringLiteral("full.png"), RvOpinaraClient::MaxPictureSize);
    PauseProbe probe;
    QElapsedTimer clock;
    clock.start();
    addPicture(full);
    const qint64 took = clock.elapsed();
    QCOMPARE(driver->messages, QStringList{notice});
    // Decided by the time bound, give or take the clocks' milliseconds; after it, as soon as a loaded machine
    // lets it (the product's figure, 5 s at most, is bench_pictures').
    QVERIFY2(took > PictureDecoderProcess::KillAfterMs - 20 && took < PictureDecoderProcess::KillAfterMs + 5000,
             qPrintable(QStringLiteral("%1 ms").arg(took)));
    // A form that waited for its decoder was held until the kill, 4 s; the bound leaves room for the
    // sanitizer build.
    const qint64 longest = probe.longestMs();
    QVERIFY2(longest < HeldForSecondsBoundMs, qPrintable(QStringLiteral("the window was held for %1 ms").arg(longest)));
    QTRY_COMPARE_WITH_TIMEOUT(ChildProcesses::of(), QList<qint64>(), 5000);
}

// Memory the decoder's bound refuses to the C library (the zeroed rows of a PNG decoded whole) makes the
// picture too large to be shown, as memory refused anywhere else does: never "not a picture".
void tst_FeedbackForm::memoryRefusedIsTooLarge()
{
    HelperHooks::preload();
    HelperHooks::refuseCallocAbove(16 * 1024 * 1024);
    // 33 MB of zeroed rows, one byte a pixel.
    addPicture(photos.filePath(QStringLiteral("blank-5792-grey.png")));
    HelperHooks::clear();
    QCOMPARE(driver->messages, QStringList{RefusedTooLarge});
    // The same picture previews with the memory it needs.
    addPicture(photos.filePath(QStringLiteral("blank-5792-grey.png")));
    QCOMPARE(driver->messages.size(), 1);
    QVERIFY(child<QGroupBox>("groupBoxPic1")->isVisible());
}

// A picture can make a library warn without end: 1 MiB of PNG in 70,000 text chunks with wrong checksums
// made the decoder write 3.4 MB of libpng's warnings to the program's terminal. What a decoder writes there
// is passed on only as far as HelperProcess::MaxForwardedErrorBytes, and one line says how much more it wrote;
// the picture itself previews.
void tst_FeedbackForm::decoderSaysLittleOnTheTerminal()
{
    const QString path = dir->filePath(QStringLiteral("broken-texts.png"));
    writeBytes(path, TextChunkPng::withBrokenTexts(QSize(64, 64), RvOpinaraClient::MaxPictureSize));
    QTemporaryFile terminal;
    QVERIFY(terminal.open());
    std::fflush(stderr);
    const int standardError = ::dup(STDERR_FILENO);
    QVERIFY(standardError >= 0 && ::dup2(terminal.handle(), STDERR_FILENO) == STDERR_FILENO);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^QuellanPictureDecoder wrote \\d+ bytes more to its standard error, not shown$")));
    addPicture(path);
    ::dup2(standardError, STDERR_FILENO);
    ::close(standardError);
    QCOMPARE(driver->messages, QStringList());
    QVERIFY(child<QGroupBox>("groupBoxPic1")->isVisible());
    const qint64 written = QFileInfo(terminal.fileName()).size();
    QVERIFY2(written > 0 && written <= HelperProcess::MaxForwardedErrorBytes, qPrintable(QString::number(written)));
}

void tst_FeedbackForm::decoderTakenOverCanOnlyAnswerOrEnd_data()
{
    // What the stand-in does once it holds the decoder's bounds (hostile_decoder.cpp), and on what: "secret" is
    // a file like the program's settings, with the account's password in it; "victim" a file of the user's.
    QTest::addColumn<QByteArray>("act");
    QTest::addColumn<QString>("on");
    QTest::newRow("closes its input, opens and reads a file") << QByteArray("open") << "secret";
    QTest::newRow("empties a file as it opens it (O_TRUNC)") << QByteArray("truncate-open") << "victim";
    QTest::newRow("empties a file") << QByteArray("truncate") << "victim";
    QTest::newRow("deletes a file") << QByteArray("unlink") << "victim";
    QTest::newRow("connects to a server") << QByteArray("socket") << "server";
    QTest::newRow("starts a process that outlives the form") << QByteArray("fork") << "";
    QTest::newRow("starts a thread") << QByteArray("thread") << "";
    QTest::newRow("runs another program") << QByteArray("exec") << "";
}

// A decoder taken over by a hostile picture (as a code-execution fault in a C decoder would let it) holds the
// very bounds the decoder takes, and can then do nothing but answer or end: each of these is refused, and
// ends it at once (SIGSYS) in the plain and the sanitizer build alike; the picture is not one that can be
// shown, and nothing of what it tried has happened.
void tst_FeedbackForm::decoderTakenOverCanOnlyAnswerOrEnd()
{
    QFETCH(QByteArray, act);
    QFETCH(QString, on);
    const QByteArray secret = "[Ftp]\nServer=ftp.example.org\nUser=feedback\nPassword=not-for-a-decoder\n";
    const QString secretPath = dir->filePath(QStringLiteral("feedback.ini"));
    const QString victimPath = dir->filePath(QStringLiteral("flight.log"));
    writeBytes(secretPath, secret);
    writeBytes(victimPath, "a flight log of the user's");
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QByteArray argument;
    if (on == QLatin1String("secret"))
        argument = " '" + QFile::encodeName(secretPath) + "'";
    else if (on == QLatin1String("victim"))
        argument = " '" + QFile::encodeName(victimPath) + "'";
    else if (on == QLatin1String("server"))
        argument = " " + QByteArray::number(server.serverPort());
    const QString standIn = QCoreApplication::applicationDirPath() + QStringLiteral("/hostile_decoder");
    QVERIFY(useStandInDecoder("exec '" + QFile::encodeName(standIn) + "' \"$@\" " + act + argument + "\n"));

    // How the stand-in ended, as the form logs it.
    static QStringList logged;
    logged.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("quellan.feedback.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        logged << text;
    });
    addPicture(picture(*dir, QStringLiteral("any.png"), Qt::red));
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    QCOMPARE(driver->messages, QStringList{RefusedNoPicture});
    QVERIFY(!child<QGroupBox>("groupBoxPic1")->isVisible());
    QVERIFY2(logged.contains(QStringLiteral("the picture decoder was ended by signal %1").arg(SIGSYS)),
             qPrintable(logged.join(QLatin1Char('|'))));
    QCOMPARE(readFile(secretPath), secret);
    QCOMPARE(readFile(victimPath), QByteArray("a flight log of the user's"));
    QVERIFY(!server.waitForNewConnection(100));
    QTRY_COMPARE_WITH_TIMEOUT(ChildProcesses::of(), QList<qint64>(), 5000);
}

void tst_FeedbackForm::fileThatStopsAnsweringHoldsNothing_data()
{
    QTest::addColumn<int>("means"); // HeldFile::Means
    QTest::newRow("on a FUSE share whose daemon stops answering") << int(HeldFile::Means::Share);
    QTest::newRow("a read that never returns") << int(HeldFile::Means::PreloadedRead);
}

// A picture on a share that stops answering reads (its details still come back at once): the form never
// reads a chosen file itself, so nothing of it waits. A picture that previewed before fails the upload at
// Submit, naming it, within the upload's bound; chosen while the share holds its reads, it gets its notice at
// the decoder's time bound; the next picture previews as usual, and the window goes on working throughout.
void tst_FeedbackForm::fileThatStopsAnsweringHoldsNothing()
{
    QFETCH(int, means);
    HeldFile held{HeldFile::Means(means)};
    QString why;
    if (!held.start(QStringLiteral("shared.png"), encoded(twoColours(QSize(300, 200), QImage::Format_RGB32, qRgb(200, 0, 0),
                                                                      qRgb(200, 0, 0), Pattern::Rows), "PNG"),
                    why))
        QSKIP(qPrintable(QStringLiteral("FUSE cannot be used here (%1): the row of a read that never returns stands "
                                        "for it").arg(why)));
    // A server that is never reached: the upload fails on the file first.
    FtpServerProcess::writeSettings(QStringLiteral("127.0.0.1"), QStringLiteral("9"), QStringLiteral("up"), QStringLiteral("pw"));
    auto *ftp = form->findChild<RvFtpObject *>();
    // The upload's bound, 40 ticks of the watchdog, shortened to 2 s.
    ftp->setWatchdogInterval(50);
    fillIn(QStringLiteral("the share"), QStringLiteral("555"));

    addPicture(held.path());
    QCOMPARE(driver->messages, QStringList());
    QVERIFY(child<QGroupBox>("groupBoxPic1")->isVisible());

    QVERIFY(held.hold());
    PauseProbe probe;
    QSignalSpy errors(form, &RvOpinaraClient::uploadError);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(child<QPushButton>("pushButtonSubmit"), Qt::LeftButton);
    QVERIFY(held.waitForHeldRead(10000));
    QVERIFY(errors.wait(20000));
    const qint64 submitMs = clock.elapsed();
    qInfo("Submit with a file whose reads are held failed after %lld ms", submitMs);
    QCOMPARE(int(qvariant_cast<qint8>(errors.first().at(0))), int(UploadErrorCode::Put));
    QTRY_COMPARE(driver->messages.size(), 1);
    QVERIFY2(driver->messages.constFirst().endsWith(held.path() + QStringLiteral(": it could not be read within 2 s")),
             qPrintable(driver->messages.constFirst()));
    // Not before the bound, and within it but for a loaded machine's delay.
    QVERIFY2(submitMs >= 2000 && submitMs < 2000 + 5000, qPrintable(QString::number(submitMs)));

    // Chosen while its reads are held: the notice comes at the decoder's time bound.
    QTest::mouseClick(child<QPushButton>("pushButtonDeletePic1"), Qt::LeftButton);
    clock.restart();
    addPicture(held.path());
    const qint64 noticeMs = clock.elapsed();
    qInfo("a picture whose reads are held got its notice after %lld ms", noticeMs);
    QVERIFY(held.waitForHeldRead(0) || !held.readersOutliveKill());
    QCOMPARE(driver->messages.size(), 2);
    QCOMPARE(driver->messages.at(1), RefusedNotReadable);
    QVERIFY2(noticeMs >= PictureDecoderProcess::KillAfterMs - 20 && noticeMs < PictureDecoderProcess::KillAfterMs + 5000,
             qPrintable(QString::number(noticeMs)));

    // The next picture previews while the readers of the first still hang (on the share, for good).
    addPicture(picture(*dir, QStringLiteral("blue.png"), Qt::blue));
    QCOMPARE(driver->messages.size(), 2);
    const QImage next = child<QLabel>("labelPic1")->pixmap().toImage();
    QCOMPARE(next.pixelColor(next.width() / 2, next.height() / 2), QColor(Qt::blue));
    if (held.readersOutliveKill())
        QVERIFY(!ChildProcesses::of().isEmpty());
    // A form that read the file itself was held for good; the bound leaves room for the sanitizer build.
    const qint64 longest = probe.longestMs();
    QVERIFY2(longest < HeldForSecondsBoundMs, qPrintable(QStringLiteral("the window was held for %1 ms").arg(longest)));

    // Once the share has gone, its readers end and are reaped.
    held.release();
    QTRY_COMPARE_WITH_TIMEOUT(ChildProcesses::of(), QList<qint64>(), 10000);
}

QTEST_MAIN(tst_FeedbackForm)
#include "tst_feedbackform.moc"
