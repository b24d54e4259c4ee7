// Renders the dialogs of the basic configuration page in English and in Chinese to PNG files, so that
// they can be looked at without a display (the page's tabs are rendered in the main window by
// assistant_screenshots). Run by scripts/screenshots.sh, from build/bin:
//     shot_basicpage <en|zh> <output dir>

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
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("en") && args[1] != QLatin1String("zh"))) {
        std::fprintf(stderr, "usage: shot_basicpage <en|zh> <output dir>\n");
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
    QApplication::installTranslator(&translator);
    g_language = lang == QLatin1String("zh") ? Language::Chinese : Language::English;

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
