// The tools page on its own, with a link whose connection the test decides: the form, the help page, the
// read-outs, the calibration questions, restoring the defaults, and export and import through the file
// dialogs as a user goes through them.

#include "AssistantTestSupport.h"
#include "CalibWarningDialog.h"
#include "DefaultParameterSet.h"
#include "HelpPane.h"
#include "Language.h"
#include "ParameterFile.h"
#include "PortlessLink.h"
#include "ToolSettingPage.h"
#include "BlockTestHelpers.h"
#include "Vexlink.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

constexpr int Patience = 20000;  // ms; generous for the sanitizer build on a busy machine

// Travels through the calibration table as an int, where -1 stands for "no question expected" and
// must not be cast back. Close ends the dialog without touching a button, which has to count as a
// refusal.
enum class Answer { Yes, No, Close };

// Answers the next dialog of class `className` when it shows; `before` runs first.
void answerNext(const QByteArray &className, Answer answer, std::function<void()> before = {})
{
    // Captured by value because the handler runs after answerNext has returned, inside the
    // dialog's own event loop. Whatever the caller's `before` refers to must still exist at that
    // time.
    AssistantTest::onModal([=](QWidget *w) {
        if (!w->inherits(className.constData()))
            return false;
        // Runs while the question is still open, so a caller can change the world between asking
        // and answering, such as dropping the link before Yes is pressed.
        if (before)
            before();
        QPushButton *button = nullptr;
        if (answer != Answer::Close)
            button = w->findChild<QPushButton *>(answer == Answer::Yes ? QStringLiteral("pushButtonYes")
                                                                       : QStringLiteral("pushButtonNo"));
        // A button that is not found also ends in close(). The dialog then goes away and the test
        // fails on its result instead of hanging in exec().
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            w->close();
        return true;
    }, Patience);
}

// Types `name` into the next file dialog and presses Return, or presses Escape when `name` is empty.
// The dialog's title is recorded.
void chooseFile(const QString &name, QString *title = nullptr)
{
    AssistantTest::onModal([=](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog)
            return false;
        // Taken before the dialog is dismissed, so the title is recorded for a cancelled dialog as
        // well.
        if (title)
            *title = dialog->windowTitle();
        // "fileNameEdit" is the object name inside Qt's own widget dialog. A native platform
        // dialog has no such child, so these tests need the page to open the Qt one.
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (name.isEmpty()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return true;
        }
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    }, Patience);
}

// Records the text of the next message box and presses its button.
void readNotice(QString *text, Qt::TextFormat *format)
{
    // Accepts message boxes and nothing else, so it can be registered together with chooseFile
    // before one click that opens first the file dialog and then the notice. Both pointers are
    // written when the box shows and must stay valid until then.
    AssistantTest::onModal([=](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box)
            return false;
        *text = box->text();
        *format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
        return true;
    }, Patience);
}

} // namespace

