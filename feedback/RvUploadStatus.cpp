/*
 * Switches one set of labels between waiting and a result. Starting to wait clears the previous
 * result and runs the animation; a result stops the animation itself, so no separate stop is
 * needed before it. The view can be used again for any number of uploads.
 */
#include "RvUploadStatus.h"

#include "ui_RvUploadStatus.h"

#include <QMovie>
#include <QPixmap>

RvUploadStatus::RvUploadStatus(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RvUploadStatus)
{
    ui->setupUi(this);
    connect(ui->pushButtonReturn, &QPushButton::clicked, this, &RvUploadStatus::returnToClient);
    ui->labelWait->setContentsMargins(0, 0, 0, 0);
    // The movie is a child of the view and goes with it; the result pixmap is no QObject and is
    // deleted by hand.
    loadingMovie = new QMovie(QStringLiteral(":/images/images/loading.gif"), QByteArray(), this);
    ui->labelWait->setMovie(loadingMovie);
    ui->labelText1->hide();
    ui->labelText2->hide();
    ui->labelText3->hide();
}

RvUploadStatus::~RvUploadStatus()
{
    delete resultPixmap;
    delete ui;
}

void RvUploadStatus::startWaiting()
{
    ui->labelPic->hide();
    loadingMovie->start();
    ui->labelWait->show();
    ui->labelText1->show();
    ui->labelText2->hide();
    ui->labelText3->hide();
}

void RvUploadStatus::stopWaiting()
{
    loadingMovie->stop();
    ui->labelWait->hide();
}

void RvUploadStatus::showSuccess()
{
    showResult(QStringLiteral(":/images/images/smile.png"), true);
}

void RvUploadStatus::showFailure(qint8)
{
    // Every error code gives the same display.
    showResult(QStringLiteral(":/images/images/cry.png"), false);
}

void RvUploadStatus::showResult(const QString &picture, bool success)
{
    loadingMovie->stop();
    ui->labelWait->hide();
    // Null before the first result, which delete accepts.
    delete resultPixmap;
    resultPixmap = new QPixmap(picture);
    ui->labelPic->setPixmap(*resultPixmap);
    // The label takes exactly the picture's size, so the face is neither cut nor padded.
    ui->labelPic->setFixedSize(resultPixmap->size());
    ui->labelPic->show();
    ui->labelText1->hide();
    ui->labelText2->setVisible(!success);
    ui->labelText3->setVisible(success);
}
