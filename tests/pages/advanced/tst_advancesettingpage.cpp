// The advanced settings page on its own, with a link that has no port: the refresh from the parameter
// block, the spin boxes' yellow-until-uploaded rule, the battery presets, the IOC boxes' extra entry, the live
// switch zones and voltage, the help panes and the battery-voltage calibration.

#include "AdvanceSettingPage.h"
#include "BlockTestHelpers.h"
#include "WidgetTestHelpers.h"
#include "HelpPane.h"
#include "Language.h"
#include "PortlessLink.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// The sheets are compared whole, so the run of blanks in the middle is part of the expected text.
// The selector differs by class: spinBoxGoHomeAlt is a QSpinBox and takes the first pair, the
// other boxes are QDoubleSpinBox and take the second. #fdff40 marks a value not yet uploaded,
// #ffffff one that is not waiting.
const QString editedSpin = QStringLiteral("QSpinBox {background-color: #fdff40;                            border:1px solid gray;}");
const QString cleanSpin = QStringLiteral("QSpinBox {background-color: #ffffff;                            border:1px solid gray;}");
const QString editedDouble = QStringLiteral("QDoubleSpinBox {background-color: #fdff40;                            border:1px solid gray;}");
const QString cleanDouble = QStringLiteral("QDoubleSpinBox {background-color: #ffffff;                            border:1px solid gray;}");
// Only the indicator labels are matched against this. The combo boxes that serve as indicators
// keep a longer sheet of their own when lit, which liveSwitchZones() builds for itself.
const QString litLabel = QStringLiteral("background:#00bb00");

// The loops in refreshWritesNothingBack() and enterUploadsWithoutTheBoxSeeingIt() go through this
// list, so a spin box added to the page is covered there once its name is added here.
const char *const spinBoxNames[] = {"spinBoxGoHomeAlt", "doubleSpinBoxAltitudeLimit", "doubleSpinBoxCalibVoltage",
                                    "doubleSpinBoxDistanceLimit", "doubleSpinBoxFirstLevelVoltage",
                                    "doubleSpinBoxSecondLevelVoltage"};

// A block with a valid value in every field the page shows, none of them the form's starting values.
void fillBaseline()
{
    // The block is global and outlives each test. Zeroing all of it first gives the fields not set
    // below a known value too, so comparisons of the block's bytes do not depend on what ran
    // before.
    std::memset(&uavParam, 0, sizeof uavParam);
    uavParam.motorIdel = 2;
    uavParam.failType = 1;
    uavParam.turnbackHeight = 100;
    uavParam.goHomeHeading = 2;
    uavParam.goHomeEnable = 0;
    uavParam.iocEnable = 0;
    uavParam.iocFunctionMiddle = 3;
    uavParam.iocFunctionRight = 2;
    // Voltages are held in hundredths of a volt, so 1200 appears in its box as 12.00V. Heights and
    // distances are whole metres.
    uavParam.lossVolt = 1200;
    uavParam.protectVolt1 = 1110;
    uavParam.protectVolt2 = 1050;
    uavParam.safeGard1 = 2;
    uavParam.safeGard2 = 1;
    uavParam.limitAlt = 300;
    uavParam.limitRadius = 800;
    uavParam.forbidAreaEnable = 0;
    uavParam.intelligentGear = 0;
    // For the direction fields 1 is normal and -1 is reversed. The zero left by the memset would
    // be neither of the two.
    uavParam.rcRev6 = uavParam.rcRev7 = uavParam.rcRev8 = 1;
}

// QPixmap has no comparison of contents, so pictures are compared as QImage. A label without a
// picture gives a null image, which is how refreshShowsTheBlock() recognises an empty one.
QImage pictureOf(const QLabel *label)
{
    return label->pixmap().toImage();
}

