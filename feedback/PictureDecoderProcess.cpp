/*
 * Runs one helper process per picture and turns its output, its exit or its silence into a verdict
 * sent with decided(). decide() starts the helper and the deadline, and collectAnswer() gathers
 * what it writes. Too much output, the helper's end, the deadline or a failed start leads to
 * finish(), which clears deciding so that a second call for the same decision does nothing. The
 * bytes gathered so far also tell how far the helper got, which selects the refusal.
 */
#include "PictureDecoderProcess.h"

#include "ExecutableName.h"
#include "FeedbackLogging.h"
#include "HelperProcess.h"
#include "PreviewReply.h"

#include <QCoreApplication>

#include <csignal>

namespace {

// One path shared by all instances, built on first use; setProgram() writes through the reference.
// Empty means the default program.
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
    deadline.setSingleShot(true);
    // A bound, never early (a coarse timer may fire 5 % early or late).
    deadline.setTimerType(Qt::PreciseTimer);
    connect(&deadline, &QTimer::timeout, this, &PictureDecoderProcess::deadlinePassed);
}

PictureDecoderProcess::~PictureDecoderProcess()
{
    endDecoder();
}

QString PictureDecoderProcess::program()
{
    if (!programOverride().isEmpty())
        return programOverride();
    return applicationProgramPath(QStringLiteral("QuellanPictureDecoder"));
}

void PictureDecoderProcess::setProgram(const QString &path)
{
    programOverride() = path;
}

// A decision still running is dropped without a decided() of its own. The box is kept because it
// bounds and checks the answer later.
void PictureDecoderProcess::decide(const QString &path, const QSize &size)
{
    endDecoder();
    deciding = true;
    box = size;
    answer.clear();
    clock.start();
    const QString decoderProgram = program();
    decoder = new HelperProcess(this);
    connect(decoder, &HelperProcess::outputReady, this, &PictureDecoderProcess::collectAnswer);
    connect(decoder, &HelperProcess::ended, this,
            [this](HelperProcess::End end) { decoderEnded(end.signalled, end.code); });
    QString why;
    if (!decoder->start(decoderProgram,
                        {QStringLiteral("--box"), QStringLiteral("%1x%2").arg(box.width()).arg(box.height()),
                         QStringLiteral("--parent"), QString::number(QCoreApplication::applicationPid()),
                         QStringLiteral("--picture"), path},
                        why)) {
        qCWarning(lcFeedback).noquote() << "the picture decoder" << decoderProgram << "cannot be started:" << why;
        // Told from the event loop, as every verdict.
        QMetaObject::invokeMethod(
            this, [this] { finish(refused(PreviewResult::Refusal::NoDecoder), "the decoder cannot be started"); },
            Qt::QueuedConnection);
        return;
    }
    deadline.start(timeBoundMs);
}

// The length is checked after appending, so the answer can exceed the bound by what one signal
// brought.
void PictureDecoderProcess::collectAnswer()
{
    if (!decoder)
        return;
    answer += decoder->takeOutput();
    if (answer.size() > PreviewReply::maxLength(box))
        finish(PreviewResult(), "the decoder answered more than a preview");
}

void PictureDecoderProcess::decoderEnded(bool signalled, int code)
{
    // This may itself finish the decision as overlong, so deciding is tested only afterwards.
    collectAnswer();
    if (!deciding)
        return;
    // The head alone means the file was read but nothing followed. SIGXCPU with an empty answer
    // therefore takes the general signal branch, not TooLarge.
    const QByteArray head = PreviewReply::head();
    if (signalled && code == SIGXCPU && answer == head) {
        // It had read the picture and computed past its CPU time: it could not decide it in time.
        qCDebug(lcFeedback) << "the picture decoder was ended by signal" << code;
        finish(refused(PreviewResult::Refusal::TooLarge), "the decoder ran past its CPU time");
    } else if (signalled) {
        // A crash, a call outside its allow-list (SIGSYS), or a kill from outside (the kernel's out-of-memory
        // killer).
        qCDebug(lcFeedback) << "the picture decoder was ended by signal" << code;
        finish(PreviewResult(), "the decoder was ended by a signal");
    } else if (code == PreviewReply::ExitOutOfMemory && answer == head) {
        finish(refused(PreviewResult::Refusal::TooLarge), "the decoder was refused memory");
    } else if (code == PreviewReply::ExitUnreadable && answer.isEmpty()) {
        finish(refused(PreviewResult::Refusal::Unreadable), "the file cannot be read");
    } else if (code == PreviewReply::ExitAnswered) {
        // A NotAPicture result counts as the decoder's own only if writing it again gives the same
        // bytes. This changes the logged reason alone; the result goes out either way.
        const PreviewResult result = PreviewReply::read(answer, box);
        const bool believed = result.refusal != PreviewResult::Refusal::NotAPicture
                              || answer == PreviewReply::write(result);
        finish(result, believed ? "the decoder answered" : "the decoder's answer does not check out");
    } else {
        finish(PreviewResult(), "the decoder ended without an answer");
    }
}

// A prefix is enough here, since part of a preview may already have followed the head.
void PictureDecoderProcess::deadlinePassed()
{
    // Killed and left: it may never end (a read of a share that stopped answering).
    if (answer.startsWith(PreviewReply::head()))
        finish(refused(PreviewResult::Refusal::TooLarge), "the decoder did not decide it in time");
    else
        finish(refused(PreviewResult::Refusal::Unreadable), "the file was not read in time");
}

// This can run inside one of the helper's own signals, which works because abandon() deletes it
// later.
void PictureDecoderProcess::endDecoder()
{
    // Killed if it still runs, and reaped whenever it ends; nothing here waits for it.
    HelperProcess::abandon(decoder, this);
}

void PictureDecoderProcess::finish(const PreviewResult &result, const char *why)
{
    if (!deciding)
        return;
    deciding = false;
    deadline.stop();
    endDecoder();
    // Indexed by the refusal's number: the order must match the enum, with an entry for each
    // value.
    static const char *const verdicts[] = {"a preview", "not a picture", "too large", "cannot be read", "no decoder"};
    const char *verdict = verdicts[int(result.refusal)];
    qCDebug(lcFeedback) << "picture decided in" << clock.elapsed() << "ms:" << verdict << "-" << why;
    // Emitted last, with all state settled, so a receiver may call decide() again at once.
    emit decided(result);
}
