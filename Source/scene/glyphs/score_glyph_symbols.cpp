/*
 * Turns a note's directive into a symbol in the scene. The directive's type or text picks a glyph
 * name for each writing direction and a placement class, the class gives a default offset, and the
 * offset, times the note font size, is added to the final position of one of the note's glyphs.
 * Editing markers are chosen by type, printed symbols by text, and a directive that matches
 * neither draws nothing. addSymbolItem, which the notation code uses as well, makes an item
 * movable and selectable and puts it in the scene.
 */
#include "score.h"

#include "model/directive.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/glyphitem.h"
#include "scene/glyphs/notetranslation.h"
#include "scene/scene.h"

#include <QCursor>
#include <QHash>

namespace {

// A directive symbol's glyph: its name in each writing direction and its placement class.
struct SymbolGlyph
{
    QString horizontal;
    QString vertical;
    // Index into the offset tables of defaultOffset, so it has to stay between 0 and 7.
    int placement = 0;
};

// The default offset ratio (along, across) of each placement class, per writing direction.
QPointF defaultOffset(int placement, bool horizontal)
{
    // Both tables are indexed by the same class and need the same number of entries; the index
    // isn't checked. Class 1 gives (0.8, -0.5) in horizontal writing and (0.8, -0.8) in vertical.
    static const QPointF hori[] = {{0, -0.8},  {0.8, -0.5}, {0.6, -0.5}, {0.6, 0.5},
                                   {0, 1.2},   {-0.6, 0.5}, {0, -0.5},   {-0.5, -0.5}};
    static const QPointF vert[] = {{0, 0},     {0.8, -0.8}, {0, -1.0}, {0.8, -0.8},
                                   {0.8, 0},   {-0.6, 0},   {0, 0.5},  {-0.3, 0.8}};
    return horizontal ? hori[placement] : vert[placement];
}

// The editing markers: directives without a printed symbol, shown on screen only.
bool isMarker(int type)
{
    switch (type) {
    case DirectiveFreeText:
    case DirectiveScale:
    case DirectiveNoPrev:
    case DirectivePizz:
    case DirectiveScaleSangen:
    case DirectiveInvisible:
        return true;
    default:
        // This range test relies on the order of the enumerators: a type added between these two
        // becomes a marker without being named here.
        return (type >= DirectiveLongRepeatSimile && type <= DirectiveTranspose)
            || type == DirectiveLongStepUp || type == DirectiveLongStepDown;
    }
}

QString markerGlyph(int type)
{
    switch (type) {
    case DirectiveScale:
    case DirectiveScaleSangen:
        return QStringLiteral("Scale");
    case DirectiveFreeText:
        return QStringLiteral("NoteName");
    case DirectiveNoPrev:
        return QStringLiteral("NoPrev");
    case DirectiveTranspose:
        return QStringLiteral("Transpose");
    case DirectivePizz:
        return QStringLiteral("Pizz");
    case DirectiveInvisible:
        return QStringLiteral("Invisible");
    // Takes the rest of the marker range and the two long step types, which share one glyph. A new
    // marker ends up here too unless it gets a case of its own.
    default:
        return QStringLiteral("DirLongRepeat");
    }
}

// Maps a directive's trimmed text to its glyph. The table is built on the first call and kept for
// later ones.
const QHash<QString, SymbolGlyph> &techniqueTable()
{
    // Glyphs with a vertical form of their own; the rest are the same in both directions.
    static const QHash<QString, SymbolGlyph> table = [] {
        QHash<QString, SymbolGlyph> t;
        // The vertical name is the horizontal one with "_V" added, so "~" gives Tild and Tild_V.
        const auto both = [&t](const QString &text, const QString &glyph, int placement) {
            t.insert(text, {glyph, glyph + QStringLiteral("_V"), placement});
        };
        const auto same = [&t](const QString &text, const QString &glyph, int placement) {
            t.insert(text, {glyph, glyph, placement});
        };
        both(QStringLiteral("~"), QStringLiteral("Tild"), 1);
        for (const char *name : {"SuriTozan", "Fall", "Doit", "BracketBegin"})
            both(QLatin1String(name), QLatin1String(name), 1);
        both(QStringLiteral("Scoop"), QStringLiteral("Scoop"), 5);
        both(QStringLiteral("Plop"), QStringLiteral("Plop"), 7);
        for (const char *name : {"SlideInBelow", "SlideInAbove", "SlideInBelowRough",
                                 "SlideInAboveRough", "Breath_Paren", "BracketEnd"})
            both(QLatin1String(name), QLatin1String(name), 5);
        for (const char *name : {"SlideOutUp", "SlideOutDown", "SlideOutUpRough",
                                 "SlideOutDownRough"})
            both(QLatin1String(name), QLatin1String(name), 3);
        both(QStringLiteral("Bar"), QStringLiteral("Bar"), 6);
        // Only the first letter of the prefix changes between text and glyph: effect_Sink draws
        // Effect_Sink.
        for (const char *name : {"C", "Fall", "S", "Sink"})
            same(QStringLiteral("effect_") + QLatin1String(name),
                 QStringLiteral("Effect_") + QLatin1String(name), 5);
        same(QStringLiteral("effect_Rise"), QStringLiteral("Effect_Rise"), 3);
        same(QStringLiteral("Ru"), QStringLiteral("Ru"), 6);
        same(QStringLiteral("Kan_Paren"), QStringLiteral("Kan_Paren"), 2);
        same(QStringLiteral("Otsu_Paren"), QStringLiteral("Otsu_Paren"), 2);
        same(QStringLiteral("koto_Kesu"), QStringLiteral("Kesu"), 2);
        same(QStringLiteral("koto_Waren_Seiha"), QStringLiteral("Waren_Seiha"), 2);
        // The instrument prefix belongs to the text only, so koto_Yuri draws the glyph Yuri.
        for (const char *name : {"Tsukiiro", "Sukui2", "Yuri"})
            same(QStringLiteral("koto_") + QLatin1String(name), QLatin1String(name), 5);
        same(QStringLiteral("koto_A"), QStringLiteral("An"), 5);
        for (const char *name : {"ChirashiZume", "ChirashiZumeReverse", "ChirashiZumeSeiha",
                                 "Waren", "WarenReverse", "ZooLeft", "ZooRight",
                                 "SuriZumeLeft", "SuriZumeRight"})
            same(QStringLiteral("koto_") + QLatin1String(name), QLatin1String(name), 4);
        for (const char *name : {"Oshi", "Oshi2", "Oshi3", "Seiha_Oshi", "Seiha_Oshi2",
                                 "Seiha_Oshi3"})
            same(QStringLiteral("koto_") + QLatin1String(name), QLatin1String(name), 6);
        // sangen_Utsu and bunka_Utsu share the glyph Utsu but not its place: class 6 here, class 4
        // below. The prefix in the key keeps the two apart.
        for (const char *name : {"SuriAge", "SuriSage", "Utsu"})
            same(QStringLiteral("sangen_") + QLatin1String(name), QLatin1String(name), 6);
        for (const char *name : {"Sukui", "Hajiki", "Utsu", "Suri"})
            same(QStringLiteral("bunka_") + QLatin1String(name), QLatin1String(name), 4);
        // The text bunka_Fing2 draws the glyph Finger2.
        for (const char *digit : {"1", "2", "3"})
            same(QStringLiteral("bunka_Fing") + QLatin1String(digit),
                 QStringLiteral("Finger") + QLatin1String(digit), 0);
        return t;
    }();
    return table;
}

// The glyph of a directive, or an empty name for one that has no symbol item.
SymbolGlyph symbolGlyph(const Directive &directive)
{
    // Markers are settled by type before the text is looked at, so their text has no effect on the
    // glyph.
    if (isMarker(directive.type)) {
        const QString name = markerGlyph(directive.type);
        return {name, name, 6};
    }
    const QString &text = directive.trimmedText;
    // Hole numbers have a vertical drawing of their own; the pair's second name is that one.
    if (text.startsWith(QLatin1String("holeNo_")))
        return {text, text + QStringLiteral("_V"), 7};
    // An unknown text gives a default SymbolGlyph with both names empty, which the caller takes as
    // nothing to draw.
    return techniqueTable().value(text);
}

} // namespace

