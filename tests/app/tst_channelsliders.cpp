// What the channel sliders show, as the program draws them with its pictures and style sheets, at every
// value: the direction names of the summary and basic pages are never covered by the handle, and the basic
// page's control-mode slider shows a tick every 5 that the handle never covers.

#include "ConfigureSettingPage.h"
#include "Language.h"
#include "PortlessLink.h"
#include "ViewPage.h"
#include "contentWidget.h"

#include <QSet>
#include <QSlider>
#include <QStackedWidget>
#include <QtTest>

namespace {

QImage shot(QSlider *slider, int value)
{
    slider->setValue(value);
    return slider->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of the direction names in a groove picture: the light pixels apart from the light band in
// the middle (which is split by its centre line, so it is found from a point in each half).
QList<QPoint> namePixels(const QImage &groove)
{
    auto light = [&](const QPoint &p) { return qAlpha(groove.pixel(p)) == 255 && qGray(groove.pixel(p)) >= 150; };
    QSet<int> band;
    QList<QPoint> open{QPoint(groove.width() / 4, groove.height() / 2), QPoint(3 * groove.width() / 4, groove.height() / 2)};
    while (!open.isEmpty()) {
        const QPoint p = open.takeLast();
        if (!groove.rect().contains(p) || !light(p) || band.contains(p.y() * groove.width() + p.x()))
            continue;
        band.insert(p.y() * groove.width() + p.x());
        open << p + QPoint(1, 0) << p - QPoint(1, 0) << p + QPoint(0, 1) << p - QPoint(0, 1);
    }
    QList<QPoint> names;
    for (int y = 0; y < groove.height(); ++y) {
        for (int x = 0; x < groove.width(); ++x) {
            if (light(QPoint(x, y)) && !band.contains(y * groove.width() + x))
                names << QPoint(x, y);
        }
    }
    return names;
}

// The values at which the handle covers a pixel of a direction name.
QList<int> valuesCoveringNames(QSlider *slider, const QImage &groove)
{
    const QList<QPoint> names = namePixels(groove);
    if (names.size() < 20)
        qFatal("the groove picture names nothing");
    QList<int> covering;
    for (int value = slider->minimum(); value <= slider->maximum(); ++value) {
        const QImage image = shot(slider, value);
        for (const QPoint &p : names) {
            if (image.pixel(p) != (groove.pixel(p) | 0xff000000u)) {
                covering << value;
                break;
            }
        }
    }
    return covering;
}

bool isTick(QRgb pixel)
{
    return qGray(pixel) < 110;
}

} // namespace

class tst_ChannelSliders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void directionNamesStayVisible_data();
    void directionNamesStayVisible();
    void controlModeTicksStayVisible();
};

void tst_ChannelSliders::directionNamesStayVisible_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("English") << int(Language::English) << "_en.png";
    QTest::newRow("Chinese") << int(Language::Chinese) << "_zh.png";
}

void tst_ChannelSliders::directionNamesStayVisible()
{
    QFETCH(int, language);
    QFETCH(QString, suffix);
    const quint8 saved = g_language;
    g_language = quint8(language);
    PortlessLink link;
    contentWidget container(nullptr, &link);
    g_language = saved;
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));

    const struct
    {
        QWidget *page;
        const char *slider;
        const char *groove;
    } rows[] = {
        {container.summaryPage(), "horizontalSliderCHA", "sliderbar_131_lr"},
        {container.summaryPage(), "horizontalSliderCHE", "sliderbar_131_fb"},
        {container.summaryPage(), "horizontalSliderCHT", "sliderbar_131_du"},
        {container.summaryPage(), "horizontalSliderCHR", "sliderbar_131_lr"},
        {container.basicPage(), "horizontalSliderA", "sliderbar_100_lr"},
        {container.basicPage(), "horizontalSliderE", "sliderbar_100_fb"},
        {container.basicPage(), "horizontalSliderT", "sliderbar_100_du"},
        {container.basicPage(), "horizontalSliderR", "sliderbar_100_lr"},
    };
    for (const auto &row : rows) {
        container.pageStack()->setCurrentWidget(row.page);
        if (row.page == container.basicPage())
            container.basicPage()->setCurrentTab(4);
        auto *slider = row.page->findChild<QSlider *>(QLatin1String(row.slider));
        QVERIFY(slider);
        const QImage groove(QStringLiteral(":/images/slider/") + QLatin1String(row.groove) + suffix);
        QVERIFY(!groove.isNull());
        QCOMPARE(slider->size(), groove.size());
        QCOMPARE(slider->minimum(), -100);
        QCOMPARE(slider->maximum(), 100);
        QVERIFY2(valuesCoveringNames(slider, groove).isEmpty(), row.slider);
    }
}

// A tick every 5 over the handle's centre at that value, visible wherever the handle stands.
void tst_ChannelSliders::controlModeTicksStayVisible()
{
    PortlessLink link;
    contentWidget container(nullptr, &link);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    container.pageStack()->setCurrentWidget(container.basicPage());
    container.basicPage()->setCurrentTab(2);
    auto *slider = container.basicPage()->findChild<QSlider *>(QStringLiteral("horizontalSliderCMS"));
    QVERIFY(slider);
    QCOMPARE(slider->tickInterval(), 5);

    // Where the handle's centre stands at each multiple of 5: the middle of its blue columns.
    const QImage empty = shot(slider, 0);
    QList<int> centres;
    for (int value = -100; value <= 100; value += 5) {
        const QImage image = shot(slider, value);
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, 16);
            if (qBlue(p) > qRed(p) + 60) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        QVERIFY2(first >= 0, qPrintable(QString::number(value)));
        centres << (first + last) / 2;
    }
    QCOMPARE(centres.size(), 41);
    for (int value = slider->minimum(); value <= slider->maximum(); ++value) {
        const QImage image = shot(slider, value);
        for (int k = 0; k < centres.size(); ++k) {
            QVERIFY2(isTick(image.pixel(centres.at(k), 3)),
                     qPrintable(QStringLiteral("no tick for %1 with the handle at %2").arg(-100 + 5 * k).arg(value)));
        }
    }
    // Nothing else looks like a tick.
    int ticks = 0;
    for (int x = 0; x < empty.width(); ++x)
        ticks += isTick(empty.pixel(x, 3)) ? 1 : 0;
    QCOMPARE(ticks, 41);
}

QTEST_MAIN(tst_ChannelSliders)
#include "tst_channelsliders.moc"