// The file is loaded through QPixmap as well, so both sides of a comparison have gone through the
// same conversion. A path that does not exist would give a null image, equal to that of an empty
// label; formAsLaidOut() checks the sizes of the fail-safe pictures, so such a loss shows up
// there.
QImage resourcePicture(const char *name)
{
    return QPixmap(QLatin1String(name)).toImage();
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every case
// gets a fresh link and page. The parameter block, the channels, the voltage and the language are
// globals shared with the page, and init() puts them back. Completed uploads are played by
// emitting the link's signal by hand, and requests are read from PortlessLink.
class tst_AdvanceSettingPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<PortlessLink> link;
    // Declared after the link on purpose: members are destroyed in reverse order, so the page goes
    // before the link whose raw pointer it was given.
    std::unique_ptr<AdvanceSettingPage> page;

    // The result needs no null check, because childNamed() ends the program when the form has no
    // such widget.
    template <typename T>
    T *w(const char *name) { return childNamed<T>(page.get(), name); }

    // The link must exist before this is called. A failed QVERIFY returns from this helper only,
    // not from its caller, although the test is still counted as failed.
    void makePage()
    {
        page = std::make_unique<AdvanceSettingPage>(nullptr, link.get());
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    // Sends a mouse move at `pos` to `target` as the window system would deliver it.
    static void moveMouse(QWidget *target, QPoint pos)
    {
        // A move with no button held has NoButton both as its cause and as its state. `pos` is in
        // the target's own coordinates, and the global position is derived from it so that the two
        // agree.
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(target->mapToGlobal(pos)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // sendEvent() delivers before it returns, so the caller can check the help pane on the
        // next line without waiting.
        QApplication::sendEvent(target, &move);
    }


private Q_SLOTS:
    void init()
    {
        // The globals are set before the page is built, so that nothing a previous test left in
        // them can shape the new form. chinese() needs another language from the start and
        // therefore builds its page again.
        g_language = Language::English;
        std::memset(&uavParam, 0, sizeof uavParam);
        std::memset(g_rc_channel, 0, sizeof g_rc_channel);
        g_voltage = 0;
        link = std::make_unique<PortlessLink>();
        makePage();
    }
    void cleanup()
    {
        // The page holds a plain pointer to the link, so it has to be gone before the link is.
        page.reset();
        link.reset();
    }

    void formAsLaidOut();
    void refreshShowsTheBlock();
    void refreshWritesNothingBack();
    void spinBoxEditsWaitForReturn_data();
    void spinBoxEditsWaitForReturn();
    void enterUploadsWithoutTheBoxSeeingIt();
    void batteryPresets_data();
    void batteryPresets();
    void iocInvalidEntry();
    void liveSwitchZones_data();
    void liveSwitchZones();
    void zoneIndicatorsRestyledOnlyOnChange();
    void liveValuesOnlyOnTheirTab();
    void liveVoltage();
    void helpFollowsTheMouse();
    void helpPagesInBothLanguages();
    void calibrationWaitsForItsUpload();
    void calibrationGivenUpWithoutUpload();
    void calibrationDroppedWhenTheBlockWasReplaced();
    void eachCalibrationHasItsFullTime();
    void setCurrentTab();
    void chinese();
};

// Pins down what the form is before any refresh: texts, ranges, sizes and starting states. Other
// tests lean on these values, for instance on the ranges when a block value lies outside its box.
void tst_AdvanceSettingPage::formAsLaidOut()
{
    auto *tabs = w<QTabWidget>("tabWidget");
    QCOMPARE(tabs->count(), 6);
    // The blanks around the titles belong to the texts and are compared exactly; FailSafe has one
    // before and two after.
    const QStringList titles = {QStringLiteral(" Motor "), QStringLiteral(" FailSafe  "), QStringLiteral("  IOC  "),
                                QStringLiteral(" Voltage "), QStringLiteral("  Limits  "), QStringLiteral("  Gear  ")};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(tabs->tabText(i), titles[i]);
    // The page opens on the fail-safe tab, not on the first one. A test that types, clicks or
    // reads live values elsewhere has to change the tab first.
    QCOMPARE(tabs->currentIndex(), int(AdvanceSettingPage::FailSafeTab));
    QCOMPARE(page->objectName(), QStringLiteral("AdvanceSettingPageUi"));

    auto *alt = w<QSpinBox>("spinBoxGoHomeAlt");
    QCOMPARE(alt->minimum(), 20);
    QCOMPARE(alt->maximum(), 500);
    QCOMPARE(alt->suffix(), QStringLiteral("m"));
    for (const char *name : {"doubleSpinBoxCalibVoltage", "doubleSpinBoxFirstLevelVoltage", "doubleSpinBoxSecondLevelVoltage"}) {
        auto *box = w<QDoubleSpinBox>(name);
        QCOMPARE(box->minimum(), 0.0);
        // This limit decides what a large field looks like: a block value of 12000 would be 120.00
        // V and is shown as 99.99V.
        QCOMPARE(box->maximum(), 99.99);
        QCOMPARE(box->decimals(), 2);
        QCOMPARE(box->singleStep(), 0.1);
        QCOMPARE(box->suffix(), QStringLiteral("V"));
    }
    for (const char *name : {"doubleSpinBoxAltitudeLimit", "doubleSpinBoxDistanceLimit"}) {
        auto *box = w<QDoubleSpinBox>(name);
        QCOMPARE(box->minimum(), 10.0);
        QCOMPARE(box->maximum(), 60000.0);
        QCOMPARE(box->decimals(), 0);
        QCOMPARE(box->suffix(), QStringLiteral("m"));
    }
    QVERIFY(w<QLineEdit>("lineEditCurrentVoltage")->isReadOnly());

    auto items = [&](const char *name) {
        QStringList list;
        auto *box = w<QComboBox>(name);
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    };
    QVERIFY(!w<QComboBox>("comboBoxIOCLeft")->isEnabled());
    QCOMPARE(items("comboBoxIOCLeft"), QStringList{QStringLiteral("OFF")});
    QCOMPARE(items("comboBoxIOCMiddle"), (QStringList{QStringLiteral("Course Lock"), QStringLiteral("Point of Interest")}));
    QCOMPARE(items("comboBoxIOCRight"), (QStringList{QStringLiteral("Point of Interest"), QStringLiteral("Home Lock")}));
    // The first entry is empty, so the position of a preset is its cell count minus one: index 4
    // is 5S. Choosing index 0 stores no voltages.
    QCOMPARE(items("comboBoxVoltageRecommandSettings"),
             (QStringList{QString(), QStringLiteral("  2S LiPo"), QStringLiteral("  3S LiPo"), QStringLiteral("  4S LiPo"),
                          QStringLiteral("  5S LiPo"), QStringLiteral("  6S LiPo")}));

    // Each picture is there, and its label is fixed to its size.
    const struct
    {
        const char *label;
        QSize size;
    } pictures[] = {{"labelMotorIdelSpeed", {482, 31}}, {"labelMotorIdelSpeedBG", {482, 17}},
                    {"labelFailsafeImage", {507, 156}}, {"labelFirstLevelProtectionImg", {37, 73}},
                    {"labelSecondLevelProtectionImg", {37, 73}}};
    for (const auto &p : pictures) {
        auto *label = w<QLabel>(p.label);
        QCOMPARE(label->pixmap().size(), p.size);
        QCOMPARE(label->minimumSize(), p.size);
        QCOMPARE(label->maximumSize(), p.size);
    }
    for (const char *name : {"motor_idel_speed_btn", "motor_idel_speed_btn_red"})
        QCOMPARE(QPixmap(QStringLiteral("://images/%1.png").arg(QLatin1String(name))).size(), QSize(17, 17));
    for (const char *name : {"GoHomeHover_en", "GoHomeHover_zh", "GoHomeAlt_en", "GoHomeAlt_zh"})
        QCOMPARE(QPixmap(QStringLiteral("://images/%1.png").arg(QLatin1String(name))).size(), QSize(507, 156));

    // The level buttons exclude each other; the switch sliders only show.
    auto *level2 = w<QPushButton>("pushButtonMotorIdelSpeedLevel2");
    auto *level4 = w<QPushButton>("pushButtonMotorIdelSpeedLevel4");
    // Checking level 4 must release level 2 by itself. The level() helper in
    // refreshShowsTheBlock() counts on no more than one button being down.
    level2->setChecked(true);
    level4->setChecked(true);
    QVERIFY(!level2->isChecked());
    for (const char *name : {"horizontalSliderGoHomeAdvanced", "horizontalSliderIOCAdvanced", "horizontalSliderGearAdvanced"}) {
        auto *slider = w<QSlider>(name);
        // Disabled, so the user cannot drag them; their values come from the receiver channels in
        // updateTelemetryInfo().
        QVERIFY(!slider->isEnabled());
        QCOMPARE(slider->minimum(), -100);
        QCOMPARE(slider->maximum(), 100);
    }

    // Resizing keeps the note boxes, panes and fixed boxes at their sizes.
    page->resize(1200, 700);
    // The layout is redone by the event loop after the resize, so the first size is polled. Once
    // it is right the layout has settled, and the sizes after it are compared directly.
    QTRY_COMPARE(w<QGroupBox>("groupBoxFailSafeNote")->width(), 271);
    QCOMPARE(w<HelpPane>("webViewFailSafe")->width(), 251);
    QCOMPARE(w<QGroupBox>("groupBoxGoHomeSwith")->size(), QSize(540, 91));
    // This is the time in milliseconds a calibration waits for its upload. Tests find the same
    // timer by name and change its interval, to reach the deadline sooner or to keep it out of the
    // way.
    QCOMPARE(w<QTimer>("calibVoltTimer")->interval(), 5000);
}

// Every field the page shows, with values inside and outside the set of its control. Each row starts from a
// refresh of the baseline block, so "unchanged" means: as the baseline left it.
void tst_AdvanceSettingPage::refreshShowsTheBlock()
{
    auto checked = [&](const char *name) { return w<QAbstractButton>(name)->isChecked(); };
    // Gives the checked level, 0 for none and -1 for more than one. With levels 2 and 4 down,
    // `found` becomes 2 and then -1, and stays -1 for any further one.
    auto level = [&]() {
        int found = 0;
        for (int k = 1; k <= 5; ++k) {
            // The bytes behind qPrintable() live until the end of the full expression, which
            // covers the call to checked(). Keeping the pointer in a variable would leave it
            // dangling.
            if (checked(qPrintable(QStringLiteral("pushButtonMotorIdelSpeedLevel%1").arg(k))))
                found = found ? -1 : k;
        }
        return found;
    };
    // Text and entry count are joined, so one comparison covers both: "Invalid Param!/3" means the
    // extra entry is there and selected, "/2" means nothing is selected and the extra entry is
    // absent.
    auto combo = [&](const char *name) {
        auto *box = w<QComboBox>(name);
        return QStringLiteral("%1/%2").arg(box->currentText()).arg(box->count());
    };
    // text() includes the suffix, hence expected values such as "250m".
    auto spin = [&](const char *name) { return w<QAbstractSpinBox>(name)->text(); };
    auto failSafePicture = [&](const char *name) {
        return pictureOf(w<QLabel>("labelFailsafeImage")) == resourcePicture(name);
    };
    auto noFailSafePicture = [&] { return pictureOf(w<QLabel>("labelFailsafeImage")).isNull(); };

    // `shows` is called after the refresh, not when the table is built. The lambdas capture the
    // helpers above by reference, so the table must not outlive this function.
    struct Row
    {
        const char *field;
        int value;
        std::function<bool()> shows;
    };
    // Values outside a control's set fall into three kinds. A number is held at the box's limit:
    // turnbackHeight 5 shows 20m. A choice without a button leaves its group empty: goHomeHeading
    // 3 checks neither. An on/off field has one value that counts as on: goHomeEnable 2 leaves the
    // box unchecked, and forbidAreaEnable 7 selects Off.
    const Row rows[] = {
        {"motorIdel", 1, [&] { return level() == 1; }},
        {"motorIdel", 5, [&] { return level() == 5; }},
        {"motorIdel", 0, [&] { return level() == 0; }},
        {"motorIdel", 9, [&] { return level() == 0; }},
        {"failType", 0, [&] { return checked("radioButtonHover") && !checked("radioButtonAltGoHome") && failSafePicture("://images/GoHomeHover_en.png"); }},
        {"failType", 1, [&] { return !checked("radioButtonHover") && checked("radioButtonAltGoHome") && failSafePicture("://images/GoHomeAlt_en.png"); }},
        {"failType", 7, [&] { return !checked("radioButtonHover") && !checked("radioButtonAltGoHome") && noFailSafePicture(); }},
        {"turnbackHeight", 250, [&] { return spin("spinBoxGoHomeAlt") == QLatin1String("250m"); }},
        {"turnbackHeight", 5, [&] { return spin("spinBoxGoHomeAlt") == QLatin1String("20m"); }},
        {"turnbackHeight", 900, [&] { return spin("spinBoxGoHomeAlt") == QLatin1String("500m"); }},
        {"goHomeHeading", 1, [&] { return checked("radioButtonTowards") && !checked("radioButtonBackwards"); }},
        {"goHomeHeading", 2, [&] { return !checked("radioButtonTowards") && checked("radioButtonBackwards"); }},
        {"goHomeHeading", 0, [&] { return !checked("radioButtonTowards") && !checked("radioButtonBackwards"); }},
        {"goHomeHeading", 3, [&] { return !checked("radioButtonTowards") && !checked("radioButtonBackwards"); }},
        {"goHomeEnable", 1, [&] { return checked("checkBoxGoHomeEnable"); }},
        {"goHomeEnable", 2, [&] { return !checked("checkBoxGoHomeEnable"); }},
        {"iocEnable", 1, [&] { return checked("checkBoxIOCEnable"); }},
        {"iocEnable", 255, [&] { return !checked("checkBoxIOCEnable"); }},
        {"iocFunctionMiddle", 1, [&] { return combo("comboBoxIOCMiddle") == QLatin1String("Course Lock/2"); }},
        {"iocFunctionMiddle", 0, [&] { return combo("comboBoxIOCMiddle") == QLatin1String("Invalid Param!/3"); }},
        {"iocFunctionMiddle", 2, [&] { return combo("comboBoxIOCMiddle") == QLatin1String("/2"); }},
        {"iocFunctionRight", 3, [&] { return combo("comboBoxIOCRight") == QLatin1String("Point of Interest/2"); }},
        {"iocFunctionRight", 0, [&] { return combo("comboBoxIOCRight") == QLatin1String("Invalid Param!/3"); }},
        {"iocFunctionRight", 2, [&] { return combo("comboBoxIOCRight") == QLatin1String("Home Lock/2"); }},
        {"iocFunctionRight", 1, [&] { return combo("comboBoxIOCRight") == QLatin1String("/2"); }},
        {"lossVolt", 1187, [&] { return spin("doubleSpinBoxCalibVoltage") == QLatin1String("11.87V"); }},
        {"lossVolt", 12000, [&] { return spin("doubleSpinBoxCalibVoltage") == QLatin1String("99.99V"); }},
        {"protectVolt1", 65535, [&] { return spin("doubleSpinBoxFirstLevelVoltage") == QLatin1String("99.99V"); }},
        {"protectVolt2", 0, [&] { return spin("doubleSpinBoxSecondLevelVoltage") == QLatin1String("0.00V"); }},
        {"safeGard1", 0, [&] { return checked("radioButtonSafeGuard1Function1") && !checked("radioButtonSafeGuard1Function2"); }},
        {"safeGard1", 2, [&] { return !checked("radioButtonSafeGuard1Function1") && checked("radioButtonSafeGuard1Function2"); }},
        {"safeGard1", 1, [&] { return !checked("radioButtonSafeGuard1Function1") && !checked("radioButtonSafeGuard1Function2"); }},
        {"safeGard2", 0, [&] { return checked("radioButtonSafeGuard2Function1") && !checked("radioButtonSafeGuard2Function2"); }},
        {"safeGard2", 1, [&] { return !checked("radioButtonSafeGuard2Function1") && checked("radioButtonSafeGuard2Function2"); }},
        {"safeGard2", 2, [&] { return !checked("radioButtonSafeGuard2Function1") && !checked("radioButtonSafeGuard2Function2"); }},
        {"limitAlt", 120, [&] { return spin("doubleSpinBoxAltitudeLimit") == QLatin1String("120m"); }},
        {"limitAlt", 5, [&] { return spin("doubleSpinBoxAltitudeLimit") == QLatin1String("10m"); }},
        {"limitRadius", 65535, [&] { return spin("doubleSpinBoxDistanceLimit") == QLatin1String("60000m"); }},
        {"forbidAreaEnable", 1, [&] { return checked("radioButtonForbidAreaOn") && !checked("radioButtonForbidAreaOff"); }},
        {"forbidAreaEnable", 7, [&] { return !checked("radioButtonForbidAreaOn") && checked("radioButtonForbidAreaOff"); }},
        {"intelligentGear", 1, [&] { return checked("radioButtonIntelligentGearOn") && !checked("radioButtonIntelligentGearOff"); }},
        {"intelligentGear", 2, [&] { return !checked("radioButtonIntelligentGearOn") && checked("radioButtonIntelligentGearOff"); }},
        {"rcRev6", -1, [&] { return checked("checkBoxRevGoHome"); }},
        {"rcRev6", 0, [&] { return !checked("checkBoxRevGoHome"); }},
        {"rcRev7", -1, [&] { return checked("checkBoxRevIOC"); }},
        {"rcRev8", -1, [&] { return checked("checkBoxRevGear") && !checked("checkBoxRevGoHome"); }},
        {"rcRev8", 127, [&] { return !checked("checkBoxRevGear"); }},
    };
    for (const Row &row : rows) {
        fillBaseline();
        // The first refresh puts the controls in a known state that the second one has to change.
        // For failType 7 the baseline has already checked a button and set a picture, so both must
        // be cleared; a refresh that merely ignored the unknown value would fail the row.
        page->updateParameterInfo();
        setFieldValue(row.field, row.value);
        page->updateParameterInfo();
        QVERIFY2(row.shows(), qPrintable(QStringLiteral("%1 = %2").arg(QLatin1String(row.field)).arg(row.value)));
    }
    // A method that no button stood for, then one that a button stands for: its picture is back.
    setFieldValue("failType", 7);
    page->updateParameterInfo();
    setFieldValue("failType", 0);
    page->updateParameterInfo();
    QVERIFY(failSafePicture("://images/GoHomeHover_en.png"));
    // The "Invalid Param!" entry goes again when a refresh finds a function.
    setFieldValue("iocFunctionMiddle", 0);
    page->updateParameterInfo();
    // The second refresh with the same invalid value must not add another entry: the count stays
    // at 3.
    page->updateParameterInfo();
    QCOMPARE(combo("comboBoxIOCMiddle"), QStringLiteral("Invalid Param!/3"));
    setFieldValue("iocFunctionMiddle", 3);
    page->updateParameterInfo();
    QCOMPARE(combo("comboBoxIOCMiddle"), QStringLiteral("Point of Interest/2"));
    // And when a refresh finds a function the box does not offer.
    setFieldValue("iocFunctionMiddle", 0);
    page->updateParameterInfo();
    setFieldValue("iocFunctionMiddle", 2);
    // The value 2 is a function, but one the middle box does not offer. Unlike 0 it brings no
    // extra entry; the box is left without a selection.
    page->updateParameterInfo();
    QCOMPARE(combo("comboBoxIOCMiddle"), QStringLiteral("/2"));
}

// A refresh raises the controls' change signals, but the page writes nothing back and uploads nothing, even
// where a box can only show its limit.
void tst_AdvanceSettingPage::refreshWritesNothingBack()
{
    fillBaseline();
    // The baseline is shown first, so that the refresh under test really changes the controls and
    // makes them signal.
    page->updateParameterInfo();
    // These values do not fit their boxes, so any writing back would show in the bytes: 7 would
    // come back as 20, 65000 as 60000, and 10000 (100.00 V) as 9999.
    uavParam.turnbackHeight = 7;
    uavParam.limitAlt = 65000;
    uavParam.protectVolt1 = 10000;
    uavParam.iocFunctionMiddle = 0;
    uavParam.iocFunctionRight = 0;
    uavParam.motorIdel = 4;
    uavParam.failType = 0;
    const QByteArray before = blockBytes();
    // Requests are cleared right before the refresh, so that an upload seen afterwards can come
    // from nothing else.
    link->forgetRequests();
    page->updateParameterInfo();
    QCOMPARE(blockBytes(), before);
    QVERIFY(!link->uploadRequested());
    for (const char *name : spinBoxNames) {
        const QString sheet = w<QWidget>(name)->styleSheet();
        QVERIFY2(sheet == cleanSpin || sheet == cleanDouble, name);
    }
}

void tst_AdvanceSettingPage::spinBoxEditsWaitForReturn_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("stored");

    QTest::newRow("go-home altitude") << "spinBoxGoHomeAlt" << "250" << "turnbackHeight" << 250;
    QTest::newRow("calibration voltage") << "doubleSpinBoxCalibVoltage" << "12.34" << "lossVolt" << 1234;
    // Whole hundredths the box shows, though v * 100 falls just short of them in binary floating point.
    QTest::newRow("first level 18.40") << "doubleSpinBoxFirstLevelVoltage" << "18.4" << "protectVolt1" << 1840;
    // 0.29 * 100 gives 28.999999999999996 as a double. Plain truncation would store 28, so the
    // conversion has to round.
    QTest::newRow("second level 0.29") << "doubleSpinBoxSecondLevelVoltage" << "0.29" << "protectVolt2" << 29;
    QTest::newRow("second level 14.70") << "doubleSpinBoxSecondLevelVoltage" << "14.7" << "protectVolt2" << 1470;
    // 59999 lies above 32767, so the row would also fail if the value passed through a signed
    // 16-bit number on its way to the block.
    QTest::newRow("altitude limit") << "doubleSpinBoxAltitudeLimit" << "59999" << "limitAlt" << 59999;
    QTest::newRow("distance limit") << "doubleSpinBoxDistanceLimit" << "1500" << "limitRadius" << 1500;
}

// Follows one edit through its states: typed, it is in the block and the box turns yellow with no
// upload; Return requests the upload while the box stays yellow; the link's report of success
// turns it white.
void tst_AdvanceSettingPage::spinBoxEditsWaitForReturn()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(int, stored);

    fillBaseline();
    page->updateParameterInfo();
    // A widget on a hidden tab cannot take the focus that typeInto() asks for, so the tab is
    // derived from the name. A voltage box has "Volt" in its name, a limit box has "Limit", and
    // the go-home altitude is on the fail-safe tab.
    page->setCurrentTab(box.contains(QLatin1String("Volt")) ? AdvanceSettingPage::VoltageTab
                        : box.contains(QLatin1String("Limit")) ? AdvanceSettingPage::LimitsTab
                                                               : AdvanceSettingPage::FailSafeTab);
    auto *spin = w<QAbstractSpinBox>(qPrintable(box));
    const bool integer = qobject_cast<QSpinBox *>(spin) != nullptr;
    link->forgetRequests();

    typeInto(spin, typed);
    QCOMPARE(fieldValue(qPrintable(field)), stored);
    QCOMPARE(spin->styleSheet(), integer ? editedSpin : editedDouble);
    QVERIFY(!link->uploadRequested());

    // Return would normally make a spin box emit editingFinished. A count of zero shows that the
    // page takes the key before the box sees it.
    QSignalSpy finished(spin, &QAbstractSpinBox::editingFinished);
    QTest::keyClick(spin, Qt::Key_Return);
    QVERIFY(link->uploadRequested());
    QCOMPARE(finished.count(), 0);
    // Asking for the upload is not enough to clear the mark, since the controller does not have
    // the value yet.
    QCOMPARE(spin->styleSheet(), integer ? editedSpin : editedDouble);

    // The link reports the completed upload through a queued connection.
    Q_EMIT link->parametersUploadedOk();
    QTRY_COMPARE(spin->styleSheet(), integer ? cleanSpin : cleanDouble);
    QCOMPARE(fieldValue(qPrintable(field)), stored);
}

