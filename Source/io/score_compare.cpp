/*
 * Brings the content of an update score into the recent score's document, replacing only what
 * differs. compareUpdateScore3 goes through the credits and then the measures of each part, and
 * changes the recent tree in place. Measures are judged on stripped copies by
 * compareMeasureElement, which hands their children to the recursive compareElement, while credits
 * are judged by their text alone. The update document is only read: its nodes are imported as
 * copies.
 */
#include "score.h"

#include "io/hiddenmarks.h"
#include "io/xmlcounting.h"
#include "io/xmlvalues.h"
#include "model/prompter.h"

namespace {

// The attributes that make two elements of a tag differ; all others never count.
QStringList comparedAttributes(const QString &tag)
{
    if (tag == QLatin1String("beam"))
        return {QStringLiteral("number")};
    if (tag == QLatin1String("tuplet"))
        return {QStringLiteral("bracket"), QStringLiteral("type")};
    if (tag == QLatin1String("slur") || tag == QLatin1String("ending") || tag == QLatin1String("octave-shift"))
        return {QStringLiteral("type"), QStringLiteral("number")};
    if (tag == QLatin1String("tie") || tag == QLatin1String("tied"))
        return {QStringLiteral("type")};
    if (tag == QLatin1String("barline"))
        return {QStringLiteral("location")};
    if (tag == QLatin1String("repeat"))
        return {QStringLiteral("direction")};
    if (tag == QLatin1String("bracket") || tag == QLatin1String("dashes"))
        return {QStringLiteral("type"), QStringLiteral("number"), QStringLiteral("line-end"),
                QStringLiteral("line-type")};
    // An empty list leaves the decision to tag, text and children. Two notes that differ only in
    // default-x are therefore equal, while a slur of type "start" differs from one of type "stop".
    return {};
}

// Removes the fingering elements that hold directives only (the recent score's own
// annotations, which the update file cannot know), and the technical and notations elements
// that held nothing else; true when anything went.
bool removeDirectiveFingerings(QDomNode node)
{
    // Nodes are collected first and removed after the loop, because a removed node has no next
    // sibling to go on from.
    QList<QDomNode> marked;
    bool removed = false;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement element = child.toElement();
        if (element.tagName() == QLatin1String("fingering")) {
            const QStringList pieces = element.text().split(QLatin1Char('/'));
            // Every piece between slashes must start with a dot or an apostrophe: ".a/'b" goes,
            // "3/.a" stays for its finger number. An empty fingering stays too, since its one
            // empty piece starts with neither.
            if (std::all_of(pieces.cbegin(), pieces.cend(), [](const QString &piece) {
                    return piece.startsWith(QLatin1Char('.')) || piece.startsWith(QLatin1Char('\''));
                }))
                marked.append(child);
        } else if (removeDirectiveFingerings(child)) {
            // Only a container that has just lost something is tested for emptiness, so a
            // notations element that was empty in the file stays. The result passes upwards, which
            // lets an emptied technical take its notations with it.
            removed = true;
            if (!child.hasChildNodes() && XmlCount::isOneOf(element.tagName(), {"technical", "notations"}))
                marked.append(child);
        }
    }
    for (QDomNode &child : marked)
        node.removeChild(child);
    return removed || !marked.isEmpty();
}

} // namespace

