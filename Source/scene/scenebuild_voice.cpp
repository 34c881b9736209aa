#include "score.h"

#include "layout/aligner.h"
#include "layout/layouter.h"
#include "layout/levelbeams.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "scene/beams.h"
#include "scene/lineitem.h"
#include "scene/scene.h"
#include "scene/scenebuilder.h"
#include "scene/voicebeamwalk.h"

#include <QPen>

namespace {

// The beams of one voice in one measure, walked note by note.
class BeamWalk
{
public:
    explicit BeamWalk(VoiceStep &voiceStep) : step(voiceStep), score(*voiceStep.score) {}

    void run();

private:
    void setGroupLocation(int n);
    void shamisenBeams(int n);
    void staffBeams(int n);
    void levelBeams(int n);

    VoiceStep &step;
    Score &score;
};

void BeamWalk::run()
{
    const QList<Note *> &notes = step.voiceObj->notes;
    step.staffGroups = StaffBeam::Walk();
    const StyleTraits &traits = NotationStyles::traits(step.partObj->notationstyle);
    if (traits.beams == BeamsKinkoTrad)
        kinkoTradMeasureStart(step);
    for (int n = 0; n < notes.size(); ++n) {
        if (StaffBeam::walksPast(*step.measure, step.part, step.voice, n))
            continue;
        if (traits.beamAtGroupLocation)
            setGroupLocation(n);
        switch (traits.beams) {
        case BeamsTozanTrad:
            tozanTradBeams(step, n);
            break;
        case BeamsKinkoTrad:
            kinkoTradBeams(step, n);
            break;
        case BeamsNone:
            break;
        case BeamsShamisen:
            shamisenBeams(n);
            break;
        case BeamsStaff:
            staffBeams(n);
            break;
        case BeamsLevel:
            levelBeams(n);
            break;
        }
    }
}

void BeamWalk::setGroupLocation(int n)
{
    const Note *note = step.note(n);
    const int notation = step.partObj->notationstyle;
    if (!LevelBeams::startsGroup(LevelBeams::walkedCodes(notation, note)[0]))
        return;
    const Style *style = score.style;
    const double fs = step.partObj->noteFontSize;
    double location;
    if (note->grace) {
        const QPointF p = step.measure->getItemFinalPosFrame(step.part, step.voice, note->topNoteItem);
        location = step.flow.across(p) + style->beamLineOffset + fs * 0.5
            + fs * 0.5 * style->graceNoteScale;
        if (LevelBeams::stepsBack(notation))
            location += style->beamLineSpacing;
    } else {
        const double edge = score.getMaxBeamLocation(step.measure, step.part, step.voice, n);
        const int levels = LevelBeams::deepestLevels(notation, step.voiceObj->notes);
        location = step.partCentre + LevelBeams::firstLevel(*style, notation, edge, levels, fs);
    }
    step.beams->setLocation(location);
}

void BeamWalk::shamisenBeams(int n)
{
    const Note *note = step.note(n);
    const int lines = flagLevels(note->type);
    const int string = note->rest ? 1 : Score::stringNumber(note->noteName);
    const double cross = step.partCentre
        + step.measure->layouter->noteLocationShamisenBunka(step.part, string, LaneHighEdge)
        + score.style->beamLineOffset;
    for (int level = 0; level < lines; ++level)
        score.drawShamisenBunkaBeam(level, step.flow.horizontal(), cross, step.start(n),
                                    step.end(n));
}

void BeamWalk::staffBeams(int n)
{
    if (const auto group = step.staffGroups.step(*step.note(n), n))
        score.genStaffNoteBeams(step.measure, step.part, step.voice, group->first, group->second);
}

void BeamWalk::levelBeams(int n)
{
    const Note *note = step.note(n);
    // A grace run keeps the beam its style gives it, whatever the grace notes' values.
    const BeamCodes code = note->grace ? note->beamsConnected
                                       : beamCodesOf(step.voiceObj->notes, n, &Note::beamsConnected);
    Beams *beams = step.beams;
    for (int level = 0; level < Beams::levels; ++level) {
        if (code[level] == BeamNone || code[level] == BeamContinue)
            break;
        if (code[level] == BeamUnbeamed && !note->grace)
            beams->draw(level, step.start(n), step.end(n));
    }
    const bool endMark = note->grace && step.partObj->notationstyle == KotoSeiha;
    beginAndEndBeams(step, n, code, endMark);
}

// Whether a voice is a whole-measure rest that the part does not show.
bool hiddenWholeRest(const Measure *measure, const Part *part, int p, int voice)
{
    const MePart *contents = measure->meParts.value(p);
    return contents && contents->wholeMeasureRest.value(voice) && !part->wholeRestOutput;
}

// The outline view's guide lines along the measure: the part centre (once per part) and the
// line of the voice's single notes.
void drawGuideLines(Score &score, const Measure *measure, int part, int voice, bool partLine)
{
    const Flow flow = score.page->flow();
    const double k = score.page->pixelPerMillimeter;
    const QRectF &frame = measure->measureRect;
    const auto line = [&](const QColor &colour, double across) {
        const QLineF l = flow.line(flow.start(frame), across, flow.end(frame), across);
        score.genLineDispItem(colour, l.x1() * k, l.y1() * k, l.x2() * k, l.y2() * k);
    };
    const double centre = measure->partCenter(part);
    if (partLine)
        line(QColor(200, 100, 0), centre);
    line(QColor(0, 255, 255),
         centre + measure->layouter->voiceNoteLocation(part, voice, 1, 0, false)
             + score.parts[part]->noteFontSize * 0.5);
}

// The first used voice slot of part `p` in the measure.
int firstUsedVoice(const Measure *measure, int p)
{
    for (int v = 0; v < MaxVoices; ++v) {
        const Voice *slot = measure->voice(p, v);
        if (slot && slot->used)
            return v;
    }
    return -1;
}

// A voice's beams take the direction, spacing and pen of this build at each measure; KotoSeiha
// steps its levels the other way, and KinkoTrad keeps the way it had.
void prepareBeams(Beams &beams, const Style &style, const Flow &flow, int part, int voice, int im, int notation)
{
    beams.setOwner(part, voice, im);
    beams.setScoreDirection(flow.horizontal());
    beams.setInterval(style.beamLineSpacing, part);
    if (notation != KinkoTrad)
        beams.setReverseDirection(LevelBeams::stepsBack(notation));
    beams.setLineWidth(style.beamLineWidth, part);
}

// The part's name at a line start: the full name at the first measure when the page asks for
// it, else the abbreviation (only at the first line when the page says so).
void drawPartName(Score &score, int im, int part, const QPointF &reference)
{
    const Page *page = score.page;
    if (im == 0 && page->displayPartFullName)
        score.generatePartName(reference.x(), reference.y(), part, true);
    else if (page->displayPartAbbrName && (!page->displayPartAbbrName1st || im == 0))
        score.generatePartName(reference.x(), reference.y(), part, false);
}

} // namespace