// Enter on the keypad uploads too, from a white box as well, and the box never gets the key.
void tst_AdvanceSettingPage::enterUploadsWithoutTheBoxSeeingIt()
{
    // Nothing is typed first, so the boxes are still white; the key alone has to cause the upload.
    // The key goes straight to each box, so no tab is opened.
    for (const char *name : spinBoxNames) {
        auto *spin = w<QAbstractSpinBox>(name);
        link->forgetRequests();
        QSignalSpy finished(spin, &QAbstractSpinBox::editingFinished);
        QTest::keyClick(spin, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY2(link->uploadRequested(), name);
        QCOMPARE(finished.count(), 0);
    }
    // Any other key is the box's own.
    auto *alt = w<QSpinBox>("spinBoxGoHomeAlt");
    // The loop has left an upload request behind, which would otherwise hide whether Up causes
    // one.
    link->forgetRequests();
    QTest::keyClick(alt, Qt::Key_Up);
    QVERIFY(!link->uploadRequested());
    // Up did reach the box: it moved one step from its minimum of 20.
    QCOMPARE(alt->value(), 21);
}

// Both levels are in hundredths of a volt, and the index skips the empty first entry. For 4S, 1470
// and 1400 mean 14.70 V and 14.00 V.
void tst_AdvanceSettingPage::batteryPresets_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");

    QTest::newRow("2S") << 1 << 730 << 700;
    QTest::newRow("3S") << 2 << 1100 << 1050;
    QTest::newRow("4S") << 3 << 1470 << 1400;
    QTest::newRow("5S") << 4 << 1840 << 1750;
    QTest::newRow("6S") << 5 << 2200 << 2100;
}