// Fixture for the page tests: init builds a connected link and a visible page in English, and
// cleanup takes them down again. Tests that need another language build a second page of their
// own, and those that need a lost connection switch it on the link.
class tst_ToolSettingPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<PortlessLink> link;
    // Declared after the link, so it is destroyed first: the page is handed a raw pointer to the
    // link and must not outlive it.
    std::unique_ptr<ToolSettingPage> page;
    // Shared by the whole run and not emptied between tests, so each test uses file names of its
    // own, and a check on the directory has to compare with an earlier listing, not with an empty
    // one.
    QTemporaryDir dir;
    QTranslator english;  // as the main program loads it

    // Finds a child by type and object name together; a label called like an edit would not match.
    // The callers use the result without a check, so the warning is what tells which name was
    // missing when a null comes back.
    template <typename T>
    T *w(const char *name)
    {
        T *widget = page->findChild<T *>(QLatin1String(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    QString text(const char *lineEdit) { return w<QLineEdit>(lineEdit)->text(); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void questionDialog();
    void helpPage_data();
    void helpPage();
    void readOuts_data();
    void readOuts();
    void readOutsOnlyWhileConnected();
    void calibrations_data();
    void calibrations();
    void writeToFlash();
    void restoreDefaults();
    void exportAndImport();
    void cancelledDialogsChangeNothing();
    void refusedFileIsExplained();
    void failedExportIsExplained();
    void chineseTexts();
};

void tst_ToolSettingPage::initTestCase()
{
    // A failure in initTestCase keeps the test functions from running at all, so a missing
    // translation shows up once here and not as a wrong text in many places.
    QVERIFY(dir.isValid());
    QVERIFY(english.load(QStringLiteral("language/QuellanRidorIdiruAssistant_en.qm")));
    QCoreApplication::installTranslator(&english);
}

void tst_ToolSettingPage::init()
{
    // Set before the page is constructed and on every round, because helpPage and chineseTexts
    // leave other values behind.
    g_language = Language::English;
    link = std::make_unique<PortlessLink>();
    link->setConnected(true);
    page = std::make_unique<ToolSettingPage>(nullptr, link.get());
    page->show();
    // Waits until the window is really on screen, so that the simulated clicks go to a shown page.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
}

void tst_ToolSettingPage::cleanup()
{
    // A handler for a dialog that was expected not to appear is still waiting here. It may hold
    // references to locals of the finished test, and it would otherwise answer a dialog of the
    // next one.
    AssistantTest::dropModalHandlers();
    // The page goes before the link it points to.
    page.reset();
    link.reset();
}

// Pins the layout by object names, parents, texts and sizes. The tables below are the expected
// form, so a change to the form has to be made in them too.
void tst_ToolSettingPage::form()
{
    QCOMPARE(page->objectName(), QStringLiteral("ToolSettingPage"));
    QCOMPARE(page->windowTitle(), QStringLiteral("Form"));
    page->hide();
    page->resize(754, 443);

    auto *note = w<QGroupBox>("groupBoxToolNote");
    QCOMPARE(note->minimumWidth(), 271);
    QCOMPARE(note->maximumWidth(), 271);
    auto *help = w<HelpPane>("webViewTool");
    QCOMPARE(help->parentWidget(), note);
    QCOMPARE(help->minimumWidth(), 251);
    QCOMPARE(help->maximumWidth(), 251);
    QCOMPARE(w<QGroupBox>("groupBoxConfig")->minimumWidth(), 172);

    // `labels` and `labelTexts` run in parallel and must have the same length: label_10 is the
    // fourth label of the gyroscope box and reads "Mod". A box without labels, like the compass
    // one, leaves both empty and skips that loop.
    const struct
    {
        const char *box;
        const char *parent;
        const char *title;
        QStringList labels;
        QStringList labelTexts;
        QStringList edits;
    } boxes[] = {
        {"groupBoxGyro", "groupBoxSensor", "Gyroscope(degree/s)", {"label", "label_2", "label_3", "label_10"},
         {"X", "Y", "Z", "Mod"}, {"lineEditGyroX", "lineEditGyroY", "lineEditGyroZ", "lineEditGyroMod"}},
        {"groupBoxAcc", "groupBoxSensor", "Accelerometer(m/s^2)", {"label_4", "label_5", "label_6", "label_11"},
         {"X", "Y", "Z", "Mod"}, {"lineEditAccX", "lineEditAccY", "lineEditAccZ", "lineEditAccMod"}},
        {"groupBoxAttitude", "groupBoxSensor", "Attitude(degree)", {"label_7", "label_8", "label_9"},
         {"Pitch", "Roll", "Heading"}, {"lineEditPitch", "lineEditRoll", "lineEditHeading"}},
        {"groupBoxCompass", "groupBoxSensor", "Compass error", {}, {}, {"lineEditCompass"}},
        {"groupBoxAltitude", "groupBoxSensor", "Altitude(m)", {}, {}, {"lineEditAltitude"}},
    };
    int edits = 0;
    for (const auto &b : boxes) {
        auto *box = w<QGroupBox>(b.box);
        QCOMPARE(box->parentWidget()->objectName(), QLatin1String(b.parent));
        QCOMPARE(box->title(), QLatin1String(b.title));
        for (int i = 0; i < b.labels.size(); ++i) {
            auto *label = w<QLabel>(qPrintable(b.labels[i]));
            QCOMPARE(label->parentWidget(), box);
            QCOMPARE(label->text(), b.labelTexts[i]);
            QCOMPARE(label->alignment(), Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        }
        for (const QString &name : b.edits) {
            auto *edit = w<QLineEdit>(qPrintable(name));
            QCOMPARE(edit->parentWidget(), box);
            // The boxes are read-outs, so a user must not be able to type into them.
            QVERIFY(edit->isReadOnly());
            QCOMPARE(edit->font().family(), QStringLiteral("Arial"));
            ++edits;
        }
    }
    // 4 gyroscope, 4 accelerometer, 3 attitude, 1 compass and 1 altitude. The same 13 are filled
    // and checked in readOuts.
    QCOMPARE(edits, 13);
    QCOMPARE(w<QLineEdit>("lineEditCompass")->maximumWidth(), 60);
    QCOMPARE(w<QLineEdit>("lineEditAltitude")->maximumWidth(), 60);

    // The buttons and lines of the right-hand column, top to bottom.
    const struct
    {
        const char *name;
        const char *text;
    } column[] = {
        {"pushButtonExportParameters", "Export Parameters"}, {"pushButtonImportParameters", "Import Parameters"},
        {"line_3", nullptr}, {"pushButtonRestoreDefaultSettings", "Restore Default Settings"}, {"line_2", nullptr},
        {"pushButtonCalibSensor", "Calibrate Accelerometer"}, {"pushButtonCalibGyro", "Calibrate Gyroscope"},
    };
    // The order is read from the layout and not from the positions on screen, so it does not
    // depend on fonts or style.
    QLayout *layout = w<QGroupBox>("groupBoxConfig")->layout();
    QCOMPARE(layout->objectName(), QStringLiteral("verticalLayout_4"));
    // Checked before the loop, since itemAt gives null past the end. An entry of `column` without
    // a text stands for a separating line and is tested as a frame.
    QCOMPARE(layout->count(), 7);
    for (int i = 0; i < 7; ++i) {
        QWidget *item = layout->itemAt(i)->widget();
        QCOMPARE(item->objectName(), QLatin1String(column[i].name));
        if (column[i].text) {
            auto *button = qobject_cast<QPushButton *>(item);
            QCOMPARE(button->text(), QLatin1String(column[i].text));
            QCOMPARE(button->minimumSize(), QSize(82, 30));
            QCOMPARE(button->font().family(), QStringLiteral("Arial"));
            QVERIFY(button->styleSheet().contains(QLatin1String("stop:0.48 #018dc8")));
            QVERIFY(button->styleSheet().contains(QLatin1String("QPushButton:pressed")));
        } else {
            auto *line = qobject_cast<QFrame *>(item);
            QCOMPARE(line->frameShape(), QFrame::HLine);
            QCOMPARE(line->frameShadow(), QFrame::Sunken);
        }
    }

    // The group-box look: on five boxes; the attitude and altitude boxes take it from the sensor box.
    for (const char *styled : {"groupBoxConfig", "groupBoxSensor", "groupBoxGyro", "groupBoxAcc", "groupBoxCompass"})
        QVERIFY2(w<QGroupBox>(styled)->styleSheet().contains(QLatin1String("subcontrol-position: top center")), styled);
    for (const char *plain : {"groupBoxToolNote", "groupBoxAttitude", "groupBoxAltitude"})
        QVERIFY2(w<QGroupBox>(plain)->styleSheet().isEmpty(), plain);
    QVERIFY(help->styleSheet().contains(QLatin1String("transparent")));
}

// The dialog on its own, without the page: its fixed look first, then the result code of each way
// to leave it.
void tst_ToolSettingPage::questionDialog()
{
    CalibWarningDialog dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("CalibWarningDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Notice"));
    QCOMPARE(dialog.size(), QSize(320, 126));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("label"));
    QCOMPARE(label->text(), QStringLiteral("Do you want to calibrate sensors right now?"));
    QCOMPARE(label->geometry(), QRect(10, 10, 371, 51));
    QVERIFY(label->wordWrap());
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonYes"))->geometry(), QRect(70, 80, 75, 23));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonNo"))->geometry(), QRect(170, 80, 75, 23));
    QCOMPARE(dialog.font().family(), QStringLiteral("Arial"));

    for (Answer answer : {Answer::Yes, Answer::No, Answer::Close}) {
        // A fresh dialog for each answer, so no result is carried over. The handler has to be
        // registered before exec(), which does not return until the dialog is closed.
        CalibWarningDialog question(nullptr);
        answerNext("CalibWarningDialog", answer);
        // No and closing the window give the same result, so a caller that acts on Accepted does
        // nothing in either case.
        QCOMPARE(question.exec(), answer == Answer::Yes ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
}

void tst_ToolSettingPage::helpPage_data()
{
    // 0 and 1 select the English and the Chinese page. 2 is neither, and its empty heading tells
    // helpPage to expect an empty pane.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("heading");
    QTest::newRow("English") << 0 << QDir::currentPath() + "/doc/en_US/tool.html" << "Calibration";
    QTest::newRow("Chinese") << 1 << QDir::currentPath() + "/doc/zh_CN/tool.html" << QString::fromUtf8("校准");
    QTest::newRow("neither") << 2 << QDir::currentPath() + "tool.html" << QString();
}

void tst_ToolSettingPage::helpPage()
{
    QFETCH(int, language);
    QFETCH(QString, file);
    QFETCH(QString, heading);
    g_language = quint8(language);
    // A second page is built because the one from init was constructed while the language was
    // English; here the language is in place before the constructor runs.
    ToolSettingPage other(nullptr, link.get());
    auto *help = other.findChild<HelpPane *>(QStringLiteral("webViewTool"));
    QCOMPARE(help->url(), QUrl::fromLocalFile(file));
    // Returns early, since without a page there is no picture to look for either.
    if (heading.isEmpty()) {
        QVERIFY(help->toPlainText().isEmpty());
        return;
    }
    QVERIFY(help->toPlainText().contains(heading));
    // The picture of the calibration position is found beside the page.
    const QVariant picture =
        help->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/tool_calibration.png")));
    // The resource arrives as the undecoded bytes of the file, so it is decoded here. A wrong or
    // damaged file would pass the null check but fail on loading or on the size.
    QVERIFY(!picture.isNull());
    QImage image;
    QVERIFY(image.loadFromData(picture.toByteArray()));
    QCOMPARE(image.size(), QSize(200, 117));
    QCOMPARE(help->document()->defaultFont().family(), QStringLiteral("Arial"));
}

void tst_ToolSettingPage::readOuts_data()
{
    QTest::addColumn<QList<double>>("sensors");  // gyro X Y Z, acc X Y Z, altitude
    QTest::addColumn<int>("compass");
    QTest::addColumn<QList<double>>("attitude");  // roll, pitch, heading
    // gyro X Y Z, acc X Y Z, gyro mod, acc mod, pitch, roll, heading, compass, altitude
    QTest::addColumn<QStringList>("texts");
    // The magnitude is the root of the sum of squares: 3, 4, 0 gives 5.0 for the gyroscope, and 0,
    // 0, 9.81 gives 9.8 for the accelerometer.
    QTest::newRow("magnitudes") << QList<double>{3.0, 4.0, 0.0, 0.0, 0.0, 9.81, 123.0} << 0
                                << QList<double>{0.0, 0.0, 0.0}
                                << QStringList{"3.0", "4.0", "0.0", "0.0", "0.0", "9.8", "5.0", "9.8", "0.0",
                                               "0.0", "0.0", "0", "123.0"};
    // One decimal, with the sign kept even when the digits vanish: -0.04 reads "-0.0", and 1.25
    // goes up to "1.3". The magnitudes come from the unrounded values: the accelerometer's squares
    // add up to about 97.41, whose root 9.87 reads "9.9". Roll -12.3 and pitch 4.5 differ, so
    // exchanged boxes would show.
    QTest::newRow("signs and rounding") << QList<double>{-0.04, -12.36, 0.05, -0.04, 1.25, -9.79, -3.5} << 200
                                        << QList<double>{-12.3, 4.5, 359.9}
                                        << QStringList{"-0.0", "-12.4", "0.1", "-0.0", "1.3", "-9.8", "12.4", "9.9",
                                                       "4.5", "-12.3", "359.9", "200", "-3.5"};
    // The highest value a byte can hold; read as a signed number it would show -1. The 200 in the
    // row above guards the same thing.
    QTest::newRow("compass byte") << QList<double>{0, 0, 0, 0, 0, 0, 0} << 255 << QList<double>{0, 0, 0}
                                  << QStringList{"0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0",
                                                 "0.0", "255", "0.0"};
}

void tst_ToolSettingPage::readOuts()
{
    QFETCH(QList<double>, sensors);
    QFETCH(int, compass);
    QFETCH(QList<double>, attitude);
    QFETCH(QStringList, texts);
    // The initializer follows the member order of the structure: three gyroscope values, three
    // accelerometer values, altitude, then compass. The casts are needed because braces do not
    // allow narrowing from a double or int variable.
    g_diagnosisInfo = {float(sensors[0]), float(sensors[1]), float(sensors[2]), float(sensors[3]),
                       float(sensors[4]), float(sensors[5]), float(sensors[6]), quint8(compass)};
    g_attitude_roll = attitude[0];
    g_attitude_pitch = attitude[1];
    g_attitude_heading = attitude[2];
    page->updateTelemetryInfo();
    const char *edits[] = {"lineEditGyroX", "lineEditGyroY", "lineEditGyroZ", "lineEditAccX", "lineEditAccY",
                           "lineEditAccZ", "lineEditGyroMod", "lineEditAccMod", "lineEditPitch", "lineEditRoll",
                           "lineEditHeading", "lineEditCompass", "lineEditAltitude"};
    // `edits` and the `texts` column share one order, with pitch before roll, although the
    // attitude column gives roll first.
    for (int i = 0; i < 13; ++i)
        QVERIFY2(text(edits[i]) == texts[i], qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(edits[i]), text(edits[i]))));
}

