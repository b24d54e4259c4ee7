// The engineering parameter page without a controller: its form, which field each box edits and shows,
// what a box lets through, the command buttons and the translations.

#include "BlockTestHelpers.h"
#include "InternalSettingPage.h"
#include "InternalSettingPageUi.h"
#include "PortlessLink.h"
#include "Vexlink.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

#include <cstring>
#include <memory>
#include <type_traits>

namespace {

// Which bytes each box edits, taken from the block's own layout.
struct Binding
{
    // Object name of the box, made by the macro from its first argument. A misspelt name still
    // compiles; it shows up only when w() finds no such widget and ends the run.
    const char *control;
    // Byte offset from the start of the block. It also serves as the field's identity in
    // everyFieldButTwentyOne(), where two rows with one offset count as a duplicate.
    int offset;
    // Width in bytes. decode() and encode() handle 1 and 2 only: any other size would be treated
    // as a single byte.
    int size;
    // Decides whether the top bit is read as a sign, and so which half of the number range the
    // field covers.
    bool isSigned;
};

// Offset, width and signedness all come from the declaration of the field, so a changed type in
// UavParamBlock moves the expected values with it and an unknown field fails to compile. The
// control name is only turned into a string and is not checked here.
#define BIND(control, field)                                                                              \
    Binding                                                                                               \
    {                                                                                                     \
        #control, int(offsetof(UavParamBlock, field)), int(sizeof(UavParamBlock::field)),                 \
            std::is_signed_v<decltype(UavParamBlock::field)>                                              \
    }

// The order of the rows carries no meaning, but each control and each field may appear once. The
// names mostly mirror each other; spinBoxReserve1, which edits intelligentGear, does not.
// spinBoxLevelSwash has no row because it has no field in the block.
const Binding bindings[] = {
    BIND(spinBoxServoTrim0, servoTrim0),
    BIND(spinBoxServoTrim1, servoTrim1),
    BIND(spinBoxServoTrim2, servoTrim2),
    BIND(spinBoxServoTrim3, servoTrim3),
    BIND(spinBoxServoTrim4, servoTrim4),
    BIND(spinBoxServoTrim5, servoTrim5),
    BIND(spinBoxServoTrim11, servoTrim11),
    BIND(spinBoxServoTrim9, servoTrim9),
    BIND(spinBoxServoTrim10, servoTrim10),
    BIND(spinBoxServoTrim6, servoTrim6),
    BIND(spinBoxServoTrim7, servoTrim7),
    BIND(spinBoxServoTrim8, servoTrim8),
    BIND(spinBoxServoRev0, servoRev0),
    BIND(spinBoxServoRev1, servoRev1),
    BIND(spinBoxServoRev2, servoRev2),
    BIND(spinBoxServoRev3, servoRev3),
    BIND(spinBoxServoRev4, servoRev4),
    BIND(spinBoxServoRev5, servoRev5),
    BIND(spinBoxServoRev11, servoRev11),
    BIND(spinBoxServoRev9, servoRev9),
    BIND(spinBoxServoRev10, servoRev10),
    BIND(spinBoxServoRev6, servoRev6),
    BIND(spinBoxServoRev7, servoRev7),
    BIND(spinBoxServoRev8, servoRev8),
    BIND(spinBoxRcRev0, rcRev0),
    BIND(spinBoxRcRev1, rcRev1),
    BIND(spinBoxRcRev2, rcRev2),
    BIND(spinBoxRcRev3, rcRev3),
    BIND(spinBoxRcRev4, rcRev4),
    BIND(spinBoxRcRev5, rcRev5),
    BIND(spinBoxMotorIdel, motorIdel),
    BIND(spinBoxTailServoType, tailServoType),
    BIND(spinBoxSwashServoType, swashServoType),
    BIND(spinBoxEleLimit, eleLimit),
    BIND(spinBoxTailLimitA, tailLimitA),
    BIND(spinBoxAilLimit, ailLimit),
    BIND(spinBoxTailLimitB, tailLimitB),
    BIND(spinBoxMotorType, motorType),
    BIND(spinBoxModelType, modelType),
    BIND(spinBoxCollRatio, collRatio),
    BIND(spinBoxReceiverType, receiverType),
    BIND(spinBoxChannelMapA, channelMapA),
    BIND(spinBoxChannelMapE, channelMapE),
    BIND(spinBoxChannelMapT, channelMapT),
    BIND(spinBoxChannelMapC, channelMapC),
    BIND(spinBoxChannelMapR, channelMapR),
    BIND(spinBoxChannelMapU, channelMapU),
    BIND(spinBoxChannelMap7, channelMap7),
    BIND(spinBoxChannelMap8, channelMap8),
    BIND(spinBoxChannelMap9, channelMap9),
    BIND(spinBoxChannelMap10, channelMap10),
    BIND(spinBoxChannelMap12, channelMap12),
    BIND(spinBoxChannelMap11, channelMap11),
    BIND(spinBoxChannelMap15, channelMap15),
    BIND(spinBoxChannelMap14, channelMap14),
    BIND(spinBoxChannelMap13, channelMap13),
    BIND(spinBoxChannelMap16, channelMap16),
    BIND(spinBoxSwashPhase, swashPhase),
    BIND(spinBoxInstallation, installation),
    BIND(spinBoxMotorStopType, motorStopType),
    BIND(spinBoxIMURotate, imuRotate),
    BIND(spinBoxIMUDistX, imuDistX),
    BIND(spinBoxIMUDistZ, imuDistZ),
    BIND(spinBoxIMUDistY, imuDistY),
    BIND(spinBoxSafeGard2, safeGard2),
    BIND(spinBoxSafeGard1, safeGard1),
    BIND(spinBoxBatteryCell, batteryCell),
    BIND(spinBoxWaypointType, waypointType),
    BIND(spinBoxProtectVolt2, protectVolt2),
    BIND(spinBoxLossVolt, lossVolt),
    BIND(spinBoxVoltProtectSwitch, voltProtectSwitch),
    BIND(spinBoxProtectVolt1, protectVolt1),
    BIND(spinBoxGovernorStatus, governorStatus),
    BIND(spinBoxGPSDistZ, gpsDistZ),
    BIND(spinBoxGPSDistY, gpsDistY),
    BIND(spinBoxGPSDistX, gpsDistX),
    BIND(spinBoxPKtotal, pKtotal),
    BIND(spinBoxPKp, pKp),
    BIND(spinBoxPKi, pKi),
    BIND(spinBoxPKd, pKd),
    BIND(spinBoxQKd, qKd),
    BIND(spinBoxQKi, qKi),
    BIND(spinBoxQKtotal, qKtotal),
    BIND(spinBoxQKp, qKp),
    BIND(spinBoxRKp, rKp),
    BIND(spinBoxRKd, rKd),
    BIND(spinBoxRKtotal, rKtotal),
    BIND(spinBoxRKi, rKi),
    BIND(spinBoxPhiKp, phiKp),
    BIND(spinBoxPhiKtotal, phiKtotal),
    BIND(spinBoxPhiKd, phiKd),
    BIND(spinBoxPhiKi, phiKi),
    BIND(spinBoxThetaKd, thetaKd),
    BIND(spinBoxThetaKi, thetaKi),
    BIND(spinBoxThetaKtotal, thetaKtotal),
    BIND(spinBoxThetaKp, thetaKp),
    BIND(spinBoxPsiKp, psiKp),
    BIND(spinBoxPsiKd, psiKd),
    BIND(spinBoxPsiKi, psiKi),
    BIND(spinBoxPsiKtotal, psiKtotal),
    BIND(spinBoxHKd, hKd),
    BIND(spinBoxHKi, hKi),
    BIND(spinBoxHKtotal, hKtotal),
    BIND(spinBoxHKp, hKp),
    BIND(spinBoxVKp, vKp),
    BIND(spinBoxVKtotal, vKtotal),
    BIND(spinBoxVKi, vKi),
    BIND(spinBoxVKd, vKd),
    BIND(spinBoxPositionKd, positionKd),
    BIND(spinBoxPositionKp, positionKp),
    BIND(spinBoxPositionKtotal, positionKtotal),
    BIND(spinBoxPositionKi, positionKi),
    BIND(spinBoxRpmKtotal, rpmKtotal),
    BIND(spinBoxRpmKp, rpmKp),
    BIND(spinBoxRpmKi, rpmKi),
    BIND(spinBoxRpmKd, rpmKd),
    BIND(spinBoxRpmCompensateTail, rpmCompensateTail),
    BIND(spinBoxRpmCompensateColle, rpmCompensateColle),
    BIND(spinBoxRpmCompensateCyclic, rpmCompensateCyclic),
    BIND(spinBoxPitchAgility, pitchAgility),
    BIND(spinBoxRollAgility, rollAgility),
    BIND(spinBoxBurstCoef, burstCoef),
    BIND(spinBoxLeftSpin, leftSpin),
    BIND(spinBoxRightSpin, rightSpin),
    BIND(spinBoxAccLeft, accLeft),
    BIND(spinBoxAccRight, accRight),
    BIND(spinBoxDecMainrotor, decMainrotor),
    BIND(spinBoxDecRight, decRight),
    BIND(spinBoxAccMainrotor, accMainrotor),
    BIND(spinBoxDecLeft, decLeft),
    BIND(spinBoxDeadbandRcMainrotor, deadbandRcMainrotor),
    BIND(spinBoxDeadbandGyroZ, deadbandGyroZ),
    BIND(spinBoxDeadbandRcRudder, deadbandRcRudder),
    BIND(spinBoxDeadbandGyroXY, deadbandGyroXY),
    BIND(spinBoxTailCompensateColleZero, tailCompensateColleZero),
    BIND(spinBoxTailCompensateCyclic, tailCompensateCyclic),
    BIND(spinBoxTailCompensateColle, tailCompensateColle),
    BIND(spinBoxFlightTrimTheta, flightTrimTheta),
    BIND(spinBoxFlightTrimPhi, flightTrimPhi),
    BIND(spinBoxInvertFlight, invertFlight),
    BIND(spinBoxSideDistKtotal, sideDistKtotal),
    BIND(spinBoxSideDistKp, sideDistKp),
    BIND(spinBoxSideDistKi, sideDistKi),
    BIND(spinBoxSideDistKd, sideDistKd),
    BIND(spinBoxMaxTheta, maxTheta),
    BIND(spinBoxMaxPhi, maxPhi),
    BIND(spinBoxMaxAutoSpin, maxAutoSpin),
    BIND(spinBoxMaxClimbrate, maxClimbrate),
    BIND(spinBoxMaxVcruise, maxVcruise),
    BIND(spinBoxMinVcruise, minVcruise),
    BIND(spinBoxFailType, failType),
    BIND(spinBoxMaxDeclinerate, maxDeclinerate),
    BIND(spinBoxCruiseVHBuff, cruiseVHBuff),
    BIND(spinBoxTurnbackHeight, turnbackHeight),
    BIND(spinBoxCruiseHeading, cruiseHeading),
    BIND(spinBoxIocEnable, iocEnable),
    BIND(spinBoxLimitRadius, limitRadius),
    BIND(spinBoxLimitAlt, limitAlt),
    BIND(spinBoxReachDistAlt, reachDistAlt),
    BIND(spinBoxCruiseVHDec, cruiseVHDec),
    BIND(spinBoxGpsCruiseFailType, gpsCruiseFailType),
    BIND(spinBoxCruiseVUBuff, cruiseVUBuff),
    BIND(spinBoxVUKd, vuKd),
    BIND(spinBoxVUKp, vuKp),
    BIND(spinBoxVUKi, vuKi),
    BIND(spinBoxVUKtotal, vuKtotal),
    BIND(spinBoxForbidAreaEnable, forbidAreaEnable),
    BIND(spinBoxVHStickDec, vhStickDec),
    BIND(spinBoxVHStickAcc, vhStickAcc),
    BIND(spinBoxCruiseVUDec, cruiseVUDec),
    BIND(spinBoxVUStickAcc, vuStickAcc),
    BIND(spinBoxCruiseVHAcc, cruiseVHAcc),
    BIND(spinBoxVUStickDec, vuStickDec),
    BIND(spinBoxCruiseVUAcc, cruiseVUAcc),
    BIND(spinBoxReserve1, intelligentGear),
    BIND(spinBoxMaxThetaByhand, maxThetaByhand),
    BIND(spinBoxMaxPhiByhand, maxPhiByhand),
};
#undef BIND
// Counted from the table, and compared with the literal 177 in everyFieldButTwentyOne(), so adding
// or dropping a row has to be a deliberate change in both places.
constexpr int BindingCount = int(sizeof(bindings) / sizeof(bindings[0]));

// Overwrites the global block behind the page's back: no box changes and no upload is asked for.
// Tests use it to make block and boxes differ on purpose.
void setBlockBytes(const QByteArray &bytes)
{
    // Copies the full size of the block whatever the length of the array, so callers must pass at
    // least sizeof uavParam bytes.
    std::memcpy(&uavParam, bytes.constData(), sizeof uavParam);
}

// The value a field holds in `bytes`, little-endian, sign-extended where the field is signed.
int decode(const QByteArray &bytes, const Binding &b)
{
    // The cast to quint8 matters: a plain char may be signed, and 0xFB would then enter the sum as
    // -5 instead of 251.
    int raw = quint8(bytes[b.offset]);
    if (b.size == 2)
        raw |= quint8(bytes[b.offset + 1]) << 8;
    // Two's complement by hand: a value with the top bit set has the full range taken off. For a
    // signed byte 0xFB is 251, which is at least 128, so it becomes 251 - 256 = -5. The unsigned
    // word 40 9C skips this step and stays 0x9C40 = 40000.
    if (b.isSigned && raw >= (1 << (8 * b.size - 1)))
        raw -= 1 << (8 * b.size);
    return raw;
}

// `bytes` with the field set to `value`, written out byte by byte.
QByteArray encode(QByteArray bytes, const Binding &b, int value)
{
    // The array was taken by value, so the caller's copy is untouched and one zero block can serve
    // for several expectations. Masking also gives the right byte for negatives: -124 & 0xFF is
    // 0x84.
    bytes[b.offset] = char(value & 0xFF);
    if (b.size == 2)
        bytes[b.offset + 1] = char((value >> 8) & 0xFF);
    return bytes;
}

// Smallest value the field can store: -128 for a signed byte, -32768 for a signed word, 0 for
// unsigned fields.
int fieldLow(const Binding &b)
{
    return b.isSigned ? -(1 << (8 * b.size - 1)) : 0;
}

// Largest value the field can store: 127 or 32767 when signed, 255 or 65535 when not. Together
// with fieldLow() it bounds what a box may offer; the box itself may offer less.
int fieldHigh(const Binding &b)
{
    return b.isSigned ? (1 << (8 * b.size - 1)) - 1 : (1 << (8 * b.size)) - 1;
}

} // namespace

