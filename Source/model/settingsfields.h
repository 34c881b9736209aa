#ifndef SETTINGSFIELDS_H
#define SETTINGSFIELDS_H

#include <QList>

// A stored setting of a settings object (page, style) by its element in the score file, so
// that copying, comparing, reading and writing all walk the same list. `inStyle` marks a page
// setting that the file keeps in its style element.
template<typename Owner, typename T>
struct SettingsField
{
    const char *element;
    T Owner::*member;
    bool inStyle = false;
};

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

} // namespace SettingsFields

#endif
