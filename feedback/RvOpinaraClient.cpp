/*
 * Collects the feedback and keeps what may be sent settled while a picture is still being decoded.
 * A chosen path is stamped and checked first; an attachment is then listed at once, while a
 * picture waits in decodingPath for the decoder's answer and a second check. Each listed path
 * shares its index with its stamp, and a picture also with its thumbnail, so additions and
 * removals change these lists together with totalSize and then redraw the slots. Submitting copies
 * paths and stamps into the upload object, whose outcome signals are passed on.
 */
#include "RvOpinaraClient.h"

#include "PictureDecoderProcess.h"
#include "PreviewReply.h"
#include "RvFtpObject.h"
#include "ui_RvOpinaraClient.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPixmap>
#include <QToolTip>

// Were the form's limit raised alone, a picture could pass the form's check and then be refused by
// the decoder for its size.
static_assert(RvOpinaraClient::MaxPictureSize == PreviewReply::MaxPictureBytes,
              "the picture decoder takes every picture the form admits");

namespace {

const char DeleteButtonStyle[] =
    "QPushButton{color: white;font: bold 1pt;border:none;border-radius:0px;"
    "border-image:url(:/images/images/delete_gray.png);}"
    "QPushButton:hover{border-image:url(:/images/images/delete_red.png);}";

// Picks the largest unit that gives at least 1, with two decimals except for plain bytes: 500
// gives "(500 B)", 1536 gives "(1.50KB)" and 1048576 gives "(1.00 MB)".
QString sizeText(qint64 size)
{
    if (size >= 1048576)
        return QStringLiteral("(") + QString::number(double(size) / 1048576.0, 'f', 2) + QStringLiteral(" MB)");
    if (size >= 1024)
        return QStringLiteral("(") + QString::number(double(size) / 1024.0, 'f', 2) + QStringLiteral("KB)");
    return QStringLiteral("(") + QStringLiteral("%1 B)").arg(size);
}

} // namespace

RvOpinaraClient::RvOpinaraClient(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RvOpinaraClient)
{
    ui->setupUi(this);
    // A child of the form, so Qt deletes it with the form.
    ftpObject = new RvFtpObject(this);
    totalSize = 0;
    pictureDecoder = new PictureDecoderProcess(this);
    connect(pictureDecoder, &PictureDecoderProcess::decided, this, &RvOpinaraClient::pictureDecoded);

    connect(ui->pushButtonSubmit, &QPushButton::clicked, this, &RvOpinaraClient::submitFeedback);
    connect(ui->pushButtonAddFile, &QPushButton::clicked, this, &RvOpinaraClient::addFiles);
    connect(ui->pushButtonDelete1, &QPushButton::clicked, this, &RvOpinaraClient::deleteFile1);
    connect(ui->pushButtonDelete2, &QPushButton::clicked, this, &RvOpinaraClient::deleteFile2);
    connect(ui->pushButtonDelete3, &QPushButton::clicked, this, &RvOpinaraClient::deleteFile3);
    connect(ui->pushButtonAddPic, &QPushButton::clicked, this, &RvOpinaraClient::addPics);
    connect(ui->pushButtonDeletePic1, &QPushButton::clicked, this, &RvOpinaraClient::deletePic1);
    connect(ui->pushButtonDeletePic2, &QPushButton::clicked, this, &RvOpinaraClient::deletePic2);
    connect(ui->pushButtonDeletePic3, &QPushButton::clicked, this, &RvOpinaraClient::deletePic3);
    connect(ftpObject, &RvFtpObject::noticeStateDisplay, this, &RvOpinaraClient::stateDisplay);
    // The outcome goes from signal to signal: the form does nothing with it itself and leaves the
    // reaction to whoever listens to the form.
    connect(ftpObject, &RvFtpObject::uploadError, this, &RvOpinaraClient::uploadError);
    connect(ftpObject, &RvFtpObject::uploadFinished, this, &RvOpinaraClient::uploadFinished);
    connect(ftpObject, &RvFtpObject::settingsRefused, this, [this](const QString &why) {
        notice(tr("The feedback cannot be sent: the program's settings cannot be used.") + QLatin1Char('\n') + why);
    });
    connect(ftpObject, &RvFtpObject::fileRefused, this, [this](const QString &path, const QString &why) {
        notice(tr("The feedback cannot be sent: a file you added cannot be read as it was when you added it.")
               + QLatin1Char('\n') + path + QStringLiteral(": ") + why);
    });
    connect(ui->textEdit, &QTextEdit::textChanged, this, &RvOpinaraClient::textEditChanged);
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &RvOpinaraClient::lineEditChanged);

    for (QPushButton *button : {ui->pushButtonDelete1, ui->pushButtonDelete2, ui->pushButtonDelete3,
                                ui->pushButtonDeletePic1, ui->pushButtonDeletePic2, ui->pushButtonDeletePic3})
        button->setStyleSheet(QString::fromLatin1(DeleteButtonStyle));

    // The lists start empty and the refresh methods run only after a change, so the empty slots
    // have to be hidden here.
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->groupBoxFiles, ui->labelFileName1, ui->labelFileName2, ui->labelFileName3,
             ui->pushButtonDelete1, ui->pushButtonDelete2, ui->pushButtonDelete3,
             ui->groupBoxPic1, ui->groupBoxPic2, ui->groupBoxPic3, ui->labelPic1, ui->labelPic2,
             ui->labelPic3, ui->pushButtonDeletePic1, ui->pushButtonDeletePic2, ui->pushButtonDeletePic3})
        w->hide();
    // Both text fields must be filled before anything can be sent; their change signals, connected
    // above, enable the button later.
    ui->pushButtonSubmit->setEnabled(false);
}

