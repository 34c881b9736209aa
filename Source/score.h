#ifndef SCORE_H
#define SCORE_H

#include "model/scoretypes.h"
#include "naming/notenamemap.h"

#include <QDate>
#include <QDomDocument>
#include <QDomElement>
#include <QColor>
#include <QFont>
#include <QGraphicsView>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>

struct Clef;
class Credit;
class DialogTranspose;
class Direction;
class Directive;
class Fingering;
class Harmonic;
class Flow;
class Lyrics;
class Measure;
class Notation;
class Note;
class NoteNameDialog;
class Page;
class Part;
class QAction;
class QGraphicsItem;
class QGraphicsItemGroup;
class FontGlyphItem;
class QGraphicsTextItem;
class QSvgRenderer;
class QTimer;
class StepStack;
class ReadContext;
class Scene;
class Stopped;
class Style;
class UpBow;
class Voice;
class ScaleDialog;

// Where the lyric placement puts a part's lyrics.
enum LyricSide : int { LyricAbove = 0, LyricBelow = 1, LyricClose = 2 };

// A selected symbol, addressed by the indices its scene item carries, so that the selection
// survives a rebuild of the model; -1 where an index does not apply.
struct SymbolRef
{
    int type = -1;
    int measure = -1;
    int part = -1;
    int voice = -1;
    int note = -1;
    int index = -1;

    bool operator==(const SymbolRef &other) const
    {
        return type == other.type && measure == other.measure && part == other.part
            && voice == other.voice && note == other.note && index == other.index;
    }
};

// One open score: its XML document and texts, the model read from it (parts, measures,
// credits, page and style settings), and the graphics view that shows its scene.
class Score : public QGraphicsView
{
    Q_OBJECT
public:
    Score(const QString &programVersion, int scoreNumber, bool autoSave, QWidget *parent = nullptr);
    ~Score() override;

    QString getFilePath() const { return filePath; }
    QString getFileName() const { return filePath; }
    QString getXmlFilePath() const { return musicXmlFilePath; }
    void setScoreModified(bool flag);
    void setAutoSaveMode(bool flag);
    bool createMeasures();
    bool exportMusicXMLFile(const QString &path, ExportMusicXMLMode mode);
    bool exportToMuseScore(ExportMusicXMLMode mode);
    void scoreProperty();
    void appendLog(const QString &text);
    // --- Log and diagnostics (score_log.cpp)
    void clearLog();
    // Turns the score's diagnostic traces on or off.
    void setDebugSwitch(bool on);
    // Write to the diagnostic output only; they change nothing.
    void listUndoCommands() const;
    void outputScoreInfo() const;
    // --- end of log and diagnostics

    void setPartDefault(Part *part) const;
    void setPageDefault(Page *page) const;
    void setStyleDefault(Style *style) const;

    // --- Score files and autosave copies (score_file.cpp)
    // Reads a score file (a MusicXML file) whole into `fileText`; false, with the read
    // warning, when it cannot be read, and then nothing changes.
    bool readFile(const QString &path);
    bool readMusicXmlFile(const QString &path);
    // Replaces the document text in memory with one of `origin` (the room the size check gives
    // it); the score counts as changed.
    bool setXml(const QString &filePath, const QString &xmlText, ScoreTextOrigin origin = ScoreTextOrigin::Import);
    // Write the score file whole or not at all; false, with the write warning, on failure.
    bool writeFile();
    bool saveAs(const QString &path);
    bool deleteAutoSavedFile();
    static bool deleteFile(const QString &path);
    // --- end of score files

    // --- Exports (score_export.cpp) and the environment file
    // The page, style and part settings as the text of the environment file that hands them
    // to the next import (score_write_partlist.cpp).
    QString writeKolvarineEnv();
    // Both lay the score out without screen-only marks, write every file whole or warn and
    // answer false, and lay it out for the screen again.
    bool exportSvgFile(const QString &path);
    bool exportPdfFile(const QString &path);
    // --- end of exports

    // --- Keyboard move and align of the selected symbols (edit/score_move.cpp)
    enum MoveDirection : int { MoveRight = 0, MoveLeft = 1, MoveUp = 2, MoveDown = 3 };
    // Moves every selected symbol one step as one undo step; false when nothing is selected.
    bool moveItemsCommand(MoveDirection direction);
    // Puts the selected symbols on the line through the first of them, as one undo step.
    void alignItemsCommand(bool horizontally);
    // --- end of keyboard move and align

    // --- View zoom and navigation (score_zoom.cpp)
    void setupMatrix(double scale);
    void zoomIn();
    void zoomOut();
    void zoomReset();
public slots:
    void navigatePos(QPointF pos);
    void navigateMagnify(bool magnify);
public:
    // --- end of view zoom

    // --- Score file writing (score_write*.cpp)
    // Writes the model back into the document (extension elements anew, pitches, fingerings
    // and lyrics in place) and returns the document's text.
    QString updateSaveXml(ExportMusicXMLMode mode);
    bool updateProperty(QDomElement &root);
    bool updateDefaultLyricFont(QDomElement &root, const QString &family);
    // Credit `index` of `source` into one "credit-words" element of this score's document.
    bool updateCredit(const Score *source, QDomElement creditWords, int index, ExportMusicXMLMode mode);
    bool deleteElements(QDomNode &node, const QString &tagName);
    // The settings elements of `source`, appended to `parent` (of this or another document).
    bool updatePage(const Score *source, QDomElement &parent);
    bool updateStyle(const Score *source, QDomElement &parent);
    bool updatePartList(const Score *source, QDomElement partList);
    bool updatePart(QDomElement &part, int partNo, ExportMusicXMLMode mode);
    QDomElement makeNotePitchElem(const QString &step, int alter, int octave);
    bool deleteFingeringElements(QDomNode &node);
    // Writes the adjustments of `source`'s direction records from `dirNo` on into one direction
    // element; returns how many records the element stands for.
    int updateDirection(const Score *source, QDomElement &direction, int m, int partNo, int voiceNo, int dirNo);
    // --- end of score file writing

