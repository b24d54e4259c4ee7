// Renders the main window in two states a user meets, so they can be looked at before a change is merged:
//   shot_windowstates <en|zh> <output dir>
// - a controller whose airframe (5), motor idle level (9) and fail-safe method (7) the pages do not know: the
//   summary, the basic page's Aircraft tab and the advanced page's Motor and FailSafe tabs;
// - a port that does not open: held by another program, missing, and refused by its node's rights, with a
//   group that may read and write it and without one;
// - the message of a manual that cannot be opened: no program takes it, and an installation without it.
// Run by scripts/screenshots.sh.

#include "AdvanceSettingPage.h"
#include "ConfigureSettingPage.h"
#include "NodeGroup.h"
#include "SimProcess.h"
#include "SysIni.h"
#include "ThreadCapabilities.h"
#include "Vexlink.h"
#include "contentWidget.h"
#include "mainWidget.h"
#include "statusWidget.h"
#include "titleWidget.h"
#include "toolWidget.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSerialPort>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {

void settle(int ms = 300)
{
    SimProcess::waitFor([] { return false; }, ms);
}

bool save(QWidget *w, const QString &file)
{
    const bool ok = w->grab().save(file);
    std::printf("%s\n", qPrintable(file));
    return ok;
}

std::unique_ptr<mainWidget> openWindow(const QString &lang, const QString &port)
{
    qputenv("QUELLAN_EXTRA_PORTS", port.toLocal8Bit());
    {
        QSettings settings(SysIni::path(), QSettings::IniFormat);
        settings.setValue(SysIni::LangKey, lang == QLatin1String("zh") ? 1 : 0);
        settings.setValue(SysIni::PortKey, port);
    }
    auto window = std::make_unique<mainWidget>(nullptr);
    window->show();
    settle();
    return window;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("en") && args[1] != QLatin1String("zh"))) {
        std::fprintf(stderr, "usage: shot_windowstates <en|zh> <output dir>\n");
        return 2;
    }
    const QString lang = args[1];
    const QString outDir = args[2];
    QDir().mkpath(outDir);
    int status = 0;

    {
        SimProcess sim({QStringLiteral("--quiet")});
        if (!sim.isRunning()) {
            std::fprintf(stderr, "the simulated controller did not start\n");
            return 1;
        }
        sim.send(QStringLiteral("poke 0x34 5"));
        sim.send(QStringLiteral("poke 0x2B 9"));
        sim.send(QStringLiteral("poke 0xB2 7"));
        auto window = openWindow(lang, sim.ptyPath());
        bool downloaded = false;
        QObject::connect(window->vexlink(), &Vexlink::parametersChanged, [&] { downloaded = true; });
        window->connectionBarWidget()->pushButtonConnect->click();
        if (!SimProcess::waitFor([&] { return downloaded; }, 15000)) {
            std::fprintf(stderr, "no download from the simulated controller\n");
            status = 1;
        }
        const struct
        {
            int row;
            int tab;
            const char *name;
        } views[] = {{0, -1, "summary"}, {1, 0, "basic_aircraft"}, {2, 0, "advanced_motor"},
                     {2, 1, "advanced_failsafe"}};
        for (const auto &v : views) {
            window->connectionBarWidget()->listWidgetPage->setCurrentRow(v.row);
            if (v.row == 1)
                window->pageContainerWidget()->basicPage()->setCurrentTab(v.tab);
            else if (v.row == 2)
                window->pageContainerWidget()->advancedPage()->setCurrentTab(v.tab);
            settle();
            if (!save(window.get(), QStringLiteral("%1/unknownvalues_%2_%3.png").arg(outDir, QLatin1String(v.name), lang)))
                status = 1;
        }
    }

    // A port that another program holds, one that is gone, and two the user may not open: one whose group may
    // read and write it, and one closed to every group (as to a user without root's rights).
    for (const char *kind : {"busy", "missing", "groupaccess", "closed"}) {
        SimProcess sim({QStringLiteral("--quiet")});
        QSerialPort otherProgram;
        QString port = QStringLiteral("/dev/ttyQuellanGone");
        QList<int> withoutCapabilities;
        if (QLatin1String(kind) == QLatin1String("busy")) {
            port = sim.ptyPath();
            otherProgram.setPortName(port);
            otherProgram.open(QIODevice::ReadWrite);
        } else if (QLatin1String(kind) != QLatin1String("missing")) {
            port = sim.ptyPath();
            // A group users join, as dialout; nobody is told to join root's.
            if (QLatin1String(kind) == QLatin1String("groupaccess") && QFileInfo(port).groupId() == 0)
                setNodeGroup(port, serialPortGroup());
            QFile::setPermissions(port, QLatin1String(kind) == QLatin1String("groupaccess")
                                                ? QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                : QFileDevice::Permissions());
            withoutCapabilities << CAP_DAC_OVERRIDE << CAP_DAC_READ_SEARCH;
        }
        auto window = openWindow(lang, port);
        {
            ThreadCapabilities lowered(withoutCapabilities);
            window->connectionBarWidget()->pushButtonConnect->click();
        }
        SimProcess::waitFor([&] { return !window->statusBarWidget()->detailText().isEmpty(); }, 5000);
        settle();
        if (!save(window.get(), QStringLiteral("%1/portopenfailed_%2_%3.png").arg(outDir, QLatin1String(kind), lang)))
            status = 1;
        if (!save(window->statusBarWidget(),
                  QStringLiteral("%1/statusbar_portopenfailed_%2_%3.png").arg(outDir, QLatin1String(kind), lang)))
            status = 1;
    }

    for (const char *kind : {"noviewer", "missing"}) {
        const QString home = QDir::currentPath();
        QTemporaryDir elsewhere;
        if (QLatin1String(kind) == QLatin1String("missing"))
            QDir::setCurrent(elsewhere.path());  // the manual is looked for in the current directory
        auto window = openWindow(lang, QString());
        window->setDocumentOpener([](const QUrl &) { return false; });
        const QString file = QStringLiteral("%1/manual_%2_%3.png").arg(outDir, QLatin1String(kind), lang);
        bool shown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            shown = true;
            if (!save(box, file))
                status = 1;
            box->accept();
        });
        poll.start(200);
        window->titleBarWidget()->findChild<QPushButton *>(QStringLiteral("helpButton"))->click();
        QDir::setCurrent(home);
        if (!shown) {
            std::fprintf(stderr, "no message for the manual (%s)\n", kind);
            status = 1;
        }
    }
    return status;
}
