// Checks the embedded note fonts the way the program uses them: each symbol is an element of an
// SVG file addressed by id, drawn with the top-left of its bounding box at the item origin. A
// missing id draws nothing and takes the box of the whole document, so every id the program can
// ask for in a style must exist in every font of that style, with a box of a sensible size.

#include "testsupport.h"

#include "scene/notefontface.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRawFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextStream>
#include <QTest>

namespace {

constexpr double F = 49.72;   // one note-font size in SVG units

struct Folder
{
    QString name;
    QStringList fonts;
    QStringList groups;
};

struct Manifest
{
    QHash<QString, QStringList> groups;
    QList<Folder> folders;
    QSet<QString> empty;   // "Folder/id" of ids that exist but draw nothing

    QStringList ids(const Folder &folder) const
    {
        QStringList all;
        for (const QString &g : folder.groups)
            all += groups.value(g);
        return all;
    }
};

Manifest readManifest()
{
    Manifest m;
    QFile file(testDataPath(QStringLiteral("notefont-manifest.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return m;
    QString group;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line == QLatin1String("#") || line.startsWith(QLatin1String("# ")))
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.first() == QLatin1String("group")) {
            group = words.value(1);
            m.groups.insert(group, {});
        } else if (words.first() == QLatin1String("folder")) {
            const QStringList parts = line.mid(7).split(QLatin1Char(':'));
            if (parts.size() == 3)
                m.folders.append({parts[0].trimmed(), parts[1].split(QLatin1Char(' '), Qt::SkipEmptyParts),
                                  parts[2].split(QLatin1Char(' '), Qt::SkipEmptyParts)});
            group.clear();
        } else if (words.first() == QLatin1String("empty") && words.size() == 3) {
            m.empty.insert(words[1] + QLatin1Char('/') + words[2]);
            group.clear();
        } else if (!group.isEmpty()) {
            m.groups[group] += words;
        }
    }
    return m;
}

const Manifest &manifest()
{
    static const Manifest m = readManifest();
    return m;
}

QString resourcePath(const QString &folder, const QString &font)
{
    return QStringLiteral(":/notefonts/%1/%2.svg").arg(folder, font);
}

// A glyph drawn the way the program draws it, `scale` pixels per font unit, on transparent ground.
QImage renderGlyph(QSvgRenderer &renderer, const QString &id, double scale)
{
    const QRectF box = renderer.boundsOnElement(id);
    QImage image(qCeil(box.width() * scale), qCeil(box.height() * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, id, QRectF(QPointF(0, 0), box.size() * scale));
    return image;
}

bool inked(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 64;
}

// The bounds of the pixels touched by ink, in pixels (the thin tips of brush strokes too).
QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 8)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The glyph table written beside a font: id → code point.
QJsonObject twinTable(const QString &folder, const QString &font)
{
    QFile file(QStringLiteral(":/notefaces/%1/%2.json").arg(folder, font));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

} // namespace

class TestNoteFonts : public QObject
{
    Q_OBJECT

private slots:
    void manifestIsComplete();
    void everyIdExists_data();
    void everyIdExists();
    void truetypeTwinMatches_data();
    void truetypeTwinMatches();
    void foldersHoldOnlyTheirFonts();
    void geometry_data();
    void geometry();
    void noteNamesShareTheEmBox_data();
    void noteNamesShareTheEmBox();
    void octaveDotsStandApart_data();
    void octaveDotsStandApart();
    void inkReachesItsLeastSize_data();
    void inkReachesItsLeastSize();
    void distinctPitchesLookDifferent_data();
    void distinctPitchesLookDifferent();
};

void TestNoteFonts::manifestIsComplete()
{
    const Manifest &m = manifest();
    QCOMPARE(m.folders.size(), 15);
    int files = 0;
    for (const Folder &f : m.folders) {
        QVERIFY2(!f.fonts.isEmpty(), qPrintable(f.name));
        for (const QString &g : f.groups)
            QVERIFY2(!m.groups.value(g).isEmpty(), qPrintable(f.name + QLatin1Char(' ') + g));
        files += f.fonts.size();
    }
    QCOMPARE(files, 38);
}

void TestNoteFonts::everyIdExists_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("font");
    for (const Folder &f : manifest().folders)
        for (const QString &font : f.fonts)
            QTest::newRow(qPrintable(f.name + QLatin1Char('/') + font)) << f.name << font;
}