RvOpinaraClient::~RvOpinaraClient()
{
    // A decoder still running is killed at once; its result goes nowhere.
    delete pictureDecoder;
    delete ui;
}

void RvOpinaraClient::stateDisplay(QString)
{
    // The form shows no state texts.
}

void RvOpinaraClient::updateDataTransferProgress(qint64, qint64)
{
}

void RvOpinaraClient::updateSubmit(const QString &contact)
{
    // A picture still being decoded is not yet chosen or refused: what would be sent is not settled.
    ui->pushButtonSubmit->setEnabled(!ui->textEdit->toPlainText().isEmpty() && !contact.isEmpty()
                                     && decodingPath.isEmpty());
}

// For callers that have no new contact text at hand: takes the one now in the field.
void RvOpinaraClient::updateSubmit()
{
    updateSubmit(ui->lineEdit->text());
}

void RvOpinaraClient::textEditChanged()
{
    updateSubmit();
}

void RvOpinaraClient::lineEditChanged(QString strText)
{
    updateSubmit(strText);
}

void RvOpinaraClient::notice(const QString &text)
{
    QMessageBox::information(this, tr("Notice"), text);
}

// Places the tip relative to the button's top left corner, 50 pixels to the left and 40 up: a
// button at (300, 200) on the screen gives a tip asked for at (250, 160).
void RvOpinaraClient::showLimitTip(QPushButton *button, const QString &text)
{
    QToolTip::showText(button->mapToGlobal(QPoint(0, 0)) + QPoint(-50, -40), text);
}

// The first check of a path, before it is listed or decoded. The stamp is taken once here, and the
// caller keeps it with the path, so later sums use the same size that was checked.
bool RvOpinaraClient::admit(const QString &path, bool picture, FileStamp &stamp)
{
    // A cancelled file dialog returns an empty path: that is no error, so no message is shown.
    if (path.isEmpty())
        return false;
    stamp = FileStamp::of(path);
    const QString why = refusal(stamp, path, picture);
    if (why.isEmpty())
        return true;
    notice(why);
    return false;
}

// Only judges and shows nothing, so it can run both when a path is chosen and again once a picture
// is decoded. The first rule broken decides the message.
QString RvOpinaraClient::refusal(const FileStamp &stamp, const QString &path, bool picture) const
{
    // Only a regular file can be sent: a directory, a device or a pipe has no size to count and
    // could not be read to its end.
    if (!stamp.regular)
        return tr("Please choose an existing file that can be read!");
    if (picture && stamp.size > MaxPictureSize)
        return tr("Each picture size must less than 1M bytes!");
    // A total of exactly 5242880 still passes. With 4500000 bytes listed, a file of 800000 would
    // make 5300000 and is refused.
    if (totalSize + stamp.size > MaxTotalSize)
        return tr("File size must less than 5M bytes!");
    // Both lists are searched, so one path cannot be sent both as a picture and as an attachment.
    // Paths are compared as text.
    if (picList.contains(path) || fileList.contains(path))
        return tr("This file has been added!");
    return QString();
}

