// Pictures chosen in the feedback form, through the form and its picture decoder as the program runs them:
//   - time from choosing a picture in the file dialog to its preview shown, the decoder's start included
//     (median of 7), for a 12 MP phone photo, a 4K PNG screenshot and an A4 page scanned at 600 dpi;
//   - the form's own peak resident memory over ten large pictures chosen one after the other, and the most
//     any of their decoders held;
//   - how long a picture the decoder never decides waits for its notice (the form's time bound), and how long
//     closing the form takes while a large picture is decoded (it waits for no decoder).

#include "BenchFigure.h"
#include "ModalDriver.h"
#include "PictureDecoderProcess.h"
#include "ProcessMemory.h"
#include "RvOpinaraClient.h"

#include <QAbstractItemView>
#include <QDir>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <sys/resource.h>

namespace {

constexpr int Runs = 7;

// Answers the form's file dialog with the next picture and notes when it was chosen; closes any notice.
class Chooser : public ModalDriver
{
public:
    Chooser()
    {
        otherwise([this](QDialog *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>())
                    view->clearSelection();
                dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(next);
                chosen.start();
                static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                notices << box->text();
                box->button(QMessageBox::Ok)->click();
            } else {
                modal->reject();
            }
        });
    }
    QString next;
    QElapsedTimer chosen;
    QStringList notices;
};

bool save(const QImage &image, const QString &path, const char *format, int quality = -1, bool progressive = false)
{
    QImageWriter writer(path, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.setOptimizedWrite(true);
    return writer.write(image) && QFileInfo(path).size() <= RvOpinaraClient::MaxPictureSize;
}

// A phone's photo in size and in what its decode costs: a scene of soft shapes with the sensor's grain, at the
// best quality that keeps it within 1 MiB.
bool phonePhoto(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator grain(7);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double u = double(x) / size.width(), v = double(y) / size.height();
            const int n = int(grain.bounded(9)) - 4;
            line[x] = qRgb(qBound(0, int(120 + 80 * std::sin(6 * u + 2 * v)) + n, 255),
                           qBound(0, int(110 + 70 * std::cos(5 * v - 3 * u)) + n, 255),
                           qBound(0, int(90 + 60 * std::sin(9 * u * v)) + n, 255));
        }
    }
    for (int quality = 90; quality >= 20; quality -= 5) {
        if (save(image, path, "JPEG", quality))
            return true;
    }
    return false;
}

// A 4K desktop in full colour: a wallpaper, windows with title bars and lines of text.
bool screenshot(const QString &path)
{
    QImage shot(3840, 2160, QImage::Format_RGB32);
    QPainter painter(&shot);
    QLinearGradient wallpaper(0, 0, 3840, 2160);
    wallpaper.setColorAt(0, QColor(30, 70, 120));
    wallpaper.setColorAt(1, QColor(90, 40, 100));
    painter.fillRect(shot.rect(), wallpaper);
    painter.setFont(QFont(QStringLiteral("Sans"), 11));
    int n = 0;
    for (const QRect &window : {QRect(200, 150, 1400, 900), QRect(1900, 300, 1500, 1100), QRect(700, 1200, 1200, 700)}) {
        painter.fillRect(window, QColor(250, 250, 250));
        painter.fillRect(window.x(), window.y(), window.width(), 40, QColor(60, 60, 60));
        painter.setPen(Qt::black);
        for (int y = window.y() + 70; y < window.bottom() - 20; y += 22, ++n)
            painter.drawText(window.x() + 20, y, QStringLiteral("%1  motor idle speed, fail-safe, go-home altitude %2 m").arg(n).arg(n * 7 % 120));
    }
    painter.end();
    return save(shot, path, "PNG");
}

// An A4 page of text scanned at `dpi`, one bit a pixel.
bool pageScan(const QString &path, int dpi)
{
    const int k = dpi / 300;
    QImage page(2480 * k, 3508 * k, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    QFont font(QStringLiteral("Serif"));
    font.setPixelSize(42 * k); // 10 pt
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int line = 0; line < 52; ++line)
        painter.drawText(240 * k, (300 + line * 60) * k,
                         QStringLiteral("Line %1: after the update the aircraft drifts to the left in attitude mode and the "
                                        "compass needs calibrating again.").arg(line + 1));
    painter.end();
    return save(page.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither), path, "PNG");
}

bool gradient(const QString &path, const QSize &size, bool progressive)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x * 255 / image.width(), y * 255 / image.height(), (x + y) * 255 / (image.width() + image.height()));
    }
    return save(image, path, "JPEG", 75, progressive);
}

