/*
 * Turns button clicks on the tools page into controller commands or into changes of the shared
 * block uavParam, and shows live telemetry in its boxes. The two calibrations and the DSM binding
 * run through confirmAndSend, which tests link and gate before and after the question. Import
 * fills a copy of the block and swaps it in once the whole file has proved sound, then emits
 * configurationLoaded; restoring the defaults writes the block directly and moves the link's
 * subframe head. Export needs no gate, as it only reads the block.
 */
#include "ToolSettingPage.h"

#include "CalibWarningDialog.h"
#include "DefaultParameterSet.h"
#include "EditGate.h"
#include "HelpPane.h"
#include "ParameterFile.h"
#include "RcBoundingWarningDialog.h"
#include "Vexlink.h"
#include "ui_ToolSettingPage.h"

#include <QDir>
#include <QFileDialog>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMutexLocker>

#include <cmath>

// Messages below warning level are off by default; a logging rule for the category name turns them
// on.
Q_LOGGING_CATEGORY(lcTools, "quellan.tools", QtWarningMsg)

namespace {

// The title is placed in the margin area, so margin-top has to leave room for it above the border.
const char groupBoxStyle[] =
    "QGroupBox {"
    " background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #EEEEEE, stop:1 #FFFFFF);"
    " border: 1px solid gray;"
    " border-radius: 4px;"
    " margin-top: 1ex;"
    "}"
    "QGroupBox::title {"
    " subcontrol-origin: margin;"
    " subcontrol-position: top center;"
    " padding: 1px 5px;"
    " border-radius: 3px;"
    " color: white;"
    " background-color: qlineargradient(spread:reflect, x1:0.507, y1:0, x2:0.507, y2:0.772,"
    " stop:0.208955 rgba(74, 74, 74, 255), stop:0.78607 rgba(36, 36, 36, 255));"
    "}";

// Fixed notation with one digit after a point, whatever the system's locale: 12.34 gives "12.3".
QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

// Runs the file dialog for parameter files, opening in the working directory; returns the first chosen
// name as the dialog gives it, or an empty name when the user cancels.
QString chooseParameterFile(const QString &title, const QString &filter, QFileDialog::AcceptMode mode)
{
    // The dialog runs its own event loop, so link and block can change while it is open; a caller
    // that tested them before must test them again afterwards.
    QFileDialog dialog(nullptr, QString(), QString(), QString());
    dialog.setWindowTitle(title);
    dialog.setDirectory(QStringLiteral("."));
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(mode);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) yields an empty name for an empty list, which callers treat like a cancel.
    return dialog.selectedFiles().value(0);
}

} // namespace

// The page keeps the link pointer without owning it; it may be null, and the slots test for that
// before they use it.
ToolSettingPage::ToolSettingPage(QWidget *parent, Vexlink *link)
    : QWidget(parent)
    , link(link)
    , ui(new Ui::ToolSettingPage)
{
    // Creates the widgets, so it has to come before any use of a ui pointer below.
    ui->setupUi(this);

    // The leading :: picks the free function; inside the class the member of the same name hides
    // it.
    helpBaseUrl = ::helpBaseUrl();
    ui->webViewTool->usePageLook();
    ui->webViewTool->load(helpPageUrl(helpBaseUrl, QStringLiteral("tool.html")));

    // The attitude and altitude boxes take the look from the sensor box around them.
    for (QGroupBox *box : {ui->groupBoxConfig, ui->groupBoxSensor, ui->groupBoxGyro, ui->groupBoxAcc,
                           ui->groupBoxCompass})
        box->setStyleSheet(QLatin1String(groupBoxStyle));

    connect(ui->pushButtonExportParameters, &QPushButton::clicked, this, &ToolSettingPage::exportParameters);
    connect(ui->pushButtonImportParameters, &QPushButton::clicked, this, &ToolSettingPage::improtParameters);
    connect(ui->pushButtonRestoreDefaultSettings, &QPushButton::clicked, this,
            &ToolSettingPage::restoreDefaultSettings);
    connect(ui->pushButtonCalibSensor, &QPushButton::clicked, this, &ToolSettingPage::calibSensor);
    connect(ui->pushButtonCalibGyro, &QPushButton::clicked, this, &ToolSettingPage::calibGyro);

    // Loading a file, the default set and the calibrations change the controller: not before its block has
    // been read whole. Saving the block to a file stays available.
    EditGate::bind(link, {ui->pushButtonImportParameters, ui->pushButtonRestoreDefaultSettings,
                          ui->pushButtonCalibSensor, ui->pushButtonCalibGyro});
}