Note *VoiceStep::note(int n) const
{
    return voiceObj->notes[n];
}

double VoiceStep::start(int n) const
{
    return measure->getFinalLocation(part, voice, note(n)->topNoteItem);
}

double VoiceStep::end(int n) const
{
    return measure->getFinalEndLocation(part, voice, note(n)->topNoteItem);
}

double VoiceStep::centre(int n) const
{
    return measure->getFinalCenterLocation(part, voice, note(n)->topNoteItem);
}

double VoiceStep::endAfterDots(int n) const
{
    // The dots follow the note's glyph; a translation that drew fewer items than dots ends the
    // beam at the voice's last item rather than at a missing one.
    const Note *last = note(n);
    const int index = std::min(last->topNoteItem + last->dots,
                               measure->getAlignItemsLength(part, voice) - 1);
    return measure->getFinalEndLocation(part, voice, std::max(index, last->topNoteItem));
}

bool VoiceStep::lastOfVoice(int n) const
{
    return n + std::max(1, note(n)->numChordNotes) >= voiceObj->notes.size();
}

void SceneBuilder::generateVoiceItems()
{
    Part *partObj = score.parts.value(part);
    Voice *slot = measure ? measure->voice(part, voice) : nullptr;
    if (!slot || !partObj)
        return;
    const double partCentre = measure->partCenter(part);
    const QPointF reference = flow.point(flow.start(measure->measureRect), partCentre);

    Beams *beams = partObj->beams.value(voice);
    if (!beams)
        return;
    prepareBeams(*beams, *score.style, flow, part, voice, im, partObj->notationstyle);

    // Part names and the part's guide line go with the first used voice: once per part.
    const bool firstVoice = firstUsedVoice(measure, part) == voice;
    const MePart *contents = measure->meParts.value(part);
    if (firstVoice && lineStart && partObj->partOutput && contents && !contents->restOnlyLine)
        drawPartName(painter, im, part, reference);
    if (score.outlineView)
        drawGuideLines(painter, measure, part, voice, firstVoice);

    if (measure->partMeasureRepeat.value(part))
        return;

    const bool wholeRestHidden = hiddenWholeRest(measure, partObj, part, voice);
    const bool noteOutput = !wholeRestHidden && partObj->partOutput;
    const int restRun = measure->multiMeasureRestsJS;
    if (restRun < 2) {
        if (flow.horizontal())
            painter.genNoteItemsHori(measure, part, voice, reference.x(), reference.y(), noteOutput);
        else
            painter.genNoteItemsVert(measure, part, voice, reference.x(), reference.y(), noteOutput);
    }
    if (partObj->partOutput) {
        if (restRun > 1 && firstVoice)
            painter.genMutipleRestNumber(measure, part, restRun);
        painter.generateKinkoTradDots(measure, part, voice);
    }

    if (!partObj->partOutput || !partObj->noteOutput)
        return;
    VoiceStep step {&painter, measure, im, part, voice, flow, partObj, slot, beams, partCentre, false, {}};
    BeamWalk(step).run();
}

