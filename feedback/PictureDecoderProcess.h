#pragma once

#include "PreviewResult.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>

class HelperProcess;

// Decides the pictures the form is given, one at a time: preview or refusal. Each is decided by the picture
// decoder, a process of its own (QuellanPictureDecoder beside the program) that the system bounds
// (DecoderLimits): it reads the chosen file itself and hands back only a preview or a verdict. This object
// never reads the file, and never waits for the decoder (HelperProcess): a file on a share that stops
// answering holds only the decoder. Nothing of the decoder is believed but a whole answer that checks out
// (PreviewReply), so that the form's memory and its other pictures never depend on what a picture makes the
// decoder do.
//
// Every way the decoder ends is a verdict, one a user can believe:
// - its answer, when it checks out;
// - too large to be shown, when it was refused memory, or had read the picture but not decided it in time
//   (KillAfterMs, or its CPU time): it can still be sent as an attachment;
// - the file cannot be read, when the decoder could not read it, or had not read it in time;
// - not a picture, when the decoder crashed, was ended by its allow-list or killed (from outside too, by the
//   kernel's out-of-memory killer), or answered anything but a checked answer;
// - no decoder, when the program's decoder is missing or cannot be started.
// A decoder that has not answered KillAfterMs after the picture was chosen is killed and left, and the
// picture decided at once. When this object goes (the window closes), a decoder still running is killed and
// left as well.
class PictureDecoderProcess : public QObject
{
    Q_OBJECT

public:
    // Every picture of at most 1 MiB is decided within 5 s of being chosen: the decoder is killed at this
    // bound and the picture decided then, whether the decoder ends or not (a read of a share that stopped
    // answering does not). Real pictures take a second at most (the largest progressive photo 0.8 s, three
    // times that in the sanitizer build).
    static constexpr int KillAfterMs = 4000;

    explicit PictureDecoderProcess(QObject *parent = nullptr);
    ~PictureDecoderProcess() override;

    // Starts deciding the picture at `path` (a regular file of at most PreviewReply::MaxPictureBytes when it
    // was chosen) for a preview within `box`; decided() is emitted once it is decided, always from the event
    // loop. Only one picture is decided at a time: one that is still being decided is given up.
    void decide(const QString &path, const QSize &box);

    // Tests that must see a real picture previewed, whatever the machine's load, lengthen the time bound;
    // users always get KillAfterMs.
    void setTimeBound(int ms) { timeBoundMs = ms; }

    // The decoder program: QuellanPictureDecoder beside the running program, unless set otherwise (a test may
    // set a stand-in).
    static QString program();
    static void setProgram(const QString &path);

signals:
    void decided(const PreviewResult &result);

private:
    void collectAnswer();
    void decoderEnded(bool signalled, int code);
    void deadlinePassed();
    void endDecoder();
    void finish(const PreviewResult &result, const char *why);

    HelperProcess *decoder = nullptr;
    QByteArray answer;
    QSize box;
    QTimer deadline;
    int timeBoundMs = KillAfterMs;
    QElapsedTimer clock;
    bool deciding = false;
};
