// Renders the tools page, its calibration question, its file dialogs and its notices to PNG files, so they
// can be looked at in both languages:
//   shot_toolspage <en|zh> <output dir>
// Run from build/bin by scripts/screenshots.sh.

#include "ShotSession.h"
#include "AssistantTestSupport.h"
#include "CalibWarningDialog.h"
#include "HelpPane.h"
#include "Language.h"
#include "ParameterFile.h"
#include "PortlessLink.h"
#include "ToolSettingPage.h"
#include "Vexlink.h"
#include "contentWidget.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool saveShot(QWidget *w, const QString &file)
{
    const bool ok = w->grab().save(file);
    std::printf("%s\n", qPrintable(file));
    return ok;
}

// Saves the next modal dialog of class `className` once it has settled, then closes it.
void shootNextModal(const char *className, const QString &file, bool *ok)
{
    auto ticks = std::make_shared<int>(0);
    AssistantTest::onModal([=](QWidget *w) {
        if (!w->inherits(className) || ++*ticks < 30)
            return false;
        *ok = saveShot(w, file) && *ok;
        w->close();
        return true;
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ShotSession shot;
    if (const int failed = shot.begin("shot_toolspage"))
        return failed;
    const QString lang = shot.lang;
    const QString out = shot.outDir;
    auto name = [&](const char *what) { return QStringLiteral("%1/tools_%2_%3.png").arg(out, QLatin1String(what), lang); };
    g_language = shot.chinese() ? Language::Chinese : Language::English;

    PortlessLink link;
    link.setConnected(true);  // so that the read-outs show
    contentWidget container(nullptr, &link);
    container.resize(850, 435);
    QListWidget rows;
    for (int row = 0; row < 5; ++row)
        rows.addItem(QString::number(row));
    container.changePage(rows.item(3), nullptr);
    container.show();
    ToolSettingPage *page = container.toolsPage();

    g_diagnosisInfo = {0.3f, -0.2f, 0.1f, -0.04f, 0.12f, 9.79f, 35.6f, 12};
    g_attitude_roll = -1.2;
    g_attitude_pitch = 0.8;
    g_attitude_heading = 271.5;
    page->updateTelemetryInfo();
    QApplication::processEvents();

    bool ok = saveShot(&container, name("page"));

    // The whole help page at the pane's width.
    HelpPane help;
    help.load(helpPageUrl(helpBaseUrl(), QStringLiteral("tool.html")));
    help.resize(251, 400);
    help.show();
    QApplication::processEvents();
    help.resize(251, int(help.document()->size().height()) + 10);
    QApplication::processEvents();
    ok = saveShot(&help, name("help")) && ok;

    CalibWarningDialog question(nullptr);
    question.show();
    ok = saveShot(&question, name("calibquestion")) && ok;
    question.close();

    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());  // the file dialogs open in the working directory
    UavParamBlock block = {};
    ParameterFile::write(QStringLiteral("quad_x.conf"), block);
    ParameterFile::write(QStringLiteral("hexa_y.conf"), block);
    {
        QSettings hostile(QStringLiteral("hexa_y.conf"), QSettings::IniFormat);
        hostile.setValue(QStringLiteral("var52"), QStringLiteral("300"));
    }

    shootNextModal("QFileDialog", name("exportdialog"), &ok);
    page->exportParameters();
    shootNextModal("QFileDialog", name("importdialog"), &ok);
    page->improtParameters();

    // A refused file: choose it in the dialog, then look at the notice.
    AssistantTest::onModal([](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog)
            return false;
        // Typed into the name field: selectFile() leaves the field alone while it has the focus.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("hexa_y.conf"));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return true;
    });
    shootNextModal("QMessageBox", name("refused"), &ok);
    page->improtParameters();

    QDir::setCurrent(previous);
    return ok ? 0 : 1;
}
