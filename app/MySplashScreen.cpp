/*
 * Lays a progress bar and a text label over the splash picture at fixed pixel positions. A new bar
 * value goes through valueChanged straight into a repaint, all within the setProgress call.
 */
#include "MySplashScreen.h"

#include <QLabel>
#include <QProgressBar>

MySplashScreen::MySplashScreen(const QPixmap &pixmap)
    : QSplashScreen(pixmap)
    , progressBar(new QProgressBar(this))
    , textLabel(new QLabel(this))
{
    progressBar->setGeometry(0, 304, 515, 8);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar {border: none;border-radius: 0px;padding: 1px;background-color: qlineargradient(spread:pad, "
        "x1:0, y1:0.5, x2:1, y2:0.5, stop:0 rgba(48, 48, 48, 255), stop:1 rgba(120, 120, 120, 255));color: rgb(255, "
        "255, 255);}QProgressBar::chunk {background-color: rgb(85, 85, 255);background-color: "
        "qlineargradient(spread:pad, x1:0, y1:0.5, x2:1, y2:0.5, stop:0 rgba(80, 160, 160, 255), stop:1 rgba(160, "
        "255, 255, 255));border: none;border-radius: 0px;}"));

    // The label covers y 284 to 303 and so ends just above the bar, which starts at y 304.
    textLabel->setGeometry(297, 284, 200, 20);
    QPalette pal = textLabel->palette();
    pal.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::white));
    textLabel->setPalette(pal);
    QFont font(QStringLiteral("Arial"), 9);
    font.setWeight(QFont::Bold);
    textLabel->setFont(font);
    textLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Connected last, so the initial range and value above cause no repaint during construction.
    connect(progressBar, &QProgressBar::valueChanged, this, &MySplashScreen::progressChanged, Qt::DirectConnection);
}

MySplashScreen::~MySplashScreen() = default;

void MySplashScreen::setProgress(int value)
{
    // The bar ignores a value outside 0 to 100 and emits nothing for an unchanged one, so neither
    // repaints.
    progressBar->setValue(value);
}

int MySplashScreen::progress() const
{
    return progressBar->value();
}

void MySplashScreen::setLabelText(const QString &text)
{
    // This only schedules an update; during start-up the text appears with the next setProgress
    // step that changes the value.
    textLabel->setText(text);
}

void MySplashScreen::progressChanged(int)
{
    // update() would wait for the event loop, while repaint() draws before it returns.
    repaint();
}
