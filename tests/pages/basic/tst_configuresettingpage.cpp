// The basic configuration page on its own, with a link whose state the test sets: the form after
// construction, refresh from the parameter block, every immediate control, the spin-box rule, the live
// control-mode zones, the hover help and the language-dependent pictures.

#include "ConfigureSettingPage.h"
#include "HelpPane.h"
#include "Language.h"
#include "TestLink.h"
#include "BlockTestHelpers.h"
#include "WidgetTestHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Colours looked for in style sheets: yellow marks a spin box edited since the last upload or
// refresh, white one without such an edit, and green the control-mode zone the channel is in.
const char yellow[] = "#fdff40";
const char white[] = "#ffffff";
const char green[] = "#00bb00";

// The tab that holds a widget, so a test can show it before clicking it like a user.
int tabOf(QTabWidget *tabs, QWidget *w)
{
    for (int i = 0; i < tabs->count(); ++i) {
        // isAncestorOf() looks through all levels, so a widget nested in group boxes is found too.
        // A widget outside the tabs gives -1.
        if (tabs->widget(i)->isAncestorOf(w))
            return i;
    }
    return -1;
}

// Counts the style changes of the widgets it watches.
class StyleChanges : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Setting a style sheet on a widget sends it this event, so the count reveals restyling
        // that leaves the visible result the same.
        if (event->type() == QEvent::StyleChange)
            ++count;
        // Returning false lets the event go on to the widget, so watching does not alter what is
        // tested.
        return false;
    }
};

} // namespace

// Every test gets a fresh page and a fresh TestLink, which notes upload requests so that a test
// can ask for them and clear them. Two globals carry the data: uavParam holds the parameters that
// the page edits and shows, and g_rc_channel the live stick values. init() sets neither, so a test
// writes the fields it depends on, calls updateParameterInfo() or updateTelemetryInfo(), and then
// reads the widgets. Edits go the other way, from widget to block, followed by a look at whether
// an upload was requested.
class tst_ConfigureSettingPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestLink> link;
    // Declared after the link, so it is destroyed first; it holds a plain pointer to the link.
    std::unique_ptr<ConfigureSettingPage> page;

    template <typename T>
    T *w(const char *name)
    {
        return childNamed<T>(page.get(), name);
    }
    QTabWidget *tabs() { return w<QTabWidget>("tabWidget"); }
    // Just the file name is compared, so the result does not depend on the folder the help pages
    // lie in or on its language.
    QString helpFile(const char *pane) { return w<HelpPane>(pane)->url().fileName(); }

    // A failing QVERIFY here records the failure but returns from this helper alone; the calling
    // test runs on.
    void show(QWidget *widget)
    {
        tabs()->setCurrentIndex(tabOf(tabs(), widget));
        QVERIFY(widget->isVisible());
    }
    // A mouse move without buttons at (x, y) of a group box, delivered as the window system does: to the
    // widget under the pointer, from where Qt passes it on to the parents that track the mouse.
    void hover(const char *box, int x, int y)
    {
        QGroupBox *b = w<QGroupBox>(box);
        // childAt() gives the deepest visible child at the point and null over bare background,
        // where the group box itself is the target.
        QWidget *target = b->childAt(x, y);
        if (!target)
            target = b;
        // The target expects its own coordinates. For a child at (100, 50), the box point (120,
        // 60) becomes (20, 10).
        const QPointF local = target->mapFrom(b, QPointF(x, y));
        QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent() delivers before it returns, so the help pane can be read on the next line
        // without waiting.
        QApplication::sendEvent(target, &move);
    }
    void hoverCentre(const char *box, const char *child)
    {
        QWidget *c = w<QWidget>(child);
        // geometry() is relative to the child's parent, so the child must lie directly in the
        // named box for this centre to be right.
        hover(box, c->geometry().center().x(), c->geometry().center().y());
    }

