// The area average that makes every preview, held against its definition: each pixel of the result is the
// mean of the rectangle of the picture it covers, every pixel of the picture weighted by the area it shares
// with that rectangle, here summed directly in floating point. A picture decoded at a reduced scale is
// averaged by the area its pixels stand for, the last row and column only by what is left of the picture.

#include "AreaAverage.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

enum class Given { InOrder, Backwards, InPart };

// The picture as the average sees it: a pixel given, or the fill where its row or its part of a row is not.
struct Picture
{
    QImage pixels; // premultiplied
    Given given;
    QRgb fill;
    // Each pixel stands for `unit` x `unit` parts; the picture spans `extent` parts (see AreaAverage).
    int unit = 1;
    QSize extent;

    // The columns of row y that are given when only parts are: none of every third row, else a span that
    // starts and ends within the row.
    QPair<int, int> span(int y) const
    {
        const int w = pixels.width();
        if (given != Given::InPart)
            return {0, w};
        if (y % 3 == 2)
            return {0, 0};
        const int left = (y * 7) % w;
        return {left, std::max(1, (w - left) * 2 / 3)};
    }
    QRgb at(int x, int y) const
    {
        const auto [left, count] = span(y);
        return x >= left && x < left + count ? reinterpret_cast<const QRgb *>(pixels.constScanLine(y))[x] : fill;
    }
};

// The mean of the part of the picture that pixel (x, y) of a result of `to` covers, channel by channel.
std::array<double, 4> expectedMean(const Picture &picture, const QSize &to, int x, int y)
{
    // In parts: pixel i spans [i * U, min((i + 1) * U, W)).
    const double U = picture.unit, W = picture.extent.width(), H = picture.extent.height();
    const double left = x * W / to.width(), right = (x + 1) * W / to.width();
    const double top = y * H / to.height(), bottom = (y + 1) * H / to.height();
    std::array<double, 4> sum{};
    for (int j = int(top / U); j < int(std::ceil(bottom / U)); ++j) {
        const double dy = std::min<double>((j + 1) * U, bottom) - std::max<double>(j * U, top);
        for (int i = int(left / U); i < int(std::ceil(right / U)); ++i) {
            const double share = dy * (std::min<double>((i + 1) * U, right) - std::max<double>(i * U, left));
            const QRgb p = picture.at(i, j);
            sum[0] += share * qAlpha(p);
            sum[1] += share * qRed(p);
            sum[2] += share * qGreen(p);
            sum[3] += share * qBlue(p);
        }
    }
    const double area = (right - left) * (bottom - top);
    for (double &channel : sum)
        channel /= area;
    return sum;
}

} // namespace

class tst_AreaAverage : public QObject
{
    Q_OBJECT

private slots:
    void meanOfTheAreaCovered_data();
    void meanOfTheAreaCovered();
    void rowsOfAnyPixelFormat();
};

void tst_AreaAverage::meanOfTheAreaCovered_data()
{
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addColumn<int>("given"); // Given
    QTest::addColumn<bool>("translucent");
    QTest::addColumn<int>("unit"); // 0: the picture's pixels are whole
    QTest::addColumn<QSize>("extent");
    QTest::newRow("same size") << QSize(7, 5) << QSize(7, 5) << int(Given::InOrder) << false << 0 << QSize();
    QTest::newRow("to thirds and halves") << QSize(10, 7) << QSize(3, 2) << int(Given::InOrder) << false << 0 << QSize();
    QTest::newRow("sizes prime to each other") << QSize(97, 89) << QSize(13, 11) << int(Given::InOrder) << false << 0 << QSize();
    QTest::newRow("a single pixel") << QSize(13, 11) << QSize(1, 1) << int(Given::InOrder) << false << 0 << QSize();
    QTest::newRow("across only") << QSize(50, 3) << QSize(7, 3) << int(Given::InOrder) << false << 0 << QSize();
    QTest::newRow("a long strip") << QSize(3001, 4) << QSize(3, 1) << int(Given::InOrder) << false << 0 << QSize();
    QTest::newRow("rows given backwards") << QSize(40, 30) << QSize(9, 7) << int(Given::Backwards) << false << 0 << QSize();
    QTest::newRow("rows given in part, over the fill") << QSize(41, 31) << QSize(9, 7) << int(Given::InPart) << false << 0 << QSize();
    QTest::newRow("translucent, in part") << QSize(41, 31) << QSize(9, 7) << int(Given::InPart) << true << 0 << QSize();
    // A JPEG of 1201 x 900 decoded at 1/8: 151 x 113, the last column a pixel's eighth, the last row its half.
    QTest::newRow("at 1/8, the last row and column in part")
        << QSize(151, 113) << QSize(84, 63) << int(Given::InOrder) << false << 8 << QSize(1201, 900);
    // ... at 3/8: each pixel 8 parts of a third of the picture's pixel.
    QTest::newRow("at 3/8, the last row and column in part")
        << QSize(451, 338) << QSize(84, 63) << int(Given::InOrder) << false << 8 << QSize(3603, 2700);
    // As large as the result, whose pixels are smaller than the picture's: a row of it may touch three.
    QTest::newRow("as large as the result, the last row and column in part")
        << QSize(7, 5) << QSize(7, 5) << int(Given::InOrder) << false << 8 << QSize(53, 37);
}

