#pragma once

#include <QWidget>

class QMovie;
class QPixmap;
namespace Ui {
class RvUploadStatus;
}

// The second view of the feedback window: a waiting animation while an upload runs, then a smiling or
// a crying face with its text. "Return" asks the window to show the form again.
class RvUploadStatus : public QWidget
{
    Q_OBJECT

public:
    explicit RvUploadStatus(QWidget *parent);
    ~RvUploadStatus() override;

    void startWaiting();
    void stopWaiting();
    void showSuccess();
    void showFailure(qint8 error);

signals:
    void returnToClient();

private:
    void showResult(const QString &picture, bool success);

    Ui::RvUploadStatus *ui;
    QMovie *loadingMovie;
    QPixmap *resultPixmap = nullptr;
};