// Returns the number of differences taken over, with 0 when nothing was changed, or -1 when the
// part counts differ, the recent score has no part-list, or the user does not confirm unequal
// measure counts.
int Score::compareUpdateScore3(Score *updateScore, bool ignoreFingerings)
{
    QDomElement recentRoot = domDocument.firstChildElement(XmlValue::partwiseTag);
    QDomElement updateRoot = updateScore->domDocument.firstChildElement(XmlValue::partwiseTag);
    QDomElement recentPartList = recentRoot.firstChildElement(QStringLiteral("part-list"));
    const QDomElement updatePartList = updateRoot.firstChildElement(QStringLiteral("part-list"));
    const int recentParts = XmlValue::childElements(recentPartList, QStringLiteral("score-part")).size();
    const int updateParts = XmlValue::childElements(updatePartList, QStringLiteral("score-part")).size();
    if (recentParts != updateParts) {
        Prompter::warning(this, tr("Can't Import Update: Numbers of parts are not the same: %1 vs %2.")
                                    .arg(recentParts)
                                    .arg(updateParts));
        return -1;
    }

    const QList<QDomElement> recentCredits = XmlValue::childElements(recentRoot, QStringLiteral("credit"));
    const QList<QDomElement> updateCredits = XmlValue::childElements(updateRoot, QStringLiteral("credit"));
    appendLog(QStringLiteral("Recent credit:%1 Update credit:%2\n").arg(recentCredits.size()).arg(updateCredits.size()));
    // Two documents without a part-list both count 0 parts and pass the test above, so this has to
    // be caught here; the part-list is also the anchor for inserting credits below.
    if (recentPartList.isNull())
        return -1;

    int count = 0;
    if (recentCredits.size() == updateCredits.size()) {
        for (int i = 0; i < recentCredits.size(); ++i) {
            QDomElement recent = recentCredits[i];
            QDomElement update = updateCredits[i];
            if (compareCreditElement(recent, update))
                continue;
            const QDomElement recentWords = recent.firstChildElement(QStringLiteral("credit-words"));
            const QDomElement updateWords = update.firstChildElement(QStringLiteral("credit-words"));
            // Where a credit has no text to swap, nothing changes, and nothing is counted.
            if (recentWords.isNull() || updateWords.isNull())
                continue;
            // Only the first credit-words is swapped, with its attributes; the other children of
            // the recent credit stay. The import is needed because the node belongs to the
            // update's document.
            recent.replaceChild(domDocument.importNode(updateWords, true), recentWords);
            ++count;
        }
    } else {
        // All credits are exchanged, but only the difference in number is counted: 3 against 5
        // adds 2.
        count += qAbs(recentCredits.size() - updateCredits.size());
        for (QDomElement credit : recentCredits)
            recentRoot.removeChild(credit);
        // Each credit goes directly before the part-list, after the ones already inserted, which
        // keeps the update's order and the place MusicXML gives credits.
        for (const QDomElement &credit : updateCredits)
            recentRoot.insertBefore(domDocument.importNode(credit, true), recentPartList);
    }

    const QList<QDomElement> recentPartElements = XmlValue::childElements(recentRoot, QStringLiteral("part"));
    const QList<QDomElement> updatePartElements = XmlValue::childElements(updateRoot, QStringLiteral("part"));
    for (int p = 0; p < recentPartElements.size(); ++p) {
        QDomElement recentPart = recentPartElements[p];
        const QList<QDomElement> recent = XmlValue::childElements(recentPart, QStringLiteral("measure"));
        const QList<QDomElement> update = XmlValue::childElements(updatePartElements.value(p), QStringLiteral("measure"));
        appendLog(QStringLiteral("Part No. %1 ----\n").arg(p + 1));
        // The user is asked once, for the first part; the answer stands for the later parts, whose
        // own counts raise no question.
        if (p == 0 && recent.size() != update.size()) {
            const QMessageBox::StandardButton answer = Prompter::instance()->question(
                this, Prompter::Icon::Warning, tr("Kolvarine"),
                tr("Numbers of measures of the original and the new scores are not the same: %1 v.s. %2.\n\n"
                   "Do you really want to import?")
                    .arg(recent.size())
                    .arg(update.size()),
                QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::NoButton);
            if (answer != QMessageBox::Yes)
                return -1;
        }
        const int common = qMin(recent.size(), update.size());
        QList<int> differing;
        for (int i = 0; i < common; ++i) {
            QDomElement recentMeasure = recent[i];
            QDomElement updateMeasure = update[i];
            if (compareMeasureElement(recentMeasure, updateMeasure, ignoreFingerings))
                continue;
            appendLog(QStringLiteral("Part No. %1 Measure No. %2 is different!\n").arg(p + 1).arg(i + 1));
            differing.append(i);
            ++count;
        }
        // The new measure goes in while the old one is still a child of the part, since the old
        // one marks the place. The list holds the elements themselves, so its indices stay valid
        // as the tree changes.
        for (const int i : std::as_const(differing)) {
            recentPart.insertAfter(domDocument.importNode(update[i], true), recent[i]);
            recentPart.removeChild(recent[i]);
        }
        // At most one of these two loops runs. With 10 recent and 8 update measures, common is 8,
        // and the last two recent ones are removed and counted; the other way round, two are
        // appended.
        for (int i = common; i < recent.size(); ++i) {
            recentPart.removeChild(recent[i]);
            ++count;
        }
        for (int i = common; i < update.size(); ++i) {
            recentPart.appendChild(domDocument.importNode(update[i], true));
            ++count;
        }
    }
    return count;
}

