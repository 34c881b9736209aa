#ifndef FORMTEXT_H
#define FORMTEXT_H

// A text of a dialog's form, set on the widget of that object name when the dialog retranslates.
struct FormText
{
    const char *object;
    const char *text;
};

#endif
