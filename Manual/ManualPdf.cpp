// Typesets one user manual from its HTML source into a PDF:  QuellanManualPdf <in.html> <out.pdf>
// Used by the build, so that the manuals are kept as editable text.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: QuellanManualPdf <in.html> <out.pdf>\n");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QDir().mkpath(QFileInfo(args[2]).absolutePath());

    QPdfWriter writer(args[2]);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QFileInfo(args[2]).completeBaseName());
    writer.setCreator(QStringLiteral("Quellan-M Assistant"));

    QTextDocument document;
    document.setHtml(QString::fromUtf8(source.readAll()));
    document.print(&writer);
    if (!QFileInfo(args[2]).size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
