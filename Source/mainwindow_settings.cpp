/*
 * Keeps the main window's state between runs in one QSettings store. Reading and writing must
 * agree on the store's names, the keys and the language codes. Keys that were never written fall
 * back to defaults on reading.
 */
#include "mainwindow.h"

#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QSettings>

void MainWindow::readSettings()
{
    QSettings settings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Main"));
    // On a first run the array is empty and restoreGeometry leaves the window as it is.
    restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    // A missing key gives 0, hence English; a stored 1 matches no case and changes nothing.
    switch (settings.value(QStringLiteral("language"), 0).toInt()) {
    case 0: langEnglish(); break;
    case 2: langJapanese(); break;
    case 3: langChinese(); break;
    default: break;
    }
    ui->actionNavigator->setChecked(settings.value(QStringLiteral("navigator"), true).toBool());
    recentFiles = settings.value(QStringLiteral("recentFiles")).toStringList();
    updateRecentFileActions();
    const QString museScore = settings.value(QStringLiteral("musescoreversion")).toString();
    // An empty entry must not overwrite the version already held.
    if (!museScore.isEmpty())
        msPluginVersion = museScore;
}

void MainWindow::writeSettings()
{
    QSettings settings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Main"));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    // With none of the three checked, the code stored earlier stays.
    if (ui->actionEnglish->isChecked())
        settings.setValue(QStringLiteral("language"), 0);
    else if (ui->actionJapanese->isChecked())
        settings.setValue(QStringLiteral("language"), 2);
    else if (ui->actionChinese->isChecked())
        settings.setValue(QStringLiteral("language"), 3);
    settings.setValue(QStringLiteral("navigator"), ui->actionNavigator->isChecked());
    settings.setValue(QStringLiteral("recentFiles"), recentFiles);
    settings.setValue(QStringLiteral("applicationpath"), QCoreApplication::applicationDirPath());
    settings.setValue(QStringLiteral("programversion"), programVersion);
    settings.setValue(QStringLiteral("musescoreversion"), msPluginVersion);
}
