#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QString>

class QEnterEvent;

// A flat picture button drawn from a strip of frames of equal width side by side, the resource
// ":/images/sysButton/" + picName: frame 0 normal, 1 pointer over the button (also right after a release),
// 2 pressed; a frame is as wide as the strip divided by the number of frames. Every mouse-button release
// clicks (clicked(false)), whichever button and wherever the pointer is; the base class's own press and
// release handling does not run. How a frame is shown is the subclass's.
class FrameStripButton : public QPushButton
{
    Q_OBJECT

public:
    ~FrameStripButton() override;

    int currentFrame() const { return frameIndex; }
    int stripFrameWidth() const { return frameWidth; }
    int stripFrameHeight() const { return frameHeight; }

protected:
    FrameStripButton(const QString &picName, int frames, const QString &toolTip, QWidget *parent);

    // Where frame `frame` lies in the strip.
    QRect frameRect(int frame) const { return QRect(frame * frameWidth, 0, frameWidth, frameHeight); }
    // Shows the frame currentFrame() has just become.
    virtual void showFrame(int frame) = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

    QPixmap stripPixmap;
    int frameWidth = 0;
    int frameHeight = 0;

private:
    void setFrame(int frame);

    int frameIndex = 0;
};
