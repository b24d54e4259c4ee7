#include "Redaction.h"

#include <QProcessEnvironment>
#include <QRegularExpression>

namespace Redaction {

namespace {

// Where the user information of `address` begins: after its scheme and "://", if it has a scheme (one that
// a password cannot pose as: "pa://ss@host" has none), else at its start.
qsizetype userInfoStart(const QByteArray &address, qsizetype end)
{
    static const QRegularExpression Scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    const QRegularExpressionMatch match = Scheme.match(QString::fromLatin1(address.left(end)));
    return match.hasMatch() ? match.capturedLength() : 0;
}

} // namespace

QStringList secretsOf(const QByteArray &address)
{
    const qsizetype at = address.lastIndexOf('@');
    if (at < 0)
        return {};
    const qsizetype start = userInfoStart(address, at);
    const QByteArray info = address.mid(start, at - start);
    QList<QByteArray> parts{info};
    const qsizetype colon = info.indexOf(':');
    if (colon >= 0)
        parts << info.left(colon) << info.mid(colon + 1);
    QByteArray piece;
    for (const char c : info + ':') {
        if (QByteArrayLiteral(":#/?@ \t").contains(c)) {
            parts << piece;
            piece.clear();
        } else {
            piece += c;
        }
    }
    QStringList secrets;
    for (const QByteArray &part : std::as_const(parts)) {
        if (part.isEmpty())
            continue;
        secrets << QString::fromUtf8(part) << QString::fromUtf8(QByteArray::fromPercentEncoding(part));
    }
    secrets.removeDuplicates();
    return secrets;
}

QStringList proxySecrets()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList secrets;
    for (const QString &name : environment.keys()) {
        if (name.endsWith(QLatin1String("_proxy"), Qt::CaseInsensitive))
            secrets << secretsOf(environment.value(name).toUtf8());
    }
    secrets.removeDuplicates();
    return secrets;
}

bool mayHoldSecret(const QString &text, const QStringList &secrets)
{
    if (text.contains(QLatin1Char('@')))
        return true;
    for (const QString &secret : secrets) {
        if (!secret.isEmpty() && text.contains(secret, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QByteArray withoutUserInfo(const QByteArray &address)
{
    const qsizetype at = address.lastIndexOf('@');
    if (at < 0)
        return address;
    return address.left(userInfoStart(address, at)) + address.mid(at + 1);
}

} // namespace Redaction