void tst_AreaAverage::meanOfTheAreaCovered()
{
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(int, given);
    QFETCH(bool, translucent);
    QFETCH(int, unit);
    QFETCH(QSize, extent);
    Picture picture{QImage(from, QImage::Format_ARGB32_Premultiplied), Given(given),
                    translucent ? qRgba(20, 10, 0, 40) : qRgb(90, 160, 30), unit > 0 ? unit : 1,
                    unit > 0 ? extent : from};
    QRandomGenerator random(from.width() * 31 + to.width());
    for (int y = 0; y < from.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.pixels.scanLine(y));
        for (int x = 0; x < from.width(); ++x)
            line[x] = qPremultiply(qRgba(random.bounded(256), random.bounded(256), random.bounded(256),
                                         translucent ? random.bounded(256) : 255));
    }

    AreaAverage average = unit > 0 ? AreaAverage(from, to, picture.fill, unit, extent) : AreaAverage(from, to, picture.fill);
    for (int k = 0; k < from.height(); ++k) {
        const int y = picture.given == Given::Backwards ? from.height() - 1 - k : k;
        const auto [left, count] = picture.span(y);
        average.addRow(y, reinterpret_cast<const QRgb *>(picture.pixels.constScanLine(y)) + left, left, count);
    }
    const QImage result = average.result();
    QCOMPARE(result.size(), to);
    QCOMPARE(result.format(), translucent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (int y = 0; y < to.height(); ++y) {
        for (int x = 0; x < to.width(); ++x) {
            const std::array<double, 4> mean = expectedMean(picture, to, x, y);
            const QRgb got = reinterpret_cast<const QRgb *>(result.constScanLine(y))[x];
            const int channels[4] = {qAlpha(got), qRed(got), qGreen(got), qBlue(got)};
            for (int c = 0; c < 4; ++c) {
                QVERIFY2(std::abs(channels[c] - mean[size_t(c)]) <= 0.5 + 1e-9,
                         qPrintable(QStringLiteral("pixel %1,%2 channel %3: %4, the mean is %5")
                                        .arg(x).arg(y).arg(c).arg(channels[c]).arg(mean[size_t(c)])));
            }
        }
    }
}

// Rows of a picture in another pixel format are averaged in full colour: a palette or 1-bit picture gives
// the shades between its colours, and an opaque format stays opaque whatever its alpha byte holds.
void tst_AreaAverage::rowsOfAnyPixelFormat()
{
    QImage mono(64, 2, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    std::memset(mono.scanLine(0), 0xaa, size_t(mono.bytesPerLine())); // white and black in turn
    std::memset(mono.scanLine(1), 0xff, size_t(mono.bytesPerLine()));
    AreaAverage monoAverage(mono.size(), QSize(1, 2));
    monoAverage.addRows(mono, 0, 2);
    QCOMPARE(monoAverage.result().pixel(0, 0), qRgb(128, 128, 128));
    QCOMPARE(monoAverage.result().pixel(0, 1), qRgb(255, 255, 255));

    QImage zeros(8, 8, QImage::Format_RGB32);
    zeros.fill(0u); // alpha byte 0, as in memory zeroed for a picture cut short
    AreaAverage zeroAverage(zeros.size(), QSize(2, 2), qRgba(0, 0, 0, 0));
    zeroAverage.addRows(zeros, 0, 8);
    QCOMPARE(zeroAverage.result().format(), QImage::Format_RGB32);
    QCOMPARE(zeroAverage.result().pixel(1, 1), qRgb(0, 0, 0));
}

QTEST_GUILESS_MAIN(tst_AreaAverage)
#include "tst_areaaverage.moc"