    // --- Reading: driver, document level, settings, directions (score_xml.cpp)
    // Builds the model from `fileText`; returns the encoding software ("Unknow" when the
    // document names none). A text that is no partwise MusicXML is refused: `readError`
    // tells why, the result is empty and the previous document and model stay.
    QString parseScoreXml(bool readEnv, bool strip);
    // Parses `text` into `domDocument`; false (with `readError`) when it holds no
    // "score-partwise" root, and the document is then left as it was.
    bool setupDom(const QString &text);
    QString parseFirtChildren();
    bool deleteVorneElements(QDomNode &node);
    // Copies part `index` in the document after itself under an id no element uses yet;
    // the document text, or the empty text (with `readError`) when the document is no score.
    QString duplicateScoreXmlPart(int index);
    bool parseMeasureDirection(Measure *measure, int partNo, int voiceNo, int refNoteNo,
                               const QDomElement &direction);
    bool parseMeasureDirection(ReadContext &context, Measure *measure, int partNo, int voiceNo,
                               int refNoteNo, const QDomElement &direction);
    bool readKolvarineEnv();
    bool parseProperty(const QDomElement &element);
    bool parseDefaults(const QDomElement &element);
    bool parseCredit(const QDomElement &element);
    bool parsePartList(const QDomElement &element);
    bool parseScorePart(Part *part, const QDomElement &element);
    bool parsePage(Page *target, const QDomElement &element);
    bool parseStyle(Style *target, const QDomElement &element);
    // Strips a trailing "{f:description}" font from a text; *found tells whether one was there.
    QString trimFontInfo(QString text, bool *found, QFont *font);
    // A position given as the attributes "x" and "y".
    QPointF parseOffset(const QDomElement &element);
    // Strips a trailing "{x,y}" offset (exactly two numbers) from a text; *found tells
    // whether one was there.
    QString trimOffsetInfo(QString text, bool *found, QPointF *offset);
    QFont parseFont(const QDomElement &element);
    bool readFailed() const { return !readError.isEmpty(); }
    // --- end of reading: document level

    // --- Reading: measures, notes, notations (score_xml_measure.cpp, score_xml_note.cpp)
    // Each entry point without a read context reads with a context of its own; a read of
    // the whole score hands one context to all of them.
    void parseMeasures();
    void parseMeasures(ReadContext &context);
    bool parseMeasure(Measure *measure);
    bool parseMeasure(ReadContext &context, Measure *measure);
    bool parseMeasureAttribute(int part, Measure *measure, const QDomElement &attributes);
    bool parseMeasureAttribute(ReadContext &context, int part, Measure *measure, const QDomElement &attributes);
    bool parseMeasureBarline(Measure *measure, const QDomElement &barline);
    static int parseMeasureForward(const QDomElement &forward);
    // Joins the working beam states of one level (0 to 4) of two neighbouring notes.
    static void connectBeam(Note *first, Note *second, int level);
    // Fills a new note from its element; notations of several "notations" elements add up.
    void parseMeasureNote(Note *note, const QDomElement &noteElement);
    void parseMeasureNote(ReadContext &context, Note *note, const QDomElement &noteElement);
    static QString childElementText(const QDomElement &element, const QString &name);
    int parseNoteNotation(Note *note, QDomElement &notations);
    int parseNoteNotation(ReadContext &context, Note *note, QDomElement &notations);
    // --- end of reading: measures

    // --- Note directives (score_directive.cpp)
    static int directiveType(const QString &text);
    static QString directiveTrimmedText(const QString &text);
    static int directiveIntValue(const QString &text);
    static QString directiveScaleName(const QString &text);
    // --- end of note directives

    // --- Directive editing (edit/score_directive_edit.cpp)
    // Index of the note's first live directive whose text is of `type`; -1 if none.
    static int directiveTypeIndex(const Note *note, int type);
    // Adds a directive of `text` to the note as one undo step; null when the note is gone.
    // Neither marks the score modified nor regenerates: callers do what they need.
    Directive *addDirectiveToNote(const SymbolRef &note, const QString &text);
    // Adds the directive to every selected note that passes the text's checks (the others are
    // warned about), as the macro "Add Directives", and regenerates.
    void addDirectives(const QString &text);
    // A long repeat over the run of the one or two selected notes, as one undo step. 1 when the
    // run would start on a chord member, 2 when a note of it already repeats; 0 otherwise.
    int addDirective1(const QString &text);
    // Adds (true) or removes the double quote of the notes of the selected octave marks.
    void setDoubleQuoteOtsu(bool on);
    // --- end of directive editing

    // --- Scale dialog (shell/score_scale_edit.cpp)
    // Opens the scale dialog on directive `directiveIndex` of `note` in part `partIndex`, with a
    // message naming the part; nothing unless that directive is a scale.
    void noteScaleEditCommand(Note *note, int partIndex, int directiveIndex);
    // The scale dialog open on this score; null while none is.
    ScaleDialog *scaleDialog = nullptr;
    // --- end of scale dialog

    // --- Note-name chooser (edit/score_notename_change.cpp)
    // Pins `newName` on the note as its user name, in place of the free-text directive it had;
    // with `onlyNonDefault` a name that is no other candidate than the default gets no directive.
    void changeNoteName(const SymbolRef &note, const QString &newName, bool onlyNonDefault);
    // --- end of note-name chooser

