#include "HttpRules.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace HttpRules {

QString shown(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes.left(MaxShownBytes)) {
        const auto byte = uchar(c);
        if (c == '\r')
            text += QLatin1String("\\r");
        else if (c == '\n')
            text += QLatin1String("\\n");
        else if (byte < 0x20 || byte >= 0x7F)
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
        else
            text += QChar::fromLatin1(c);
    }
    if (bytes.size() > MaxShownBytes)
        text += QStringLiteral("...");
    return text;
}

namespace {

// ---- The grammar of a header line (RFC 9112, 5; RFC 9110, 5.1 and 5.5)

// A line without its end: CR LF, or LF alone (RFC 9112, 2.2).
QByteArray withoutEnd(const QByteArray &line)
{
    QByteArray text = line;
    if (text.endsWith('\n'))
        text.chop(1);
    if (text.endsWith('\r'))
        text.chop(1);
    return text;
}

bool isControl(char c)
{
    return (uchar(c) < 0x20 && c != '\t') || uchar(c) == 0x7F;
}

// The characters of a token (RFC 9110, 5.6.2).
bool isTokenCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || QByteArrayLiteral("!#$%&'*+-.^_`|~").contains(c);
}

struct LineRule
{
    bool (*breaks)(const QByteArray &text, Line where);
    UpdateFailure::Kind refusal;
};

// Each rule with the refusal of a line that breaks it, in order: the first rule a line breaks names it.
const LineRule LineRules[] = {
    // A field line folded onto the next (obs-fold, 5.2): a reader may join the two, or take the first alone,
    // as libcurl does when it frames the body (while its look-up of a field joins them).
    {[](const QByteArray &text, Line where) {
         return where == Line::Field && (text.startsWith(' ') || text.startsWith('\t'));
     },
     UpdateFailure::FoldedLine},
    // No control character but the tab, in a value (5.5) or the status line (4): a carriage return of its
    // own may end the line for one reader and not for another (2.2).
    {[](const QByteArray &text, Line) { return std::any_of(text.begin(), text.end(), isControl); },
     UpdateFailure::BadHeaderLine},
    // A field name is a token, directly followed by the colon (5.1): no blank or tab before the colon, which
    // a proxy removes and libcurl does not, so that each reads another field.
    {[](const QByteArray &text, Line where) {
         const qsizetype colon = text.indexOf(':');
         return where == Line::Field
                && (colon <= 0 || !std::all_of(text.begin(), text.begin() + colon, isTokenCharacter));
     },
     UpdateFailure::NotAField},
};

} // namespace

bool endsHeader(const QByteArray &line)
{
    return line == "\r\n" || line == "\n";
}

UpdateFailure lineFault(const QByteArray &line, Line where)
{
    if (endsHeader(line))
        return UpdateFailure();
    const QByteArray text = withoutEnd(line);
    for (const LineRule &rule : LineRules) {
        if (rule.breaks(text, where))
            return UpdateFailure(rule.refusal, {shown(text)});
    }
    return UpdateFailure();
}