bool Score::compareMeasureElement(QDomElement &recent, QDomElement &update, bool ignoreFingerings)
{
    // Deep copies, because the steps below strip elements that the real measures must keep.
    // writeMeasure has to run before deleteVorneElements, as it reads the "vorne-visibility"
    // children that the latter takes away.
    QDomElement recentCopy = recent.cloneNode(true).toElement();
    QDomElement updateCopy = update.cloneNode(true).toElement();
    // The update may be an export of the recent score: the recent side is compared as an
    // export writes what the user hid. The update's own form holds what its file hid in
    // adjustments, which are no part of the music either.
    HiddenMarks::writeMeasure(recentCopy);
    deleteVorneElements(recentCopy);
    deleteVorneElements(updateCopy);
    if (ignoreFingerings) {
        deleteFingeringElements(recentCopy);
        deleteFingeringElements(updateCopy);
    } else {
        // The recent side's directives are its own annotations; alone they never make a
        // measure differ, which would replace them away.
        removeDirectiveFingerings(recentCopy);
    }
    // A print element on one side only would shift the pairing by position and change the child
    // count, so print elements go from both copies.
    deleteElements(recentCopy, QStringLiteral("print"));
    deleteElements(updateCopy, QStringLiteral("print"));

    const QDomNodeList recentChildren = recentCopy.childNodes();
    const QDomNodeList updateChildren = updateCopy.childNodes();
    if (recentChildren.count() != updateChildren.count())
        return false;
    for (int i = 0; i < recentChildren.count(); ++i) {
        if (!recentChildren.item(i).isElement() || !updateChildren.item(i).isElement())
            continue;
        QDomElement recentChild = recentChildren.item(i).toElement();
        QDomElement updateChild = updateChildren.item(i).toElement();
        if (!XmlCount::isOneOf(recentChild.tagName(), {"forward", "attributes", "direction", "note"}))
            continue;
        if (!compareElement(recentChild, updateChild))
            return false;
    }
    return true;
}

bool Score::compareElement(QDomElement &recent, QDomElement &update)
{
    // text() joins the text of all descendants, so most differences end the comparison here. Equal
    // text is not enough: children "1" and "23" join to the same "123" as "12" and "3", which the
    // recursion below tells apart.
    if (recent.tagName() != update.tagName() || recent.text() != update.text())
        return false;
    for (const QString &attribute : comparedAttributes(recent.tagName())) {
        // A missing attribute reads as an empty string, so a beam without a number differs from
        // one with number="1".
        if (recent.attribute(attribute) != update.attribute(attribute))
            return false;
    }
    QDomElement recentChild = recent.firstChildElement();
    QDomElement updateChild = update.firstChildElement();
    for (; !recentChild.isNull() && !updateChild.isNull();
         recentChild = recentChild.nextSiblingElement(), updateChild = updateChild.nextSiblingElement()) {
        if (!compareElement(recentChild, updateChild))
            return false;
    }
    // Both sides must run out together; a child left over on either side is a difference.
    return recentChild.isNull() && updateChild.isNull();
}

bool Score::compareCreditElement(QDomElement &recent, QDomElement &update)
{
    // The program's own children are taken out of a copy, so that their text does not count and
    // the recent credit keeps them. Position and font are not compared.
    QDomElement copy = recent.cloneNode(true).toElement();
    deleteVorneElements(copy);
    return copy.text() == update.text();
}
