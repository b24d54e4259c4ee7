#pragma once

#include "LinkFrame.h"
#include "QuellanVexlinkGlobal.h"

#include <deque>
#include <vector>

// Codes of the status pair (text1, text2) that the link reports.
namespace StatusText {
enum Value : quint16 {
    LinkLost = 0,
    PortOpened = 2,
    PortOpenFailed = 3,
    LinkEstablished = 5,
    PortClosed = 7,
    ParametersUploaded = 8,
    Uploading = 9,
    WriteFlashOk = 10,
    CalibRcNeutralOk = 11,
    StartCalibRcScaleOk = 12,
    StopCalibRcScaleOk = 13,
    CalibAccelerometerOk = 14,
    CalibGyroscopeOk = 15,
    CalibVoltageOk = 16,
    WriteFlashError = 17,
    CalibRcNeutralError = 18,
    StartCalibRcScaleError = 19,
    StopCalibRcScaleError = 20,
    CalibAccelerometerError = 21,
    CalibGyroscopeError = 22,
    CalibVoltageError = 23,
    BindDsmOk = 24,
    BindDsmError = 25
};
}
namespace LinkState {
enum Value : quint16 { Unconnected = 1, Connected = 6 };
}

// How far the controller's parameter block has been read since the port was opened or the link was last
// found again. Only a block read whole may be edited, and commands go out only while it is.
namespace BlockRead {
enum Value : quint8 {
    Unread = 0,   // no port, no answer yet, or the link is lost: the next read has not begun
    Reading = 1,  // the controller answers and its pieces are coming in
    Whole = 2     // every piece has arrived since the read began
};
}

// Something the link must tell the outside world, in the order it happened.
struct LinkEvent
{
    enum Kind { Status, ParametersChanged, ParametersUploadedOk, TelemetryChanged, CalibRcNeuOk,
                UploadIncomplete };
    Kind kind;
    quint16 text1 = 0;
    quint16 text2 = 0;

    bool operator==(const LinkEvent &o) const { return kind == o.kind && text1 == o.text1 && text2 == o.text2; }
};
using LinkEvents = std::vector<LinkEvent>;

// What a command echo in byte 4 means: whether it clears a pending command and which status it reports.
struct EchoRule
{
    bool clears;
    int statusText;  // -1: none
};
VEXLINK_EXPORT EchoRule echoRule(quint8 echo);

// The polling protocol without any I/O: what the next frame carries, given the answers so far.
// Every member is used on one thread only (the thread the link object lives in).
class VEXLINK_EXPORT LinkPolling
{
public:
    // Called after the frame carrying `subframeHead` has been written: remembers it as awaiting its
    // answer, counts the silence and takes the link-loss step.
    void frameWritten(LinkEvents &events);
    // Handles a received frame with a matching checksum; writes the block and the telemetry objects.
    void handleFrame(const LinkFrame &rx, LinkEvents &events);

    // An imposed head. An upload requested before the block has been downloaded completely is held and
    // started as soon as the download completes. Returns false when the request is refused: a head no
    // answer can follow (one the frame builder does not send, or Telemetry2).
    bool imposeHead(quint8 head);
    void imposeCommand(quint8 command);
    void portOpening();
    void portClosing();

    bool downloadComplete() const { return downloadedPieces == AllPieces; }
    // BlockRead: how far the block has been read.
    quint8 blockRead() const;

    quint8 pendingCommand = LinkCommand::Idle;
    quint8 subframeHead = SubframeHead::Idle;
    bool subframeHeadForced = false;
    bool connected = false;
    quint16 silenceCount = 0;
    quint8 deviceId = 0;
    quint8 firmwareVersion = 0;
    // One bit per read piece received since the port was opened or the link was lost; none while closed.
    quint16 downloadedPieces = 0;
    // An upload was under way (or held) when the link was lost or the port closed: the controller may hold
    // part of it. Reported when the next read is complete (LinkEvent::UploadIncomplete).
    bool uploadCutOff = false;

    static constexpr quint16 AllPieces = (1u << ParamPieceCount) - 1;
    static constexpr size_t MaxWaitingFrames = 64;
    static constexpr quint16 SilenceLimit = 50;

private:
    // A frame written and not answered yet, in writing order. The controller answers frames in order, so
    // an answer belongs to the oldest waiting frame with its head.
    struct WaitingFrame
    {
        quint8 head;
        quint32 sequence;
    };

    // Which of our frames an answer belongs to.
    enum class Answered {
        Unknown,  // no frame of ours waits for this head
        Stale,    // an upload frame written before the upload was last requested
        Current   // a frame written since
    };

    void restartDownload();
    void noteUploadCutOff();
    void startUpload(quint8 head);
    // Takes the answer for the oldest waiting frame with its head and gives that frame's `sequence`.
    Answered matchAnswer(quint8 answer, quint32 &sequence);
    // `earlierFrame`: the echo answers a frame written before the pending command was asked for.
    void handleEcho(quint8 echo, bool earlierFrame, LinkEvents &events);
    void handleAnswer(const LinkFrame &rx, Answered answered, LinkEvents &events);

    std::deque<WaitingFrame> waiting;
    quint8 heldUpload = 0;          // the upload head requested while the download was incomplete, or 0
    quint32 frameSequence = 0;      // frames written so far
    quint32 uploadRequestedAt = 0;  // frames written before the upload under way was requested
    quint32 commandRequestedAt = 0; // frames written before the pending command was asked for
    // The upload last requested has been reported complete. Its last piece, written again before the first
    // answer came back, is answered twice: the second answer reports nothing more.
    bool uploadReported = false;
    // The controller has answered a frame written since the port was last opened. Until it has, an answer
    // no frame of this opening waits for is a late one to a frame of the earlier opening.
    bool answeredSinceOpening = true;
};
