#pragma once

#include "FileStamp.h"
#include "PreviewResult.h"

#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class PictureDecoderProcess;
class QLabel;
class QPushButton;
class RvFtpObject;
namespace Ui {
class RvOpinaraClient;
}

// The feedback form: a message, a contact kind with the contact, up to three pictures (1 MiB each) and
// up to three attachments, 5 MiB in all. "Submit" hands everything to the upload object and tells the
// window to show the status view; the upload's outcome is relayed to the window.
// A chosen picture is decoded once, by a process of its own under the system's bounds, straight at the size of
// its preview (PictureDecoderProcess); only then is it added (or refused, when it is no picture that can be
// shown or too large to be shown). Until then, 5 s at most, "Add Pictures" and "Submit" wait, and the window
// goes on working. Adding or removing pictures decodes nothing again.
class RvOpinaraClient : public QWidget
{
    Q_OBJECT

public:
    explicit RvOpinaraClient(QWidget *parent);
    ~RvOpinaraClient() override;

    static constexpr int MaxPictures = 3;
    static constexpr int MaxAttachments = 3;
    static constexpr qint64 MaxPictureSize = 1048576;
    static constexpr qint64 MaxTotalSize = 5242880;

signals:
    void startUpload();
    void uploadError(qint8 error);
    void uploadFinished();

public slots:
    void submitFeedback();
    void stateDisplay(QString strText);
    void updateDataTransferProgress(qint64 readBytes, qint64 totalBytes);
    void addFiles();
    void addPics();
    void deleteFile1();
    void deleteFile2();
    void deleteFile3();
    void deletePic1();
    void deletePic2();
    void deletePic3();
    void textEditChanged();
    void lineEditChanged(QString strText);

private:
    // Whether a chosen path may be added; shows why not. Fills stamp with what the file is now.
    bool admit(const QString &path, bool picture, FileStamp &stamp);
    // Why a chosen path cannot be added (a message box text), or an empty text.
    QString refusal(const FileStamp &stamp, const QString &path, bool picture) const;
    void notice(const QString &text);
    void showLimitTip(QPushButton *button, const QString &text);
    void updateSubmit(const QString &contact);
    void deletePicture(int index);
    void deleteFile(int index);
    void updateSubmit();
    void startDecoding(const QString &path, const FileStamp &stamp);
    void pictureDecoded(const PreviewResult &decoded);
    void refreshPictures();
    void refreshFiles();
    void showPicture(QLabel *label, const QPixmap &thumbnail);
    void showFileInfo(QLabel *label, const QString &path);

    Ui::RvOpinaraClient *ui;
    RvFtpObject *ftpObject;
    QStringList fileList;
    QStringList picList;
    qint64 totalSize;
    // Entry for entry of fileList and picList: the file as it was when it was added.
    QList<FileStamp> fileStamps;
    QList<FileStamp> picStamps;
    // Entry for entry of picList: its preview, decoded once when it was chosen.
    QList<QPixmap> thumbnails;

    // The picture being decoded, not yet in picList; an empty path when none is.
    QString decodingPath;
    FileStamp decodingStamp;
    // A picture at a time. When the form goes, a decoder still running is killed at once.
    PictureDecoderProcess *pictureDecoder;
};