// A preset fills both levels and uploads at once, without Return.
void tst_AdvanceSettingPage::batteryPresets()
{
    QFETCH(int, index);
    QFETCH(int, first);
    QFETCH(int, second);

    fillBaseline();
    page->updateParameterInfo();
    link->forgetRequests();
    auto *presets = w<QComboBox>("comboBoxVoltageRecommandSettings");
    // Changing the index from code is enough to trigger the page. It has to be a real change, as a
    // combo box signals nothing when it is set to the index it already has.
    presets->setCurrentIndex(index);
    QCOMPARE(int(uavParam.protectVolt1), first);
    QCOMPARE(int(uavParam.protectVolt2), second);
    QCOMPARE(w<QDoubleSpinBox>("doubleSpinBoxFirstLevelVoltage")->text(), QString::number(first / 100.0, 'f', 2) + QLatin1Char('V'));
    QCOMPARE(w<QDoubleSpinBox>("doubleSpinBoxSecondLevelVoltage")->text(), QString::number(second / 100.0, 'f', 2) + QLatin1Char('V'));
    // The box turns yellow although the user typed nothing: the new level is in the block and its
    // upload is requested but not reported complete.
    QCOMPARE(w<QWidget>("doubleSpinBoxFirstLevelVoltage")->styleSheet(), editedDouble);
    QVERIFY(link->uploadRequested());

    // The empty entry stores nothing but still uploads the block.
    const QByteArray before = blockBytes();
    link->forgetRequests();
    // Leaving the preset entry is again a change of index, so the page reacts. The bytes must stay
    // equal, which means that the levels of the last preset remain.
    presets->setCurrentIndex(0);
    QCOMPARE(blockBytes(), before);
    QVERIFY(link->uploadRequested());
}

