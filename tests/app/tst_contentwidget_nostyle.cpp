// The page container when its style sheet cannot be read (this test is built without the compiled-in
// resources): an empty background, and slots that touch nothing.

#include "Vexlink.h"
#include "contentWidget.h"

#include <QListWidget>
#include <QtTest>

class tst_ContentWidgetNoStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noPagesAndHarmlessSlots();
};

void tst_ContentWidgetNoStyle::noPagesAndHarmlessSlots()
{
    Vexlink *link = Vexlink::createClass();
    {
        QTest::ignoreMessage(QtWarningMsg, "open app.qss no!");
        contentWidget container(nullptr, link);
        QVERIFY(!container.pageStack());
        QVERIFY(!container.summaryPage());
        QVERIFY(container.findChildren<QWidget *>().isEmpty());
        QVERIFY(container.styleSheet().isEmpty());

        QListWidget list;
        list.addItem(QStringLiteral("View"));
        list.addItem(QStringLiteral("Basic"));
        container.changePage(list.item(1), list.item(0));
        container.changePage(nullptr, nullptr);
        container.updateAllPages();
        container.configurationLoaded();
        Q_EMIT link->telemetryChanged();
        Q_EMIT link->parametersChanged();
        QVERIFY(container.findChildren<QWidget *>().isEmpty());
        // No upload was asked for.
        QCOMPARE(link->polling().subframeHead, quint8(SubframeHead::Idle));
    }
    Vexlink::destroyClass(link);
}

QTEST_MAIN(tst_ContentWidgetNoStyle)
#include "tst_contentwidget_nostyle.moc"
