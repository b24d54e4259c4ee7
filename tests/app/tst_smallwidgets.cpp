// The small widgets: ClickedLabel, myPushButton, toolButton, the title bar's sysButton and the help pane; the
// exclusive buttons that show one value of a field.

#include "ChoiceButtons.h"
#include "ClickedLabel.h"
#include "HelpPane.h"
#include "myPushButton.h"
#include "sysButton.h"
#include "toolButton.h"

#include <QBitmap>
#include <QDir>
#include <QEnterEvent>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

void sendEnter(QWidget *w)
{
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(w, &e);
}

void sendLeave(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

QColor centreOf(const QPixmap &p)
{
    return p.toImage().pixelColor(p.width() / 2, p.height() / 2);
}

} // namespace

class tst_SmallWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickedLabelLooksLikeALink();
    void clickedLabelHoverKeepsNewerText();
    void clickedLabelReleaseClicks();
    void pictureStripFrameWidths_data();
    void pictureStripFrameWidths();
    void myPushButtonFrames();
    void sysButtonFrames();
    void sysButtonWithoutPicture();
    void toolButtonLightsUpAndClicks();
    void chineseHelpShowsNoBlankInsideText();
    void choiceOfAValueNoButtonStandsFor();
};

void tst_SmallWidgets::clickedLabelLooksLikeALink()
{
    ClickedLabel label(nullptr);
    QCOMPARE(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(label.palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(label.text().isEmpty());
    label.setText(QStringLiteral("Quad-rotor X"));
    sendEnter(&label);
    QVERIFY(label.font().underline());
    QCOMPARE(label.text(), QStringLiteral("Quad-rotor X"));
    sendLeave(&label);
    QVERIFY(!label.font().underline());
    QCOMPARE(label.text(), QStringLiteral("Quad-rotor X"));
}

// A value refreshed while the pointer rests on it (a live voltage, a downloaded setting) stays on screen
// when the pointer leaves; the text from the moment the pointer entered never comes back.
void tst_SmallWidgets::clickedLabelHoverKeepsNewerText()
{
    ClickedLabel label(nullptr);
    label.setText(QStringLiteral("11.00"));
    sendEnter(&label);
    label.setText(QStringLiteral("12.34"));
    sendLeave(&label);
    QCOMPARE(label.text(), QStringLiteral("12.34"));
    QVERIFY(!label.font().underline());
}

void tst_SmallWidgets::clickedLabelReleaseClicks()
{
    ClickedLabel label(nullptr);
    label.resize(80, 20);
    QSignalSpy clicked(&label, &ClickedLabel::clicked);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), 0);
    // Released after the pointer has moved off the label, and with another button.
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(200, 200));
    QCOMPARE(clicked.count(), 1);
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), 2);
}

void tst_SmallWidgets::pictureStripFrameWidths_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("myPushButtonFrame");
    QTest::addColumn<int>("sysButtonFrame");
    QTest::newRow("90 wide") << "test_strip_90.png" << 30 << 22;
    QTest::newRow("91 wide") << "test_strip_91.png" << 30 << 22;
    QTest::newRow("120 wide") << "test_strip_120.png" << 40 << 30;
}

void tst_SmallWidgets::pictureStripFrameWidths()
{
    QFETCH(QString, picture);
    QFETCH(int, myPushButtonFrame);
    QFETCH(int, sysButtonFrame);
    myPushButton three(picture, QStringLiteral("tip"), nullptr);
    QCOMPARE(three.stripFrameWidth(), myPushButtonFrame);
    QCOMPARE(three.stripFrameHeight(), 20);
    QCOMPARE(three.iconSize(), QSize(myPushButtonFrame, 20));
    QCOMPARE(three.toolTip(), QStringLiteral("tip"));
    QVERIFY(three.isFlat());
    sysButton four(picture, QStringLiteral("tip"), nullptr);
    QCOMPARE(four.stripFrameWidth(), sysButtonFrame);
    QCOMPARE(four.size(), QSize(sysButtonFrame, 20));
}

void tst_SmallWidgets::myPushButtonFrames()
{
    myPushButton button(QStringLiteral("test_strip3_90.png"), QString(), nullptr);
    QSignalSpy clicked(&button, &QPushButton::clicked);
    auto iconColour = [&] { return centreOf(button.icon().pixmap(button.iconSize())); };
    QCOMPARE(iconColour(), QColor(255, 0, 0));
    sendEnter(&button);
    QCOMPARE(iconColour(), QColor(0, 255, 0));
    QVERIFY(qAbs(button.windowOpacity() - 0.1) < 0.01);
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(iconColour(), QColor(0, 0, 255));
    QVERIFY(qAbs(button.windowOpacity() - 0.3) < 0.01);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(iconColour(), QColor(0, 255, 0));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toBool(), false);
    sendLeave(&button);
    QCOMPARE(iconColour(), QColor(255, 0, 0));
    QVERIFY(qAbs(button.windowOpacity() - 0.0) < 0.01);
}

void tst_SmallWidgets::sysButtonFrames()
{
    sysButton button(QStringLiteral("test_strip_120.png"), QStringLiteral("Close"), nullptr);
    QSignalSpy clicked(&button, &QPushButton::clicked);
    auto shown = [&] { return centreOf(button.grab()); };
    QCOMPARE(button.currentFrame(), 0);
    QCOMPARE(shown(), QColor(255, 0, 0));
    sendEnter(&button);
    QCOMPARE(shown(), QColor(0, 255, 0));
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(shown(), QColor(0, 0, 255));
    // Released elsewhere, with the right button: still a click, and the pointer frame.
    QTest::mouseRelease(&button, Qt::RightButton, {}, QPoint(500, 500));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(shown(), QColor(0, 255, 0));
    sendLeave(&button);
    QCOMPARE(shown(), QColor(255, 0, 0));
    QCOMPARE(button.currentFrame(), 0);
}