// Without a connection the boxes keep what they showed, also after the link is lost.
void tst_ToolSettingPage::readOutsOnlyWhileConnected()
{
    link->setConnected(false);
    g_diagnosisInfo = {1, 2, 3, 4, 5, 6, 7, 8};
    page->updateTelemetryInfo();
    // The boxes start empty and an update without a connection leaves them so, not at "0.0".
    QVERIFY(text("lineEditGyroX").isEmpty());
    QVERIFY(text("lineEditCompass").isEmpty());

    link->setConnected(true);
    page->updateTelemetryInfo();
    QCOMPARE(text("lineEditGyroX"), QStringLiteral("1.0"));
    link->setConnected(false);
    // Every value differs from those shown before, so a box that was refreshed in spite of the
    // lost link would be noticed. The 8 and 7.0 expected below are the last two members of the
    // earlier set: compass 8 and altitude 7.
    g_diagnosisInfo = {9, 9, 9, 9, 9, 9, 9, 9};
    g_attitude_pitch = 45.0;
    page->updateTelemetryInfo();
    QCOMPARE(text("lineEditGyroX"), QStringLiteral("1.0"));
    QCOMPARE(text("lineEditCompass"), QStringLiteral("8"));
    QCOMPARE(text("lineEditAltitude"), QStringLiteral("7.0"));
}

