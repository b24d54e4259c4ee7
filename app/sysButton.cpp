#include "sysButton.h"

#include <QEnterEvent>
#include <QPainter>

sysButton::sysButton(QString picName, QString toolTip, QWidget *parent)
    : QPushButton(parent)
{
    stripPixmap.load(QStringLiteral(":/images/sysButton/") + picName);
    setFlat(true);
    frameWidth = stripPixmap.width() / 4;
    frameHeight = stripPixmap.height();
    setFixedSize(frameWidth, frameHeight);
    setToolTip(toolTip);
    frameIndex = 0;
}

sysButton::~sysButton() = default;

void sysButton::showFrame(int frame)
{
    frameIndex = frame;
    update();
}

void sysButton::enterEvent(QEnterEvent *)
{
    showFrame(1);
}

void sysButton::leaveEvent(QEvent *)
{
    showFrame(0);
}

void sysButton::mousePressEvent(QMouseEvent *)
{
    showFrame(2);
}

void sysButton::mouseReleaseEvent(QMouseEvent *)
{
    showFrame(1);
    Q_EMIT clicked(false);
}

void sysButton::paintEvent(QPaintEvent *)
{
    if (stripPixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), stripPixmap, QRect(frameIndex * frameWidth, 0, frameWidth, frameHeight));
}