    // --- Note names typed as lyrics, lyric deletion and placement (edit/score_lyricpitches.cpp,
    // edit/score_lyricplace.cpp). A part index outside the parts changes nothing.
    // Gives the notes of the part the pitches and names their lyrics of line `lyricNo` (0:
    // every line) name, as one undo step, and regenerates.
    void convLyricsToPitches(int partNo, int lyricNo);
    // Converts one typed name for one note: the pitch index it gave the note, 1000 when it gave
    // none, -1000 for a note without a pitch.
    int convLyricToPitch(NotationStyle style, const SymbolRef &note, const QString &name, int pitchPrev2,
                         int pitchPrev);
    // The pitch index whose candidates at the note hold the name in any letter case; 1000 if none.
    static int findPitchFromNoteName(const Note *note, const QString &name);
    static bool directiveAlreadyExists(const Note *note, const QString &text);
    // Marks the lyrics of line `lyricNo` (0: every line) deleted, as one undo step.
    void deleteLyrics2(int partNo, int lyricNo);
    // Places the lyrics numbered `lyricNo` (0 only those without a number) by their notes, as
    // one undo step.
    void moveLyrics2(int partNo, int lyricNo, LyricSide side);
    // --- end of lyrics typed as names, deletion and placement

    // --- Note naming (score_notename.cpp)
    // Pitch index and its inverse (black keys spelled as flats).
    static int chromaticIndex(const QString &step, int alter, int octave);
    static QString convPitchToStepAlterOctave(int index, int *alter, int *octave);
    // Appends one candidate at a key; a name already there is appended again.
    static void nameMapAppend(NoteNameMap *map, int key, const QString &name);
    // Smallest and largest number of a tuning list; 1000 and -1000 for an empty list.
    static int minScaleIndex(const QStringList &list);
    static int maxScaleIndex(const QStringList &list);
    // The fixed maps; each call hands the caller a map of its own.
    NoteNameMap getNoteNameMapKinko() const;
    static NoteNameMap getNoteNameMapTozan();
    NoteNameMap getNoteNameMapFue(int part) const;
    static NoteNameMap getNoteNameMapDoremi();
    static NoteNameMap getNoteNameMapPercussion();
    // Maps computed from a tuning text (score_notename_tuning.cpp); empty for a tuning
    // that the instrument cannot have.
    NoteNameMap kotoNoteNameMap(const QString &tuning, const QString &scaleName, bool seiha);
    static NoteNameMap sangenNoteNameMap(const QString &tuning);
    static NoteNameMap sangenYamadaNoteNameMap();
    static NoteNameMap ShamisenBunkaNoteNameMap(const QString &tuning);
    // The naming run over the parts (score_notename_assign.cpp).
    void setNoteScales();
    void setNoteNames();
    void setNoteNamesPart(int part);
    static QString noteNameSN(const Note *note);
    static QString noteNameTraverso(Note *note);
    static QString noteNameDoremi(const Note *note);
    static QStringList validNoteNames(const Note *note);
    static QStringList validNoteNames2(const Note *note, int key);
    bool checkPartOutput(bool force);
    // Octave marks and long-repeat runs (score_notename_octave.cpp).
    void setOctaveInstruction();
    void setOctaveInstructionPart2(int part);
    void setLongRepeatNoteVisibility();
    static bool checkNoteLongRepeat(const Note *note, bool atStart);
public slots:
    bool noteNameValidateNew(Note *note, int noteIndex, const QString &noteName) const;
public:
    // --- end of note naming

    // --- Note translation: glyph sizing, chords, directives beside notes, TimeValue styles
    // (score_glyph.cpp, score_glyph_chord.cpp, score_glyph_directive.cpp,
    // score_glyph_timevalue.cpp, score_glyph_items.cpp)
    // A common-font glyph `widthRatio` note-font sizes wide, untimed at the voice's position.
    QGraphicsItem *addItemSizeScaled(const QString &name, double widthRatio, double scale,
                                     Measure *measure, int part, int voice, int noteIndex,
                                     FrameAlign align);
    // Whether the run of grace notes from `note` closes a slur, an ornament after its note.
    bool graceAfterNote(Measure *measure, int part, int voice, Note *note) const;
    void addNoteExtensionsTieStop(Note *note, Measure *measure, int part, int voice, int time);
    void addNoteTranslateDirectiveBeforeNote(Measure *measure, int part, int voice, Note *note,
                                             int time);
    void addNoteTranslateDirectiveAfterNote(Measure *measure, int part, int voice, Note *note,
                                            int time);
    void addNoteTranslateBreathMark(Measure *measure, int part, int voice, Note *note, int time);
    void addNoteTranslateArpeggio(Measure *measure, int part, int voice, Note *note, int time);
    QStringList addNoteTranslateTimeValue(Measure *measure, int part, int voice, int noteNo,
                                          int time, QStringList prevNames);
    void addRestTimeValue(Measure *measure, int part, int voice, Note *note, int time);
    void addNoteExtensionsTimeValue(Note *note, Measure *measure, int part, int voice, int time);
    // The added lines of a staff note are drawn with its glyphs; nothing is left for here.
    void drawStaffNoteAddedLines(Note *note);
    // --- end of note translation