bool greyPng(const QString &path, int side)
{
    QImage blank(side, side, QImage::Format_Grayscale8);
    blank.fill(200);
    return save(blank, path, "PNG");
}

struct Bench
{
    RvOpinaraClient *form = nullptr;
    Chooser chooser;

    // Chooses `path` and waits for its verdict; the milliseconds from the choice to the preview shown, or -1.
    double choose(const QString &path)
    {
        auto *decoder = form->findChild<PictureDecoderProcess *>();
        QEventLoop wait;
        double ms = -1;
        bool previewed = false;
        const auto done = QObject::connect(decoder, &PictureDecoderProcess::decided, &wait,
                                           [&](const PreviewResult &result) {
                                               // The form has shown the preview by now: it is told first.
                                               ms = double(chooser.chosen.nsecsElapsed()) / 1e6;
                                               previewed = result.refusal == PreviewResult::Refusal::None;
                                               wait.quit();
                                           });
        QTimer::singleShot(20000, &wait, &QEventLoop::quit);
        chooser.next = path;
        QTimer::singleShot(0, form, [this] { form->findChild<QPushButton *>(QStringLiteral("pushButtonAddPic"))->click(); });
        wait.exec();
        QObject::disconnect(done);
        // Let the form's notice, if any, be answered.
        QEventLoop settle;
        QTimer::singleShot(50, &settle, &QEventLoop::quit);
        settle.exec();
        return previewed ? ms : -1;
    }
    void removeFirst() { form->findChild<QPushButton *>(QStringLiteral("pushButtonDeletePic1"))->click(); }
};

