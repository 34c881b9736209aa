#include "shell/notenamedialog.h"

#include "shell/windowgeometry.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
const QString settingsName = QStringLiteral("Kolvarine_NoteName");
}

NoteNameDialog::NoteNameDialog(QWidget *parent)
    : QDialog(parent),
      list(new QListWidget(this)),
      buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list);
    layout->addWidget(buttons);
    setMinimumWidth(200);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    retranslateUi();
    WindowGeometry::restore(this, settingsName);
}

void NoteNameDialog::setNoteNames(const QStringList &names, const QString &current)
{
    list->clear();
    list->addItems(names);
    const int row = names.indexOf(current);
    list->setCurrentRow(row < 0 ? 0 : row);
}

void NoteNameDialog::retranslateUi()
{
    setWindowTitle(tr("Change Note Name"));
}

void NoteNameDialog::done(int result)
{
    WindowGeometry::save(this, settingsName);
    if (result == QDialog::Accepted && list->currentItem())
        emit noteNameChanged(list->currentItem()->text());
    QDialog::done(result);
}
