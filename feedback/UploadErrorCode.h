#pragma once

#include <QtGlobal>

// Why a feedback upload failed, as carried by RvFtpObject::uploadError(qint8).
namespace UploadErrorCode {
enum Value : qint8 {
    Connect = 1,   // the connection to the server failed
    Login = 2,     // the server refused the account
    Put = 3,       // a file could not be stored (also: a local file vanished, changed or cannot be read)
    Mkdir = 4,     // the upload's directory could not be created
    Timeout = 100, // the watchdog saw no activity for more than 40 ticks
};
}