double Score::getMaxBeamLocation(Measure *measure, int part, int voice, int noteIndex) const
{
    const Voice *slot = measure->voice(part, voice);
    const Part *partObj = parts.value(part);
    if (!slot || !partObj || noteIndex < 0 || noteIndex >= slot->notes.size())
        return 0.0;
    const int notation = partObj->notationstyle;
    const Flow flow = page->flow();
    // The group is measured in the codes the beam walk follows, so that a group the walk
    // starts at a note joined across a rest is found here too.
    const auto location = [&](const Note *note) {
        // Chord notes stand across in the order of part slots: the beam side's note is the
        // first slot's.
        const int chordIndex = flow.partInSlot(0, note->numChordNotes);
        return measure->layouter->voiceNoteLocation(part, voice, note->numChordNotes, chordIndex,
                                                    true);
    };
    const Note *first = slot->notes[noteIndex];
    const int code = LevelBeams::walkedCodes(notation, first)[0];
    if (code == BeamForwardHook || code == BeamBackwardHook || code == BeamUnbeamed)
        return location(first);
    if (code != BeamBegin)
        return 0.0;
    double result = location(first);
    for (int n = noteIndex + 1; n < slot->notes.size(); ++n) {
        const Note *note = slot->notes[n];
        const int next = LevelBeams::walkedCodes(notation, note)[0];
        if (next != BeamContinue && next != BeamEnd)
            continue;
        result = std::max(result, location(note));
        if (next == BeamEnd)
            break;
    }
    return result;
}

void Score::drawShamisenBunkaBeam(int level, bool horizontal, double cross, double from, double to)
{
    const double k = page->pixelPerMillimeter;
    const double across = (cross + style->beamLineSpacing * level) * k;
    const QLineF line = Flow(horizontal).line(from * k, across, to * k, across);
    auto *item = new LineItem(line);
    item->setPen(QPen(QBrush(Qt::black), style->beamLineWidth, Qt::SolidLine, Qt::FlatCap));
    scene->addItem(item);
}

void beginAndEndBeams(VoiceStep &step, int n, const std::array<int, 5> &code, bool endMark)
{
    Beams *beams = step.beams;
    for (int level = 0; level < Beams::levels; ++level) {
        // A note that goes on with a beam nothing opened (its begin lost, or left behind by
        // a damaged group) opens it itself, so that it keeps its line; a begin ends a group
        // left open before it.
        switch (code[level]) {
        case BeamBegin:
            if (beams->isOpen(level))
                beams->beamClose(level, endMark);
            beams->beamBegin(level, step.start(n));
            beams->beamThrough(level, step.endAfterDots(n));
            break;
        case BeamContinue:
            if (!beams->isOpen(level))
                beams->beamBegin(level, step.start(n));
            beams->beamThrough(level, step.endAfterDots(n));
            break;
        case BeamEnd:
            if (!beams->isOpen(level))
                beams->beamBegin(level, step.start(n));
            beams->beamStop(level, step.endAfterDots(n), endMark);
            break;
        case BeamForwardHook:
        case BeamBackwardHook:
            beams->beamBegin(level, step.start(n));
            beams->beamStop(level, step.endAfterDots(n), endMark);
            break;
        default:
            break;
        }
        // Only a beam the measure's last note carries on runs into the next measure of its
        // line: one its notes left open, or one the line ends, ends at the last of them, not
        // at a stop measures or lines away.
        const bool carried = (code[level] == BeamBegin || code[level] == BeamContinue)
            && SceneBuilder::nextOnLine(*step.score, step.im) >= 0;
        if (step.lastOfVoice(n) && beams->isOpen(level) && !carried)
            beams->beamClose(level, endMark);
    }
}
