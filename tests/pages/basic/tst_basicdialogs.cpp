// RC calibration, DSM binding and the motor test of the basic configuration page, driven through their
// dialogs, with a link whose connection state the test sets and whose stored command it reads.

#include "ConfigureSettingPage.h"
#include "Language.h"
#include "ModalDriver.h"
#include "WidgetTestHelpers.h"
#include "MotorTestDialog.h"
#include "TestLink.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Drives the RC calibration, the DSM binding and the motor test through clicks on the page and its
// dialogs, then checks the command stored in the link, the button texts and the emitted notices.
// Each test function and data row gets its own link and page. The global uavParam, in contrast, is
// not reset between tests, so a test that depends on an airframe or receiver type writes it first.
// Answers to a modal dialog are registered with a ModalDriver before the click that opens it.
class tst_BasicDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestLink> link;
    // Built on the raw pointer held by link, so it is declared after it: members are destroyed in
    // reverse order, the page first.
    std::unique_ptr<ConfigureSettingPage> page;

    // childNamed aborts the run when the name is missing, so callers use the result without a null
    // check.
    QPushButton *button(const char *name)
    {
        return childNamed<QPushButton>(page.get(), name);
    }
    // Makes the tab current first, so that the button is on show when the click is sent, as it
    // would be for a user. The tests use tab 0 for the motor test, 2 for binding and 4 for
    // calibration.
    void clickOnTab(int tab, const char *name)
    {
        page->setCurrentTab(tab);
        QTest::mouseClick(button(name), Qt::LeftButton);
    }
    // Starts the RC calibration, accepting the notice.
    void startCalibration()
    {
        ModalDriver driver;
        driver.expect(QStringLiteral("DialogCalibRcNotice"), [](QDialog *d) { ModalDriver::click(d, "pushButtonOK"); });
        clickOnTab(4, "pushButtonCalib");
        // A failing QVERIFY returns from this helper only: the failure is recorded, but the
        // calling test goes on with its next line.
        QVERIFY(driver.allHandled());
    }

