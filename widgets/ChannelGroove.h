#pragma once

#include <QString>

class QSlider;

// The look of a channel slider whose groove picture names the stick's two directions in the user's
// language: ":/images/slider/<stem>_en.png" or "..._zh.png", with the names in end zones `endZone`
// pixels wide at either end. The handle travels only between the end zones, so it never covers a name.
// `ticks`, unless null, names the tick marks drawn over the band, ":/images/slider/<ticks>.png", as wide as
// the band; the handle leaves the top rows free for them.
// For a language other than English and Chinese the slider keeps the program's look (no sheet of its own).
void setChannelGroove(QSlider *slider, const char *stem, int endZone, const char *ticks);