namespace {

// ---- Where a body ends (RFC 9112, 6.1 and 6.3)

bool isDigits(const QByteArray &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

QByteArray withoutLeadingZeros(QByteArray number)
{
    while (number.size() > 1 && number.startsWith('0'))
        number.remove(0, 1);
    return number;
}

// The fields of a Framing, taken apart.
struct Fields
{
    const Framing &framing;
    QList<QByteArray> codings; // the codings the Transfer-Encoding fields name, in order, in lower case
    QList<QByteArray> lengths; // the elements of the Content-Length fields' lists (an empty one counts for nothing)

    explicit Fields(const Framing &f)
        : framing(f)
    {
        for (const QByteArray &coding : listElements(f.transferEncoding))
            codings << coding.toLower();
        lengths = listElements(f.contentLength);
    }

    bool encoded() const { return !framing.transferEncoding.isEmpty(); }
    bool hasLength() const { return !framing.contentLength.isEmpty(); }
    // The one number the lengths agree on, once the rules before it have held.
    qint64 announced() const { return withoutLeadingZeros(lengths.constFirst()).toLongLong(); }
};

// What the refusals name, as the server sent it.
QString transferEncodingSent(const Fields &f)
{
    return QStringLiteral("Transfer-Encoding: ") + shown(f.framing.transferEncoding.join(", "));
}

QString contentLengthSent(const Fields &f)
{
    return shown(f.framing.contentLength.join(", "));
}

QString bothSent(const Fields &f)
{
    return transferEncodingSent(f) + QStringLiteral("; Content-Length: ") + contentLengthSent(f);
}

bool lengthNotNumber(const Fields &f)
{
    return (f.lengths.isEmpty() && f.hasLength()) || !std::all_of(f.lengths.begin(), f.lengths.end(), isDigits);
}

// The first Content-Length field that holds something else than digits.
QString lengthNotNumberSent(const Fields &f)
{
    for (const QByteArray &value : f.framing.contentLength) {
        for (const QByteArray &element : value.split(',')) {
            if (!element.trimmed().isEmpty() && !isDigits(element.trimmed()))
                return shown(value);
        }
    }
    return contentLengthSent(f);
}

bool lengthsDisagree(const Fields &f)
{
    return std::any_of(f.lengths.begin(), f.lengths.end(), [&](const QByteArray &length) {
        return withoutLeadingZeros(length) != withoutLeadingZeros(f.lengths.constFirst());
    });
}

QString lengthsSent(const Fields &f)
{
    return shown(f.lengths.join(", "));
}

bool lengthTooLarge(const Fields &f)
{
    static const QByteArray Largest = QByteArray::number(std::numeric_limits<qint64>::max());
    const QByteArray number = withoutLeadingZeros(f.lengths.constFirst());
    return number.size() > Largest.size() || (number.size() == Largest.size() && number > Largest);
}

QString firstLengthSent(const Fields &f)
{
    return shown(f.lengths.constFirst());
}

struct FramingRule
{
    bool (*applies)(const Fields &);
    BodyEnd end;
    UpdateFailure::Kind refusal;    // why, when refused
    QString (*named)(const Fields &); // what the refusal names
};

// Each rule with its verdict, in order: the first rule that applies to an answer decides. libcurl takes one
// layer of chunks off however often "chunked" is named, reads chunks in an HTTP/1.0 answer, frames a body by
// its chunks where a Content-Length stands beside them, and by the last of several lengths, a list's first
// value, a value's leading digits, or by none at all when the value overflows.
const FramingRule FramingRules[] = {
    // HTTP/1.0 has no Transfer-Encoding: such an answer's framing is faulty, even with a Content-Length (6.1).
    {[](const Fields &f) { return f.encoded() && f.framing.version == 10; }, BodyEnd::Refused,
     UpdateFailure::TransferEncodingHttp10, transferEncodingSent},
    // Chunked is applied at most once (6.1), across all the fields together.
    {[](const Fields &f) { return f.codings.count(QByteArrayLiteral("chunked")) > 1; }, BodyEnd::Refused,
     UpdateFailure::ChunkedTwice, transferEncodingSent},
    // Where chunked is not the last coding (or no coding is named), only the connection's end ends the body (6.3).
    {[](const Fields &f) { return f.encoded() && f.codings.value(f.codings.size() - 1) != "chunked"; },
     BodyEnd::Refused, UpdateFailure::ChunkedNotLast, transferEncodingSent},
    // Any other coding before it: the request names none it would take (it sends no TE field).
    {[](const Fields &f) { return f.codings.size() > 1; }, BodyEnd::Refused, UpdateFailure::Coding, transferEncodingSent},
    // Transfer-Encoding beside a Content-Length "ought to be handled as an error" (6.3): a reader on the way
    // that frames by the length reads another body than libcurl, which frames by the chunks.
    {[](const Fields &f) { return f.encoded() && f.hasLength(); }, BodyEnd::Refused,
     UpdateFailure::LengthBesideChunked, bothSent},
    // Every Content-Length, and every element of a list in one, is a run of digits (6.3) ...
    {lengthNotNumber, BodyEnd::Refused, UpdateFailure::LengthNotNumber, lengthNotNumberSent},
    // ... all of them the same number ...
    {[](const Fields &f) { return !f.lengths.isEmpty() && lengthsDisagree(f); }, BodyEnd::Refused,
     UpdateFailure::LengthsDisagree, lengthsSent},
    // ... that 64 bits can hold.
    {[](const Fields &f) { return !f.lengths.isEmpty() && lengthTooLarge(f); }, BodyEnd::Refused,
     UpdateFailure::LengthTooLarge, firstLengthSent},
    // Transfer-Encoding, now one "chunked" and alone: the last chunk ends the body.
    {[](const Fields &f) { return f.encoded(); }, BodyEnd::LastChunk, UpdateFailure::None, nullptr},
    // The length frames the body, if libcurl reads it as that number too.
    {[](const Fields &f) { return !f.lengths.isEmpty() && f.framing.framedBy != f.announced(); }, BodyEnd::Refused,
     UpdateFailure::LengthNotNumber, contentLengthSent},
    {[](const Fields &f) { return !f.lengths.isEmpty(); }, BodyEnd::Length, UpdateFailure::None, nullptr},
    // Neither: the body ends with the connection (6.3).
    {[](const Fields &) { return true; }, BodyEnd::Connection, UpdateFailure::None, nullptr},
};

} // namespace

BodyVerdict bodyEnd(const Framing &framing)
{
    const Fields fields(framing);
    const FramingRule &rule = *std::find_if(std::begin(FramingRules), std::end(FramingRules),
                                            [&](const FramingRule &r) { return r.applies(fields); });
    BodyVerdict verdict;
    verdict.end = rule.end;
    if (rule.end == BodyEnd::Refused)
        verdict.refusal = UpdateFailure(rule.refusal, {rule.named(fields)});
    if (rule.end == BodyEnd::Length)
        verdict.length = framing.framedBy;
    return verdict;
}

QList<QByteArray> listElements(const QList<QByteArray> &values)
{
    QList<QByteArray> elements;
    for (const QByteArray &value : values) {
        for (const QByteArray &element : value.split(',')) {
            if (!element.trimmed().isEmpty())
                elements << element.trimmed();
        }
    }
    return elements;
}

bool isClearTarget(const QByteArray &target)
{
    return std::none_of(target.begin(), target.end(), [](char c) { return uchar(c) <= 0x20 || uchar(c) == 0x7F; });
}

// The first frame of an HTTP/2 server is its SETTINGS frame (RFC 9113, 3.4 and 6.5): a 9-byte frame header
// of type 4, no flags, stream 0, and a payload of 6 bytes a setting.
bool beginsLikeHttp2(const QByteArray &bytes)
{
    if (bytes.size() < Http2FrameHeaderBytes)
        return false;
    const auto at = [&](int i) { return uint(uchar(bytes.at(i))); };
    const uint payload = at(0) << 16 | at(1) << 8 | at(2);
    return at(3) == 0x04 && at(4) == 0 && (at(5) | at(6) | at(7) | at(8)) == 0 && payload % 6 == 0;
}

} // namespace HttpRules