// Starts both boxes on the "Invalid Param!" entry and leaves it as a user would. The entry must
// disappear once a real function is chosen, and the choice must be stored and uploaded at once.
void tst_AdvanceSettingPage::iocInvalidEntry()
{
    fillBaseline();
    uavParam.iocFunctionMiddle = 0;
    uavParam.iocFunctionRight = 0;
    page->updateParameterInfo();
    page->setCurrentTab(AdvanceSettingPage::IocTab);

    const struct
    {
        const char *box;
        quint8 *field;
        int chosen;
        int stored;
    } cases[] = {{"comboBoxIOCMiddle", &uavParam.iocFunctionMiddle, 0, IocFunction::CourseLock},
                 {"comboBoxIOCRight", &uavParam.iocFunctionRight, 1, IocFunction::HomeLock}};
    for (const auto &c : cases) {
        auto *box = w<QComboBox>(c.box);
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentText(), QStringLiteral("Invalid Param!"));
        link->forgetRequests();
        // The user picks from the list with the keyboard.
        box->setFocus();
        // The extra entry is the last of three, index 2. Home goes from there to index 0, Up to
        // index 1.
        QTest::keyClick(box, c.chosen == 0 ? Qt::Key_Home : Qt::Key_Up);
        QCOMPARE(box->currentIndex(), c.chosen);
        QCOMPARE(int(*c.field), c.stored);
        QVERIFY(link->uploadRequested());
        // The extra entry lies behind the two real ones, so its removal does not shift the index
        // just chosen.
        QCOMPARE(box->count(), 2);
    }
    // The other function of each box.
    link->forgetRequests();
    // The same function sits at different positions: Point of Interest is index 1 in the middle
    // box and index 0 in the right one. The index can therefore not be stored as it is.
    w<QComboBox>("comboBoxIOCMiddle")->setCurrentIndex(1);
    QCOMPARE(int(uavParam.iocFunctionMiddle), int(IocFunction::PointOfInterest));
    w<QComboBox>("comboBoxIOCRight")->setCurrentIndex(0);
    QCOMPARE(int(uavParam.iocFunctionRight), int(IocFunction::PointOfInterest));
    QVERIFY(link->uploadRequested());
}

