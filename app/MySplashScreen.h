#pragma once

#include <QSplashScreen>

class QLabel;
class QProgressBar;

// The start-up picture with a progress bar along its bottom edge; it repaints itself on every progress
// step, so the bar moves while the main window is being built and no event loop runs.
class MySplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    explicit MySplashScreen(const QPixmap &pixmap);
    ~MySplashScreen() override;

    void setProgress(int value);
    void setLabelText(const QString &text);

    int progress() const;

private Q_SLOTS:
    void progressChanged(int);

private:
    QProgressBar *progressBar;
    QLabel *textLabel;
};
