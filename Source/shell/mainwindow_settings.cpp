#include "shell/mainwindow.h"

#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

namespace {

// Our texts from the resources, and Qt's own (file dialogs, standard buttons) from Qt's
// translations beside it; without the latter those few texts stay English.
void installLanguage(QTranslator *own, QTranslator *qt, const QString &ours, const QString &qtName)
{
    (void)own->load(ours);
    QCoreApplication::installTranslator(own);
    if (qt->load(qtName, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        QCoreApplication::removeTranslator(qt);
}

} // namespace

void MainWindow::readSettings()
{
    QSettings settings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Main"));
    restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    // A value this program never writes (a damaged or foreign store) falls back to English
    // rather than leaving the form's Japanese check mark to be written back.
    switch (settings.value(QStringLiteral("language"), 0).toInt()) {
    case 2: langJapanese(); break;
    case 3: langChinese(); break;
    default: langEnglish(); break;
    }
    ui->actionNavigator->setChecked(settings.value(QStringLiteral("navigator"), true).toBool());
    recentFiles = settings.value(QStringLiteral("recentFiles")).toStringList();
    updateRecentFileActions();
    const QString museScore = settings.value(QStringLiteral("musescoreversion")).toString();
    if (!museScore.isEmpty())
        msPluginVersion = museScore;
}

void MainWindow::writeSettings()
{
    QSettings settings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Main"));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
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

void MainWindow::langEnglish()
{
    ui->actionEnglish->setChecked(true);
    ui->actionJapanese->setChecked(false);
    ui->actionChinese->setChecked(false);
    // The English texts are the program's own; the translation gives only the forms of a
    // count ("1 note", "2 notes").
    (void)translator->load(QStringLiteral(":/languages/kolvarine_en"));
    QCoreApplication::installTranslator(translator);
    QCoreApplication::removeTranslator(qtTranslator);
    retranslateUiAll();
}

void MainWindow::langJapanese()
{
    ui->actionEnglish->setChecked(false);
    ui->actionJapanese->setChecked(true);
    ui->actionChinese->setChecked(false);
    installLanguage(translator, qtTranslator, QStringLiteral(":/languages/kolvarine_ja"), QStringLiteral("qtbase_ja"));
    retranslateUiAll();
}

void MainWindow::langChinese()
{
    ui->actionEnglish->setChecked(false);
    ui->actionJapanese->setChecked(false);
    ui->actionChinese->setChecked(true);
    installLanguage(translator, qtTranslator, QStringLiteral(":/languages/kolvarine_zh"),
                    QStringLiteral("qtbase_zh_CN"));
    retranslateUiAll();
}