// Every id of the style exists with a box that is neither empty nor larger than the longest
// glyphs (the four-beat rest line of the Tozan style, ~190 units); the few ids that must draw
// nothing exist with an empty box instead of falling back to the whole document.
void TestNoteFonts::everyIdExists()
{
    QFETCH(QString, folder);
    QFETCH(QString, font);
    const Folder *entry = nullptr;
    for (const Folder &f : manifest().folders)
        if (f.name == folder)
            entry = &f;
    QVERIFY(entry);
    QSvgRenderer renderer(resourcePath(folder, font));
    QVERIFY2(renderer.isValid(), qPrintable(resourcePath(folder, font)));
    const QRectF document = renderer.viewBoxF();
    QStringList missing, badBox;
    for (const QString &id : manifest().ids(*entry)) {
        if (!renderer.elementExists(id)) {
            missing << id;
            continue;
        }
        const QRectF box = renderer.boundsOnElement(id);
        if (manifest().empty.contains(folder + QLatin1Char('/') + id)) {
            if (box.width() > 0 || box.height() > 0)
                badBox << id;
            continue;
        }
        const bool plausible = box.width() >= 0.8 && box.height() >= 0.8 && box.width() <= 200
                               && box.height() <= 200 && box.size() != document.size();
        if (!plausible)
            badBox << QStringLiteral("%1 (%2 x %3)").arg(id).arg(box.width()).arg(box.height());
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(QLatin1Char(' '))));
    QVERIFY2(badBox.isEmpty(), qPrintable(QStringLiteral("bad box: ") + badBox.join(QLatin1String(", "))));
}

void TestNoteFonts::truetypeTwinMatches_data()
{
    everyIdExists_data();
}

// Every glyph of a font's TrueType twin covers what the SVG element draws: its outline, placed
// in the element's box (left edge at x 0, bottom edge on the baseline, 40 font units to an SVG
// unit), has the bounds of the element's ink. Nearly every glyph of the style has a twin.
void TestNoteFonts::truetypeTwinMatches()
{
    QFETCH(QString, folder);
    QFETCH(QString, font);
    constexpr double scale = 4.0;        // pixels per SVG unit of the rendered element
    constexpr double tolerance = 0.5;    // SVG units: two pixels of the rendering
    QSvgRenderer renderer(resourcePath(folder, font));
    QFile data(QStringLiteral(":/notefaces/%1/%2.ttf").arg(folder, font));
    QVERIFY(data.open(QIODevice::ReadOnly));
    const QRawFont twin(data.readAll(), 2000, QFont::PreferNoHinting);
    QVERIFY(twin.isValid());
    const NoteFontFace *face = NoteFontFace::of(resourcePath(folder, font));
    QVERIFY(face);
    const QJsonObject table = twinTable(folder, font);
    QVERIFY(table.size() >= 8);
    QStringList wrong;
    for (auto it = table.begin(); it != table.end(); ++it) {
        const QString id = it.key();
        const char16_t code = char16_t(it.value().toInt());
        QCOMPARE(face->codePoint(id), code);
        const QList<quint32> indexes = twin.glyphIndexesForString(QString(QChar(code)));
        QVERIFY(indexes.size() == 1 && indexes.first() != 0);
        const QRectF box = renderer.boundsOnElement(id);
        // The outline in the box's own coordinates, cut to the box as the rendering is.
        QPainterPath outline = twin.pathForGlyph(indexes.first());
        outline = QTransform::fromScale(1 / 40.0, 1 / 40.0).map(outline).translated(0, box.height());
        const QRectF glyph = outline.boundingRect() & QRectF(QPointF(0, 0), box.size());
        const QRect ink = inkBounds(renderGlyph(renderer, id, scale));
        const QRectF drawn(ink.x() / scale, ink.y() / scale, ink.width() / scale, ink.height() / scale);
        const bool near = qAbs(glyph.left() - drawn.left()) <= tolerance && qAbs(glyph.top() - drawn.top()) <= tolerance
                          && qAbs(glyph.right() - drawn.right()) <= tolerance
                          && qAbs(glyph.bottom() - drawn.bottom()) <= tolerance;
        if (!near)
            wrong << QStringLiteral("%1 (%2,%3 %4x%5 against %6,%7 %8x%9)")
                         .arg(id)
                         .arg(glyph.x()).arg(glyph.y()).arg(glyph.width()).arg(glyph.height())
                         .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String(", "))));
}

