#include "shell/dialogtranspose.h"

#include "shell/windowgeometry.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace {
const QString settingsName = QStringLiteral("Kolvarine_Transpose");
constexpr int maxSteps = 48;
}

DialogTranspose::DialogTranspose(QWidget *parent)
    : QDialog(parent),
      label(new QLabel(this)),
      steps(new QSpinBox(this)),
      buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    steps->setRange(-maxSteps, maxSteps);
    auto *layout = new QFormLayout(this);
    layout->addRow(label, steps);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    WindowGeometry::restore(this, settingsName);
}

void DialogTranspose::setSteps(int value)
{
    steps->setValue(value);
}

void DialogTranspose::retranslateUi()
{
    setWindowTitle(tr("Transpose of Note"));
    label->setText(tr("Half steps"));
}

void DialogTranspose::done(int result)
{
    WindowGeometry::save(this, settingsName);
    if (result == QDialog::Accepted)
        emit sigTransposeUpdated(steps->value());
    QDialog::done(result);
}
