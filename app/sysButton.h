#pragma once

#include <QPixmap>
#include <QPushButton>

class QEnterEvent;

// A flat title-bar button painted from a strip of four frames of equal width: 0 normal, 1 pointer over it
// (also right after a release), 2 pressed. The fourth frame is part of the strip but never shown.
// Every mouse-button release clicks, wherever the pointer is.
class sysButton : public QPushButton
{
    Q_OBJECT

public:
    sysButton(QString picName, QString toolTip, QWidget *parent = nullptr);
    ~sysButton() override;

    int currentFrame() const { return frameIndex; }
    int stripFrameWidth() const { return frameWidth; }
    int stripFrameHeight() const { return frameHeight; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showFrame(int frame);

    int frameIndex = 0;
    QPixmap stripPixmap;
    int frameWidth = 0;
    int frameHeight = 0;
};
