// Renders every tab of the engineering parameter page, filled with the simulated controller's parameter
// block, to PNG files for a look:
//   shot_engineeringpage <en|zh> <output dir>
// Run from build/bin by scripts/screenshots.sh (the translations are read from ./language).

#include "InternalSettingPage.h"
#include "SimProcess.h"
#include "UavParamBlock.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTranslator>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("en") && args[1] != QLatin1String("zh"))) {
        std::fprintf(stderr, "usage: shot_engineeringpage <en|zh> <output dir>\n");
        return 2;
    }
    const QString lang = args[1];
    const QString outDir = args[2];
    QDir().mkpath(outDir);

    QTranslator translator;
    const QString qm = QStringLiteral("language/QuellanRidorIdiruAssistant_%1.qm").arg(lang);
    if (!translator.load(qm)) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(qm));
        return 1;
    }
    QCoreApplication::installTranslator(&translator);

    SimProcess sim;
    const QByteArray image = sim.image();
    if (image.size() != int(sizeof uavParam)) {
        std::fprintf(stderr, "no parameter block from the simulated controller\n");
        return 1;
    }
    std::memcpy(&uavParam, image.constData(), sizeof uavParam);

    InternalSettingPage page(nullptr, nullptr);
    page.updateParameterInfo();
    page.show();
    auto *tabs = page.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    int status = 0;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        const QString file = QStringLiteral("%1/engineering_param%2_%3.png").arg(outDir).arg(i + 1).arg(lang);
        if (!page.grab().save(file))
            status = 1;
        std::printf("%s\n", qPrintable(file));
    }
    return status;
}
