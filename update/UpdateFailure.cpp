/*
 * Turns a failure's kind and arguments into one line of text, in English or in the program's
 * language. english() and text() take the same path: sourceText() looks up the English template
 * for the kind, text() alone passes it through the translator, and filled() puts the arguments in.
 * Only the template is translated; the arguments appear as they were given. Their number and order
 * must fit the template, and nothing here checks that.
 */
#include "UpdateFailure.h"

#include <QCoreApplication>

namespace {

// One row of the table below. Rows are found by their kind and not by position, so their order is
// free and need not follow the enum; if a kind had two rows, the first would win.
struct FailureText
{
    UpdateFailure::Kind kind;
    // The English template, which also serves as the key for the translation. QT_TRANSLATE_NOOP
    // leaves the literal as it is and only marks it for Qt's translation tools, so changing a word
    // here changes the log and loses the existing translation until the translation files are
    // updated.
    const char *text;
};

// One line a kind; "%n" are filled from the failure's arguments in order.
constexpr FailureText Texts[] = {
    {UpdateFailure::None, ""},
    {UpdateFailure::Unreachable, QT_TRANSLATE_NOOP("UpdateFailure", "the server cannot be reached: %1")},
    {UpdateFailure::NoConnection, QT_TRANSLATE_NOOP("UpdateFailure", "no connection to the server could be made within %1 s")},
    {UpdateFailure::ProxyUnreachable, QT_TRANSLATE_NOOP("UpdateFailure", "the proxy %1 cannot be reached: %2")},
    {UpdateFailure::ProxyNoConnection, QT_TRANSLATE_NOOP("UpdateFailure", "no connection to the proxy %1 could be made within %2 s")},
    {UpdateFailure::ProxyNoTunnel, QT_TRANSLATE_NOOP("UpdateFailure", "the proxy %1 did not answer the request for a tunnel to the server: %2")},
    {UpdateFailure::ProxyRefused, QT_TRANSLATE_NOOP("UpdateFailure", "the proxy %1 refused the tunnel to the server: %2")},
    {UpdateFailure::ProxyStatus, QT_TRANSLATE_NOOP("UpdateFailure", "the proxy %1 or the server behind it answered with status %2")},
    {UpdateFailure::ProxyCut, QT_TRANSLATE_NOOP("UpdateFailure", "the connection through the proxy %1 ended before the server answered: %2")},
    {UpdateFailure::ProxyCertificate, QT_TRANSLATE_NOOP("UpdateFailure", "the certificate of the proxy %1 is not accepted: %2")},
    {UpdateFailure::ProxySecureChannel, QT_TRANSLATE_NOOP("UpdateFailure", "no secure connection to the proxy %1: %2")},
    {UpdateFailure::ProxyNotHttp, QT_TRANSLATE_NOOP("UpdateFailure", "the answer through the proxy %1 is not HTTP: %2")},
    {UpdateFailure::ProxyStall, QT_TRANSLATE_NOOP("UpdateFailure", "fewer than %1 bytes in %2 s from the proxy %3 or the server behind it")},
    {UpdateFailure::Certificate, QT_TRANSLATE_NOOP("UpdateFailure", "the server's certificate is not accepted: %1")},
    {UpdateFailure::SecureChannel, QT_TRANSLATE_NOOP("UpdateFailure", "no secure connection to the server: %1")},
    {UpdateFailure::Redirect, QT_TRANSLATE_NOOP("UpdateFailure", "refused redirection to %1")},
    {UpdateFailure::RedirectUnclear, QT_TRANSLATE_NOOP("UpdateFailure", "refused redirection: its target can be read more than one way: %1")},
    {UpdateFailure::RedirectionTooLarge, QT_TRANSLATE_NOOP("UpdateFailure", "the answer that redirects to the file is larger than %1 bytes")},
    {UpdateFailure::TooManyRedirects, QT_TRANSLATE_NOOP("UpdateFailure", "more than %1 redirections")},
    {UpdateFailure::Status, QT_TRANSLATE_NOOP("UpdateFailure", "the server answered with status %1")},
    {UpdateFailure::NotHttp, QT_TRANSLATE_NOOP("UpdateFailure", "the server's answer is not HTTP: %1")},
    {UpdateFailure::Http2, QT_TRANSLATE_NOOP("UpdateFailure", "the server answered in HTTP/2, though it was asked in HTTP/1.1")},
    {UpdateFailure::BadHeaderLine, QT_TRANSLATE_NOOP("UpdateFailure", "the answer's header holds a line with a control character: %1")},
    {UpdateFailure::FoldedLine, QT_TRANSLATE_NOOP("UpdateFailure", "the answer's header holds a field folded onto a second line, which readers take in different ways: %1")},
    {UpdateFailure::NotAField, QT_TRANSLATE_NOOP("UpdateFailure", "the answer's header holds a line that is no field name directly followed by a colon: %1")},
    {UpdateFailure::LengthNotNumber, QT_TRANSLATE_NOOP("UpdateFailure", "the server announces a length that is not a number: %1")},
    {UpdateFailure::LengthsDisagree, QT_TRANSLATE_NOOP("UpdateFailure", "the server announces lengths that disagree: %1")},
    {UpdateFailure::LengthTooLarge, QT_TRANSLATE_NOOP("UpdateFailure", "the server announces a length larger than 64 bits can hold: %1")},
    {UpdateFailure::TransferEncodingHttp10, QT_TRANSLATE_NOOP("UpdateFailure", "the server frames an HTTP/1.0 answer with Transfer-Encoding, which HTTP/1.0 does not have: %1")},
    {UpdateFailure::ChunkedTwice, QT_TRANSLATE_NOOP("UpdateFailure", "the answer is chunked more than once, which HTTP forbids: %1")},
    {UpdateFailure::ChunkedNotLast, QT_TRANSLATE_NOOP("UpdateFailure", "the answer's last transfer coding is not chunked, so its end is not known: %1")},
    {UpdateFailure::LengthBesideChunked, QT_TRANSLATE_NOOP("UpdateFailure", "the answer gives both a transfer coding and a length, which HTTP counts as an error: %1")},
    {UpdateFailure::Chunks, QT_TRANSLATE_NOOP("UpdateFailure", "the answer's chunk framing cannot be read: %1")},
    {UpdateFailure::Coding, QT_TRANSLATE_NOOP("UpdateFailure", "the answer is sent in a coding not asked for: %1")},
    {UpdateFailure::HeaderTooLarge, QT_TRANSLATE_NOOP("UpdateFailure", "the answer's header is larger than %1 bytes")},
    {UpdateFailure::TooLarge, QT_TRANSLATE_NOOP("UpdateFailure", "the answer is larger than %1 bytes")},
    {UpdateFailure::SizeWrong, QT_TRANSLATE_NOOP("UpdateFailure", "the answer is %1 bytes, not the %2 the update configuration gives")},
    {UpdateFailure::Cut, QT_TRANSLATE_NOOP("UpdateFailure", "the connection ended before the end of the answer: %1")},
    {UpdateFailure::NoEnd, QT_TRANSLATE_NOOP("UpdateFailure", "the server gave no length and the connection ended after %1 bytes: the answer may be cut off")},
    {UpdateFailure::Empty, QT_TRANSLATE_NOOP("UpdateFailure", "the server's answer is empty")},
    {UpdateFailure::Deadline, QT_TRANSLATE_NOOP("UpdateFailure", "no complete answer within %1 s")},
    {UpdateFailure::Stall, QT_TRANSLATE_NOOP("UpdateFailure", "fewer than %1 bytes in %2 s")},
    {UpdateFailure::Transfer, QT_TRANSLATE_NOOP("UpdateFailure", "the transfer failed: %1")},
    {UpdateFailure::Write, QT_TRANSLATE_NOOP("UpdateFailure", "cannot write %1: %2")},
    {UpdateFailure::NoTemporaryFile, QT_TRANSLATE_NOOP("UpdateFailure", "no file for the configuration in the temporary folder")},
    {UpdateFailure::NotXml, QT_TRANSLATE_NOOP("UpdateFailure", "the update configuration is not well-formed XML within its limits")},
    {UpdateFailure::BadVersion, QT_TRANSLATE_NOOP("UpdateFailure", "the version is not a whole number from 0 to 65535")},
    {UpdateFailure::BadSize, QT_TRANSLATE_NOOP("UpdateFailure", "the update configuration gives no size a firmware can have for %1")},
    {UpdateFailure::BadName, QT_TRANSLATE_NOOP("UpdateFailure", "refused firmware name from the server: %1")},
    {UpdateFailure::NoFolder, QT_TRANSLATE_NOOP("UpdateFailure", "cannot make %1")},
    {UpdateFailure::FileOpen, QT_TRANSLATE_NOOP("UpdateFailure", "cannot write in %1: %2")},
    {UpdateFailure::Store, QT_TRANSLATE_NOOP("UpdateFailure", "cannot store %1: %2")},
};

// The result points to a string literal: it lives as long as the program and must not be freed.
const char *sourceText(UpdateFailure::Kind kind)
{
    for (const FailureText &entry : Texts) {
        if (entry.kind == kind)
            return entry.text;
    }
    // Reached by a kind without a row. The compiler does not report a kind added to the enum but
    // forgotten in the table, so add both together.
    return "";
}

// In one pass, so that a "%2" inside the first argument (an address, libcurl's words) stays as it is.
QString filled(const QString &text, const QStringList &args)
{
    // The number of arguments decides, not the number of markers in the template. With one
    // argument too few a marker stays visible: Write given only the path "a.xml" reads "cannot
    // write a.xml: %2".
    switch (args.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(args.at(0));
    // With the path "a%2b" and the error "full", Write gives "cannot write a%2b: full" here; with
    // chained arg() calls the second would also replace the "%2" in the path.
    case 2:
        return text.arg(args.at(0), args.at(1));
    // Takes three arguments; a fourth would be ignored. ProxyStall is the template that uses
    // three, with the proxy last: "1", "30" and "p" give "fewer than 1 bytes in 30 s from the
    // proxy p or the server behind it".
    default:
        return text.arg(args.at(0), args.at(1), args.at(2));
    }
}

} // namespace

// Does not depend on the installed translators, so log lines read the same in every program
// language. UpdateCheck::fail() logs this form.
QString UpdateFailure::english() const
{
    return filled(QString::fromLatin1(sourceText(kind)), args);
}

QString UpdateFailure::text() const
{
    // The context must be the same "UpdateFailure" that the table's marks carry, or the lookup
    // finds no translation. Qt then returns the English source text, and the arguments are still
    // filled in.
    return filled(QCoreApplication::translate("UpdateFailure", sourceText(kind)), args);
}
