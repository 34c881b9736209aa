// The directive palette: a tree of groups of note directives beside the score tabs; a click
// on a directive applies it to the notes selected in the current score.
#include "shell/mainwindow.h"

#include "model/directive.h"
#include "score.h"
#include "shell/myqstandarditem.h"
#include "model/prompter.h"

#include <QFrame>
#include <QHeaderView>
#include <QPixmap>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One clickable entry of the palette. The pointers are to string literals, so they stay valid for
// the whole run and nothing frees them. setupPallete takes the directive and the icon from it,
// retranslatePallete the label.
struct PalleteRow
{
    // Null for a row that shows its icon alone.
    const char *label;
    // The directive as a click hands it to the score, arguments and quoted name included. The
    // new-score import also picks its scales by how this text starts: ".scale{" and
    // ".scaleSangen{" part at the brace, so neither prefix catches the other's rows.
    const char *text;
    const char *icon;
};

struct PalleteGroup
{
    // Unlike a row's label this may not be null, as retranslatePallete passes it to tr without a
    // test.
    const char *label;
    QList<PalleteRow> rows;
};

// The one row shown at the view's own font size instead of the rows' 14 points.
const char *const koto13Label = QT_TRANSLATE_NOOP("MainWindow", "Koto 13 Strings");

// The palette's content in the order shown. setupPallete and retranslatePallete both walk this
// list, and the second finds its items by position alone, so both must meet the same groups and
// rows in the same order. The order of the scales counts as well: the new-score import offers the
// first four ".scale{" rows and the first three ".scaleSangen{" rows, so the fifth koto row, the
// low 25-string tuning, is not offered there.
const QList<PalleteGroup> &palleteGroups()
{
    // Built at the first call and then kept, so the returned reference stays valid.
    // QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for the translation tools;
    // the translation itself comes from tr in retranslatePallete, whose context has to match the
    // "MainWindow" marked here.
    static const QList<PalleteGroup> groups = {
        {QT_TRANSLATE_NOOP("MainWindow", "Inserted Symbols"),
         {{QT_TRANSLATE_NOOP("MainWindow", "Left parenthesis"), ".(", ":/images/LPar.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Right parenthesis"), ".)", ":/images/RPar.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Left gray parenthesis"), ".gray(", ":/images/GrayLPar.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Right gray parenthesis"), ".gray)", ":/images/GrayRPar.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Rest"), ".restKinko", ":/images/RestKinko.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Suru (Portamento)"), ".su", ":/images/Suru.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "White Space Before"), ".whiteSpaceBefore", ":/images/WhiteSpaceBefore.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "White Space After"), ".whiteSpaceAfter", ":/images/WhiteSpaceAfter.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Kinko Ra"), ".kinkoRa", ":/images/KinkoRa.png"}}},
        {QT_TRANSLATE_NOOP("MainWindow", "Common Symbols"),
         {{QT_TRANSLATE_NOOP("MainWindow", "Scoop"), ".Scoop", ":/images/Scoop.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Fall"), ".Fall", ":/images/Fall.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Doit"), ".Doit", ":/images/Doit.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Plop"), ".Plop", ":/images/Plop.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Slide In Below"), ".SlideInBelow", ":/images/SlideInBelow.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Slide In Above"), ".SlideInAbove", ":/images/SlideInAbove.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Slide Out Up"), ".SlideOutUp", ":/images/SlideOutUp.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Slide Out Down"), ".SlideOutDown", ":/images/SlideOutDown.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Slide In below (Rough)"), ".SlideInBelowRough", ":/images/SlideInBelowRough.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Slide In Above (Rough)"), ".SlideInAboveRough", ":/images/SlideInAboveRough.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Slide Out Up (Rough)"), ".SlideOutUpRough", ":/images/SlideOutUpRough.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Slide Out Down (Rough)"), ".SlideOutDownRough", ":/images/SlideOutDownRough.png"}}},
        {QT_TRANSLATE_NOOP("MainWindow", "Shakuhachi & Shinobue Symbols"),
         {{QT_TRANSLATE_NOOP("MainWindow", "Suri"), ".~", ":/images/Tilda.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Suri Tozan"), ".SuriTozan", ":/images/SuriTozan.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Suriage"), ".effect_C", ":/images/Effect_C.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Otoshi"), ".effect_Fall", ":/images/Effect_Fall.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Suriage + Modoshi"), ".effect_Rise", ":/images/Effect_Rise.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Meri + Suriage"), ".effect_S", ":/images/Effect_S.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Merikomi"), ".effect_Sink", ":/images/Effect_Sink.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Ru"), ".Ru", ":/images/Ru.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Bar"), ".Bar", ":/images/Bar.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Kan"), ".Kan_Paren", ":/images/Kan_Paren.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Otsu"), ".Otsu_Paren", ":/images/Otsu_Paren.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Breath"), ".Breath_Paren", ":/images/Breath_Paren_V.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Hole Number 1"), ".holeNo_1", ":/images/HoleNo_1.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Hole Number 2"), ".holeNo_2", ":/images/HoleNo_2.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Hole Number 3"), ".holeNo_3", ":/images/HoleNo_3.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Hole Number 4"), ".holeNo_4", ":/images/HoleNo_4.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Hole Number 5"), ".holeNo_5", ":/images/HoleNo_5.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Bracket Begin"), ".BracketBegin", ":/images/BracketBegin.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Bracket End"), ".BracketEnd", ":/images/BracketEnd.png"}}},
        {QT_TRANSLATE_NOOP("MainWindow", "Koto_Symbols"),
         {{QT_TRANSLATE_NOOP("MainWindow", "Kesu"), ".koto_Kesu", ":/images/Kesu"},
          {QT_TRANSLATE_NOOP("MainWindow", "Tsukiiro"), ".koto_Tsukiiro", ":/images/Tsukiiro"},
          {QT_TRANSLATE_NOOP("MainWindow", "Sukui"), ".koto_Sukui2", ":/images/Sukui2"},
          {QT_TRANSLATE_NOOP("MainWindow", "Yuri"), ".koto_Yuri", ":/images/Yuri"},
          {QT_TRANSLATE_NOOP("MainWindow", "An"), ".koto_A", ":/images/A"},
          {QT_TRANSLATE_NOOP("MainWindow", "Chirashi Zume"), ".koto_ChirashiZume", ":/images/ChirashiZume"},
          {nullptr, ".koto_ChirashiZumeReverse", ":/images/ChirashiZumeReverse"},
          {QT_TRANSLATE_NOOP("MainWindow", "Chirashi Zume (Seiha)"), ".koto_ChirashiZumeSeiha", ":/images/ChirashiZumeSeiha"},
          {QT_TRANSLATE_NOOP("MainWindow", "Waren"), ".koto_Waren", ":/images/Waren"},
          {nullptr, ".koto_WarenReverse", ":/images/WarenReverse"},
          {QT_TRANSLATE_NOOP("MainWindow", "Waren 2"), ".koto_Waren_Seiha", ":/images/Waren_Seiha"},
          {QT_TRANSLATE_NOOP("MainWindow", "Zoo Left"), ".koto_ZooLeft", ":/images/ZooLeft"},
          {QT_TRANSLATE_NOOP("MainWindow", "Zoo Right"), ".koto_ZooRight", ":/images/ZooRight"},
          {QT_TRANSLATE_NOOP("MainWindow", "SuriZume Left (Seiha)"), ".koto_SuriZumeLeft", ":/images/SuriZumeLeft"},
          {QT_TRANSLATE_NOOP("MainWindow", "SuriZume Right (Seiha)"), ".koto_SuriZumeRight", ":/images/SuriZumeRight"},
          {QT_TRANSLATE_NOOP("MainWindow", "Oshi"), ".koto_Oshi", ":/images/Oshi"},
          {QT_TRANSLATE_NOOP("MainWindow", "Oshi2"), ".koto_Oshi2", ":/images/Oshi2"},
          {QT_TRANSLATE_NOOP("MainWindow", "Oshi3"), ".koto_Oshi3", ":/images/Oshi3"},
          {QT_TRANSLATE_NOOP("MainWindow", "Seiha Oshi"), ".koto_Seiha_Oshi", ":/images/Seiha_Oshi"},
          {QT_TRANSLATE_NOOP("MainWindow", "Seiha Oshi2"), ".koto_Seiha_Oshi2", ":/images/Seiha_Oshi2"},
          {QT_TRANSLATE_NOOP("MainWindow", "Seiha Oshi3"), ".koto_Seiha_Oshi3", ":/images/Seiha_Oshi3"}}},
        {QT_TRANSLATE_NOOP("MainWindow", "Sangen Ikuta Symbols"),
         {{QT_TRANSLATE_NOOP("MainWindow", "Suri Age"), ".sangen_SuriAge", ":/images/SangenSuriAge"},
          {QT_TRANSLATE_NOOP("MainWindow", "Suri Sage"), ".sangen_SuriSage", ":/images/SangenSuriSage"},
          {QT_TRANSLATE_NOOP("MainWindow", "Utsu"), ".sangen_Utsu", ":/images/BunkaUtsu"}}},
        {QT_TRANSLATE_NOOP("MainWindow", "Shamisen Bunka Symbols"),
         {{QT_TRANSLATE_NOOP("MainWindow", "Sukui"), ".bunka_Sukui", ":/images/BunkaSukui"},
          {QT_TRANSLATE_NOOP("MainWindow", "Hajiki"), ".bunka_Hajiki", ":/images/BunkaHajiki"},
          {QT_TRANSLATE_NOOP("MainWindow", "Utsu"), ".bunka_Utsu", ":/images/BunkaUtsu"},
          {QT_TRANSLATE_NOOP("MainWindow", "Suri"), ".bunka_Suri", ":/images/BunkaSuri"},
          {QT_TRANSLATE_NOOP("MainWindow", "Finger I"), ".bunka_Fing1", ":/images/BunkaFing1"},
          {QT_TRANSLATE_NOOP("MainWindow", "Finger II"), ".bunka_Fing2", ":/images/BunkaFing2"},
          {QT_TRANSLATE_NOOP("MainWindow", "Finger III"), ".bunka_Fing3", ":/images/BunkaFing3"}}},
        {QT_TRANSLATE_NOOP("MainWindow", "Attributes"),
         {{QT_TRANSLATE_NOOP("MainWindow", "Pizzicato/Hajiki"), ".pizz", ":/images/Pizz.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Invisible Note"), ".invisible", ":/images/Invisible.png"}}},
        {QT_TRANSLATE_NOOP("MainWindow", "Transpose"),
         {{QT_TRANSLATE_NOOP("MainWindow", "Transpose"), ".transpose{0}", ":/images/transpose.png"}}},
        {QT_TRANSLATE_NOOP("MainWindow", "Scales (String Tunings)"),
         {{koto13Label, ".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Koto13(Hira_D)'", ":/images/scale.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Koto 17 Strings"),
           ".scale{-22,-20,-19,-17,-15,-14,-12,-10,-8,-7,-5,-3,-1,0,2,4,5}'Koto17'", ":/images/scale.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Koto 20 Strings"),
           ".scale{2,4,6,7,9,11,13,14,16,18,19,21,23,25,26,28,30,31,33,35,37}'Koto20'", ":/images/scale.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Koto 25 Strings"),
           ".scale{2,4,6,7,9,11,13,14,16,18,19,21,23,25,26,28,30,31,33,35,37,38,40,42,43}'Koto25'",
           ":/images/scale.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Koto 25 Strings Low Tunig"),
           ".scale{-10,-8,-6,-5,-3,-1,1,2,4,6,7,9,11,13,14,16,18,19,21,23,25,26,28,30,31}'Koto25_Low'",
           ":/images/scale.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Sangen Honchoshi"), ".scaleSangen{4,9,16}'Sangen_Honchoshi'", ":/images/scale.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Sangen 2Agari"), ".scaleSangen{4,11,16}'Sangen_2Agari'", ":/images/scale.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Sangen 3Sagari"), ".scaleSangen{4,9,14}'Sangen_3Sagari'", ":/images/scale.png"}}},
        {QT_TRANSLATE_NOOP("MainWindow", "Repeat Symbols"),
         {{QT_TRANSLATE_NOOP("MainWindow", "Inhibit note repeat"), ".noPrev", ":/images/noPrev.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Long repeat Simile (Select one or two notes)"), ".longRepeatSimile{1}", ":/images/Simile.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Long repeat 1 (Select one or two notes)"), ".longRepeat{1}", ":/images/LongRepeat1.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Long repeat 2 (Select one or two notes)"), ".longRepeat2{1}", ":/images/LongRepeat2.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Long repeat 3 (Select one or two notes)"), ".longRepeat3{1}", ":/images/LongRepeat3.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Long repeat 4 (Select one or two notes)"), ".longRepeat4{1}", ":/images/LongRepeat4.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Long repeat accel (Select one or two notes)"), ".longRepeatAccel{1}", ":/images/LongRepeatAccel.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Long repeat beat1 (Select one or two notes)"), ".longRepeatBeat1{1}", ":/images/LongRepeatBeat1.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Long repeat beat2 (Select one or two notes)"), ".longRepeatBeat2{1}", ":/images/LongRepeatBeat2.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Long step up (Select one or two notes)"), ".longStepUp{1}", ":/images/StepUp.png"},
          {QT_TRANSLATE_NOOP("MainWindow", "Long step down (Select one or two notes)"), ".longStepDown{1}", ":/images/StepDown.png"}}},
    };
    return groups;
}

