/*
 * Shows one of several equally wide pictures from a strip, chosen by mouse events that replace the
 * base class's handling.
 */
#include "FrameStripButton.h"

#include <QEnterEvent>

namespace {

enum Frame { Normal = 0, PointerOver = 1, Pressed = 2 };

} // namespace

FrameStripButton::FrameStripButton(const QString &picName, int frames, const QString &toolTip, QWidget *parent)
    : QPushButton(parent)
{
    setToolTip(toolTip);
    setFlat(true);
    stripPixmap.load(QStringLiteral(":/images/sysButton/") + picName);
    // A strip 120 pixels wide with 4 frames gives 30 each; frames must not be zero.
    frameWidth = stripPixmap.width() / frames;
    frameHeight = stripPixmap.height();
}

FrameStripButton::~FrameStripButton() = default;

void FrameStripButton::setFrame(int frame)
{
    frameIndex = frame;
    showFrame(frame);
}

void FrameStripButton::enterEvent(QEnterEvent *)
{
    setFrame(PointerOver);
}

void FrameStripButton::leaveEvent(QEvent *)
{
    setFrame(Normal);
}

void FrameStripButton::mousePressEvent(QMouseEvent *)
{
    setFrame(Pressed);
}

void FrameStripButton::mouseReleaseEvent(QMouseEvent *)
{
    setFrame(PointerOver);
    // The base handlers are not called, so the click is emitted here.
    Q_EMIT clicked(false);
}
