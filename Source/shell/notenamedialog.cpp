/*
 * Lets the user pick one name from a list and reports it by signal, leaving the change itself to
 * the receiver. OK and a double click emit the name and then close; Cancel and Esc close without
 * emitting. Each of these ends in closeEvent, which is where the geometry is saved.
 */
#include "shell/notenamedialog.h"

#include "shell/windowgeometry.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int noteNameDialogMinimumWidth = 200;
const QString settingsName = QStringLiteral("Kolvarine_NoteName");

// Works on a copy of the widget's font, so the family and style stay and only the size changes.
QFont pointFont(const QWidget *widget, int points)
{
    QFont font = widget->font();
    font.setPointSize(points);
    return font;
}
} // namespace

NoteNameDialog::NoteNameDialog(QWidget *parent)
    : QDialog(parent),
      listWidgetNames(new QListWidget(this)),
      labelSelectNoteName(new QLabel(this)),
      pushButtonOK(new QPushButton(this)),
      pushButtonCancel(new QPushButton(this))
{
    buildForm();
    // OK first records the acceptance, then hands the name over and closes.
    connect(pushButtonOK, &QPushButton::clicked, this, &NoteNameDialog::on_pushButtonOK_clicked);
    // Slots run in the order they were connected, so this line has to stay below the one that sets
    // the result.
    connect(pushButtonOK, &QPushButton::clicked, this, &NoteNameDialog::ok);
    connect(pushButtonCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(listWidgetNames, &QListWidget::itemDoubleClicked, this,
            &NoteNameDialog::on_listWidgetNames_itemDoubleClicked);
    retranslateUi();
    readSettings();
}

void NoteNameDialog::buildForm()
{
    setObjectName(QStringLiteral("NoteNameDialog"));
    listWidgetNames->setObjectName(QStringLiteral("listWidgetNames"));
    labelSelectNoteName->setObjectName(QStringLiteral("labelSelectNoteName"));
    pushButtonOK->setObjectName(QStringLiteral("pushButtonOK"));
    pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    resize(264, 239);
    setMinimumWidth(noteNameDialogMinimumWidth);

    labelSelectNoteName->setFont(pointFont(labelSelectNoteName, 14));
    auto *names = new QVBoxLayout;
    names->addWidget(labelSelectNoteName);
    names->addWidget(listWidgetNames);

    pushButtonOK->setFont(pointFont(pushButtonOK, 14));
    pushButtonOK->setText(QStringLiteral("OK"));
    pushButtonOK->setDefault(true);
    pushButtonCancel->setFont(pointFont(pushButtonCancel, 13));
    // An auto-default button takes over the Enter key while it has the focus; without this, Enter
    // could cancel instead of pressing OK.
    pushButtonCancel->setAutoDefault(false);
    auto *buttons = new QVBoxLayout;
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttons->addWidget(pushButtonOK);
    buttons->addWidget(pushButtonCancel);

    auto *form = new QHBoxLayout(this);
    form->addLayout(names);
    form->addLayout(buttons);
}

// Replaces the former list. With a row outside the list, such as -1, no item is current, and OK
// then closes without emitting a name.
void NoteNameDialog::setNames(const QList<QString> &names, int current)
{
    listWidgetNames->clear();
    listWidgetNames->addItems(names);
    listWidgetNames->setCurrentRow(current);
}

void NoteNameDialog::retranslateUi()
{
    setWindowTitle(tr("Kolvarine: Change Note Name"));
    labelSelectNoteName->setText(tr("Select Note Name"));
    pushButtonCancel->setText(tr("Cancel"));
    // The least width is the form's, or more where the texts of the language need it: an
    // explicit minimum is not raised by the layout on its own.
    setMinimumWidth(std::max(noteNameDialogMinimumWidth, layout()->totalMinimumSize().width()));
}

void NoteNameDialog::readSettings()
{
    WindowGeometry::restore(this, settingsName);
}

void NoteNameDialog::writeSettings()
{
    WindowGeometry::save(this, settingsName);
}

void NoteNameDialog::ok()
{
    if (const QListWidgetItem *item = listWidgetNames->currentItem())
        emit noteNameChanged(item->text());
    close();
}

// Closes without setting the result to Accepted, so a caller has to rely on the signal and not on
// the dialog's result.
void NoteNameDialog::on_listWidgetNames_itemDoubleClicked(QListWidgetItem *item)
{
    emit noteNameChanged(item->text());
    close();
}

// Records the result only; the dialog stays open until ok() closes it.
void NoteNameDialog::on_pushButtonOK_clicked()
{
    setResult(QDialog::Accepted);
}

void NoteNameDialog::reject()
{
    close();
}

// The base class is not called on purpose of order: QDialog would answer with reject(), which here
// only calls close() again. Accepting the event directly also keeps an Accepted result as it was
// set.
void NoteNameDialog::closeEvent(QCloseEvent *event)
{
    writeSettings();
    event->accept();
}
