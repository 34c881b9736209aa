#ifndef SETTINGSFIELDS_H
#define SETTINGSFIELDS_H

#include <QList>
#include <QString>

#include <cmath>
#include <type_traits>

// The sane values of a numeric setting, both bounds included. A value outside them, from a
// file, the environment file or a dialog, is taken at the nearer bound: far beyond them the
// layout's numbers overflow or the page is left empty.
struct SettingRange
{
    double low = 0.0;
    double high = 0.0;
};

// A stored setting of a settings object (page, style) by its element in the score file, so
// that copying, comparing, reading, writing and clamping all walk the same list. `range`
// bounds a number; `inStyle` marks a page setting that the file keeps in its style element.
template<typename Owner, typename T>
struct SettingsField
{
    const char *element;
    T Owner::*member;
    SettingRange range = {};
    bool inStyle = false;
};

// A setting that was taken at a bound of its range: its name, and the value before and after.
struct ClampedSetting
{
    QString name;
    double was;
    double now;
};

// The log line of a setting taken at a bound, in the user's language.
QString clampedSettingLine(const ClampedSetting &setting);

namespace SettingsFields {

template<typename Owner, typename T>
void copy(Owner *to, const Owner *from, const QList<SettingsField<Owner, T>> &fields)
{
    for (const auto &field : fields)
        to->*field.member = from->*field.member;
}

// Exact comparison, in which a NaN differs from everything, itself included.
template<typename Owner, typename T>
bool differ(const Owner *a, const Owner *b, const QList<SettingsField<Owner, T>> &fields)
{
    for (const auto &field : fields) {
        if (!(a->*field.member == b->*field.member))
            return true;
    }
    return false;
}

// Takes `value` into `range` (a NaN to its low bound) and records the change under `name`.
template<typename T>
void clampInto(T &value, SettingRange range, const QString &name, QList<ClampedSetting> *clamped)
{
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    const double was = double(value);
    if (was >= range.low && was <= range.high)
        return;
    const double now = was > range.high ? range.high : range.low;
    value = T(now);
    clamped->append({name, was, now});
}

template<typename Owner, typename T>
void clamp(Owner *owner, const QList<SettingsField<Owner, T>> &fields, QList<ClampedSetting> *clamped)
{
    for (const auto &field : fields)
        clampInto(owner->*field.member, field.range, QLatin1String(field.element), clamped);
}

} // namespace SettingsFields

#endif
