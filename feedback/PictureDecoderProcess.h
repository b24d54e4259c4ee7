#pragma once

#include "PreviewResult.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QTimer>

class QProcess;

// Decides the pictures the form is given, one at a time: preview or refusal. The chosen file is read on a
// thread of its own (RegularFile: no waiting open, at most the size allowed); its bytes go to the picture
// decoder, a process of its own (QuellanPictureDecoder beside the program) that the system bounds
// (DecoderLimits), through a pipe written as it drains. Nothing of the decoder is believed but a whole answer
// that checks out (PreviewReply), so the form's memory and its other pictures never depend on what a picture
// makes the decoder do.
//
// Every way the decoder ends is a verdict: its answer; too large when it was refused memory; not a picture
// when it crashed, was killed (from outside too, by the kernel's out-of-memory killer for one), answered
// anything but a checked answer, or did not answer in time. A decoder that has not answered KillAfterMs after
// the picture was chosen is killed. When this object goes (the window closes) the decoder is killed at once
// and waited for, so that no process is left behind.
class PictureDecoderProcess : public QObject
{
    Q_OBJECT

public:
    // Every picture of at most 1 MiB is decided within 5 s of being chosen. Its file is read within
    // milliseconds; the decoder is killed at this bound, and its end is seen and shown within milliseconds
    // more, on a loaded machine within a second. Real pictures take a second at most (the largest
    // progressive photo 0.8 s, three times that in the sanitizer build).
    static constexpr int KillAfterMs = 4000;
    // How long the end of a killed decoder is waited for when the window closes. SIGKILL is carried out by the
    // kernel at once (the decoder waits for nothing that could hold it: it opens no file); its memory is
    // given back within milliseconds.
    static constexpr int ReapWithinMs = 100;

    explicit PictureDecoderProcess(QObject *parent = nullptr);
    ~PictureDecoderProcess() override;

    // Starts deciding the picture at `path`, at most `maxBytes` long, for a preview within `box`; decided() is
    // emitted once it is decided. Only one picture is decided at a time: one that is still being decided is
    // given up.
    void decide(const QString &path, qint64 maxBytes, const QSize &box);

    // The decoder program: QuellanPictureDecoder beside the running program, unless set otherwise (a test may
    // set a stand-in).
    static QString program();
    static void setProgram(const QString &path);

signals:
    void decided(const PreviewResult &result);

private:
    void fileRead(quint64 picture, bool read, const QByteArray &bytes);
    void collectAnswer();
    void decoderEnded(int exitCode, int exitStatus);
    void deadlinePassed();
    void endDecoder();
    void finish(const PreviewResult &result, const char *why);

    QThreadPool reader;
    QProcess *decoder = nullptr;
    QByteArray answer;
    QSize box;
    QTimer deadline;
    QElapsedTimer clock;
    // Counts the pictures chosen: a file read for one given up is dropped.
    quint64 picture = 0;
    bool deciding = false;
    // Why the decoder was killed by this object, if it was: its end is then not believed.
    const char *killedFor = nullptr;
};
