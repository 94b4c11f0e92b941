// How the preview's text looks with the desktop's Windows faces: bold captions carry clearly
// more ink than regular ones, small Tahoma and MS Sans Serif are drawn crisply (every pixel
// either untouched or the text colour, as on a Windows XP desktop), and their letters advance by
// whole pixels.
#include "ColorValueQt.h"
#include "NavPaneToolPanel.h"
#include "PreviewLabel.h"
#include "PreviewPaint_p.h"
#include "XPBar.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace vsc;

namespace {

// Draws one element whose caption is `caption` in `font`, on white.
using CaptionRenderer = std::function<QImage(const ElementFont &font, const QString &caption)>;

// Paints any element with a size() and a const paint(QPainter &, QRect) onto a white RGB32 image
// of exactly that size. Every pixel that is not white therefore comes from the element's own
// drawing.
template <class Element>
QImage render(const Element &element)
{
    QImage image(element.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    element.paint(p, QRect(QPoint(0, 0), element.size()));
    return image;
}

// Each renderer gives the element a fixed size. A rendering with the caption and one with an empty
// caption then line up pixel for pixel, which textPixels needs because it reads both images at the
// same coordinates.
QImage toolPanelCaption(const ElementFont &font, const QString &caption)
{
    NavPaneToolPanel panel;
    panel.resize(229, 120);
    panel.setElementFont(font);
    panel.setCaption(caption);
    return render(panel);
}

QImage barCaption(const ElementFont &font, const QString &caption)
{
    XPBar bar;
    bar.resize(224, 100);
    bar.setHeaderFont(font);
    bar.setCaption(caption);
    return render(bar);
}

// The caption goes into the bar's only item, and the font is set through setItemFont. The header
// keeps whatever font the bar starts with, so only the item text changes between the two
// renderings.
QImage barItem(const ElementFont &font, const QString &caption)
{
    XPBar bar;
    bar.resize(224, 100);
    XPBar::Item item;
    item.caption = caption;
    bar.setItems({item});
    bar.setItemFont(font);
    return render(bar);
}

QImage label(const ElementFont &font, const QString &caption)
{
    // A fixed size: an empty label would size itself to nothing.
    PreviewLabel l(caption);
    l.setElementFont(font);
    l.resize(200, 24);
    return render(l);
}

// What the text of one rendering adds to the same element drawn without it.
struct TextPixels
{
    double ink = 0;   // pixels' worth of text colour: a half-covered pixel counts 0.5
    int blended = 0;  // pixels neither untouched nor the text colour
};

// Skips each pixel that matches the blank rendering, so the background, frame and icons drawn in
// both images cancel out. A changed pixel adds how far it moved toward the text colour, as a share
// of the distance from paper to text colour, summed over the three channels. For example, on white
// with navy text the span is 255+255+127 = 637. A pixel at (128,128,192) moved 127+127+63 = 317,
// so it adds about 0.5 ink and one blended pixel. The loops run over the blank's size, so both
// images must be the same size.
TextPixels textPixels(const QImage &withText, const QImage &blank, const QColor &textColor)
{
    TextPixels result;
    for (int y = 0; y < blank.height(); ++y) {
        for (int x = 0; x < blank.width(); ++x) {
            const QRgb drawn = withText.pixel(x, y);
            const QRgb paper = blank.pixel(x, y);
            if (drawn == paper)
                continue;
            const int span = qAbs(textColor.red() - qRed(paper))
                + qAbs(textColor.green() - qGreen(paper)) + qAbs(textColor.blue() - qBlue(paper));
            if (span == 0)
                continue;   // text colour on text colour shows nothing
            const int moved = qAbs(qRed(drawn) - qRed(paper)) + qAbs(qGreen(drawn) - qGreen(paper))
                + qAbs(qBlue(drawn) - qBlue(paper));
            result.ink += double(moved) / span;
            // Any changed pixel that is not exactly the text colour counts here, whatever colour
            // it took. smallTextIsCrisp requires this count to stay zero.
            if (drawn != textColor.rgb())
                ++result.blended;
        }
    }
    return result;
}

const QColor TextColor(0, 0, 0x80);
constexpr ColorValue TextColorValue = 0x800000;   // the same navy, blue in the high byte

} // namespace

class TestPreviewFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boldCaptionCarriesMoreInk_data();
    void boldCaptionCarriesMoreInk();
    void smallTextIsCrisp_data();
    void smallTextIsCrisp();
    void lettersAdvanceByWholePixels_data();
    void lettersAdvanceByWholePixels();

private:
    void addCaptionRows();
};

