#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class sysButton;

// The 25-pixel title bar of the frameless main window: caption, language button, and on the right the
// manual, feedback, minimise and close buttons. Dragging the bar (outside its rightmost 170 pixels) moves
// the window.
class titleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit titleWidget(QWidget *parent = nullptr);
    ~titleWidget() override;

    // The width of the strip at the right end of the bar in which presses do not start a drag.
    static constexpr int NoDragWidth = 170;

Q_SIGNALS:
    void showMin();
    void showMax();
    void showMenu();
    void showFeedback();
    void showHelp();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool inDragArea(const QPoint &pos) const;

    QPoint pressPos;
    bool dragging = false;
    sysButton *menuButton;
    sysButton *minButton;
    sysButton *closeButton;
    sysButton *feedbackButton;
    sysButton *helpButton;
    QLabel *captionLabel;
    QLabel *languageLabel;
    QLabel *helpLabel;
};