    // --- Layout geometry (score_geometry.cpp)
    // The parts layout may address: `numParts`, bounded by the part list.
    int layoutPartCount() const;
    // Part `index`, or null when layout may not address it.
    Part *layoutPart(int index) const;
    // How much thinner than the note-font size a note of this value is drawn along time.
    double noteThinnerRatioPart(int part, int type) const;
    double noteThinnerRatioLevel(int part, int level) const;
    // The thinness of a note by the stretch of time that it starts on.
    double noteThinnerRatioTimeFrame(int part, Measure *measure, Note *note, int time) const;
    double noteFrameSizePart(int part, int type) const;
    // Offsets that centre (or push to the far edge) a glyph drawn at `ratio` times the size
    // `size` gives it, inside a frame `size` long.
    double getXOffsetCentering(QGraphicsItem *item, double ratio, double size) const;
    double getYOffsetCentering(QGraphicsItem *item, double ratio, double size) const;
    double getXOffsetAlignRight(QGraphicsItem *item, double ratio, double size) const;
    double getYOffsetAlignBottom(QGraphicsItem *item, double ratio, double size) const;
    double getNoteMainDirectionSize(int measureNo, int part, int voice, int noteNo) const;
    QPointF refPosOfDirection(int measureNo, int part, int voice, int directionNo) const;
    static bool directionStageRef(DirectionType type);
    static int stringNumber(const QString &noteName);
    static bool tozanSmallNoteName(const QString &noteName);
    // --- end of layout geometry

    // --- Staff notation: staff places, furniture, note glyphs, stems, beams, glissandi
    // (score_sn*.cpp)
    // Across offset in mm of `steps` staff steps (an eighth of the note-font size each) above
    // a staff's middle line.
    double getStaffLineLocation(int part, double steps) const;
    // The note's staff index: steps above the middle line of its staff.
    int getNote5LineIndex(const Measure *measure, int part, const Note *note) const;
    // The scale of the glyph at the note's head item along x (m11) and y (m22); 1 when the
    // note has no such item.
    double getNoteItemScaleX(Measure *measure, Note *note, int part, int voice) const;
    double getNoteItemScaleY(Measure *measure, Note *note, int part, int voice) const;
    void genStaffMeasureClef(Measure *measure);
    void genStaffClef(Measure *measure, int part, int staff, const Clef &clef);
    void genStaffMeasureKeySignature(Measure *measure);
    void genStaffKeySignature(Measure *measure, int part, int staff, int fifths);
    void genStaffMeasureTimeSignature(Measure *measure);
    void genStaffTimeSignature(Measure *measure, int part, int staff, int beats, int beatType);
    void drawStaffLines(Part *part, Measure *measure);
    void addNoteTranslateStaffNotation(Measure *measure, int part, int voice, int noteIndex,
                                       int time);
    // Note translation: the items of one note or chord (or rest) appended to the voice.
    void addSpacerScaled(double ratio, Measure *measure, int part, int voice, int noteIndex);
    void addClefStaffNotation(Measure *measure, int part, int voice, int staff, const Clef &change);
    // The clefs the part's staves change to after their last notes, at the end of the voice's items.
    void addEndClefsStaffNotation(Measure *measure, int part, int voice);
    void addRestStaffNotation(Measure *measure, int part, int voice, Note *note, int time);
    void addNoteTranslateArpeggioSN(Measure *measure, int part, int voice, Note *note);
    void addNoteStaffNotation(Measure *measure, int part, int voice, int noteIndex, int time);
    void addNoteExtensionsStaffNotation(Measure *measure, int part, int voice, int noteIndex,
                                        int time);
    // A head's frame width in note-font sizes.
    double staffNoteFrameSizeRatio(const Note *note, bool flipExists) const;
    // Stems, flags and tremolo strokes; lengths in staff steps.
    void transformItem(QGraphicsItem *item, int part, double sx, double sy) const;
    static double getStemLengthMin(int type);
    static double getStemLengthSingle0(const Note *note, bool stemDir, int index, int strokes);
    static double getStemLengthSingle(const Note *note, bool stemDir, int index);
    static double getStemLengthSingleChordTopNote(const Note *note, const Note *topNote,
                                                  bool stemDir, int index);
    static double getStemLengthChord(const Note *note, bool stemDir, int indexBase, int indexTop);
    void addTremoloSingleStaffNotation(Measure *measure, int part, int voice, int noteNo,
                                       bool flipExists);
    // Beams and stems of a beamed group, fitted to its heads.
    void genStaffNoteBeams(Measure *measure, int part, int voice, int beginNoteNo, int endNoteNo);
    bool flipExistsInChord(Measure *measure, int part, int voice, int noteIndex) const;
    // The glissando (wavy, `gliss` true) or slide line that ends at `note` of the voice, from
    // the note before its chord; in two pieces across a system break. The first draws a staff
    // notation line, the second one of the note-name notations.
    void drawGlissandoSlideSN(Measure *measure, int part, int voice, Note *note, bool gliss);
    void drawGlissandoSlide(Measure *measure, int part, int voice, Note *note, bool gliss);
    // --- end of staff notation

    // --- Character tables of the two writing directions (score_chartables.cpp)
    // A text with the vertical presentation forms of its punctuation and brackets.
    static QString verticalWritingString(QString text);
    // A lyric brought to the horizontal or to the vertical forms of the lyric font's marks.
    static QString horizontalLyricString(QString text);
    static QString verticalLyricString(QString text);
    // A lyric as the writing direction draws it: set in the staff-note lyric font, its marks
    // take that direction's forms; in any other font its letters stay as written.
    static QString lyricStringIn(const Flow &flow, const QFont &font, const QString &text);
    // --- end of character tables

    // --- Layout numbers: generated measures, breaks, sizes, page fitting; each runs a
    // LineLayout (score_gen_lines.cpp, layout/linelayout.h)
    void setMultiMeasureRests(bool searchRuns);
    // Builds `measuresGen`; true when measures were joined into runs.
    bool setMeasuresGen();
    void clearBreaks();
    bool clearMeasureLinePageBreaks();
    bool lineBreaksAuto();
    bool lineBreaksFix();
    bool pageBreaks();
    // The layout entry of each writing direction: breaks, sizes and page fitting.
    bool scaleMeasuresHori2();
    bool scaleMeasuresVert2();
    void setMeasureTotalStartPad(Measure *measure);
    double getPartFullNamePad() const;
    bool fitAllPages();
    QPointF fitPageHori(int startMe, int stopMe, QPointF scalePad);
    QPointF fitPageVert(int startMe, int stopMe, QPointF scalePad);
    // A part's extent across the time axis in a line where it is shown.
    double partLineWidth(int part) const;
    // --- end of layout numbers

