#include "LinkPolling.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPolling, "quellan.link.polling", QtWarningMsg)

namespace {

qint16 le16(const LinkFrame &f, int at)
{
    return qint16(quint16(f[at] | (f[at + 1] << 8)));
}

// A command for the log, by its name and its code: "Connect (3)", "MotorTest3 (18)"; a code no command has by
// the code alone.
QByteArray commandText(quint8 code)
{
    QByteArray name;
    switch (code) {
    case LinkCommand::WriteFlash: name = "WriteFlash"; break;
    case LinkCommand::Connect: name = "Connect"; break;
    case LinkCommand::CalibVoltage: name = "CalibVoltage"; break;
    case LinkCommand::TestBec: name = "TestBec"; break;
    case LinkCommand::CalibRcNeutral: name = "CalibRcNeutral"; break;
    case LinkCommand::StartCalibRcScale: name = "StartCalibRcScale"; break;
    case LinkCommand::StopCalibRcScale: name = "StopCalibRcScale"; break;
    case LinkCommand::BindDsm: name = "BindDsm"; break;
    case LinkCommand::CalibAccelerometer: name = "CalibAccelerometer"; break;
    case LinkCommand::CalibGyroscope: name = "CalibGyroscope"; break;
    default:
        if (code >= LinkCommand::MotorTest1 && code <= LinkCommand::MotorTest8)
            name = "MotorTest" + QByteArray::number(code - LinkCommand::MotorTest1 + 1);
        break;
    }
    return name.isEmpty() ? QByteArray::number(code) : name + " (" + QByteArray::number(code) + ')';
}

} // namespace

EchoRule echoRule(quint8 echo)
{
    switch (echo) {
    case LinkCommand::WriteFlash: return {true, StatusText::WriteFlashOk};
    case LinkCommand::CalibVoltage: return {true, StatusText::CalibVoltageOk};
    case LinkCommand::CalibRcNeutral: return {true, StatusText::CalibRcNeutralOk};
    case LinkCommand::StartCalibRcScale: return {true, StatusText::StartCalibRcScaleOk};
    case LinkCommand::StopCalibRcScale: return {true, StatusText::StopCalibRcScaleOk};
    case LinkCommand::BindDsm: return {true, StatusText::BindDsmOk};
    case LinkCommand::CalibAccelerometer: return {true, StatusText::CalibAccelerometerOk};
    case LinkCommand::CalibGyroscope: return {true, StatusText::CalibGyroscopeOk};
    case 0x82: return {true, StatusText::WriteFlashError};
    case 0x86: return {true, StatusText::CalibVoltageError};
    case 0x88: return {true, StatusText::CalibRcNeutralError};
    case 0x89: return {true, StatusText::StartCalibRcScaleError};
    case 0x8A: return {true, StatusText::StopCalibRcScaleError};
    case 0x8B: return {true, StatusText::BindDsmError};
    case 0x8C: return {true, StatusText::CalibAccelerometerError};
    case 0x8D: return {true, StatusText::CalibGyroscopeError};
    case 1: case 3: case 4: case 5: case 7: case 0x84: case 0x85: case 0x87:
        return {true, -1};
    default:
        break;
    }
    if ((echo >= LinkCommand::MotorTest1 && echo <= LinkCommand::MotorTest8)
        || (echo >= 0x90 && echo <= 0x97))
        return {true, -1};
    return {false, -1};
}

void LinkPolling::noteUploadCutOff()
{
    if (SubframeHead::isUpload(subframeHead) || heldUpload)
        uploadCutOff = true;
}

quint8 LinkPolling::blockRead() const
{
    if (downloadComplete())
        return BlockRead::Whole;
    return connected ? BlockRead::Reading : BlockRead::Unread;
}

void LinkPolling::restartDownload()
{
    noteUploadCutOff();
    connected = false;
    imposeCommand(LinkCommand::Connect);
    subframeHeadForced = true;
    subframeHead = SubframeHead::Read1;
    downloadedPieces = 0;
    // The whole block is read again over whatever an upload held until now would have sent.
    heldUpload = 0;
}

void LinkPolling::startUpload(quint8 head)
{
    subframeHeadForced = true;
    subframeHead = head;
    heldUpload = 0;
    // Frames of an upload already on their way carry the contents from before this request.
    uploadRequestedAt = frameSequence;
    uploadReported = false;
}

void LinkPolling::portOpening()
{
    // Answers to frames of an earlier opening are dropped with the port's stale input; those still on their
    // way are passed over in handleFrame().
    waiting.clear();
    answeredSinceOpening = false;
    silenceCount = 0;
    restartDownload();
}

void LinkPolling::portClosing()
{
    noteUploadCutOff();
    heldUpload = 0;
    // With the port goes the controller: what the block holds is read again at the next opening.
    downloadedPieces = 0;
    connected = false;
    subframeHeadForced = true;
    subframeHead = SubframeHead::Idle;
}