void tst_AdvanceSettingPage::liveSwitchZones_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("lit");  // empty: no indicator lit

    // One entry for each three-position switch. An empty name marks a position that has no
    // indicator, such as the middle of the go-home and gear switches.
    const struct
    {
        const char *name;
        int tab;
        int function;
        const char *slider;
        const char *low;
        const char *middle;
        const char *high;
    } switches[] = {
        {"go-home", AdvanceSettingPage::FailSafeTab, RcFunction::GoHome, "horizontalSliderGoHomeAdvanced",
         "labelGoHomeStart", "", "labelGoHomeStandby"},
        {"ioc", AdvanceSettingPage::IocTab, RcFunction::Ioc, "horizontalSliderIOCAdvanced", "comboBoxIOCLeft",
         "comboBoxIOCMiddle", "comboBoxIOCRight"},
        {"gear", AdvanceSettingPage::GearTab, RcFunction::Gear, "horizontalSliderGearAdvanced", "labelGearUp", "",
         "labelGearDown"},
    };
    // The values stand on both sides of each border: -34 is still low and -33 is middle, 33 is
    // still middle and 34 is high. The ends of the 8-bit range, -128 and 127, check that the
    // slider stops at -100 and 100.
    const struct
    {
        int value;
        int shown;
        int third;  // 0 low, 1 middle, 2 high
    } values[] = {{-128, -100, 0}, {-101, -100, 0}, {-34, -34, 0}, {-33, -33, 1}, {0, 0, 1},
                  {33, 33, 1},     {34, 34, 2},     {100, 100, 2}, {127, 100, 2}};
    for (const auto &s : switches) {
        for (const auto &v : values) {
            const char *lit = v.third == 0 ? s.low : v.third == 1 ? s.middle : s.high;
            QTest::addRow("%s %d", s.name, v.value)
                << s.tab << s.function << s.slider << v.value << v.shown << QString::fromLatin1(lit);
        }
    }
}

// The slider follows the channel within -100..100; the indicator of the channel's third is lit, and only it.
void tst_AdvanceSettingPage::liveSwitchZones()
{
    QFETCH(int, tab);
    QFETCH(int, function);
    QFETCH(QString, slider);
    QFETCH(int, value);
    QFETCH(int, shown);
    QFETCH(QString, lit);

    // The indicators of all three switches are checked in each row, so lighting one that belongs
    // to another switch fails too. When `lit` is empty no name matches it, and all of them must be
    // dark.
    const QStringList indicators = {
        QStringLiteral("labelGoHomeStart"), QStringLiteral("labelGoHomeStandby"), QStringLiteral("comboBoxIOCLeft"),
        QStringLiteral("comboBoxIOCMiddle"), QStringLiteral("comboBoxIOCRight"), QStringLiteral("labelGearUp"),
        QStringLiteral("labelGearDown")};
    // A lit combo box keeps its sheet except for one background colour, so the expected text is
    // made from the box's own sheet. If the pattern stopped matching, this would equal the unlit
    // sheet, and the test would fail because dark boxes would count as lit.
    const QString litCombo = w<QComboBox>("comboBoxIOCMiddle")->styleSheet().replace(
        QRegularExpression(QStringLiteral("QComboBox:!editable, QComboBox::drop-down:editable \\{background: [^;]*;\\}")),
        QStringLiteral("QComboBox:!editable, QComboBox::drop-down:editable {background: #00bb00;}"));

    page->setCurrentTab(tab);
    // Start from a channel far from this case, so the zone changes.
    g_rc_channel[function] = value > 0 ? -100 : 100;
    page->updateTelemetryInfo();
    g_rc_channel[function] = qint8(value);
    page->updateTelemetryInfo();

    QCOMPARE(w<QSlider>(qPrintable(slider))->value(), shown);
    for (const QString &name : indicators) {
        auto *indicator = w<QWidget>(qPrintable(name));
        const bool isLit = indicator->styleSheet() == litLabel || indicator->styleSheet() == litCombo;
        QVERIFY2(isLit == (name == lit), qPrintable(name));
    }
}

// The label gets a colour the page does not use. If it survives an update in the same zone, the
// page did not set the style again.
void tst_AdvanceSettingPage::zoneIndicatorsRestyledOnlyOnChange()
{
    page->setCurrentTab(AdvanceSettingPage::GearTab);
    g_rc_channel[RcFunction::Gear] = 60;
    page->updateTelemetryInfo();
    auto *down = w<QLabel>("labelGearDown");
    QCOMPARE(down->styleSheet(), litLabel);
    down->setStyleSheet(QStringLiteral("background:#123456"));
    // 60 and 90 both lie in the high third, so the slider moves but the indicator must be left
    // alone.
    g_rc_channel[RcFunction::Gear] = 90;
    page->updateTelemetryInfo();
    QCOMPARE(down->styleSheet(), QStringLiteral("background:#123456"));
    QCOMPARE(w<QSlider>("horizontalSliderGearAdvanced")->value(), 90);
    // Back to the middle: the lit cell goes out, the middle cell keeps its own look.
    const QString middle = w<QLabel>("label_34")->styleSheet();
    g_rc_channel[RcFunction::Gear] = 0;
    page->updateTelemetryInfo();
    QVERIFY(down->styleSheet().contains(QLatin1String("#DDDDDD")));
    QCOMPARE(w<QLabel>("label_34")->styleSheet(), middle);
}

void tst_AdvanceSettingPage::liveValuesOnlyOnTheirTab()
{
    // All of these differ from the form's starting values, so an update that reached a hidden tab
    // would show as a moved slider, a voltage text or a lit label.
    g_rc_channel[RcFunction::GoHome] = -70;
    g_rc_channel[RcFunction::Ioc] = 70;
    g_rc_channel[RcFunction::Gear] = -70;
    g_voltage = 1111;
    for (int tab : {int(AdvanceSettingPage::MotorTab), int(AdvanceSettingPage::LimitsTab)}) {
        page->setCurrentTab(tab);
        page->updateTelemetryInfo();
    }
    QCOMPARE(w<QSlider>("horizontalSliderGoHomeAdvanced")->value(), 0);
    QCOMPARE(w<QSlider>("horizontalSliderIOCAdvanced")->value(), 0);
    QCOMPARE(w<QSlider>("horizontalSliderGearAdvanced")->value(), 0);
    QCOMPARE(w<QLineEdit>("lineEditCurrentVoltage")->text(), QString());
    QVERIFY(w<QLabel>("labelGoHomeStart")->styleSheet() != litLabel);

    page->setCurrentTab(AdvanceSettingPage::IocTab);
    // The other channels are still set, yet just the slider of the open tab follows; go-home stays
    // at 0 although its channel is at -70.
    page->updateTelemetryInfo();
    QCOMPARE(w<QSlider>("horizontalSliderIOCAdvanced")->value(), 70);
    QCOMPARE(w<QSlider>("horizontalSliderGoHomeAdvanced")->value(), 0);
}

void tst_AdvanceSettingPage::liveVoltage()
{
    page->setCurrentTab(AdvanceSettingPage::VoltageTab);
    const struct
    {
        // The voltage is signed. For -5 the whole volts are 0, which carries no sign, so a text
        // put together from quotient and remainder could lose the minus. The last two cases are
        // the ends of the 16-bit range.
        qint16 raw;
        const char *shown;
    } cases[] = {{1260, "12.60V"}, {-5, "-0.05V"}, {0, "0.00V"}, {32767, "327.67V"}, {-32768, "-327.68V"}};
    for (const auto &c : cases) {
        g_voltage = c.raw;
        page->updateTelemetryInfo();
        QCOMPARE(w<QLineEdit>("lineEditCurrentVoltage")->text(), QLatin1String(c.shown));
    }
}

