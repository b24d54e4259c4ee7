// The summary page against the simulated controller: the value tables (values outside their sets shown as
// unknown), the live voltage and channels, the groove pictures by language.

#include "AssistantTestSupport.h"
#include "Language.h"
#include "SimProcess.h"
#include "ViewPage.h"
#include "Vexlink.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QtTest>

namespace {

// Writes straight into the global uavParam, so a page shows the value only after its next
// updateParameterInfo(). An unknown name fails the test and returns before the null field is
// dereferenced.
void setField(const char *name, int value)
{
    const UavParamField *field = uavParamFieldByName(name);
    QVERIFY2(field, name);
    setUavParamFieldValue(uavParam, *field, value);
}

// A missing label yields a text such as "<no labelTextIMUX>", so the comparison in the caller
// fails with the name in its message instead of crashing on a null pointer.
QString labelText(ViewPage &page, const QString &name)
{
    auto *label = page.findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// Object names as findChild() looks them up. A label renamed in the form has to be renamed here
// and in the row tables below as well.
const char *const ValueLabels[] = {
    "labelTextIMUOrientation", "labelTextIMUX", "labelTextIMUY", "labelTextIMUZ", "labelTextGPSX",
    "labelTextGPSY", "labelTextGPSZ", "labelTextModelType", "labelTextReceiverType", "labelTextBasicPitch",
    "labelTextBasicRoll", "labelTextBasicYaw", "labelTextBasicVertical", "labelTextChannelMapping",
    "labelTextAttitudePitch", "labelTextAttitudeRoll", "labelTextAttitudeVertical", "labelTextMotorIdleSpeed",
    "labelTextFailSafeMethods", "labelTextGoHomeHeading", "labelTextGoHomeSwitch",
    "labelTextIntelligentOrientationControl", "labelTextCurrentVoltage", "labelTextFirstLevelProtection",
    "labelTextSecondLevelProtection",
};

} // namespace

// The tests share one simulator process and one connected link, set up in initTestCase(), and the
// global uavParam. Those that change uavParam begin by copying `downloaded` back into it, so their
// rows do not depend on the order they run in. Each test builds its own ViewPage, so no label text
// carries over from another row.
class tst_ViewPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void formBeforeAnyConnection();
    void valueTexts_data();
    void valueTexts();
    void valuesOutsideTheirSets();
    void liveVoltageAndChannels_data();
    void liveVoltageAndChannels();
    void grooveByLanguage_data();
    void grooveByLanguage();

private:
    SimProcess *sim = nullptr;
    Vexlink *link = nullptr;
    // The parameter block as first read from the simulator, and the baseline every changed field
    // is laid over.
    UavParamBlock downloaded = {};
};

// The order matters: the simulator must be running before the link can connect, and uavParam is
// worth copying only after the connection has succeeded. If a check fails here, Qt Test runs none
// of the test functions, so they may use `sim` and `link` without testing them.
void tst_ViewPage::initTestCase()
{
    sim = new SimProcess({QStringLiteral("--quiet")});
    QVERIFY(sim->isRunning());
    link = Vexlink::createClass();
    QVERIFY(AssistantTest::connectToSim(link, *sim));
    downloaded = uavParam;
}

// The reverse of the setup: the link goes while the simulator it talks to is still there.
void tst_ViewPage::cleanupTestCase()
{
    Vexlink::destroyClass(link);
    delete sim;
}

void tst_ViewPage::formBeforeAnyConnection()
{
    Vexlink *idle = Vexlink::createClass();
    ViewPage page(nullptr, idle);
    // Both refreshes run on a link that was never connected. They must leave the placeholders in
    // place: NONE for the texts checked below, 0 for the numbers.
    page.updateParameterInfo();
    page.updateTelemetryInfo();
    QCOMPARE(page.size(), QSize(840, 425));
    for (const char *name : ValueLabels) {
        auto *label = page.findChild<QLabel *>(QLatin1String(name));
        // inherits() compares the class name at run time, so this also fails if the form falls
        // back to a plain QLabel under the same object name.
        QVERIFY2(label && label->inherits("ClickedLabel"), name);
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    }
    QCOMPARE(labelText(page, QStringLiteral("labelTextModelType")), QStringLiteral("NONE"));
    QCOMPARE(labelText(page, QStringLiteral("labelTextCurrentVoltage")), QStringLiteral("NONE"));
    QCOMPARE(labelText(page, QStringLiteral("labelTextIMUX")), QStringLiteral("0"));
    QCOMPARE(labelText(page, QStringLiteral("labelTextBasicPitch")), QStringLiteral("0"));
    for (const char *ch : {"CHA", "CHE", "CHT", "CHR", "CHU"}) {
        auto *slider = page.findChild<QSlider *>(QStringLiteral("horizontalSlider") + QLatin1String(ch));
        auto *edit = page.findChild<QLineEdit *>(QStringLiteral("lineEdit") + QLatin1String(ch));
        QVERIFY(slider && edit);
        // The channel displays are output only: the slider is disabled and the edit read-only. The
        // range of -100 to 100 is what liveVoltageAndChannels() relies on when it expects larger
        // values to stop at the ends.
        QVERIFY(!slider->isEnabled());
        QCOMPARE(slider->minimum(), -100);
        QCOMPARE(slider->maximum(), 100);
        QCOMPARE(slider->value(), 0);
        QCOMPARE(edit->text(), QStringLiteral("0"));
        QVERIFY(edit->isReadOnly());
    }
    Vexlink::destroyClass(idle);
}

