// Renders every tab of the engineering parameter page, filled with the simulated controller's parameter
// block, to PNG files for a look:
//   shot_engineeringpage <en|zh> <output dir>
// Run from build/bin by scripts/screenshots.sh (the translations are read from ./language).

#include "ShotSession.h"
#include "InternalSettingPage.h"
#include "SimProcess.h"
#include "UavParamBlock.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ShotSession shot;
    if (const int failed = shot.begin("shot_engineeringpage"))
        return failed;
    const QString lang = shot.lang;
    const QString outDir = shot.outDir;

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
