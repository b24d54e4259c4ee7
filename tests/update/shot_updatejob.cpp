// Renders the log of a flashing job that succeeded, of one that failed after its last block and of one whose
// GoToApp was never answered, on the update page and in the firmware dialog, an update check that failed
// (page and dialog), a firmware download that failed and one cut off (dialog), and the page's whole help
// page, to PNG files, so they can be looked at in both languages:
//   shot_updatejob <en|zh> <output dir>
// Run from build/bin by scripts/screenshots.sh.

#include "ShotSession.h"
#include "FlashwellDialog.h"
#include "HelpPane.h"
#include "HttpServerProcess.h"
#include "Language.h"
#include "SimProcess.h"
#include "UpdateTestSupport.h"
#include "UpgradeEvent.h"
#include "contentWidget.h"
#include "updatesettingpage.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdio>
#include <functional>

namespace {

// The events of a job on COM3 with an image of three blocks, up to the step after the last block.
const QList<int> UpToAppHead = {3, 13, 15, 5, 6, 29, 30, 16, 17, 21, 11, 11, 11, 11, 22};
const int Progress[] = {42, 84, 100, 100};

void postJob(QObject *receiver, const QList<int> &codes)
{
    int progress = 0;
    for (int code : codes) {
        UpgradeEventData data;
        data.code = code;
        data.portNumber = 3;
        data.portName = QStringLiteral("COM3");
        data.progress = code == UpgradeEventCode::Progress ? Progress[progress++] : 0;
        QCoreApplication::postEvent(receiver, new UpgradeEvent(data));
    }
    SimProcess::waitFor([] { return false; }, 200);
}

bool saveShot(QWidget *w, const QString &file)
{
    const bool ok = w->grab().save(file);
    std::printf("%s\n", qPrintable(file));
    return ok;
}

QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

// An update server whose configuration gives a version no firmware can have, and a firmware file that is
// not the size the configuration gives.
bool shootFailures(QWidget *container, updatesettingpage *page, const std::function<QString(const char *)> &name)
{
    HttpServerProcess server;
    if (!server.start())
        return false;
    UpdateTest::writeUpdateIni(server.baseUrl());
    server.put(HttpServerProcess::configPath(), "<c name=\"quellan-m\" version=\"-1\"><files><f name=\"fw.qfwb\"/></files></c>");
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("fw.qfwb")), UpdateTest::firmware(304));
    const auto waitFor = [](const std::function<bool()> &done) { return SimProcess::waitFor(done, 20000); };
    bool ok = true;

    page->findChild<QTextEdit *>(QStringLiteral("textEdit"))->clear();
    QWidget *label = page->findChild<QWidget *>(QStringLiteral("labelUpdateFirmware"));
    const QVariant unchecked = label->property("text");
    page->updateParameterInfo();
    ok = waitFor([&] { return label->property("text") != unchecked; }) && ok;
    ok = saveShot(container, name("updatepage_check_failed")) && ok;

    FirmwareInfo info;
    info.version = 110;
    info.name = QStringLiteral("fw.qfwb");
    info.notes = QStringLiteral("Steadier hover\r\n");
    info.size = 1000;
    // The dialog's Refresh, shown once the check has ended.
    const auto shootRefresh = [&](const char *shot) {
        FlashwellDialog dialog;
        dialog.setCurrentVersion(105);
        dialog.setLatestFirmware(info);
        dialog.show();
        button(&dialog, "pushButtonRefresh")->click();
        const QString checking = UpdateTest::logText(&dialog);
        ok = waitFor([&] { return UpdateTest::logText(&dialog) != checking; }) && ok;
        ok = saveShot(&dialog, name(shot)) && ok;
    };
    shootRefresh("firmwaredialog_check_failed");
    // An https server behind a proxy that refuses the tunnel (the test server refuses every CONNECT).
    UpdateTest::writeUpdateIni(QStringLiteral("https://updates.invalid"));
    qputenv("https_proxy", server.baseUrl().toUtf8());
    shootRefresh("firmwaredialog_proxy_refused");
    qunsetenv("https_proxy");
    UpdateTest::writeUpdateIni(server.baseUrl());
    {
        // The download goes into a folder of its own; it leaves nothing there.
        QTemporaryDir work;
        const QString before = QDir::currentPath();
        QDir::setCurrent(work.path());
        FlashwellDialog dialog;
        dialog.setCurrentVersion(105);
        dialog.setLatestFirmware(info);
        dialog.show();
        button(&dialog, "pushButtonDownloadFirmware")->click();
        ok = waitFor([&] { return button(&dialog, "pushButtonDownloadFirmware")->isEnabled(); }) && ok;
        ok = saveShot(&dialog, name("firmwaredialog_download_failed")) && ok;
        QDir::setCurrent(before);
    }
    // A download of `file`, for which the configuration gives no size, from a server that answers as `how`
    // says (http_server.py).
    const auto shootDownload = [&](const char *shot, const QString &file, const QByteArray &how) {
        server.put(HttpServerProcess::firmwarePath(file), UpdateTest::firmware(65536));
        server.behave(HttpServerProcess::firmwarePath(file), how);
        QTemporaryDir work;
        const QString before = QDir::currentPath();
        QDir::setCurrent(work.path());
        FlashwellDialog dialog;
        dialog.setCurrentVersion(105);
        FirmwareInfo unsized = info;
        unsized.name = file;
        unsized.size = FirmwareInfo::NoSize;
        dialog.setLatestFirmware(unsized);
        dialog.show();
        button(&dialog, "pushButtonDownloadFirmware")->click();
        ok = waitFor([&] { return button(&dialog, "pushButtonDownloadFirmware")->isEnabled(); }) && ok;
        ok = saveShot(&dialog, name(shot)) && ok;
        QDir::setCurrent(before);
    };
    // No length, and the connection ended after a quarter of the file.
    shootDownload("firmwaredialog_download_cut", QStringLiteral("cut.qfwb"), R"({"no_length": true, "send_only": 16388})");
    // Two lengths, and 100 bytes more than the file.
    const QByteArray longer = QByteArray::number(UpdateTest::firmware(65536).size() + 100);
    shootDownload("firmwaredialog_lengths_disagree", QStringLiteral("long.qfwb"),
                  R"({"lines": ["Content-Length: )" + longer + R"("], "extra": 100})");
    // The file chunked twice, in two fields.
    shootDownload("firmwaredialog_chunked_twice", QStringLiteral("twice.qfwb"),
                  R"({"codings": ["chunked", "chunked"], "te_split": true})");
    UpdateTest::writeUpdateIni(QString());
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ShotSession shot;
    if (const int failed = shot.begin("shot_updatejob"))
        return failed;
    g_language = shot.chinese() ? Language::Chinese : Language::English;
    auto name = [&](const char *what) { return QStringLiteral("%1/%2_%3.png").arg(shot.outDir, QLatin1String(what), shot.lang); };

    // Success, the application head refused after the last block, and no answer to GoToApp.
    const QList<QPair<const char *, QList<int>>> outcomes = {
        {"success", UpToAppHead + QList<int> {25, 27, 1}},
        {"failure", UpToAppHead + QList<int> {26, 1}},
        {"unconfirmed", UpToAppHead + QList<int> {25, UpgradeEventCode::GoToAppUnconfirmed, 1}},
    };

    TestLink link;
    link.setConnected(true);
    link.setDevice(19, 105);
    contentWidget container(nullptr, &link);
    container.resize(850, 435);
    QListWidget rows;
    for (int row = 0; row < 5; ++row)
        rows.addItem(QString::number(row));
    container.changePage(rows.item(4), nullptr);
    container.show();
    updatesettingpage *page = container.updatePage();

    bool ok = true;
    for (const auto &outcome : outcomes) {
        page->findChild<QTextEdit *>(QStringLiteral("textEdit"))->clear();
        postJob(page, outcome.second);
        ok = saveShot(&container, name(qPrintable(QStringLiteral("updatepage_job_%1").arg(QLatin1String(outcome.first)))))
            && ok;

        FlashwellDialog dialog;
        dialog.setCurrentVersion(105);
        FirmwareInfo info;
        info.version = 110;
        info.name = QStringLiteral("Quellan_M_V1.10.qfwb");
        dialog.setLatestFirmware(info);
        dialog.show();
        dialog.findChild<QTextEdit *>(QStringLiteral("textEdit"))->clear();
        postJob(&dialog, outcome.second);
        ok = saveShot(&dialog, name(qPrintable(QStringLiteral("firmwaredialog_job_%1").arg(QLatin1String(outcome.first)))))
            && ok;
    }

    ok = shootFailures(&container, page, name) && ok;

    HelpPane help;
    help.load(helpPageUrl(helpBaseUrl(), QStringLiteral("info.html")));
    help.resize(251, 400);
    help.show();
    QApplication::processEvents();
    help.resize(251, int(help.document()->size().height()) + 10);
    QApplication::processEvents();
    ok = saveShot(&help, name("updatepage_help")) && ok;
    return ok ? 0 : 1;
}
