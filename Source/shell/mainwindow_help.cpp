/*
 * Looks up the latest program version on the web and opens the handbook and the about dialog.
 * doDownload() sends the request and returns at once; replyFinished() deals with the answer, keeps
 * the version in latestVersion and may bring up about(), which shows it beside the running
 * version.
 */
#include "shell/mainwindow.h"

#include "shell/dialogabout.h"
#include "model/prompter.h"
#include "shell/webaddresses.h"
#include "ui_mainwindow.h"

#include <QDate>
#include <QDesktopServices>
#include <QDomDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSettings>

namespace {

// A version is a short run of letters, digits and dots; anything else in the version file
// (markup, a page of the web server's own) counts as no version at all.
QString versionFromText(const QString &text)
{
    // "2.4.1" passes; "2.4 beta" fails for its space, and so does a text of 21 characters.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9.]{1,20}$"));
    return pattern.match(text).hasMatch() ? text : QString();
}

} // namespace

void MainWindow::doDownload()
{
    const QUrl address = WebAddresses::versionFile();
    // An empty address means that no version check is made.
    if (address.isEmpty())
        return;
    networkManager->get(QNetworkRequest(address));
}

void MainWindow::replyFinished(QNetworkReply *reply)
{
    if (reply->error() == QNetworkReply::NoError) {
        QDomDocument document;
        document.setContent(QString::fromUtf8(reply->readAll()));
        // If the answer is not XML or lacks this element, the text is empty and so is the version.
        latestVersion = versionFromText(document.firstChildElement(QStringLiteral("kolvarine-version")).text());
        const QString today = QDate::currentDate().toString();
        QSettings settings(QStringLiteral("harrowvale"), QStringLiteral("Kolvarine_Main"));
        // The stored date limits the notice to one a day, however often the program starts.
        if (programVersion != latestVersion && settings.value(QStringLiteral("lastrundate")).toString() != today)
            about();
        settings.setValue(QStringLiteral("lastrundate"), today);
    }
    // Runs after an error too. The reply may still be sending the signal that led here, so it is
    // not deleted directly.
    reply->deleteLater();
}

void MainWindow::help()
{
    QDesktopServices::openUrl(WebAddresses::handbook(ui->actionJapanese->isChecked()));
}

void MainWindow::about()
{
    DialogAbout dialog(programVersion, buildDate, latestVersion, nullptr);
    Prompter::instance()->dialog(&dialog);
}
