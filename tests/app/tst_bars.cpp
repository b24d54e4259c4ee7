// The status bar's texts, the connection bar's states and the title bar's dragging.

#include "statusWidget.h"
#include "titleWidget.h"
#include "toolWidget.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// A blank message is a run of spaces, not an empty string. The length tells which path blanked the
// label: 18 spaces come from a status code, 10 from onDisplayCloseCOMPort().
const QString Blank18 = QString(18, QLatin1Char(' '));
const QString Blank10 = QString(10, QLatin1Char(' '));
// None of the status codes in the table below gives this text, so finding it afterwards proves
// that the message was left alone.
const QString Notice = QStringLiteral("Calibrate gyroscope now...");
}

// Each test builds its own widgets, so none depends on what another left behind. A function ending
// in _data fills a table, and its partner runs once for each row.
class tst_Bars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusStartsBlankAndUnconnected();
    void statusPairs_data();
    void statusPairs();
    void statusNoticeAndPortHandOver();
    void connectionBarToggle();
    void connectionBarPortHandOver();
    void connectionBarPortList();
    void connectionBarPageList();
    void titleBarDragArea_data();
    void titleBarDragArea();
    void titleBarDoubleClick();
};

// A bar that has received nothing must look the same as after the pair 0 and 1, the "link lost"
// row below.
void tst_Bars::statusStartsBlankAndUnconnected()
{
    statusWidget bar(nullptr);
    QCOMPARE(bar.messageText(), Blank18);
    QCOMPARE(bar.stateText(), QStringLiteral("Unconnected"));
    QCOMPARE(bar.height(), 40);
}

// Every status code from a state that shows a notice and "Connected": what the left and right labels show.
// A null expectation means "unchanged".
void tst_Bars::statusPairs_data()
{
    QTest::addColumn<int>("text1");
    QTest::addColumn<int>("text2");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("state");
    // Left null on purpose: statusPairs() tests isNull(), so the spaces of Blank18 still count as
    // a real expectation.
    const QString keep;
    const QString on = QStringLiteral("Connected");
    const QString off = QStringLiteral("Unconnected");
    const struct
    {
        int code;
        QString text;
    } messages[] = {
        {0, Blank18},
        {1, Blank18},
        {2, Blank18},
        {3, QStringLiteral("COM port open failed")},
        {4, keep},
        {5, Blank18},
        {6, keep},
        {7, Blank18},
        {8, QStringLiteral("Parameters uploaded OK")},
        {9, QStringLiteral("Uploading...")},
        {10, QStringLiteral("Save parameters to flash OK")},
        {11, QStringLiteral("Calibrate RC Neu. OK")},
        {12, QStringLiteral("Start calibrate RC scale...")},
        {13, QStringLiteral("Stop calibrate RC scale OK")},
        {14, QStringLiteral("Accelerometer calibrated OK")},
        {15, QStringLiteral("Gyroscope calibrated OK")},
        {16, QStringLiteral("Voltage calibrated OK")},
        {17, QStringLiteral("Save parameters to flash error")},
        {18, QStringLiteral("Calibrate RC Neu. error")},
        {19, QStringLiteral("Start calibrate RC scale error")},
        {20, QStringLiteral("Stop calibrate RC scale error")},
        {21, QStringLiteral("Accelerometer calibrated error")},
        {22, QStringLiteral("Gyroscope calibrated error")},
        {23, QStringLiteral("Voltage calibrated error")},
        {24, QStringLiteral("DSM Binded OK")},
        {25, QStringLiteral("DSM Binded error")},
        {26, keep},
        {500, keep},
    };
    // Each code is paired with state 6, which shows "Connected", so these rows vary only the left
    // label. The code goes into the row's name to identify a failure.
    for (const auto &m : messages)
        QTest::addRow("code %d", m.code) << m.code << 6 << m.text << on;
    // These rows vary the second number as well: 6 gives "Connected", 1 gives "Unconnected", and 0
    // and 7 leave the state as it was.
    QTest::newRow("link established") << 5 << 6 << Blank18 << on;
    QTest::newRow("link lost") << 0 << 1 << Blank18 << off;
    QTest::newRow("open failed") << 3 << 1 << QStringLiteral("COM port open failed") << off;
    QTest::newRow("state 0 only changes the message") << 8 << 0 << QStringLiteral("Parameters uploaded OK") << keep;
    QTest::newRow("state 7 and code 4 change nothing") << 4 << 7 << keep << keep;
}

