#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Keeps user names and passwords out of every reason and log line that the programs make from an address or
// from libcurl's words.
//
// libcurl quotes an address it cannot read whole in its error text ("Unsupported proxy syntax in
// 'http://user:pa#ss@proxy:3128'"), takes a user name for the host where a '#' cuts an address short
// ("Could not resolve proxy: user"), and cuts its text at 255 bytes, inside a long password if need be. No
// rule for where an address ends in free text holds for all of these, so a text of libcurl's is judged
// whole: it is passed on only when it holds no '@' and no part of any user information the program knows
// of; otherwise it is left out (CurlTransfer::errorDetail()).
namespace Redaction {

// The parts of the user information of `address` ("scheme://user:password@host..." or
// "user:password@host...", up to its last '@') as a text may carry them: the whole, the user, the password,
// and the pieces an address parser cuts them into at ':', '#', '/', '?', '@' and blanks; each as written and
// percent-decoded. Empty when the address has none.
QStringList secretsOf(const QByteArray &address);

// The secrets of every proxy the environment names, read now: of every variable whose name ends in
// "_proxy" in any letter case (http_proxy, HTTPS_PROXY, ftp_proxy, all_proxy, ...), as libcurl reads them.
QStringList proxySecrets();

// Whether `text` may carry one of `secrets`: it holds an '@', or one of them in any letter case.
bool mayHoldSecret(const QString &text, const QStringList &secrets);

// `address` as a reason may show it: what stands between its scheme and its last '@' left out
// ("http://user:pa#ss@proxy:3128" shows as "http://proxy:3128").
QByteArray withoutUserInfo(const QByteArray &address);

} // namespace Redaction
