#ifndef WEBADDRESSES_H
#define WEBADDRESSES_H

#include <QUrl>

// The program's addresses on the web, kept in one place. Until the program has a site they
// lie under the reserved name kolvarine.invalid, which never resolves.
namespace WebAddresses {

// The small XML file naming the latest published version; empty means no request at all.
QUrl versionFile();
void setVersionFile(const QUrl &url);
QUrl handbook(bool japanese);
QUrl downloadPage();
QUrl site();

} // namespace WebAddresses

#endif