// The program offers the files of a style folder as its fonts (base name up to the first dot)
// and takes the first one, letter case ignored, as the default and fallback.
void TestNoteFonts::foldersHoldOnlyTheirFonts()
{
    QStringList expectedFolders;
    for (const Folder &f : manifest().folders)
        expectedFolders << f.name;
    QDir root(QStringLiteral(":/notefonts"));
    QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList files = root.entryList(QDir::Files);
    QVERIFY2(files.isEmpty(), qPrintable(files.join(QLatin1Char(' '))));
    folders.sort();
    expectedFolders.sort();
    QCOMPARE(folders, expectedFolders);
    for (const Folder &f : manifest().folders) {
        QDir dir(QStringLiteral(":/notefonts/") + f.name);
        QStringList names = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                          QDir::Name | QDir::IgnoreCase);
        QStringList bases;
        for (const QString &n : names) {
            QVERIFY2(n.endsWith(QLatin1String(".svg")) && n.count(QLatin1Char('.')) == 1,
                     qPrintable(f.name + QLatin1Char('/') + n));
            bases << n.section(QLatin1Char('.'), 0, 0);
        }
        QCOMPARE(bases, f.fonts);
        QStringList sorted = f.fonts;
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(sorted, f.fonts);
    }
    QCOMPARE(QDir(QStringLiteral(":/notefonts/Shakuhachi_Tozan")).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)
                 .value(0),
             QStringLiteral("Tozan_Brush.svg"));
}

void TestNoteFonts::geometry_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("id");
    QTest::addColumn<double>("width");    // negative: not checked
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("tolerance");
    const QString staff = QStringLiteral("Staff_Notation/Staff_Notation");
    const QString basic = QStringLiteral("Common/Basic");
    const QString tozan = QStringLiteral("Shakuhachi_Tozan/Tozan_Brush");
    // stems are scaled from their natural 49.72 to the note's length
    QTest::newRow("stem") << staff << "Stem" << 1.3 << F << 0.05;
    QTest::newRow("stem vertical") << staff << "Stem_V" << F << 1.3 << 0.05;
    QTest::newRow("grace stem") << staff << "Grace_Stem" << -1.0 << F << 0.05;
    // beams take the head's size from its box; heads fill exactly one staff space
    QTest::newRow("quarter head") << staff << "QuarterNote" << 15.5 << 12.43 << 0.1;
    QTest::newRow("half head") << staff << "HalfNote" << 15.5 << 12.43 << 0.1;
    QTest::newRow("whole head") << staff << "WholeNote" << 20.0 << 12.43 << 0.1;
    QTest::newRow("grace head") << staff << "GraceNote" << 11.7 << 9.45 << 0.1;
    QTest::newRow("flag 32") << staff << "Flag_Up_32" << -1.0 << 47.2 << 0.1;
    QTest::newRow("flag 128 down") << staff << "Flag_Down_128" << -1.0 << 65.9 << 0.1;
    QTest::newRow("grace flag") << staff << "Grace_Flag_Up_16" << -1.0 << 31.1 << 0.1;
    QTest::newRow("tremolo 3") << staff << "Tremolo3" << 15.5 << 3 * 9.94 << 0.1;
    QTest::newRow("clef G") << staff << "ClefG" << -1.0 << 83.3 << 0.2;
    QTest::newRow("clef G turned") << staff << "ClefG_V" << 83.3 << -1.0 << 0.2;
    QTest::newRow("clef F") << staff << "ClefF" << -1.0 << 35.3 << 0.2;
    QTest::newRow("sharp") << staff << "Sharp" << -1.0 << 26.4 << 0.2;
    QTest::newRow("flat") << staff << "Flat" << -1.0 << 24.9 << 0.2;
    QTest::newRow("quarter rest") << staff << "QuarterRest" << -1.0 << 34.8 << 0.2;
    QTest::newRow("whole rest") << staff << "WholeRestFull" << 15.0 << 6.22 << 0.1;
    QTest::newRow("key of 3 sharps") << staff << "KeySharp3" << 3 * 12.9 << -1.0 << 1.0;
    // glyphs stretched by span / F must have a natural length of exactly F
    QTest::newRow("tuplet top") << basic << "TupletTop" << F << -1.0 << 0.05;
    QTest::newRow("tuplet left") << basic << "TupletLeft" << -1.0 << F << 0.05;
    QTest::newRow("long repeat") << basic << "LongRepeat1" << F << -1.0 << 0.05;
    QTest::newRow("long repeat turned") << basic << "LongRepeat1_V" << -1.0 << F << 0.05;
    QTest::newRow("step up") << basic << "StepUp" << F << -1.0 << 2.5;
    QTest::newRow("arpeggio") << basic << "Arpeggio3" << -1.0 << F << 0.05;
    QTest::newRow("arpeggio turned") << basic << "Arpeggio3_V" << F << -1.0 << 0.05;
    QTest::newRow("parenthesis") << basic << "LPar" << 20.0 << F << 0.05;
    QTest::newRow("parenthesis turned") << basic << "LPar_V" << F << 20.0 << 0.05;
    QTest::newRow("time signature digit") << basic << "4" << -1.0 << 24.9 << 0.1;
    QTest::newRow("pizzicato segment") << basic << "PizzCircleContinue_V" << F << 1.2 * F << 0.1;
    QTest::newRow("fingering box") << basic << "Fingering2_Seiha" << 20.0 << 25.0 << 0.05;
    // repeat lines are stretched to the next item from a natural length of n notes
    QTest::newRow("repeat whole") << tozan << "RepeatWhole" << 4 * F << -1.0 << 0.05;
    QTest::newRow("repeat quarter turned") << tozan << "RepeatQuarter_V" << -1.0 << F << 0.05;
    QTest::newRow("suru") << tozan << "Suru" << 30.0 << F << 0.05;
    // Tozan meri notes are small kana aligned to the frame's lower edge: an ink-tight box
    QTest::newRow("small meri note") << tozan << "ReMeri" << -1.0 << 30.0 << 12.0;
    QTest::newRow("plain note") << tozan << "Re" << F << F << 0.05;
}