void tst_Bars::statusPairs()
{
    QFETCH(int, text1);
    QFETCH(int, text2);
    QFETCH(QString, message);
    QFETCH(QString, state);
    statusWidget bar(nullptr);
    // The two calls put known texts in both labels first; on a fresh bar, "unchanged" could not be
    // told from the initial blank. For the row with 8 and 0, the notice gives way to "Parameters
    // uploaded OK" while "Connected" stays.
    bar.statusTextChanged(quint16(5), quint16(6));
    bar.statusTextChanged(Notice);
    bar.statusTextChanged(quint16(text1), quint16(text2));
    QCOMPARE(bar.messageText(), message.isNull() ? Notice : message);
    QCOMPARE(bar.stateText(), state.isNull() ? QStringLiteral("Connected") : state);
}

void tst_Bars::statusNoticeAndPortHandOver()
{
    statusWidget bar(nullptr);
    bar.statusTextChanged(quint16(5), quint16(6));
    // The overload that takes a text replaces the message only and leaves the state label alone.
    bar.statusTextChanged(QStringLiteral("Write flash now..."));
    QCOMPARE(bar.messageText(), QStringLiteral("Write flash now..."));
    QCOMPARE(bar.stateText(), QStringLiteral("Connected"));
    // The update page took the port: the message blanks, the state waits for the link's own pair.
    bar.onDisplayCloseCOMPort();
    QCOMPARE(bar.messageText(), Blank10);
    QCOMPARE(bar.stateText(), QStringLiteral("Connected"));
    // Only this pair, with 1 as its second number, turns the state to "Unconnected".
    bar.statusTextChanged(quint16(7), quint16(1));
    QCOMPARE(bar.stateText(), QStringLiteral("Unconnected"));
}

// The toggle emits its signal before it changes its own widgets, and follows nothing but presses.
void tst_Bars::connectionBarToggle()
{
    toolWidget bar(nullptr);
    QCOMPARE(bar.height(), 100);
    QCOMPARE(bar.pushButtonConnect->text(), QStringLiteral("Connect"));
    QVERIFY(bar.comboBoxPort->isEnabled());
    QVERIFY(!bar.pushButtonWriteFlash->isEnabled());

    // The slots run directly inside click(), so they read the button's text at the moment of the
    // signal. A bar that changed its text first would record "connect while showing Disconnect".
    QStringList seen;
    connect(&bar, &toolWidget::serialConnect, this,
            [&] { seen << QStringLiteral("connect while showing ") + bar.pushButtonConnect->text(); });
    connect(&bar, &toolWidget::serialDisconnect, this,
            [&] { seen << QStringLiteral("disconnect while showing ") + bar.pushButtonConnect->text(); });

    // No link is attached here, so the press alone switches the bar: isConnectRequested() tells
    // what was asked for, not that a port is open.
    bar.pushButtonConnect->click();
    QCOMPARE(bar.pushButtonConnect->text(), QStringLiteral("Disconnect"));
    QVERIFY(bar.isConnectRequested());
    QVERIFY(!bar.comboBoxPort->isEnabled());
    QVERIFY(bar.pushButtonWriteFlash->isEnabled());

    QSignalSpy writeFlash(&bar, &toolWidget::writeFlash);
    // click() does nothing on a disabled button, so the count also confirms that the button was
    // really usable.
    bar.pushButtonWriteFlash->click();
    QCOMPARE(writeFlash.count(), 1);

    bar.pushButtonConnect->click();
    QCOMPARE(bar.pushButtonConnect->text(), QStringLiteral("Connect"));
    QVERIFY(bar.comboBoxPort->isEnabled());
    QVERIFY(!bar.pushButtonWriteFlash->isEnabled());
    // Comparing the whole list checks the order and that each press gave exactly one signal.
    QCOMPARE(seen, QStringList({QStringLiteral("connect while showing Connect"),
                                QStringLiteral("disconnect while showing Disconnect")}));

    QSignalSpy refresh(&bar, &toolWidget::askVexlinkThreadUpdateDevices);
    // The bar is back in its unconnected state here, so refreshing does not depend on a
    // connection.
    bar.pushButtonRefresh->click();
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(bar.pushButtonRefresh->size(), QSize(24, 24));
    QVERIFY(!bar.pushButtonRefresh->icon().isNull());
}

