// Packs one PNG picture into a Windows icon file:  QuellanIcoPack <in.png> <out.ico>
// Used by the build for the icons that the programs load as ".ico" files.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: QuellanIcoPack <in.png> <out.ico>\n");
        return 2;
    }
    const QImage image(args[1]);
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QDir().mkpath(QFileInfo(args[2]).absolutePath());
    QImageWriter writer(args[2], "ico");
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32))) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(args[2]), qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
