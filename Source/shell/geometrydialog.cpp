#include "shell/geometrydialog.h"

#include "shell/windowgeometry.h"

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