bool LinkPolling::imposeHead(quint8 head)
{
    const bool answerable = SubframeHead::isUpload(head) || SubframeHead::isRead(head)
            || (SubframeHead::isTelemetry(head) && head != SubframeHead::Telemetry2);
    if (!answerable) {
        qCDebug(lcPolling) << "head" << head << "ignored: no answer would move the polling on";
        return false;
    }
    if (SubframeHead::isUpload(head)) {
        if (downloadComplete()) {
            startUpload(head);
        } else {
            // Until the controller's block has been read, the local one is zero or stale: sent now, it would
            // overwrite the controller's configuration. The upload follows the download.
            qCDebug(lcPolling) << "upload request held until the parameter block has been downloaded";
            heldUpload = head;
        }
        return true;
    }
    subframeHeadForced = true;
    subframeHead = head;
    return true;
}

void LinkPolling::frameWritten(LinkEvents &events)
{
    waiting.push_back({subframeHead, frameSequence++});
    if (waiting.size() > MaxWaitingFrames)
        waiting.pop_front();
    if (silenceCount > SilenceLimit) {
        if (connected) {
            qCDebug(lcPolling) << "no valid answer to" << silenceCount << "frames: link lost, reading the block again";
            events.push_back({LinkEvent::Status, StatusText::LinkLost, LinkState::Unconnected});
        }
        restartDownload();
    } else {
        ++silenceCount;
    }
}

void LinkPolling::imposeCommand(quint8 command)
{
    pendingCommand = command;
    // Frames already on their way carry the command as asked for before, or none.
    commandRequestedAt = frameSequence;
}

void LinkPolling::handleEcho(quint8 echo, bool earlierFrame, LinkEvents &events)
{
    const EchoRule rule = echoRule(echo);
    if (!rule.clears)
        return;
    // Only the answer to the command we are sending retires it; a late echo of an earlier command must not
    // swallow a newer one.
    const bool answersPending = pendingCommand != LinkCommand::Idle
            && (echo & ~LinkCommand::FailedFlag) == pendingCommand;
    // Nor may the echo of the same command asked for before, from a frame written again before its first
    // echo came back: this request's own result is still to come, and only that is shown.
    if (answersPending && earlierFrame)
        return;
    if (answersPending) {
        qCDebug(lcPolling).noquote() << "command" << commandText(pendingCommand)
                                     << ((echo & LinkCommand::FailedFlag) ? "refused by the controller" : "carried out");
        pendingCommand = LinkCommand::Idle;
    }
    if (rule.statusText >= 0)
        events.push_back({LinkEvent::Status, quint16(rule.statusText), LinkState::Connected});
    if (echo == LinkCommand::CalibRcNeutral && answersPending)
        events.push_back({LinkEvent::CalibRcNeuOk});
}

LinkPolling::Answered LinkPolling::matchAnswer(quint8 answer, quint32 &sequence)
{
    const auto it = std::find_if(waiting.begin(), waiting.end(), [answer](const WaitingFrame &f) { return f.head == answer; });
    if (it == waiting.end())
        return Answered::Unknown;
    sequence = it->sequence;
    // Frames written before this one were not answered; they never will be.
    waiting.erase(waiting.begin(), it + 1);
    return SubframeHead::isUpload(answer) && sequence < uploadRequestedAt ? Answered::Stale : Answered::Current;
}

