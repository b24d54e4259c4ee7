#pragma once

#include <QPixmap>
#include <QPushButton>

class QEnterEvent;

// A flat picture button drawn from a strip of three frames of equal width: normal, pointer over it, pressed.
// The strip is the resource ":/images/sysButton/" + picName.
class myPushButton : public QPushButton
{
    Q_OBJECT

public:
    myPushButton(QString picName, QString toolTip, QWidget *parent = nullptr);
    ~myPushButton() override;

    int stripFrameWidth() const { return frameWidth; }
    int stripFrameHeight() const { return frameHeight; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showFrame(int frame, qreal opacity);

    QPixmap stripPixmap;
    int frameWidth = 0;
    int frameHeight = 0;
};
