// The polling protocol as a state machine: heads, echoes, link loss, the download guard, telemetry.

#include "LinkPolling.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <cstring>

namespace {

using E = LinkEvent;
E st(quint16 t1, quint16 t2) { return {E::Status, t1, t2}; }
const E Changed{E::ParametersChanged};
const E Uploaded{E::ParametersUploadedOk};
const E Telemetry{E::TelemetryChanged};
const E CalibOk{E::CalibRcNeuOk};

LinkFrame answer(quint8 head, quint8 echo = 0, const QByteArray &payload = {})
{
    LinkFrame f = {};
    f[0] = 0xBE;
    f[1] = 0xA0;
    f[4] = echo;
    f[45] = head;
    std::memcpy(f.data() + 46, payload.constData(), size_t(qMin<qsizetype>(payload.size(), 16)));
    return f;
}

// The link writes its next frame and the controller answers it; returns the head the frame carried.
quint8 exchange(LinkPolling &p, LinkEvents &ev, quint8 echo = 0)
{
    const quint8 head = p.subframeHead;
    p.frameWritten(ev);
    p.handleFrame(answer(head, echo), ev);
    return head;
}

// A link that has opened its port, been answered and read the whole block, now in the telemetry cycle.
LinkPolling downloaded()
{
    LinkPolling p;
    p.portOpening();
    LinkEvents ev;
    while (!p.downloadComplete())
        exchange(p, ev, p.pendingCommand);
    return p;
}

} // namespace

Q_DECLARE_METATYPE(LinkEvents)

namespace QTest {
template<>
char *toString(const LinkEvents &events)
{
    QByteArray s;
    for (const LinkEvent &e : events)
        s += "(" + QByteArray::number(e.kind) + ":" + QByteArray::number(e.text1) + "," + QByteArray::number(e.text2) + ") ";
    return qstrdup(s.constData());
}
}