// The information box of a long repeat that addDirective1 refused.
const char *longRepeatRefusal(int result)
{
    // The texts come back untranslated, and palleteClicked passes them to tr.
    switch (result) {
    case 1:
        return QT_TRANSLATE_NOOP("MainWindow", "Select base chord note!");
    case 2:
        return QT_TRANSLATE_NOOP("MainWindow", "Long repeats cannot be nested!");
    // Null means that no box is shown: a result other than 1 and 2 passes without a word.
    default:
        return nullptr;
    }
}

// Measures an entry at the width it is drawn at, wrapped: QTreeView asks a row's height
// without a width, which measures a wrapped entry as one line. The headings, whose one line
// sets the pane's width, are measured as they are.
class IndentedRowDelegate : public QStyledItemDelegate
{
public:
    // The view is also the delegate's parent and so deletes it. setItemDelegate takes no
    // ownership, so without the parent nothing would.
    explicit IndentedRowDelegate(QTreeView *view) : QStyledItemDelegate(view), tree(view) {}

    // Gives the base class a copy of the option that carries the real text width and asks for
    // wrapping, and so gets back the height of all the lines. The answer holds for the present
    // column width only, which is why setupPallete lays the rows out again when a section is
    // resized.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // A row without a parent is a heading. palleteWidth takes the pane's width from the
        // headings' one-line measure; wrapping them to the present column would make that width
        // depend on itself.
        if (!index.parent().isValid())
            return QStyledItemDelegate::sizeHint(option, index);
        // Counts the steps of indentation to the left of the row. A decorated root already sets
        // the headings one step in, so an entry right under a heading comes to 1 + 1 = 2.
        int depth = tree->rootIsDecorated() ? 1 : 0;
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            ++depth;
        QStyleOptionViewItem drawn(option);
        // At depth 2 and an indentation of 20, a column 200 pixels wide leaves 200 - 40 = 160 for
        // the icon and the text.
        const int width = tree->columnWidth(index.column()) - depth * tree->indentation();
        // A column narrower than its indentation would give a negative width: 30 - 40 = -10
        // becomes 1.
        drawn.rect = QRect(0, 0, std::max(1, width), std::max(1, option.rect.height()));
        drawn.features |= QStyleOptionViewItem::WrapText;
        return QStyledItemDelegate::sizeHint(drawn, index);
    }

