#pragma once

#include "FrameStripButton.h"

// A picture button of three frames (normal, pointer over it, pressed), each shown as the button's icon, with
// a window opacity of its own. The strip is the resource ":/images/sysButton/" + picName.
class myPushButton : public FrameStripButton
{
    Q_OBJECT

public:
    myPushButton(QString picName, QString toolTip, QWidget *parent = nullptr);
    ~myPushButton() override;

protected:
    void showFrame(int frame) override;
};
