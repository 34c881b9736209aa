/*
 * Edits a Style through form widgets that are tied to its fields by a key property instead of by
 * code for each setting. setDialogStyle binds the style and load copies its fields into the
 * widgets; edits are then collected in `changed`, and apply writes just those widgets back before
 * it signals. The `loading` flag separates values set by load from values the user sets. Fonts
 * take another path: they go straight into the bound style as soon as the font chooser is
 * accepted.
 */
#include "shell/dialogstyle.h"

#include "model/style.h"
#include "model/prompter.h"
#include "ui_dialogstyle.h"

namespace {

// The form names each value widget's setting by its element in the score file.
const char *const keyProperty = "styleKey";

// The layout controller may set ratios this box cannot show; the range is the dialog's own.
constexpr double timeTickRatioMinimum = 0.05;
constexpr double timeTickRatioMaximum = 0.4;

// These are object names from the form, not style keys. Renaming one of the widgets there would
// make load overwrite it with the default, with no compile error.
const QSet<QString> keptByDefaults = {QStringLiteral("doubleSpinBoxMeasureBarLineWidth"),
                                      QStringLiteral("doubleSpinBoxGapChordNote"),
                                      QStringLiteral("doubleSpinBoxGapVoice")};

// Finds the Style field a widget stands for by comparing its key with the element names in the
// list for one value type. The result is null when no entry matches, and load and apply use it
// without a test. A bound widget's key must therefore be in the list of its own type: doubleFields
// for a QDoubleSpinBox, intFields for a QSpinBox, boolFields for a QCheckBox.
template<typename T>
T Style::*memberOf(const QObject *widget, const QList<Style::Field<T>> &fields)
{
    const QByteArray key = widget->property(keyProperty).toString().toLatin1();
    for (const auto &field : fields) {
        if (key == field.element)
            return field.member;
    }
    return nullptr;
}

// Collects the widgets of one class that carry a style key. findChildren searches recursively, so
// widgets inside tabs and group boxes are found too. QSpinBox and QDoubleSpinBox are siblings,
// neither derived from the other, so a box turns up in one of the two searches and not in both.
template<typename W>
QList<W *> boundWidgets(const QObject *dialog)
{
    QList<W *> bound = dialog->findChildren<W *>();
    // A property that was never set reads as an invalid QVariant, which drops the widgets without
    // a key before memberOf could look them up.
    bound.removeIf([](const W *widget) { return !widget->property(keyProperty).isValid(); });
    return bound;
}

// Pairs object names in the form with their source texts. The macro only marks a text for
// extraction and leaves it untranslated; retranslateUi passes the table on together with the
// context name, which has to stay the same as the one in these rows.
const FormText styleFormTexts[] = {
    {"groupBoxMeasure", QT_TRANSLATE_NOOP("DialogStyle", "Measure")},
    {"labelStageLineWidth", QT_TRANSLATE_NOOP("DialogStyle", "Stage Line Width")},
    {"labelPartLineWidth", QT_TRANSLATE_NOOP("DialogStyle", "Part Line Width")},
    {"labelMeasureTimeSignatureSize", QT_TRANSLATE_NOOP("DialogStyle", "Time Signature Size")},
    {"labelMeasureLeadingPad", QT_TRANSLATE_NOOP("DialogStyle", "Leading Pad")},
    {"labelMeasureTailingPad", QT_TRANSLATE_NOOP("DialogStyle", "Tailing Pad")},
    {"labelMeasureMaxChordWidth", QT_TRANSLATE_NOOP("DialogStyle", "Maximum Chord Width (ratio)")},
    {"groupBoxUniformity", QT_TRANSLATE_NOOP("DialogStyle", "Uniformity in Time and Size (when aligned in time)")},
    {"labelMoreUniformTime", QT_TRANSLATE_NOOP("DialogStyle", "More Uniform in Time")},
    {"labelMoreUniformSize", QT_TRANSLATE_NOOP("DialogStyle", "More Uniform in Size")},
    {"checkBoxMultiMeasureRests", QT_TRANSLATE_NOOP("DialogStyle", "Multimeasure Rests")},
    {"groupBoxMultiMeasureRests", QT_TRANSLATE_NOOP("DialogStyle", "Multimeasure Rests")},
    {"labelTicMajorLen", QT_TRANSLATE_NOOP("DialogStyle", "Tick Major Length (%)")},
    {"labelTicMajorWidth", QT_TRANSLATE_NOOP("DialogStyle", "Tick Major Width (mm)")},
    {"labelTicMinorLen", QT_TRANSLATE_NOOP("DialogStyle", "Tick Minor Length (%)")},
    {"labelTicMinorWidth", QT_TRANSLATE_NOOP("DialogStyle", "Tick Minor Width (mm)")},
    {"groupBoxTimeTickMarks", QT_TRANSLATE_NOOP("DialogStyle", "Time Tick Marks")},
    {"labelGapVoice", QT_TRANSLATE_NOOP("DialogStyle", "Gap between Voices (ratio)")},
    {"labelGapChordNote", QT_TRANSLATE_NOOP("DialogStyle", "Gap between Chord Notes (ratio)")},
    {"groupBoxGaps", QT_TRANSLATE_NOOP("DialogStyle", "Gaps for Chord Notes and Voices")},
    {"pushButtonTextFont", QT_TRANSLATE_NOOP("DialogStyle", "Note Text, Line Text")},
    {"pushButtonDefaultTextFont",
     QT_TRANSLATE_NOOP("DialogStyle", "Part Name, Measure Number, Time Signature, Page Number/Text")},
    {"labelMeasureBarLineWidth", QT_TRANSLATE_NOOP("DialogStyle", "Bar Line Width")},
    {"labelMeasureThinLineWidth", QT_TRANSLATE_NOOP("DialogStyle", "Thin Line Width")},
    {"labelMeasureThickLineWidth", QT_TRANSLATE_NOOP("DialogStyle", "Thick Line Width")},
    {"labelMeasureDoubleLineSpacing", QT_TRANSLATE_NOOP("DialogStyle", "Double Line Spacing")},
    {"labelMeasureRepeatDotOffset", QT_TRANSLATE_NOOP("DialogStyle", "Repeat Dot Offset")},
    {"labelMeasureRepeatDotRadius", QT_TRANSLATE_NOOP("DialogStyle", "Repeat Dot Radius")},
    {"labelMeasureRepeatDotSeparation", QT_TRANSLATE_NOOP("DialogStyle", "Repeat Dot Separation")},
    {"groupBoxBarLineRepeat", QT_TRANSLATE_NOOP("DialogStyle", "Bar Lines and Repeat Dot")},
    {"groupBoxTextFont", QT_TRANSLATE_NOOP("DialogStyle", "Font Property")},
    {"labelRehearsalMarkSize", QT_TRANSLATE_NOOP("DialogStyle", "Rehearsal Mark Size (ratio)")},
    {"groupBoxRehearsalMarkSize", QT_TRANSLATE_NOOP("DialogStyle", "Rehearsal Mark Size")},
    {"labelText", QT_TRANSLATE_NOOP("DialogStyle", "Text Offset (ratio)")},
    {"labelDynamics", QT_TRANSLATE_NOOP("DialogStyle", "Dynamics Offset (ratio)")},
    {"labelDynamicsScale", QT_TRANSLATE_NOOP("DialogStyle", "Scale Factor")},
    {"labelWedge", QT_TRANSLATE_NOOP("DialogStyle", "Cresc./Decresc. Offset (ratio)")},
    {"groupBoxDefaultOffsets", QT_TRANSLATE_NOOP("DialogStyle", "Dynamics and Cresc./Decresc.")},
    {"groupBoxStaffNoteFontSize", QT_TRANSLATE_NOOP("DialogStyle", "Staff Note Font Size (on MuseScore, etc.)")},
    {"labelStaffNoteFontSize", QT_TRANSLATE_NOOP("DialogStyle", "Staff Note Font Size (point)")},
    {"labelNoteOffset", QT_TRANSLATE_NOOP("DialogStyle", "Offset")},
    {"groupBoxNote", QT_TRANSLATE_NOOP("DialogStyle", "Note Position")},
    {"labelLyricsOffset", QT_TRANSLATE_NOOP("DialogStyle", "Offset")},
    {"labelLyricsOffsetTD", QT_TRANSLATE_NOOP("DialogStyle", "Offset (Time Direction)")},
    {"checkBoxLyricsLine", QT_TRANSLATE_NOOP("DialogStyle", "Draw Line between Lyrics")},
    {"groupBoxLyrics", QT_TRANSLATE_NOOP("DialogStyle", "Lyrics Position")},
    {"checkBoxTieStopBar", QT_TRANSLATE_NOOP("DialogStyle", "Bar Symbol")},
    {"groupBoxTieStopBar", QT_TRANSLATE_NOOP("DialogStyle", "Tie Stop (Kinko_Simple, Shinobue)")},
    {"checkBoxEraseExtension", QT_TRANSLATE_NOOP("DialogStyle", "Erase at Quarter Boundary")},
    {"groupBoxEraseExtension", QT_TRANSLATE_NOOP("DialogStyle", "Erase Extension (Koto_Ikuta, Sange_Ikuta)")},
    {"checkBoxKinkoU", QT_TRANSLATE_NOOP("DialogStyle", "'U' for 'ChiMeri' Otsu")},
    {"groupBoxKinkoDefaults", QT_TRANSLATE_NOOP("DialogStyle", "Default Note Names (for Kinko_Simple)")},
    {"labelOctaveInstScale", QT_TRANSLATE_NOOP("DialogStyle", "Scale Factor")},
    {"labelOctaveInstOffsetL", QT_TRANSLATE_NOOP("DialogStyle", "Offset L")},
    {"checkBoxOctaveInstRightOrBottom", QT_TRANSLATE_NOOP("DialogStyle", "At Bottom (or Right)")},
    {"labelOctaveInstOffsetW", QT_TRANSLATE_NOOP("DialogStyle", "Offset W")},
    {"groupBoxOctaveInst", QT_TRANSLATE_NOOP("DialogStyle", "Octave Instruction (Kan/Otsu)")},
    {"labelTozanSmallScale", QT_TRANSLATE_NOOP("DialogStyle", "Scale Factor")},
    {"groupBoxTozanSmall", QT_TRANSLATE_NOOP("DialogStyle", "Tozan Small Note")},
    {"labelGraceNoteScale", QT_TRANSLATE_NOOP("DialogStyle", "Scale Factor")},
    {"labelGraceOffsetY", QT_TRANSLATE_NOOP("DialogStyle", "Offset Y (for horizontal)")},
    {"labelGraceOffsetX", QT_TRANSLATE_NOOP("DialogStyle", "Offset X (for vertical)")},
    {"groupBoxGraceNote", QT_TRANSLATE_NOOP("DialogStyle", "Grace Note")},
    {"labelTie", QT_TRANSLATE_NOOP("DialogStyle", "Tie")},
    {"labelTuplet", QT_TRANSLATE_NOOP("DialogStyle", "Tuplet")},
    {"labelSlur", QT_TRANSLATE_NOOP("DialogStyle", "Slur")},
    {"checkBoxTieRightBottom", QT_TRANSLATE_NOOP("DialogStyle", "At Bottom (or Right)")},
    {"labelArticulationOffset", QT_TRANSLATE_NOOP("DialogStyle", "Articulation")},
    {"checkBoxTupletRightBottom", QT_TRANSLATE_NOOP("DialogStyle", "At Bottom (or Right)")},
    {"labelTremoloOffsetL", QT_TRANSLATE_NOOP("DialogStyle", "Tremolo Offset L")},
    {"labelTremoloOffsetW", QT_TRANSLATE_NOOP("DialogStyle", "Offset W")},
    {"groupBoxSlurTieNotation", QT_TRANSLATE_NOOP("DialogStyle", "Offsets for Slur, Tie, and Articulation")},
    {"labelBeamLineOffset", QT_TRANSLATE_NOOP("DialogStyle", "Offset X or Y")},
    {"labelBeamLineWidth", QT_TRANSLATE_NOOP("DialogStyle", "Line Width")},
    {"labelBeamLineSpacing", QT_TRANSLATE_NOOP("DialogStyle", "Line Spacing")},
    {"groupBoxBeam", QT_TRANSLATE_NOOP("DialogStyle", "Beam")},
    {"checkBoxInsertNoteSpacer", QT_TRANSLATE_NOOP("DialogStyle", "Insert Spacer for Beam Clearence")},
    {"labelNoteSpacerRatio", QT_TRANSLATE_NOOP("DialogStyle", "Width (ratio to quarter note width)")},
    {"groupBoxNoteSpacer", QT_TRANSLATE_NOOP("DialogStyle", "Note Spacer")},
    {"labelFingeringSize", QT_TRANSLATE_NOOP("DialogStyle", "Size (ratio)")},
    {"checkBoxDrawFingeringLine", QT_TRANSLATE_NOOP("DialogStyle", "Draw line (while the same fingering continues)")},
    {"labelFingeringLineWidth", QT_TRANSLATE_NOOP("DialogStyle", "Line Width")},
    {"labelFingeringOffsetL", QT_TRANSLATE_NOOP("DialogStyle", "Offset L")},
    {"labelFingeringOffsetW", QT_TRANSLATE_NOOP("DialogStyle", "Offset W")},
    {"groupBoxFingering", QT_TRANSLATE_NOOP("DialogStyle", "Fingering")},
    {"pushButtonSetDefaultValues", QT_TRANSLATE_NOOP("DialogStyle", "Set Default Values")},
    {"pushButtonApply", QT_TRANSLATE_NOOP("DialogStyle", "Apply")},
    {"pushButtonCancel", QT_TRANSLATE_NOOP("DialogStyle", "Cancel")},
};

// The chooser starts from `font`; true with `font` replaced when the user accepts.
bool chooseFont(QWidget *parent, QFont &font)
{
    // Starts as false so that a chooser which never sets the flag counts as cancelled and `font`
    // stays as it was.
    bool accepted = false;
    const QFont chosen = Prompter::instance()->font(parent, QString(), font, &accepted);
    if (accepted)
        font = chosen;
    return accepted;
}

} // namespace

