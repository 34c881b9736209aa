/*
 * Builds its widgets in code, shows a log as plain text and keeps the window's geometry in the
 * settings between runs. setLogText replaces the text and appendLogText extends it; Clear only
 * signals, so the shown text stays until setLogText is called.
 */
#include "shell/dialoglog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QTextBrowser>
#include <QTextCursor>

namespace {

// Opened anew for each use; the temporary object writes its pending changes when it is destroyed
// at the end of the caller's statement.
QSettings logSettings()
{
    return QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_LogDialog"));
}

} // namespace

DialogLog::DialogLog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogLog"));
    resize(400, 300);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    textBrowserLog = new QTextBrowser(this);
    textBrowserLog->setObjectName(QStringLiteral("textBrowserLog"));
    textBrowserLog->setOpenLinks(false);
    textBrowserLog->setOpenExternalLinks(false);
    pushButtonClear = new QPushButton(this);
    pushButtonClear->setObjectName(QStringLiteral("pushButtonClear"));
    pushButtonClose = new QPushButton(this);
    pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    grid->addWidget(textBrowserLog, 0, 0, 1, 3);
    grid->addWidget(pushButtonClear, 1, 0);
    grid->addItem(new QSpacerItem(218, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    grid->addWidget(pushButtonClose, 1, 2);
    // Matches the on_ slots to child object names, so the buttons must be created and named before
    // this call.
    QMetaObject::connectSlotsByName(this);
    readSettings();
    retranslateUi();
}

DialogLog::~DialogLog() = default;

void DialogLog::setLogText(const QString &text)
{
    textBrowserLog->setPlainText(text);
}

void DialogLog::appendLogText(const QString &text)
{
    // A cursor of its own leaves a selection made in the view alone. No line break is added, so
    // `text` has to bring its own.
    QTextCursor end(textBrowserLog->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
}

void DialogLog::retranslateUi()
{
    pushButtonClear->setText(tr("Clear"));
    pushButtonClose->setText(tr("Close"));
    setWindowTitle(tr("Log Dialog"));
}

void DialogLog::on_pushButtonClose_clicked()
{
    close();
}

void DialogLog::on_pushButtonClear_clicked()
{
    emit sigClearLog();
}

void DialogLog::readSettings()
{
    // With nothing stored yet the array is empty, restoreGeometry changes nothing and the size set
    // in the constructor stays.
    restoreGeometry(logSettings().value(QStringLiteral("geometry")).toByteArray());
}

void DialogLog::writeSettings()
{
    logSettings().setValue(QStringLiteral("geometry"), saveGeometry());
}

void DialogLog::closeEvent(QCloseEvent *event)
{
    writeSettings();
    event->accept();
}
