// Renders every tab of the basic configuration page and its dialogs, in English and in Chinese, to PNG
// files, so that they can be looked at without a display:
//     QT_QPA_PLATFORM=offscreen build/tests/shot_basicpage <folder>
// Run it from build/bin, where the help pages lie.

#include "ConfigureSettingPage.h"
#include "DialogCalibRcNotice.h"
#include "Language.h"
#include "MotorTestDialog.h"
#include "MotorTestWarningDialog.h"
#include "RcBoundingWarningDialog.h"
#include "TestLink.h"

#include <QApplication>
#include <QDir>
#include <QTranslator>

#include <cstdio>

namespace {

void save(QWidget *w, const QString &folder, const QString &name)
{
    w->show();
    QApplication::processEvents();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!w->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// A configuration as a controller might hold it, with live stick positions.
void sampleBlock()
{
    uavParam.modelType = ModelType::QuadRotorX;
    uavParam.installation = MountOrientation::Forward;
    uavParam.imuDistX = 30;
    uavParam.imuDistY = -20;
    uavParam.imuDistZ = 50;
    uavParam.gpsDistX = -60;
    uavParam.gpsDistZ = -150;
    uavParam.receiverType = ReceiverType::DsmX_1;
    uavParam.motorStopType = 1;
    qint8 *rev = &uavParam.rcRev0;
    quint8 *map = &uavParam.channelMapA;
    for (int i = 0; i < 19; ++i)
        rev[i] = 1;
    for (int i = 0; i < 18; ++i)
        map[i] = quint8(i < 12 ? i + 1 : 0);
    uavParam.rcRev1 = -1;
    for (quint8 *gain : {&uavParam.pKtotal, &uavParam.qKtotal, &uavParam.rKtotal, &uavParam.vuKtotal,
                         &uavParam.thetaKtotal, &uavParam.phiKtotal, &uavParam.hKtotal, &uavParam.rKi})
        *gain = 100;
    const qint8 sticks[RcFunction::LiveCount] = {-35, 12, -100, 60, 0, 0, 100, -100, 100, 20, -100, 0, 0, 0};
    for (int i = 0; i < RcFunction::LiveCount; ++i)
        g_rc_channel[i] = sticks[i];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shot_basicpage <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    TestLink link;
    link.setConnected(true);
    for (const char *lang : {"en", "zh"}) {
        QTranslator translator;
        const bool chinese = QLatin1String(lang) == QLatin1String("zh");
        if (chinese) {
            if (!translator.load(QStringLiteral(BASIC_QM)))
                std::fprintf(stderr, "cannot load %s\n", BASIC_QM);
            QApplication::installTranslator(&translator);
        }
        g_language = chinese ? Language::Chinese : Language::English;
        sampleBlock();

        ConfigureSettingPage page(nullptr, &link);
        page.resize(845, 496);
        page.updateParameterInfo();
        const char *tabs[] = {"aircraft", "mounting", "receiver", "gain", "mapping"};
        for (int t = 0; t < 5; ++t) {
            page.setCurrentTab(t);
            page.updateTelemetryInfo();
            save(&page, folder, QStringLiteral("basic_%1_%2").arg(QLatin1String(tabs[t]), QLatin1String(lang)));
        }

        DialogCalibRcNotice calib;
        save(&calib, folder, QStringLiteral("dialog_calib_%1").arg(QLatin1String(lang)));
        RcBoundingWarningDialog binding;
        save(&binding, folder, QStringLiteral("dialog_binding_%1").arg(QLatin1String(lang)));
        MotorTestWarningDialog warning;
        save(&warning, folder, QStringLiteral("dialog_motorwarning_%1").arg(QLatin1String(lang)));
        for (int type : {12, 15, 19, 0}) {
            uavParam.modelType = qint8(type);
            MotorTestDialog motors(&link);
            save(&motors, folder, QStringLiteral("dialog_motortest_%1_%2").arg(type).arg(QLatin1String(lang)));
        }
        if (chinese)
            QApplication::removeTranslator(&translator);
    }
    return 0;
}
