/*
 * Stacks a picture over a caption and shows the mouse state through the alpha of a white
 * background: 0 at rest, 30 under the pointer, 70 while pressed. The mouse handlers change only
 * the palette; painting clips the widget to a rounded shape.
 */
#include "toolButton.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

toolButton::toolButton(QString picPath, QString text, QWidget *parent)
    : QWidget(parent)
{
    const QPixmap pixmap(picPath);
    auto *pictureLabel = new QLabel(this);
    pictureLabel->setPixmap(pixmap);
    pictureLabel->setFixedSize(pixmap.size());

    auto *textLabel = new QLabel(this);
    textLabel->setText(text);
    QPalette textPalette;
    textPalette.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(255, 255, 0, 255)));
    textLabel->setPalette(textPalette);

    auto *layout = new QVBoxLayout;
    layout->addWidget(pictureLabel);
    layout->addWidget(textLabel, 0, Qt::AlignHCenter);
    setLayout(layout);

    setBackgroundAlpha(0);
    // Needed for the Window brush to be painted at all; without it the alpha changes would not
    // show.
    setAutoFillBackground(true);
    setFixedHeight(80);
}

toolButton::~toolButton() = default;

void toolButton::setBackgroundAlpha(int alpha)
{
    QPalette pal;
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(255, 255, 255, alpha)));
    setPalette(pal);
}

void toolButton::enterEvent(QEnterEvent *)
{
    setBackgroundAlpha(30);
}

void toolButton::leaveEvent(QEvent *)
{
    setBackgroundAlpha(0);
}

void toolButton::mousePressEvent(QMouseEvent *)
{
    setBackgroundAlpha(70);
}

void toolButton::mouseReleaseEvent(QMouseEvent *)
{
    setBackgroundAlpha(30);
    // Any button's release counts, even with the pointer outside.
    Q_EMIT myToolClicked();
}

void toolButton::paintEvent(QPaintEvent *)
{
    QBitmap bitmap(size());
    // Bits left at 0 are masked out, so only the rounded rectangle drawn below stays visible.
    bitmap.clear();
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(Qt::color1));
    painter.drawRoundedRect(bitmap.rect(), 5, 5, Qt::AbsoluteSize);
    painter.end();
    setMask(bitmap);
}
