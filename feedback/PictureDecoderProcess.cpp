#include "PictureDecoderProcess.h"

#include "FeedbackLogging.h"
#include "PreviewReply.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

QString &programOverride()
{
    static QString path;
    return path;
}

PreviewResult refused(PreviewResult::Refusal refusal)
{
    PreviewResult result;
    result.refusal = refusal;
    return result;
}

} // namespace

PictureDecoderProcess::PictureDecoderProcess(QObject *parent)
    : QObject(parent)
{
    reader.setMaxThreadCount(1);
    reader.setObjectName(QStringLiteral("PictureReader"));
    deadline.setSingleShot(true);
    // A bound, never early (a coarse timer may fire 5 % early or late).
    deadline.setTimerType(Qt::PreciseTimer);
    connect(&deadline, &QTimer::timeout, this, &PictureDecoderProcess::deadlinePassed);
}

PictureDecoderProcess::~PictureDecoderProcess()
{
    endDecoder();
    // A read of a regular file of at most 1 MiB (RegularFile opens nothing that could wait).
    reader.waitForDone();
}

QString PictureDecoderProcess::program()
{
    if (!programOverride().isEmpty())
        return programOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/QuellanPictureDecoder");
}

void PictureDecoderProcess::setProgram(const QString &path)
{
    programOverride() = path;
}

void PictureDecoderProcess::decide(const QString &path, qint64 maxBytes, const QSize &size)
{
    endDecoder();
    deciding = true;
    box = size;
    answer.clear();
    killedFor = nullptr;
    clock.start();
    deadline.start(KillAfterMs);
    const quint64 chosen = ++picture;
    reader.start([this, path, maxBytes, chosen] {
        QByteArray bytes;
        QString why;
        const bool read = RegularFile::read(path, maxBytes, bytes, why);
        if (!read)
            qCInfo(lcFeedback) << "picture" << path << "cannot be read:" << why;
        QMetaObject::invokeMethod(
            this, [this, chosen, read, bytes] { fileRead(chosen, read, bytes); }, Qt::QueuedConnection);
    });
}

void PictureDecoderProcess::fileRead(quint64 chosen, bool read, const QByteArray &bytes)
{
    if (chosen != picture || !deciding)
        return;
    if (!read) {
        finish(PreviewResult(), "the file cannot be read");
        return;
    }
    decoder = new QProcess(this);
    // What the decoder says besides its answer (libraries' warnings) reaches the terminal as the program's own
    // would; it never passes through this program's memory.
    decoder->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(decoder, &QProcess::readyReadStandardOutput, this, &PictureDecoderProcess::collectAnswer);
    connect(decoder, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) { decoderEnded(exitCode, int(status)); });
    connect(decoder, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            qCWarning(lcFeedback).noquote() << "the picture decoder" << program() << "cannot be started:" << decoder->errorString();
            finish(PreviewResult(), "the decoder cannot be started");
        }
    });
    decoder->start(program(), {QStringLiteral("--box"), QStringLiteral("%1x%2").arg(box.width()).arg(box.height()),
                               QStringLiteral("--parent"), QString::number(QCoreApplication::applicationPid())});
    if (!decoder)
        return;
    // Written as the pipe drains, never waited for.
    decoder->write(bytes);
    decoder->closeWriteChannel();
}

void PictureDecoderProcess::collectAnswer()
{
    const QByteArray more = decoder->readAllStandardOutput();
    if (killedFor)
        return;
    answer += more;
    if (answer.size() > PreviewReply::maxLength(box)) {
        killedFor = "the decoder answered more than a preview";
        answer.clear();
        decoder->kill();
    }
}

void PictureDecoderProcess::decoderEnded(int exitCode, int exitStatus)
{
    collectAnswer();
    if (killedFor) {
        finish(PreviewResult(), killedFor);
    } else if (exitStatus != QProcess::NormalExit) {
        // A crash, a call outside its allow-list (SIGSYS), CPU time past its bound, or a kill from outside (the
        // kernel's out-of-memory killer).
        qCDebug(lcFeedback) << "the picture decoder was ended by signal" << exitCode;
        finish(PreviewResult(), "the decoder was ended by a signal");
    } else if (exitCode == PreviewReply::ExitOutOfMemory && answer.isEmpty()) {
        finish(refused(PreviewResult::Refusal::TooLarge), "the decoder was refused memory");
    } else if (exitCode == PreviewReply::ExitAnswered) {
        const PreviewResult result = PreviewReply::read(answer, box);
        const bool believed = result.refusal != PreviewResult::Refusal::NotAPicture
                              || answer == PreviewReply::write(result);
        finish(result, believed ? "the decoder answered" : "the decoder's answer does not check out");
    } else {
        finish(PreviewResult(), "the decoder ended without an answer");
    }
}

void PictureDecoderProcess::deadlinePassed()
{
    if (!decoder) {
        // Still reading the file: the read's result is dropped when it comes.
        finish(PreviewResult(), "the file was not read in time");
        return;
    }
    killedFor = "the decoder did not answer in time";
    decoder->kill();
}

void PictureDecoderProcess::endDecoder()
{
    if (!decoder)
        return;
    QProcess *ending = decoder;
    decoder = nullptr;
    ending->disconnect(this);
    if (ending->state() != QProcess::NotRunning) {
        ending->kill();
        if (!ending->waitForFinished(ReapWithinMs))
            qCWarning(lcFeedback) << "the picture decoder" << ending->processId() << "did not end at once when killed";
    }
    delete ending;
}

void PictureDecoderProcess::finish(const PreviewResult &result, const char *why)
{
    if (!deciding)
        return;
    deciding = false;
    deadline.stop();
    const char *verdict = result.refusal == PreviewResult::Refusal::None       ? "a preview"
                          : result.refusal == PreviewResult::Refusal::TooLarge ? "too large"
                                                                                   : "not a picture";
    qCDebug(lcFeedback) << "picture decided in" << clock.elapsed() << "ms:" << verdict << "-" << why;
    if (decoder) {
        // Its end has been seen (or it never started): nothing is left to wait for.
        QProcess *ended = decoder;
        decoder = nullptr;
        ended->disconnect(this);
        ended->deleteLater();
    }
    emit decided(result);
}
