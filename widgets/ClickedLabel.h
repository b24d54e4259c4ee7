#pragma once

#include <QLabel>

class QEnterEvent;

// A label that behaves like a hyperlink: blue text, underlined while the pointer is over it, and a
// clicked() signal on every mouse-button release. The owner sets the text, the cursor and what a click does.
class ClickedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickedLabel(QWidget *parent = nullptr);
    ~ClickedLabel() override;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setUnderlined(bool on);
};