    // --- Editing (edit/score_edit*.cpp): each command of the score view records its change
    // on the undo stack and regenerates once.
    // One step back or forward on the undo stack, then the score regenerated.
    void undo();
    void redo();
    // Settings pushes: the given settings are copied, the caller keeps its objects.
    void pageApply(Page *edited);
    void styleApply(Style *edited);
    void partChanged(QList<Part *> *edited);
    // New parts of this score holding the settings of `source`'s; the caller owns them.
    QList<Part *> *dupValueParts(const QList<Part *> *source);
    // The records of the selection by index, and the same symbols selected again after a
    // regeneration (what no longer resolves is passed over).
    void setSelectedMeasures();
    void reselectMeasures();
    void setSelectedNotes();
    void reselectNoteItems();
    void setSelectedNotationItems();
    void reselectNotationItems();
    void setSelectedDirections();
    void reselectDirectionItems();
    void scaleSelectedItems(bool larger, bool little);
    void setTextRotationCommand(Rotation rotation);
    void resetAllMoveCommand(GraphicsItemType kind);
    void slurShiftUpDownCommand(bool first, bool up);
    void changeVisibilityCommand(ItemVisibility visibility);
    // --- end of editing

    // --- Layout controller steps (edit/score_controller.cpp): each changes one page, style or
    // part value in place, outside undo, then marks the score modified where the value changed
    // and regenerates it, also where the value stood at a bound. True steps up or switches on.
    void controllPartWidth(bool wider);
    void controllSpaceBtStages(bool wider);
    void controllNumMeasuresPerStage(bool more);
    void controllMeasureLength(bool longer);
    void controllHeaderWidth(bool wider);
    void controllGapVoice(bool wider);
    void controllGapChordNote(bool wider);
    void controllMaxChordWidth(bool wider);
    void controllNotePositionOffset(bool larger);
    void controllNoteFontSize(bool larger);
    void controllMeasureDirection(bool horizontal);
    void controllMeasureStyle(bool grid);
    void controllMeasureAutomatic(bool automatic);
    void controllMeasureEqualLength(bool on);
    void controllMeasureTimeProportional(bool on);
    void controllFittingLastStage(bool on);
    void controllFittingLastPage(bool on);
    // The time-tick ratio of slider position `position` (0 to 100) between the style's ends.
    void controllUniformitySetValue(int position);
    // --- end of layout controller steps

    // --- Symbols by reference, and the scene pointers of the model (score_symbols.cpp)
    // The record a reference addresses (its measure, part, voice, note and index as the
    // kind needs them); null for a reference that no longer addresses one.
    Measure *measureAt(const SymbolRef &ref) const;
    Voice *voiceAt(const SymbolRef &ref) const;
    Note *noteAt(const SymbolRef &ref) const;
    Direction *directionAt(const SymbolRef &ref) const;
    Notation *notationAt(const SymbolRef &ref) const;
    Lyrics *lyricAt(const SymbolRef &ref) const;
    Fingering *fingeringAt(const SymbolRef &ref) const;
    Credit *creditAt(const SymbolRef &ref) const;
    Directive *directiveAt(const SymbolRef &ref) const;
    UpBow *upBowAt(const SymbolRef &ref) const;
    Stopped *stoppedAt(const SymbolRef &ref) const;
    Harmonic *harmonicAt(const SymbolRef &ref) const;
    // Nulls every scene item pointer that the model keeps (measure and ending items, octave
    // marks, the items of directions, notations, lyrics, fingerings, directives, technique
    // marks and credits, and the glyphs a scene took from the align items), so that none
    // outlives the scene's items. Called right before every clear of the scene.
    void forgetSceneItems();
    // --- end of symbols by reference

    // --- Regeneration driver and scene build (score_gen.cpp, scene/scenebuild*.cpp)
    // Rebuilds the whole scene of this score from its model; always answers true.
    bool generateScore();
    // Empties and refills the align items of every voice of every measure, file order.
    bool generateAligners();
    bool setupAligner(Measure *measure);
    // Translates one voice of one part in one measure; answers the names to carry on.
    QStringList populateAligner(Measure *measure, int part, int voice, QStringList names);
    // The repeated-chord test: equal, non-empty lists.
    static bool compareStringList(const QList<QString> &a, const QList<QString> &b);
    // Hides the glyphs of notes inside long repeats, sparing repeat and breath marks.
    void setItemVisibility();
    // Clears the scene and places every item of this build; always answers true.
    bool generateGraphicsItems();