void tst_ToolSettingPage::calibrations_data()
{
    // One row per trigger and outcome. The three triggers share the same rules: connected and Yes
    // sends the command with one notice, while No, closing, a link lost during the question, or no
    // link at all sends nothing and stays silent.
    QTest::addColumn<QString>("trigger");  // a button of the page, or a slot with no button
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("lostWhileAsking");
    QTest::addColumn<int>("command");  // 0: none
    QTest::addColumn<QString>("notice");
    const QString acc = QStringLiteral("pushButtonCalibSensor");
    const QString gyro = QStringLiteral("pushButtonCalibGyro");
    const QString dsm = QStringLiteral("onDSMBinding");
    const QString calib = QStringLiteral("CalibWarningDialog");
    const QString bind = QStringLiteral("RcBoundingWarningDialog");
    const int yes = int(Answer::Yes), no = int(Answer::No), close = int(Answer::Close);
    QTest::newRow("accelerometer yes") << acc << calib << true << yes << false << 12 << "Calibrate accelerometer now...";
    QTest::newRow("gyroscope yes") << gyro << calib << true << yes << false << 13 << "Calibrate gyroscope now...";
    QTest::newRow("DSM binding yes") << dsm << bind << true << yes << false << 11 << "Binding DSM Now...";
    QTest::newRow("accelerometer no") << acc << calib << true << no << false << 0 << "";
    QTest::newRow("gyroscope closed") << gyro << calib << true << close << false << 0 << "";
    QTest::newRow("DSM binding no") << dsm << bind << true << no << false << 0 << "";
    QTest::newRow("link lost while asking") << acc << calib << true << yes << true << 0 << "";
    QTest::newRow("gyroscope, link lost") << gyro << calib << true << yes << true << 0 << "";
    QTest::newRow("DSM binding, link lost") << dsm << bind << true << yes << true << 0 << "";
    // -1 as the answer means that no question may appear. The `question` column is not used in
    // these rows.
    QTest::newRow("not connected: no question") << acc << calib << false << -1 << false << 0 << "";
    QTest::newRow("gyroscope not connected") << gyro << calib << false << -1 << false << 0 << "";
    QTest::newRow("DSM binding not connected") << dsm << bind << false << -1 << false << 0 << "";
}

