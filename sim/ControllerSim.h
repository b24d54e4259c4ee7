#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <array>
#include <cstdint>

// The flight controller's side of the 64-byte polling protocol: answers every host frame, keeps its own
// 210-byte parameter image, and follows a per-command policy for its echoes.
class ControllerSim
{
public:
    enum class EchoPolicy { Ok, Refuse, Never };

    static constexpr int FrameSize = 64;
    static constexpr int ImageSize = 210;

    ControllerSim();

    // Bytes from the host. Every complete host frame yields one answer (appended to `answers`) and one
    // log line (appended to `log`).
    void receive(const QByteArray &bytes, QList<QByteArray> &answers, QStringList &log);

    // Steering words ("policy 8 refuse", "poke 52 12", ...). Returns false when the words are not ours.
    bool command(const QStringList &words, QStringList &replies);

    std::array<uint8_t, ImageSize> image {};
    QHash<int, EchoPolicy> policies;
    uint8_t deviceId = 19;
    uint8_t firmwareVersion = 105;
    int16_t roll = 0, pitch = 0, heading = 0;  // tenths of a degree
    std::array<int8_t, 14> rc {};
    int16_t voltage = 1260;
    std::array<int16_t, 7> diag {};            // gyro xyz (/10), acc xyz (/100), altitude (/10), raw
    uint8_t compass = 0;
    uint64_t framesSeen = 0;
    // A confused device: the next answer to a frame with head `key` carries head `value` instead.
    QHash<int, int> relabels;

    // Offset in the image of payload byte `index` of piece `piece` (1..14), or -1 when the byte is unused.
    static int imageOffset(int piece, int index);
    static QByteArray hex(const uint8_t *data, int length);

private:
    QByteArray answer(const uint8_t *host);
    void loadDefaults();

    QByteArray pending;
};