    // Item factories, tags and outline aids (score_items.cpp).
    static FontGlyphItem *makePartSvgItem(Score *score, int part, bool common,
                                          const QString &name, bool grace, bool horizontal,
                                          double scaleMain, double scaleSub);
    QGraphicsTextItem *makePartTextItem(const QString &text, double ratio) const;
    static void setItemDataNote(QGraphicsItem *item, int measure, int part, int voice, int note);
    static void setItemDataOctaveInstruction(QGraphicsItem *item, int measure, int part,
                                             int voice, int note);
    static void setItemDataHarmonic(QGraphicsItem *item, int measure, int part, int voice,
                                    int note);
    static void setItemDataUpBow(QGraphicsItem *item, int measure, int part, int voice, int note);
    static void setItemDataStopped(QGraphicsItem *item, int measure, int part, int voice,
                                   int note);
    static void setItemDataNotation(QGraphicsItem *item, int measure, int part, int voice,
                                    int note, int notation);
    static void setItemDataDirective(QGraphicsItem *item, int measure, int part, int voice,
                                     int note, int directive);
    static void setItemDataLyric(QGraphicsItem *item, int measure, int part, int voice, int note,
                                 int lyric);
    static void setItemDataFingering(QGraphicsItem *item, int measure, int part, int voice,
                                     int note, int fingering);
    static void setItemDataDirection(QGraphicsItem *item, int measure, int part, int voice,
                                     int direction);
    static void setItemDataCredit(QGraphicsItem *item, int credit);
    static void setItemDataEnding(QGraphicsItem *item, int measure);
    // The getters do not check the kind: the caller has read it. A key never set reads 0.
    static void getItemDataNote(const QGraphicsItem *item, int *measure, int *part, int *voice,
                                int *note);
    static void getItemDataOctaveInstruction(const QGraphicsItem *item, int *measure, int *part,
                                             int *voice, int *note);
    static void getItemDataHarmonic(const QGraphicsItem *item, int *measure, int *part,
                                    int *voice, int *note);
    static void getItemDataUpBow(const QGraphicsItem *item, int *measure, int *part, int *voice,
                                 int *note);
    static void getItemDataStopped(const QGraphicsItem *item, int *measure, int *part,
                                   int *voice, int *note);
    static void getItemDataNotation(const QGraphicsItem *item, int *measure, int *part,
                                    int *voice, int *note, int *notation);
    static void getItemDataDirective(const QGraphicsItem *item, int *measure, int *part,
                                     int *voice, int *note, int *directive);
    static void getItemDataLyric(const QGraphicsItem *item, int *measure, int *part, int *voice,
                                 int *note, int *lyric);
    static void getItemDataFingering(const QGraphicsItem *item, int *measure, int *part,
                                     int *voice, int *note, int *fingering);
    static void getItemDataDirection(const QGraphicsItem *item, int *measure, int *part,
                                     int *voice, int *direction);
    static void getItemDataCredit(const QGraphicsItem *item, int *credit);
    static void getItemDataEnding(const QGraphicsItem *item, int *measure);
    // Outline aids of the outline view, in scene units.
    void genRectDispItem(const QColor &colour, double x, double y, double w, double h);
    void genLineDispItem(const QColor &colour, double x1, double y1, double x2, double y2);
    // Writes the default offset of a direction the user has not moved.
    void setDirectionInitialPos(Direction *direction) const;

    // The scene build (scene/scenebuild.cpp, scene/scenebuild_direction.cpp); its passes are
    // SceneBuilder's.
    void drawStageLine(const Flow &flow, double across);
    bool genDirectionItem(int measureNo, int partNo, int voiceNo, int directionNo,
                          Direction *direction, double partScale);

    // Barlines and repeat dots (score_barline.cpp). The result tells the next measure that
    // a styled right barline stands in place of its plain left one.
    bool generateBarline(Measure *measure, bool suppress);
    void drawBarLineHori(bool heavy, int penStyle, double position, double from, double to);
    void drawBarLineVert(bool heavy, int penStyle, double position, double from, double to);
    void drawBarDot(double x, double y, double radius);

    // --- Endings (score_endings.cpp)
    // Draws the ending from `start` to `stop`: nothing for a start that is no measure of this
    // score or a stop before it.
    void genEndingNumber(Measure *start, Measure *stop);
    void drawEndingNumber(QGraphicsItemGroup *group, LineType lineType, double length,
                          LineEndType fromEndType, LineEndType toEndType);
    // --- end of endings

    // Part names, measure numbers, credits and page furniture (score_pagefurniture.cpp).
    bool generatePartName(double x, double y, int part, bool full);
    bool generateMeasureNo(double x, double y, int number);
    bool generateKolvarineCredit(const QString &text);
    bool generateCredits();
    bool drawCurrentPageAreaBox();
    bool drawStageLineHori(double y);
    bool drawStageLineVert(double x);
    bool drawCurrentPageNumber();
    bool drawPageArea();
    bool drawMeasureOutline();
    bool generateStageBracket(Measure *measure, bool stageLines);
    // --- end of regeneration driver and scene build

    // --- Note items and beams of one voice (scene/scenebuild_voice.cpp)
    // Translates the note at `noteIndex` (a whole chord at its first note) into align items;
    // answers the names to carry to the next note.
    QStringList addNoteTranslate(Measure *measure, int part, int voice, int noteIndex, int time,
                                 QStringList names);
    // Where across the time axis, relative to the part centre, the beam of the group that
    // starts at note `noteIndex` lies.
    double getMaxBeamLocation(Measure *measure, int part, int voice, int noteIndex) const;
    // One beam line of a shamisen note at `cross`, from `from` to `to` along time (mm).
    void drawShamisenBunkaBeam(int level, bool horizontal, double cross, double from, double to);
    // Glyph translation (score_glyph*.cpp).
    void addBeamSpacer(Measure *measure, int part, int voice, int noteIndex, int time);
    QStringList addNoteWithChord(Measure *measure, int part, int voice, int noteIndex, int time,
                                 const QStringList &names);
    void addGraceNote(Measure *measure, int part, int voice, Note *note, int time);
    QGraphicsItem *makeSvgItemFromName(int part, const QString &name, bool commonFont) const;
    int addItemToAligners(Measure *measure, int part, int voice, int staff, double width,
                          const QString &name, double sizeMain, double sizeSub, FrameAlign align,
                          int timeIndex, QGraphicsItem *item, double shiftRatio, double xOffset,
                          double yOffset);
    // Placing a voice's glyphs in the scene relative to the part's reference point (mm).
    bool genNoteItemsHori(Measure *measure, int part, int voice, qreal XO, qreal YO, bool visible);
    bool genNoteItemsVert(Measure *measure, int part, int voice, qreal XO, qreal YO, bool visible);
    bool genMutipleRestNumber(Measure *measure, int part, int count);
    // The time dots of a KinkoTrad voice.
    void generateKinkoTradDots(Measure *measure, int part, int voice);
    // --- end of note items and beams