void tst_ToolSettingPage::calibrations()
{
    QFETCH(QString, trigger);
    QFETCH(QString, question);
    QFETCH(bool, connected);
    QFETCH(int, answer);
    QFETCH(bool, lostWhileAsking);
    QFETCH(int, command);
    QFETCH(QString, notice);

    link->setConnected(connected);
    // Clears what the link has recorded, so that a command of 0 afterwards means this trigger sent
    // none.
    link->forgetRequests();
    QSignalSpy notices(page.get(), &ToolSettingPage::noticeStatusChanged);
    bool asked = false;
    if (answer >= 0) {
        // The link is dropped while the question is open, and Yes is pressed after that. With an
        // expected command of 0, the page has to look at the connection again after the answer and
        // not just before asking.
        answerNext(question.toLatin1(), Answer(answer), [&] {
            asked = true;
            if (lostWhileAsking)
                link->setConnected(false);
        });
    } else {
        // A question would be a fault: answer it with Yes so that a command would show.
        answerNext("QDialog", Answer::Yes, [&] { asked = true; });
    }
    if (trigger.startsWith(QLatin1String("pushButton")))
        QTest::mouseClick(w<QPushButton>(qPrintable(trigger)), Qt::LeftButton);
    else
        QVERIFY(QMetaObject::invokeMethod(page.get(), qPrintable(trigger)));
    // Catches both a question that was left out and one that came without a connection.
    QCOMPARE(asked, answer >= 0);
    QCOMPARE(int(link->command()), command);
    QCOMPARE(notices.count(), notice.isEmpty() ? 0 : 1);
    if (!notice.isEmpty())
        QCOMPARE(notices.at(0).at(0).toString(), notice);
    // A calibration or binding command must not send the parameter block along.
    QVERIFY(!link->uploadRequested());
}

