/*
 * Turns the text of a directive into a type code and pulls out the part of it that carries a
 * value. The type comes from the opening quote, then a table of prefixes, then a table of whole
 * words. The other methods read the same text again on their own, each with its own rule for
 * malformed input, and keep no state. A caller therefore picks the reader that suits the type.
 */
#include "score.h"

#include "model/directive.h"

namespace {

// Prefix tests, taken in this order; the first that matches decides.
const struct
{
    // Entries that end in "{" keep similar names apart: ".longRepeat2{" does not start with
    // ".longRepeat{". Entries without a brace match whatever follows, so ".pizzX" is also
    // DirectivePizz.
    const char *prefix;
    int type;
} prefixTypes[] = {
    {".scale{", DirectiveScale},
    {".scaleSangen{", DirectiveScaleSangen},
    {".noPrev", DirectiveNoPrev},
    {".pizz", DirectivePizz},
    {".invisible", DirectiveInvisible},
    {".longRepeatSimile{", DirectiveLongRepeatSimile},
    {".longRepeat{", DirectiveLongRepeat},
    {".longRepeat2{", DirectiveLongRepeat2},
    {".longRepeat3{", DirectiveLongRepeat3},
    {".longRepeat4{", DirectiveLongRepeat4},
    {".longRepeatAccel{", DirectiveLongRepeatAccel},
    {".longRepeatBeat1{", DirectiveLongRepeatBeat1},
    {".longRepeatBeat2{", DirectiveLongRepeatBeat2},
    {".longStepUp{", DirectiveLongStepUp},
    {".longStepDown{", DirectiveLongStepDown},
    {".transpose{", DirectiveTranspose},
    {".otsuDoubleQuote", DirectiveOtsuDoubleQuote},
};

// Whole words after the leading ".", in the order they are looked up.
const struct
{
    // Compared whole and with letter case, so ".su" is a suffix glyph while ".Su" and ".suX" are
    // DirectiveOther.
    const char *word;
    int type;
} wordTypes[] = {
    {"(", DirectivePrefixGlyph},
    {"gray(", DirectivePrefixGlyph},
    {"whiteSpaceBefore", DirectivePrefixGlyph},
    {"kinkoRa", DirectivePrefixGlyph},
    {"su", DirectiveSuffixGlyph},
    {"\u30B9", DirectiveSuffixGlyph},
    {")", DirectiveSuffixGlyph},
    {"gray)", DirectiveSuffixGlyph},
    {"whiteSpaceAfter", DirectiveSuffixGlyph},
    {"restKinko", DirectiveSuffixGlyph},
    {"holeNo_1", DirectiveSymbol},
    {"holeNo_2", DirectiveSymbol},
    {"holeNo_3", DirectiveSymbol},
    {"holeNo_4", DirectiveSymbol},
    {"holeNo_5", DirectiveSymbol},
    {"Kan_Paren", DirectiveSymbol},
    {"Otsu_Paren", DirectiveSymbol},
    {"Ru", DirectiveSymbol},
    {"Bar", DirectiveSymbol},
    {"BracketBegin", DirectiveSymbol},
    {"BracketEnd", DirectiveSymbol},
    {"effect_C", DirectiveEffect},
    {"effect_Fall", DirectiveEffect},
    {"effect_Rise", DirectiveEffect},
    {"effect_S", DirectiveEffect},
    {"effect_Sink", DirectiveEffect},
    {"Breath_Paren", DirectiveEffect},
    {"koto_ChirashiZume", DirectiveEffect},
    {"koto_ChirashiZumeReverse", DirectiveEffect},
    {"koto_ChirashiZumeSeiha", DirectiveEffect},
    {"koto_Waren", DirectiveEffect},
    {"koto_WarenReverse", DirectiveEffect},
    {"koto_Oshi", DirectiveEffect},
    {"koto_ZooLeft", DirectiveEffect},
    {"koto_ZooRight", DirectiveEffect},
    {"koto_SuriZumeLeft", DirectiveEffect},
    {"koto_SuriZumeRight", DirectiveEffect},
    {"koto_Kesu", DirectiveSymbol},
    {"koto_Tsukiiro", DirectiveSymbol},
    {"koto_Yuri", DirectiveSymbol},
    {"koto_Sukui2", DirectiveSymbol},
    {"koto_A", DirectiveSymbol},
    {"koto_Waren_Seiha", DirectiveSymbol},
    {"bunka_Sukui", DirectiveSymbol},
    {"bunka_Hajiki", DirectiveSymbol},
    {"bunka_Utsu", DirectiveSymbol},
    {"bunka_Suri", DirectiveSymbol},
    {"bunka_Fing1", DirectiveSymbol},
    {"bunka_Fing2", DirectiveSymbol},
    {"bunka_Fing3", DirectiveSymbol},
    {"sangen_SuriAge", DirectiveSymbol},
    {"sangen_SuriSage", DirectiveSymbol},
    {"sangen_Utsu", DirectiveSymbol},
};

// These two repeat entries of the prefix table and must stay equal to them, because their lengths,
// 7 and 13, also tell where the payload starts.
const QLatin1String scalePrefix(".scale{");
const QLatin1String scaleSangenPrefix(".scaleSangen{");

// The text after `start` characters, cut before the last `end`; all of it when `end` is missing.
QString payloadUpToLast(const QString &text, int start, QChar end)
{
    // The search runs on the text behind the opening mark, so that mark is not taken for the
    // closing one. "'don't'" gives "don't", as only the last quote ends it.
    const QString rest = text.mid(start);
    const int last = rest.lastIndexOf(end);
    return last < 0 ? rest : rest.left(last);
}

} // namespace