    // --- Staff-notation slur end points (score_slurpos.cpp)
    // The start and end point (page millimetres) of a slur of part `part` from `startNote` of
    // voice slot `startVoice` to `stopNote` of voice slot `stopVoice`, on the side `above` names.
    void getSlurStartEndPosHori(Measure *startMeasure, Note *startNote, Measure *stopMeasure,
                                Note *stopNote, int part, int startVoice, int stopVoice, bool above,
                                QPointF *start, QPointF *end) const;
    void getSlurStartEndPosVert(Measure *startMeasure, Note *startNote, Measure *stopMeasure,
                                Note *stopNote, int part, int startVoice, int stopVoice, bool above,
                                QPointF *start, QPointF *end) const;
    // --- end of slur end points

    // --- Traditional note glyphs and per-note symbols (score_glyph_timeframe.cpp,
    // score_glyph_trad.cpp, score_glyph_symbols.cpp, score_glyph_notations.cpp,
    // score_glyph_fingering.cpp)
    QStringList addNoteTranslateTimeFrame(Measure *measure, int part, int voice, int noteNo,
                                          int time, QStringList prevNames);
    void addRestTimeFrame(Measure *measure, int part, int voice, Note *note, int time);
    void addNoteExtensionsTimeFrame(Note *note, Measure *measure, int part, int voice, int time);
    QStringList addNoteTranslateKinkoTrad(Measure *measure, int part, int voice, Note *note,
                                          int time, QStringList names);
    QStringList addNoteTranslateTozanTrad(Measure *measure, int part, int voice, Note *note,
                                          int time, QStringList names);
    void addSpacer(Measure *measure, int part, int voice, int noteNo, int time);
    void addNoteExtensionsTozanTrad(Note *note, Measure *measure, int part, int voice, int time);
    void addRestTozanTrad(Measure *measure, int part, int voice, Note *note, int time);
    void genDirectiveAddedSymbol(int measure, int part, int voice, int noteNo, Note *note,
                                 int directiveNo, Directive *directive);
    bool genNotationItems(int measure, int part, int voice, int noteNo, Note *note,
                          qreal noteFontSize);
    bool genNotationTremoloWave(int measure, int part, int voice, int noteNo, int index,
                                Note *note, Notation *notation, qreal noteFontSize);
    bool genFingeringItems(int measure, int part, int voice, int noteNo, Note *note,
                           qreal noteFontSize);
    bool genTechnicalItems(int measure, int part, int voice, int noteNo, Note *note,
                           qreal noteFontSize);
    // --- end of traditional note glyphs and per-note symbols

    // --- Import-update merges and note-name lyrics (score_update*.cpp, score_lyricnames*.cpp)
    // Carries the settings and hand adjustments of `oldScore` into this newly imported score by
    // position, then reads the merged document again and regenerates; false, with `readError`,
    // when that read fails.
    bool updateImportedMusicXML(Score *oldScore);
    bool updateImportedPart(Score *oldScore, QDomElement &part, int partNo);
    // Replaces the credits and measures of this document that differ in `updateScore`'s; the
    // number of elements replaced, or -1 when refused.
    int compareUpdateScore3(Score *updateScore, bool ignoreFingerings);
    bool compareMeasureElement(QDomElement &recent, QDomElement &update, bool ignoreFingerings);
    static bool compareElement(QDomElement &recent, QDomElement &update);
    bool compareCreditElement(QDomElement &recent, QDomElement &update);
    // Symbol name → one character of the staff-note lyric font; each call builds a map.
    using LyricMap = QMap<QString, QString>;
    static LyricMap getStaffNoteMapKinko_Simple_Brush();
    static LyricMap getStaffNoteMapTozan_FeltPen();
    static LyricMap getStaffNoteMapTozan_FeltPen_Circled();
    static LyricMap getStaffNoteMapShinobue_Numeric();
    static LyricMap getStaffNoteMapShinobue_Kanji();
    static LyricMap getStaffNoteMapKoto_Ikuta_Brush();
    static LyricMap getStaffNoteMapSangen_Brush();
    static LyricMap getStaffNoteMapShamisenBunka_Brush();
    static LyricMap getStaffNoteMapDoremi_Katakana();
    QString lyricFromGliph(const LyricMap &map, const Note *note, int part, ExportMusicXMLMode mode) const;
    QString lyricGraceNotes(const LyricMap &map, const QList<Note *> &notes, int index, int part,
                            ExportMusicXMLMode mode) const;
    QString lyricGraceNotesTail(const LyricMap &map, const QList<Note *> &notes, int index, int part,
                                ExportMusicXMLMode mode) const;
    void addLyricXmlNode(Note *note, int number, const QString &text);
    // --- end of import-update merges and note-name lyrics

    // Document: the file and its text, kept while the score is open.
    QString programVersion;
    int scoreNumber;
    QString wordFontFamily;
    QString lyricFontFamily;
    QString logText;
    QDomDocument domDocument;
    QString filePath;
    QString fileText;
    QString musicXmlFilePath;
    QString savedText;
    QString creationVersion;
    QString lastUpdateDateTime = QStringLiteral("Unknown");
    QString lastUpdateDate;
    QString defaultFontFamily;
    QDomElement partListElement;
    QList<QDomElement> partElements;
    // The last read's failure, empty after a read that succeeded.
    QString readError;
    // Where `fileText` came from: the room the size check gives it.
    ScoreTextOrigin textOrigin = ScoreTextOrigin::Import;
    // The file path names a file that this score read or wrote; false for a copy that has
    // a name but was never saved, whose first Save must not replace another's file unasked.
    bool fileIsOwn = false;