void tst_AdvanceSettingPage::helpFollowsTheMouse()
{
    // Help files are looked up below the current directory, so the test has to run where `doc`
    // lies.
    const QString docs = QDir::currentPath() + QStringLiteral("/doc/en_US/");
    auto page_ = [&](const char *file) { return QUrl::fromLocalFile(docs + QLatin1String(file)); };
    auto *pane = w<HelpPane>("webViewVoltage");
    auto *battery = w<QGroupBox>("groupBoxVoltage");
    auto *first = w<QGroupBox>("groupBoxFirstLevelProtection");
    page->setCurrentTab(AdvanceSettingPage::VoltageTab);
    QCOMPARE(pane->url(), page_("Voltage.html"));
    QVERIFY(!pane->toPlainText().isEmpty());
    // Created after the tab was opened, so the loading of the general page is not counted.
    QSignalSpy loads(pane, &QTextBrowser::sourceChanged);

    // The border strip shows the general page; right after construction it is already shown.
    moveMouse(battery, QPoint(5, 40));
    // The general page is already shown, so going over the border strip must not load it again.
    QCOMPARE(loads.count(), 0);
    // Strictly inside the 10-pixel strip: a topic page, loaded once however the mouse moves within.
    moveMouse(battery, QPoint(11, 11));
    QCOMPARE(pane->url(), page_("Voltage_Battery.html"));
    moveMouse(battery, QPoint(60, 30));
    QCOMPARE(loads.count(), 1);
    const int w_ = battery->width(), h = battery->height();
    // A position exactly 10 pixels from a side still belongs to the strip; 11 pixels is inside.
    // Each round enters the box first, so that the general page can only come from the move to the
    // edge.
    for (const QPoint edge : {QPoint(10, 30), QPoint(w_ - 10, 30), QPoint(30, 10), QPoint(30, h - 10)}) {
        moveMouse(battery, QPoint(30, 30));
        QCOMPARE(pane->url(), page_("Voltage_Battery.html"));
        moveMouse(battery, edge);
        QCOMPARE(pane->url(), page_("Voltage.html"));
    }
    moveMouse(battery, QPoint(w_ - 11, h - 11));
    QCOMPARE(pane->url(), page_("Voltage_Battery.html"));
    // From one group box straight into the next: the next topic, no general page between.
    loads.clear();
    moveMouse(first, QPoint(40, 40));
    QCOMPARE(pane->url(), page_("Voltage_FirstLevelProtection.html"));
    QCOMPARE(loads.count(), 1);

    // Each tab keeps its own topic: the Limits pane is still on its general page, and goes to its topics.
    auto *limits = w<HelpPane>("webViewLimit");
    QCOMPARE(limits->url(), QUrl::fromLocalFile(docs + QStringLiteral("limits.html")));
    page->setCurrentTab(AdvanceSettingPage::LimitsTab);
    moveMouse(w<QGroupBox>("groupBoxForbidenAeraLimit"), QPoint(30, 20));
    QCOMPARE(limits->url(), page_("Restrictions_ForbidArea.html"));
    // The voltage pane keeps its topic while another tab is in use.
    QCOMPARE(pane->url(), page_("Voltage_FirstLevelProtection.html"));

    // A move over a control inside a group box reaches the group box too.
    page->setCurrentTab(AdvanceSettingPage::FailSafeTab);
    auto *hover = w<QWidget>("radioButtonHover");
    QTest::mouseMove(hover, QPoint(hover->width() / 2, hover->height() / 2));
    QTRY_COMPARE(w<HelpPane>("webViewFailSafe")->url(), page_("FailSafe_EnhancedFailedSafeMethods.html"));
}

// Every help page the page names exists in both languages, and each pane shows its tab's general page.
void tst_AdvanceSettingPage::helpPagesInBothLanguages()
{
    // The list is kept by hand: a topic added to the page has to be added here to be checked.
    // Names differ in upper and lower case, as in limits.html and gear.html, which matters on file
    // systems that tell them apart.
    const char *const files[] = {
        "Motor.html", "Motor_MotorIdleSpeed.html", "FailSafe.html", "FailSafe_EnhancedFailedSafeMethods.html",
        "gh_heading.html", "FailSafe_GoHomeSwitch.html", "IOC.html", "IOC_IntelligentOrientationControl.html",
        "Voltage.html", "Voltage_Battery.html", "Voltage_FirstLevelProtection.html",
        "Voltage_SecondLevelProtection.html", "limits.html", "Restrictions_HeightLimit.html",
        "Restrictions_RadiusLimit.html", "Restrictions_ForbidArea.html", "gear.html"};
    for (const char *lang : {"en_US", "zh_CN"}) {
        for (const char *file : files) {
            const QString path = QStringLiteral("doc/%1/%2").arg(QLatin1String(lang), QLatin1String(file));
            // The size check catches a file that exists but holds next to nothing.
            QVERIFY2(QFileInfo(path).isFile() && QFileInfo(path).size() > 100, qPrintable(path));
        }
    }
    const struct
    {
        const char *pane;
        const char *file;
    } panes[] = {{"webViewMotor", "Motor.html"}, {"webViewFailSafe", "FailSafe.html"}, {"webViewIOC", "IOC.html"},
                 {"webViewVoltage", "Voltage.html"}, {"webViewLimit", "limits.html"}, {"webViewGear", "gear.html"}};
    for (const auto &p : panes) {
        auto *pane = w<HelpPane>(p.pane);
        // Only the file name is compared here; the language folder is checked in
        // helpFollowsTheMouse() and chinese().
        QCOMPARE(pane->url().fileName(), QLatin1String(p.file));
        QVERIFY2(!pane->toPlainText().isEmpty(), p.pane);
    }
}

// Walks through a successful calibration: the click puts the voltage in the block and requests an
// upload, the command waits with the button disabled, and the reported upload releases both. The
// order matters because the controller calibrates against the voltage it holds when the command
// arrives.
void tst_AdvanceSettingPage::calibrationWaitsForItsUpload()
{
    fillBaseline();
    page->updateParameterInfo();
    page->setCurrentTab(AdvanceSettingPage::VoltageTab);
    auto *calibrate = w<QPushButton>("pushButtonCalibration");
    w<QDoubleSpinBox>("doubleSpinBoxCalibVoltage")->setValue(12.6);
    // Clears earlier requests, so that the upload seen below was caused by the click.
    link->forgetRequests();

    userClick(calibrate);
    QVERIFY(!calibrate->isEnabled());
    QCOMPARE(int(uavParam.lossVolt), 1260);
    QVERIFY(link->uploadRequested());
    QCOMPARE(int(link->command()), int(LinkCommand::Idle));

    // A refresh (a page change, say) is no upload: the command still waits, the button stays disabled.
    page->updateParameterInfo();
    QCOMPARE(int(link->command()), int(LinkCommand::Idle));
    QVERIFY(!calibrate->isEnabled());

    Q_EMIT link->parametersUploadedOk();
    QTRY_COMPARE(int(link->command()), int(LinkCommand::CalibVoltage));
    // Checked without waiting: by the time the command is seen, the button must be enabled as
    // well.
    QVERIFY(calibrate->isEnabled());

    // Sent once: the next upload is only an upload.
    link->forgetRequests();
    Q_EMIT link->parametersUploadedOk();
    // The signal reaches the page through the event loop, so time is given for a second command to
    // appear. Without the wait the check would pass before the page had heard of the upload.
    QTest::qWait(20);
    QCOMPARE(int(link->command()), int(LinkCommand::Idle));
}

