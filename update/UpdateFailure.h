#pragma once

#include <QString>
#include <QStringList>

// Why an update check or a firmware download failed: a kind and what fills its text (a size, an address,
// libcurl's own words). The log and the tests read it in English, the firmware dialog shows it in the
// program's language; both come from one table of texts.
struct UpdateFailure
{
    enum Kind {
        None,             // no failure
        // Fetching (HttpGet)
        Unreachable,      // the server's name was not found, or it could not be connected to
        NoConnection,     // no connection to the server came about within the time allowed
        // A proxy's own failures; each names the proxy first, then what it did.
        ProxyUnreachable, // the proxy's name was not found, or it could not be connected to
        ProxyNoConnection, // no connection to the proxy came about within the time allowed
        ProxyNoTunnel,    // the proxy ended the connection, or gave no HTTP answer, when asked for a tunnel
        ProxyRefused,     // the proxy would not open a tunnel to the server
        ProxyStatus,      // a request the proxy carried was answered with another status than 200 or a redirection's
        ProxyCut,         // the connection through the proxy ended before the server's answer began
        ProxyCertificate, // an https proxy's certificate was not accepted
        ProxySecureChannel, // the secure connection to an https proxy could not be set up
        ProxyNotHttp,     // the answer to a request the proxy carried has no status line
        ProxyStall,       // too few bytes within the time allowed, through a proxy that carried the request
        Certificate,      // the server's certificate was not accepted (self-signed, another host, expired)
        SecureChannel,    // the secure connection could not be set up
        Redirect,         // a redirection that is not followed: another scheme, or from https to http
        RedirectUnclear,  // a redirection whose target could be read more than one way
        RedirectionTooLarge, // a redirection's own answer goes beyond the bytes allowed for it
        TooManyRedirects,
        Status,           // the server answered with another status than the file's (200) or a redirection's
        NotHttp,          // the server's answer is no HTTP
        Http2,            // the server answered in HTTP/2, though the request was made in HTTP/1.1
        BadHeaderLine,    // a header line holds a control character: readers would differ on it
        FoldedLine,       // a field line is folded onto the next: readers would differ on it
        NotAField,        // a header line is no field name directly followed by a colon: readers would differ on it
        LengthNotNumber,  // a length the server announces is not a number
        LengthsDisagree,  // the lengths the server announces are not one number
        LengthTooLarge,   // a length the server announces does not fit in 64 bits
        TransferEncodingHttp10, // an HTTP/1.0 answer is framed with Transfer-Encoding, which HTTP/1.0 does not have
        ChunkedTwice,     // the answer is chunked more than once
        ChunkedNotLast,   // the answer's last transfer coding is not chunked: only the connection's end would end it
        LengthBesideChunked, // the answer is framed by both Transfer-Encoding and Content-Length
        Chunks,           // the answer's chunk framing cannot be read
        Coding,           // the answer is compressed or otherwise coded though not asked to be
        HeaderTooLarge,
        TooLarge,         // the answer goes beyond the bytes allowed
        SizeWrong,        // the answer is not the size the caller knows it has
        Cut,              // the connection ended before the end the server announced
        NoEnd,            // the server gave no end and the connection ended: the answer may be cut off
        Empty,            // the server sent nothing
        Deadline,         // no complete answer within the time allowed
        Stall,            // too few bytes within the time allowed
        Transfer,         // any other failure of the transfer, in libcurl's words
        // Storing and reading (UpdateCheck, FirmwareDownload)
        Write,            // the file the answer goes into cannot be written
        NoTemporaryFile,
        NotXml,
        BadVersion,
        BadSize,          // the configuration gives no size a firmware can have
        BadName,          // the configuration gives a firmware name that is no plain file name
        NoFolder,
        FileOpen,
        Store,            // the finished download cannot be put in place
    };

    Kind kind = None;
    QStringList args; // at most three

    UpdateFailure() = default;
    UpdateFailure(Kind k, QStringList a = {})
        : kind(k)
        , args(std::move(a))
    {
    }

    bool failed() const { return kind != None; }
    // For the log and the tests.
    QString english() const;
    // For the user, in the program's language.
    QString text() const;
    // A failure of the network that says nothing about the server (no connection at all): logged at
    // debug level, since the update page checks at every visit. Every other failure is a warning.
    bool isOffline() const { return kind == Unreachable || kind == NoConnection; }
};