// Every test function, and every data row of one, runs between its own init() and cleanup(). The
// block is a global shared with the page, so the tests depend on init() clearing it and on no page
// outliving its test.
class tst_InternalSettingPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<PortlessLink> link;
    // The page gets the link as a raw pointer and does not share ownership here. Declaring it
    // after the link makes it the first of the two to be destroyed, the same order cleanup()
    // follows.
    std::unique_ptr<InternalSettingPage> page;

    // Looks through all descendants of the page, so widgets inside tabs and group boxes are found
    // by name alone. A missing widget ends the whole program through qFatal() instead of failing
    // one row, which spares the callers a null check.
    template <typename T>
    T *w(const char *name) const
    {
        T *child = page->findChild<T *>(QLatin1String(name));
        if (!child)
            qFatal("no widget %s", name);
        return child;
    }
    QSpinBox *box(const char *name) const { return w<QSpinBox>(name); }
    // Replaces the box's text as a user would, key by key, and presses Enter.
    void type(QSpinBox *spinBox, const QString &text)
    {
        // The keys go to the line edit inside the spin box, so its validator sees each one and can
        // refuse it. That is the path a user's typing takes, unlike setValue(), which clamps.
        QLineEdit *edit = spinBox->findChild<QLineEdit *>();
        // With the old text selected, the first accepted key replaces it. Without this the digits
        // would be added to what the box already shows.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Enter);
    }
    // The spin boxes and buttons of `tabPage` in the order the Tab key visits them.
    static QStringList tabOrder(QWidget *tabPage)
    {
        QStringList order;
        // The focus chain is a ring through the whole window, so the walk starts behind the tab
        // page and stops when it comes back to it. Widgets of other tabs are passed on the way,
        // which is why membership is tested for each one.
        for (QWidget *next = tabPage->nextInFocusChain(); next != tabPage; next = next->nextInFocusChain()) {
            // The casts keep out labels, group boxes and the line edits inside the spin boxes,
            // which are links of the same chain.
            if ((qobject_cast<QSpinBox *>(next) || qobject_cast<QPushButton *>(next)) && tabPage->isAncestorOf(next))
                order << next->objectName();
        }
        return order;
    }