void tst_ViewPage::valueTexts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // Each row sets one field and names the label that must change. For the switches only 1 means
    // ON; 0, 2 and 255 all give OFF, never an unknown text. The IMU and GPS distances are shown as
    // a tenth of the stored number, cut towards zero: -15 gives -1, -5 gives 0 and -32768 gives
    // -3276. Rounding, or a floor division, would break these rows.
    const struct
    {
        const char *field;
        int value;
        const char *label;
        // The protection voltages are stored in hundredths and shown without trailing zeros: 1100
        // becomes 11, 1050 becomes 10.5 and 5 becomes 0.05. The live voltage is formatted
        // differently, always with two decimals.
        const char *text;
    } rows[] = {
        {"modelType", 11, "labelTextModelType", "Quad-rotor I"},
        {"modelType", 12, "labelTextModelType", "Quad-rotor X"},
        {"modelType", 13, "labelTextModelType", "Hexa-rotor I"},
        {"modelType", 14, "labelTextModelType", "Hexa-rotor V"},
        {"modelType", 15, "labelTextModelType", "Hexa-rotor IY"},
        {"modelType", 16, "labelTextModelType", "Hexa-rotor Y"},
        {"modelType", 17, "labelTextModelType", "Octo-rotor X"},
        {"modelType", 18, "labelTextModelType", "Octo-rotor I"},
        {"modelType", 19, "labelTextModelType", "Octo-rotor V"},
        {"installation", 1, "labelTextIMUOrientation", "Left"},
        {"installation", 11, "labelTextIMUOrientation", "Right"},
        {"installation", 17, "labelTextIMUOrientation", "Forward"},
        {"installation", 21, "labelTextIMUOrientation", "Backward"},
        {"receiverType", 0, "labelTextReceiverType", "Convention"},
        {"receiverType", 1, "labelTextReceiverType", "SBUS"},
        {"receiverType", 2, "labelTextReceiverType", "DSM2-1"},
        {"receiverType", 3, "labelTextReceiverType", "DSM2-2"},
        {"receiverType", 4, "labelTextReceiverType", "DSMJ"},
        {"receiverType", 5, "labelTextReceiverType", "DSMX-1"},
        {"receiverType", 6, "labelTextReceiverType", "DSMX-2"},
        {"motorIdel", 1, "labelTextMotorIdleSpeed", "Lowest"},
        {"motorIdel", 2, "labelTextMotorIdleSpeed", "Lower"},
        {"motorIdel", 3, "labelTextMotorIdleSpeed", "Recommanded"},
        {"motorIdel", 4, "labelTextMotorIdleSpeed", "Higher"},
        {"motorIdel", 5, "labelTextMotorIdleSpeed", "Highest"},
        {"failType", 0, "labelTextFailSafeMethods", "Hover"},
        {"failType", 1, "labelTextFailSafeMethods", "Go-Home"},
        {"goHomeHeading", 1, "labelTextGoHomeHeading", "Towards"},
        {"goHomeHeading", 2, "labelTextGoHomeHeading", "Backwards"},
        {"goHomeEnable", 1, "labelTextGoHomeSwitch", "ON"},
        {"goHomeEnable", 0, "labelTextGoHomeSwitch", "OFF"},
        {"goHomeEnable", 2, "labelTextGoHomeSwitch", "OFF"},
        {"iocEnable", 1, "labelTextIntelligentOrientationControl", "ON"},
        {"iocEnable", 255, "labelTextIntelligentOrientationControl", "OFF"},
        {"imuDistX", -15, "labelTextIMUX", "-1"},
        {"imuDistX", 15, "labelTextIMUX", "1"},
        {"imuDistX", -5, "labelTextIMUX", "0"},
        {"imuDistX", 2000, "labelTextIMUX", "200"},
        {"imuDistY", -32768, "labelTextIMUY", "-3276"},
        {"imuDistZ", 99, "labelTextIMUZ", "9"},
        {"gpsDistX", -150, "labelTextGPSX", "-15"},
        {"gpsDistY", 32767, "labelTextGPSY", "3276"},
        {"gpsDistZ", 150, "labelTextGPSZ", "15"},
        {"protectVolt1", 1100, "labelTextFirstLevelProtection", "11"},
        {"protectVolt1", 1050, "labelTextFirstLevelProtection", "10.5"},
        {"protectVolt1", 1234, "labelTextFirstLevelProtection", "12.34"},
        {"protectVolt1", 5, "labelTextFirstLevelProtection", "0.05"},
        {"protectVolt2", 65535, "labelTextSecondLevelProtection", "655.35"},
        {"protectVolt2", 0, "labelTextSecondLevelProtection", "0"},
        {"pKtotal", 101, "labelTextBasicPitch", "101"},
        {"qKtotal", 102, "labelTextBasicRoll", "102"},
        {"rKtotal", 103, "labelTextBasicYaw", "103"},
        {"vuKtotal", 255, "labelTextBasicVertical", "255"},
        {"thetaKtotal", 104, "labelTextAttitudePitch", "104"},
        {"phiKtotal", 105, "labelTextAttitudeRoll", "105"},
        {"hKtotal", 0, "labelTextAttitudeVertical", "0"},
    };
    // The row name joins field and value, as in "imuDistX -15", so a failure points to its table
    // line. A new row needs a pair not used yet to stay distinguishable.
    for (const auto &r : rows)
        QTest::addRow("%s %d", r.field, r.value)
            << QString::fromLatin1(r.field) << r.value << QString::fromLatin1(r.label) << QString::fromLatin1(r.text);
}