class tst_LinkPolling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectDownloadsThenCyclesTelemetry()
    {
        LinkPolling p;
        p.portOpening();
        QCOMPARE(p.pendingCommand, quint8(LinkCommand::Connect));
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Read1));
        QVERIFY(p.subframeHeadForced);

        LinkEvents ev;
        p.frameWritten(ev);
        p.handleFrame(answer(SubframeHead::Read1, LinkCommand::Connect), ev);
        QCOMPARE(ev, (LinkEvents{st(StatusText::LinkEstablished, LinkState::Connected)}));
        QVERIFY(p.connected);
        QCOMPARE(p.pendingCommand, quint8(LinkCommand::Idle));  // echo 3 clears silently
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Read2));
        QVERIFY(!p.subframeHeadForced);

        for (quint8 h = SubframeHead::Read2; h <= SubframeHead::Read13; ++h) {
            ev.clear();
            p.handleFrame(answer(h), ev);
            QVERIFY(ev.empty());
            QCOMPARE(p.subframeHead, quint8(h + 1));
        }
        QVERIFY(!p.downloadComplete());
        ev.clear();
        p.handleFrame(answer(SubframeHead::Read14), ev);
        QCOMPARE(ev, (LinkEvents{Changed}));
        QVERIFY(p.downloadComplete());

        const quint8 cycle[] = {SubframeHead::Telemetry0, SubframeHead::Telemetry1, SubframeHead::Telemetry4,
                                SubframeHead::Telemetry3, SubframeHead::Telemetry0};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(p.subframeHead, cycle[i]);
            ev.clear();
            p.handleFrame(answer(cycle[i]), ev);
            QCOMPARE(ev, cycle[i] == SubframeHead::Telemetry3 ? LinkEvents{Telemetry} : LinkEvents{});
        }
        QCOMPARE(p.subframeHead, cycle[4]);
    }

    void uploadRunsFourteenPieces()
    {
        LinkPolling p = downloaded();
        QVERIFY(p.imposeHead(SubframeHead::Upload1));
        LinkEvents ev;
        QCOMPARE(exchange(p, ev), quint8(1));
        QCOMPARE(ev, (LinkEvents{st(StatusText::Uploading, LinkState::Connected)}));
        for (quint8 h = 2; h <= 13; ++h) {
            ev.clear();
            QCOMPARE(exchange(p, ev), h);
            QVERIFY(ev.empty());
        }
        ev.clear();
        QCOMPARE(exchange(p, ev), quint8(14));
        QCOMPARE(ev, (LinkEvents{Uploaded, st(StatusText::ParametersUploaded, LinkState::Connected)}));
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Telemetry0));
    }

    // A request while the block is still downloading waits for the download; the pages are told the block
    // is in before it goes up, so they show what is sent.
    void uploadRequestedDuringDownloadFollowsIt()
    {
        LinkPolling p;
        p.portOpening();
        LinkEvents ev;
        for (int piece = 1; piece <= 5; ++piece)
            exchange(p, ev, p.pendingCommand);
        QVERIFY(p.imposeHead(SubframeHead::Upload1));
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Read6));
        QVERIFY(!p.subframeHeadForced);
        ev.clear();
        for (quint8 h = SubframeHead::Read6; h < SubframeHead::Read14; ++h)
            QCOMPARE(exchange(p, ev), h);
        QVERIFY(ev.empty());
        QCOMPARE(exchange(p, ev), quint8(SubframeHead::Read14));
        QCOMPARE(ev, (LinkEvents{Changed}));
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Upload1));
        QVERIFY(p.subframeHeadForced);
        ev.clear();
        while (p.subframeHead != SubframeHead::Telemetry0)
            exchange(p, ev);
        QCOMPARE(ev, (LinkEvents{st(StatusText::Uploading, LinkState::Connected), Uploaded,
                                 st(StatusText::ParametersUploaded, LinkState::Connected)}));

        // A held request goes with the download it waited for: a new opening or a link loss reads the whole
        // block again, and nothing follows.
        for (int restart = 0; restart < 2; ++restart) {
            p.portOpening();
            exchange(p, ev, p.pendingCommand);
            p.imposeHead(SubframeHead::Upload1);
            if (restart == 0) {
                p.portOpening();
            } else {
                while (p.connected)
                    p.frameWritten(ev);
            }
            while (!p.downloadComplete())
                exchange(p, ev, p.pendingCommand);
            QCOMPARE(p.subframeHead, quint8(SubframeHead::Telemetry0));
        }
    }

    // A confused or reordering device may answer with any head: whatever it answers, no upload frame is
    // written before the whole block has been downloaded since the last opening or link loss.
    void noUploadBeforeACompleteDownload()
    {
        QRandomGenerator random(20240611);
        LinkPolling p;
        p.portOpening();
        LinkEvents ev;
        int uploadFrames = 0;
        for (int frame = 0; frame < 20000; ++frame) {
            if (random.bounded(400) == 0)
                p.portOpening();
            if (random.bounded(300) == 0) {
                for (int silent = 0; silent < 60; ++silent)
                    p.frameWritten(ev);
            }
            if (random.bounded(15) == 0)
                p.imposeHead(SubframeHead::Upload1);
            const quint8 head = p.subframeHead;
            if (SubframeHead::isUpload(head)) {
                QVERIFY2(p.downloadComplete(), qPrintable(QStringLiteral("frame %1").arg(frame)));
                ++uploadFrames;
            }
            p.frameWritten(ev);
            const quint8 answered = random.bounded(4) == 0 ? quint8(random.bounded(1, 15)) : head;
            p.handleFrame(answer(answered, p.pendingCommand), ev);
        }
        QVERIFY(uploadFrames > 100);
    }

    // An upload is complete only when the last piece of the upload after the latest request is answered.
    void onlyTheLatestUploadCompletes()
    {
        LinkPolling p = downloaded();
        p.imposeHead(SubframeHead::Upload1);
        LinkEvents ev;
        while (p.subframeHead != SubframeHead::Upload14)
            exchange(p, ev);
        p.frameWritten(ev);                                   // piece 14 on its way
        p.imposeHead(SubframeHead::Upload1);                  // the user edits again
        ev.clear();
        p.handleFrame(answer(SubframeHead::Upload14), ev);
        QVERIFY(ev.empty());
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Upload1));
        QVERIFY(p.subframeHeadForced);
        while (p.subframeHead != SubframeHead::Telemetry0)
            exchange(p, ev);
        QCOMPARE(ev.back(), st(StatusText::ParametersUploaded, LinkState::Connected));
        QCOMPARE(std::count(ev.begin(), ev.end(), Uploaded), 1);

        // An answer with head 14 that no frame of ours waits for completes nothing.
        p.imposeHead(SubframeHead::Upload1);
        ev.clear();
        p.handleFrame(answer(SubframeHead::Upload14), ev);
        QVERIFY(ev.empty());
    }

    // The last piece written again before its answer came back (a slow answer) is answered twice: the
    // upload is reported complete once, and the next request completes once more.
    void lastPieceAnsweredTwiceCompletesOnce()
    {
        LinkPolling p = downloaded();
        LinkEvents ev;
        for (int request = 0; request < 2; ++request) {
            p.imposeHead(SubframeHead::Upload1);
            while (p.subframeHead != SubframeHead::Upload14)
                exchange(p, ev);
            ev.clear();
            p.frameWritten(ev);
            p.frameWritten(ev);
            QCOMPARE(p.subframeHead, quint8(SubframeHead::Upload14));
            p.handleFrame(answer(SubframeHead::Upload14), ev);
            p.handleFrame(answer(SubframeHead::Upload14), ev);
            QCOMPARE(std::count(ev.begin(), ev.end(), Uploaded), 1);
            QCOMPARE(std::count(ev.begin(), ev.end(), st(StatusText::ParametersUploaded, LinkState::Connected)), 1);
            QCOMPARE(p.subframeHead, quint8(SubframeHead::Telemetry0));
        }
    }

    // Answers while a head is imposed: only the answer to that head moves on; the others still store
    // their data and raise their signals.
    // Each row: a frame with the answer's head is on its way when the head is imposed (by a request, or
    // by an opening: "read 1"), unless the answer is to the imposed head itself.
    void answersWhileHeadImposed_data()
    {
        QTest::addColumn<int>("imposed");
        QTest::addColumn<int>("answerHead");
        QTest::addColumn<int>("headAfter");
        QTest::addColumn<bool>("forcedAfter");
        QTest::addColumn<LinkEvents>("events");
        QTest::newRow("late upload 5 answer") << 1 << 5 << 1 << true << LinkEvents{};
        QTest::newRow("late upload 14 answer") << 1 << 14 << 1 << true << LinkEvents{};
        QTest::newRow("late read 14 answer") << 1 << 0x8E << 1 << true << LinkEvents{Changed};
        QTest::newRow("late telemetry 3 answer") << 1 << 0xC3 << 1 << true << LinkEvents{Telemetry};
        QTest::newRow("late telemetry 0 answer") << 1 << 0xC0 << 1 << true << LinkEvents{};
        QTest::newRow("own upload 1 answer") << 1 << 1 << 2 << false
                                             << LinkEvents{st(StatusText::Uploading, LinkState::Connected)};
        // An answer to a frame of the earlier opening says nothing of the controller on the port now.
        QTest::newRow("stale upload 1 during reconnect") << 0x81 << 1 << 0x81 << true << LinkEvents{};
        QTest::newRow("stale upload 14 during reconnect") << 0x81 << 14 << 0x81 << true << LinkEvents{};
        QTest::newRow("own read 1 answer") << 0x81 << 0x81 << 0x82 << false << LinkEvents{};
        QTest::newRow("unknown head C2") << 1 << 0xC2 << 1 << true << LinkEvents{};
        QTest::newRow("unknown head 0x90") << 1 << 0x90 << 1 << true << LinkEvents{};
    }
    void answersWhileHeadImposed()
    {
        QFETCH(int, imposed);
        QFETCH(int, answerHead);
        QFETCH(int, headAfter);
        QFETCH(bool, forcedAfter);
        QFETCH(LinkEvents, events);
        LinkPolling p = downloaded();
        LinkEvents ev;
        if (answerHead != imposed) {
            p.subframeHead = quint8(answerHead);
            p.frameWritten(ev);
        }
        if (imposed == SubframeHead::Read1)
            p.portOpening();
        else
            QVERIFY(p.imposeHead(quint8(imposed)));
        if (answerHead == imposed)
            p.frameWritten(ev);
        p.connected = true;
        p.handleFrame(answer(quint8(answerHead)), ev);
        QCOMPARE(ev, events);
        QCOMPARE(int(p.subframeHead), headAfter);
        QCOMPARE(p.subframeHeadForced, forcedAfter);
    }

    // An edit while an upload is in flight restarts the upload, so the edit reaches the controller.
    void editDuringUploadIsSent()
    {
        LinkPolling p = downloaded();
        p.imposeHead(SubframeHead::Upload1);
        LinkEvents ev;
        for (int piece = 1; piece <= 6; ++piece)
            exchange(p, ev);
        p.frameWritten(ev);                      // piece 7 on its way
        p.imposeHead(SubframeHead::Upload1);     // the user edits again
        p.handleFrame(answer(7), ev);
        QCOMPARE(p.subframeHead, quint8(1));
        exchange(p, ev);
        QCOMPARE(p.subframeHead, quint8(2));
    }

    // The same piece requested again while its frame is on the way: the answer to the old frame must not
    // count, or the new contents of that piece would never be sent.
    void staleAnswerToTheSamePieceDoesNotCount()
    {
        LinkPolling p = downloaded();
        LinkEvents ev;
        p.imposeHead(SubframeHead::Upload1);
        p.frameWritten(ev);                                   // piece 1, old contents
        p.imposeHead(SubframeHead::Upload1);                  // the user edits piece 1 again
        p.handleFrame(answer(1), ev);                         // answer to the old frame
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Upload1));
        QVERIFY(p.subframeHeadForced);
        p.frameWritten(ev);                                   // piece 1, new contents
        p.handleFrame(answer(1), ev);
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Upload2));
        QVERIFY(!p.subframeHeadForced);

        // Reading carries no contents: while the link is lost, any answer to a Read1 frame starts the download.
        for (int frame = 0; frame < 60; ++frame)
            p.frameWritten(ev);
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Read1));
        p.handleFrame(answer(SubframeHead::Read1, LinkCommand::Connect), ev);
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Read2));
    }

    void headsNoAnswerCanFollowAreRefused_data()
    {
        QTest::addColumn<int>("head");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("idle") << 0 << false;
        QTest::newRow("15") << 15 << false;
        QTest::newRow("0x80") << 0x80 << false;
        QTest::newRow("read 1") << 0x81 << true;
        QTest::newRow("read 14") << 0x8E << true;
        QTest::newRow("0x8F") << 0x8F << false;
        QTest::newRow("telemetry 0") << 0xC0 << true;
        QTest::newRow("telemetry 2") << 0xC2 << false;
        QTest::newRow("telemetry 4") << 0xC4 << true;
        QTest::newRow("0xC5") << 0xC5 << false;
        QTest::newRow("upload 14") << 14 << true;
    }
    void headsNoAnswerCanFollowAreRefused()
    {
        QFETCH(int, head);
        QFETCH(bool, accepted);
        LinkPolling p = downloaded();
        const quint8 before = p.subframeHead;
        QCOMPARE(p.imposeHead(quint8(head)), accepted);
        QCOMPARE(int(p.subframeHead), accepted ? head : int(before));
    }

    // Every echo value against the controller's echo table: which ones retire the command they answer,
    // and which status each reports.
    void echoTableSweep()
    {
        const QMap<int, int> reported{{2, 10}, {6, 16}, {8, 11}, {9, 12}, {10, 13}, {11, 24}, {12, 14}, {13, 15},
                                      {0x82, 17}, {0x86, 23}, {0x88, 18}, {0x89, 19}, {0x8A, 20}, {0x8B, 25},
                                      {0x8C, 21}, {0x8D, 22}};
        QSet<int> silent{1, 3, 4, 5, 7, 0x84, 0x85, 0x87};
        for (int i = 16; i <= 23; ++i)
            silent << i << (i | 0x80);
        for (int echo = 0; echo < 256; ++echo) {
            const EchoRule rule = echoRule(quint8(echo));
            const bool clears = reported.contains(echo) || silent.contains(echo);
            QVERIFY2(rule.clears == clears, qPrintable(QString::number(echo, 16)));
            QVERIFY2(rule.statusText == reported.value(echo, -1), qPrintable(QString::number(echo, 16)));
        }
    }

    void linkLossAfterFiftySilentFrames()
    {
        LinkPolling p = downloaded();
        LinkEvents ev;
        for (int frame = 1; frame <= 51; ++frame)
            p.frameWritten(ev);
        QVERIFY(ev.empty());
        QVERIFY(p.connected);
        p.frameWritten(ev);                                   // the 52nd silent frame
        QCOMPARE(ev, (LinkEvents{st(StatusText::LinkLost, LinkState::Unconnected)}));
        QVERIFY(!p.connected);
        QCOMPARE(p.pendingCommand, quint8(LinkCommand::Connect));
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Read1));
        QVERIFY(!p.downloadComplete());

        ev.clear();
        p.imposeCommand(LinkCommand::WriteFlash);
        for (int frame = 0; frame < 200; ++frame)
            p.frameWritten(ev);
        QVERIFY(ev.empty());                                  // reported once however long it lasts
        QCOMPARE(p.pendingCommand, quint8(LinkCommand::Connect));

        p.handleFrame(answer(SubframeHead::Read1, LinkCommand::Connect), ev);
        QCOMPARE(ev, (LinkEvents{st(StatusText::LinkEstablished, LinkState::Connected)}));
        QCOMPARE(p.silenceCount, quint16(0));

        // Opening the port again while the link is lost gives the device its fifty frames again: a command
        // given after the opening is not replaced at the next frame.
        for (int frame = 0; frame < 60; ++frame)
            p.frameWritten(ev);
        p.portOpening();
        p.imposeCommand(LinkCommand::WriteFlash);
        for (int frame = 0; frame < 51; ++frame)
            p.frameWritten(ev);
        QCOMPARE(p.pendingCommand, quint8(LinkCommand::WriteFlash));
    }

    // How far the block has been read: nothing before the controller answers, then reading until every
    // piece is in, and nothing again from a link loss or a closed port until the next read.
    void blockReadFollowsTheRead()
    {
        LinkPolling p;
        QCOMPARE(p.blockRead(), quint8(BlockRead::Unread));
        p.portOpening();
        LinkEvents ev;
        for (int frame = 0; frame < 10; ++frame)
            p.frameWritten(ev);
        QCOMPARE(p.blockRead(), quint8(BlockRead::Unread));   // no answer yet
        for (int piece = 1; piece <= 13; ++piece) {
            exchange(p, ev, p.pendingCommand);
            QCOMPARE(p.blockRead(), quint8(BlockRead::Reading));
        }
        exchange(p, ev);
        QCOMPARE(p.blockRead(), quint8(BlockRead::Whole));

        while (p.connected)
            p.frameWritten(ev);                               // the link is lost
        QCOMPARE(p.blockRead(), quint8(BlockRead::Unread));
        while (!p.downloadComplete())
            exchange(p, ev, p.pendingCommand);
        QCOMPARE(p.blockRead(), quint8(BlockRead::Whole));
        p.portClosing();
        QCOMPARE(p.blockRead(), quint8(BlockRead::Unread));
        QVERIFY(!p.downloadComplete());
        // An upload asked for while the port is closed waits for a read; the next opening reads first.
        QVERIFY(p.imposeHead(SubframeHead::Upload1));
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Idle));
    }

    // An upload cut off by a lost link or a closed port is reported once, when the next read is complete:
    // after the pages have been told of the block, so that they show what the controller holds.
    void cutOffUploadIsReportedAfterTheNextRead_data()
    {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<bool>("reported");
        QTest::newRow("link lost during the upload") << "lost" << true;
        QTest::newRow("port closed during the upload") << "closed" << true;
        QTest::newRow("port reopened during the upload") << "reopened" << true;
        QTest::newRow("upload complete, then the link lost") << "complete" << false;
    }
    void cutOffUploadIsReportedAfterTheNextRead()
    {
        QFETCH(QString, cut);
        QFETCH(bool, reported);
        const E Incomplete{E::UploadIncomplete};
        LinkPolling p = downloaded();
        QVERIFY(p.imposeHead(SubframeHead::Upload1));
        LinkEvents ev;
        for (int piece = 1; piece <= 5; ++piece)
            exchange(p, ev);
        if (cut == QLatin1String("complete")) {
            while (p.subframeHead != SubframeHead::Telemetry0)
                exchange(p, ev);
        }
        if (cut == QLatin1String("closed")) {
            p.portClosing();
            p.portOpening();
        } else if (cut == QLatin1String("reopened")) {
            p.portOpening();
        } else {
            while (p.connected)
                p.frameWritten(ev);
        }
        ev.clear();
        while (!p.downloadComplete())
            exchange(p, ev, p.pendingCommand);
        QCOMPARE(ev.back(), reported ? Incomplete : Changed);
        if (reported)
            QCOMPARE(ev.at(ev.size() - 2), Changed);

        // Said once: the read after that one has nothing to report.
        p.portOpening();
        ev.clear();
        while (!p.downloadComplete())
            exchange(p, ev, p.pendingCommand);
        QCOMPARE(std::count(ev.begin(), ev.end(), Incomplete), 0);
    }

    // The port is closed and opened again while answers are still on their way (a controller 30-80 ms late,
    // Disconnect and Connect in quick succession). Those answers belong to frames of the earlier opening: they
    // neither establish the link nor count as pieces of the new read, which is complete only when each of its
    // own fourteen pieces has arrived.
    void answersToAnEarlierOpeningAreNotPiecesOfTheNewRead()
    {
        LinkPolling p = downloaded();
        LinkEvents ev;
        for (quint8 h : {quint8(SubframeHead::Read13), quint8(SubframeHead::Read14), quint8(SubframeHead::Telemetry0)}) {
            p.subframeHead = h;
            p.frameWritten(ev);
        }
        p.portClosing();
        p.portOpening();
        std::memset(&uavParam, 0, sizeof uavParam);
        ev.clear();
        const QByteArray old(16, char(0x5A));
        p.handleFrame(answer(SubframeHead::Read13, LinkCommand::Connect, old), ev);
        p.handleFrame(answer(SubframeHead::Read14, LinkCommand::Connect, old), ev);
        p.handleFrame(answer(SubframeHead::Telemetry0, LinkCommand::Connect, old), ev);
        QVERIFY(ev.empty());
        QVERIFY(!p.connected);
        QCOMPARE(p.downloadedPieces, quint16(0));
        QCOMPARE(p.pendingCommand, quint8(LinkCommand::Connect));
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Read1));
        const UavParamBlock zero = {};
        QVERIFY(std::memcmp(&uavParam, &zero, sizeof uavParam) == 0);

        // The new opening's own answers: the read completes with its fourteenth piece, not before.
        int changed = 0;
        while (!p.downloadComplete()) {
            ev.clear();
            exchange(p, ev, p.pendingCommand);
            changed += int(std::count(ev.begin(), ev.end(), Changed));
            QCOMPARE(changed, p.downloadComplete() ? 1 : 0);
        }
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Telemetry0));
    }

    // A read whose last piece to arrive is not piece 14 (an answer of an earlier read came first) still
    // tells the pages of the whole block when it is complete.
    void readCompletedOutOfOrderRefreshesThePages()
    {
        LinkPolling p;
        p.portOpening();
        LinkEvents ev;
        // A frame asking for piece 14 goes out, the controller falls silent and the link is lost; the read
        // starts again, and then the late answer to that frame arrives.
        p.subframeHead = SubframeHead::Read14;
        p.frameWritten(ev);
        for (int i = 0; i <= LinkPolling::SilenceLimit; ++i)
            p.frameWritten(ev);
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Read1));
        ev.clear();
        p.handleFrame(answer(SubframeHead::Read14, LinkCommand::Connect), ev);
        QVERIFY(!ev.empty());
        QCOMPARE(ev.back(), Changed);
        ev.clear();
        while (!p.downloadComplete())
            exchange(p, ev, p.pendingCommand);
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Read14));
        QCOMPARE(ev.back(), Changed);
        QCOMPARE(p.blockRead(), quint8(BlockRead::Whole));
    }

    void silenceBeforeAnyAnswerIsNotReported()
    {
        LinkPolling p;
        p.portOpening();
        LinkEvents ev;
        for (int frame = 0; frame < 120; ++frame)
            p.frameWritten(ev);
        QVERIFY(ev.empty());
    }

    // Echo handling: (pending before, echo) -> pending after, events.
    void echoes_data()
    {
        QTest::addColumn<int>("pending");
        QTest::addColumn<int>("echo");
        QTest::addColumn<int>("pendingAfter");
        QTest::addColumn<LinkEvents>("events");
        const quint16 C = LinkState::Connected;
        QTest::newRow("write flash ok") << 2 << 2 << 0 << LinkEvents{st(10, C)};
        QTest::newRow("write flash refused") << 2 << 0x82 << 0 << LinkEvents{st(17, C)};
        QTest::newRow("voltage ok / error") << 6 << 0x86 << 0 << LinkEvents{st(23, C)};
        QTest::newRow("rc neutral ok") << 8 << 8 << 0 << LinkEvents{st(11, C), CalibOk};
        QTest::newRow("rc neutral refused") << 8 << 0x88 << 0 << LinkEvents{st(18, C)};
        QTest::newRow("start range") << 9 << 9 << 0 << LinkEvents{st(12, C)};
        QTest::newRow("stop range refused") << 10 << 0x8A << 0 << LinkEvents{st(20, C)};
        QTest::newRow("dsm bind") << 11 << 11 << 0 << LinkEvents{st(24, C)};
        QTest::newRow("dsm bind refused") << 11 << 0x8B << 0 << LinkEvents{st(25, C)};
        QTest::newRow("accelerometer") << 12 << 12 << 0 << LinkEvents{st(14, C)};
        QTest::newRow("gyroscope refused") << 13 << 0x8D << 0 << LinkEvents{st(22, C)};
        QTest::newRow("bec test, silent") << 7 << 7 << 0 << LinkEvents{};
        QTest::newRow("motor 3, silent") << 18 << 18 << 0 << LinkEvents{};
        QTest::newRow("motor 3 refused, silent") << 18 << 0x92 << 0 << LinkEvents{};
        QTest::newRow("connect echo clears") << 3 << 3 << 0 << LinkEvents{};
        QTest::newRow("0x83 keeps connect") << 3 << 0x83 << 3 << LinkEvents{};
        QTest::newRow("no echo keeps command") << 12 << 0 << 12 << LinkEvents{};
        QTest::newRow("echo 14 keeps command") << 9 << 14 << 9 << LinkEvents{};
        QTest::newRow("echo 0xFF keeps command") << 9 << 0xFF << 9 << LinkEvents{};
        // A late echo of an earlier command reports its result but leaves the newer command pending.
        QTest::newRow("late rc neutral echo") << 12 << 8 << 12 << LinkEvents{st(11, C)};
        QTest::newRow("late write flash echo") << 10 << 2 << 10 << LinkEvents{st(10, C)};
        QTest::newRow("second echo, nothing pending") << 0 << 8 << 0 << LinkEvents{st(11, C)};
        QTest::newRow("late motor echo") << 19 << 18 << 19 << LinkEvents{};
    }
    void echoes()
    {
        QFETCH(int, pending);
        QFETCH(int, echo);
        QFETCH(int, pendingAfter);
        QFETCH(LinkEvents, events);
        LinkPolling p = downloaded();
        p.imposeCommand(quint8(pending));
        LinkEvents ev;
        p.handleFrame(answer(SubframeHead::Telemetry1, quint8(echo)), ev);
        QCOMPARE(ev, events);
        QCOMPARE(int(p.pendingCommand), pendingAfter);
    }

    // The frame with a command, written again before its echo came back, is echoed twice. Asked for again in
    // between, the command waits for the echo of a frame written since: the earlier frame's echo neither
    // carries it out nor shows its result.
    void commandAskedAgainWaitsForItsOwnEcho()
    {
        LinkPolling p = downloaded();
        LinkEvents ev;
        p.imposeCommand(LinkCommand::WriteFlash);
        const quint8 head = p.subframeHead;
        p.frameWritten(ev);
        p.frameWritten(ev);
        ev.clear();
        p.handleFrame(answer(head, LinkCommand::WriteFlash), ev);
        QCOMPARE(int(p.pendingCommand), int(LinkCommand::Idle));
        QCOMPARE(ev.front(), st(StatusText::WriteFlashOk, LinkState::Connected));

        p.imposeCommand(LinkCommand::WriteFlash);
        ev.clear();
        p.handleFrame(answer(head, LinkCommand::WriteFlash), ev);
        QCOMPARE(int(p.pendingCommand), int(LinkCommand::WriteFlash));
        QVERIFY(std::none_of(ev.begin(), ev.end(), [](const LinkEvent &e) { return e.kind == LinkEvent::Status; }));

        const quint8 next = p.subframeHead;
        p.frameWritten(ev);
        p.handleFrame(answer(next, LinkCommand::WriteFlash | LinkCommand::FailedFlag), ev);
        QCOMPARE(int(p.pendingCommand), int(LinkCommand::Idle));
        QCOMPARE(ev.front(), st(StatusText::WriteFlashError, LinkState::Connected));

        // Frames with its head written before and since (the earlier frame's answer lost on the way): the
        // echo is taken for the earlier frame, and the command, still sent, is retired by the next echo.
        LinkPolling q = downloaded();
        const quint8 waitingHead = q.subframeHead;
        q.frameWritten(ev);
        q.imposeCommand(LinkCommand::WriteFlash);
        q.frameWritten(ev);
        ev.clear();
        q.handleFrame(answer(waitingHead, LinkCommand::WriteFlash), ev);
        QCOMPARE(int(q.pendingCommand), int(LinkCommand::WriteFlash));
        QVERIFY(ev.empty());
        q.handleFrame(answer(waitingHead, LinkCommand::WriteFlash | LinkCommand::FailedFlag), ev);
        QCOMPARE(int(q.pendingCommand), int(LinkCommand::Idle));
        QCOMPARE(ev.front(), st(StatusText::WriteFlashError, LinkState::Connected));
    }

    // The same, around an edit: the upload head stays imposed while answers to other heads come in, so
    // frames written before and after the second request wait with one head. The echo of the earlier one
    // belongs to the first request; the second request's own refusal is what the user sees.
    void commandAskedAgainAroundAnUploadWaitsForItsOwnEcho()
    {
        LinkPolling p = downloaded();
        LinkEvents ev;
        auto statuses = [&ev] {
            QList<int> texts;
            for (const LinkEvent &e : ev) {
                if (e.kind == LinkEvent::Status)
                    texts << e.text1;
            }
            return texts;
        };
        p.imposeCommand(LinkCommand::WriteFlash);             // the first press
        const quint8 telemetryHead = p.subframeHead;
        p.frameWritten(ev);
        p.imposeHead(SubframeHead::Upload1);                  // an edit
        p.frameWritten(ev);                                   // Upload1, still with the first request
        p.handleFrame(answer(telemetryHead, LinkCommand::WriteFlash), ev);
        QCOMPARE(int(p.pendingCommand), int(LinkCommand::Idle));
        QCOMPARE(statuses(), QList<int>{StatusText::WriteFlashOk});

        ev.clear();
        p.imposeCommand(LinkCommand::WriteFlash);             // the second press
        QCOMPARE(p.subframeHead, quint8(SubframeHead::Upload1));
        p.frameWritten(ev);                                   // Upload1 with the second request
        p.handleFrame(answer(SubframeHead::Upload1, LinkCommand::WriteFlash), ev);  // the first frame's echo
        QCOMPARE(int(p.pendingCommand), int(LinkCommand::WriteFlash));
        QCOMPARE(statuses(), QList<int>{StatusText::Uploading});
        p.handleFrame(answer(SubframeHead::Upload1, LinkCommand::WriteFlash | LinkCommand::FailedFlag), ev);
        QCOMPARE(int(p.pendingCommand), int(LinkCommand::Idle));
        QCOMPARE(statuses(), (QList<int>{StatusText::Uploading, StatusText::WriteFlashError, StatusText::Uploading}));
    }

    // The debug line of a retired command names it, so that a reader of the trace need not know the codes.
    void echoLogNamesTheCommand_data()
    {
        QTest::addColumn<int>("pending");
        QTest::addColumn<int>("echo");
        QTest::addColumn<QString>("line");
        QTest::newRow("connect") << 3 << 3 << "command Connect (3) carried out";
        QTest::newRow("gyroscope refused") << 13 << 0x8D << "command CalibGyroscope (13) refused by the controller";
        QTest::newRow("motor 3") << 18 << 18 << "command MotorTest3 (18) carried out";
    }
    void echoLogNamesTheCommand()
    {
        QFETCH(int, pending);
        QFETCH(int, echo);
        QFETCH(QString, line);
        QLoggingCategory::setFilterRules(QStringLiteral("quellan.link.polling.debug=true"));
        const auto rules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        LinkPolling p = downloaded();
        p.imposeCommand(quint8(pending));
        LinkEvents ev;
        QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
        p.handleFrame(answer(SubframeHead::Telemetry1, quint8(echo)), ev);
    }

    void firstFrameReportsLinkBeforeEchoAndHead()
    {
        LinkPolling p = downloaded();
        p.connected = false;
        p.imposeHead(SubframeHead::Upload1);
        p.imposeCommand(LinkCommand::CalibRcNeutral);
        LinkEvents ev;
        p.handleFrame(answer(1, LinkCommand::CalibRcNeutral), ev);
        QCOMPARE(ev, (LinkEvents{st(StatusText::LinkEstablished, LinkState::Connected),
                                 st(StatusText::CalibRcNeutralOk, LinkState::Connected), CalibOk,
                                 st(StatusText::Uploading, LinkState::Connected)}));
    }

    void telemetryAndAttitudeDecoding()
    {
        LinkPolling p = downloaded();
        LinkEvents ev;
        QByteArray t0(16, '\0');
        for (int i = 0; i < 14; ++i)
            t0[i] = char(i * 10 - 70);
        t0[14] = char(1260 & 0xFF);
        t0[15] = char(1260 >> 8);
        LinkFrame f = answer(SubframeHead::Telemetry0, 0, t0);
        f[35] = quint8(900 & 0xFF);          // roll 90.0
        f[36] = quint8(900 >> 8);
        f[37] = quint8(quint16(-900) & 0xFF);  // pitch -90.0
        f[38] = quint8(quint16(-900) >> 8);
        f[39] = 0x0F;                         // heading 3599 -> 359.9
        f[40] = 0x0E;
        f[11] = 19;
        f[12] = 105;
        p.handleFrame(f, ev);
        for (int i = 0; i < 14; ++i)
            QCOMPARE(int(g_rc_channel[i]), i * 10 - 70);
        QCOMPARE(g_voltage, qint16(1260));
        QCOMPARE(g_attitude_roll, 90.0);
        QCOMPARE(g_attitude_pitch, -90.0);
        QCOMPARE(g_attitude_heading, 359.9);
        QCOMPARE(p.deviceId, quint8(19));
        QCOMPARE(p.firmwareVersion, quint8(105));

        QByteArray t3(16, '\0');
        t3[4] = char(quint16(-5) & 0xFF);
        t3[5] = char(quint16(-5) >> 8);
        p.handleFrame(answer(SubframeHead::Telemetry3, 0, t3), ev);
        QCOMPARE(g_voltage, qint16(-5));

        QByteArray t4(16, '\0');
        const qint16 raw[7] = {-10, 25, 3600, -981, 0, 981, -15};
        for (int i = 0; i < 7; ++i) {
            t4[2 * i] = char(quint16(raw[i]) & 0xFF);
            t4[2 * i + 1] = char(quint16(raw[i]) >> 8);
        }
        t4[14] = char(200);
        t4[15] = char(77);
        p.handleFrame(answer(SubframeHead::Telemetry4, 0, t4), ev);
        QCOMPARE(g_diagnosisInfo.gyroX, -1.0f);
        QCOMPARE(g_diagnosisInfo.gyroY, 2.5f);
        QCOMPARE(g_diagnosisInfo.gyroZ, 360.0f);
        QCOMPARE(g_diagnosisInfo.accX, -9.81f);
        QCOMPARE(g_diagnosisInfo.accZ, 9.81f);
        QCOMPARE(g_diagnosisInfo.altitude, -1.5f);
        QCOMPARE(g_diagnosisInfo.compassError, quint8(200));
    }

    void readPiecesFillTheBlockWhateverTheState()
    {
        std::memset(&uavParam, 0, sizeof uavParam);
        LinkPolling p;                        // closed, never opened
        LinkEvents ev;
        QByteArray piece(16, '\0');
        piece[0] = char(0x34);                // piece 6: protectVolt2 low byte
        piece[1] = char(0x04);
        piece[2] = char(77);                  // pKtotal
        p.handleFrame(answer(SubframeHead::Read6, 0, piece), ev);
        QCOMPARE(uavParam.protectVolt2, quint16(0x0434));
        QCOMPARE(uavParam.pKtotal, quint8(77));
    }
};

QTEST_GUILESS_MAIN(tst_LinkPolling)
#include "tst_linkpolling.moc"