void tst_SmallWidgets::sysButtonWithoutPicture()
{
    sysButton button(QStringLiteral("no_such_picture.png"), QString(), nullptr);
    QCOMPARE(button.size(), QSize(0, 0));
}

void tst_SmallWidgets::toolButtonLightsUpAndClicks()
{
    toolButton button(QStringLiteral(":/images/sysButton/test_strip_120.png"), QStringLiteral("Tool"), nullptr);
    button.resize(120, 80);
    QCOMPARE(button.height(), 80);
    QSignalSpy clicked(&button, &toolButton::myToolClicked);
    auto alpha = [&] { return button.palette().color(QPalette::Active, QPalette::Window).alpha(); };
    QCOMPARE(alpha(), 0);
    sendEnter(&button);
    QCOMPARE(alpha(), 30);
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(alpha(), 70);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(alpha(), 30);
    QCOMPARE(clicked.count(), 1);
    sendLeave(&button);
    QCOMPARE(alpha(), 0);

    const QList<QLabel *> labels = button.findChildren<QLabel *>();
    QCOMPARE(labels.size(), 2);
    QCOMPARE(labels.at(0)->size(), QSize(120, 20));
    QCOMPARE(labels.at(1)->text(), QStringLiteral("Tool"));
    QCOMPARE(labels.at(1)->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 255, 0));

    // The rounded mask leaves the very corner out and keeps the middle.
    button.grab();
    QVERIFY(!button.mask().contains(QPoint(0, 0)));
    QVERIFY(button.mask().contains(QPoint(60, 40)));
}

// A line break in a page's source shows as a blank. Chinese puts none between its characters, so a sentence
// of a Chinese help page broken across source lines would show a gap in the middle.
void tst_SmallWidgets::chineseHelpShowsNoBlankInsideText()
{
    // Han characters, CJK and full-width punctuation, curly quotes and the ellipsis.
    const QRegularExpression gap(QStringLiteral(
        "[\\x{3000}-\\x{303f}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}\\x{2018}-\\x{201d}\\x{2026}] +"
        "[\\x{3000}-\\x{303f}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}\\x{2018}-\\x{201d}\\x{2026}]"));
    QVERIFY(gap.isValid());
    // The pages as the build lays them out beside the program (the tests run there).
    const QDir doc(QStringLiteral("doc/zh_CN"));
    const QStringList pages = doc.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    QVERIFY2(pages.contains(QLatin1String("info.html")) && pages.contains(QLatin1String("tool.html")),
             qPrintable(pages.join(QLatin1Char(' '))));
    QStringList gaps;
    for (const QString &page : pages) {
        HelpPane pane;
        pane.load(QUrl::fromLocalFile(doc.absoluteFilePath(page)));
        const QString text = pane.toPlainText();
        QVERIFY2(!text.isEmpty(), qPrintable(page));
        for (auto m = gap.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch found = m.next();
            gaps << page + QStringLiteral(": ") + text.mid(qMax(0, found.capturedStart() - 8), found.capturedLength() + 16);
        }
    }
    QVERIFY2(gaps.isEmpty(), qPrintable(gaps.join(QLatin1Char('\n'))));
}

// A value no button stands for unchecks them all, radio buttons and checkable push buttons alike; afterwards
// they are as exclusive as before.
void tst_SmallWidgets::choiceOfAValueNoButtonStandsFor()
{
    QWidget radios;
    auto *hover = new QRadioButton(QStringLiteral("Hover"), &radios);
    auto *goHome = new QRadioButton(QStringLiteral("Go-Home"), &radios);
    QWidget pushes;
    QList<QPushButton *> levels;
    for (int k = 0; k < 3; ++k) {
        levels << new QPushButton(&pushes);
        levels.last()->setCheckable(true);
        levels.last()->setAutoExclusive(true);
    }
    const QList<Choice> radioChoices = {{hover, 0}, {goHome, 1}};
    const QList<Choice> levelChoices = {{levels[0], 1}, {levels[1], 2}, {levels[2], 3}};

    showChoice(radioChoices, 1);
    showChoice(levelChoices, 3);
    QVERIFY(!hover->isChecked() && goHome->isChecked());
    QVERIFY(levels[2]->isChecked());

    showChoice(radioChoices, 7);
    showChoice(levelChoices, 9);
    QVERIFY(!hover->isChecked() && !goHome->isChecked());
    for (QPushButton *b : levels)
        QVERIFY(!b->isChecked());

    // Still exclusive: a user's click, then another, leaves one checked.
    hover->click();
    goHome->click();
    QVERIFY(!hover->isChecked() && goHome->isChecked());
    QVERIFY(hover->autoExclusive() && goHome->autoExclusive());
    levels[0]->click();
    levels[1]->click();
    QVERIFY(!levels[0]->isChecked() && levels[1]->isChecked() && !levels[2]->isChecked());
    levels[1]->click();
    QVERIFY(levels[1]->isChecked());  // a click on the checked one keeps it
    showChoice(levelChoices, 1);
    QVERIFY(levels[0]->isChecked() && !levels[1]->isChecked());
}

QTEST_MAIN(tst_SmallWidgets)
#include "tst_smallwidgets.moc"
