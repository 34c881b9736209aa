/*
 * Keeps the log text handed to it and sets the translated title.
 */
#include "dialoglog.h"

DialogLog::DialogLog(QWidget *parent) : QDialog(parent)
{
}

void DialogLog::retranslateUi()
{
    setWindowTitle(tr("Log"));
}

void DialogLog::setLogText(const QString &text)
{
    logText = text;
}
