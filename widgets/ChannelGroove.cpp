#include "ChannelGroove.h"

#include "Language.h"

#include <QSlider>

void setChannelGroove(QSlider *slider, const char *stem, int endZone, const char *ticks)
{
    const char *suffix = g_language == Language::English ? "_en.png"
                         : g_language == Language::Chinese ? "_zh.png"
                                                           : nullptr;
    if (!suffix)
        return;
    // The picture is laid from the groove's left edge, padding included; the handle moves within the
    // groove less its padding, and the tick marks, the groove's image, are drawn there too.
    const QString tickImage =
        ticks ? QStringLiteral("image:url(:/images/slider/%1.png);").arg(QLatin1String(ticks)) : QString();
    slider->setStyleSheet(QStringLiteral("QSlider::groove:horizontal{border: 0px solid #ff0000;height: 20px;"
                                         "background-image:url(:/images/slider/%1%2);margin: 0px 0;"
                                         "padding: 0px %3px;%4}"
                                         "QSlider::handle:horizontal{image:url(:/images/slider/sliderbar.png);}")
                              .arg(QLatin1String(stem), QLatin1String(suffix))
                              .arg(endZone)
                              .arg(tickImage));
}