    // Model: read from the document, replaced by every read.
    QList<Part *> parts;
    int numParts = 0;
    Part *defaultPart;
    Page *page;
    Page *defaultPage;
    Style *style;
    Style *defaultStyle;
    QList<Measure *> measures;
    int numMeasures = 0;
    QList<Credit *> credits;
    // The voice numbers the last read gave to voices named by a word: (part from 1, name) →
    // number, so that the writer finds a named voice's slot again.
    QHash<QPair<int, QString>, int> namedVoices;

    // Generated per build: remade by every regeneration.
    QList<Measure *> measuresGen;
    double maxNoteFontSize = 0.0;
    bool reparseNeeded = false;
    QList<double> lineSizes;
    Scene *scene;
    bool directiveNoteMode = false;
    // The maps of the last naming run.
    NoteNameMapStore noteNameMaps;
    bool grayState = false;

    // Editing: the user's work on the open score.
    StepStack *undoStack;
    bool canUndoFlag = false;
    bool canRedoFlag = false;
    QList<int> selectedMeasures;
    QList<SymbolRef> selectedNotes;
    QList<SymbolRef> selectedDirections;
    QList<SymbolRef> selectedNotations;
    // A change made outside the undo stack (a layout step, an import); an edit on the stack
    // is told by the stack's clean state, which undoing back to the saved state restores.
    bool modified = false;
    bool autoSaveMode = true;
    bool modifiedAfterAutoSave = false;
    QTimer *autoSaveTimer = nullptr;
    // The copy that is this score's own (written by it, or read from the autosave folder)
    // and not yet deleted; empty when none.
    QString autoSaveWrittenPath;
    // For a score read from an autosave copy: the user's file that the copy stands for, as the
    // copy recorded it; empty otherwise (also for copies from before the record was kept).
    QString recoveredFilePath;
    // A failing autosave warns once; later failures go to the log until one succeeds.
    bool autoSaveFailureShown = false;

    // Interface: how the score is shown, its dialogs and context-menu actions.
    QSvgRenderer *commonRenderer;
    bool noCache = true;
    bool outlineView = false;
    bool cleanOutput = false;
    // The view's scale; persists across regenerations, reset to 0.6 by zoomReset.
    double zoomScale = 1.0;
    // The date the production credit line names; today while it is null.
    QDate creditDate;
    bool debugSwitch = false;
    NoteNameDialog *noteNameDialog;
    DialogTranspose *dialogTranspose;
    QAction *deleteAction;
    QAction *changeFittingAction;
    QAction *fontPropertyAction;
    QAction *resetPositionAction;
    QAction *setFontAction;
    QAction *defaultFontAction;
    QAction *horizontalAction;
    QAction *verticalAction;
    QAction *verticalWritingAction;
    QAction *defaultDirectionAction;
    QAction *alignHorizontallyAction;
    QAction *alignVerticallyAction;
    QAction *defaultVisibilityAction;
    QAction *visibleAction;
    QAction *invisibleAction;
    QAction *otsuToDoubleQuoteAction;
    QAction *doubleQuoteToOtsuAction;
    QAction *resetScaleAction;
    QAction *changeNoteNameAction;
    QAction *resetNoteShiftAction;
    QAction *editScaleAction;
    QAction *transposeStepAction;
    QList<QAction *> directiveActions;

signals:
    void sigScoreRepainted(QRectF rect);
    void sigCanUndo(bool flag);
    void sigCanRedo(bool flag);
    void sigDropFile(QString path);
    void sigRefreshLog(QString log);
    // A text added to the end of the log: a view follows it by adding it, never by taking the
    // whole log again, which would make a read logging many lines take the square of their count.
    void sigLogAppended(QString text);

public slots:
    void autoSaveTimerStart();
    void autoSaveTimerStop();
    void autoSave();
    void retranslateUi();

    void insertLineBreak();
    void insertPageBreak();
    void insertWhitePageBreak();
    void deleteSelectedSymbol();
    void changeBreakFitting();
    void resetSizeMeasures();
    void multiMeasureRests();
    void cleanRefresh();
    void tieReverseUserCommand();
    void fontChangeCommand();
    void resetMoveCommand();
    void setTextFontCommand();
    void resetTextFontCommand();
    void setTextHorizontalCommand();
    void setTextVerticalCommand();
    void setTextVerticalWritingCommand();
    void setTextDefaultDirectionCommand();
    void alignItemsHorizontallyCommand();
    void alignItemsVerticallyCommand();
    void setDefaultVisibilityCommand();
    void setVisibleCommand();
    void setInvisibleCommand();
    void resetScaleCommand();
    void resetNoteShiftCommand();
    void otsuDoubleQuoteCommand();
    void otsuResetDoubleQuoteCommand();
    void noteNameChangeCommand();
    void noteNameChangeApply(QString name);
    void noteDirectiveScaleChangeCommand();
    void noteDirectiveTransposeChangeCommand();
    void transposeChange(int steps);
    void directiveCommand1();
    void directiveCommand2();
    void directiveCommand3();
    void directiveCommand4();
    void directiveCommand5();
    // Scale dialog: its Apply replaces the directive's scale text as one undo step.
    void scaleChange(QString scaleText);

    void canUndo(bool flag);
    void canRedo(bool flag);
    void undoIndexChanged(int index);
    void selectionChanged();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

#endif