DialogStyle::DialogStyle(QWidget *parent) : GeometryDialog(parent, QStringLiteral("Kolvarine_Style")), ui(new Ui_DialogStyle)
{
    ui->setupUi(this);
    readSettings();
    // These slots have names that setupUi does not connect by itself.
    // on_pushButtonDefaultTextFont_clicked is connected there by name, so adding it here would
    // open its chooser twice for one press.
    connect(ui->pushButtonSetDefaultValues, &QPushButton::clicked, this, &DialogStyle::setDefaultValues);
    connect(ui->pushButtonApply, &QPushButton::clicked, this, &DialogStyle::apply);
    connect(ui->pushButtonOK, &QPushButton::clicked, this, &DialogStyle::ok);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &DialogStyle::close);
    connect(ui->pushButtonTextFont, &QPushButton::clicked, this, &DialogStyle::updateTextFont);
    // The bound widgets are looked up once for these connections, so the form must have set their
    // keys by now. The signals also fire when code sets a value, which is why markChanged has to
    // test `loading`.
    for (auto *box : boundWidgets<QDoubleSpinBox>(this))
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, box] { markChanged(box); });
    for (auto *box : boundWidgets<QSpinBox>(this))
        connect(box, &QSpinBox::valueChanged, this, [this, box] { markChanged(box); });
    for (auto *box : boundWidgets<QCheckBox>(this))
        connect(box, &QCheckBox::toggled, this, [this, box] { markChanged(box); });
}