// Runs once before the tests. A failure here stops every test function, so no row measures a
// substituted face.
void TestPreviewFonts::initTestCase()
{
    // The faces come from the set-up; without them every check below would measure a fallback.
    for (const QString face : {QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif")}) {
        // ElementFont is built as face, size, bold and colour throughout this file. The colour
        // plays no part in which family QFontInfo reports.
        const QFontInfo info(previewpaint::pixelFont(ElementFont{face, 8, false, 0}));
        QCOMPARE(info.family(), face);
    }
    // If bold Tahoma resolved to a regular face, boldCaptionCarriesMoreInk would compare two
    // identical weights.
    QVERIFY(QFontInfo(previewpaint::pixelFont(ElementFont{QStringLiteral("Tahoma"), 8, true, 0})).bold());
    // Checks the byte order of ColorValue: 0x800000 must give red 0, green 0 and blue 0x80.
    // Otherwise textPixels would measure ink against a colour the elements never paint.
    QCOMPARE(toQColor(TextColorValue, Qt::red), TextColor);
}

// Shared by the data function of boldCaptionCarriesMoreInk. The column names and types must match
// the QFETCH calls there exactly.
void TestPreviewFonts::addCaptionRows()
{
    QTest::addColumn<CaptionRenderer>("renderCaption");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QString>("caption");

    const QString tahoma = QStringLiteral("Tahoma");
    // Each plain function is wrapped in CaptionRenderer so the row's value has the column's exact
    // type, as QTest requires.
    QTest::newRow("tool panel caption") << CaptionRenderer(toolPanelCaption) << tahoma << 8
                                        << QStringLiteral("Быстрый доступ");
    QTest::newRow("bar caption") << CaptionRenderer(barCaption) << tahoma << 8
                                 << QStringLiteral("Документ");
    QTest::newRow("bar item") << CaptionRenderer(barItem) << tahoma << 8
                              << QStringLiteral("Настройка прозрачности");
    QTest::newRow("label, Latin") << CaptionRenderer(label) << tahoma << 8
                                  << QStringLiteral("Default text");
    QTest::newRow("label 10 pt") << CaptionRenderer(label) << tahoma << 10
                                 << QStringLiteral("Создать");
}

void TestPreviewFonts::boldCaptionCarriesMoreInk_data()
{
    addCaptionRows();
}

void TestPreviewFonts::boldCaptionCarriesMoreInk()
{
    QFETCH(CaptionRenderer, renderCaption);
    QFETCH(QString, face);
    QFETCH(int, pointSize);
    QFETCH(QString, caption);

    const ElementFont regular{face, pointSize, false, TextColorValue};
    const ElementFont bold{face, pointSize, true, TextColorValue};
    // The blank rendering uses the same font, so everything the font changes apart from the
    // caption's letters cancels out.
    const double regularInk =
        textPixels(renderCaption(regular, caption), renderCaption(regular, QString()), TextColor).ink;
    const double boldInk =
        textPixels(renderCaption(bold, caption), renderCaption(bold, QString()), TextColor).ink;

    // More than one pixel's worth of ink per character proves the caption was drawn at all. For
    // "Документ" that means more than 8.
    QVERIFY2(regularInk > caption.size(), qPrintable(QStringLiteral("regular ink %1").arg(regularInk)));
    // Bold strokes are about twice as wide; wider spacing alone adds nothing.
    QVERIFY2(boldInk >= 1.3 * regularInk,
             qPrintable(QStringLiteral("bold ink %1, regular ink %2 (%3x)")
                            .arg(boldInk).arg(regularInk).arg(boldInk / regularInk, 0, 'f', 2)));
}

void TestPreviewFonts::smallTextIsCrisp_data()
{
    QTest::addColumn<CaptionRenderer>("renderCaption");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("caption");

    const QString tahoma = QStringLiteral("Tahoma");
    const QString msSans = QStringLiteral("MS Sans Serif");
    // Every Tahoma row is added in both weights, with the weight named in the row.
    for (const bool bold : {false, true}) {
        const char *weight = bold ? "bold" : "regular";
        QTest::addRow("tool panel caption, %s", weight)
            << CaptionRenderer(toolPanelCaption) << tahoma << 8 << bold << QStringLiteral("Быстрый доступ");
        QTest::addRow("bar item, %s", weight)
            << CaptionRenderer(barItem) << tahoma << 8 << bold << QStringLiteral("Мастер Vorim Wizard");
        QTest::addRow("label 10 pt, %s", weight)
            << CaptionRenderer(label) << tahoma << 10 << bold << QStringLiteral("Создать:");
    }
    // MS Sans Serif is checked only in its regular weight.
    QTest::newRow("label, MS Sans Serif")
        << CaptionRenderer(label) << msSans << 8 << false << QStringLiteral("Строка состояния");
}

void TestPreviewFonts::smallTextIsCrisp()
{
    QFETCH(CaptionRenderer, renderCaption);
    QFETCH(QString, face);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    QFETCH(QString, caption);

    const ElementFont font{face, pointSize, bold, TextColorValue};
    const TextPixels text = textPixels(renderCaption(font, caption), renderCaption(font, QString()), TextColor);
    QVERIFY2(text.ink > caption.size(), qPrintable(QStringLiteral("ink %1").arg(text.ink)));
    // No pixel may be a mix of text colour and paper, so no glyph edge is smoothed.
    QCOMPARE(text.blended, 0);
}

void TestPreviewFonts::lettersAdvanceByWholePixels_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");

    // Tahoma at 8 and 10 points in both weights, plus regular MS Sans Serif at 8 points.
    for (const int size : {8, 10}) {
        QTest::addRow("Tahoma %d pt", size) << QStringLiteral("Tahoma") << size << false;
        QTest::addRow("Tahoma %d pt bold", size) << QStringLiteral("Tahoma") << size << true;
    }
    QTest::newRow("MS Sans Serif 8 pt") << QStringLiteral("MS Sans Serif") << 8 << false;
}