void tst_AdvanceSettingPage::calibrationGivenUpWithoutUpload()
{
    // Shortened before the click that starts the wait, so the test reaches the deadline without
    // the usual 5 seconds. No upload is reported, so the timer alone can enable the button.
    w<QTimer>("calibVoltTimer")->setInterval(200);
    auto *calibrate = w<QPushButton>("pushButtonCalibration");
    userClick(calibrate);
    QVERIFY(!calibrate->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(calibrate->isEnabled(), 20000);
    QCOMPARE(int(link->command()), int(LinkCommand::Idle));
    // The late upload no longer starts it.
    Q_EMIT link->parametersUploadedOk();
    QTest::qWait(20);
    QCOMPARE(int(link->command()), int(LinkCommand::Idle));
}

// A download replaced the block before the upload got through: the controller never got the voltage, so it
// is not told to calibrate against it.
void tst_AdvanceSettingPage::calibrationDroppedWhenTheBlockWasReplaced()
{
    fillBaseline();
    page->updateParameterInfo();
    w<QDoubleSpinBox>("doubleSpinBoxCalibVoltage")->setValue(11.1);
    auto *calibrate = w<QPushButton>("pushButtonCalibration");
    userClick(calibrate);
    // The click has stored the new voltage; the next lines play a download that puts 12.00 V in
    // its place.
    QCOMPARE(int(uavParam.lossVolt), 1110);
    uavParam.lossVolt = 1200;
    page->updateParameterInfo();
    Q_EMIT link->parametersUploadedOk();
    // The button must come back in any case. The limit is well above the timer's 5 seconds, so the
    // check holds whether the report or the deadline ends the wait.
    QTRY_VERIFY_WITH_TIMEOUT(calibrate->isEnabled(), 20000);
    QCOMPARE(int(link->command()), int(LinkCommand::Idle));
}

// A calibration started soon after another one gets its whole time: the earlier click's deadline does not
// give it up.
void tst_AdvanceSettingPage::eachCalibrationHasItsFullTime()
{
    constexpr int interval = 1000;
    w<QTimer>("calibVoltTimer")->setInterval(interval);
    auto *calibrate = w<QPushButton>("pushButtonCalibration");
    userClick(calibrate);
    // Ends the first calibration early, long before its deadline of 1000 ms.
    Q_EMIT link->parametersUploadedOk();
    QTRY_VERIFY_WITH_TIMEOUT(calibrate->isEnabled(), 20000);
    // Now 600 ms have gone by. If the first deadline were still running, it would strike about 400
    // ms after the second click, well below the 900 ms required at the end.
    QTest::qWait(interval * 6 / 10);

    link->forgetRequests();
    QElapsedTimer sinceSecond;
    userClick(calibrate);
    sinceSecond.start();
    QTRY_VERIFY_WITH_TIMEOUT(calibrate->isEnabled(), 20000);
    // A tenth of the interval is allowed for, because the clock starts just after the click and
    // ordinary Qt timers may fire slightly early.
    QVERIFY2(sinceSecond.elapsed() >= interval * 9 / 10, qPrintable(QString::number(sinceSecond.elapsed())));
}

void tst_AdvanceSettingPage::setCurrentTab()
{
    auto *tabs = w<QTabWidget>("tabWidget");
    for (int i = 0; i < 6; ++i) {
        page->setCurrentTab(i);
        QCOMPARE(tabs->currentIndex(), i);
    }
    // The loop has ended on tab 5. An index just outside either end must leave that tab open.
    page->setCurrentTab(-1);
    QCOMPARE(tabs->currentIndex(), 5);
    page->setCurrentTab(6);
    QCOMPARE(tabs->currentIndex(), 5);
}

// In Chinese the page shows the translated texts, the Chinese help pages and the Chinese fail-safe pictures.
void tst_AdvanceSettingPage::chinese()
{
    // The English page from init() goes first: translator and language have to be in place while
    // the form is built. The translation file is found relative to the current directory, like the
    // help pages.
    page.reset();
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("language/QuellanRidorIdiruAssistant_zh.qm")));
    QCoreApplication::installTranslator(&translator);
    g_language = Language::Chinese;
    makePage();

    auto *tabs = w<QTabWidget>("tabWidget");
    QCOMPARE(tabs->tabText(0), QStringLiteral(" 电机 "));
    QCOMPARE(w<QGroupBox>("groupBoxIOC")->title(), QStringLiteral("智能航向控制"));
    QCOMPARE(w<QAbstractButton>("radioButtonSafeGuard1Function2")->text(), QStringLiteral("LED 报警并返航降落"));
    QCOMPARE(w<QComboBox>("comboBoxIOCRight")->itemText(1), QStringLiteral("返航点锁定"));
    QCOMPARE(w<HelpPane>("webViewGear")->url(),
             QUrl::fromLocalFile(QDir::currentPath() + QStringLiteral("/doc/zh_CN/gear.html")));
    QVERIFY(!w<HelpPane>("webViewGear")->toPlainText().isEmpty());

    auto *picture = w<QLabel>("labelFailsafeImage");
    // No refresh has taken place yet, so this is the picture the form starts with, already in
    // Chinese.
    QCOMPARE(pictureOf(picture), resourcePicture("://images/GoHomeHover_zh.png"));
    fillBaseline();
    uavParam.iocFunctionMiddle = 0;
    page->updateParameterInfo();
    QCOMPARE(pictureOf(picture), resourcePicture("://images/GoHomeAlt_zh.png"));
    QCOMPARE(w<QComboBox>("comboBoxIOCMiddle")->currentText(), QStringLiteral("参数无效！"));
    // Taken out before the local translator goes out of scope. The click that follows still gives
    // a Chinese picture, since g_language has not changed; init() sets it back for the next test.
    QCoreApplication::removeTranslator(&translator);

    // The user's choice changes the picture as the refresh does.
    userClick(w<QWidget>("radioButtonHover"));
    QCOMPARE(pictureOf(picture), resourcePicture("://images/GoHomeHover_zh.png"));
}

QTEST_MAIN(tst_AdvanceSettingPage)
#include "tst_advancesettingpage.moc"
