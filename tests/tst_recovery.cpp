#include "testsupport.h"

#include "io/scorefile.h"
#include "score.h"
#include "shell/dialogopenautosave.h"
#include "shell/mainwindow.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

QString folder()
{
    return autoSaveFolder();
}

QString put(const QString &name, const QString &fixture)
{
    QDir().mkpath(folder());
    const QString target = folder() + QLatin1Char('/') + name;
    QFile::remove(target);
    QFile::copy(fixture, target);
    return target;
}

QString putCopy(const QString &name)
{
    return put(name, testDataPath(QStringLiteral("shell-song.vtcx")));
}

int recoveryDialogs(const ScriptedPrompter &prompter)
{
    int count = 0;
    for (const auto &entry : prompter.dialogs)
        count += entry.text == QLatin1String("DialogOpenAutoSave");
    return count;
}

// How the user ends the question.
std::function<void(QDialog *)> answer(const QString &how)
{
    return [how](QDialog *dialog) {
        auto *box = dialog->findChild<QDialogButtonBox *>();
        if (how == QLatin1String("ok"))
            box->button(QDialogButtonBox::Ok)->click();
        else if (how == QLatin1String("cancel"))
            box->button(QDialogButtonBox::Cancel)->click();
        else if (how == QLatin1String("esc"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
    };
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void nothingToOffer_data();
    void nothingToOffer();
    void otherFilesStay_data();
    void otherFilesStay();
    void okReopensAsChanged();
    void onlyCancelDeletes_data();
    void onlyCancelDeletes();
    void lockedByRunningInstance();
    void dialogTexts();
};

void TestRecovery::init()
{
    QDir(folder()).removeRecursively();
}

void TestRecovery::nothingToOffer_data()
{
    QTest::addColumn<bool>("makeFolder");
    QTest::newRow("no folder") << false;
    QTest::newRow("empty folder") << true;
}

void TestRecovery::nothingToOffer()
{
    QFETCH(bool, makeFolder);
    if (makeFolder)
        QDir().mkpath(folder());
    ScriptedPrompter prompter;
    MainWindow window;
    QVERIFY(prompter.dialogs.isEmpty());
    QCOMPARE(window.tabWidget->count(), 0);
}

void TestRecovery::otherFilesStay_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("ok") << "ok";
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("esc") << "esc";
}

void TestRecovery::otherFilesStay()
{
    QFETCH(QString, how);
    const QString notes = put(QStringLiteral("notes.txt"), testDataPath(QStringLiteral("notefont-manifest.txt")));
    ScriptedPrompter prompter;
    prompter.onDialog = answer(how);
    MainWindow window;
    QCOMPARE(recoveryDialogs(prompter), 1);
    QVERIFY(QFile::exists(notes));
    QCOMPARE(window.tabWidget->count(), 0);
}

void TestRecovery::okReopensAsChanged()
{
    const QString first = putCopy(QStringLiteral("alpha_3_autosave.vtcx"));
    const QString second = putCopy(QStringLiteral("beta_0_autosave.vtcx"));
    ScriptedPrompter prompter;
    prompter.onDialog = answer(QStringLiteral("ok"));
    MainWindow window;
    QCOMPARE(window.tabWidget->count(), 2);
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("alpha_3_autosave"));
    QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("beta_0_autosave"));
    for (int i = 0; i < 2; ++i)
        QVERIFY(window.scoreOfTab(i)->modified);
    QVERIFY(window.recentFiles.isEmpty());
    QVERIFY(QFile::exists(first));
    QVERIFY(QFile::exists(second));
}

void TestRecovery::onlyCancelDeletes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("kept");
    QTest::newRow("cancel button") << "cancel" << false;
    QTest::newRow("escape") << "esc" << true;
    QTest::newRow("window closed") << "close" << true;
}

void TestRecovery::onlyCancelDeletes()
{
    QFETCH(QString, how);
    QFETCH(bool, kept);
    const QString first = putCopy(QStringLiteral("alpha_3_autosave.vtcx"));
    const QString second = putCopy(QStringLiteral("beta_0_autosave.vtcx"));
    const QString notes = put(QStringLiteral("notes.txt"), testDataPath(QStringLiteral("notefont-manifest.txt")));
    ScriptedPrompter prompter;
    prompter.onDialog = answer(how);
    MainWindow window;
    QCOMPARE(recoveryDialogs(prompter), 1);
    QCOMPARE(window.tabWidget->count(), 0);
    QCOMPARE(QFile::exists(first), kept);
    QCOMPARE(QFile::exists(second), kept);
    QVERIFY(QFile::exists(notes));
}

// Copies that a running instance still writes are not offered (nor deleted) by another.
void TestRecovery::lockedByRunningInstance()
{
    const QString copy = putCopy(QStringLiteral("alpha_3_autosave.vtcx"));
    ScriptedPrompter prompter;
    prompter.onDialog = answer(QStringLiteral("cancel"));
    {
        MainWindow running;
        QCOMPARE(recoveryDialogs(prompter), 1);
        QVERIFY(!QFile::exists(copy));
        putCopy(QStringLiteral("alpha_3_autosave.vtcx"));
        MainWindow second;
        QCOMPARE(recoveryDialogs(prompter), 1);
        QVERIFY(QFile::exists(copy));
    }
    // Once the first has ended, the next start offers them again.
    MainWindow later;
    QCOMPARE(recoveryDialogs(prompter), 2);
    QVERIFY(!QFile::exists(copy));
}

void TestRecovery::dialogTexts()
{
    DialogOpenAutoSave dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kolvarine: Open Auto Save Files"));
    QCOMPARE(dialog.size(), QSize(400, 145));
    QCOMPARE(dialog.font().pointSize(), 15);
    QVERIFY(dialog.label->text().startsWith(QStringLiteral("The last session seems to have ended abnormally.<br><br>")));
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