void TestPreviewFonts::lettersAdvanceByWholePixels()
{
    QFETCH(QString, face);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);

    // Letters drawn from whole-pixel pictures but placed at fractional positions would stand
    // unevenly apart.
    const QFont font = previewpaint::pixelFont(ElementFont{face, pointSize, bold, 0});
    const QString sample = QStringLiteral("Мастер Vorim Wizard: Настройка прозрачности, 100%");
    QTextLayout layout(sample, font);
    // The single line is never given a width, so it holds the whole sample without wrapping.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        QCOMPARE(run.rawFont().familyName(), face);   // no letter from a fallback face
        for (const QPointF &at : run.positions()) {
            QVERIFY2(at.x() == std::floor(at.x()),
                     qPrintable(QStringLiteral("glyph %1 at x = %2").arg(glyphs).arg(at.x())));
            ++glyphs;
        }
    }
    // Each QChar of the sample maps to one glyph. A different count means letters were merged,
    // split or dropped.
    QCOMPARE(glyphs, sample.size());
    // The whole line's advance must also be a whole number of pixels, as the metrics report it
    // outside any layout.
    const qreal width = QFontMetricsF(font).horizontalAdvance(sample);
    QCOMPARE(width, std::floor(width));
}

QTEST_MAIN(TestPreviewFonts)
#include "tst_previewfonts.moc"
