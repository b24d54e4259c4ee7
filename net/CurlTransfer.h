#pragma once

#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <curl/curl.h>

// Drives one libcurl easy handle through a multi handle of its own, on the thread that calls perform(): a
// worker thread, never the GUI thread. Both programs fetch and send through it, the update check and the
// firmware download over HTTP, the feedback upload over FTP; what they ask of libcurl is set on handle()
// with CurlOptions.
//
// - Every transfer has no signals, no verbose output, an error buffer and sockets of its own opening, so
//   that abort() can reach them; a running name lookup is never waited for when the transfer ends
//   (CURLOPT_QUICK_EXIT): libcurl's lookup thread ends on its own later.
// - Several transfers may run one after another on the same handles; the multi handle keeps the
//   connection between them.
// - abort() may be called from any thread and returns at once. It wakes the running transfer, whatever it
//   waits for (the server's name, the connection, an answer), which then ends at once, and shuts the
//   sockets down. An aborted transfer stays aborted: every later perform() ends at once.
// - libcurl's own words about a failure are passed on only where they can hold no user name or password
//   (Redaction): neither one of a proxy the environment names, nor one the transfer was given.
class CurlTransfer
{
public:
    // What a transfer ended with: libcurl's result of the transfer, or a failure of the multi interface.
    struct Outcome
    {
        CURLcode code = CURLE_OK;
        CURLMcode multiCode = CURLM_OK;
        bool ok() const { return code == CURLE_OK && multiCode == CURLM_OK; }
    };

    CurlTransfer() = default;
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer &) = delete;
    CurlTransfer &operator=(const CurlTransfer &) = delete;

    // Starts libcurl once in the process; the first call does it, and a failure is logged once. Call it
    // from the GUI thread before the first transfer of a worker. libcurl is cleaned up when the process
    // exits.
    static void initLibrary();

    // Makes the handles and sets the options every transfer has. An empty text when it succeeded,
    // otherwise why not (nothing can be sent then).
    QString open();
    bool isOpen() const { return curl != nullptr; }
    // Lets go of the handles. A connection still up is closed politely: FTP says QUIT first.
    void close();
    CURL *handle() const { return curl; }

    // Runs one transfer with the options set on handle() until it ends or is aborted.
    Outcome perform();

    // Thread-safe: stops the running transfer at once, and every later one.
    void abort();
    bool isAborted() const { return aborted; }

    // User names and passwords that the transfer gives libcurl besides the environment's proxies (an
    // account's, an address's): no text of libcurl's that may hold one of them is passed on.
    void setSecrets(const QStringList &values) { secrets = values; }

    // libcurl's own text of a failed transfer, with the detail it gave where that may be shown.
    QString errorText(const Outcome &outcome) const;
    // The detail libcurl gave for the last transfer; an empty text when it gave none, or when it may hold a
    // user name or a password (it holds an '@' or one of them, or it may have been cut short).
    QString errorDetail() const;
    // Whether libcurl's detail for the last transfer holds `words`: to tell apart failures that share a
    // code. The detail itself is not shown.
    bool errorDetailHolds(const char *words) const;

private:
    static curl_socket_t openSocket(void *self, curlsocktype purpose, struct curl_sockaddr *address);
    static int closeSocket(void *self, curl_socket_t socket);
    // How long the next wait for the network may last at most (libcurl's timers may end it earlier).
    int waitBound() const;

    CURL *curl = nullptr;
    // Guarded by socketsMutex where abort() reads it.
    CURLM *multi = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::atomic<bool> aborted{false};
    QStringList secrets;
    QMutex socketsMutex;
    QSet<curl_socket_t> sockets;
};
