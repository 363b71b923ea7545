#include "ui/document_height.h"
#include "ui/rtf_reader.h"
#include "tests/support/case_name.h"

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

struct ShapeCase {
    const char* name;
    const char* unit;  // rich text repeated to fill the document
};

class HeightBound : public ::testing::TestWithParam<ShapeCase> {};

// The bound holds for text of every shape, however it wraps: laid out in
// the help viewer's width, no document is taller than its bound.
TEST_P(HeightBound, IsNeverBelowTheLaidOutHeight)
{
    constexpr double kWidth = 470;
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs20 ";
    while (rtf.size() < 20000)
        rtf += GetParam().unit;
    QTextDocument document;
    document.setDefaultFont(QFont("Liberation Sans", 8));
    readRtf(rtf + "}", document);
    const double bound = documentHeightBound(document, kWidth);
    document.setTextWidth(kWidth);
    const double height = document.documentLayout()->documentSize().height();
    EXPECT_GE(bound, height);
    EXPECT_LT(bound, 25 * height) << "a bound, not a guess of any size";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HeightBound,
    ::testing::Values(ShapeCase{"prose", "Lens form and optics of a spectacle lens. "},
                      ShapeCase{"wideLetters", "WWWW MMMM "}, ShapeCase{"oneLongWord", "xxxxxxxxxx"},
                      ShapeCase{"boldPairs", "\\b x\\b0 y"}, ShapeCase{"shortParagraphs", "a\\par "},
                      ShapeCase{"emptyParagraphs", "\\par "}, ShapeCase{"lineBreaks", "a\\line "},
                      ShapeCase{"tabs", "a\\tab "}, ShapeCase{"hugeLetters", "\\fs2000 a\\par "},
                      ShapeCase{"largeWords", "\\fs200 ab cd "}, ShapeCase{"mixedSizes", "\\fs60 W\\fs8 i "},
                      ShapeCase{"wideIndent", "\\li31680 abcdef "}, ShapeCase{"ideographs", "\\u20320?\\u22909?"},
                      ShapeCase{"arabic", "\\u1575?\\u1576? ab "}, ShapeCase{"emoji", "\\u-10179?\\u-8704?"},
                      ShapeCase{"stackedTibetan", "\\u3904?\\u3962?\\u3963?\\u3964?"}),
    rowName);

}  // namespace
}  // namespace kavenda
