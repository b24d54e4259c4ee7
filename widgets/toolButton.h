#pragma once

#include <QWidget>

class QEnterEvent;
class QLabel;

// A picture with a yellow caption below it that lights up under the pointer and reports a click.
class toolButton : public QWidget
{
    Q_OBJECT

public:
    toolButton(QString picPath, QString text, QWidget *parent = nullptr);
    ~toolButton() override;

Q_SIGNALS:
    void myToolClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setBackgroundAlpha(int alpha);
};