private Q_SLOTS:
    void init()
    {
        // Set before the page is built, because the expected texts in the tests are the English
        // ones.
        g_language = Language::English;
        link = std::make_unique<TestLink>();
        page = std::make_unique<ConfigureSettingPage>(nullptr, link.get());
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    // The page goes before the link, whose raw pointer it was given.
    void cleanup()
    {
        page.reset();
        link.reset();
    }

    void calibrationStartAndStop()
    {
        // Attached before the first click; its count runs on through the whole test: 0 after the
        // dismissed notice, 1 after the start, 2 after the stop.
        QSignalSpy notices(page.get(), &ConfigureSettingPage::noticeStatusChanged);
        QPushButton *calib = button("pushButtonCalib");
        QCOMPARE(calib->text(), QStringLiteral("Calibration"));

        // Closing the notice any other way than "OK" changes nothing.
        {
            ModalDriver driver;
            driver.expect(QStringLiteral("DialogCalibRcNotice"), [](QDialog *d) {
                // Escape makes a QDialog reject itself, which stands for each way out other than
                // "OK".
                QTest::keyClick(d, Qt::Key_Escape);
            });
            clickOnTab(4, "pushButtonCalib");
            QVERIFY(driver.allHandled());
        }
        QCOMPARE(calib->text(), QStringLiteral("Calibration"));
        QCOMPARE(link->command(), quint8(LinkCommand::Idle));
        QCOMPARE(notices.count(), 0);

        // No connection is needed: the commands go to the link all the same.
        startCalibration();
        QCOMPARE(link->command(), quint8(LinkCommand::CalibRcNeutral));
        QCOMPARE(calib->text(), QStringLiteral("Stop"));
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("Calibrate RC neu. point..."));

        // A driver with no expectations: its empty list of seen dialogs shows that stopping asks
        // nothing.
        ModalDriver none;
        clickOnTab(4, "pushButtonCalib");
        QVERIFY(none.seen.isEmpty());
        QCOMPARE(link->command(), quint8(LinkCommand::StopCalibRcScale));
        // The label does not return to its first text: it goes from "Calibration" to "Stop" and
        // then to "Calib".
        QCOMPARE(calib->text(), QStringLiteral("Calib"));
        QCOMPARE(notices.count(), 2);
        QCOMPARE(notices.at(1).at(0).toString(), QStringLiteral("Stop calibrate RC scale"));
    }

    void notice()
    {
        // The notice shows the stick picture above its text.
        ModalDriver driver;
        // Filled inside the handler while the dialog exists and checked after the click, since a
        // failing check inside the lambda would leave only the lambda.
        QImage picture;
        QString text;
        driver.expect(QStringLiteral("DialogCalibRcNotice"), [&](QDialog *d) {
            picture = d->findChild<QLabel *>(QStringLiteral("labelImg"))->pixmap().toImage();
            text = d->findChild<QLabel *>(QStringLiteral("label_2"))->text();
            d->reject();
        });
        clickOnTab(4, "pushButtonCalib");
        QCOMPARE(picture.size(), QSize(209, 96));
        QVERIFY(text.startsWith(QLatin1String("Make sure all your RC sticks in central position!\n")));
    }

    // The range step follows an accepted neutral point by 500 ms, while the calibration runs.
    void rangeStepFollowsNeutralPoint()
    {
        startCalibration();
        // Removes the CalibRcNeutral stored by the start, so that the wait below begins from Idle.
        link->clearRequests();
        Q_EMIT link->calibRcNeuOk();
        // Polls until the command appears, so the test normally ends soon after the 500 ms; the
        // 5000 ms only bound a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(link->command(), quint8(LinkCommand::StartCalibRcScale), 5000);
    }

    void stopCancelsRangeStep()
    {
        startCalibration();
        Q_EMIT link->calibRcNeuOk();
        QCoreApplication::processEvents();  // the queued answer has started its 500 ms
        clickOnTab(4, "pushButtonCalib");
        QCOMPARE(link->command(), quint8(LinkCommand::StopCalibRcScale));
        // 900 ms outlast the 500 ms delay by 400, so a range step that was not cancelled would
        // have replaced the stop command by now.
        QTest::qWait(900);
        QCOMPARE(link->command(), quint8(LinkCommand::StopCalibRcScale));
        QCOMPARE(button("pushButtonCalib")->text(), QStringLiteral("Calib"));
    }

    // Stop and start again within the 500 ms: the old range step belongs to the stopped run.
    void restartDropsOldRangeStep()
    {
        startCalibration();
        Q_EMIT link->calibRcNeuOk();
        QCoreApplication::processEvents();
        clickOnTab(4, "pushButtonCalib");
        // Stores CalibRcNeutral again while the first run's delay may still be running. A leftover
        // step from that run would overwrite it with StartCalibRcScale, which the check after the
        // 900 ms would catch.
        startCalibration();
        QCOMPARE(link->command(), quint8(LinkCommand::CalibRcNeutral));
        QTest::qWait(900);
        QCOMPARE(link->command(), quint8(LinkCommand::CalibRcNeutral));

        // The new run's own answer still leads to its range step.
        Q_EMIT link->calibRcNeuOk();
        QTRY_COMPARE_WITH_TIMEOUT(link->command(), quint8(LinkCommand::StartCalibRcScale), 5000);
    }

    void neutralAnswerWhileIdleStartsNothing()
    {
        Q_EMIT link->calibRcNeuOk();
        // The wait is what gives the test its force: checked at once, the command would still be
        // Idle even if a delayed step had been scheduled.
        QTest::qWait(900);
        QCOMPARE(link->command(), quint8(LinkCommand::Idle));
    }

    void dsmBinding_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("answer");   // button pressed in the question, empty when none is shown
        QTest::addColumn<bool>("dropsMeanwhile");
        QTest::addColumn<bool>("binds");
        QTest::newRow("not connected") << false << QString() << false << false;
        QTest::newRow("yes") << true << "pushButtonYes" << false << true;
        QTest::newRow("no") << true << "pushButtonNo" << false << false;
        // Agreeing is not enough: the connection has to hold after the answer too, so this row
        // expects the question but no command.
        QTest::newRow("link drops, then yes") << true << "pushButtonYes" << true << false;
    }
    void dsmBinding()
    {
        QFETCH(bool, connected);
        QFETCH(QString, answer);
        QFETCH(bool, dropsMeanwhile);
        QFETCH(bool, binds);

        page->updateParameterInfo();
        uavParam.receiverType = ReceiverType::DsmX_1;
        // Called again after the receiver type is written, so that the page takes in the new value
        // before the click.
        page->updateParameterInfo();
        link->setConnected(connected);
        // Created after the setup, so that it counts only notices caused by the binding click.
        QSignalSpy notices(page.get(), &ConfigureSettingPage::noticeStatusChanged);
        ModalDriver driver;
        if (!answer.isEmpty()) {
            driver.expect(QStringLiteral("RcBoundingWarningDialog"), [&](QDialog *d) {
                // Changes the connection while the question is open, between the page's click and
                // the answer.
                if (dropsMeanwhile)
                    link->setConnected(false);
                // The temporary byte array lives until the end of this statement, so the pointer
                // stays valid during the call.
                ModalDriver::click(d, answer.toLatin1().constData());
            });
        }
        clickOnTab(2, "pushButtonRCBinding");
        // For "not connected" the list must be empty, so the question is not even asked; each
        // other row expects it exactly once.
        QCOMPARE(driver.seen, answer.isEmpty() ? QStringList() : QStringList {QStringLiteral("RcBoundingWarningDialog")});
        QCOMPARE(link->command(), quint8(binds ? LinkCommand::BindDsm : LinkCommand::Idle));
        QCOMPARE(notices.count(), binds ? 1 : 0);
        if (binds)
            QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("Binding DSM Now..."));
    }

    void motorTestNeedsConnectionAndAgreement()
    {
        uavParam.modelType = ModelType::QuadRotorX;
        {
            ModalDriver driver;
            clickOnTab(0, "pushButtonMotorTest");
            // Without a connection the click does not even bring up the warning.
            QVERIFY(driver.seen.isEmpty());
        }
        link->setConnected(true);
        {
            ModalDriver driver;
            driver.expect(QStringLiteral("MotorTestWarningDialog"), [](QDialog *d) {
                ModalDriver::click(d, "pushButtonRefuse");
            });
            clickOnTab(0, "pushButtonMotorTest");
            // The list holds the warning alone, so refusing did not lead on to the motor test
            // dialog.
            QCOMPARE(driver.seen, QStringList {QStringLiteral("MotorTestWarningDialog")});
        }
        {
            // The link drops while the warning is open: "Agree" opens nothing.
            ModalDriver driver;
            driver.expect(QStringLiteral("MotorTestWarningDialog"), [this](QDialog *d) {
                link->setConnected(false);
                ModalDriver::click(d, "pushButtonAgree");
            });
            clickOnTab(0, "pushButtonMotorTest");
            QCOMPARE(driver.seen, QStringList {QStringLiteral("MotorTestWarningDialog")});
        }
        // The block before left the link disconnected.
        link->setConnected(true);
        {
            ModalDriver driver;
            driver.expect(QStringLiteral("MotorTestWarningDialog"), [](QDialog *d) {
                ModalDriver::click(d, "pushButtonAgree");
            });
            // Registered together with the warning's answer, because a single click on the page
            // leads through both dialogs.
            driver.expect(QStringLiteral("MotorTestDialog"), [](QDialog *d) { ModalDriver::click(d, "pushButtonClose"); });
            clickOnTab(0, "pushButtonMotorTest");
            QVERIFY(driver.allHandled());
        }
        // Opening and closing the dialogs without pressing a motor button leaves no command
        // behind.
        QCOMPARE(link->command(), quint8(LinkCommand::Idle));
    }

    void warningTextShownWhole()
    {
        ModalDriver driver;
        // Set in the handler but only tested for null afterwards, since the label belongs to a
        // dialog that may be gone by then; the measuring is done while it is open.
        QLabel *label = nullptr;
        bool fits = false;
        driver.expect(QStringLiteral("MotorTestWarningDialog"), [&](QDialog *d) {
            label = d->findChild<QLabel *>(QStringLiteral("label"));
            // heightForWidth gives the height the wrapped text needs at the label's present width.
            // If it needed 120 pixels and the label had 100, the last lines would be cut off and
            // fits would be false.
            fits = label->wordWrap() && label->heightForWidth(label->width()) <= label->height();
            d->reject();
        });
        link->setConnected(true);
        clickOnTab(0, "pushButtonMotorTest");
        QVERIFY(label);
        QVERIFY(fits);
    }

    // Each row pairs a raw model type with the base name of its picture and the number of motor
    // buttons to be enabled. An empty name means that no picture is expected, as for 0 and for 20,
    // the value just past the last airframe listed.
    void airframes_data()
    {
        QTest::addColumn<int>("modelType");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("motors");
        QTest::newRow("quad I") << 11 << "4m" << 4;
        QTest::newRow("quad X") << 12 << "4mx" << 4;
        QTest::newRow("hexa I") << 13 << "6m" << 6;
        QTest::newRow("hexa V") << 14 << "6mx" << 6;
        QTest::newRow("hexa IY") << 15 << "y6" << 6;
        QTest::newRow("hexa Y") << 16 << "y6x" << 6;
        QTest::newRow("octo X") << 17 << "8mudx" << 8;
        QTest::newRow("octo I") << 18 << "8m" << 8;
        QTest::newRow("octo V") << 19 << "8mx" << 8;
        QTest::newRow("not downloaded") << 0 << QString() << 0;
        QTest::newRow("unknown") << 20 << QString() << 0;
    }
    void airframes()
    {
        QFETCH(int, modelType);
        QFETCH(QString, picture);
        QFETCH(int, motors);
        // Written before the dialog is constructed, because the checks read the dialog's state
        // right after construction.
        uavParam.modelType = qint8(modelType);
        link->setConnected(true);
        MotorTestDialog dialog(link.get());
        QLabel *image = dialog.findChild<QLabel *>(QStringLiteral("labelImage"));
        if (picture.isEmpty()) {
            QVERIFY(image->pixmap().isNull());
        } else {
            const QImage expected(QStringLiteral("://images/aircraft_type/%1.png").arg(picture));
            // QImage comparison also fails on differing pixel formats, so the file's image is
            // first converted to the format the pixmap yields.
            QCOMPARE(image->pixmap().toImage(), expected.convertToFormat(image->pixmap().toImage().format()));
            QCOMPARE(image->size(), QSize(215, 160));
        }
        for (int k = 1; k <= 8; ++k) {
            auto *b = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonMotorTest%1").arg(k));
            // With 6 motors, buttons 1 to 6 are enabled and 7 and 8 disabled; the disabled ones
            // keep their "M7" and "M8" labels.
            QCOMPARE(b->isEnabled(), k <= motors);
            QCOMPARE(b->text(), QStringLiteral("M%1").arg(k));
        }
        // Clicking an enabled motor stores its command; a disabled one stores nothing.
        dialog.show();
        // Button 8 is enabled only in the octo rows, so this one click covers both the enabled and
        // the disabled case.
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonMotorTest8")), Qt::LeftButton);
        QCOMPARE(link->command(), quint8(motors == 8 ? LinkCommand::MotorTest8 : LinkCommand::Idle));
    }

    void motorButtons()
    {
        uavParam.modelType = ModelType::OctoRotorI;
        link->setConnected(true);
        MotorTestDialog dialog(link.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto motor = [&](int k) {
            return dialog.findChild<QPushButton *>(QStringLiteral("pushButtonMotorTest%1").arg(k));
        };
        for (int k = 1; k <= 8; ++k) {
            QTest::mouseClick(motor(k), Qt::LeftButton);
            // Pins the command numbers: motor 1 gives 16 and motor 8 gives 23. Nothing is cleared
            // between clicks, so each click must also replace the command before it.
            QCOMPARE(link->command(), quint8(15 + k));
        }

        // Without a connection a click is ignored.
        link->clearRequests();
        link->setConnected(false);
        QTest::mouseClick(motor(3), Qt::LeftButton);
        QCOMPARE(link->command(), quint8(LinkCommand::Idle));

        // Return on a motor button closes the dialog through "Close" and starts no motor.
        link->setConnected(true);
        motor(2)->setFocus();
        // In a QDialog, Return presses a focused auto-default button. With the property off, the
        // key goes to the dialog's default button instead of starting motor 2.
        QVERIFY(!motor(2)->autoDefault());
        QTest::keyClick(motor(2), Qt::Key_Return);
        QCOMPARE(link->command(), quint8(LinkCommand::Idle));
        QVERIFY(!dialog.isVisible());
        // Accepted tells this way out from Escape, which would give Rejected.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Closing the dialog withdraws a motor command the controller has not answered; other commands stay.
    void closingWithdrawsPendingMotor()
    {
        uavParam.modelType = ModelType::QuadRotorI;
        link->setConnected(true);
        {
            MotorTestDialog dialog(link.get());
            dialog.show();
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonMotorTest4")), Qt::LeftButton);
            QCOMPARE(link->command(), quint8(LinkCommand::MotorTest4));
            // Leaves by Escape rather than "Close", so the withdrawal must not depend on the
            // button.
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(link->command(), quint8(LinkCommand::Idle));
        }
        {
            MotorTestDialog dialog(link.get());
            dialog.show();
            // Stored while the dialog is open and not a motor command, so closing must tell the
            // two kinds apart instead of clearing whatever is pending.
            link->setCommand(LinkCommand::CalibGyroscope);
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
            QCOMPARE(link->command(), quint8(LinkCommand::CalibGyroscope));
        }
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(tst_BasicDialogs)
#include "tst_basicdialogs.moc"
