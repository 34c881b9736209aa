#include "shell/geometrydialog.h"

#include "shell/windowgeometry.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

GeometryDialog::GeometryDialog(QWidget *parent, const QString &application)
    : QDialog(parent), settingsApplication(application)
{
}

void GeometryDialog::readSettings()
{
    WindowGeometry::restore(this, settingsApplication);
}

void GeometryDialog::writeSettings()
{
    WindowGeometry::save(this, settingsApplication);
}

void GeometryDialog::reject()
{
    writeSettings();
    QDialog::reject();
}

void GeometryDialog::setFormTexts(const char *context, const FormText *texts, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        QObject *object = findChild<QObject *>(QLatin1String(texts[i].object));
        const QString text = QCoreApplication::translate(context, texts[i].text);
        if (auto *group = qobject_cast<QGroupBox *>(object))
            group->setTitle(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(object))
            button->setText(text);
        else if (auto *label = qobject_cast<QLabel *>(object))
            label->setText(text);
    }
}