DialogStyle::~DialogStyle()
{
    delete ui;
}

// Records a widget the user has altered. Changing a value and then changing it back keeps the
// widget in the set, so apply writes the value it shows.
void DialogStyle::markChanged(const QObject *widget)
{
    if (!loading)
        changed.insert(widget);
}

// Starts a new editing round: edits not yet applied to the earlier style are dropped. Neither
// pointer is owned here, so both objects must live until the next binding or the end of the
// dialog's use. `edited` must not be null because load reads through it at once; `defaults` may be
// null, and Set Default Values then does nothing.
void DialogStyle::setDialogStyle(Style *edited, Style *defaults)
{
    style = edited;
    defaultStyle = defaults;
    changed.clear();
    load(style, false);
}

// Copies the fields of `from` into the bound widgets without writing to any Style.
void DialogStyle::load(const Style *from, bool asDefaults)
{
    loading = true;
    // Decides for one widget whether it takes the new value, and marks it as changed when defaults
    // are being loaded.
    const auto loads = [this, asDefaults](const QObject *widget) {
        if (asDefaults && keptByDefaults.contains(widget->objectName()))
            return false;
        // Marked directly, because markChanged is silent while loading and an equal value emits no
        // signal at all. If the style holds 0.5, the box can show no more than 0.4 and the default
        // is 0.4, the box does not change, but Apply still has to write the default.
        if (asDefaults)
            changed.insert(widget);
        return true;
    };
    // The field is chosen by the widget's key, so a new setting of one of these three types needs
    // a keyed widget and an entry in the matching Style list, but no new line here.
    for (auto *box : boundWidgets<QDoubleSpinBox>(this)) {
        if (loads(box))
            box->setValue(from->*memberOf(box, Style::doubleFields()));
    }
    for (auto *box : boundWidgets<QSpinBox>(this)) {
        if (loads(box))
            box->setValue(from->*memberOf(box, Style::intFields()));
    }
    for (auto *box : boundWidgets<QCheckBox>(this)) {
        if (loads(box))
            box->setChecked(from->*memberOf(box, Style::boolFields()));
    }
    // Loaded within the form's wider range first, then held to the dialog's own.
    ui->doubleSpinBoxTimeTickRatio->setMinimum(timeTickRatioMinimum);
    ui->doubleSpinBoxTimeTickRatio->setMaximum(timeTickRatioMaximum);
    // Cleared only after the range has been narrowed: that can clamp the shown value and emit
    // valueChanged, which must not count as an edit. A stored 0.5 may then show as 0.4 while the
    // style keeps 0.5, unless the box is in `changed`.
    loading = false;
}