private Q_SLOTS:
    // The language is set before the page is built, since construction picks the help folder and
    // the pictures by it.
    void init()
    {
        g_language = Language::English;
        link = std::make_unique<TestLink>();
        page = std::make_unique<ConfigureSettingPage>(nullptr, link.get());
        // A fixed size gives the same layout in each test, which the hover positions and the
        // caption widths depend on.
        page->resize(845, 496);
        page->show();
        // Without an exposed window, the visibility checks in show() and the geometry used for
        // hovering could run before the layout is settled.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    void cleanup()
    {
        // The page goes before the link it points to. The language is put back because
        // chineseLanguage() changes this global.
        page.reset();
        link.reset();
        g_language = Language::English;
    }

    // Checks the form before any refresh: no value from the block is shown yet, and no airframe or
    // mounting is marked.
    void constructedState()
    {
        QCOMPARE(tabs()->currentIndex(), 4);
        QCOMPARE(tabs()->tabText(3), QStringLiteral(" Gain "));
        // These rows exist although they are hidden, and they stay bound to their fields, as
        // everyControlEditsItsOwnField() shows. The binding button is hidden too, until a receiver
        // type calls for it.
        for (const char *hidden : {"label_84", "label_85", "horizontalSliderAUX1", "horizontalSliderAUX2", "lineEditAUX1",
                                   "lineEditAUX2", "checkBoxRevAUX1", "checkBoxRevAUX2", "comboBoxAUX1", "comboBoxAUX2",
                                   "pushButtonRCBinding"})
            QVERIFY2(w<QWidget>(hidden)->isHidden(), hidden);
        const QList<QSlider *> sliders = page->findChildren<QSlider *>();
        QCOMPARE(sliders.size(), 14);
        for (QSlider *s : sliders) {
            // The sliders display channel values and take no input. Their range is -100 to 100, so
            // a channel value beyond it stops at the end.
            QVERIFY(!s->isEnabled());
            QCOMPARE(s->minimum(), -100);
            QCOMPARE(s->maximum(), 100);
            QCOMPARE(s->value(), 0);
        }
        // The name pattern matters: a QSpinBox contains a QLineEdit of its own, and without the
        // pattern those inner editors would be counted as well.
        const QList<QLineEdit *> texts = page->findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^lineEdit")));
        QCOMPARE(texts.size(), 13);
        for (QLineEdit *e : texts)
            QCOMPARE(e->text(), QStringLiteral("0"));
        for (QPushButton *b : page->findChildren<QPushButton *>())
            QVERIFY(!b->isChecked());
        // Nineteen entries are index 0 for an unmapped function plus channels 1 to 18, so the
        // index is the channel number itself, as the text of entry 18 confirms.
        QCOMPARE(w<QComboBox>("comboBoxGear")->count(), 19);
        QCOMPARE(w<QComboBox>("comboBoxGear")->itemText(18), QStringLiteral("Channel 18"));
        // Seven entries cover the receiver types 0 to 6; the refresh rows use 7 as the first value
        // the box cannot show.
        QCOMPARE(w<QComboBox>("comboBoxReceiver")->count(), 7);
        QCOMPARE(w<QComboBox>("comboBoxControlModeFunction1")->count(), 2);
        QCOMPARE(w<QSpinBox>("spinBoxGPSZ")->suffix(), QStringLiteral("cm"));
        QCOMPARE(helpFile("webViewAircraft"), QStringLiteral("Aircraft.html"));
        QCOMPARE(helpFile("webViewMounting"), QStringLiteral("Mounting.html"));
        QCOMPARE(helpFile("webViewReceiver"), QStringLiteral("Remote_Control.html"));
        QCOMPARE(helpFile("webViewGain"), QStringLiteral("Gain.html"));
        // The help pages are laid out beside the programs, where the tests run.
        QVERIFY(!w<HelpPane>("webViewGain")->toPlainText().isEmpty());
        QVERIFY(!w<QLabel>("labelMountingLocation")->pixmap().isNull());
        QCOMPARE(w<QLabel>("labelMountingLocation")->size(), QSize(387, 156));
        // setCurrentTab() is the page's own way to change tabs, so it is checked against the tab
        // widget's index.
        page->setCurrentTab(3);
        QCOMPARE(tabs()->currentIndex(), 3);
        page->setCurrentTab(0);
        QCOMPARE(tabs()->currentIndex(), 0);
    }

    // Refresh from the block: `before` is refreshed first, then `value`; the widget shows `expected` and
    // the field keeps what was stored, also where the widget cannot show it.
    void refresh_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");

        // The stored code selects the button: 12 is Quad X and 15 is Hexa IY. The earlier value
        // matters in the rows that expect false, as it marks the very button that must then lose
        // its mark.
        QTest::newRow("airframe") << "modelType" << 12 << 15 << "pushButtonHexaRotorIY" << "checked" << QVariant(true);
        QTest::newRow("airframe unchecks the previous") << "modelType" << 12 << 15 << "pushButtonQuadRotorX" << "checked" << QVariant(false);
        // The codes run from 11 to 19. For 20, 0 and 5 no button fits, so the one marked before
        // must be cleared and none takes its place.
        QTest::newRow("airframe 20 marks none") << "modelType" << 19 << 20 << "pushButtonOctoRotorV" << "checked" << QVariant(false);
        QTest::newRow("airframe 0 marks none") << "modelType" << 11 << 0 << "pushButtonQuadRotorI" << "checked" << QVariant(false);
        QTest::newRow("airframe 5 marks none") << "modelType" << 17 << 5 << "pushButtonOctoRotorX" << "checked" << QVariant(false);
        QTest::newRow("mounting left") << "installation" << 17 << 1 << "pushButtonMountingLeft" << "checked" << QVariant(true);
        QTest::newRow("mounting 2 marks none") << "installation" << 21 << 2 << "pushButtonMountingBack" << "checked" << QVariant(false);
        // The fields hold millimetres and the boxes whole centimetres. The division cuts towards
        // zero: 15 gives 1 and -15 gives -1.
        QTest::newRow("location 15 mm") << "imuDistX" << 0 << 15 << "spinBoxIMUX" << "value" << QVariant(1);
        QTest::newRow("location -15 mm") << "imuDistY" << 0 << -15 << "spinBoxIMUY" << "value" << QVariant(-1);
        // 25000 mm would be 2500 cm, but the box ends at 2000. In the next row, -32768, the lowest
        // value of the 16-bit field, gives -3276 and is held at -2000.
        QTest::newRow("location beyond range") << "gpsDistZ" << 0 << 25000 << "spinBoxGPSZ" << "value" << QVariant(2000);
        QTest::newRow("location below range") << "gpsDistX" << 0 << -32768 << "spinBoxGPSX" << "value" << QVariant(-2000);
        QTest::newRow("receiver sbus") << "receiverType" << 4 << 1 << "comboBoxReceiver" << "currentIndex" << QVariant(1);
        QTest::newRow("receiver sbus, no binding") << "receiverType" << 4 << 1 << "pushButtonRCBinding" << "visible" << QVariant(false);
        QTest::newRow("receiver dsm, binding") << "receiverType" << 0 << 4 << "pushButtonRCBinding" << "visible" << QVariant(true);
        // Type 7 lies past the last entry, so the box shows no selection instead of keeping the
        // old one or picking a neighbour.
        QTest::newRow("receiver 7") << "receiverType" << 2 << 7 << "comboBoxReceiver" << "currentIndex" << QVariant(-1);
        // The binding button goes by the stored type, not by the box's index: 7 and -1 both leave
        // the box without a selection, yet 7 shows the button and -1 hides it.
        QTest::newRow("receiver 7 shows binding") << "receiverType" << 0 << 7 << "pushButtonRCBinding" << "visible" << QVariant(true);
        QTest::newRow("receiver -1 hides binding") << "receiverType" << 4 << -1 << "pushButtonRCBinding" << "visible" << QVariant(false);
        QTest::newRow("lowest zone manual") << "controlModeFunction1" << 0 << 1 << "comboBoxControlModeFunction1" << "currentIndex" << QVariant(1);
        QTest::newRow("lowest zone 2 marks none") << "controlModeFunction1" << 1 << 2 << "comboBoxControlModeFunction1" << "currentIndex" << QVariant(-1);
        QTest::newRow("cut off intelligent") << "motorStopType" << 0 << 1 << "radioButtonIntelligent" << "checked" << QVariant(true);
        // An unknown type leaves both radio buttons unmarked, so the mark from the earlier value
        // has to be removed.
        QTest::newRow("cut off 5 marks none") << "motorStopType" << 0 << 5 << "radioButtonImmediately" << "checked" << QVariant(false);
        QTest::newRow("cut off -1 marks none") << "motorStopType" << 1 << -1 << "radioButtonIntelligent" << "checked" << QVariant(false);
        QTest::newRow("gear on channel 7") << "channelMap9" << 0 << 7 << "comboBoxGear" << "currentIndex" << QVariant(7);
        // Channels end at 18, so 25 clears the selection while the block keeps 25.
        QTest::newRow("throttle channel 25") << "channelMapT" << 3 << 25 << "comboBoxT" << "currentIndex" << QVariant(-1);
        QTest::newRow("aux2 channel 18") << "channelMap14" << 0 << 18 << "comboBoxAUX2" << "currentIndex" << QVariant(18);
        QTest::newRow("IOC reversed") << "rcRev7" << 1 << -1 << "checkBoxRevIOC" << "checked" << QVariant(true);
        // A flag counts as reversed when it is -1. A stored 0 looks like the normal value 1, and
        // the refresh does not turn it into 1.
        QTest::newRow("reverse 0 is normal") << "rcRev0" << -1 << 0 << "checkBoxRevA" << "checked" << QVariant(false);
        // rcRev4 appears in two boxes on different tabs, so one refresh has to set both; the two
        // rows after this one look at the other box.
        QTest::newRow("mode reversed, CH Mapping box") << "rcRev4" << 1 << -1 << "checkBoxRevU" << "checked" << QVariant(true);
        QTest::newRow("mode reversed, switch box") << "rcRev4" << 1 << -1 << "checkBoxRevControlMode" << "checked" << QVariant(true);
        QTest::newRow("mode 0, switch box") << "rcRev4" << -1 << 0 << "checkBoxRevControlMode" << "checked" << QVariant(false);
        QTest::newRow("basic pitch") << "pKtotal" << 0 << 200 << "spinBoxBasicPitch" << "value" << QVariant(200);
        // 255 must come out as 255 and not as -1, so the gain bytes are read as unsigned.
        QTest::newRow("basic roll") << "qKtotal" << 0 << 255 << "spinBoxBasicRoll" << "value" << QVariant(255);
        QTest::newRow("basic vertical") << "vuKtotal" << 0 << 90 << "spinBoxBasicVertical" << "value" << QVariant(90);
        QTest::newRow("attitude pitch") << "thetaKtotal" << 0 << 77 << "spinBoxAttitudePitch" << "value" << QVariant(77);
        QTest::newRow("attitude roll") << "phiKtotal" << 0 << 66 << "spinBoxAttitudeRoll" << "value" << QVariant(66);
        QTest::newRow("attitude vertical") << "hKtotal" << 0 << 55 << "spinBoxAttitudeVertical" << "value" << QVariant(55);
        QTest::newRow("heading lock") << "rKi" << 0 << 44 << "spinBoxAdvancedYawI" << "value" << QVariant(44);
    }
    void refresh()
    {
        QFETCH(QString, name);
        QFETCH(int, before);
        QFETCH(int, value);
        QFETCH(QString, widget);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);

        const QByteArray fieldName = name.toLatin1();
        setFieldValue(fieldName.constData(), before);
        page->updateParameterInfo();
        setFieldValue(fieldName.constData(), value);
        // Copied after the value is set and before the refresh, so any write made by the refresh
        // itself shows up as a difference.
        const QByteArray block(reinterpret_cast<const char *>(&uavParam), sizeof uavParam);
        link->clearRequests();
        page->updateParameterInfo();

        QWidget *target = w<QWidget>(widget.toLatin1().constData());
        // isHidden() tells whether the page hid the widget itself. The visible property would also
        // be false for a widget on a tab that is not in front.
        const QVariant shown = property == QLatin1String("visible") ? QVariant(!target->isHidden())
                                                                    : target->property(property.toLatin1().constData());
        QCOMPARE(shown, expected);
        // A refresh writes nothing and sends nothing.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&uavParam), sizeof uavParam), block);
        // Filling the widgets changes their values just as a user would, so the page has to keep
        // such changes from being taken as edits.
        QVERIFY(!link->uploadRequested());
    }

    // Immediate controls: each stores its value and asks for one upload of the whole block.
    void immediateControls_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("index");  // combo index to choose, or -1 to click
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("stored");

        // The rows pair each button with its code. The airframes run from 11 to 19 in this order,
        // while the mounting codes 17, 11, 21 and 1 follow no sequence and must be matched one by
        // one.
        QTest::newRow("quad I") << "pushButtonQuadRotorI" << -1 << "modelType" << 11;
        QTest::newRow("quad X") << "pushButtonQuadRotorX" << -1 << "modelType" << 12;
        QTest::newRow("hexa I") << "pushButtonHexaRotorI" << -1 << "modelType" << 13;
        QTest::newRow("hexa V") << "pushButtonHexaRotorV" << -1 << "modelType" << 14;
        QTest::newRow("hexa IY") << "pushButtonHexaRotorIY" << -1 << "modelType" << 15;
        QTest::newRow("hexa Y") << "pushButtonHexaRotorY" << -1 << "modelType" << 16;
        QTest::newRow("octo X") << "pushButtonOctoRotorX" << -1 << "modelType" << 17;
        QTest::newRow("octo I") << "pushButtonOctoRotorI" << -1 << "modelType" << 18;
        QTest::newRow("octo V") << "pushButtonOctoRotorV" << -1 << "modelType" << 19;
        QTest::newRow("forward") << "pushButtonMountingForward" << -1 << "installation" << 17;
        QTest::newRow("right") << "pushButtonMountingRight" << -1 << "installation" << 11;
        QTest::newRow("back") << "pushButtonMountingBack" << -1 << "installation" << 21;
        QTest::newRow("left") << "pushButtonMountingLeft" << -1 << "installation" << 1;
        QTest::newRow("cut off immediately") << "radioButtonImmediately" << -1 << "motorStopType" << 0;
        QTest::newRow("cut off intelligent") << "radioButtonIntelligent" << -1 << "motorStopType" << 1;
        QTest::newRow("receiver DSMX-2") << "comboBoxReceiver" << 6 << "receiverType" << 6;
        QTest::newRow("lowest zone manual") << "comboBoxControlModeFunction1" << 1 << "controlModeFunction1" << 1;
        QTest::newRow("gear channel 7") << "comboBoxGear" << 7 << "channelMap9" << 7;
        // Index 0 is a choice like the others: it is stored as 0 and uploaded, which takes the
        // function off its channel.
        QTest::newRow("aileron unmapped") << "comboBoxA" << 0 << "channelMapA" << 0;
        QTest::newRow("elevator channel 18") << "comboBoxE" << 18 << "channelMapE" << 18;
        QTest::newRow("gimbal tilt") << "comboBoxGimbalTilt" << 5 << "channelMap10" << 5;
        QTest::newRow("OSD switch") << "comboBoxOSDSwitch" << 11 << "channelMap12" << 11;
        QTest::newRow("reverse IOC") << "checkBoxRevIOC" << -1 << "rcRev7" << -1;
        QTest::newRow("reverse throttle") << "checkBoxRevT" << -1 << "rcRev2" << -1;
        QTest::newRow("reverse gear") << "checkBoxRevGear" << -1 << "rcRev8" << -1;
        QTest::newRow("reverse info switch") << "checkBoxRevOSDSwitch" << -1 << "rcRev11" << -1;
        QTest::newRow("reverse go home") << "checkBoxRevGoHome" << -1 << "rcRev6" << -1;
    }
    void immediateControls()
    {
        QFETCH(QString, widget);
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(int, stored);

        const QByteArray fieldName = name.toLatin1();
        // No row stores 99, so the new value is sure to be a change. After the refresh, 99 leaves
        // a combo box without a selection and a Rev. box unchecked, so choosing or clicking alters
        // the widget and stores -1 for a Rev. box.
        setFieldValue(fieldName.constData(), 99);
        page->updateParameterInfo();
        link->clearRequests();

        QWidget *control = w<QWidget>(widget.toLatin1().constData());
        // The control's tab has to be in front for a real click to reach it.
        show(control);
        if (index < 0)
            userClick(control);
        else
            qobject_cast<QComboBox *>(control)->setCurrentIndex(index);
        QCOMPARE(fieldValue(fieldName.constData()), stored);
        QVERIFY(link->uploadRequested());

        // Doing it again stores and uploads again (a checked button, an unchanged combo excepted).
        if (index < 0 && !qobject_cast<QCheckBox *>(control)) {
            // The page is not refreshed here, so the button is still marked while the block holds
            // 99. The second click changes no mark, so storing has to follow from the click itself
            // and not from a change of state.
            setFieldValue(fieldName.constData(), 99);
            link->clearRequests();
            userClick(control);
            QCOMPARE(fieldValue(fieldName.constData()), stored);
            QVERIFY(link->uploadRequested());
        }
    }

    // Unchecking writes 1, the normal value, not 0. The flag starts at -1 so that the click clears
    // the box.
    void reverseUncheckStoresOne()
    {
        setFieldValue("rcRev7", -1);
        page->updateParameterInfo();
        link->clearRequests();
        show(w<QWidget>("checkBoxRevIOC"));
        userClick(w<QCheckBox>("checkBoxRevIOC"));
        QCOMPARE(fieldValue("rcRev7"), 1);
        QVERIFY(link->uploadRequested());
    }

    // Every spin box, channel box and Rev. box of the page, found by its name, edits its own field and no
    // other byte of the block: the page's tables may list their rows in any order.
    void everyControlEditsItsOwnField_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");   // spin box value or combo index to choose; 0 to click a Rev. box
        QTest::addColumn<int>("stored");

        // Location rows store ten times the shown value, for example 11 cm as 110 mm, while gains
        // and channels are stored as they are. Within the spin boxes and within the combo boxes
        // the values differ from row to row, so a field that received its neighbour's value is
        // noticed. There is no row for rcRev5, as the list of Rev. boxes goes from rcRev4 to
        // rcRev6.
        const struct
        {
            const char *widget;
            const char *field;
            int value;
            int stored;
        } rows[] = {
            {"spinBoxIMUX", "imuDistX", 11, 110}, {"spinBoxIMUY", "imuDistY", 12, 120},
            {"spinBoxIMUZ", "imuDistZ", 13, 130}, {"spinBoxGPSX", "gpsDistX", -14, -140},
            {"spinBoxGPSY", "gpsDistY", 15, 150}, {"spinBoxGPSZ", "gpsDistZ", 16, 160},
            {"spinBoxBasicPitch", "pKtotal", 21, 21}, {"spinBoxBasicRoll", "qKtotal", 22, 22},
            {"spinBoxBasicYaw", "rKtotal", 23, 23}, {"spinBoxBasicVertical", "vuKtotal", 24, 24},
            {"spinBoxAttitudePitch", "thetaKtotal", 25, 25}, {"spinBoxAttitudeRoll", "phiKtotal", 26, 26},
            {"spinBoxAttitudeVertical", "hKtotal", 27, 27}, {"spinBoxAdvancedYawI", "rKi", 28, 28},
            {"comboBoxA", "channelMapA", 1, 1}, {"comboBoxE", "channelMapE", 2, 2},
            {"comboBoxT", "channelMapT", 3, 3}, {"comboBoxR", "channelMapR", 4, 4},
            {"comboBoxU", "channelMapU", 5, 5}, {"comboBoxGoHome", "channelMap7", 6, 6},
            {"comboBoxIOC", "channelMap8", 7, 7}, {"comboBoxGear", "channelMap9", 8, 8},
            {"comboBoxGimbalTilt", "channelMap10", 9, 9}, {"comboBoxCamSwitch", "channelMap11", 10, 10},
            {"comboBoxOSDSwitch", "channelMap12", 11, 11}, {"comboBoxAUX1", "channelMap13", 12, 12},
            {"comboBoxAUX2", "channelMap14", 13, 13},
            {"checkBoxRevA", "rcRev0", 0, -1}, {"checkBoxRevE", "rcRev1", 0, -1},
            {"checkBoxRevT", "rcRev2", 0, -1}, {"checkBoxRevR", "rcRev3", 0, -1},
            {"checkBoxRevU", "rcRev4", 0, -1}, {"checkBoxRevGoHome", "rcRev6", 0, -1},
            {"checkBoxRevIOC", "rcRev7", 0, -1}, {"checkBoxRevGear", "rcRev8", 0, -1},
            {"checkBoxRevGimbalTilt", "rcRev9", 0, -1}, {"checkBoxRevCamSwitch", "rcRev10", 0, -1},
            {"checkBoxRevOSDSwitch", "rcRev11", 0, -1}, {"checkBoxRevAUX1", "rcRev12", 0, -1},
            {"checkBoxRevAUX2", "rcRev13", 0, -1},
        };
        for (const auto &r : rows)
            QTest::newRow(r.widget) << r.widget << r.field << r.value << r.stored;
    }
    void everyControlEditsItsOwnField()
    {
        QFETCH(QString, widget);
        QFETCH(QString, name);
        QFETCH(int, value);
        QFETCH(int, stored);

        // Every Rev. flag normal, every other byte its own offset, so no control already shows its new value.
        auto *bytes = reinterpret_cast<quint8 *>(&uavParam);
        // The pattern covers the whole block, so a write that is too wide or lands at the wrong
        // offset leaves a visible change.
        for (size_t i = 0; i < sizeof uavParam; ++i)
            bytes[i] = quint8(i);
        // The offset pattern would put arbitrary values into the flags. With 1 in all of them,
        // each Rev. box starts unchecked and one click means -1.
        for (int k = 0; k < RcFunction::ReverseCount; ++k)
            setFieldValue(qPrintable(QStringLiteral("rcRev%1").arg(k)), 1);
        // The widgets must show the pattern before the edit; otherwise setting a value a widget
        // already has would send no change signal and store nothing.
        page->updateParameterInfo();
        // The expected block is a copy with one field replaced, taken before the edit. Comparing
        // it with the whole block afterwards proves both that the field was written and that
        // nothing else was.
        UavParamBlock expected = uavParam;
        setFieldValue(name.toLatin1().constData(), stored, expected);

        QWidget *control = w<QWidget>(widget.toLatin1().constData());
        // setValue() and setCurrentIndex() send the same change signals as a user's edit and also
        // work on a tab that is not in front, so just the visible Rev. boxes need show().
        if (auto *spin = qobject_cast<QSpinBox *>(control))
            spin->setValue(value);
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->setCurrentIndex(value);
        else if (control->isHidden())
            qobject_cast<QCheckBox *>(control)->click();  // the AUX rows are hidden, yet bound
        else {
            show(control);
            userClick(control);
        }
        QCOMPARE(blockBytes(), blockBytes(expected));
    }

    // The two Rev. boxes of the control-mode channel mirror each other; the mirror is set inside the page
    // mutex, so it must not call back into the page.
    void controlModeReverseMirror()
    {
        // Starting from 1, both boxes are unchecked and the first click has to store -1.
        setFieldValue("rcRev4", 1);
        page->updateParameterInfo();
        link->clearRequests();
        QCheckBox *switchBox = w<QCheckBox>("checkBoxRevControlMode");
        QCheckBox *mappingBox = w<QCheckBox>("checkBoxRevU");

        show(switchBox);
        userClick(switchBox);
        QCOMPARE(fieldValue("rcRev4"), -1);
        // The mapping box lies on another tab, yet it must follow at once, without waiting for the
        // next refresh.
        QVERIFY(mappingBox->isChecked());
        QVERIFY(link->uploadRequested());

        link->clearRequests();
        // Now the other direction: the click on the mapping box clears it, stores 1 and takes the
        // mark off the switch box. A mirror wired one way would fail here.
        show(mappingBox);
        userClick(mappingBox);
        QCOMPARE(fieldValue("rcRev4"), 1);
        QVERIFY(!switchBox->isChecked());
        QVERIFY(link->uploadRequested());

        // A stored 0 shows both unchecked; a click stores -1.
        setFieldValue("rcRev4", 0);
        page->updateParameterInfo();
        QVERIFY(!switchBox->isChecked() && !mappingBox->isChecked());
        userClick(mappingBox);
        // The click goes by what the box shows. An unchecked box becomes checked, so a stored 0
        // becomes -1, just as 1 would.
        QCOMPARE(fieldValue("rcRev4"), -1);
    }

    // A choice by the user does three things together: it loads the help page of the receiver,
    // shows or hides the binding button and stores the type.
    void receiverTypeHelpAndBinding()
    {
        QComboBox *receiver = w<QComboBox>("comboBoxReceiver");
        QWidget *binding = w<QWidget>("pushButtonRCBinding");
        show(receiver);
        receiver->setCurrentIndex(1);
        QCOMPARE(helpFile("webViewReceiver"), QStringLiteral("receiver_sbus.html"));
        QVERIFY(binding->isHidden());
        QCOMPARE(fieldValue("receiverType"), 1);
        receiver->setCurrentIndex(2);
        QCOMPARE(helpFile("webViewReceiver"), QStringLiteral("receiver_dsm.html"));
        QVERIFY(!binding->isHidden());
        QCOMPARE(fieldValue("receiverType"), 2);

        // A refresh with an unchanged type loads no page.
        hover("groupBoxReceiver", 1, 1);
        QCOMPARE(helpFile("webViewReceiver"), QStringLiteral("Remote_Control.html"));
        setFieldValue("receiverType", 2);
        // The type is 2 before and after, so the refresh must leave alone the page the user is
        // reading.
        page->updateParameterInfo();
        QCOMPARE(helpFile("webViewReceiver"), QStringLiteral("Remote_Control.html"));
    }

    // A spin box writes its field and turns yellow; the block goes up only on Return or Enter.
    void spinBoxRule()
    {
        page->updateParameterInfo();
        link->clearRequests();
        QSpinBox *gpsZ = w<QSpinBox>("spinBoxGPSZ");
        // Keys go to the focused widget, so the box must be on the front tab and have the focus
        // before anything is typed.
        show(gpsZ);
        gpsZ->setFocus();
        gpsZ->selectAll();
        QTest::keyClicks(gpsZ, QStringLiteral("150"));
        QCOMPARE(gpsZ->value(), 150);
        // The block is updated while the user types, in millimetres; what waits for Return is the
        // upload.
        QCOMPARE(fieldValue("gpsDistZ"), 1500);
        QVERIFY(gpsZ->styleSheet().contains(QLatin1String(yellow)));
        QVERIFY(!link->uploadRequested());

        // Created just before the key press, so an editingFinished from earlier focus changes is
        // not counted.
        QSignalSpy finished(gpsZ, &QAbstractSpinBox::editingFinished);
        QTest::keyClick(gpsZ, Qt::Key_Return);
        // The page takes Return before the spin box sees it and requests the upload itself, which
        // is why the box sends no editingFinished.
        QVERIFY(link->uploadRequested());
        QCOMPARE(finished.count(), 0);  // the key never reached the box

        // Enter on the keypad, with nothing changed, uploads as well.
        link->clearRequests();
        // The keypad key has its own code and modifier, so it is tried apart from Return. The
        // value has not changed since the last upload, and the request is still made.
        QTest::keyClick(gpsZ, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(link->uploadRequested());

        QSpinBox *attitudeRoll = w<QSpinBox>("spinBoxAttitudeRoll");
        show(attitudeRoll);
        // An edit made without the keyboard counts the same: the value is stored and the box turns
        // yellow. Gains are stored unscaled, so 40 stays 40.
        attitudeRoll->setValue(40);
        QCOMPARE(fieldValue("phiKtotal"), 40);
        QVERIFY(attitudeRoll->styleSheet().contains(QLatin1String(yellow)));

        // The link's answer turns every box white (queued).
        Q_EMIT link->parametersUploadedOk();
        // The slot runs from the event loop, so the colour is not there yet when the emit returns;
        // QTRY_VERIFY keeps events running until it is.
        QTRY_VERIFY(attitudeRoll->styleSheet().contains(QLatin1String(white)));
        // One answer covers the whole block, so the boxes on the other tabs and those without an
        // edit are white as well.
        for (QSpinBox *box : page->findChildren<QSpinBox *>())
            QVERIFY(box->styleSheet().contains(QLatin1String(white)));

        // A refresh also whitens an edit that has not gone up; the value stays in the block.
        link->clearRequests();
        attitudeRoll->setValue(41);
        QVERIFY(attitudeRoll->styleSheet().contains(QLatin1String(yellow)));
        // The refresh reads the block, which already holds the edit, so the box shows 41 again and
        // turns white although no upload was asked for.
        page->updateParameterInfo();
        QVERIFY(attitudeRoll->styleSheet().contains(QLatin1String(white)));
        QCOMPARE(fieldValue("phiKtotal"), 41);
        QVERIFY(!link->uploadRequested());
    }

    // The Return rule belongs to the spin boxes. On a combo box or a check box the key must not
    // upload, even though these controls upload when their value changes.
    void returnElsewhereUploadsNothing()
    {
        page->updateParameterInfo();
        link->clearRequests();
        QComboBox *gear = w<QComboBox>("comboBoxGear");
        show(gear);
        gear->setFocus();
        QTest::keyClick(gear, Qt::Key_Return);
        QCheckBox *rev = w<QCheckBox>("checkBoxRevGear");
        rev->setFocus();
        QTest::keyClick(rev, Qt::Key_Return);
        QVERIFY(!link->uploadRequested());
    }

    // Which widget of the control-mode switch lights up for a channel value.
    void controlModeZones_data()
    {
        QTest::addColumn<int>("v");
        QTest::addColumn<QString>("lit");
        QTest::addColumn<int>("slider");
        // The zones meet at -60, -20, 20 and 60, and each of these belongs to the zone below it:
        // -20 still lights the left fail-safe label, while 20 lights the middle one. The rows test
        // both sides of every border. The slider ends at 100 either way, so -128 shows as -100 and
        // 127 as 100.
        QTest::newRow("-128") << -128 << "comboBoxControlModeFunction1" << -100;
        QTest::newRow("-60") << -60 << "comboBoxControlModeFunction1" << -60;
        QTest::newRow("-59") << -59 << "labelFailSafeLeft" << -59;
        QTest::newRow("-20") << -20 << "labelFailSafeLeft" << -20;
        QTest::newRow("-19") << -19 << "labelAtt" << -19;
        QTest::newRow("20") << 20 << "labelAtt" << 20;
        QTest::newRow("21") << 21 << "labelFailSafeRight" << 21;
        QTest::newRow("60") << 60 << "labelFailSafeRight" << 60;
        QTest::newRow("61") << 61 << "labelGPSAtt" << 61;
        QTest::newRow("127") << 127 << "labelGPSAtt" << 100;
    }
    void controlModeZones()
    {
        QFETCH(int, v);
        QFETCH(QString, lit);
        QFETCH(int, slider);
        // The switch follows the channel while the Receiver tab is in front, so the tab must be
        // set before the update.
        page->setCurrentTab(2);
        g_rc_channel[RcFunction::U] = qint8(v);
        page->updateTelemetryInfo();
        QCOMPARE(w<QSlider>("horizontalSliderCMS")->value(), slider);
        for (const char *zone : {"comboBoxControlModeFunction1", "labelFailSafeLeft", "labelAtt", "labelFailSafeRight",
                                 "labelGPSAtt"}) {
            // All five zones are looked at, so the test fails when the right one stays dark and
            // also when a second one is lit.
            const bool isLit = w<QWidget>(zone)->styleSheet().contains(QLatin1String(green));
            QVERIFY2(isLit == (lit == QLatin1String(zone)), zone);
        }
    }

    void controlModeZoneChanges()
    {
        QLabel *att = w<QLabel>("labelAtt");
        QLabel *gps = w<QLabel>("labelGPSAtt");
        // Kept to show later that the first highlight leaves the zones it does not concern with
        // the style sheet they were built with.
        const QString gpsStart = gps->styleSheet();
        g_rc_channel[RcFunction::U] = 0;

        // Other tabs show nothing.
        page->setCurrentTab(0);
        page->updateTelemetryInfo();
        QCOMPARE(w<QSlider>("horizontalSliderCMS")->value(), 0);
        // The channel is at 0, which belongs to the middle zone, but with another tab in front the
        // update must not light it.
        QVERIFY(!att->styleSheet().contains(QLatin1String(green)));

        page->setCurrentTab(2);
        page->updateTelemetryInfo();
        // The highlight replaces the whole style sheet, so the full text is compared and not just
        // the colour.
        QCOMPARE(att->styleSheet(), QStringLiteral("background:#00bb00"));
        QCOMPARE(gps->styleSheet(), gpsStart);

        // Within the same zone no widget is restyled.
        StyleChanges restyled;
        for (const char *zone : {"comboBoxControlModeFunction1", "labelFailSafeLeft", "labelAtt", "labelFailSafeRight",
                                 "labelGPSAtt"})
            w<QWidget>(zone)->installEventFilter(&restyled);
        // From 0 to 5 the channel stays within -19 to 20. Telemetry updates repeat all the time,
        // so setting the same style again each time would be wasted work.
        g_rc_channel[RcFunction::U] = 5;
        page->updateTelemetryInfo();
        QCOMPARE(restyled.count, 0);
        g_rc_channel[RcFunction::U] = 70;
        page->updateTelemetryInfo();
        QCOMPARE(gps->styleSheet(), QStringLiteral("background:#00bb00"));
        // The zone left behind gets its grey gradient back. Just the start of the text is
        // compared, which is enough to tell it from the green style.
        QVERIFY(att->styleSheet().startsWith(QLatin1String("background-color: qlineargradient(x1:0,y1:0,x2:0,y2:1,stop: 0 #DDDDDD")));

        // Away from the tab the highlight stays; back on it the next update moves it.
        g_rc_channel[RcFunction::U] = -100;
        page->setCurrentTab(4);
        page->updateTelemetryInfo();
        QCOMPARE(gps->styleSheet(), QStringLiteral("background:#00bb00"));
        page->setCurrentTab(2);
        page->updateTelemetryInfo();
        QVERIFY(w<QComboBox>("comboBoxControlModeFunction1")->styleSheet().contains(QLatin1String(green)));
        QVERIFY(!gps->styleSheet().contains(QLatin1String(green)));
    }

    void channelMappingLive()
    {
        // Each channel gets its own value, 10 plus its index, so a row wired to the wrong channel
        // shows a wrong number.
        for (int i = 0; i < RcFunction::LiveCount; ++i)
            g_rc_channel[i] = qint8(10 + i);
        g_rc_channel[RcFunction::A] = -120;
        page->setCurrentTab(4);
        page->updateTelemetryInfo();
        // -120 is outside the slider's range, so the slider stops at -100 while the text beside it
        // gives the true value.
        QCOMPARE(w<QSlider>("horizontalSliderA")->value(), -100);
        QCOMPARE(w<QLineEdit>("lineEditA")->text(), QStringLiteral("-120"));
        // Go-home is channel index 6 and shows 16, and the OSD switch is index 11 and shows 21.
        // The AUX2 slider is hidden but still fed: index 13 gives 23.
        QCOMPARE(w<QLineEdit>("lineEditGoHome")->text(), QStringLiteral("16"));
        QCOMPARE(w<QLineEdit>("lineEditOSDSwitch")->text(), QStringLiteral("21"));
        QCOMPARE(w<QSlider>("horizontalSliderAUX2")->value(), 23);
        // The control-mode slider sits on the Receiver tab, which is not in front, so it keeps its
        // starting value.
        QCOMPARE(w<QSlider>("horizontalSliderCMS")->value(), 0);

        // On the Receiver tab only the control-mode switch moves.
        g_rc_channel[RcFunction::A] = 5;
        page->setCurrentTab(2);
        page->updateTelemetryInfo();
        QCOMPARE(w<QLineEdit>("lineEditA")->text(), QStringLiteral("-120"));
        // The control-mode channel has index 4 and was given 14. The aileron text still shows -120
        // although its channel is now 5, because its tab is away.
        QCOMPARE(w<QSlider>("horizontalSliderCMS")->value(), 14);
    }

    void hoverHelp()
    {
        QWidget *quadX = w<QWidget>("pushButtonQuadRotorX");
        QWidget *octoV = w<QWidget>("pushButtonOctoRotorV");
        HelpPane *aircraft = w<HelpPane>("webViewAircraft");
        show(quadX);
        // The help follows the pointer alone; no click is made, so no airframe is chosen and
        // nothing is stored.
        hoverCentre("groupBoxAircraft", "pushButtonQuadRotorX");
        QCOMPARE(aircraft->url().fileName(), QStringLiteral("Aircraft_QuadRotorX.html"));
        hoverCentre("groupBoxAircraft", "pushButtonOctoRotorV");
        QCOMPARE(aircraft->url().fileName(), QStringLiteral("Aircraft_OctoRotorV.html"));
        // On the left or top edge of a button is outside it.
        hover("groupBoxAircraft", octoV->x(), octoV->y() + 5);
        QCOMPARE(aircraft->url().fileName(), QStringLiteral("Aircraft.html"));
        hover("groupBoxAircraft", octoV->x() + 1, octoV->y() + 1);
        QCOMPARE(aircraft->url().fileName(), QStringLiteral("Aircraft_OctoRotorV.html"));

        show(w<QWidget>("pushButtonMountingBack"));
        hoverCentre("groupBoxIMUOrientation", "pushButtonMountingBack");
        QCOMPARE(helpFile("webViewMounting"), QStringLiteral("Mounting_Backward.html"));
        // The picture has a help page of its own, while the margin of the same group box leads
        // back to the general page of the tab.
        hoverCentre("groupBoxMountingLocation", "labelMountingLocation");
        QCOMPARE(helpFile("webViewMounting"), QStringLiteral("Mounting_MountingLocation.html"));
        hover("groupBoxMountingLocation", 2, 2);
        QCOMPARE(helpFile("webViewMounting"), QStringLiteral("Mounting.html"));

        QGroupBox *basic = w<QGroupBox>("groupBoxBasic");
        show(basic);
        const int y = basic->height() / 2;
        // The margin of the box is 10 pixels and belongs to the outside: x = 11 shows the topic of
        // the box and x = 10 the general page. The height is the middle, so the top and bottom
        // borders play no part.
        hover("groupBoxBasic", 11, y);
        QCOMPARE(helpFile("webViewGain"), QStringLiteral("Gain_BasicParameters.html"));
        hover("groupBoxBasic", 10, y);
        QCOMPARE(helpFile("webViewGain"), QStringLiteral("Gain.html"));
        hover("groupBoxAdvanced", 20, w<QGroupBox>("groupBoxAdvanced")->height() / 2);
        QCOMPARE(helpFile("webViewGain"), QStringLiteral("Gain_AdvanceParameters.html"));

        QGroupBox *receiverBox = w<QGroupBox>("groupBoxReceiver");
        show(receiverBox);
        // The page shown inside the receiver box depends on the chosen type, so type 4 is set
        // first and the DSM page is expected below.
        w<QComboBox>("comboBoxReceiver")->setCurrentIndex(4);
        hover("groupBoxReceiver", 1, 1);
        QCOMPARE(helpFile("webViewReceiver"), QStringLiteral("Remote_Control.html"));
        hover("groupBoxReceiver", 20, 20);
        QCOMPARE(helpFile("webViewReceiver"), QStringLiteral("receiver_dsm.html"));
        // The cut-off and control-mode boxes share the pane of the receiver box, so moving from
        // one to the next has to replace its page.
        hover("groupBoxCutOffType", 20, 20);
        QCOMPARE(helpFile("webViewReceiver"), QStringLiteral("Motor_Cutoff.html"));
        hover("groupBoxControlModeSwitch", 20, 20);
        QCOMPARE(helpFile("webViewReceiver"), QStringLiteral("ControlModeSwitch.html"));

    }

    // Over a spin box, a caption label or the motor-test button the pane keeps its page.
    void hoverOverOtherWidgets()
    {
        show(w<QWidget>("pushButtonMotorTest"));
        // Puts a known topic into the pane first, different from the general page, so that a reset
        // as well as a wrong page would be seen.
        hoverCentre("groupBoxAircraft", "pushButtonQuadRotorI");
        hoverCentre("groupBoxAircraft", "pushButtonMotorTest");
        QCOMPARE(helpFile("webViewAircraft"), QStringLiteral("Aircraft_QuadRotorI.html"));

        show(w<QWidget>("spinBoxBasicPitch"));
        hover("groupBoxBasic", 11, w<QGroupBox>("groupBoxBasic")->height() / 2);
        QCOMPARE(helpFile("webViewGain"), QStringLiteral("Gain_BasicParameters.html"));
        hoverCentre("groupBoxAttitude", "spinBoxAttitudeRoll");
        // The caption labels differ from the picture label of the mounting tab, which does have a
        // topic: moving over a caption changes nothing.
        hoverCentre("groupBoxAttitude", "label_156");
        QCOMPARE(helpFile("webViewGain"), QStringLiteral("Gain_BasicParameters.html"));

        show(w<QWidget>("spinBoxIMUX"));
        hoverCentre("groupBoxMountingLocation", "labelMountingLocation");
        // From the picture to a spin box and then to a caption, the page of the picture stays. A
        // user can go on to the fields without losing the text that explains them.
        hoverCentre("groupBoxMountingLocation", "spinBoxIMUX");
        hoverCentre("groupBoxMountingLocation", "label_57");
        QCOMPARE(helpFile("webViewMounting"), QStringLiteral("Mounting_MountingLocation.html"));

        show(w<QWidget>("radioButtonIntelligent"));
        hover("groupBoxReceiver", 1, 1);
        // Qt passes a move without buttons over a widget that does not track the mouse and gives
        // it to a tracking parent. With tracking on, the radio button receives the move first, and
        // the pane must still keep its page.
        w<QRadioButton>("radioButtonIntelligent")->setMouseTracking(true);  // as a hover style would
        hoverCentre("groupBoxCutOffType", "radioButtonIntelligent");
        QCOMPARE(helpFile("webViewReceiver"), QStringLiteral("Remote_Control.html"));
    }

    // The same page is loaded once per topic change, not on every move.
    void hoverLoadsOncePerTopic()
    {
        HelpPane *receiver = w<HelpPane>("webViewReceiver");
        show(w<QWidget>("groupBoxReceiver"));
        // sourceChanged is sent when the browser takes on a page, so it counts loads that the file
        // name alone would not reveal.
        QSignalSpy loads(receiver, &QTextBrowser::sourceChanged);
        w<QComboBox>("comboBoxReceiver")->setCurrentIndex(4);
        // The choice of the type may load a page itself. The count is taken after it, so just the
        // loads caused by the moves are compared.
        const int afterChoice = int(loads.count());
        hover("groupBoxReceiver", 20, 20);
        // The second and third moves stay inside the same box and topic. Loading again would throw
        // away the reader's scroll position in the pane.
        hover("groupBoxReceiver", 21, 20);
        hover("groupBoxReceiver", 22, 21);
        QCOMPARE(int(loads.count()), afterChoice);
        QCOMPARE(receiver->url().fileName(), QStringLiteral("receiver_dsm.html"));
    }

    void chineseLanguage()
    {
        // The page from init() was built in English. It is removed before the language changes, so
        // no page exists with the wrong setting.
        page.reset();
        g_language = Language::Chinese;
        page = std::make_unique<ConfigureSettingPage>(nullptr, link.get());
        // The whole path is checked here, as the file name is the same in both languages and the
        // folder alone tells them apart.
        QVERIFY(w<HelpPane>("webViewAircraft")->url().toLocalFile().endsWith(QLatin1String("/doc/zh_CN/Aircraft.html")));
        // The groove pictures carry text, so each stick axis has one per language: lr for the
        // aileron, fb for the elevator and du for the throttle.
        QVERIFY(w<QSlider>("horizontalSliderA")->styleSheet().contains(QLatin1String("sliderbar_100_lr_zh.png")));
        QVERIFY(w<QSlider>("horizontalSliderE")->styleSheet().contains(QLatin1String("sliderbar_100_fb_zh.png")));
        QVERIFY(w<QSlider>("horizontalSliderT")->styleSheet().contains(QLatin1String("sliderbar_100_du_zh.png")));
        const QImage shown = w<QLabel>("labelMountingLocation")->pixmap().toImage();
        // A pixmap may hold its pixels in another format than the file. Images of different
        // formats do not compare as equal, so the file's image is converted first.
        QCOMPARE(shown, QImage(QStringLiteral(":/images/mount/IMU_Mounting_Location_zh.png")).convertToFormat(shown.format()));
        // Guards the check above: if both languages had the same picture, equality with the
        // Chinese one would prove nothing.
        QVERIFY(shown != QImage(QStringLiteral(":/images/mount/IMU_Mounting_Location_en.png")).convertToFormat(shown.format()));
    }

    // The dark captions of the gain rows keep some of their dark box on both sides of the text, in English
    // and in Chinese.
    void gainCaptionsHaveRoom_data()
    {
        QTest::addColumn<QString>("translation");
        // An empty name means that no translator is installed, so the texts written in the source
        // are measured.
        QTest::newRow("English") << QString();
        QTest::newRow("Chinese") << QStringLiteral("language/QuellanRidorIdiruAssistant_zh.qm");
    }
    void gainCaptionsHaveRoom()
    {
        QFETCH(QString, translation);
        QTranslator translator;
        if (!translation.isEmpty()) {
            QVERIFY(translator.load(translation));
            // The captions are translated while the page is built, so the translator has to be
            // installed before that. g_language stays English, as just the caption texts matter
            // here.
            QCoreApplication::installTranslator(&translator);
        }
        // Replaces the page made by init(), which was built without the translator.
        page = std::make_unique<ConfigureSettingPage>(nullptr, link.get());
        // The page already has its texts, so the translator can go at once and later tests are not
        // affected. For the English row nothing was installed, and the call then has no effect.
        QCoreApplication::removeTranslator(&translator);
        page->resize(845, 496);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The tab is brought to the front so that its layout is done and the labels have their
        // real widths.
        show(w<QGroupBox>("groupBoxAdvanced"));
        for (const char *caption : {"label_151", "label_152", "label_153", "label_157", "label_154", "label_156",
                                    "label_155", "label_163"}) {
            QLabel *label = w<QLabel>(caption);
            // The width of the label minus the width of its text in the label's own font, so both
            // sides together. At least 8 pixels are needed, 4 on each side: a label of 60 with a
            // text of 50 passes with 10, a text of 53 fails with 7.
            const int room = label->width() - label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(room >= 2 * 4, qPrintable(QStringLiteral("%1 \"%2\": %3 pixels beside the text")
                                                   .arg(QLatin1String(caption), label->text())
                                                   .arg(room)));
        }
    }

    // Every picture the page and its dialogs name is built into the program at its size.
    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        // Each airframe has a plain picture and one ending in _red, and both must have the same
        // size so that the button does not jump when they are exchanged.
        for (const char *stem : {"quadrotori", "quadrotorx", "hexarotori", "hexarotoriy", "hexarotorv", "hexarotory",
                                 "octorotori", "octorotorv", "octorotorx"}) {
            QTest::newRow(stem) << QStringLiteral(":/images/aircraft_type/%1.png").arg(QLatin1String(stem)) << QSize(106, 106);
            QTest::newRow(stem) << QStringLiteral(":/images/aircraft_type/%1_red.png").arg(QLatin1String(stem)) << QSize(106, 106);
        }
        for (const char *view : {"4m", "4mx", "6m", "6mx", "y6", "y6x", "8mudx", "8m", "8mx"})
            QTest::newRow(view) << QStringLiteral("://images/aircraft_type/%1.png").arg(QLatin1String(view)) << QSize(215, 160);
        for (const char *side : {"forward", "right", "back", "left"}) {
            QTest::newRow(side) << QStringLiteral(":/images/mount/mounting_%1.png").arg(QLatin1String(side)) << QSize(100, 85);
            QTest::newRow(side) << QStringLiteral(":/images/mount/mounting_%1_red.png").arg(QLatin1String(side)) << QSize(100, 85);
        }
        // The grooves are needed for three axes in two languages. They are 100 pixels wide and 20
        // high.
        for (const char *groove : {"lr_en", "lr_zh", "fb_en", "fb_zh", "du_en", "du_zh"})
            QTest::newRow(groove) << QStringLiteral(":/images/slider/sliderbar_100_%1.png").arg(QLatin1String(groove)) << QSize(100, 20);
        QTest::newRow("location en") << ":/images/mount/IMU_Mounting_Location_en.png" << QSize(387, 156);
        QTest::newRow("location zh") << ":/images/mount/IMU_Mounting_Location_zh.png" << QSize(387, 156);
        QTest::newRow("rc calibration") << "://images/rc_calib.png" << QSize(209, 96);
    }
    void pictures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        // A path that is not built in gives a null image of size 0 by 0, so this one comparison
        // catches a missing picture as well as a wrong size.
        QCOMPARE(QImage(path).size(), size);
    }
};

QTEST_MAIN(tst_ConfigureSettingPage)
#include "tst_configuresettingpage.moc"