private Q_SLOTS:
    // The block is cleared before the page is built, so leftovers of the previous test cannot
    // reach the new page. Tests can therefore count on a zero block and on a link that has seen
    // nothing but the building of the page.
    void init()
    {
        link = std::make_unique<PortlessLink>();
        std::memset(&uavParam, 0, sizeof uavParam);
        page = std::make_unique<InternalSettingPage>(nullptr, link.get());
    }
    // The page goes first because it was given a pointer to the link.
    void cleanup()
    {
        page.reset();
        link.reset();
    }

    // Pins the form as literal numbers, so any change to the layout has to be repeated here. It
    // only reads the widgets, before any value has been set.
    void formAsBuilt()
    {
        QCOMPARE(page->objectName(), QStringLiteral("InternalSettingPageUi"));
        QCOMPARE(page->size(), QSize(840, 401));
        QCOMPARE(page->windowTitle(), QStringLiteral("Form"));
        auto *tabs = w<QTabWidget>("tabWidget");
        QCOMPARE(tabs->geometry(), QRect(0, 0, 831, 400));
        QCOMPARE(tabs->count(), 5);
        const char *tabNames[] = {"tab", "tab_2", "tab_3", "tab_4", "tab_9"};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(tabs->widget(i)->objectName(), QLatin1String(tabNames[i]));
            QCOMPARE(tabs->tabText(i), QStringLiteral("Param%1").arg(i + 1));
        }
        // The page opens on its last tab, not on the first.
        QCOMPARE(tabs->currentIndex(), 4);

        // The five counts add up to 178: the 177 boxes of the bindings table and
        // spinBoxLevelSwash.
        const int perTab[] = {42, 35, 36, 25, 40};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tabs->widget(i)->findChildren<QSpinBox *>().size(), perTab[i]);
        QCOMPARE(page->findChildren<QPushButton *>().size(), 6);
        // The same count as for the whole page, so no button can sit on another tab.
        QCOMPARE(w<QWidget>("tab_9")->findChildren<QPushButton *>().size(), 6);

        // The box counts include only boxes inside the group. The first three groups hold 12 + 12
        // + 6 = 30 of the 42 boxes of their tab; the other 12 lie directly on it.
        struct Group { const char *name; const char *tab; QRect geometry; const char *title; int boxes; };
        const Group groups[] = {
            {"groupBox", "tab", QRect(10, 0, 811, 81), "Servo Trim", 12},
            {"groupBox_2", "tab", QRect(10, 90, 811, 81), "Servo Rev", 12},
            {"groupBox_3", "tab", QRect(10, 180, 811, 51), "Rc Rev", 6},
            {"groupBox_4", "tab_2", QRect(10, 220, 811, 141), "Channel Map", 16},
        };
        QCOMPARE(page->findChildren<QGroupBox *>().size(), 4);
        for (const Group &g : groups) {
            auto *group = w<QGroupBox>(g.name);
            QCOMPARE(group->parentWidget()->objectName(), QLatin1String(g.tab));
            QCOMPARE(group->geometry(), g.geometry);
            QCOMPARE(group->title(), QLatin1String(g.title));
            QCOMPARE(group->findChildren<QSpinBox *>().size(), g.boxes);
            QCOMPARE(group->font().families(), QStringList{QStringLiteral("Arial")});
        }

        // Every box starts at 0 with its fixed size; every caption sits on its box's row, to its left.
        const QList<QSpinBox *> boxes = page->findChildren<QSpinBox *>();
        QCOMPARE(boxes.size(), 178);
        QList<QLabel *> captions;
        // Only labels named "label..." count as captions, so a label of any other name does not
        // upset the total of one caption per box.
        for (QLabel *label : page->findChildren<QLabel *>()) {
            if (label->objectName().startsWith(QLatin1String("label")))
                captions << label;
        }
        QCOMPARE(captions.size(), 178);
        for (QSpinBox *spinBox : boxes) {
            QCOMPARE(spinBox->value(), 0);
            QCOMPARE(spinBox->size(), QSize(61, 22));
            QCOMPARE(spinBox->singleStep(), 1);
            // The page is never shown, so isVisible() would be false for every box. isHidden() is
            // false unless a widget was itself hidden, and so it works here, also for boxes on
            // tabs that are not in front.
            QVERIFY(spinBox->isEnabled() && !spinBox->isHidden() && !spinBox->isReadOnly());
        }
        // One matching box is enough for a caption: same parent, same y, and a left edge that lies
        // right of the caption's left edge and at most 10 pixels beyond its right one. Overlap is
        // allowed: "trim0" spans x 30 to 71 and its box starts at 60. "position ktotal" uses
        // nearly all the slack, with its box at 110 and the limit at 10 + 91 + 10 = 111.
        for (QLabel *label : captions) {
            QCOMPARE(label->height(), 22);
            bool beside = false;
            for (QSpinBox *spinBox : boxes)
                beside |= spinBox->parentWidget() == label->parentWidget() && spinBox->y() == label->y()
                          && spinBox->x() > label->x() && spinBox->x() <= label->x() + label->width() + 10;
            QVERIFY2(beside, qPrintable(label->objectName()));
        }

        // Fonts: Arial everywhere but inside "Channel Map", whose widgets take the group box's.
        auto *channelMap = w<QGroupBox>("groupBox_4");
        // The three lists are merged because boxes, captions and buttons follow the same font
        // rule.
        QList<QWidget *> own;
        for (QSpinBox *spinBox : boxes)
            own << spinBox;
        for (QLabel *label : captions)
            own << label;
        for (QPushButton *button : page->findChildren<QPushButton *>())
            own << button;
        for (QWidget *widget : own) {
            const bool inChannelMap = channelMap->isAncestorOf(widget);
            // WA_SetFont tells whether a font was set on the widget itself. The family check below
            // cannot tell this, since an inherited Arial reads the same as one of the widget's
            // own.
            QCOMPARE(widget->testAttribute(Qt::WA_SetFont), !inChannelMap);
            QCOMPARE(widget->font().families(), QStringList{QStringLiteral("Arial")});
        }
        // The tab widget carries no font of its own, so the Arial on its pages has to come from
        // the widgets and group boxes themselves.
        QVERIFY(!w<QTabWidget>("tabWidget")->testAttribute(Qt::WA_SetFont));

        // Captions: left-aligned in the group boxes and on most of "Param3", right-aligned elsewhere.
        const QStringList rightOnParam3 = {QStringLiteral("label_88"), QStringLiteral("label_89"),
                                           QStringLiteral("label_92"), QStringLiteral("label_93"),
                                           QStringLiteral("label_96"), QStringLiteral("label_97"),
                                           QStringLiteral("label_109")};
        // The parent decides first: a caption in a group box is left-aligned whichever tab the
        // group is on. Outside the groups it is right-aligned, except on tab_3, where only the
        // listed ones are. So label_109, on tab_3 and in the list, is right-aligned.
        for (QLabel *label : captions) {
            const bool inGroup = qobject_cast<QGroupBox *>(label->parentWidget());
            const bool onParam3 = label->parentWidget()->objectName() == QLatin1String("tab_3");
            const bool right = !inGroup && (!onParam3 || rightOnParam3.contains(label->objectName()));
            QCOMPARE(label->alignment(), right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        }
    }

    // A sample of rows, as a user sees them.
    void formRows_data()
    {
        // The values of each row must follow the order and types of these columns. All positions
        // are relative to the direct parent, so a box in a group box counts from the group's
        // corner and not from the tab's.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QRect>("labelGeometry");
        QTest::addColumn<QString>("caption");
        QTest::newRow("first trim") << "spinBoxServoTrim0" << "groupBox" << QRect(60, 20, 61, 22) << "label"
                                    << QRect(30, 20, 41, 22) << "trim0";
        QTest::newRow("rc rev 5") << "spinBoxRcRev5" << "groupBox_3" << QRect(710, 20, 61, 22) << "label_30"
                                  << QRect(680, 20, 41, 22) << "rev5";
        QTest::newRow("level swash") << "spinBoxLevelSwash" << "tab" << QRect(140, 250, 61, 22) << "label_31"
                                     << QRect(60, 250, 71, 22) << "Level Swash";
        // The caption starts left of its parent's edge. It is kept in the sample because a
        // negative x is easily "tidied" by mistake, and the box at 110 still lies within -10 + 111
        // + 10 = 111.
        QTest::newRow("volt protect, caption from x -10")
            << "spinBoxVoltProtectSwitch" << "tab_2" << QRect(110, 180, 61, 22) << "label_55" << QRect(-10, 180, 111, 22)
            << "VoltProtect switch";
        // The source text of this caption is Chinese. No translator is installed in this test, so
        // the box shows the source text itself.
        QTest::newRow("channel 16") << "spinBoxChannelMap16" << "groupBox_4" << QRect(730, 20, 61, 22) << "label_74"
                                    << QRect(680, 20, 51, 22) << QString::fromUtf8("通道十六");
        QTest::newRow("position ktotal") << "spinBoxPositionKtotal" << "tab_3" << QRect(110, 330, 61, 22)
                                         << "label_109" << QRect(10, 330, 91, 22) << "position ktotal";
        QTest::newRow("tail compensate colle zero")
            << "spinBoxTailCompensateColleZero" << "tab_4" << QRect(710, 290, 61, 22) << "label_260"
            << QRect(540, 290, 161, 22) << "tail compensate colle zero";
        // The caption on screen has nothing in common with the object name, so the two must not be
        // matched by their wording. The same goes for spinBoxReserve1 below.
        QTest::newRow("cruise heading") << "spinBoxCruiseHeading" << "tab_9" << QRect(690, 80, 61, 22) << "label_416"
                                        << QRect(590, 80, 91, 22) << "max_v_byhand";
        QTest::newRow("intelligent gear") << "spinBoxReserve1" << "tab_9" << QRect(140, 350, 61, 22) << "label_440"
                                          << QRect(0, 350, 131, 22) << "Intelligent Gear";
    }
    void formRows()
    {
        QFETCH(QString, control);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, label);
        QFETCH(QRect, labelGeometry);
        QFETCH(QString, caption);
        QSpinBox *spinBox = box(control.toLatin1().constData());
        QLabel *captionLabel = w<QLabel>(label.toLatin1().constData());
        QCOMPARE(spinBox->parentWidget()->objectName(), parent);
        // Compares the parent pointers, not just names. Only with a common parent do the two
        // geometries below share one origin.
        QCOMPARE(captionLabel->parentWidget(), spinBox->parentWidget());
        QCOMPARE(spinBox->geometry(), geometry);
        QCOMPARE(captionLabel->geometry(), labelGeometry);
        QCOMPARE(captionLabel->text(), caption);
    }

    // The Tab key follows the order the form was built in.
    void tabKeyOrder()
    {
        // Param2 has boxes only, so its 35 stops are its 35 boxes.
        const QStringList param2 = tabOrder(w<QWidget>("tab_2"));
        QCOMPARE(param2.size(), 35);
        // The sixteen channel boxes form a block in the middle of the tab's order: entered from
        // spinBoxProtectVolt1 and left for spinBoxGovernorStatus. Building the group box earlier
        // or later would break one of these two joints.
        QCOMPARE(param2.indexOf("spinBoxChannelMapA"), param2.indexOf("spinBoxProtectVolt1") + 1);
        QCOMPARE(param2.indexOf("spinBoxGovernorStatus"), param2.indexOf("spinBoxChannelMap16") + 1);
        QCOMPARE(param2.first(), QStringLiteral("spinBoxSwashPhase"));

        const QStringList param5 = tabOrder(w<QWidget>("tab_9"));
        // 40 boxes and the 6 buttons.
        QCOMPARE(param5.size(), 46);
        const int vhDec = param5.indexOf("spinBoxCruiseVHDec");
        // The buttons are scattered among the boxes instead of following them. This slice and the
        // next overlap at spinBoxGpsCruiseFailType, so together they fix 5 + 4 - 1 = 8 stops in a
        // row, and the last check adds the button behind them.
        QCOMPARE(param5.mid(vhDec, 5), (QStringList{"spinBoxCruiseVHDec", "pushButtonTestBEC",
                                                    "pushButtonStartCalibRCScale", "pushButtonBindDSM",
                                                    "spinBoxGpsCruiseFailType"}));
        QCOMPARE(param5.mid(vhDec + 4, 4), (QStringList{"spinBoxGpsCruiseFailType", "pushButtonCalibVolt",
                                                        "pushButtonStopCalibRCScale", "spinBoxCruiseVUBuff"}));
        QCOMPARE(param5.at(param5.indexOf("spinBoxCruiseVUBuff") + 1), QStringLiteral("pushButtonCalilbRCNeu"));
    }

    // Every box but "Level Swash" is joined to a value slot; slots named after controls the form lacks stay
    // unconnected.
    void slotsJoinedByName()
    {
        // Building the page logs nothing, also about the slots it leaves unjoined.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        InternalSettingPage quiet(nullptr, link.get());

        const QMetaObject *meta = page->metaObject();
        // Subtracting methodOffset() leaves out what is inherited from QWidget and QObject, so 187
        // counts the methods the page declares itself. The checks below account for 181 of them:
        // 175 box slots named by the on_ pattern, three named otherwise and three for controls
        // that do not exist.
        QCOMPARE(meta->methodCount() - meta->methodOffset(), 187);
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            QCOMPARE(meta->method(i).methodType(), QMetaMethod::Slot);
            QCOMPARE(meta->method(i).access(), QMetaMethod::Private);
        }
        // These boxes have slots outside the on_ pattern, so joining by name cannot reach them and
        // they need a connection made some other way. The loop expects the pattern slot for every
        // other box, spinBoxLevelSwash included.
        const QStringList otherwise = {"spinBoxReserve1", "spinBoxMaxThetaByhand", "spinBoxMaxPhiByhand"};
        for (QSpinBox *spinBox : page->findChildren<QSpinBox *>()) {
            const QString name = spinBox->objectName();
            const QByteArray slot = "on_" + name.toLatin1() + "_valueChanged(int)";
            QCOMPARE(meta->indexOfSlot(slot) >= 0, !otherwise.contains(name));
            // Something of the page's was joined to the box if it can be parted from it.
            QVERIFY2(QObject::disconnect(spinBox, &QSpinBox::valueChanged, page.get(), nullptr), qPrintable(name));
        }
        QVERIFY(meta->indexOfSlot("onReserve1(int)") >= 0);
        QVERIFY(meta->indexOfSlot("onMaxThetaByhand(int)") >= 0);
        QVERIFY(meta->indexOfSlot("onMaxPhiByhand(int)") >= 0);
        // Both halves are needed: the control is missing from the form while its slot still
        // exists, which is exactly the case that must stay silent when the page is built.
        for (const char *absent : {"spinBoxLimitAction", "spinBoxLimitAltEnable", "spinBoxLimitRadiusEnable"}) {
            QVERIFY(!page->findChild<QObject *>(QLatin1String(absent)));
            QVERIFY(meta->indexOfSlot("on_" + QByteArray(absent) + "_valueChanged(int)") >= 0);
        }
    }

    // The 177 boxes edit 177 different fields; the 21 left are exactly those the page leaves alone.
    void everyFieldButTwentyOne()
    {
        // Fields are compared by their starting offset, which is unique within the block. A
        // repeated offset means that two boxes would overwrite each other's value.
        QSet<int> offsets;
        for (const Binding &b : bindings) {
            QVERIFY(!offsets.contains(b.offset));
            offsets.insert(b.offset);
        }
        QCOMPARE(BindingCount, 177);
        // Collects the fields of the block's own field table that no box edits.
        QSet<int> left;
        for (int i = 0; i < uavParamFieldCount(); ++i) {
            if (!offsets.contains(uavParamFields()[i].offset))
                left.insert(uavParamFields()[i].offset);
        }
        // Both sets have to be equal, so the test fails in either direction: when the block gains
        // a field without a box, and when one of these gets a box. The new field then belongs
        // either in the bindings table or in this list.
        QSet<int> expected;
        for (const char *name : {"rcRev6", "rcRev7", "rcRev8", "rcRev9", "rcRev10", "rcRev11", "rcRev12", "rcRev13",
                                 "rcRev14", "rcRev15", "rcRev16", "rcRev17", "rcRev18", "channelMap17",
                                 "channelMap18", "controlModeFunction1", "iocFunctionLeft", "iocFunctionMiddle",
                                 "iocFunctionRight", "goHomeEnable", "goHomeHeading"})
            expected.insert(uavParamFieldByName(name)->offset);
        QCOMPARE(left, expected);
    }

    // Each box writes exactly its field, with the field's width, byte order and sign, and uploads the
    // block; it never offers a value its field cannot hold.
    void boxWritesItsField_data()
    {
        QTest::addColumn<int>("index");
        // Only the index goes into the row. Naming the row after the control makes a failure point
        // straight at the box.
        for (int i = 0; i < BindingCount; ++i)
            QTest::newRow(bindings[i].control) << i;
    }
    void boxWritesItsField()
    {
        QFETCH(int, index);
        const Binding &b = bindings[index];
        QSpinBox *spinBox = box(b.control);
        // A box may be narrower than its field but never wider, or a value could be cut down on
        // its way into the block.
        QVERIFY(spinBox->minimum() >= fieldLow(b));
        QVERIFY(spinBox->maximum() <= fieldHigh(b));

        const QByteArray zero(int(sizeof uavParam), '\0');
        // Both ends and a point two thirds of the way up. For 0..255 that is 510 / 3 = 170, which
        // has the top bit set; for 0..60000 it is 40000 = 0x9C40, whose two bytes differ and so
        // reveal a wrong byte order.
        for (int value : {spinBox->minimum(), spinBox->maximum(), (spinBox->minimum() + 2 * spinBox->maximum()) / 3}) {
            // Setting a spin box to the value it already has emits no signal, so nothing would be
            // written or uploaded. A box from 0 to 255 starts at 0 and therefore skips its
            // minimum.
            if (value == spinBox->value())
                continue;
            // Clears only the block; the box keeps the value of the previous round. Whatever is
            // not zero afterwards was written by the change that follows.
            setBlockBytes(zero);
            link->forgetRequests();
            spinBox->setValue(value);
            QCOMPARE(spinBox->value(), value);
            // The whole block is compared, not just the field, so a write that spills into a
            // neighbouring byte fails too. The hex form keeps a mismatch readable.
            QCOMPARE(blockBytes().toHex(), encode(zero, b, value).toHex());
            QVERIFY(link->uploadRequested());
            // An edit asks for an upload but must not leave a command behind, the reverse of what
            // the buttons do.
            QCOMPARE(link->command(), quint8(LinkCommand::Idle));
        }
    }

    // Each box shows exactly its field, sign-extended or not; a value beyond the box's range shows at its
    // end and stays in the block. Filling the boxes writes nothing back and uploads nothing.
    void boxShowsItsField_data()
    {
        QTest::addColumn<QByteArray>("block");
        QByteArray mixed(int(sizeof uavParam), '\0');
        QByteArray high(int(sizeof uavParam), '\0');
        QByteArray low(int(sizeof uavParam), '\0');
        // Three patterns for different mistakes. In the first, neighbouring bytes always differ
        // (11, 48, 85, ...), which exposes a wrong offset or swapped bytes. In the second every
        // byte is at least 0x80, so a wrong sign shows. In the third all bytes are below 64, so
        // signed and unsigned readings agree.
        for (int i = 0; i < mixed.size(); ++i) {
            mixed[i] = char((i * 37 + 11) & 0xFF);
            high[i] = char(0x80 | (i * 13));
            low[i] = char(i & 0x3F);
        }
        QTest::newRow("mixed bytes") << mixed;
        QTest::newRow("high bit set") << high;
        QTest::newRow("small values") << low;
    }
    void boxShowsItsField()
    {
        QFETCH(QByteArray, block);
        // A marker in the one box without a field: filling the page from the block must not touch
        // it, which the last line of the test checks.
        box("spinBoxLevelSwash")->setValue(-77);
        setBlockBytes(block);
        // Forgets whatever was asked for so far, so that an upload seen at the end can only come
        // from filling the boxes.
        link->forgetRequests();
        page->updateParameterInfo();
        for (const Binding &b : bindings) {
            QSpinBox *spinBox = box(b.control);
            // The expectation is the decoded field clamped to the box's range: a stored byte FB in
            // a signed field is -5 and shows as 0 in a box from 0 to 127.
            const int expected = qBound(spinBox->minimum(), decode(block, b), spinBox->maximum());
            QVERIFY2(spinBox->value() == expected,
                     qPrintable(QStringLiteral("%1 shows %2, expected %3").arg(b.control).arg(spinBox->value()).arg(expected)));
        }
        // Clamped boxes are the risky case here. If filling them ran the value slots, the clamped
        // number would replace the stored one in the block.
        QCOMPARE(blockBytes().toHex(), block.toHex());
        QVERIFY(!link->uploadRequested());
        QCOMPARE(box("spinBoxLevelSwash")->value(), -77);
    }

    // A field the box cannot show keeps its value until the box is changed.
    void fieldBeyondBoxKeptUntilChanged_data()
    {
        // Offsets are literals here, unlike in the bindings table, so these rows also notice when
        // a field moves within the block.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("stepped");
        QTest::addColumn<QByteArray>("after");
        // FB is -5 in a signed byte, below the box's 0, so 0 is shown; one step up stores 01.
        QTest::newRow("negative rpm gain") << "spinBoxRpmKp" << 0x89 << QByteArray::fromHex("fb") << 0 << 1
                                           << QByteArray::fromHex("01");
        // 40 9C is 0x9C40 = 40000, above the box's 30000; one step down gives 29999 = 0x752F,
        // stored low byte first as 2F 75.
        QTest::newRow("loss volt above 30000") << "spinBoxLossVolt" << 0x4C << QByteArray::fromHex("409c") << 30000
                                               << 29999 << QByteArray::fromHex("2f75");
        // 80 is -128, below the box's -125; one step up gives -124, stored as 256 - 124 = 132 =
        // 0x84.
        QTest::newRow("servo trim -128") << "spinBoxServoTrim4" << 0x04 << QByteArray::fromHex("80") << -125 << -124
                                         << QByteArray::fromHex("84");
    }
    void fieldBeyondBoxKeptUntilChanged()
    {
        QFETCH(QString, control);
        QFETCH(int, offset);
        QFETCH(QByteArray, stored);
        QFETCH(int, shown);
        QFETCH(int, stepped);
        QFETCH(QByteArray, after);
        // Writes straight into the block, since the box could not produce such a value itself. The
        // length of the array sets how many bytes of the field are replaced.
        std::memcpy(reinterpret_cast<char *>(&uavParam) + offset, stored.constData(), size_t(stored.size()));
        page->updateParameterInfo();
        QSpinBox *spinBox = box(control.toLatin1().constData());
        QCOMPARE(spinBox->value(), shown);
        QCOMPARE(blockBytes().mid(offset, stored.size()).toHex(), stored.toHex());
        QVERIFY(!link->uploadRequested());

        // The step must lead inwards, away from the end at which the value was clamped. A step
        // outwards would leave the box unchanged, emit nothing and keep the old bytes.
        QTest::keyClick(spinBox, shown > stepped ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(spinBox->value(), stepped);
        QCOMPARE(blockBytes().mid(offset, after.size()).toHex(), after.toHex());
        QVERIFY(link->uploadRequested());
    }

    // Where the form's range is wider than the field, the box offers what the field holds.
    void rangesFitFields_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        // Row names give the range from the form and the type of the field; the expected range is
        // the overlap of the two. So -500..500 on a signed byte gives -128..127, and -30000..30000
        // on an unsigned word gives 0..30000, with only the lower end cut.
        QTest::newRow("-500..500 on a signed byte") << "spinBoxMotorIdel" << -128 << 127;
        QTest::newRow("-180..180 on a signed byte") << "spinBoxIMURotate" << -128 << 127;
        QTest::newRow("-255..255 on a signed byte") << "spinBoxFlightTrimPhi" << -128 << 127;
        QTest::newRow("0..255 on a signed byte") << "spinBoxRpmCompensateTail" << 0 << 127;
        QTest::newRow("-500..500 on an unsigned byte") << "spinBoxSafeGard1" << 0 << 255;
        QTest::newRow("-255..255 on an unsigned byte") << "spinBoxReserve1" << 0 << 255;
        QTest::newRow("-30000..30000 on an unsigned word") << "spinBoxProtectVolt2" << 0 << 30000;
        QTest::newRow("trims as given") << "spinBoxServoTrim11" << -125 << 125;
        QTest::newRow("reverse flags as given") << "spinBoxRcRev0" << -1 << 1;
        QTest::newRow("distances as given") << "spinBoxGPSDistZ" << -30000 << 30000;
        QTest::newRow("channels as given") << "spinBoxChannelMapU" << 0 << 100;
        QTest::newRow("gains as given") << "spinBoxPsiKd" << 0 << 255;
        QTest::newRow("heights as given") << "spinBoxTurnbackHeight" << 0 << 60000;
        // Without a field there is nothing to narrow the range, so it stays as the form gives it.
        QTest::newRow("level swash, no field") << "spinBoxLevelSwash" << -500 << 500;
    }
    void rangesFitFields()
    {
        QFETCH(QString, control);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QSpinBox *spinBox = box(control.toLatin1().constData());
        QCOMPARE(spinBox->minimum(), minimum);
        QCOMPARE(spinBox->maximum(), maximum);
    }

    // What a user types or steps beyond the field never reaches it wrapped or cut short.
    void outOfRangeEntry_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        // The box refuses the key that would leave its range and keeps what came before. "500"
        // goes 5, 50, and the last 0 would make 500, above 127, so 50 remains.
        QTest::newRow("500 into a signed byte") << "spinBoxMotorIdel" << "500" << 50;
        QTest::newRow("-300 into a signed byte") << "spinBoxSwashPhase" << "-300" << -30;
        QTest::newRow("200 into a 0..127 box") << "spinBoxRpmKi" << "200" << 20;
        // The minus sign is refused because the box has no negative values, so only the 7 arrives.
        QTest::newRow("-7 into an unsigned byte") << "spinBoxMaxPhi" << "-7" << 7;
        QTest::newRow("256 into an unsigned byte") << "spinBoxGovernorStatus" << "256" << 25;
        QTest::newRow("40000 into a 0..30000 word") << "spinBoxProtectVolt1" << "40000" << 4000;
        // 6553 is accepted, but the last 5 would make 65535, above the box's 60000, although the
        // field itself could hold it.
        QTest::newRow("65535 into a 0..60000 word") << "spinBoxLimitRadius" << "65535" << 6553;
    }
    void outOfRangeEntry()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QSpinBox *spinBox = box(control.toLatin1().constData());
        // Finds the layout of the field so the block can be read independently of the page. The
        // result is used without a check, so each control in the data above needs a row in the
        // bindings table.
        const Binding *b = std::find_if(std::begin(bindings), std::end(bindings),
                                        [&](const Binding &row) { return control == QLatin1String(row.control); });
        type(spinBox, typed);
        QCOMPARE(spinBox->value(), stored);
        QCOMPARE(decode(blockBytes(), *b), stored);

        // Stepping and setting beyond the ends stop at them.
        spinBox->setValue(spinBox->maximum());
        // Comes after the move to the maximum, which may itself have asked for an upload. From
        // here on the value cannot rise, so the two keys must cause neither a write nor a request.
        link->forgetRequests();
        QTest::keyClick(spinBox, Qt::Key_Up);
        QTest::keyClick(spinBox, Qt::Key_PageUp);
        QCOMPARE(decode(blockBytes(), *b), spinBox->maximum());
        QVERIFY(!link->uploadRequested());
        // Beyond the range of every box, so setValue() has to clamp. The negative one below
        // crosses the whole range and so proves that the minimum is really written.
        spinBox->setValue(100000);
        QCOMPARE(decode(blockBytes(), *b), spinBox->maximum());
        spinBox->setValue(-100000);
        QCOMPARE(decode(blockBytes(), *b), spinBox->minimum());
        QTest::keyClick(spinBox, Qt::Key_Down);
        QCOMPARE(decode(blockBytes(), *b), spinBox->minimum());
    }

    // A value slot given a value its field cannot hold leaves the block alone and uploads nothing.
    void slotRefusesWhatTheFieldCannotHold()
    {
        // Calls the slot by name through the meta-object, because the boxes would clamp the value
        // before it got there and the slots are private. The return value is false if no such slot
        // exists, so a renamed slot fails too. The announced warning must actually appear, or Qt
        // Test fails the test.
        auto refused = [&](const char *slot, int value) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^refused %1 for ").arg(value)));
            return QMetaObject::invokeMethod(page.get(), slot, Q_ARG(int, value));
        };
        // 128 and -129 are the first values outside a signed byte on either side; 500 lies far
        // beyond it. For the unsigned byte below, -1 and 256 play the same part, and 70000 is
        // above the 65535 of an unsigned word.
        for (int value : {500, -129, 128})
            QVERIFY(refused("on_spinBoxMotorIdel_valueChanged", value));
        for (int value : {-1, 256, -255})
            QVERIFY(refused("onReserve1", value));
        QVERIFY(refused("on_spinBoxLossVolt_valueChanged", 70000));
        QCOMPARE(blockBytes(), QByteArray(int(sizeof uavParam), '\0'));
        QVERIFY(!link->uploadRequested());
    }

    // A box without a field still has to work as an ordinary input, so its value is changed by
    // typing and by code. Refreshing the page then leaves it at 500, because the block has nothing
    // to put there.
    void levelSwashEditsNothing()
    {
        QSpinBox *levelSwash = box("spinBoxLevelSwash");
        type(levelSwash, QStringLiteral("-321"));
        QCOMPARE(levelSwash->value(), -321);
        levelSwash->setValue(500);
        QCOMPARE(blockBytes(), QByteArray(int(sizeof uavParam), '\0'));
        QVERIFY(!link->uploadRequested());
        page->updateParameterInfo();
        QCOMPARE(levelSwash->value(), 500);
    }

    // Each button sends its command and nothing else, connected or not.
    void commandButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        // The commands are given as plain numbers, so a change of the number that is sent shows up
        // here even if its name stays the same.
        QTest::addColumn<int>("command");
        QTest::newRow("calib volt") << "pushButtonCalibVolt" << QRect(430, 320, 131, 23) << "Calib Volt" << 6;
        QTest::newRow("test BEC") << "pushButtonTestBEC" << QRect(580, 320, 131, 23) << "Test BEC" << 7;
        QTest::newRow("calib RC neutral") << "pushButtonCalilbRCNeu" << QRect(730, 320, 91, 23) << "Calib RC Neu" << 8;
        QTest::newRow("start RC scale") << "pushButtonStartCalibRCScale" << QRect(430, 350, 131, 23)
                                        << "Start Calib RC Scale" << 9;
        QTest::newRow("stop RC scale") << "pushButtonStopCalibRCScale" << QRect(580, 350, 131, 23)
                                       << "Stop Calib RC Scale" << 10;
        QTest::newRow("bind DSM") << "pushButtonBindDSM" << QRect(730, 350, 91, 23) << "Bind DSM" << 11;
    }
    void commandButtons()
    {
        QFETCH(QString, button);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, command);
        auto *pushButton = w<QPushButton>(button.toLatin1().constData());
        QCOMPARE(pushButton->parentWidget()->objectName(), QStringLiteral("tab_9"));
        QCOMPARE(pushButton->geometry(), geometry);
        QCOMPARE(pushButton->text(), text);
        // States the precondition: the link is not connected, and the command must be recorded all
        // the same.
        QVERIFY(!link->isConnected());
        QTest::mouseClick(pushButton, Qt::LeftButton);
        QCOMPARE(int(link->command()), command);
        // A button may not cause an upload or alter the block. This separates the two ways the
        // page talks to the link: edits upload the block, buttons set a command.
        QVERIFY(!link->uploadRequested());
        QCOMPARE(blockBytes(), QByteArray(int(sizeof uavParam), '\0'));
    }

    // Every text of the form has its Chinese translation; in English the Chinese channel captions read
    // as English too.
    void translations()
    {
        QTranslator zh;
        // The path is relative, so the test has to be started from a directory that contains the
        // language folder.
        QVERIFY(zh.load(QStringLiteral("language/QuellanRidorIdiruAssistant_zh.qm")));
        QStringList sources = {QStringLiteral("Form")};
        // The texts come from the tables of the form, so a new box, button, group or tab is
        // checked without changing this test. The window title is not taken from a table and is
        // added by hand.
        for (int i = 0; i < InternalSettingPageUi::SpinBoxCount; ++i)
            sources << QString::fromUtf8(InternalSettingPageUi::spinBoxRows()[i].caption);
        for (int i = 0; i < InternalSettingPageUi::ButtonCount; ++i)
            sources << QString::fromUtf8(InternalSettingPageUi::buttonRows()[i].text);
        for (int i = 0; i < InternalSettingPageUi::GroupBoxCount; ++i)
            sources << QString::fromUtf8(InternalSettingPageUi::groupBoxRows()[i].title);
        for (int i = 0; i < InternalSettingPageUi::TabCount; ++i)
            sources << QString::fromUtf8(InternalSettingPageUi::tabRows()[i].title);
        // translate() returns an empty string when the file has no entry for this context and
        // text. Asking the translator directly, before it is installed, avoids the fallback to the
        // source text, which would hide a gap.
        for (const QString &source : std::as_const(sources))
            QVERIFY2(!zh.translate("InternalSettingPageUi", source.toUtf8().constData()).isEmpty(), qPrintable(source));

        // Has to be installed before the page below is built, so that the texts are already
        // translated when the form is filled. The braces end that page's life before the
        // translator is removed.
        QCoreApplication::installTranslator(&zh);
        {
            InternalSettingPage chinese(nullptr, link.get());
            QCOMPARE(chinese.findChild<QTabWidget *>()->tabText(0), QString::fromUtf8("参数1"));
            QCOMPARE(chinese.findChild<QGroupBox *>(QStringLiteral("groupBox_4"))->title(), QString::fromUtf8("通道映射"));
            QCOMPARE(chinese.findChild<QLabel *>(QStringLiteral("label_65"))->text(), QString::fromUtf8("通道七"));
            QCOMPARE(chinese.findChild<QPushButton *>(QStringLiteral("pushButtonCalibVolt"))->text(),
                     QString::fromUtf8("校准电压"));
        }
        // Removed before the English part so that the two never overlap. If a check above fails
        // and returns early, the destructor of QTranslator takes it out of the application, so
        // later tests are not affected.
        QCoreApplication::removeTranslator(&zh);

        QTranslator en;
        QVERIFY(en.load(QStringLiteral("language/QuellanRidorIdiruAssistant_en.qm")));
        QCoreApplication::installTranslator(&en);
        {
            InternalSettingPage english(nullptr, link.get());
            // The source texts of the channel captions are Chinese, so English needs a translation
            // file as well. A caption whose source is already plain ASCII, such as max_v_byhand,
            // must come through unchanged.
            QCOMPARE(english.findChild<QLabel *>(QStringLiteral("label_65"))->text(), QStringLiteral("CH7"));
            QCOMPARE(english.findChild<QLabel *>(QStringLiteral("label_74"))->text(), QStringLiteral("CH16"));
            QCOMPARE(english.findChild<QLabel *>(QStringLiteral("label_416"))->text(), QStringLiteral("max_v_byhand"));
        }
        QCoreApplication::removeTranslator(&en);
    }
};

// Supplies main() with an application object, which the widgets need. The class with Q_OBJECT is
// declared in this source file, so the generated moc code has to be included after it.
QTEST_MAIN(tst_InternalSettingPage)
#include "tst_internalsettingpage.moc"
