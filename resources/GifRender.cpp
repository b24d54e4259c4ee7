// Renders an SVG picture into a looping animated GIF, turning it a full circle over the frames:
//   QuellanGifRender <in.svg> <out.gif> <width> <height> <frames> <delay-ms> <matte #rrggbb>
// Qt reads GIF animations but cannot write them; giflib writes the file.
// Pixels that the picture leaves (almost) transparent stay transparent; the others are blended over
// the matte colour, the colour of the background the animation is shown on, so that its edges stay smooth.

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

#include <gif_lib.h>

namespace {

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

// Writes the looping animation: the 256 colours of `palette` (index 0 transparent) and the pictures of
// palette indices in `frames`, each shown `delay` hundredths of a second and cleared to the background
// after it. Returns the program's exit code.
int writeGif(const QString &path, int width, int height, const std::vector<QRgb> &palette,
             const std::vector<std::vector<GifPixelType>> &frames, int delay)
{
    int error = 0;
    GifFileType *gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (!gif) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), GifErrorString(error));
        return 1;
    }
    auto fail = [&] {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), GifErrorString(gif->Error));
        EGifCloseFile(gif, &error);
        return 1;
    };
    EGifSetGifVersion(gif, true);

    std::vector<GifColorType> colours;
    for (QRgb c : palette)
        colours.push_back({GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
    ColorMapObject *map = GifMakeMapObject(int(colours.size()), colours.data());
    const int described = map ? EGifPutScreenDesc(gif, width, height, 8, 0, map) : GIF_ERROR;
    GifFreeMapObject(map);
    if (described == GIF_ERROR)
        return fail();

    // Loop for ever.
    static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType endlessLoop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR
        || EGifPutExtensionBlock(gif, sizeof netscape, netscape) == GIF_ERROR
        || EGifPutExtensionBlock(gif, sizeof endlessLoop, endlessLoop) == GIF_ERROR
        || EGifPutExtensionTrailer(gif) == GIF_ERROR)
        return fail();

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = 0;
    GifByteType controlBytes[4];
    const size_t controlLength = EGifGCBToExtension(&control, controlBytes);
    for (const std::vector<GifPixelType> &pixels : frames) {
        // giflib takes the line as writable, though it only reads it.
        std::vector<GifPixelType> line = pixels;
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(controlLength), controlBytes) == GIF_ERROR
            || EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR
            || EGifPutLine(gif, line.data(), int(line.size())) == GIF_ERROR)
            return fail();
    }
    if (EGifCloseFile(gif, &error) == GIF_ERROR) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), GifErrorString(error));
        return 1;
    }
    return 0;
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

    std::vector<std::vector<GifPixelType>> indexed(frames);
    for (int f = 0; f < frames; ++f) {
        indexed[f].reserve(blended[f].size());
        for (QRgb p : blended[f])
            indexed[f].push_back(p == 0 ? GifPixelType(0) : nearest(p));
    }
    QDir().mkpath(QFileInfo(args[2]).absolutePath());
    return writeGif(args[2], width, height, palette, indexed, (delayMs + 5) / 10);
}