double median(QList<double> values)
{
    if (values.isEmpty() || values.contains(-1))
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

struct Picture
{
    const char *name;
    const char *what; // for the timed ones
};
const Picture Timed[] = {
    {"photo-12mp.jpg", "12 MP phone photo (4000 x 3000 JPEG)"},
    {"screenshot-4k.png", "4K screenshot (3840 x 2160 PNG)"},
    {"scan-a4-600dpi.png", "A4 scanned at 600 dpi (4960 x 7016, 1 bit)"},
};
const Picture Others[] = {
    {"gradient-8160x6120-progressive.jpg", ""}, {"gradient-8000x6000.jpg", ""}, {"photo-24mp.jpg", ""},
    {"grey-5792.png", ""}, {"grey-8192.png", ""}, {"scan-a4-300dpi.png", ""}, {"screenshot-4k-again.png", ""},
};

// Makes every picture in `dir`, each within 1 MiB.
bool makePictures(const QDir &dir)
{
    const auto file = [&](const char *name) { return dir.filePath(QLatin1String(name)); };
    const bool made = phonePhoto(file("photo-12mp.jpg"), QSize(4000, 3000)) && screenshot(file("screenshot-4k.png"))
                      && pageScan(file("scan-a4-600dpi.png"), 600)
                      && gradient(file("gradient-8160x6120-progressive.jpg"), QSize(8160, 6120), true)
                      && gradient(file("gradient-8000x6000.jpg"), QSize(8000, 6000), false)
                      && phonePhoto(file("photo-24mp.jpg"), QSize(6000, 4000)) && greyPng(file("grey-5792.png"), 5792)
                      && greyPng(file("grey-8192.png"), 8192) && pageScan(file("scan-a4-300dpi.png"), 300)
                      && QFile::copy(file("screenshot-4k.png"), file("screenshot-4k-again.png"));
    for (const Picture &picture : Timed)
        std::printf("%s: %lld KB\n", picture.name, QFileInfo(file(picture.name)).size() / 1000);
    QFile done(file(made ? "made" : "failed"));
    return made && done.open(QIODevice::WriteOnly);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchFigure::lineBuffered();
    // bench_pictures --make DIR: only the pictures, made by a process of their own, so that the large images
    // they are drawn from count neither in the form's memory nor in its children's (it is started detached).
    if (argc == 3 && qstrcmp(argv[1], "--make") == 0)
        return makePictures(QDir(QString::fromLocal8Bit(argv[2]))) ? 0 : 1;
    QTemporaryDir dir;
    QElapsedTimer making;
    making.start();
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("--make"), dir.path()}))
        return 1;
    while (!QFile::exists(dir.filePath(QStringLiteral("made"))) && !QFile::exists(dir.filePath(QStringLiteral("failed")))
           && making.elapsed() < 120000)
        QThread::msleep(50);
    if (!QFile::exists(dir.filePath(QStringLiteral("made")))) {
        std::printf("cannot make the pictures within 1 MiB each\n");
        return 1;
    }
    const auto file = [&](const char *name) { return dir.filePath(QLatin1String(name)); };

    Bench bench;
    bench.form = new RvOpinaraClient(nullptr);
    bench.form->show();
    // The first file dialog of a program sets itself up once: not what is measured.
    bench.choose(file("grey-5792.png"));
    bench.removeFirst();

    std::printf("Feedback pictures: from the choice to the preview, the decoder's start included (median of %d)\n", Runs);
    bool ok = true;
    for (const Picture &picture : Timed) {
        QList<double> ms;
        for (int run = 0; run < Runs; ++run) {
            ms << bench.choose(file(picture.name));
            bench.removeFirst();
        }
        const double m = median(ms);
        ok = BenchFigure::report(m >= 0 && m < 500, "%-44s %6.0f ms   (target < 500 ms)", picture.what, m) && ok;
    }

    // Ten large pictures, three at a time in the form as it allows, the oldest removed for the next.
    const qint64 before = ProcessMemory::statusKiB("VmRSS:");
    if (!ProcessMemory::resetPeak()) {
        std::printf("cannot reset the peak memory (/proc/self/clear_refs)\n");
        return 1;
    }
    int previewed = 0;
    QStringList ten;
    for (const Picture &picture : Timed)
        ten << file(picture.name);
    for (const Picture &picture : Others)
        ten << file(picture.name);
    for (int k = 0; k < ten.size(); ++k) {
        if (k >= RvOpinaraClient::MaxPictures)
            bench.removeFirst();
        previewed += bench.choose(ten.at(k)) >= 0 ? 1 : 0;
    }
    const double peakMb = ProcessMemory::statusKiB("VmHWM:") * 1024 / 1e6;
    // The most any decoder held (a child counts the memory of the process it was started from, the form, until
    // it becomes the decoder).
    rusage children {};
    ::getrusage(RUSAGE_CHILDREN, &children);
    const double decoderMb = double(children.ru_maxrss) * 1024 / 1e6;
    std::printf("Feedback pictures: ten large pictures one after the other (%d of 10 previewed)\n", previewed);
    ok = BenchFigure::report(peakMb < 100, "%-44s %6.0f MB   (target < 100 MB; %.0f MB before)",
                             "the form's own peak resident memory", peakMb, before * 1024 / 1e6)
         && ok;
    ok = BenchFigure::report(decoderMb < 300, "%-44s %6.0f MB   (target < 300 MB)", "the most a decoder held resident",
                             decoderMb)
         && ok;
    if (previewed != ten.size() || !bench.chooser.notices.isEmpty())
        std::printf("not every picture previewed: %s\n", qPrintable(bench.chooser.notices.join(QStringLiteral("; "))));

    // A decoder that has read the picture and never decides it: a stand-in that computes without end.
    std::printf("Feedback pictures: what waits for nothing\n");
    QFile standIn(dir.filePath(QStringLiteral("never-decides.sh")));
    if (!standIn.open(QIODevice::WriteOnly) || standIn.write("#!/bin/sh\nprintf QPV1\nexec sleep 60\n") < 0)
        return 1;
    standIn.close();
    standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    PictureDecoderProcess::setProgram(standIn.fileName());
    bench.removeFirst();
    QElapsedTimer waited;
    waited.start();
    bench.choose(file("photo-12mp.jpg"));
    const double noticeMs = double(waited.elapsed());
    PictureDecoderProcess::setProgram(QString());
    ok = BenchFigure::report(noticeMs < 5000, "%-44s %6.0f ms   (target < 5000 ms)", "a picture never decided: its notice after",
                             noticeMs)
         && ok;

    // The window closed while the decoder works on the largest progressive photo.
    bench.removeFirst();
    bench.chooser.next = file("gradient-8160x6120-progressive.jpg");
    bench.form->findChild<QPushButton *>(QStringLiteral("pushButtonAddPic"))->click();
    QElapsedTimer closing;
    closing.start();
    delete bench.form;
    const double closeMs = double(closing.nsecsElapsed()) / 1e6;
    ok = BenchFigure::report(closeMs < 100, "%-44s %6.1f ms   (target < 100 ms)", "closing the form while it decodes", closeMs)
         && ok;
    return ok && previewed == ten.size() ? 0 : 1;
}