void tst_ViewPage::valueTexts()
{
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(QString, label);
    QFETCH(QString, text);
    // Restores the whole block, since the row before has left its own value in the global.
    uavParam = downloaded;
    ViewPage page(nullptr, link);
    // Set after the page was built, so the text must come from updateParameterInfo() and not from
    // the constructor.
    setField(field.toLatin1().constData(), value);
    page.updateParameterInfo();
    QCOMPARE(labelText(page, label), text);
}

// A value outside its set (an erased or a newer controller's) shows as unknown with its number, whatever the
// label showed before: never the text of an earlier value.
void tst_ViewPage::valuesOutsideTheirSets()
{
    // Pairs a value inside the set with one outside it. For modelType, whose values run from 11 to
    // 19, 5 lies below, 20 just above, and -12 is a valid number with its sign turned. The
    // installation value 2 lies between the valid 1 and 11, so a check of the lowest and highest
    // value alone would let it through.
    const struct
    {
        const char *field;
        int valid;
        int outside;
        const char *label;
        const char *validText;
    } cases[] = {
        {"modelType", 17, 5, "labelTextModelType", "Octo-rotor X"},
        {"modelType", 12, 20, "labelTextModelType", "Quad-rotor X"},
        {"modelType", 12, -12, "labelTextModelType", "Quad-rotor X"},
        {"installation", 21, 2, "labelTextIMUOrientation", "Backward"},
        {"receiverType", 0, -1, "labelTextReceiverType", "Convention"},
        {"receiverType", 6, 7, "labelTextReceiverType", "DSMX-2"},
        {"motorIdel", 3, 0, "labelTextMotorIdleSpeed", "Recommanded"},
        {"motorIdel", 3, 9, "labelTextMotorIdleSpeed", "Recommanded"},
        {"failType", 1, 2, "labelTextFailSafeMethods", "Go-Home"},
        {"goHomeHeading", 2, 0, "labelTextGoHomeHeading", "Backwards"},
    };
    for (const auto &c : cases) {
        const QString unknown = QStringLiteral("Unknown (%1)").arg(c.outside);
        uavParam = downloaded;
        // This page has never shown a valid value, so the unknown text cannot depend on an earlier
        // refresh.
        ViewPage fresh(nullptr, link);
        setField(c.field, c.outside);
        fresh.updateParameterInfo();
        QCOMPARE(labelText(fresh, QLatin1String(c.label)), unknown);

        // The second page shows the valid text first. If the refresh merely skipped values it does
        // not know, that text would still stand after the second update.
        ViewPage page(nullptr, link);
        setField(c.field, c.valid);
        page.updateParameterInfo();
        QCOMPARE(labelText(page, QLatin1String(c.label)), QLatin1String(c.validText));
        setField(c.field, c.outside);
        page.updateParameterInfo();
        QCOMPARE(labelText(page, QLatin1String(c.label)), unknown);
        // The whole text fits the label.
        auto *label = page.findChild<QLabel *>(QLatin1String(c.label));
        // The page is never shown, so its style may not have been applied yet; without this the
        // width could be measured in a font other than the one the user sees.
        label->ensurePolished();
        QVERIFY2(label->fontMetrics().horizontalAdvance(unknown) <= label->width(), c.label);
    }
    // Leaves the global block as downloaded for the tests that follow, which build pages without
    // resetting it.
    uavParam = downloaded;
}