// Writes the changed widgets into the bound style and announces it; before the first binding it
// does nothing and emits nothing. `changed` is not emptied here, so a second Apply writes the same
// widgets again along with any newer ones.
void DialogStyle::apply()
{
    if (!style)
        return;
    for (const auto *box : boundWidgets<QDoubleSpinBox>(this)) {
        if (changed.contains(box))
            style->*memberOf(box, Style::doubleFields()) = box->value();
    }
    for (const auto *box : boundWidgets<QSpinBox>(this)) {
        if (changed.contains(box))
            style->*memberOf(box, Style::intFields()) = box->value();
    }
    for (const auto *box : boundWidgets<QCheckBox>(this)) {
        if (changed.contains(box))
            style->*memberOf(box, Style::boolFields()) = box->isChecked();
    }
    // Emitted even when no widget has changed, since a text font chosen earlier is already in the
    // style and still has to be passed on.
    emit sigStyleApply();
}

// Applies before closing. With no style bound, apply returns early and the dialog closes all the
// same.
void DialogStyle::ok()
{
    apply();
    close();
}

// Only fills the widgets; the style keeps its values until Apply or OK.
void DialogStyle::setDefaultValues()
{
    if (defaultStyle)
        load(defaultStyle, true);
}

// Works on a copy, so cancelling the chooser leaves the style alone. An accepted font is stored in
// the bound style immediately, and closing the dialog with Cancel does not take it back.
void DialogStyle::updateTextFont()
{
    if (!style)
        return;
    QFont font = style->textFont;
    if (chooseFont(this, font))
        style->setTextFont(font);
}

// Hands over the field itself, which is fine because chooseFont assigns to it only on acceptance.
void DialogStyle::on_pushButtonDefaultTextFont_clicked()
{
    if (style)
        chooseFont(this, style->userDefaultFont);
}

// Tabs are addressed by position, so swapping them in the form would swap their titles.
void DialogStyle::retranslateUi()
{
    setWindowTitle(tr("Style Settings"));
    ui->tabWidget->setTabText(0, tr("Measure"));
    ui->tabWidget->setTabText(1, tr("Note"));
    setFormTexts("DialogStyle", styleFormTexts);
}
