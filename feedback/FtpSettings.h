#pragma once

#include <QCoreApplication>
#include <QString>

// The feedback server and its account, read from "feedback.ini" beside the program, group "[Ftp]":
//   Server   host name or address of the feedback FTP server
//   Port     its control port, 21 when not set
//   User     user name of the account (an upload-only account)
//   Password its password
// Each key stands on a line of its own as Key=value. The value is the rest of the line after the first
// "=", exactly as written: blanks, quotes, "," ";" "\" "#" and "=" are part of it and nothing is unescaped
// (blanks around Server and Port are dropped). The file is UTF-8 text; lines that start with ";" or "#"
// are comments, and every other group and key is left alone, so the file stays an ordinary INI file.
// Nothing of the account is built into the program. The password is never logged or shown.
// Only a regular file of at most MaxFileBytes is read; anything else (a larger file, a directory, a FIFO, a
// device) is a read problem that names the file and the reason, and nothing of it is used. The problems are
// translated (context "FtpSettings"): the user reads them in a notice.
// True when `s` holds CR, LF or NUL: sent in an FTP command, the rest would be read as a command of its own.
bool holdsLineBreak(const QString &s);

struct FtpSettings
{
    Q_DECLARE_TR_FUNCTIONS(FtpSettings)

public:
    // libcurl builds each FTP command in a buffer of 64 KiB: "USER " + name + CR LF and the closing NUL must
    // fit, so it sends a user name of at most 65,528 bytes (UTF-8); the same holds for PASS and the password.
    // A longer value fails in libcurl as "Out of memory" after connecting, with nothing of the account sent.
    static constexpr qsizetype MaxAccountBytes = 65528;
    // Far above any real account file, yet room for the longest account libcurl sends, with comments. A file
    // of this size is read in well under a millisecond.
    static constexpr qint64 MaxFileBytes = 256 * 1024;

    QString server;
    int port = 21;
    bool portValid = true;
    QString user;
    QString password;
    // Whether the file has a User and a Password line (an empty value is an empty value, as written).
    bool userSet = false;
    bool passwordSet = false;
    // False when the User or Password line is not UTF-8 text: read anyway, it would not be the account.
    bool userReadable = true;
    bool passwordReadable = true;
    // Why the file could not be read although it exists (no regular file, too large, no permission), or an
    // empty text.
    QString readProblem;
    // The file they were read from, named in full in the problems: the user is told where to mend them.
    QString file;

    // application directory + "/feedback.ini"
    static QString defaultFile();
    static FtpSettings load(const QString &iniFile);

    // Why no connection can be made with these settings (the file cannot be read, no server, a bad port),
    // or an empty text when one can.
    QString connectProblem() const;
    // Why the account cannot be sent to the server as written (not set, longer than libcurl sends, or a line
    // break that would end the FTP command early and let the rest be read as a command of its own), or an
    // empty text. Never names the values.
    QString accountProblem() const;
};
