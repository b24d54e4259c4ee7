/*
 * Sizes the button to one strip frame and paints the current frame over its whole area.
 */
#include "sysButton.h"

#include <QPainter>

sysButton::sysButton(QString picName, QString toolTip, QWidget *parent)
    : FrameStripButton(picName, 4, toolTip, parent)
{
    setFixedSize(frameWidth, frameHeight);
}

sysButton::~sysButton() = default;

void sysButton::showFrame(int)
{
    // paintEvent asks currentFrame() itself, so the number is not needed here.
    update();
}

void sysButton::paintEvent(QPaintEvent *)
{
    if (stripPixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), stripPixmap, frameRect(currentFrame()));
}