void tst_ToolSettingPage::writeToFlash()
{
    QSignalSpy notices(page.get(), &ToolSettingPage::noticeStatusChanged);
    // The request and its notice are expected with and without a connection, unlike the
    // calibrations. Forgetting the requests in each round keeps the first command from satisfying
    // the second check.
    for (bool connected : {true, false}) {
        link->setConnected(connected);
        link->forgetRequests();
        page->writeToFlash();
        QCOMPARE(int(link->command()), int(LinkCommand::WriteFlash));
    }
    QCOMPARE(notices.count(), 2);
    QCOMPARE(notices.at(1).at(0).toString(), QStringLiteral("Write flash now..."));
}

void tst_ToolSettingPage::restoreDefaults()
{
    // Filled with random bytes so that equality with the defaults afterwards shows that the block
    // was replaced.
    uavParam = randomBlock(5);
    link->forgetRequests();
    QSignalSpy loaded(page.get(), &ToolSettingPage::configurationLoaded);
    QSignalSpy notices(page.get(), &ToolSettingPage::noticeStatusChanged);
    QTest::mouseClick(w<QPushButton>("pushButtonRestoreDefaultSettings"), Qt::LeftButton);
    UavParamBlock defaults;
    DefaultParameterSet::fill(defaults);
    QCOMPARE(blockBytes(uavParam), blockBytes(defaults));
    // The page asks for the upload itself here and does not emit configurationLoaded. Import works
    // the other way round: it emits the signal and leaves the upload to the receiver.
    QVERIFY(link->uploadRequested());
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(notices.count(), 0);
}

