#include "score.h"

#include "layout/aligner.h"
#include "layout/lyricturn.h"
#include "model/lyricfont.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/mytextitem.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"
#include "scene/syllabics.h"
#include "scene/voicepass.h"
#include "scene/watcheritem.h"

#include <QCursor>
#include <QFontMetrics>

#include <algorithm>

namespace {

// The marks of the staff-note lyric font that a lyric written from note names may carry before
// or around a note name: the closing bracket, and the marks that stand before a name.
struct LyricMarks
{
    QChar closingBracket;
    // Marks right after the bracket that take the name's place.
    QString afterBracket;
    // Marks that begin a text.
    QString leading;
    // The bracket at position i moves the text by (bracketBase - i) lines, and by a further
    // bracketBase lines when a mark follows it; a leading mark moves it by `leadingShift` lines.
    double bracketBase;
    double leadingShift;
};

const LyricMarks &lyricMarks(bool horizontal)
{
    static const LyricMarks sideways {u'\u0101', QStringLiteral(u"\u0104\u0105"),
                                      QStringLiteral(u"\u0104\u0105\u0103\u0185"), 0.4, -0.3};
    static const LyricMarks upright {u'\u00EB', QStringLiteral(u"\u00EE\u00EF"),
                                     QStringLiteral(u"\u00EE\u00EF\u00ED\u00FE"), 0.5, -0.5};
    return horizontal ? sideways : upright;
}

// Where the lines of a part's lyrics stand across, in lyric line heights h, with r = 1 when
// lyrics are turned in vertical writing: line n at (n - 1) × lineStep + r × turn + edge, a
// lyric moved by the user at r × turn alone.
struct LyricLines
{
    double lineStep;
    double turn;
    double edge;
};

// Horizontal writing: lines go down the page. Vertical writing: lines go to the left, an
// upright column standing left of its place, a turned text right of it.
constexpr LyricLines linesDown {1.0, 0.0, 0.0};
constexpr LyricLines linesLeft {-1.0, 1.0, -1.0};

// The style's lyric item of one text in the writing direction: upright columns or turned text
// in vertical writing; note names in the staff-note lyric font take that direction's forms.
MyTextItem *makeLyricItem(const QString &source, const Flow &flow, bool turned, const QFont &font)
{
    const QString written = Score::lyricStringIn(flow, font, source);
    MyTextItem *item = nullptr;
    if (flow.horizontal()) {
        item = new MyTextItem(written, false);
    } else if (turned) {
        item = new MyTextItem(written, false);
        item->setRotation(90);
    } else {
        item = new MyTextItem(Score::verticalWritingString(written), true);
    }
    item->setFont(font);
    return item;
}

// Whether an earlier note of the chord that note `noteIndex` belongs to has drawn a syllable on
// lyric line `line`: a file may give each note of a chord the chord's syllable, which prints once.
bool chordSyllableDrawn(const VoicePass &pass, int noteIndex, int line)
{
    for (int n = noteIndex; n > 0 && pass.note(n)->chord; --n) {
        const QList<Lyrics *> &lyrics = pass.note(n - 1)->lyrics;
        if (std::any_of(lyrics.cbegin(), lyrics.cend(),
                        [line](const Lyrics *lyric) { return lyric->item && lyric->line == line; }))
            return true;
    }
    return false;
}

// The height of one lyric line of a font, in scene units.
int lyricLineHeight(const QFont &font)
{
    return QFontMetrics(font).height();
}

} // namespace

double SceneBuilder::lyricBracketShift(const QString &text, bool horizontal, double lineHeight)
{
    const LyricMarks &marks = lyricMarks(horizontal);
    const int i = int(text.indexOf(marks.closingBracket));
    if (i > 0) {
        double shift = (marks.bracketBase - i) * lineHeight;
        if (i + 1 < text.size() && marks.afterBracket.contains(text[i + 1]))
            shift -= marks.bracketBase * lineHeight;
        return shift;
    }
    if (!text.isEmpty() && marks.leading.contains(text[0]))
        return marks.leadingShift * lineHeight;
    return 0.0;
}

void SceneBuilder::generateNoteLyrics(const VoicePass &pass, int noteIndex, const QPointF &at)
{
    Note *note = pass.note(noteIndex);
    for (Lyrics *lyric : std::as_const(note->lyrics))
        lyric->item = nullptr;
    const Part *partObj = pass.partObj;
    if (note->lyrics.isEmpty() || !partObj->partOutput || !partObj->lyricsOutput || note->inLongRepeat
        || note->grace)
        return;
    const Page *page = score.page;
    const Style *style = score.style;
    const double ppm = pixelsPerMm;
    const double fs = pass.fs;
    const double h = lyricLineHeight(partObj->lyricsFont);
    const bool turned = lyricsTurned(note->lyrics, flow, page->rotateLyrics);
    const double r = turned ? 1.0 : 0.0;
    const LyricLines &lines = flow.pick(linesDown, linesLeft);
    const int notation = partObj->notationstyle;
    const double sign = flow.acrossSign();
    // Lyrics stand by the note's staff; a shamisen part's by the part's centre line.
    const double centre = notation == ShamisenBunka ? pass.partCentre
                                                    : pass.measure->staffCenter(note->staff, pass.part);
    const double alongLift = notation == StaffNotation ? -0.1 * fs : 0.0;
    const MePart *contents = pass.measure->meParts.value(pass.part);
    const double lyricShift = contents ? contents->lyricShift : 0.0;
    Syllabics *syllabics = partObj->syllabics.value(pass.voice);
    // A measure squeezed below the room its contents ask for sets its syllables smaller, so
    // that each keeps its room, and its hyphen's, between the notes.
    const Aligner *aligner = pass.measure->aligner;
    const double squeeze = syllableScale(aligner ? aligner->getScale() : 1.0);

    for (int k = 0; k < note->lyrics.size(); ++k) {
        Lyrics *lyric = note->lyrics[k];
        if (lyric->deleted || chordSyllableDrawn(pass, noteIndex, lyric->line))
            continue;
        MyTextItem *item = makeLyricItem(lyric->text, flow, turned, partObj->lyricsFont);
        if (squeeze < 1.0)
            item->setScale(squeeze);
        double along = 0.0;
        double across = 0.0;
        if (lyric->edited) {
            along = (flow.along(at) + lyric->offsetFontRatioX * fs) * ppm;
            across = (centre + sign * lyric->offsetFontRatioY * fs) * ppm + r * lines.turn * h;
        } else {
            const double turn = r * lines.turn + lines.edge;
            const double shift = notation == ShamisenBunka || !writesNoteNames(partObj->lyricsFont)
                ? 0.0
                : lyricBracketShift(item->text, flow.horizontal(), h);
            along = (flow.along(at) + style->lyricsOffsetTimeDirection * fs + alongLift) * ppm + shift;
            across = (centre + sign * (style->lyricsOffset * fs + lyricShift)) * ppm
                + ((double(lyric->line) - 1.0) * lines.lineStep + turn) * h;
        }
        item->setPos(flow.point(along, across));
        lyric->item = item;
        item->setFlag(QGraphicsItem::ItemIsSelectable);
        item->setFlag(QGraphicsItem::ItemIsMovable);
        Score::setItemDataLyric(item, pass.im, pass.part, pass.voice, noteIndex, k);
        item->setAcceptHoverEvents(true);
        item->setCursor(Qt::ArrowCursor);
        score.scene->addItem(item);
        Scene::watch(item);
        if (!style->lyricsLine && syllabics)
            syllabics->lyricDrawn(pass.measure, lyric);
    }
}