private:
    const QTreeView *tree;
};

} // namespace

// Builds the tree, its model and the items without any visible text. retranslatePallete supplies
// the labels and the pane's width, so it has to run after this. This is for one call only: a
// second would append to both item lists again, and retranslatePallete, which counts from the
// front, would label the first set alone.
void MainWindow::setupPallete()
{
    palleteTree = new QTreeView(this);
    palleteTree->setStyleSheet(QStringLiteral("QTreeView::item:hover{background-color:#eeeeee;}"));
    // An entry longer than the pane is wide goes on over further lines rather than being cut.
    palleteTree->setWordWrap(true);
    palleteTree->setTextElideMode(Qt::ElideNone);
    palleteTree->setItemDelegate(new IndentedRowDelegate(palleteTree));
    // The rows' heights follow the width: an open section's scroll bar narrows the column
    // after its rows were laid out, and QTreeView keeps the heights it had.
    connect(palleteTree->header(), &QHeaderView::sectionResized, palleteTree, [this] { palleteTree->doItemsLayout(); });
    // A view does not own its model, so the window is made the parent.
    palleteModel = new QStandardItemModel(this);
    // The signal comes for headings too; palleteClicked tells them apart by their missing
    // directive.
    connect(palleteTree, &QTreeView::clicked, this, &MainWindow::palleteClicked);
    auto *layout = new QVBoxLayout(palleteFrame);
    // palleteWidth counts no layout margins, so any set here would take their room from the rows.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(palleteTree);
    palleteTree->setModel(palleteModel);
    for (const PalleteGroup &group : palleteGroups()) {
        // The model owns the items once they are appended. palleteGroupItems and palleteRowItems
        // only point at them and hold good as long as the rows stay in the model.
        auto *groupItem = new MyQStandardItem;
        palleteModel->invisibleRootItem()->appendRow(groupItem);
        palleteGroupItems.append(groupItem);
        for (const PalleteRow &row : group.rows) {
            auto *item = new MyQStandardItem;
            groupItem->appendRow(item);
            // Icons without an extension are found by the image reader's known suffixes.
            item->setIcon(QIcon(QPixmap(QLatin1String(row.icon))));
            // Ties the row to its action: palleteClicked reads this back through the index, and
            // the import's scale choice through the item. Headings are never given it.
            item->setData(QLatin1String(row.text), directiveTextRole);
            // One flat list over all the groups. The first group's nine rows take 0 to 8, so
            // "Scoop", the first row of the second group, stands at 9.
            palleteRowItems.append(item);
        }
    }
}