// The tests go from quote to prefix to word, and text that passes none of them, the empty text
// included, is DirectiveOther.
int Score::directiveType(const QString &text)
{
    if (text.startsWith(QLatin1Char('\'')))
        return DirectiveFreeText;
    for (const auto &entry : prefixTypes) {
        if (text.startsWith(QLatin1String(entry.prefix)))
            return entry.type;
    }
    if (!text.startsWith(QLatin1Char('.')))
        return DirectiveOther;
    // A lone "." leaves an empty word, which equals no entry and falls through to DirectiveOther.
    const QString word = text.mid(1);
    for (const auto &entry : wordTypes) {
        // Decoded as UTF-8 because one entry is a Japanese character, which a Latin-1 reading
        // would split into several.
        if (word == QString::fromUtf8(entry.word))
            return entry.type;
    }
    return DirectiveOther;
}

// Only free text and the two scale forms lose their closing mark. Other dotted text loses just the
// dot, so ".longRepeat{3}" gives "longRepeat{3}" with its braces.
QString Score::directiveTrimmedText(const QString &text)
{
    if (text.startsWith(QLatin1Char('\'')))
        return payloadUpToLast(text, 1, QLatin1Char('\''));
    if (text.startsWith(scalePrefix))
        return payloadUpToLast(text, scalePrefix.size(), QLatin1Char('}'));
    if (text.startsWith(scaleSangenPrefix))
        return payloadUpToLast(text, scaleSangenPrefix.size(), QLatin1Char('}'));
    if (text.startsWith(QLatin1Char('.')))
        return text.mid(1);
    return text;
}

// Reads the number between the first "{" and the next "}", or gives -1 when either is missing.
// Braces around something that is no whole number give 0, the result of a failed toInt().
int Score::directiveIntValue(const QString &text)
{
    const int open = text.indexOf(QLatin1Char('{'));
    if (open < 0)
        return -1;
    const int close = text.indexOf(QLatin1Char('}'), open + 1);
    if (close < 0)
        return -1;
    // For ".longRepeat{3}" the braces stand at 11 and 13, so one character is taken from position
    // 12.
    return text.mid(open + 1, close - open - 1).toInt();
}

QString Score::directiveScaleName(const QString &text)
{
    const int first = text.indexOf(QLatin1Char('\''));
    const int last = text.lastIndexOf(QLatin1Char('\''));
    // In "x'ab'y" the quotes are at 1 and 4, so two characters from position 2 give "ab". With no
    // quote or a single one the length becomes -1, which mid() takes as "to the end": the whole
    // text, or all that follows the quote.
    return text.mid(first + 1, last - first - 1);
}
