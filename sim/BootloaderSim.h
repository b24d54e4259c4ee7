#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The controller's serial bootloader: takes request frames (EB 90 L L payload CRC), keeps a flash image,
// answers each request with an 11-byte reply, and can be told to misbehave per command and occurrence.
// No I/O here: the device passes bytes in, and times and writes the answers out.
class BootloaderSim
{
public:
    enum Command { Connect = 1, Check, EraseFlash, LoadData, AppHead, GoToApp };

    // The outcome of one complete request, in the order the requests came.
    struct Answer
    {
        QByteArray bytes;  // the reply; empty when the device does not answer
        int busyMs = 0;    // how long the device works on the request; later requests wait behind it
        int splitAt = 0;   // when above 0, the reply leaves in two parts: this many bytes, then the rest
        int splitMs = 0;   // that much later; later answers wait behind the rest
    };

    static constexpr uint32_t Version = 11;
    static constexpr int FlashCapacity = 1024 * 1024;
    static constexpr int ConnectFrameSize = 16;  // header, 10-byte payload, CRC

    BootloaderSim();

    // Controller mode: the offset of the first complete, valid Connect request in `bytes`, or -1.
    static int findConnect(const QByteArray &bytes);

    // Bytes from the host. Every complete request gets a log line and an answer, in order, as a
    // single-threaded bootloader with a receive buffer handles them.
    void receive(const QByteArray &bytes, QList<Answer> &answers, QStringList &log);

    // True once after a GoToApp that started the application: the device leaves the bootloader.
    bool takeLeave();
    // Forgets the bytes of an unfinished request (entering or leaving bootloader mode).
    void resetInput() { pending.clear(); }

    // Steering words after "boot" ("fault load 3 silent", "hold 2", ...). False when not understood.
    bool command(const QStringList &words, QStringList &replies);

    QString outputPath;  // where the image is written when the application is started

private:
    enum class FaultKind { Silent, Status, Corrupt, Truncate, Stray, Delay, Split, Lost };
    struct Fault
    {
        FaultKind kind = FaultKind::Silent;
        int status = 0;
        bool hasValue = false;
        uint32_t value = 0;
        int amount = 0;  // truncate, split: bytes kept or sent first; stray: the byte; delay: ms
        int pauseMs = 0; // split: the pause before the rest
    };
    struct Reply
    {
        bool send = true;
        uint8_t status = 0;
        uint32_t value = 0;
        int busyMs = 0;
    };

    Answer answerTo(const QByteArray &payload, QStringList &log);
    // The device's answer to a request; changes the device state only when `apply` is set.
    Reply evaluate(const QByteArray &payload, bool apply, QString *detail, QStringList &log);
    // AppHead: whether the Check block of this session is the start of the image written.
    bool checkBlockMatches(QStringList &log) const;
    void startApplication(QString *detail);
    static QByteArray frame(uint8_t status, uint32_t value);
    static int commandNumber(const QString &word);
    static QString commandName(int command);
    void clear();

    QByteArray pending;

    // Device state.
    bool connected = false;
    bool erased = false;
    bool headWritten = false;
    QByteArray flash;
    uint32_t nextOffset = 0;
    QByteArray fileHeader;  // the header word of the last Connect
    QByteArray checkBlock;  // the image bytes of the last Check since Connect
    bool leave = false;

    // Steering.
    QHash<int, int> seen;                    // requests per command since the last "boot clear"
    QHash<quint64, Fault> faults;            // by (command << 32 | occurrence)
    uint32_t version = Version;
    int holdBlock = -1;
    int eraseMs = 0;      // how long each EraseFlash takes
    bool lax = false;     // AppHead and GoToApp acknowledged without looking at the image
};