void tst_ViewPage::liveVoltageAndChannels_data()
{
    QTest::addColumn<int>("voltage");
    QTest::addColumn<QString>("voltageText");
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<QList<int>>("sliders");
    QTest::newRow("in range") << 1100 << "11.00" << QList<int>{45, -30, -100, 10, 100}
                              << QList<int>{45, -30, -100, 10, 100};
    // Channel values past the slider's range stop at its ends while the edit shows the number as
    // received: 127 puts the slider at 100 and the text at "127", -128 gives -100 and "-128". The
    // voltage row checks that the sign survives when the whole part is zero: -50 gives "-0.50".
    QTest::newRow("beyond the sliders") << -50 << "-0.50" << QList<int>{127, -128, 101, -101, 0}
                                        << QList<int>{100, -100, 100, -100, 0};
    QTest::newRow("two decimals") << 1234 << "12.34" << QList<int>{1, 2, 3, 4, 5} << QList<int>{1, 2, 3, 4, 5};
}

void tst_ViewPage::liveVoltageAndChannels()
{
    QFETCH(int, voltage);
    QFETCH(QString, voltageText);
    QFETCH(QList<int>, channels);
    QFETCH(QList<int>, sliders);
    // Built before the new values are sent. The test calls no update itself, so the page has to
    // refresh from the link's telemetry.
    ViewPage page(nullptr, link);
    QVERIFY(sim->send(QStringLiteral("voltage %1").arg(voltage)));
    // The simulator's channel index follows the order of `names` below: 0 is CHA and 4 is CHU.
    for (int k = 0; k < 5; ++k)
        QVERIFY(sim->send(QStringLiteral("rc %1 %2").arg(k).arg(channels.at(k))));
    // The commands change only the simulator. The page learns of them through later telemetry, so
    // comparing at once could still find the old values.
    QVERIFY(AssistantTest::waitForTelemetry(link, 6));

    QCOMPARE(labelText(page, QStringLiteral("labelTextCurrentVoltage")), voltageText);
    const char *names[] = {"CHA", "CHE", "CHT", "CHR", "CHU"};
    for (int k = 0; k < 5; ++k) {
        auto *slider = page.findChild<QSlider *>(QStringLiteral("horizontalSlider") + QLatin1String(names[k]));
        auto *edit = page.findChild<QLineEdit *>(QStringLiteral("lineEdit") + QLatin1String(names[k]));
        QCOMPARE(slider->value(), sliders.at(k));
        QCOMPARE(edit->text(), QString::number(channels.at(k)));
    }
}

void tst_ViewPage::grooveByLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("aileronGroove");
    QTest::newRow("English") << 0 << "sliderbar_131_lr_en.png";
    QTest::newRow("Chinese") << 1 << "sliderbar_131_lr_zh.png";
    // An empty name stands for a language without pictures; grooveByLanguage() then expects empty
    // style sheets.
    QTest::newRow("neither") << 2 << QString();
}

void tst_ViewPage::grooveByLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, aileronGroove);
    const quint8 saved = g_language;
    g_language = quint8(language);
    ViewPage page(nullptr, link);
    // Put back before the first check, because a failing check returns at once and would leave the
    // later tests in the wrong language. The page must therefore have picked its pictures while it
    // was being built.
    g_language = saved;
    auto sheet = [&](const char *ch) {
        return page.findChild<QSlider *>(QStringLiteral("horizontalSlider") + QLatin1String(ch))->styleSheet();
    };
    if (aileronGroove.isEmpty()) {
        for (const char *ch : {"CHA", "CHE", "CHT", "CHR"})
            QVERIFY(sheet(ch).isEmpty());
    } else {
        QVERIFY(sheet("CHA").contains(aileronGroove));
        QVERIFY(sheet("CHR").contains(aileronGroove));
        // The other grooves differ from the aileron's only in the middle part:
        // sliderbar_131_lr_en.png becomes sliderbar_131_fb_en.png for CHE and
        // sliderbar_131_du_en.png for CHT. replace() changes the string it is called on, hence the
        // temporary copy.
        QVERIFY(sheet("CHE").contains(QString(aileronGroove).replace(QLatin1String("_lr_"), QLatin1String("_fb_"))));
        QVERIFY(sheet("CHT").contains(QString(aileronGroove).replace(QLatin1String("_lr_"), QLatin1String("_du_"))));
        // A picture of its own besides the groove: "sliderbar.png" is not contained in a name like
        // sliderbar_131_lr_en.png, so the groove cannot satisfy this check.
        QVERIFY(sheet("CHA").contains(QLatin1String("sliderbar.png")));
    }
    // CHU goes without a style sheet in every language, so this stands outside the branches.
    QVERIFY(sheet("CHU").isEmpty());
}

QTEST_MAIN(tst_ViewPage)
#include "tst_viewpage.moc"