// The number of pictures is checked here only. That is enough because the button stays disabled
// while a picture is pending, so at most one more can arrive, and removals in the meantime only
// make room.
void RvOpinaraClient::addPics()
{
    if (picList.size() >= MaxPictures) {
        showLimitTip(ui->pushButtonAddPic, tr("Only support uploading 3 pictures!"));
        return;
    }
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Image"), QString(),
                                                      tr("Image Files(*.jpg *.png *.gif *.bmp)"));
    FileStamp stamp;
    if (!admit(path, true, stamp))
        return;
    startDecoding(path, stamp);
}

// Marks the picture as pending before the decoder starts; pictureDecoded ends that state. The path
// must be set before updateSubmit, which reads it to disable "Submit". Every preview is made for
// the size of labelPic1, whichever slot it is shown in, since a thumbnail moves to another slot
// when an earlier picture is removed.
void RvOpinaraClient::startDecoding(const QString &path, const FileStamp &stamp)
{
    decodingPath = path;
    decodingStamp = stamp;
    ui->pushButtonAddPic->setEnabled(false);
    updateSubmit();
    // The form admits only a regular file of at most MaxPictureSize; the decoder refuses one that is no longer
    // that, unread.
    pictureDecoder->decide(path, ui->labelPic1->size());
}

// Ends the pending state, then lists the picture or tells why it cannot be listed. Nothing has
// been counted for it so far, so a refusal has nothing to undo.
void RvOpinaraClient::pictureDecoded(const PreviewResult &decoded)
{
    // Path and stamp are copied first because the pending state is cleared before they are used.
    // Clearing it ahead of the switch means that every early return leaves both buttons usable,
    // even while a message box is still open.
    const QString path = decodingPath;
    const FileStamp stamp = decodingStamp;
    decodingPath.clear();
    ui->pushButtonAddPic->setEnabled(true);
    updateSubmit();
    switch (decoded.refusal) {
    case PreviewResult::Refusal::None:
        break;
    case PreviewResult::Refusal::TooLarge:
        // Also a picture not decided in time: a large one on a busy machine.
        notice(tr("This picture is too large to be shown! It can be added as an attachment."));
        return;
    case PreviewResult::Refusal::Unreadable:
        notice(tr("Please choose an existing file that can be read!"));
        return;
    case PreviewResult::Refusal::NoDecoder:
        notice(tr("This picture cannot be shown: the program's picture decoder %1 is missing or cannot be started. "
                  "It can be added as an attachment.")
                   .arg(QDir::toNativeSeparators(PictureDecoderProcess::program())));
        return;
    case PreviewResult::Refusal::NotAPicture:
        notice(tr("This file is not a picture that can be shown!"));
        return;
    }
    // Attachments chosen meanwhile count as well.
    const QString why = refusal(stamp, path, true);
    // For example, a picture of 900000 bytes passes the first check at a total of 4000000. If an
    // attachment of 1000000 bytes is added during decoding, the sum becomes 5900000 and the
    // picture is refused here.
    if (!why.isEmpty()) {
        notice(why);
        return;
    }
    // The three lists must grow together: removal and display use one index for all of them.
    picList.append(path);
    picStamps.append(stamp);
    thumbnails.append(QPixmap::fromImage(decoded.image));
    totalSize += stamp.size;
    refreshPictures();
}

// Unlike a picture, an attachment may be of any type and needs no decoding, so it is listed as
// soon as it is admitted.
void RvOpinaraClient::addFiles()
{
    if (fileList.size() >= MaxAttachments) {
        showLimitTip(ui->pushButtonAddFile, tr("Only support uploading 3 attachments!"));
        return;
    }
    const QString path = QFileDialog::getOpenFileName(nullptr, tr("Open File"));
    FileStamp stamp;
    if (!admit(path, false, stamp))
        return;
    fileList.append(path);
    fileStamps.append(stamp);
    totalSize += stamp.size;
    refreshFiles();
}

// Takes a slot number from 0; one without a picture is ignored. Later pictures move up: removing
// slot 0 of A, B, C leaves B and C in slots 0 and 1 and hides slot 2.
void RvOpinaraClient::deletePicture(int index)
{
    if (index >= picList.size())
        return;
    // The size counted when the picture was added, whatever the file holds now.
    totalSize -= picStamps.at(index).size;
    picList.removeAt(index);
    picStamps.removeAt(index);
    thumbnails.removeAt(index);
    refreshPictures();
}

