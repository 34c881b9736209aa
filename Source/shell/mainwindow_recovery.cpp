#include "shell/mainwindow.h"

#include "io/scorefile.h"
#include "score.h"
#include "shell/dialogopenautosave.h"
#include "model/prompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>

namespace {

QStringList autoSaveCopies(const QFileInfoList &entries)
{
    QStringList copies;
    for (const QFileInfo &entry : entries) {
        if (entry.absoluteFilePath().endsWith(QLatin1String(".vtcx")))
            copies.append(entry.absoluteFilePath());
    }
    return copies;
}

} // namespace

void MainWindow::openAutoSavedFile()
{
    const QDir folder(autoSaveFolder());
    // The lock lives in the folder as a hidden file, so it is never listed as a copy.
    if (!folder.mkpath(QStringLiteral(".")))
        return;
    auto lock = std::make_unique<QLockFile>(folder.filePath(QStringLiteral(".kolvarine.lock")));
    // Held for the whole run: only a dead holder's lock is taken over, never a running one's.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return;
    autoSaveLock = std::move(lock);

    const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    if (entries.isEmpty())
        return;
    QApplication::beep();
    DialogOpenAutoSave dialog(nullptr);
    const int answer = Prompter::instance()->dialog(&dialog);
    const QStringList copies = autoSaveCopies(entries);
    if (answer == QDialog::Accepted) {
        for (const QString &path : copies) {
            const int before = windowList.size();
            openFile2(path);
            if (windowList.size() > before)
                curScore()->setScoreModified(true);
        }
    } else if (answer == DialogOpenAutoSave::DeleteCopies) {
        for (const QString &path : copies)
            QFile::remove(path);
    }
}