void TestNoteFonts::geometry()
{
    QFETCH(QString, file);
    QFETCH(QString, id);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, tolerance);
    QSvgRenderer renderer(QStringLiteral(":/notefonts/%1.svg").arg(file));
    QVERIFY(renderer.elementExists(id));
    const QRectF box = renderer.boundsOnElement(id);
    if (width >= 0)
        QVERIFY2(qAbs(box.width() - width) <= tolerance, qPrintable(QString::number(box.width())));
    if (height >= 0)
        QVERIFY2(qAbs(box.height() - height) <= tolerance, qPrintable(QString::number(box.height())));
}

void TestNoteFonts::noteNamesShareTheEmBox_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("koto") << "Koto_Seiha"
                          << QStringList{"1", "10+++", "17++", "Kin", "KinWhite+", "Otsu4+++", "BarOsu+_V", "Prev"};
    QTest::newRow("sangen") << "Sangen_Ikuta"
                            << QStringList{"3-1", "3-28#-Hajiki-Sukui", "1-14#-Sukui", "Hajiki", "SuriSageAge"};
    QTest::newRow("yamada") << "Sangen_Yamada" << QStringList{".5", "7b:-Hajiki-Sukui", "1#.", "Prev"};
    QTest::newRow("shinobue") << "Shinobue" << QStringList{"Dot5", "#6Dot", "7DotMaru_V", "b7Dot2", "1-Dot2", "0"};
    QTest::newRow("doremi") << "Doremi" << QStringList{"Do1", "#Do4", "bSi7", "#Si0", "bDo8", "Fa"};
    QTest::newRow("kinko") << "Shakuhachi_Kinko" << QStringList{"Ro", "ChiMeri-Low", "HiChuMeriDaiKan", "Koro_V"};
    QTest::newRow("bunka") << "Shamisen_Bunka" << QStringList{"1-0", "2-19", "3-1#", "1-b"};
    QTest::newRow("traverso") << "Traverso" << QStringList{"1", "#1Dot2", "b7Dot"};
}

// The layout centres or bottom-aligns note names by their box, so every name of a font shares
// one em box: octave dots, accidentals and suffix marks never shift the main sign (the
// proportional sangen fonts only share the height).
void TestNoteFonts::noteNamesShareTheEmBox()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, ids);
    for (const Folder &f : manifest().folders) {
        if (f.name != folder)
            continue;
        for (const QString &font : f.fonts) {
            QSvgRenderer renderer(resourcePath(folder, font));
            const bool proportional = font.endsWith(QLatin1String("_Proportional"));
            for (const QString &id : ids) {
                const QRectF box = renderer.boundsOnElement(id);
                const QString where = font + QLatin1Char(' ') + id;
                QVERIFY2(qAbs(box.height() - F) < 0.05, qPrintable(where));
                if (!proportional)
                    QVERIFY2(qAbs(box.width() - F) < 0.05, qPrintable(where));
            }
        }
        return;
    }
    QFAIL("folder not in the manifest");
}

