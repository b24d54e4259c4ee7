#pragma once

#include <QWidget>

class QVBoxLayout;
class RvOpinaraClient;
class RvUploadStatus;

// The one window of the feedback program, 602 x 342 and not resizable. It shows either the feedback
// form or the upload status view. The language comes from the "lang" key of "sys.ini", which the
// program shares with the main program.
class RvMainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RvMainWidget(QWidget *parent = nullptr);
    ~RvMainWidget() override;

private slots:
    void goToClientWidget();
    void goToStatusWidget();
    void uploadError(qint8 error);
    void uploadFinished();

private:
    QVBoxLayout *mainLayout;
    RvOpinaraClient *feedbackClient;
    RvUploadStatus *uploadStatus;
    quint8 language;
};
