#include "score.h"

#include "io/notewrite.h"
#include "io/partwalk.h"
#include "io/scorefile.h"
#include "io/xmlsave.h"
#include "io/xmlvalues.h"
#include "io/xmlwrite.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/lyrics.h"
#include "model/note.h"

namespace {

// Directive pieces of a fingering text become directives, the others fingerings.
bool isDirectivePiece(const QString &piece)
{
    return piece.startsWith(QLatin1Char('.')) || piece.startsWith(QLatin1Char('\''));
}

// Carries the adjustments of one old note into the new note element that took its place.
class NoteMerger
{
public:
    NoteMerger(Score *owner, QDomElement &target, const Note *oldNote) : score(owner), element(target), old(oldNote) {}

    void merge()
    {
        updateNoteAdjustments(*score, element, old);
        mergeFingeringOffsets();
        appendDirectives();
        mergeLyricOffsets();
    }

private:
    // A fingering element stands for as many fingerings as its text has ordinary pieces (an
    // export joins them with "/"); the reader gives them all that element's offset, so the
    // element takes the offset of the first of them.
    void mergeFingeringOffsets()
    {
        int next = 0;
        for (const QDomElement &notations : XmlValue::childElements(element, QStringLiteral("notations"))) {
            for (const QDomElement &technical : XmlValue::childElements(notations, QStringLiteral("technical"))) {
                for (QDomElement fingering : XmlValue::childElements(technical, QStringLiteral("fingering"))) {
                    int pieces = 0;
                    for (const QString &piece : fingering.text().split(QLatin1Char('/')))
                        pieces += !isDirectivePiece(piece);
                    if (pieces == 0)
                        continue;
                    const Fingering *record = old->fingerings.value(next);
                    if (record && record->edited)
                        XmlWrite::appendOffset(fingering, record->offsetRatioX, record->offsetRatioY);
                    next += pieces;
                }
            }
        }
    }

    // The new file knows nothing of the old score's directives: each live one is appended as
    // a fingering of its own after those the file brought, with the settings of the element it
    // was read from.
    void appendDirectives()
    {
        QList<const Directive *> live;
        for (const Directive *directive : old->directives) {
            if (!directive->deleted)
                live.append(directive);
        }
        if (live.isEmpty())
            return;
        QDomElement notations = noteNotationsElement(*score, element);
        QDomElement technical = notations.firstChildElement(QStringLiteral("technical"));
        if (technical.isNull())
            technical = XmlWrite::append(notations, QStringLiteral("technical"));
        for (const Directive *directive : live) {
            QDomElement fingering = appendFingeringElement(technical, directive->text, directive->element);
            if (directive->edited)
                XmlWrite::appendOffset(fingering, directive->offsetRatioX, directive->offsetRatioY);
        }
    }

    // A deleted lyric was left out of the export the new file came from, so the lyric
    // elements pair with the old note's live lyrics.
    void mergeLyricOffsets()
    {
        QList<const Lyrics *> live;
        for (const Lyrics *lyric : old->lyrics) {
            if (!lyric->deleted)
                live.append(lyric);
        }
        int next = 0;
        for (QDomElement lyric : XmlValue::childElements(element, QStringLiteral("lyric"))) {
            const Lyrics *record = live.value(next++);
            if (!record)
                return;
            if (record->edited)
                XmlWrite::appendOffset(lyric, record->offsetFontRatioX, record->offsetFontRatioY);
        }
    }

    Score *score;
    QDomElement &element;
    const Note *old;
};

} // namespace

bool Score::updateImportedMusicXML(Score *oldScore)
{
    QDomElement root = domDocument.firstChildElement(XmlValue::partwiseTag);
    if (root.isNull() || !oldScore)
        return true;
    // Extension elements the file brought would be read beside the old score's and win over
    // them; the new score starts from none, as a save does.
    deleteVorneElements(root);
    stampLastUpdate(*this);
    updateProperty(root);

    // Credits pair by their texts in document order, as the reader numbers them.
    int creditIndex = 0;
    const int creditCount = qMin(credits.size(), oldScore->credits.size());
    for (const QDomElement &credit : XmlValue::childElements(root, QStringLiteral("credit"))) {
        for (const QDomElement &words : XmlValue::childElements(credit, QStringLiteral("credit-words"))) {
            if (creditIndex < creditCount)
                updateCredit(oldScore, words, creditIndex, ExportOwn);
            ++creditIndex;
        }
    }
    updatePartList(oldScore, root.firstChildElement(QStringLiteral("part-list")));
    updatePage(oldScore, root);
    updateStyle(oldScore, root);

    const int partCount = qMin(numParts, oldScore->numParts);
    int partNo = 0;
    for (QDomElement part : XmlValue::childElements(root, QStringLiteral("part"))) {
        if (partNo >= partCount)
            break;
        updateImportedPart(oldScore, part, partNo++);
    }

    setXml(filePath, xmlSaveText(domDocument), ScoreTextOrigin::Program);
    parseScoreXml(false, false);
    if (readFailed())
        return false;
    generateScore();
    return true;
}

bool Score::updateImportedPart(Score *oldScore, QDomElement &part, int partNo)
{
    walkPartElement(this, oldScore, part, partNo, [this](QDomElement &element, const Note *old, const NotePlace &) {
        NoteMerger(this, element, old).merge();
    });
    return true;
}
