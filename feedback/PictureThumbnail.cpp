#include "PictureThumbnail.h"

#include "RegularFile.h"

#include <QFile>
#include <QImageReader>

#include <limits>
#include <unistd.h>

namespace {

// The picture's file as the decoder reads it, unbuffered, a piece at a time: once `stop` is set every
// further read fails, and the decoder gives up at once instead of going on to the picture's end.
class StoppableFile : public QFile
{
public:
    explicit StoppableFile(const std::atomic<bool> *stop)
        : stop(stop)
    {
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (stop && stop->load(std::memory_order_relaxed)) {
            setErrorString(QStringLiteral("decoding stopped"));
            return -1;
        }
        return QFile::readData(data, maxSize);
    }

private:
    const std::atomic<bool> *stop;
};

} // namespace

QImage PictureThumbnail::decode(const QString &path, const QSize &box, const std::atomic<bool> *stop)
{
    if (box.isEmpty())
        return QImage();
    // The form admits only a regular file; one swapped for a FIFO since must not hold this thread, which
    // the form waits for when it goes.
    QString why;
    const int fd = RegularFile::open(path, std::numeric_limits<qint64>::max(), why);
    if (fd < 0)
        return QImage();
    StoppableFile file(stop);
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QImage();
    }
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    // Only the header is read here: the picture's size as stored and how it is to be turned, or nothing
    // when the file is no picture.
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return QImage();
    // A picture stored a quarter turn away is scaled while it is decoded, in its stored orientation, and
    // turned afterwards.
    const bool quarterTurn = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = quarterTurn ? stored.transposed() : stored;
    // A long thin strip keeps at least one pixel across.
    const QSize shown = upright.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(quarterTurn ? shown.transposed() : shown);
    QImage image = reader.read();
    if (image.isNull() || image.size() != shown)
        return QImage();
    return image;
}
