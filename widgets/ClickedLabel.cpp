#include "ClickedLabel.h"

#include <QEnterEvent>
#include <QPalette>

ClickedLabel::ClickedLabel(QWidget *parent)
    : QLabel(parent)
{
    QPalette pal;
    pal.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(0, 0, 255, 255), Qt::SolidPattern));
    setPalette(pal);
}

ClickedLabel::~ClickedLabel() = default;

void ClickedLabel::mouseReleaseEvent(QMouseEvent *)
{
    Q_EMIT clicked();
}

// The hover underline is a font property, not markup around the text: the owner may change the text at any
// time (a live value, a refreshed setting), and leaving the label must never bring back an older text.
void ClickedLabel::enterEvent(QEnterEvent *)
{
    setUnderlined(true);
}

void ClickedLabel::leaveEvent(QEvent *)
{
    setUnderlined(false);
}

void ClickedLabel::setUnderlined(bool on)
{
    QFont f = font();
    if (f.underline() == on)
        return;
    f.setUnderline(on);
    setFont(f);
}
