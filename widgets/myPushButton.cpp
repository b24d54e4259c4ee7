#include "myPushButton.h"

#include <QEnterEvent>
#include <QIcon>

myPushButton::myPushButton(QString picName, QString toolTip, QWidget *parent)
    : QPushButton(parent)
{
    setToolTip(toolTip);
    setFlat(true);
    setWindowOpacity(0.0);
    stripPixmap.load(QStringLiteral(":/images/sysButton/") + picName);
    frameWidth = stripPixmap.width() / 3;
    frameHeight = stripPixmap.height();
    showFrame(0, 0.0);
    setIconSize(QSize(frameWidth, frameHeight));
}

myPushButton::~myPushButton() = default;

void myPushButton::showFrame(int frame, qreal opacity)
{
    setWindowOpacity(opacity);
    if (stripPixmap.isNull())
        setIcon(QIcon());
    else
        setIcon(QIcon(stripPixmap.copy(frame * frameWidth, 0, frameWidth, frameHeight)));
}

void myPushButton::enterEvent(QEnterEvent *)
{
    showFrame(1, 0.1);
}

void myPushButton::leaveEvent(QEvent *)
{
    showFrame(0, 0.0);
}

void myPushButton::mousePressEvent(QMouseEvent *)
{
    showFrame(2, 0.3);
}

void myPushButton::mouseReleaseEvent(QMouseEvent *)
{
    showFrame(1, 0.1);
    Q_EMIT clicked(false);
}
