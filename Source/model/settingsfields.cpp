/*
 * Builds the translated message that tells the user a setting was moved into its range.
 */
#include "model/settingsfields.h"

#include <QCoreApplication>

QString clampedSettingLine(const ClampedSetting &setting)
{
    // Six significant digits: 0.05 stays "0.05", while 1234567 becomes "1.23457e+06".
    return QCoreApplication::translate("Score", "The setting \"%1\" of %2 is out of range and is taken as %3.")
        .arg(setting.name, QString::number(setting.was, 'g', 6), QString::number(setting.now, 'g', 6));
}
