#include "io/scoreread.h"

#include "model/directive.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/prompter.h"
#include "model/voice.h"
#include "score.h"

#include <QDomDocument>

#include <memory>
#include <vector>

namespace {

// A copy of a directive record, with every field the writer and the commands use; the scene
// item is left behind. The element the record was read from goes into `holder`, since the
// document that holds it now is replaced by the re-read.
Directive *copyOf(const Directive &record, QDomDocument &holder)
{
    auto *copy = new Directive;
    copy->element = holder.importNode(record.element, true).toElement();
    copy->type = record.type;
    copy->text = record.text;
    copy->trimmedText = record.trimmedText;
    copy->deleted = record.deleted;
    static_cast<OffsetRatio &>(*copy) = record;
    return copy;
}

Lyrics *copyOf(const Lyrics &record, QDomDocument &holder)
{
    auto *copy = new Lyrics(record.text);
    copy->element = holder.importNode(record.element, true).toElement();
    copy->number = record.number;
    copy->numberText = record.numberText;
    copy->name = record.name;
    copy->syllabic = record.syllabic;
    copy->deleted = record.deleted;
    copy->edited = record.edited;
    copy->offsetFontRatioX = record.offsetFontRatioX;
    copy->offsetFontRatioY = record.offsetFontRatioY;
    return copy;
}

// The records of a note that the document does not hold — directives and lyrics counted as
// removed, which a save leaves out — carried from the model before a re-read into the model
// after it, each with the element it was read from: an undo brings the record back as the
// file had it, attributes and children too. Undo steps and selections name records by their
// place in the note's list, so each copy goes back to the place its record had.
class DeletedRecords
{
public:
    void capture(const Score &score)
    {
        for (int m = 0; m < score.measures.size(); ++m) {
            const Measure *measure = score.measures[m];
            for (int p = 0; measure && p < measure->meParts.size(); ++p) {
                for (int v = 0; v < measure->meParts[p]->voices.size(); ++v) {
                    const Voice *voice = measure->voice(p, v);
                    if (!voice)
                        continue;
                    const QList<Note *> &notes = voice->notes;
                    for (int n = 0; n < notes.size(); ++n)
                        captureNote({-1, m, p, v, n, -1}, *notes[n]);
                }
            }
        }
    }

    void restore(Score &score)
    {
        // Captured in ascending index per note, so each copy lands on its old index.
        for (Kept<Directive> &kept : directives)
            restoreInto(score, kept, &Note::directives);
        for (Kept<Lyrics> &kept : lyrics)
            restoreInto(score, kept, &Note::lyrics);
    }

private:
    template<typename Record>
    struct Kept
    {
        SymbolRef at;
        std::unique_ptr<Record> copy;
    };

    void captureNote(SymbolRef at, const Note &note)
    {
        keepDeleted(at, note.directives, directives);
        keepDeleted(at, note.lyrics, lyrics);
    }

    template<typename Record>
    void keepDeleted(SymbolRef at, const QList<Record *> &records, std::vector<Kept<Record>> &kept)
    {
        for (int i = 0; i < records.size(); ++i) {
            if (!records[i]->deleted)
                continue;
            at.index = i;
            kept.push_back({at, std::unique_ptr<Record>(copyOf(*records[i], elements))});
        }
    }

    // A note that the new model no longer has drops the copy. The writer takes back only an
    // element of the score's own document.
    template<typename Record>
    static void restoreInto(Score &score, Kept<Record> &kept, QList<Record *> Note::*list)
    {
        Note *note = score.noteAt(kept.at);
        if (!note)
            return;
        kept.copy->element = score.domDocument.importNode(kept.copy->element, true).toElement();
        QList<Record *> &records = note->*list;
        records.insert(qMin(kept.at.index, int(records.size())), kept.copy.release());
    }

    // Holds the carried elements while the old document goes.
    QDomDocument elements;
    std::vector<Kept<Directive>> directives;
    std::vector<Kept<Lyrics>> lyrics;
};

} // namespace

void rereadOwnDocument(Score &score)
{
    DeletedRecords carried;
    carried.capture(score);
    score.textOrigin = ScoreTextOrigin::Program;
    score.parseScoreXml(false, false);
    // Where the score's own save cannot be read again, the model stays as it was, without the
    // carried records a second time, and the user hears why.
    if (score.readFailed()) {
        Prompter::warning(&score, Score::tr("The score could not be read again, and stays as it was:\n%1")
                                      .arg(score.readError));
        return;
    }
    carried.restore(score);
}
