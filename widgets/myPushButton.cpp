#include "myPushButton.h"

#include <QIcon>

namespace {

// The window opacity with each frame: normal, pointer over the button, pressed.
constexpr qreal FrameOpacity[] = {0.0, 0.1, 0.3};

} // namespace

myPushButton::myPushButton(QString picName, QString toolTip, QWidget *parent)
    : FrameStripButton(picName, 3, toolTip, parent)
{
    showFrame(currentFrame());
    setIconSize(QSize(frameWidth, frameHeight));
}

myPushButton::~myPushButton() = default;

void myPushButton::showFrame(int frame)
{
    setWindowOpacity(FrameOpacity[frame]);
    setIcon(stripPixmap.isNull() ? QIcon() : QIcon(stripPixmap.copy(frameRect(frame))));
}