// Writes all the palette's texts over whatever stood there, so it can run again after a change of
// language. It needs the model and both item lists filled by setupPallete, since it indexes them
// without a check.
void MainWindow::retranslatePallete()
{
    const QString heading = tr("Note Directives (Select a note (notes) and click a directive).");
    // This creates the header item, which the tool tip below needs; before a label is set there is
    // none to return.
    palleteModel->setHorizontalHeaderLabels({heading});
    // The sentence is longer than the pane is wide: the whole of it shows under the mouse.
    palleteModel->horizontalHeaderItem(0)->setToolTip(heading);
    // Runs on from group to group without going back to zero, because palleteRowItems is flat.
    int index = 0;
    for (int g = 0; g < palleteGroups().size(); ++g) {
        const PalleteGroup &group = palleteGroups().at(g);
        palleteGroupItems.at(g)->setText(tr(group.label));
        for (const PalleteRow &row : group.rows) {
            QStandardItem *item = palleteRowItems.at(index++);
            // The rows with a null label get an empty text, which leaves the icon alone. The font
            // test that follows compares pointers and not characters; it works because the table's
            // row uses koto13Label itself, and a literal with the same words might not match.
            item->setText(row.label ? tr(row.label) : QString());
            // This long label alone shows at the view's own size.
            if (row.label == koto13Label)
                item->setFont(QFont(QStringLiteral("Yu Gothic")));
        }
    }
    // Comes last because the width is measured from the headings' new texts.
    placePallete();
}

