#ifndef EDITFIXTURE_H
#define EDITFIXTURE_H

// A score shown in a view, as the user edits it: read from a fixture, regenerated in one
// writing direction, its items selected by mouse clicks, and digests of its model and scene
// to compare before and after a command, its undo and its redo.

#include "edit/stepstack.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/voice.h"
#include "modeldigest.h"
#include "scene/itemtags.h"
#include "scene/scene.h"
#include "score.h"
#include "testsupport.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>

namespace edit {

// The model digest with what the editing commands change beside the saved fields: each
// note's user name, visibility, directive flags and long-repeat count and kind.
inline QStringList modelLines(const Score &score)
{
    QStringList lines = modelDigest(score);
    for (int m = 0; m < score.measures.size(); ++m) {
        const Measure *measure = score.measures[m];
        for (int p = 0; p < measure->meParts.size(); ++p) {
            for (int v = 0; v < measure->meParts[p]->voices.size(); ++v) {
                const Voice *voice = measure->meParts[p]->voices[v];
                if (!voice)
                    continue;
                const QList<Note *> &notes = voice->notes;
                for (int n = 0; n < notes.size(); ++n) {
                    const Note *note = notes[n];
                    lines.append(QStringLiteral("flags %1/%2/%3/%4 '%5' %6%7%8%9 %10:%11")
                                     .arg(m)
                                     .arg(p)
                                     .arg(v)
                                     .arg(n)
                                     .arg(note->noteNameUser)
                                     .arg(int(note->visible))
                                     .arg(int(note->noPrev))
                                     .arg(int(note->pizz))
                                     .arg(int(note->otsuDoubleQuote))
                                     .arg(note->longRepeat)
                                     .arg(note->longRepeatType));
                }
            }
        }
    }
    return lines;
}

// Every tagged item of the scene: kind, the indices it carries, position, bounds, opacity and
// visibility, in a fixed order (the scene's own order follows creation).
inline QStringList sceneLines(const Score &score)
{
    QStringList lines;
    const QList<QGraphicsItem *> items = score.scene->items();
    for (const QGraphicsItem *item : items) {
        if (!itemTag(item, KeyItemType).isValid())
            continue;
        QStringList line;
        for (int key = KeyItemType; key <= KeyFingering; ++key)
            line << itemTag(item, ItemDataKey(key)).toString();
        const QRectF bounds = item->sceneBoundingRect();
        line << QString::number(item->scenePos().x(), 'f', 2) << QString::number(item->scenePos().y(), 'f', 2)
             << QString::number(bounds.width(), 'f', 2) << QString::number(bounds.height(), 'f', 2)
             << QString::number(item->opacity(), 'f', 2) << QString::number(int(item->isVisible()));
        lines.append(line.join(QLatin1Char(' ')));
    }
    lines.sort();
    return lines;
}

// The selectable items of a kind, in the order of the indices they carry.
inline QList<QGraphicsItem *> selectableItems(const Score &score, int kind)
{
    QList<QGraphicsItem *> found;
    const QList<QGraphicsItem *> items = score.scene->items(Qt::AscendingOrder);
    for (QGraphicsItem *item : items) {
        if ((item->flags() & QGraphicsItem::ItemIsSelectable) && itemTag(item, KeyItemType).isValid()
            && itemTag(item, KeyItemType).toInt() == kind)
            found.append(item);
    }
    std::stable_sort(found.begin(), found.end(), [](const QGraphicsItem *a, const QGraphicsItem *b) {
        for (int key = KeyMeasure; key <= KeyFingering; ++key) {
            const int left = itemTag(a, ItemDataKey(key)).toInt();
            const int right = itemTag(b, ItemDataKey(key)).toInt();
            if (left != right)
                return left < right;
        }
        return false;
    });
    return found;
}

// The lines of `after` that differ from the same line of `before`.
inline QStringList changedLines(const QStringList &before, const QStringList &after)
{
    if (before.size() != after.size())
        return {QStringLiteral("line count %1 -> %2").arg(before.size()).arg(after.size())};
    QStringList changed;
    for (int i = 0; i < after.size(); ++i) {
        if (before[i] != after[i])
            changed.append(after[i]);
    }
    return changed;
}

// A fixture shown in a view of a fixed size.
class View
{
public:
    explicit View(const QString &fixture, bool horizontal)
        : score(std::make_unique<Score>(QString(), 0, false))
    {
        score->readFile(testDataPath(fixture));
        score->parseScoreXml(false, false);
        score->page->scoreHorizontalQ = horizontal;
        score->generateScore();
        score->resize(900, 700);
        score->show();
        score->undoStack->clear();
        exposed = QTest::qWaitForWindowExposed(score.get());
    }

    // Whether the view was shown on screen: clicks reach it only then.
    bool exposed = false;

    Score *operator->() const { return score.get(); }
    Score &operator*() const { return *score; }

    // The visible selectable items of a kind, in the order of their indices.
    QList<QGraphicsItem *> itemsOfKind(int kind) const
    {
        QList<QGraphicsItem *> found = selectableItems(*score, kind);
        found.erase(std::remove_if(found.begin(), found.end(), [](const QGraphicsItem *item) { return !item->isVisible(); }),
                    found.end());
        return found;
    }

    QGraphicsItem *first(int kind) const { return itemsOfKind(kind).value(0); }

    // Clicks the item as the user would (Control adds to the selection); false when no point
    // of the item shows it on top of every other selectable item.
    bool click(QGraphicsItem *item, bool control = false) const
    {
        if (!item)
            return false;
        score->ensureVisible(item, 10, 10);
        QApplication::processEvents();
        const QRectF bounds = item->sceneBoundingRect();
        for (double fy : {0.5, 0.25, 0.75, 0.1, 0.9}) {
            for (double fx : {0.5, 0.25, 0.75, 0.1, 0.9}) {
                const QPointF at(bounds.left() + fx * bounds.width(), bounds.top() + fy * bounds.height());
                if (topSelectableAt(at) != item)
                    continue;
                QTest::mouseClick(score->viewport(), Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier,
                                  score->mapFromScene(at));
                // The view picks with some tolerance: a neighbour close by may take a plain
                // click, which a click at another point of the item then replaces.
                if (item->isSelected() || control)
                    return item->isSelected();
            }
        }
        return false;
    }

    // Clicks each item in turn, the first alone and the others with Control.
    bool select(const QList<QGraphicsItem *> &items) const
    {
        score->scene->clearSelection();
        for (int i = 0; i < items.size(); ++i) {
            if (!click(items[i], i > 0))
                return false;
        }
        return true;
    }

private:
    QGraphicsItem *topSelectableAt(const QPointF &at) const
    {
        const QList<QGraphicsItem *> under = score->scene->items(at, Qt::IntersectsItemShape, Qt::DescendingOrder);
        for (QGraphicsItem *candidate : under) {
            if (candidate->flags() & QGraphicsItem::ItemIsSelectable)
                return candidate;
        }
        return nullptr;
    }

    std::unique_ptr<Score> score;
};

} // namespace edit

#endif