ToolSettingPage::~ToolSettingPage()
{
    // Frees only the structure of pointers; the widgets are children of the page and go with it in
    // the QWidget destructor.
    delete ui;
}

void ToolSettingPage::updateParameterInfo()
{
}

// Without a connection the boxes keep the values last shown. The two Mod boxes hold the length of
// the axis vector: axes of 3, 4 and 0 give 5.0.
void ToolSettingPage::updateTelemetryInfo()
{
    if (!link || !link->isConnected())
        return;
    // One copy serves the axis boxes and the lengths worked out from them, so they belong
    // together. Pitch, roll and heading are read from their own globals.
    const DiagnosisInfo info = g_diagnosisInfo;
    const double gyroX = info.gyroX, gyroY = info.gyroY, gyroZ = info.gyroZ;
    const double accX = info.accX, accY = info.accY, accZ = info.accZ;
    const double gyroMod = std::sqrt(gyroX * gyroX + gyroY * gyroY + gyroZ * gyroZ);
    const double accMod = std::sqrt(accX * accX + accY * accY + accZ * accZ);

    ui->lineEditGyroX->setText(oneDecimal(gyroX));
    ui->lineEditGyroY->setText(oneDecimal(gyroY));
    ui->lineEditGyroZ->setText(oneDecimal(gyroZ));
    ui->lineEditAccX->setText(oneDecimal(accX));
    ui->lineEditAccY->setText(oneDecimal(accY));
    ui->lineEditAccZ->setText(oneDecimal(accZ));
    ui->lineEditGyroMod->setText(oneDecimal(gyroMod));
    ui->lineEditAccMod->setText(oneDecimal(accMod));
    ui->lineEditPitch->setText(oneDecimal(g_attitude_pitch));
    ui->lineEditRoll->setText(oneDecimal(g_attitude_roll));
    ui->lineEditHeading->setText(oneDecimal(g_attitude_heading));
    ui->lineEditCompass->setText(QString::number(uint(info.compassError)));
    ui->lineEditAltitude->setText(oneDecimal(info.altitude));
}

// The command is sent only if link and gate pass twice, around the question. A refusal or a cancel
// ends it without a notice, so the notice appears only once the command has been handed to the
// link.
void ToolSettingPage::confirmAndSend(QDialog &question, uchar command, const QString &notice)
{
    // Tested before asking, so that the user is not questioned about a command that could not be
    // sent. The null test must stay first, as the others use the link.
    if (!link || !link->isConnected() || !EditGate::allowCommand(link))
        return;
    const int answer = question.exec();
    if (answer != QDialog::Accepted)
        return;
    // The link may have gone while the question was open; a command must not wait for the next connection:
    // it is refused.
    if (!EditGate::allowCommand(link) || !link->isConnected())
        return;
    link->setCommand(command);
    Q_EMIT noticeStatusChanged(notice);
}

// The question lives on the stack: confirmAndSend runs it modally and keeps no reference, so it
// may be destroyed on return. calibGyro and onDSMBinding work the same way.
void ToolSettingPage::calibSensor()
{
    CalibWarningDialog question(nullptr);
    confirmAndSend(question, LinkCommand::CalibAccelerometer, tr("Calibrate accelerometer now..."));
}

void ToolSettingPage::calibGyro()
{
    CalibWarningDialog question(nullptr);
    confirmAndSend(question, LinkCommand::CalibGyroscope, tr("Calibrate gyroscope now..."));
}

void ToolSettingPage::onDSMBinding()
{
    RcBoundingWarningDialog question(nullptr);
    confirmAndSend(question, LinkCommand::BindDsm, tr("Binding DSM Now..."));
}

void ToolSettingPage::writeToFlash()
{
    // No dialog stands between this test and the send, so it is made only once, unlike in
    // confirmAndSend.
    if (!EditGate::allowCommand(link))
        return;
    if (link)
        link->setCommand(LinkCommand::WriteFlash);
    Q_EMIT noticeStatusChanged(tr("Write flash now..."));
}

void ToolSettingPage::restoreDefaultSettings()
{
    if (!EditGate::allowChange(link))
        return;
    // Held until the slot returns, so the change of the subframe head below also falls under the
    // lock.
    QMutexLocker locker(&mutex);
    // The block is filled before the head moves to Upload1; the other way round, an upload could
    // begin with the old values.
    DefaultParameterSet::fill(uavParam);
    if (link)
        link->setSubframeHead(SubframeHead::Upload1);
}