void tst_ToolSettingPage::exportAndImport()
{
    uavParam = randomBlock(17);
    // A copy, because uavParam is overwritten several times below and the import is compared with
    // this state.
    const UavParamBlock exported = uavParam;
    QString title;
    chooseFile(dir.filePath(QStringLiteral("setup")), &title);
    QTest::mouseClick(w<QPushButton>("pushButtonExportParameters"), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Save Config File"));
    const QString file = dir.filePath(QStringLiteral("setup.conf"));
    // The name was typed without a suffix: "setup" must become "setup.conf", and no file may be
    // left under the bare name.
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("setup"))));
    QCOMPARE(blockBytes(uavParam), blockBytes(exported));

    // Export again under the bare name: the file with the suffix is brought up to date without a question.
    uavParam.modelType = ModelType::OctoRotorV;
    chooseFile(dir.filePath(QStringLiteral("setup")));
    QTest::mouseClick(w<QPushButton>("pushButtonExportParameters"), Qt::LeftButton);
    // Read back into a separate block, so that the check does not disturb uavParam.
    UavParamBlock check = {};
    QVERIFY(ParameterFile::read(file, check).ok());
    QCOMPARE(check.modelType, qint8(ModelType::OctoRotorV));
    // Puts the file back to the first exported state; otherwise the import below would bring in
    // the changed modelType and differ from `exported`.
    uavParam.modelType = exported.modelType;
    QVERIFY(ParameterFile::write(file, uavParam).ok());

    // A different block, so that the import has something to change.
    uavParam = randomBlock(99);
    link->forgetRequests();
    QSignalSpy loaded(page.get(), &ToolSettingPage::configurationLoaded);
    // The block is complete when the page says so.
    QByteArray atSignal;
    // The copy is taken during the emission. If the signal came before the block was filled,
    // `atSignal` would still hold the bytes of block 99 and the comparison below would fail.
    connect(page.get(), &ToolSettingPage::configurationLoaded, this, [&] { atSignal = blockBytes(uavParam); });
    chooseFile(file, &title);
    QTest::mouseClick(w<QPushButton>("pushButtonImportParameters"), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Open Config File"));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(atSignal, blockBytes(exported));
    QCOMPARE(blockBytes(uavParam), blockBytes(exported));
    // The page container asks for the upload, not the page.
    QVERIFY(!link->uploadRequested());
}

void tst_ToolSettingPage::cancelledDialogsChangeNothing()
{
    uavParam = randomBlock(3);
    const QByteArray before = blockBytes(uavParam);
    QSignalSpy loaded(page.get(), &ToolSettingPage::configurationLoaded);
    // Taken before the dialogs, as earlier tests may have left files here.
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);

    chooseFile(QString());
    QTest::mouseClick(w<QPushButton>("pushButtonExportParameters"), Qt::LeftButton);
    chooseFile(QString());
    QTest::mouseClick(w<QPushButton>("pushButtonImportParameters"), Qt::LeftButton);

    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), filesBefore);
    QCOMPARE(blockBytes(uavParam), before);
    QCOMPARE(loaded.count(), 0);
}

// A file that cannot be taken is named with its first fault, as plain text; nothing changes or is sent.
void tst_ToolSettingPage::refusedFileIsExplained()
{
    // `replacement` picks the fault: a text is written as the value of var91, an empty one removes
    // two keys so that the count and the first missing name can both be checked, and "-" creates
    // no file at all.
    const struct
    {
        const char *name;
        QByteArray replacement;  // value of var91, or empty to drop var91 and var92
        QStringList mentions;
    } cases[] = {
        {"range.conf", "300", {"range.conf", "var91", "300", "0 to 255", "no parameter was changed"}},
        {"markup.conf", "<b>bold</b>", {"markup.conf", "var91", "<b>bold</b>", "not a whole number"}},
        {"missing.conf", QByteArray(), {"missing.conf", "2 parameters missing", "var91"}},
        {"absent.conf", "-", {"absent.conf", "cannot be read"}},
    };
    UavParamBlock good = {};
    good = randomBlock(1);
    for (const auto &c : cases) {
        const QString file = dir.filePath(QLatin1String(c.name));
        if (c.replacement != "-") {
            // Starts from a complete, valid file, so the fault put in afterwards is the only one
            // the import can report.
            QVERIFY(ParameterFile::write(file, good).ok());
            // The settings object is destroyed at the end of this block, which writes its changes
            // to disk before the import opens the file.
            QSettings settings(file, QSettings::IniFormat);
            if (c.replacement.isEmpty()) {
                settings.remove(QStringLiteral("var91"));
                settings.remove(QStringLiteral("var92"));
            } else {
                settings.setValue(QStringLiteral("var91"), QString::fromLatin1(c.replacement));
            }
        }
        // Differs from the block in the file, so even a partly applied import would change bytes
        // and fail the comparison with `before`.
        uavParam = randomBlock(42);
        const QByteArray before = blockBytes(uavParam);
        link->forgetRequests();
        QSignalSpy loaded(page.get(), &ToolSettingPage::configurationLoaded);
        QString notice;
        Qt::TextFormat format = Qt::AutoText;
        // Both handlers are registered before the click, because the file dialog and the notice
        // open one after the other inside it.
        chooseFile(file);
        readNotice(&notice, &format);
        QTest::mouseClick(w<QPushButton>("pushButtonImportParameters"), Qt::LeftButton);
        for (const QString &mention : c.mentions)
            QVERIFY2(notice.contains(mention), qPrintable(notice));
        // The notice quotes text from the file. As plain text, "<b>bold</b>" appears literally; as
        // rich text the tags would be interpreted and the user would not see what the file holds.
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(blockBytes(uavParam), before);
        QVERIFY(!link->uploadRequested());
    }
}

