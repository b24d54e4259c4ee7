#pragma once

// The start of a program that renders windows to PNG files: its arguments "<en|zh> <output dir>", the
// output directory, and the assistant's translation of that language (read from build/bin/language).

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTranslator>

#include <cstdio>

class ShotSession
{
public:
    // 0 when the session is ready; otherwise, after a message on standard error, the exit code: 2 for wrong
    // arguments, 1 for a missing translation.
    int begin(const char *program)
    {
        const QStringList args = QCoreApplication::arguments();
        if (args.size() != 3 || (args[1] != QLatin1String("en") && args[1] != QLatin1String("zh"))) {
            std::fprintf(stderr, "usage: %s <en|zh> <output dir>\n", program);
            return 2;
        }
        lang = args[1];
        outDir = args[2];
        QDir().mkpath(outDir);
        const QString qm = QStringLiteral("language/QuellanRidorIdiruAssistant_%1.qm").arg(lang);
        if (!translator.load(qm)) {
            std::fprintf(stderr, "cannot load %s\n", qPrintable(qm));
            return 1;
        }
        QCoreApplication::installTranslator(&translator);
        return 0;
    }

    bool chinese() const { return lang == QLatin1String("zh"); }

    QString lang;
    QString outDir;

private:
    QTranslator translator;
};
