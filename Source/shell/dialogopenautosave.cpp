#include "shell/dialogopenautosave.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

DialogOpenAutoSave::DialogOpenAutoSave(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogOpenAutoSave"));
    resize(400, 145);
    QFont dialogFont = font();
    dialogFont.setPointSize(15);
    setFont(dialogFont);
    auto *grid = new QGridLayout(this);
    label = new QLabel(this);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(buttonBox, 1, 0);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            [this] { done(DeleteCopies); });
    retranslateUi();
}

void DialogOpenAutoSave::retranslateUi()
{
    setWindowTitle(tr("Kolvarine: Open Auto Save Files"));
    label->setText(tr("The last session seems to have ended abnormally.<br><br>Do you want to open auto-saved "
                      "files?<br><br>If Cancel is selected, they will be deleted."));
    fitText();
}

// The warning wraps at the dialog's width; the dialog grows until the whole of it shows (the
// last sentence says what Cancel does), in whatever language and font size.
void DialogOpenAutoSave::fitText()
{
    layout()->activate();
    const int height = heightForWidth(width());
    setMinimumHeight(height);
    if (height > this->height())
        resize(width(), height);
}
