#pragma once

#include <QString>

class QSlider;

// The look of a channel slider whose groove picture names the stick's two directions in the user's
// language: ":/images/slider/<stem>_en.png" or "..._zh.png", with the names in end zones `endZone`
// pixels wide at either end. The handle travels only between the end zones, so it never covers a name.
// For a language other than English and Chinese the slider keeps the program's look (no sheet of its own).
void setChannelGroove(QSlider *slider, const char *stem, int endZone);