void TestNoteFonts::octaveDotsStandApart_data()
{
    QTest::addColumn<QString>("font");
    for (const char *font : {"Doremi_Alphabetic", "Doremi_Katakana", "Doremi_Katakana_Bold"})
        QTest::newRow(font) << QString::fromLatin1(font);
}

// Octave dots above or below a syllable must keep a clear gap from it: at print size a dot close
// to a kana reads as its dakuten (ゾ for So6, ジ for Si6) and names a different syllable. The dots
// are what a dotted name draws beyond the undotted one of octave 4 (same em box, same place).
void TestNoteFonts::octaveDotsStandApart()
{
    QFETCH(QString, font);
    constexpr double scale = 4.0;   // pixels per unit
    constexpr double gap = 4.0;     // units of clear space between dots and syllable
    QSvgRenderer renderer(resourcePath(QStringLiteral("Doremi"), font));
    for (const char *syllable : {"Do", "Re", "Mi", "Fa", "So", "La", "Si"}) {
        const QImage plain = renderGlyph(renderer, QLatin1String(syllable) + QLatin1Char('4'), scale);
        int top = plain.height(), bottom = -1;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (inked(plain, x, y)) {
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
        QVERIFY(bottom > top);
        for (int octave : {1, 2, 3, 5, 6, 7}) {
            const QString id = QLatin1String(syllable) + QString::number(octave);
            const QImage dotted = renderGlyph(renderer, id, scale);
            QCOMPARE(dotted.size(), plain.size());
            int dots = 0, nearest = plain.height();
            QRect dotBounds;
            for (int y = 0; y < dotted.height(); ++y)
                for (int x = 0; x < dotted.width(); ++x)
                    if (inked(dotted, x, y) && !inked(plain, x, y)) {
                        ++dots;
                        nearest = qMin(nearest, octave > 4 ? top - y : y - bottom);
                        dotBounds |= QRect(x, y, 1, 1);
                    }
            QVERIFY2(dots > 0, qPrintable(font + QLatin1Char(' ') + id));
            // two dots side by side above a kana are its dakuten: a kana's pair stands in a column
            if (font.contains(QLatin1String("Katakana")) && (octave == 2 || octave == 6))
                QVERIFY2(dotBounds.height() > dotBounds.width(), qPrintable(font + QLatin1Char(' ') + id));
            QVERIFY2(nearest >= gap * scale,
                     qPrintable(QStringLiteral("%1 %2: dots %3 units from the syllable")
                                    .arg(font, id).arg(nearest / scale)));
        }
    }
}

void TestNoteFonts::inkReachesItsLeastSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("id");
    QTest::addColumn<double>("fromX");      // units: only the ink right of this is measured
    QTest::addColumn<double>("toX");        // units, negative: and left of this
    QTest::addColumn<QString>("reference"); // the least width is this glyph's ink width
    QTest::addColumn<double>("width");      // units, negative: not checked
    QTest::addColumn<double>("height");
    const QString staff = QStringLiteral("Staff_Notation/Staff_Notation");
    const QString basic = QStringLiteral("Common/Basic");
    // flags of short notes are shortened to their length, never narrowed below the eighth's
    for (const char *flag : {"Flag_Up_64", "Flag_Up_128", "Flag_Down_64", "Flag_Down_128", "Grace_Flag_Up_128",
                             "Grace_Flag_Down_64"}) {
        QString eighth = QString::fromLatin1(flag);
        eighth.replace(QRegularExpression(QStringLiteral("_\\d+$")), QStringLiteral("_8"));
        QTest::newRow(flag) << staff << flag << 0.0 << -1.0 << eighth << -1.0 << -1.0;
    }
    // the zoo arrows stand beside technique kanji 24 units tall
    QTest::newRow("zoo right") << basic << "ZooRight" << 0.0 << -1.0 << QString() << 28.0 << 10.0;
    QTest::newRow("zoo left") << basic << "ZooLeft" << 0.0 << -1.0 << QString() << 28.0 << 10.0;
    // a sangen position label right of its string sign stands 3 mm tall at the default note size,
    // and so does the sign 三 of the third string in the column left of it
    for (const char *font : {"Sangen_Bold", "Sangen_Bold_Proportional", "Sangen_Brush", "Sangen_Brush_Proportional"}) {
        const QString file = QStringLiteral("Sangen_Ikuta/") + QLatin1String(font);
        for (const char *id : {"3-1", "2-7", "1-14#"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(font), QLatin1String(id))))
                << file << id << 17.0 << -1.0 << QString() << -1.0 << 30.0;
        for (const char *id : {"3-1", "3-28#-Hajiki-Sukui"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2 sign").arg(QLatin1String(font), QLatin1String(id))))
                << file << id << 0.0 << 17.0 << QString() << -1.0 << 30.0;
    }
    // a Yamada degree digit stands as tall as a sangen position label (the names measured have
    // no octave dot, which would add to the height)
    for (const char *id : {"1", "3", "4#", "6-Hajiki"})
        QTest::newRow(qPrintable(QStringLiteral("Sangen_Yamada %1").arg(QLatin1String(id))))
            << "Sangen_Yamada/Sangen_Yamada" << id << 0.0 << -1.0 << QString() << -1.0 << 30.0;
    // a small Tozan meri kana keeps enough height for both strokes of ハ to print
    QTest::newRow("small ha meri") << "Shakuhachi_Tozan/Tozan_Brush" << "HaMeri" << 0.0 << -1.0 << QString() << -1.0
                                   << 15.0;
}

// Sizes that decide whether a sign can be read on paper, measured on its rendered ink.
void TestNoteFonts::inkReachesItsLeastSize()
{
    QFETCH(QString, file);
    QFETCH(QString, id);
    QFETCH(double, fromX);
    QFETCH(double, toX);
    QFETCH(QString, reference);
    QFETCH(double, width);
    QFETCH(double, height);
    constexpr double scale = 4.0;   // pixels per unit
    QSvgRenderer renderer(QStringLiteral(":/notefonts/%1.svg").arg(file));
    QVERIFY(renderer.elementExists(id));
    QImage image = renderGlyph(renderer, id, scale);
    const int right = toX < 0 ? image.width() : qCeil(toX * scale);
    image = image.copy(qFloor(fromX * scale), 0, right - qFloor(fromX * scale), image.height());
    const QRect ink = inkBounds(image);
    if (!reference.isEmpty())
        width = inkBounds(renderGlyph(renderer, reference, scale)).width() / scale - 0.3;
    if (width >= 0)
        QVERIFY2(ink.width() / scale >= width, qPrintable(QStringLiteral("%1 wide").arg(ink.width() / scale)));
    if (height >= 0)
        QVERIFY2(ink.height() / scale >= height, qPrintable(QStringLiteral("%1 tall").arg(ink.height() / scale)));
}

void TestNoteFonts::distinctPitchesLookDifferent_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // the small meri names of the Tozan style: dai-meri sounds lower than meri
    QTest::newRow("Re meri") << "Shakuhachi_Tozan" << "ReMeri" << "ReDaiMeri";
    QTest::newRow("Hi meri") << "Shakuhachi_Tozan" << "HiMeri" << "HiDaiMeri";
    QTest::newRow("Ha meri low") << "Shakuhachi_Tozan_Simple" << "HaDaiMeri-Low" << "HaChuMeri-Low";
    QTest::newRow("koto 11 and 1") << "Koto_Seiha" << "11" << "1";
    QTest::newRow("sangen strings") << "Sangen_Ikuta" << "1-5" << "3-5";
}

// Names of different pitches must never draw alike, in any font of the style.
void TestNoteFonts::distinctPitchesLookDifferent()
{
    QFETCH(QString, folder);
    QFETCH(QString, first);
    QFETCH(QString, second);
    for (const Folder &f : manifest().folders) {
        if (f.name != folder)
            continue;
        for (const QString &font : f.fonts) {
            QSvgRenderer renderer(resourcePath(folder, font));
            QVERIFY2(renderGlyph(renderer, first, 2.0) != renderGlyph(renderer, second, 2.0),
                     qPrintable(font + QLatin1Char(' ') + first + QLatin1Char(' ') + second));
        }
        return;
    }
    QFAIL("folder not in the manifest");
}

QTEST_MAIN(TestNoteFonts)
#include "tst_notefonts.moc"