void LinkPolling::handleAnswer(const LinkFrame &rx, Answered answered, LinkEvents &events)
{
    using namespace LinkFrameLayout;
    const quint8 answer = rx[Head];
    const quint8 *payload = rx.data() + Payload;

    // While a head is imposed, only the answer to that head moves the sequence on; answers to frames
    // written before it still store their data and raise their signals. An answer no frame of ours waits for
    // is taken as it comes. An upload answer to a frame written before the upload was requested again (an
    // edit while the same piece was on its way) does not count: the new contents still have to go out.
    const bool ownAnswer = subframeHeadForced && answer == subframeHead && answered != Answered::Stale;
    const bool mayMove = !subframeHeadForced || ownAnswer;
    auto moveTo = [&](quint8 next) {
        if (!mayMove)
            return;
        subframeHead = next;
        subframeHeadForced = false;
    };

    if (SubframeHead::isUpload(answer)) {
        if (answer == SubframeHead::Upload1)
            events.push_back({LinkEvent::Status, StatusText::Uploading, LinkState::Connected});
        // No upload frame of ours goes out before a complete download, so this answer belongs to none of
        // them: following it would send a block that has not been read yet.
        if (!downloadComplete())
            return;
        if (answer < SubframeHead::Upload14) {
            moveTo(quint8(answer + 1));
            return;
        }
        // Only the last piece of the upload that followed the latest request completes it, once.
        const bool completes = answered == Answered::Current && !uploadReported;
        if (completes) {
            uploadReported = true;
            qCDebug(lcPolling) << "parameter block uploaded";
            events.push_back({LinkEvent::ParametersUploadedOk});
        }
        moveTo(SubframeHead::Telemetry0);
        if (completes)
            events.push_back({LinkEvent::Status, StatusText::ParametersUploaded, LinkState::Connected});
    } else if (SubframeHead::isRead(answer)) {
        const int piece = answer - SubframeHead::Read1 + 1;
        const bool wasComplete = downloadComplete();
        readParamPiece(uavParam, piece, payload);
        downloadedPieces |= quint16(1u << (piece - 1));
        if (answer == SubframeHead::Read14) {
            events.push_back({LinkEvent::ParametersChanged});
            moveTo(SubframeHead::Telemetry0);
        } else {
            moveTo(quint8(answer + 1));
        }
        if (!wasComplete && downloadComplete()) {
            qCDebug(lcPolling) << "parameter block read";
            // The pages show the block read whole before anything else is done with it, also when its last
            // piece to arrive was not piece 14.
            if (answer != SubframeHead::Read14)
                events.push_back({LinkEvent::ParametersChanged});
            if (uploadCutOff) {
                events.push_back({LinkEvent::UploadIncomplete});
                uploadCutOff = false;
            }
            if (heldUpload)
                startUpload(heldUpload);
        }
    } else if (answer == SubframeHead::Telemetry0) {
        for (int i = 0; i < RcFunction::LiveCount; ++i)
            g_rc_channel[i] = qint8(payload[i]);
        g_voltage = le16(rx, Payload + 14);
        moveTo(SubframeHead::Telemetry1);
    } else if (answer == SubframeHead::Telemetry1) {
        moveTo(SubframeHead::Telemetry4);
    } else if (answer == SubframeHead::Telemetry3) {
        g_voltage = le16(rx, Payload + 4);
        moveTo(SubframeHead::Telemetry0);
        events.push_back({LinkEvent::TelemetryChanged});
    } else if (answer == SubframeHead::Telemetry4) {
        g_diagnosisInfo.gyroX = float(le16(rx, Payload + 0) / 10.0);
        g_diagnosisInfo.gyroY = float(le16(rx, Payload + 2) / 10.0);
        g_diagnosisInfo.gyroZ = float(le16(rx, Payload + 4) / 10.0);
        g_diagnosisInfo.accX = float(le16(rx, Payload + 6) / 100.0);
        g_diagnosisInfo.accY = float(le16(rx, Payload + 8) / 100.0);
        g_diagnosisInfo.accZ = float(le16(rx, Payload + 10) / 100.0);
        g_diagnosisInfo.altitude = float(le16(rx, Payload + 12) / 10.0);
        g_diagnosisInfo.compassError = payload[14];
        moveTo(SubframeHead::Telemetry3);
    }
}

void LinkPolling::handleFrame(const LinkFrame &rx, LinkEvents &events)
{
    using namespace LinkFrameLayout;
    if (!answeredSinceOpening) {
        // The controller answers in order, so until it has answered a frame of this opening, an answer to a
        // head none of them carried was meant for a frame written before the port was opened again. Its
        // piece of the block may come from before the reopening (or from another device): counted, it would
        // complete the read with it.
        const quint8 head = rx[Head];
        const bool awaited = std::any_of(waiting.begin(), waiting.end(), [head](const WaitingFrame &f) { return f.head == head; });
        if (!awaited) {
            qCDebug(lcPolling) << "answer" << head << "to a frame of the earlier opening passed over";
            return;
        }
        answeredSinceOpening = true;
    }
    if (!connected) {
        qCDebug(lcPolling) << "the controller answers: link established";
        connected = true;
        events.push_back({LinkEvent::Status, StatusText::LinkEstablished, LinkState::Connected});
    }
    silenceCount = 0;
    // The echo and the answer belong to one frame of ours: the one the answer is taken for. An echo from a
    // frame written before the pending command was asked for is not this request's result, also when frames
    // written since wait with the same head (a head imposed by an edit stays on while other answers come
    // in). Where that frame's own answer was lost, the echo of the next frame, which carries the command
    // again, retires it.
    quint32 sequence = 0;
    const Answered answered = matchAnswer(rx[Head], sequence);
    handleEcho(rx[Command], answered != Answered::Unknown && sequence < commandRequestedAt, events);
    deviceId = rx[DeviceId];
    firmwareVersion = rx[FirmwareVersion];
    g_attitude_roll = le16(rx, Roll) / 10.0;
    g_attitude_pitch = le16(rx, Pitch) / 10.0;
    g_attitude_heading = le16(rx, Heading) / 10.0;
    handleAnswer(rx, answered, events);
}