void tst_ToolSettingPage::failedExportIsExplained()
{
    // An ordinary file used as if it were a directory: "plainfile/setup.conf" cannot be created
    // whatever the user's permissions, so the export fails on any machine.
    const QString plain = dir.filePath(QStringLiteral("plainfile"));
    {
        // Opening for writing creates the empty file, and the scope closes it before the export
        // runs.
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QString notice;
    Qt::TextFormat format = Qt::AutoText;
    chooseFile(plain + QStringLiteral("/setup.conf"));
    readNotice(&notice, &format);
    QTest::mouseClick(w<QPushButton>("pushButtonExportParameters"), Qt::LeftButton);
    QVERIFY2(notice.contains(QLatin1String("could not be saved")), qPrintable(notice));
    QVERIFY(notice.contains(QLatin1String("setup.conf")));
}

// In Chinese every text of the page and the question is translated, except the axis letters.
void tst_ToolSettingPage::chineseTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("language/QuellanRidorIdiruAssistant_zh.qm")));
    // Qt searches the translator installed last first, so the Chinese texts win over the English
    // ones from initTestCase. It has to be installed before the widgets are built, because their
    // texts are looked up during construction.
    QCoreApplication::installTranslator(&translator);
    g_language = Language::Chinese;
    ToolSettingPage chinese(nullptr, link.get());
    CalibWarningDialog question(nullptr);
    QStringList texts;
    for (QLabel *label : chinese.findChildren<QLabel *>())
        texts << label->text();
    for (QLabel *label : question.findChildren<QLabel *>())
        texts << label->text();
    for (QPushButton *button : chinese.findChildren<QPushButton *>())
        texts << button->text();
    for (QPushButton *button : question.findChildren<QPushButton *>())
        texts << button->text();
    for (QGroupBox *box : chinese.findChildren<QGroupBox *>())
        texts << box->title();
    texts << question.windowTitle() << chinese.windowTitle();
    // Removed once the texts are copied and before the first check, since a failing check leaves
    // the function at once and would skip a removal further down.
    QCoreApplication::removeTranslator(&translator);

    // One Chinese character is enough, so a text may mix in Latin letters or units, but one left
    // wholly in English fails.
    static const QRegularExpression han(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    int translated = 0;
    for (const QString &t : texts) {
        // Untitled group boxes give empty strings, and the axis letters appear once for each of
        // two sensors; neither counts as translated.
        if (t.isEmpty() || t == QLatin1String("X") || t == QLatin1String("Y") || t == QLatin1String("Z"))
            continue;
        QVERIFY2(t.contains(han), qPrintable(t));
        ++translated;
    }
    // The exact count keeps the loop honest: a widget that lost its text would be skipped as empty
    // and go unnoticed otherwise.
    QCOMPARE(translated, 20);  // 5 labels, 1 question, 7 buttons, 5 titles, 2 window titles
}

// Creates a full QApplication, which widgets and their dialogs need; a guiless main would not do
// here.
QTEST_MAIN(tst_ToolSettingPage)
#include "tst_toolsettingpage.moc"