void RvOpinaraClient::deleteFile(int index)
{
    if (index >= fileList.size())
        return;
    // Must come before the removal, which would put another file's stamp at this index or none at
    // all.
    totalSize -= fileStamps.at(index).size;
    fileList.removeAt(index);
    fileStamps.removeAt(index);
    refreshFiles();
}

// Each delete button stands for a fixed slot, not for a certain file: what it removes is whatever
// the slot shows at that moment.
void RvOpinaraClient::deletePic1() { deletePicture(0); }
void RvOpinaraClient::deletePic2() { deletePicture(1); }
void RvOpinaraClient::deletePic3() { deletePicture(2); }
void RvOpinaraClient::deleteFile1() { deleteFile(0); }
void RvOpinaraClient::deleteFile2() { deleteFile(1); }
void RvOpinaraClient::deleteFile3() { deleteFile(2); }

void RvOpinaraClient::refreshPictures()
{
    // The arrays are in slot order, matching the indexes of the delete slots, and need MaxPictures
    // entries each, as the loop below visits them all.
    QGroupBox *const boxes[] = {ui->groupBoxPic1, ui->groupBoxPic2, ui->groupBoxPic3};
    QLabel *const labels[] = {ui->labelPic1, ui->labelPic2, ui->labelPic3};
    QPushButton *const buttons[] = {ui->pushButtonDeletePic1, ui->pushButtonDeletePic2, ui->pushButtonDeletePic3};
    const qsizetype count = picList.size();
    for (int k = 0; k < MaxPictures; ++k) {
        boxes[k]->setVisible(k < count);
        labels[k]->setVisible(k < count);
        buttons[k]->setVisible(k < count);
    }
    // Hidden slots keep their old pixmap, which is replaced before they are shown with another
    // picture.
    for (int k = 0; k < count; ++k)
        showPicture(labels[k], thumbnails.at(k));
}

void RvOpinaraClient::refreshFiles()
{
    QLabel *const labels[] = {ui->labelFileName1, ui->labelFileName2, ui->labelFileName3};
    QPushButton *const buttons[] = {ui->pushButtonDelete1, ui->pushButtonDelete2, ui->pushButtonDelete3};
    const qsizetype count = fileList.size();
    // The attachments share one group box, so it disappears only with the last of them.
    ui->groupBoxFiles->setVisible(count > 0);
    for (int k = 0; k < MaxAttachments; ++k) {
        labels[k]->setVisible(k < count);
        buttons[k]->setVisible(k < count);
    }
    for (int k = 0; k < count; ++k)
        showFileInfo(labels[k], fileList.at(k));
}

void RvOpinaraClient::showPicture(QLabel *label, const QPixmap &thumbnail)
{
    label->setPixmap(thumbnail);
}

// Shows the name followed by its size. A name that is too wide is shortened, never the size, and
// the tooltip keeps the full name.
void RvOpinaraClient::showFileInfo(QLabel *label, const QString &path)
{
    const QString size = sizeText(QFileInfo(path).size());
    // Without a slash lastIndexOf gives -1, so the name starts at 0 and is the whole path.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    label->setText(name + size);
    const QFontMetrics metrics(font());
    // In a label 200 pixels wide with a size text of 60, 140 remain for the name; one of 140 or
    // more is cut at its end with an ellipsis.
    const int available = label->width() - metrics.horizontalAdvance(size);
    if (metrics.horizontalAdvance(name) >= available)
        label->setText(metrics.elidedText(name, Qt::ElideRight, available) + size);
    label->setToolTip(name);
}

// Fills the upload object before starting it. The advice text is one line with the kind and the
// contact, then the message.
void RvOpinaraClient::submitFeedback()
{
    ftpObject->adviceText = ui->comboBox->currentText() + QStringLiteral(": ") + ui->lineEdit->text()
                            + QStringLiteral("\r\n") + ui->textEdit->toPlainText();
    // Attachments come first in both lists; the same order keeps each stamp at its path's index.
    ftpObject->uploadList = fileList + picList;
    ftpObject->uploadStamps = fileStamps + picStamps;
    ftpObject->beginUpload();
    emit startUpload();
}
