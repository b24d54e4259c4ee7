// What the channel sliders show, as the program draws them with its pictures and style sheets, at every
// value and in both languages: the direction names of the summary and basic pages are never covered by the
// handle, and each slider shows the tick marks its form asks for (every 25 on the channel rows, every 5 on
// the control-mode slider, none on the summary page's aileron), over the handle's centre at each marked
// value, never covered by the handle, and nothing else that looks like a tick.

#include "ConfigureSettingPage.h"
#include "Language.h"
#include "PortlessLink.h"
#include "ViewPage.h"
#include "contentWidget.h"

#include <QSet>
#include <QSlider>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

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

// The row the ticks are looked for in, above the groove's band.
constexpr int TickRow = 3;

// The column of the handle's centre: the middle of its blue columns in a row it always covers, or -1.
int handleCentre(const QImage &image)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, 16);
        if (qBlue(p) > qRed(p) + 60) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return first < 0 ? -1 : (first + last) / 2;
}

enum class Page { Summary, Basic };

// The shown channel sliders; the basic page's AUX1 and AUX2 rows are hidden and share the switch
// channels' look. `groove` is the stem of a groove picture that names the directions (null: the program's
// style sheet gives the look), `ticks` the interval of the tick marks (0: none).
const struct SliderRow
{
    Page page;
    int tab;
    const char *slider;
    const char *groove;
    int ticks;
} Sliders[] = {
    {Page::Summary, 0, "horizontalSliderCHA", "sliderbar_131_lr", 0},
    {Page::Summary, 0, "horizontalSliderCHE", "sliderbar_131_fb", 25},
    {Page::Summary, 0, "horizontalSliderCHT", "sliderbar_131_du", 25},
    {Page::Summary, 0, "horizontalSliderCHR", "sliderbar_131_lr", 25},
    {Page::Summary, 0, "horizontalSliderCHU", nullptr, 25},
    {Page::Basic, 4, "horizontalSliderA", "sliderbar_100_lr", 25},
    {Page::Basic, 4, "horizontalSliderE", "sliderbar_100_fb", 25},
    {Page::Basic, 4, "horizontalSliderT", "sliderbar_100_du", 25},
    {Page::Basic, 4, "horizontalSliderR", "sliderbar_100_lr", 25},
    {Page::Basic, 4, "horizontalSliderU", nullptr, 25},
    {Page::Basic, 4, "horizontalSliderGoHome", nullptr, 25},
    {Page::Basic, 4, "horizontalSliderIOC", nullptr, 25},
    {Page::Basic, 4, "horizontalSliderGear", nullptr, 25},
    {Page::Basic, 4, "horizontalSliderGimbalTilt", nullptr, 25},
    {Page::Basic, 4, "horizontalSliderCamSwitch", nullptr, 25},
    {Page::Basic, 4, "horizontalSliderOSDSwitch", nullptr, 25},
    {Page::Basic, 2, "horizontalSliderCMS", nullptr, 5},
};

// The page container built in one language, shown.
class Window
{
public:
    explicit Window(int language)
    {
        const quint8 saved = g_language;
        g_language = quint8(language);
        container = std::make_unique<contentWidget>(nullptr, &link);
        g_language = saved;
        container->show();
    }

    // The row's slider, on its page and tab.
    QSlider *slider(const SliderRow &row) const
    {
        QWidget *page = row.page == Page::Summary ? static_cast<QWidget *>(container->summaryPage())
                                                  : container->basicPage();
        container->pageStack()->setCurrentWidget(page);
        if (row.page == Page::Basic)
            container->basicPage()->setCurrentTab(row.tab);
        return page->findChild<QSlider *>(QLatin1String(row.slider));
    }

    PortlessLink link;
    std::unique_ptr<contentWidget> container;
};

void addLanguages()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("English") << int(Language::English) << "_en.png";
    QTest::newRow("Chinese") << int(Language::Chinese) << "_zh.png";
}

} // namespace

class tst_ChannelSliders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void directionNamesStayVisible_data() { addLanguages(); }
    void directionNamesStayVisible();
    void ticksStayVisible_data() { addLanguages(); }
    void ticksStayVisible();
};

void tst_ChannelSliders::directionNamesStayVisible()
{
    QFETCH(int, language);
    QFETCH(QString, suffix);
    Window window(language);
    QVERIFY(QTest::qWaitForWindowExposed(window.container.get()));

    for (const SliderRow &row : Sliders) {
        if (!row.groove)
            continue;
        QSlider *slider = window.slider(row);
        QVERIFY(slider);
        const QImage groove(QStringLiteral(":/images/slider/") + QLatin1String(row.groove) + suffix);
        QVERIFY(!groove.isNull());
        QCOMPARE(slider->size(), groove.size());
        QCOMPARE(slider->minimum(), -100);
        QCOMPARE(slider->maximum(), 100);
        QVERIFY2(valuesCoveringNames(slider, groove).isEmpty(), row.slider);
    }
}

// The ticks stand over the handle's centre at each marked value, visible wherever the handle stands.
void tst_ChannelSliders::ticksStayVisible()
{
    QFETCH(int, language);
    Window window(language);
    QVERIFY(QTest::qWaitForWindowExposed(window.container.get()));

    for (const SliderRow &row : Sliders) {
        QSlider *slider = window.slider(row);
        QVERIFY2(slider, row.slider);
        // The form asks for these ticks; the pictures are 20 pixels high and must not repeat downwards.
        QCOMPARE(slider->tickPosition(), row.ticks ? QSlider::TicksAbove : QSlider::NoTicks);
        if (row.ticks)
            QCOMPARE(slider->tickInterval(), row.ticks);
        QCOMPARE(slider->height(), 20);
        QCOMPARE(slider->minimum(), -100);
        QCOMPARE(slider->maximum(), 100);

        QList<int> centres;
        for (int value = -100; row.ticks && value <= 100; value += row.ticks) {
            centres << handleCentre(shot(slider, value));
            QVERIFY2(centres.last() >= 0, qPrintable(QStringLiteral("%1: no handle at %2").arg(row.slider).arg(value)));
        }
        for (int value = slider->minimum(); value <= slider->maximum(); ++value) {
            const QImage image = shot(slider, value);
            for (int k = 0; k < centres.size(); ++k) {
                QVERIFY2(isTick(image.pixel(centres.at(k), TickRow)),
                         qPrintable(QStringLiteral("%1: no tick for %2 with the handle at %3")
                                        .arg(row.slider)
                                        .arg(-100 + row.ticks * k)
                                        .arg(value)));
            }
            int ticks = 0;
            for (int x = 0; x < image.width(); ++x)
                ticks += isTick(image.pixel(x, TickRow)) ? 1 : 0;
            QVERIFY2(ticks == centres.size(),
                     qPrintable(QStringLiteral("%1: %2 ticks with the handle at %3, %4 expected")
                                    .arg(row.slider)
                                    .arg(ticks)
                                    .arg(value)
                                    .arg(centres.size())));
        }
    }
}

QTEST_MAIN(tst_ChannelSliders)
#include "tst_channelsliders.moc"
