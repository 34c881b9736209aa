#ifndef DIRECTIVE_H
#define DIRECTIVE_H

#include "model/offsetratio.h"

#include <QDomElement>
#include <QtGlobal>
#include <QString>

class QGraphicsItem;

// The kind of a directive text. The values are stored and compared as ints; 5 is unused.
enum DirectiveType : int {
    DirectiveFreeText = 0,
    DirectivePrefixGlyph = 1,
    DirectiveSuffixGlyph = 2,
    DirectiveScale = 3,
    DirectiveNoPrev = 4,
    DirectiveOther = 6,
    DirectiveSymbol = 7,
    DirectiveEffect = 8,
    DirectivePizz = 9,
    DirectiveScaleSangen = 10,
    DirectiveLongRepeatSimile = 11,
    DirectiveLongRepeat = 12,
    DirectiveLongRepeat2 = 13,
    DirectiveLongRepeat3 = 14,
    DirectiveLongRepeat4 = 15,
    DirectiveLongRepeatAccel = 16,
    DirectiveLongRepeatBeat1 = 17,
    DirectiveLongRepeatBeat2 = 18,
    DirectiveTranspose = 19,
    DirectiveOtsuDoubleQuote = 20,
    DirectiveInvisible = 21,
    DirectiveLongStepUp = 22,
    DirectiveLongStepDown = 23
};

// The long-repeat kind (1 to 10) a long-repeat directive sets on its note; 0 for any other type.
inline int longRepeatKind(int directiveType)
{
    switch (directiveType) {
    case DirectiveLongRepeatSimile:
        return 1;
    case DirectiveLongRepeat:
        return 2;
    case DirectiveLongRepeat2:
        return 3;
    case DirectiveLongRepeat3:
        return 4;
    case DirectiveLongRepeat4:
        return 5;
    case DirectiveLongRepeatAccel:
        return 6;
    case DirectiveLongRepeatBeat1:
        return 7;
    case DirectiveLongRepeatBeat2:
        return 8;
    case DirectiveLongStepUp:
        return 9;
    case DirectiveLongStepDown:
        return 10;
    default:
        return 0;
    }
}

// Whether a directive text is a long repeat or long step, which goes over a run of notes.
inline bool isLongRepeatText(const QString &text)
{
    return text.startsWith(QLatin1String(".longRepeat")) || text.startsWith(QLatin1String(".longStep"));
}

// One note directive: a piece of a note's fingering text that is a command, symbol or free text.
// `type` and `trimmedText` always agree with `text` (Score::directiveType, directiveTrimmedText).
class Directive : public OffsetRatio
{
public:
    Directive() = default;
    Q_DISABLE_COPY_MOVE(Directive)

    int type = DirectiveOther;
    QString text;
    QDomElement element;
    QString trimmedText;
    QGraphicsItem *item = nullptr;
    bool deleted = false;
};

#endif