// Sets an item up for selecting and dragging, then hands it to the scene, which owns it from then
// on. It leaves the position alone; the callers set that afterwards.
void addSymbolItem(Score &score, QGraphicsItem *item)
{
    item->setFlag(QGraphicsItem::ItemIsMovable);
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    item->setZValue(ZSymbol);
    item->setAcceptHoverEvents(true);
    item->setCursor(Qt::ArrowCursor);
    score.scene->addItem(item);
    Scene::watch(item);
}

// Creates and places the symbol of one directive. The early returns come before the item is made,
// so a skipped directive leaves its `item` pointer as it was.
void Score::genDirectiveAddedSymbol(int measureNo, int part, int voice, int noteNo, Note *note,
                                    int directiveNo, Directive *directive)
{
    Measure *measure = measures.value(measureNo);
    const Part *partObj = parts.value(part);
    if (!measure || !partObj || !note || !directive)
        return;
    const bool marker = isMarker(directive->type);
    // The editing markers belong to the screen, not to exported pages.
    if (marker && cleanOutput) {
        // Counted so that the scene knows something was left off the page.
        ++scene->screenOnly;
        return;
    }
    const bool staff = partObj->notationstyle == StaffNotation;
    if (directive->type == DirectiveFreeText && staff)
        return;
    const SymbolGlyph glyph = symbolGlyph(*directive);
    const Flow flow = page->flow();
    const QString name = flow.horizontal() ? glyph.horizontal : glyph.vertical;
    if (name.isEmpty())
        return;
    // An effect line not yet moved hangs from the note's last glyph, except in Kinko notation.
    const bool fromLast = directive->type == DirectiveEffect && !directive->edited
        && partObj->notationstyle != KinkoTrad;
    // The offset is measured from this glyph, so moving the directive by hand also changes its
    // anchor: once edited, an effect hangs from the top glyph.
    const int reference = fromLast ? note->mainNoteItem : note->topNoteItem;
    if (!measure->alignItemExists(part, voice, reference))
        return;

    // These two names are the same in both directions, so testing the horizontal one is enough.
    // Only they take the style's octave instruction scale.
    const bool paren = glyph.horizontal == QLatin1String("Kan_Paren")
        || glyph.horizontal == QLatin1String("Otsu_Paren");
    FontGlyphItem *item = makePartSvgItem(this, part, true, name, false, flow.horizontal(),
                                          paren ? style->octaveInstructionScale : 1.0, 1.0);
    setItemDataDirective(item, measureNo, part, voice, noteNo, directiveNo);
    if (staff)
        item->setScale(0.5);
    // The default is written back on every pass until the directive is edited; after that the
    // stored ratios are kept.
    if (!directive->edited) {
        const QPointF offset = defaultOffset(glyph.placement, flow.horizontal());
        directive->offsetRatioX = offset.x();
        directive->offsetRatioY = offset.y();
    }
    directive->item = item;
    addSymbolItem(*this, item);

    const QPointF r = measure->getItemFinalPosFrame(part, voice, reference);
    const double f = partObj->noteFontSize;
    const double x = directive->offsetRatioX;
    const double y = directive->offsetRatioY;
    // In vertical writing the ratio along time moves the symbol down and a negative ratio across
    // moves it right. With font size 4, class 1 shifts it by (3.2, -2) mm in horizontal writing
    // and by (3.2, 3.2) mm in vertical.
    const QPointF at = flow.horizontal() ? QPointF(r.x() + f * x, r.y() + f * y)
                                         : QPointF(r.x() - f * y, r.y() + f * x);
    item->setPos(at * page->pixelPerMillimeter);
}
