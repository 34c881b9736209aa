/*
 * Composes each address from one root. The version file's address is the exception that can
 * change: it sits in a static that setVersionFile overwrites and later versionFile calls read.
 */
#include "shell/webaddresses.h"

namespace {

const QString siteRoot = QStringLiteral("https://kolvarine.invalid/");

QUrl &versionFileAddress()
{
    static QUrl address(siteRoot + QStringLiteral("version/KolvarineVersion.xml"));
    return address;
}

} // namespace

namespace WebAddresses {

QUrl versionFile()
{
    return versionFileAddress();
}

void setVersionFile(const QUrl &url)
{
    versionFileAddress() = url;
}

QUrl handbook(bool japanese)
{
    return QUrl(siteRoot + (japanese ? QStringLiteral("handbook/ja/") : QStringLiteral("handbook/en/")));
}

QUrl downloadPage()
{
    return QUrl(siteRoot + QStringLiteral("download/"));
}

QUrl site()
{
    return QUrl(siteRoot);
}

} // namespace WebAddresses