void tst_Bars::connectionBarPortHandOver()
{
    toolWidget bar(nullptr);
    QSignalSpy disconnects(&bar, &toolWidget::serialDisconnect);
    QSignalSpy connects(&bar, &toolWidget::serialConnect);
    // With no connection requested, the hand-over must stay without effect and must not emit a
    // disconnect.
    bar.onDisplayCloseCOMPort();
    QCOMPARE(disconnects.count(), 0);
    QCOMPARE(bar.pushButtonConnect->text(), QStringLiteral("Connect"));

    bar.pushButtonConnect->click();
    // While connected, the hand-over works like a press on "Disconnect": one signal, and the
    // widgets return to their unconnected state. The connect count stays at the 1 from the click.
    bar.onDisplayCloseCOMPort();
    QCOMPARE(disconnects.count(), 1);
    QCOMPARE(connects.count(), 1);
    QCOMPARE(bar.pushButtonConnect->text(), QStringLiteral("Connect"));
    QVERIFY(bar.comboBoxPort->isEnabled());
    QVERIFY(!bar.pushButtonWriteFlash->isEnabled());
}

void tst_Bars::connectionBarPortList()
{
    toolWidget bar(nullptr);
    QStringList texts;
    connect(bar.comboBoxPort, &QComboBox::currentTextChanged, this, [&](const QString &t) { texts << t; });
    bar.updatePortCombo({QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")});
    // The second entry is chosen so that the later return to index 0 shows. The next list has
    // /dev/ttyUSB1 at index 1 again, so a bar that kept the old choice would fail.
    bar.comboBoxPort->setCurrentIndex(1);
    // A refill while connected works on the disabled combo and starts again at the first name.
    bar.pushButtonConnect->click();
    // Drops the texts recorded by the first fill and by the selection, leaving only those of the
    // refill.
    texts.clear();
    bar.updatePortCombo({QStringLiteral("/dev/ttyACM0"), QStringLiteral("/dev/ttyUSB1")});
    QVERIFY(!bar.comboBoxPort->isEnabled());
    QCOMPARE(bar.comboBoxPort->count(), 2);
    QCOMPARE(bar.comboBoxPort->currentIndex(), 0);
    // The refill passes through an empty combo, so listeners first get an empty name and then the
    // new first port. Whoever handles this signal must cope with the empty one.
    QCOMPARE(texts, QStringList({QString(), QStringLiteral("/dev/ttyACM0")}));
    bar.updatePortCombo({});
    QCOMPARE(bar.comboBoxPort->count(), 0);
    QCOMPARE(bar.comboBoxPort->currentText(), QString());
}

void tst_Bars::connectionBarPageList()
{
    toolWidget bar(nullptr);
    QListWidget *list = bar.listWidgetPage;
    QCOMPARE(list->count(), 5);
    QCOMPARE(list->currentRow(), 0);
    // The order matters as well as the texts, since each is compared with the entry at its own
    // row.
    const QStringList texts = {QStringLiteral("View"), QStringLiteral("Basic"), QStringLiteral("Advanced"),
                               QStringLiteral("Tool"), QStringLiteral("Info")};
    for (int row = 0; row < 5; ++row) {
        QListWidgetItem *item = list->item(row);
        QCOMPARE(item->text(), texts.at(row));
        QVERIFY2(!item->icon().isNull(), qPrintable(texts.at(row)));
        // Compared exactly because a new QListWidgetItem can also be dragged and checked by
        // default; those flags have to be taken away.
        QCOMPARE(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    QCOMPARE(list->viewMode(), QListView::IconMode);
    QCOMPARE(list->iconSize(), QSize(50, 50));
    QCOMPARE(list->focusPolicy(), Qt::NoFocus);

    // The entry of the page on screen stays marked, also after a click on the list's empty part.
    bar.resize(850, 100);
    // The clicks below aim at positions of laid-out items, so the bar needs its size and must be
    // on screen first.
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // visualItemRect() is in the viewport's coordinates, so the click goes to the viewport and not
    // to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QCOMPARE(list->currentRow(), 2);
    const QPoint empty = list->visualItemRect(list->item(4)).topRight() + QPoint(20, 5);
    // Makes sure the point, 20 pixels right of the last entry, hits no item; otherwise the click
    // would prove nothing about empty space.
    QVERIFY(!list->itemAt(empty));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, empty);
    QCOMPARE(list->currentRow(), 2);
    // A view can lose its selection and still keep its current row, so both are checked.
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>{list->item(2)});
}

// The columns 679 and 680 pin the edge between the drag area and the button strip on a title 850
// pixels wide. The last row holds a button other than the left one inside the drag area, which
// must not move the window.
void tst_Bars::titleBarDragArea_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("caption, left button") << 40 << Qt::LeftButton << true;
    QTest::newRow("last column of the drag area") << 679 << Qt::LeftButton << true;
    QTest::newRow("first column of the button strip") << 680 << Qt::LeftButton << false;
    QTest::newRow("right button held") << 300 << Qt::RightButton << false;
}

void tst_Bars::titleBarDragArea()
{
    QFETCH(int, x);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, moves);
    QWidget window;
    window.setFixedSize(850, 600);
    auto *title = new titleWidget(&window);
    title->setGeometry(0, 0, 850, 25);
    window.move(100, 100);
    // The position is read back, so the comparison rests on where the window really is and not on
    // the requested point.
    const QPoint before = window.pos();

    QTest::mousePress(title, button, {}, QPoint(x, 10));
    // Built by hand to control both button fields: a move is caused by no button, while the held
    // one is given separately. The global position is worked out before the window moves, so it
    // matches the local one.
    QMouseEvent move(QEvent::MouseMove, QPointF(x + 30, 20), title->mapToGlobal(QPointF(x + 30, 20)), Qt::NoButton,
                     button, Qt::NoModifier);
    QCoreApplication::sendEvent(title, &move);
    QTest::mouseRelease(title, button, {}, QPoint(x + 30, 20));
    // For x = 40 the pointer goes from (40, 10) to (70, 20), so the window must follow by (30,
    // 10).
    QCOMPARE(window.pos(), moves ? before + QPoint(30, 10) : before);
}

void tst_Bars::titleBarDoubleClick()
{
    titleWidget title(nullptr);
    title.resize(850, 25);
    QSignalSpy max(&title, &titleWidget::showMax);
    QTest::mouseDClick(&title, Qt::LeftButton, {}, QPoint(100, 10));
    QCOMPARE(max.count(), 1);
    // Column 700 lies in the button strip, which starts at 680, so the count must stay at 1.
    QTest::mouseDClick(&title, Qt::LeftButton, {}, QPoint(700, 10));
    QCOMPARE(max.count(), 1);
    QCOMPARE(title.height(), 25);
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_Bars)
#include "tst_bars.moc"
