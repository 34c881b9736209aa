#ifndef PAGE_H
#define PAGE_H

#include "layout/flow.h"
#include "model/settingsfields.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A score's page settings and the page geometry worked out from them while the layout
// breaks the score into pages. Lengths are millimetres of the page.
class Page : public QObject
{
    Q_OBJECT
public:
    explicit Page(QObject *parent = nullptr);

    void setPageSize();
    void setScoreRect();
    void setPageOrigin();
    // Page coordinates of the top left corner of page n in the current writing direction.
    QPointF pageOriginOf(int n) const;
    // The axis of the chosen writing direction.
    Flow flow() const { return Flow(scoreHorizontalQ); }
    void clearPages();
    void addNewPage(bool blank);
    void moveToPage(int n);

    // Where the pages stand while they are filled: the page count, the current page and its
    // number; the rest of the page geometry follows from them.
    struct Cursor
    {
        int pages = 1;
        int current = 0;
        int number = 1;
        bool operator==(const Cursor &other) const
        {
            return pages == other.pages && current == other.current && number == other.number;
        }
    };
    Cursor cursor() const { return {nPages, curPage, pageNumber}; }
    void moveTo(const Cursor &to);
    void setDrawBackgroundEnabled(bool enabled);
    // Takes every setting into its range and the margins into the page, noting each change.
    void clampToRanges(QList<ClampedSetting> *clamped);
    Page *dupPageValues() const;
    void storePageValues(const Page *other);
    bool pageValuesDifferFrom(const Page *other) const;

    // The plain stored settings by their element in the score file. The paper's custom size,
    // the margins (attributes) and `pageText` are handled on their own.
    template<typename T>
    using Field = SettingsField<Page, T>;
    static const QList<Field<double>> &doubleFields();
    static const QList<Field<bool>> &boolFields();
    static const QList<Field<int>> &intFields();

    // Settings.
    int paperSize = 9;
    QSizeF paperCustom {200, 200};
    bool pageLandscapeQ = false;
    bool scoreHorizontalQ = false;
    bool rotateLyrics = false;
    bool displayPageNumber = true;
    int startPageNumber = 1;
    QString pageText;
    bool stageBracket = true;
    bool displayMeasureNumber = true;
    bool displayPartFullName = false;
    bool displayPartAbbrName = true;
    bool displayPartAbbrName1st = true;
    bool pageRollQ = false;
    double marginTop = 10;
    double marginLeft = 8;
    double marginBottom = 10;
    double marginRight = 8;
    bool insertCoverPage = false;
    bool titleFirstPageTop = true;
    int headerPageIndex = 0;
    double headerAreaWidth = 20;
    double headerBottomPad = 6;
    bool drawHeaderAreaRectangle = true;
    double headerAreaRectangleLineWidth = 1.0;
    bool titleFirstStageTop = false;
    double headerAreaSize = 60;
    QRectF headerAreaRect;
    bool autoNewLine = false;
    double measureScale = 1.2;
    bool lastLineFit = false;
    bool pageFit = false;
    bool drawStageLine = true;
    bool gridOutline = false;
    double gridOutlineWidth = 25.0;
    int measuresPerLine = 4;
    bool measureEqualLength = true;
    bool measureTimeProportional = true;
    double lineWidthScale = 3.0;
    double lineWidthPad = 0.0;
    bool measureDisplayBarline = true;
    bool barlineStaffNotationMode = true;
    bool measureDisplayTimeSignature = true;
    bool measureDisplayTimeSignatureFirstPart = false;

    // Derived geometry.
    double pixelPerMillimeter = 4.72381;
    double glyphScale = 0.095;
    QRectF scoreRect;
    QSizeF sceneMargin {1000, 800};
    QSizeF pageSize {-1, -1};
    QRectF pageArea;
    int nPages = 1;
    int curPage = 0;
    int pageNumber = 1;
    QPointF pageOrigin;
    // The room the credits of the header's page ask for (millimetres across): the header band
    // at least this deep, and a band this deep kept free after the last system for the foot.
    double creditHeadRoom = 0;
    double creditFootRoom = 0;
    // The room the credits of each later page of the file ask for at its head (millimetres
    // across, from the file's page 2 on), kept free of the music there as on the header's page.
    QList<double> laterCreditRooms;
    // That room on page `sheet` of the pages as laid out; 0 where its credits ask for none.
    double laterCreditRoom(int sheet) const;
    bool drawBackgroundEnabled = true;

private:
    bool twoPageSheet() const { return paperSize >= 7 && paperSize <= 9; }
    void advancePage(int pages);
};

#endif