// The pane's width in pixels: the headings' hint with room for the scroll bar and the frame on
// both sides, but at least designWidth. With a bar of 16 and a frame of 1, a hint of 180 gives 180
// + 16 + 2 = 198, while a hint of 120 gives 138 and so 160.
int MainWindow::palleteWidth() const
{
    // The rows shown while the groups are closed are the headings; the hint counts their
    // indentation and the branch marks. An open section brings the vertical scroll bar, whose
    // room the headings keep.
    constexpr int designWidth = 160;
    // sizeHintForColumn is public in QAbstractItemView but protected in QTreeView, so the call
    // goes through the base type. It is virtual, so the tree's own measure still runs.
    const QAbstractItemView *view = palleteTree;
    // The size hint is there even while the bar is hidden, so the width does not jump when a
    // section opens.
    const int scrollBar = view->verticalScrollBar()->sizeHint().width();
    return std::max(designWidth, view->sizeHintForColumn(0) + scrollBar + 2 * view->frameWidth());
}

// Gives the palette its measured width and the score tabs the rest of the window. A position to
// which the user has dragged the handle is lost, and so each retranslation resets it.
void MainWindow::placePallete()
{
    // The handle's width is the tab area's, so that the palette keeps the whole of its own.
    const int palette = palleteWidth();
    // A window 1000 wide with a palette of 198 and a handle of 5 leaves 797 for the tabs. In a
    // window narrower than the palette the rest would be negative, and the floor makes it 0.
    splitter->setSizes({palette, std::max(0, width() - palette - splitter->handleWidth())});
}

// Sends the clicked directive to the current score by one of two ways: addDirectives for a plain
// one, addDirective1 for a long repeat, whose result can bring up a message.
void MainWindow::palleteClicked(const QModelIndex &index)
{
    Score *score = curScore();
    // A role that was never set yields an invalid QVariant, whose string is empty; that is what a
    // heading gives here.
    const QString text = index.data(directiveTextRole).toString();
    // A group row holds no directive.
    if (!score || text.isEmpty())
        return;
    // Plain directives are finished inside this branch, so the refusal box below concerns long
    // repeats alone.
    if (!isLongRepeatText(text)) {
        score->addDirectives(text);
        return;
    }
    // A long repeat goes over the selected run only: as a plain directive its note and its
    // saved text would disagree.
    if (const char *refusal = longRepeatRefusal(score->addDirective1(text)))
        Prompter::instance()->message(this, Prompter::Icon::Information, QStringLiteral("Kolvarine"), tr(refusal));
}
