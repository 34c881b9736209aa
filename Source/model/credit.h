/*
 * Keeps a credit's text and look beside its XML element and scene item, with its offset inherited
 * from OffsetRatio.
 */
#ifndef CREDIT_H
#define CREDIT_H

#include "model/offsetratio.h"
#include "model/scoretypes.h"

#include <QDomElement>
#include <QFont>
#include <QObject>
#include <QString>

class QGraphicsItem;

// One credit text of the page: title, composer and the like.
class Credit : public QObject, public OffsetRatio
{
    Q_OBJECT
public:
    Credit(const QDomDocument &, const QString &creditText, QObject *parent = nullptr)
        : QObject(parent), text(creditText)
    {
    }

    // Clears the flag with both ratios, so the credit doesn't stay marked as edited at zero
    // offset.
    void resetOffsetRatio()
    {
        edited = false;
        offsetRatioX = 0.0;
        offsetRatioY = 0.0;
    }

    QString text;
    QFont font;
    bool ownFont = false;
    Rotation rotation = RotationDefault;
    QDomElement element;
    QGraphicsItem *item = nullptr;
};

#endif
