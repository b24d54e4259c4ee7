#pragma once

#include "UpdateFailure.h"

#include <QByteArray>
#include <QList>
#include <QString>

// HTTP's rules for an answer, as the update client holds libcurl's reading of it to them: pure functions of
// what libcurl read (the header lines it hands over as they came, the fields it parsed, the version of the
// status line), with no transfer of their own (HttpGet runs the transfer and asks them).
//
// Two tables: the grammar of a header line (RFC 9112, 5), and where an answer's body ends (RFC 9112, 6.1 and
// 6.3). libcurl is more lenient than both: it reads a field whose name is followed by a blank, or one folded
// onto a second line, one way when it frames the body and another way when it looks a field up, and frames a
// body by fields that disagree. A proxy or a cache on the way may read such an answer otherwise again, so
// an answer that breaks a rule is refused rather than read libcurl's way.
namespace HttpRules {

// Bytes from the server as a reason shows them: control characters and bytes beyond ASCII written out
// ("\r", "\x85"), and at most MaxShownBytes of them.
constexpr int MaxShownBytes = 100;
QString shown(const QByteArray &bytes);

// ---- The grammar of a header line

// Where a line stands in an answer's header: first (the status line), or after it (a field line).
enum class Line { Status, Field };

// Whether `line`, one line as libcurl hands it over, is the empty line that ends a header.
bool endsHeader(const QByteArray &line);

// The refusal of a header line that breaks the grammar, naming the line; no failure when the line is sound
// or ends the header (an empty line). `line` is one line as libcurl hands it over, with its end (CR LF, or
// LF alone).
UpdateFailure lineFault(const QByteArray &line, Line where);

// ---- Where a body ends

// What libcurl has read of an answer's header that says where its body ends.
struct Framing
{
    int version = 11;                   // of the status line: 10 for HTTP/1.0, 11 for HTTP/1.1
    QList<QByteArray> transferEncoding; // every Transfer-Encoding field's value, in order
    QList<QByteArray> contentLength;    // every Content-Length field's value, in order
    qint64 framedBy = -1;               // the length libcurl frames the body by; -1: none
};

enum class BodyEnd {
    Refused,    // nowhere that every reader on the way would agree on: the answer is refused
    LastChunk,  // at its last chunk
    Length,     // after its Content-Length, by which libcurl frames it too
    Connection, // only where the connection ends
};

struct BodyVerdict
{
    BodyEnd end = BodyEnd::Refused;
    qint64 length = -1;    // with BodyEnd::Length: the body's length
    UpdateFailure refusal; // with BodyEnd::Refused: why, naming what the server sent
};

// Where the body of an answer whose header libcurl has read as `framing` ends.
BodyVerdict bodyEnd(const Framing &framing);

// ---- Other readings

// The elements of a field's comma-separated lists, over all its lines, trimmed; empty ones count for nothing
// (RFC 9110, 5.6.1).
QList<QByteArray> listElements(const QList<QByteArray> &values);

// Whether a redirection's target, as libcurl stores the one Location field, reads one way only: no blank
// and no control character in it (libcurl encodes a blank in a target it follows; another reader may end the
// target there).
bool isClearTarget(const QByteArray &target);

// Whether an answer without a status line begins as an HTTP/2 server's first frame does. It needs the first
// Http2FrameHeaderBytes bytes to tell.
constexpr int Http2FrameHeaderBytes = 9;
bool beginsLikeHttp2(const QByteArray &bytes);

} // namespace HttpRules
