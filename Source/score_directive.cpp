/*
 * Answers directive queries with fixed results: type 6, the text unchanged and value -1.
 */
#include "score.h"

int Score::directiveType(const QString &)
{
    return 6;
}

QString Score::directiveTrimmedText(const QString &text)
{
    return text;
}

int Score::directiveIntValue(const QString &)
{
    return -1;
}
