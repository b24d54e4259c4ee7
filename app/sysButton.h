#pragma once

#include "FrameStripButton.h"

// A title-bar button painted from a strip of four frames of equal width: 0 normal, 1 pointer over it (also
// right after a release), 2 pressed. The fourth frame is part of the strip but never shown. The button is as
// large as one frame; one whose picture cannot be loaded is 0 x 0.
class sysButton : public FrameStripButton
{
    Q_OBJECT

public:
    sysButton(QString picName, QString toolTip, QWidget *parent = nullptr);
    ~sysButton() override;

protected:
    void showFrame(int frame) override;
    void paintEvent(QPaintEvent *event) override;
};
