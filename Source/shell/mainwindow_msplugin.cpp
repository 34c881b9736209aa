#include "shell/mainwindow.h"

#include "io/xmlsave.h"
#include "shell/dialogmsplugin.h"
#include "model/prompter.h"

#include <QDir>
#include <QFile>

// The two MuseScore 3 plug-ins that carry scores between MuseScore and the program through
// two files in the home folder, written with the home folder filled in.
namespace {

const QString placeholder = QStringLiteral("YourHomeDirectory");

// The placeholder stands inside a JavaScript string, so the path is written as one.
QString javaScriptString(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return text;
}

bool readPlugin(const QString &name, QString *text)
{
    QFile file(QStringLiteral(":/musescoreplugin/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *text = QString::fromUtf8(file.readAll()).replace(placeholder, javaScriptString(QDir::homePath() + QLatin1Char('/')));
    return true;
}

// False, with the warning titled `title` shown, when the file cannot be written whole.
bool writePlugin(QWidget *parent, const QString &path, const QString &text, const QString &title)
{
    QString error;
    if (writeFileWhole(path, text.toUtf8(), &error))
        return true;
    Prompter::instance()->message(parent, Prompter::Icon::Warning, title,
                                  MainWindow::tr("Can't write file (%1)!:\n%2.").arg(path, error));
    return false;
}

} // namespace

void MainWindow::generateMuseScorePlugin()
{
    dialogMSPlugin->setFolderText();
    Prompter::instance()->dialog(dialogMSPlugin);
}

void MainWindow::msplugin()
{
    QString exportText;
    QString importText;
    if (!readPlugin(QStringLiteral("ExportMusicXMLtoKolvarine_MS3.qml"), &exportText)
        || !readPlugin(QStringLiteral("ImportMusicXMLfromKolvarine_MS3.qml"), &importText))
        return;
    const QString folder = dialogMSPlugin->pluginPath();
    if (folder.isEmpty() || !QDir(folder).exists()) {
        Prompter::instance()->message(
            this, Prompter::Icon::Warning, tr("Setup MuseScore plugins"),
            tr("Plugin folder %1 does not exist.\n\nIf MuseScore has not been installed yet, install it and "
               "retry.\n\nIf installed already, check MuseScore's plugin folder path (name)\nby 'Preferences' > "
               "'General' > 'Folder' > 'Plugin Folder' on MuseScore.")
                .arg(folder));
        return;
    }
    // A folder that cannot be made shows as a file that cannot be written.
    QDir(folder).mkdir(QStringLiteral("Kolvarine"));
    const QString target = folder + QStringLiteral("/Kolvarine/");
    if (!writePlugin(this, target + QStringLiteral("ExportMusicXMLtoKolvarine.qml"), exportText,
                     tr("Setup MuseScore plugins"))
        || !writePlugin(this, target + QStringLiteral("ImportMusicXMLfromKolvarine.qml"), importText,
                        tr("Setup MuseScore plugin")))
        return;
    Prompter::instance()->message(this, Prompter::Icon::Information, tr("Generate MuseScore Plugin Files"),
                                  tr("Plugin files successfully generated.\nPlease activate following two plugins "
                                     "(if not yet activated) \non MuseScore (using Plugin Manager)!\n\nImport "
                                     "MusicXML from Kolvarine\nExport MusiXML to Kolvarine"));
    msPluginVersion = dialogMSPlugin->museScoreVersion();
}