void ToolSettingPage::showRefusal(const QString &text)
{
    // Blocks until the user closes it. Plain text also keeps the line break that improtParameters
    // puts before the reason.
    QMessageBox box(QMessageBox::Warning, tr("Notice"), text, QMessageBox::Ok, this);
    // Names and values come from outside the program: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ToolSettingPage::exportParameters()
{
    const QString chosen =
        chooseParameterFile(tr("Save Config File"), tr("ConfigFile(*.conf)"), QFileDialog::AcceptSave);
    if (chosen.isEmpty())
        return;
    // The failure message names this path, not the chosen one: "setup" becomes "setup.conf", while
    // "setup.CONF" stays.
    const QString fileName = ParameterFile::withSuffix(chosen);

    // The file is written from a copy, so a change to uavParam during the write cannot leave old
    // and new values mixed in it.
    const UavParamBlock snapshot = uavParam;
    const ParameterFile::Result result = ParameterFile::write(fileName, snapshot);
    // Success is silent. Every failure gets the same advice, because the reasons in refusalReason
    // are worded for reading a file.
    if (!result.ok()) {
        qCWarning(lcTools) << "parameters not written to" << fileName;
        showRefusal(tr("The parameters could not be saved to \"%1\". Choose another folder or file name.")
                        .arg(QDir::toNativeSeparators(fileName)));
    }
}

// The switch has no default, so a compiler can warn when a new Status gets no text here. The
// return after it covers values outside the enumeration.
QString ToolSettingPage::refusalReason(const ParameterFile::Result &result) const
{
    switch (result.status) {
    case ParameterFile::Status::Ok:
        return QString();
    // Comes from writing, not reading; it is listed to keep the switch complete.
    case ParameterFile::Status::NotWritable:
    case ParameterFile::Status::Unreadable:
        return tr("The file cannot be read.");
    case ParameterFile::Status::TooLarge:
        return tr("The file is too large to be a parameter file.");
    case ParameterFile::Status::Malformed:
        return tr("The file is damaged: some of its lines cannot be read.");
    case ParameterFile::Status::UnclosedQuote:
        return tr("The line of %1 opens a quote that it does not close.").arg(result.key);
    case ParameterFile::Status::NotParameterFile:
        return tr("The file holds none of the parameters var0 to var198.");
    case ParameterFile::Status::MissingKey:
        // The count goes through tr, which fills %n and picks the plural form; only then does arg
        // put the key in. Three missing keys starting at var12 read "3 parameter(s) missing, the
        // first is var12."
        return tr("%n parameter(s) missing, the first is %1.", nullptr, result.missingKeys).arg(result.key);
    case ParameterFile::Status::NotANumber:
        // Key and value go in with one arg call: the value is free text from the file, and a "%1"
        // or "%2" inside it would be replaced by a second, chained call.
        return tr("The value of %1 is not a whole number: \"%2\".").arg(result.key, result.value);
    case ParameterFile::Status::OutOfRange:
        // Chained calls work here because the value is known to be a whole number and so holds no
        // percent sign.
        return tr("The value of %1 is %2, outside its range of %3 to %4.")
                     .arg(result.key, result.value)
                     .arg(result.minimum)
                     .arg(result.maximum);
    }
    return QString();
}

// Gate, dialog, gate again, read into a copy, then assign: any early return leaves uavParam
// untouched.
void ToolSettingPage::improtParameters()
{
    if (!EditGate::allowChange(link))
        return;
    const QString fileName =
        chooseParameterFile(tr("Open Config File"), tr("ConfigFile(*.conf)"), QFileDialog::AcceptOpen);
    if (fileName.isEmpty())
        return;
    // A read of the block may have begun while the dialog was open: the file is not loaded over it.
    if (!EditGate::allowChange(link))
        return;

    // ParameterFile::read gets a copy, so uavParam changes in one assignment after the file has
    // been accepted, never field by field.
    UavParamBlock loaded = uavParam;
    const ParameterFile::Result result = ParameterFile::read(fileName, loaded);
    if (!result.ok()) {
        // The status is logged as its position in the enumeration, so inserting an enumerator
        // shifts the numbers in the log.
        qCWarning(lcTools) << "parameter file refused:" << fileName << int(result.status) << result.key;
        showRefusal(tr("The parameter file \"%1\" was not loaded, and no parameter was changed.")
                        .arg(QDir::toNativeSeparators(fileName))
                    + QLatin1Char('\n') + refusalReason(result));
        return;
    }
    // Has to precede the signal, since its receivers refresh and upload from uavParam.
    uavParam = loaded;
    Q_EMIT configurationLoaded();
}
