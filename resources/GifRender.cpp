// Renders an SVG picture into a looping animated GIF, turning it a full circle over the frames:
//   QuellanGifRender <in.svg> <out.gif> <width> <height> <frames> <delay-ms> <matte #rrggbb>
// Qt reads GIF animations but cannot write them, so the few bytes of the format are written here.
// Pixels that the picture leaves (almost) transparent stay transparent; the others are blended over
// the matte colour, the colour of the background the animation is shown on, so that its edges stay smooth.

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Variable-width codes packed into bytes, least significant bit first, as GIF's LZW data wants them.
class CodeWriter
{
public:
    void write(quint32 code, int bits)
    {
        buffer |= code << count;
        count += bits;
        while (count >= 8) {
            out.append(char(buffer & 0xff));
            buffer >>= 8;
            count -= 8;
        }
    }
    QByteArray finish()
    {
        if (count > 0)
            out.append(char(buffer & 0xff));
        buffer = 0;
        count = 0;
        return out;
    }

private:
    QByteArray out;
    quint32 buffer = 0;
    int count = 0;
};

// LZW compression of 8-bit palette indices with the GIF conventions (clear code 256, end code 257,
// codes of 9 to 12 bits, a clear code when the table is full).
QByteArray lzwEncode(const std::vector<quint8> &pixels)
{
    const int minCodeSize = 8;
    const quint32 clearCode = 1u << minCodeSize;
    const quint32 endCode = clearCode + 1;
    CodeWriter writer;
    QHash<quint32, quint32> table;
    int codeSize = minCodeSize + 1;
    quint32 lastCode = endCode;

    writer.write(clearCode, codeSize);
    quint32 current = pixels.front();
    for (size_t i = 1; i < pixels.size(); ++i) {
        const quint32 next = pixels[i];
        const quint32 key = (current << 8) | next;
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            current = found.value();
            continue;
        }
        writer.write(current, codeSize);
        table.insert(key, ++lastCode);
        if (lastCode >= (1u << codeSize))
            ++codeSize;
        if (lastCode == 4095) {
            writer.write(clearCode, codeSize);
            table.clear();
            codeSize = minCodeSize + 1;
            lastCode = endCode;
        }
        current = next;
    }
    writer.write(current, codeSize);
    writer.write(clearCode, codeSize);
    writer.write(endCode, minCodeSize + 1);
    return writer.finish();
}

void putWord(QByteArray &out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

QImage renderFrame(QSvgRenderer &renderer, int width, int height, qreal angle)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(width / 2.0, height / 2.0);
    painter.rotate(angle);
    painter.translate(-width / 2.0, -height / 2.0);
    renderer.render(&painter, QRectF(0, 0, width, height));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 8) {
        std::fprintf(stderr, "usage: QuellanGifRender <in.svg> <out.gif> <width> <height> <frames> <delay-ms> <matte>\n");
        return 2;
    }
    const int width = args[3].toInt();
    const int height = args[4].toInt();
    const int frames = args[5].toInt();
    const int delayMs = args[6].toInt();
    const QColor matte(args[7]);
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || frames <= 0 || frames > 1000
        || delayMs < 0 || !matte.isValid()) {
        std::fprintf(stderr, "bad arguments\n");
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }

    // Every frame blended over the matte; pixel value -1 marks a transparent pixel.
    std::vector<std::vector<QRgb>> blended(frames);
    QHash<QRgb, int> histogram;
    for (int f = 0; f < frames; ++f) {
        const QImage image = renderFrame(renderer, width, height, 360.0 * f / frames);
        auto &pixels = blended[f];
        pixels.reserve(size_t(width) * height);
        for (int y = 0; y < height; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = line[x];
                const int a = qAlpha(p);
                if (a < 48) {
                    pixels.push_back(QRgb(0));
                    continue;
                }
                auto mix = [a](int c, int m) { return (c * a + m * (255 - a) + 127) / 255; };
                const QRgb rgb = qRgb(mix(qRed(p), matte.red()), mix(qGreen(p), matte.green()),
                                      mix(qBlue(p), matte.blue()));
                pixels.push_back(rgb | 0xff000000u);
                ++histogram[rgb | 0xff000000u];
            }
        }
    }

    // Palette: index 0 is transparent, then the 255 most frequent colours; rarer colours take the nearest.
    std::vector<std::pair<int, QRgb>> byCount;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        byCount.emplace_back(it.value(), it.key());
    std::sort(byCount.begin(), byCount.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<QRgb> palette(256, qRgb(matte.red(), matte.green(), matte.blue()));
    const int used = int(std::min<size_t>(255, byCount.size()));
    QHash<QRgb, quint8> index;
    for (int i = 0; i < used; ++i) {
        palette[i + 1] = byCount[i].second;
        index.insert(byCount[i].second, quint8(i + 1));
    }
    auto nearest = [&](QRgb c) -> quint8 {
        const auto hit = index.constFind(c);
        if (hit != index.constEnd())
            return hit.value();
        int best = 1;
        long bestDistance = -1;
        for (int i = 1; i <= used; ++i) {
            const long dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                       db = qBlue(c) - qBlue(palette[i]);
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        index.insert(c, quint8(best));
        return quint8(best);
    };

    QByteArray gif("GIF89a");
    putWord(gif, width);
    putWord(gif, height);
    gif.append(char(0xf7)); // global colour table of 256 entries, 8 bits per primary
    gif.append(char(0));    // background colour index
    gif.append(char(0));    // no aspect ratio
    for (QRgb c : palette) {
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    // Loop for ever.
    gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
    putWord(gif, 0);
    gif.append(char(0));

    for (int f = 0; f < frames; ++f) {
        std::vector<quint8> pixels;
        pixels.reserve(blended[f].size());
        for (QRgb p : blended[f])
            pixels.push_back(p == 0 ? quint8(0) : nearest(p));
        // Graphic control: restore to background after the frame, index 0 transparent.
        gif.append("\x21\xf9\x04", 3);
        gif.append(char(0x09));
        putWord(gif, (delayMs + 5) / 10);
        gif.append(char(0));
        gif.append(char(0));
        // Image descriptor covering the whole picture, no local colour table.
        gif.append(char(0x2c));
        putWord(gif, 0);
        putWord(gif, 0);
        putWord(gif, width);
        putWord(gif, height);
        gif.append(char(0));
        gif.append(char(8));
        const QByteArray data = lzwEncode(pixels);
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const qsizetype n = std::min<qsizetype>(255, data.size() - at);
            gif.append(char(n));
            gif.append(data.constData() + at, n);
        }
        gif.append(char(0));
    }
    gif.append(char(0x3b));

    QDir().mkpath(QFileInfo(args[2]).absolutePath());
    QFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(gif) != gif.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
