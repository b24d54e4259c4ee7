#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

// Opens a file named by the user or the installation for reading, without ever waiting: only a regular file
// is opened. The kind is looked at before the file is opened (opening a FIFO waits for a writer, opening a
// device may act on it), and again on the opened descriptor, which is opened without waiting, so that a file
// swapped for something else in between is refused as well. The reasons are translated (context
// "RegularFile"): they end up in notices the user reads.
class RegularFile
{
    Q_DECLARE_TR_FUNCTIONS(RegularFile)

public:
    // Why a file is not opened, as a number that a helper program which opens it for the feedback program
    // can end with, and that reason() puts into words. Where the system refused, SystemError plus its error
    // number (which is below 128).
    enum Refusal {
        Opened = 0,
        NoSuchFile = 10,
        Directory,
        Fifo,
        Device,
        Socket,
        NotRegular,
        TooLarge,
        LinkToNothing,
        SystemError = 64,
    };

    // The descriptor of `path`, open for reading, when it is a regular file of at most `maxBytes`; the
    // caller closes it. Otherwise -1, with why in `refusal`.
    static int open(const QString &path, qint64 maxBytes, int &refusal);
    // As above, with the reason in `why` ("it is a FIFO, not a regular file", "it is larger than 262144
    // bytes", "it links to /x, which is missing", the system's text), or an empty `why` when there is no
    // such file at all.
    static int open(const QString &path, qint64 maxBytes, QString &why);
    // The whole content of `path`, opened as open() does, when it is a regular file of at most `maxBytes`.
    // At most maxBytes + 1 bytes are read, so that a file that grows after it was looked at is refused too.
    // False with the reason in `why` (empty when there is no such file).
    static bool read(const QString &path, qint64 maxBytes, QByteArray &content, QString &why);
    // The reason a regular file of `size` bytes is refused under `maxBytes`, or an empty text.
    static QString sizeRefusal(qint64 size, qint64 maxBytes);
    // A refusal of open() in words, for `path` opened with `maxBytes`; empty for NoSuchFile and Opened.
    static QString reason(int refusal, const QString &path, qint64 maxBytes);
};
