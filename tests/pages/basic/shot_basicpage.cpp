// Renders the dialogs of the basic configuration page in English and in Chinese to PNG files, so that
// they can be looked at without a display (the page's tabs are rendered in the main window by
// assistant_screenshots). Run by scripts/screenshots.sh, from build/bin:
//     shot_basicpage <en|zh> <output dir>

#include "ShotSession.h"
#include "DialogCalibRcNotice.h"
#include "Language.h"
#include "MotorTestDialog.h"
#include "MotorTestWarningDialog.h"
#include "RcBoundingWarningDialog.h"
#include "TestLink.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

bool save(QWidget *w, const QString &file)
{
    w->show();
    QApplication::processEvents();
    std::printf("%s\n", qPrintable(file));
    return w->grab().save(file);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ShotSession shot;
    if (const int failed = shot.begin("shot_basicpage"))
        return failed;
    const QString lang = shot.lang;
    const QString outDir = shot.outDir;
    g_language = shot.chinese() ? Language::Chinese : Language::English;

    bool ok = true;
    auto file = [&](const QString &name) { return QStringLiteral("%1/%2_%3.png").arg(outDir, name, lang); };
    DialogCalibRcNotice calib;
    ok &= save(&calib, file(QStringLiteral("dialog_calib")));
    RcBoundingWarningDialog binding;
    ok &= save(&binding, file(QStringLiteral("dialog_binding")));
    MotorTestWarningDialog warning;
    ok &= save(&warning, file(QStringLiteral("dialog_motorwarning")));

    TestLink link;
    link.setConnected(true);
    for (int type = ModelType::QuadRotorI; type <= ModelType::OctoRotorV; ++type) {
        uavParam.modelType = qint8(type);
        MotorTestDialog motors(&link);
        ok &= save(&motors, file(QStringLiteral("dialog_motortest_%1").arg(type)));
    }
    uavParam.modelType = 0;
    MotorTestDialog none(&link);
    ok &= save(&none, file(QStringLiteral("dialog_motortest_none")));
    return ok ? 0 : 1;
}
