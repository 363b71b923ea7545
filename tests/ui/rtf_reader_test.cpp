/*
 * Checks readRtf, which fills a QTextDocument from a byte array and returns whether it read the
 * data as RTF. Each test reads a literal or assembled source into a fresh document, then compares
 * the raw text, or the character and block formats at given positions, with expected values.
 * Further tests feed non-RTF data, every truncation and thousands of seeded mutations of a sample,
 * and extreme inputs. For those they require only that the result matches the "{\rtf" prefix and
 * that the document is no longer than its source.
 */
#include "ui/rtf_reader.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace kavenda {
namespace {

// The document's text with paragraph breaks as '\n' but every other character
// (line separators, non-breaking spaces) left as it is.
QString rawText(const QTextDocument& document)
{
    // toRawText puts U+2029 between blocks. Turning only that into '\n' lets expected strings
    // write paragraph breaks as newlines while \line still shows as U+2028.
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

QString read(const char* rtf, QTextDocument& document)
{
    // EXPECT rather than ASSERT, so a failed read still hands back the text for the caller's
    // comparison; the source is printed as context.
    EXPECT_TRUE(readRtf(QByteArray(rtf), document)) << rtf;
    return rawText(document);
}

// The format of the character at a position: the cursor reports the
// character before it.
QTextCharFormat formatAt(const QTextDocument& document, int position)
{
    QTextCursor cursor(document.findBlock(position));
    // One past the position, so charFormat() describes the character at position itself: position
    // 0 puts the cursor at 1 and reports the first character.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

struct TextCase {
    const char* rtf;
    const char* expected;  // UTF-8
};

TEST(RtfReader, ExtractsText)
{
    const TextCase cases[] = {
        {R"({\rtf1\ansi one\par two\par})", "one\ntwo"},
        {R"({\rtf1 a\par\par b})", "a\n\nb"},
        {"{\\rtf1 on\r\ne\ntwo}", "onetwo"},
        {R"({\rtf1 one\line two\tab three})", "one\u2028two\tthree"},
        {R"({\rtf1 a\\b\{c\}d})", "a\\b{c}d"},
        {R"({\rtf1 a\~b\-c\_d})", "a\u00a0bc\u2011d"},
        {R"({\rtf1 \b0 x\fs24y\par-z})", "xy\n-z"},
        {R"({\rtf1 \unknownword12 a\another b})", "ab"},
        {R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
         "\u2014\u2013\u2022\u2018\u2019\u201c\u201d"},
        {R"({\rtf1 caf\'e9 \'93q\'94 \'80})", "caf\u00e9 \u201cq\u201d \u20ac"},
        {R"({\rtf1 \u8226? x})", "\u2022 x"},
        {R"({\rtf1 \u-3913?})", "\uf0b7"},
        {R"({\rtf1 \u233\'e9 x})", "\u00e9 x"},
        {R"({\rtf1 \uc2\u233 xyz})", "\u00e9z"},
        {R"({\rtf1 \uc0\u233 x})", "\u00e9x"},
        {R"({\rtf1 {\uc3\u233}abc})", "\u00e9abc"},
        {R"({\rtf1 \u55357?\u56832?})", "\U0001F600"},
        {R"({\rtf1 a\bin3 xyzb})", "ab"},
        {R"({\rtf1 inside}outside)", "inside"},
    };
    // A new document per case, so no text or format carries over from the previous source.
    for (const TextCase& c : cases) {
        QTextDocument document;
        EXPECT_EQ(read(c.rtf, document), QString::fromUtf8(c.expected)) << c.rtf;
    }
}

TEST(RtfReader, SkipsDestinationsWithoutLeakingText)
{
    // Each group is a destination whose content must not reach the document. They include a font
    // table of bare ';'-ended entries, \* destinations, and a \pict whose five \bin bytes are
    // "}{}}\", which must be skipped rather than parsed as group ends and an escape.
    const char* groups[] = {
        R"({\fonttbl{\f0\fswiss\fcharset0 Arial{\*\panose 020b0604}{\falt Helv};}{\f1 Courier;}})",
        R"({\fonttbl\f0\froman Times;\f1\fmodern Courier;})",
        R"({\colortbl;\red255\green0\blue0;})",
        R"({\stylesheet{\s0 Normal;}{\s1\b heading 1;}})",
        R"({\info{\title x}{\author y}{\creatim\yr2024}})",
        R"({\*\generator Writer 1.0;})",
        R"({\*\unknowndestination never {\b shown}})",
        R"({\pict\pngblip\picw10 89504e470d0a})",
        R"({\pict\bin5 }{}}\})",
        R"({\object\objemb{\*\objdata 0105}})",
        R"({\header Page header})",
        R"({\footer Page footer})",
        R"({\field{\*\fldinst HYPERLINK "x"}})",
    };
    for (const char* group : groups) {
        // The group sits between the header and "text", so any leaked content would show up before
        // "text".
        const QByteArray rtf = QByteArray("{\\rtf1\\ansi") + group + "text}";
        QTextDocument document;
        EXPECT_TRUE(readRtf(rtf, document)) << group;
        EXPECT_EQ(rawText(document), "text") << group;
    }
}

TEST(RtfReader, KeepsFieldResult)
{
    QTextDocument document;
    // The \fldinst instruction is dropped but the \fldrslt text stays in place.
    EXPECT_EQ(read(R"({\rtf1 see {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}.})", document),
              "see link.");
}

// Styles are letters: b bold, i italic, u underline, s strike-out. A size of 0,
// an invalid colour and an empty family mean the document's default.
struct Expected {
    const char* styles;
    double points;
    QColor color;
    QString family;
};

void expectFormat(const QTextCharFormat& format, const Expected& expected, const char* context)
{
    const QString styles = QString::fromLatin1(expected.styles);
    // An unset property reads as false or 0 in QTextCharFormat, which is what lets "no letter" and
    // a size of 0 stand for the default.
    EXPECT_EQ(format.fontWeight() == QFont::Bold, styles.contains('b')) << context;
    EXPECT_EQ(format.fontItalic(), styles.contains('i')) << context;
    EXPECT_EQ(format.fontUnderline(), styles.contains('u')) << context;
    EXPECT_EQ(format.fontStrikeOut(), styles.contains('s')) << context;
    EXPECT_EQ(format.fontPointSize(), expected.points) << context;
    // Checks presence of the property, not just its colour, so the default means no foreground at
    // all rather than, say, black.
    EXPECT_EQ(format.hasProperty(QTextFormat::ForegroundBrush), expected.color.isValid()) << context;
    if (expected.color.isValid()) {
        EXPECT_EQ(format.foreground().color(), expected.color) << context;
    }
    // value(0) gives an empty string when no family is set, matching an empty expected family.
    EXPECT_EQ(format.fontFamilies().toStringList().value(0), expected.family) << context;
}

void expectWordFormat(const QTextDocument& document, const QString& word, const Expected& expected,
                      const char* context)
{
    // Positions in rawText match document positions, since only separators are swapped one for
    // one; the first occurrence of the word is checked.
    const auto start = static_cast<int>(rawText(document).indexOf(word));
    ASSERT_GE(start, 0) << context;
    for (int i = start; i < start + static_cast<int>(word.size()); ++i)
        expectFormat(formatAt(document, i), expected, context);
}

struct FormatCase {
    const char* rtf;
    Expected word;   // the format of every character of "word"
    Expected after;  // the format of every character of "after"
};

TEST(RtfReader, FormatsTheRightCharacters)
{
    const char* colors = R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})";
    const char* fonts = R"({\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss Arial;}})";
    // Colour index 0 is the empty entry before the first ';', 1 is red and 2 is blue. \cf2 gives
    // "word" blue; \cf1 then \cf0 leaves "after" with no foreground.
    const std::string colorWord = std::string("{\\rtf1") + colors + R"({\cf2 word} \cf1\cf0 after})";
    // Index 9 lies past the table and -1 below it, so neither word gains a colour.
    const std::string outOfRange = std::string("{\\rtf1") + colors + R"(\cf9 word\cf-1  after})";
    // \f1 sets Arial for "word", \f0 returns to Times New Roman, and the unknown \f7 leaves Times
    // New Roman for "after".
    const std::string fontWord = std::string("{\\rtf1") + fonts + R"(\f1 word\f0  \f7 after})";
    const Expected plain{"", 0, QColor(), ""};

    // Font sizes are in half-points: \fs36 gives 18 and \fs20 gives 10. Group ends and \plain both
    // restore the plain format.
    const FormatCase cases[] = {
        {R"({\rtf1 {\b word} after})", {"b", 0, QColor(), ""}, plain},
        {R"({\rtf1 \b word\b0  after})", {"b", 0, QColor(), ""}, plain},
        {R"({\rtf1 \i word\i0  after})", {"i", 0, QColor(), ""}, plain},
        {R"({\rtf1 {\ul word}\ulnone  after})", {"u", 0, QColor(), ""}, plain},
        {R"({\rtf1 \ul word\ul0  after})", {"u", 0, QColor(), ""}, plain},
        {R"({\rtf1 {\strike word} after})", {"s", 0, QColor(), ""}, plain},
        {R"({\rtf1 {\fs36 word} after})", {"", 18, QColor(), ""}, plain},
        {R"({\rtf1 \b\i\ul\fs20 word\plain  after})", {"biu", 10, QColor(), ""}, plain},
        {R"({\rtf1 {{{\b word}}} after})", {"b", 0, QColor(), ""}, plain},
        {colorWord.c_str(), {"", 0, QColor(0, 0, 255), ""}, plain},
        {outOfRange.c_str(), plain, plain},
        {fontWord.c_str(), {"", 0, QColor(), "Arial"}, {"", 0, QColor(), "Times New Roman"}},
    };
    for (const FormatCase& c : cases) {
        QTextDocument document;
        ASSERT_TRUE(readRtf(QByteArray(c.rtf), document)) << c.rtf;
        expectWordFormat(document, "word", c.word, c.rtf);
        expectWordFormat(document, "after", c.after, c.rtf);
    }
}

TEST(RtfReader, FormatsParagraphs)
{
    QTextDocument document;
    // The expected margins are a fifteenth of the twip values: \li300 gives 20, \ri150 gives 10,
    // \fi-150 gives -10. \pard clears them for "Left", while \qr applies without one.
    read(R"({\rtf1 \qc\li300\ri150\fi-150 Centre\par\pard Left\par\qr Right\par\pard\qj Just})", document);
    // Four blocks: the closing "Just" forms the last one without a \par.
    ASSERT_EQ(document.blockCount(), 4);

    const QTextBlockFormat centre = document.findBlockByNumber(0).blockFormat();
    // Masking drops any vertical alignment bits, leaving only the horizontal one to compare.
    EXPECT_EQ(centre.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(centre.leftMargin(), 20);
    EXPECT_DOUBLE_EQ(centre.rightMargin(), 10);
    EXPECT_DOUBLE_EQ(centre.textIndent(), -10);

    const QTextBlockFormat left = document.findBlockByNumber(1).blockFormat();
    EXPECT_EQ(left.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_DOUBLE_EQ(left.leftMargin(), 0);
    EXPECT_DOUBLE_EQ(left.textIndent(), 0);

    EXPECT_EQ(document.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(document.findBlockByNumber(3).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignJustify);
}

TEST(RtfReader, TakesOtherDataAsPlainText)
{
    // None begins exactly with "{\rtf": empty, plain text, missing brace, a leading space, and a
    // cut-off prefix.
    const char* inputs[] = {"", "plain text\nsecond line", "\\rtf1 no brace", " {\\rtf1 late}", "{\\rt"};
    for (const char* input : inputs) {
        QTextDocument document;
        document.setPlainText("previous content");
        EXPECT_FALSE(readRtf(QByteArray(input), document)) << input;
        // On a false result the document holds the input as plain text, replacing what was there.
        EXPECT_EQ(document.toPlainText(), QString::fromUtf8(input)) << input;
    }
}

TEST(RtfReader, ReplacesPreviousContent)
{
    QTextDocument document;
    document.setPlainText("previous content");
    EXPECT_EQ(read(R"({\rtf1 new})", document), "new");
}

// A document no longer than its source, whatever the source holds: every byte
// yields at most one character.
void expectSane(const QByteArray& data, const char* context)
{
    QTextDocument document;
    const bool rich = readRtf(data, document);
    // The result follows the prefix alone, so broken RTF still counts as rich.
    EXPECT_EQ(rich, data.startsWith("{\\rtf")) << context;
    EXPECT_GE(document.blockCount(), 1) << context;
    // characterCount includes the final paragraph separator, hence the + 1; empty data gives 1 ≤
    // 1.
    EXPECT_LE(document.characterCount(), data.size() + 1) << context;
}

const char* const kSample = R"({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fswiss\fcharset0 Arial{\*\panose 020b0604020202020204};}{\f1\froman Times New Roman;}}
{\colortbl ;\red255\green0\blue0;\red0\green128\blue0;}
{\stylesheet{\s0\ql Normal;}{\s1\b\fs32 Heading 1;}}
{\info{\title Help}{\author Someone}}{\*\generator Writer 10.0;}
\pard\qc\b\fs32 Lens calculation\b0\fs24\par
\pard\li720\fi-360\f1 Enter the power in dioptres \endash\~for example \'b12.50 D \u8226?\par
{\cf1 Red} and {\cf2\i green} text with \ldblquote quotes\rdblquote , \u-3913?\tab tabs\line lines.\par
{\pict\wmetafile8\picw100\pich100\bin4 {}\x}\par
{\field{\*\fldinst HYPERLINK "page"}{\fldrslt\ul linked page}}\par
})";

TEST(RtfReader, SurvivesMalformedInput)
{
    const QByteArray sample(kSample);
    // Every prefix from empty to whole, so each construct is cut at every byte.
    for (qsizetype length = 0; length <= sample.size(); ++length)
        expectSane(sample.left(length), "truncated sample");

    // A fixed generator state keeps the mutations the same on every run.
    std::mt19937 generator(20240611u);
    // Mostly RTF syntax bytes plus two above 0x7F, so mutations tend to form escapes, groups and
    // numbers.
    const QByteArray alphabet = "{}\\'*;-0123456789abfinpqrtu \r\n\x80\xff";
    const auto letters = static_cast<unsigned>(alphabet.size());
    for (int round = 0; round < 3000; ++round) {
        QByteArray mutated = sample;
        // One to eight single-byte edits per round; the length never changes, so the modulo below
        // always has a non-zero size.
        const int edits = 1 + static_cast<int>(generator() % 8);
        for (int e = 0; e < edits; ++e) {
            const auto at = static_cast<qsizetype>(generator() % static_cast<unsigned>(mutated.size()));
            // One edit in four writes an arbitrary byte instead of one from the alphabet.
            const bool anyByte = generator() % 4 == 0;
            mutated[at] = anyByte ? static_cast<char>(generator() & 0xFF)
                                  : alphabet[generator() % letters];
        }
        expectSane(mutated, "mutated sample");
    }

    // Built with an explicit length (sizeof − 1) so the embedded NUL bytes stay in the data.
    const char controls[] = "{\\rtf1 \0\x01\x1f\xef\xbf\xbe\\'00\\u0 \\u65533 \\u65532 \\u8233 \\u64976 x}";
    // Sources cut inside escapes, numbers past any integer range, negative \bin, unbalanced
    // braces, and 100000-byte runs of braces, backslashes or one long control word.
    const std::vector<QByteArray> samples = {
        "{\\rtf1 x\\",
        "{\\rtf1 \\'",
        "{\\rtf1 \\'4",
        "{\\rtf1 \\'zz",
        "{\\rtf1 \\u",
        "{\\rtf1 \\u-",
        "{\\rtf1 \\u99999999999999 \\u-99999999999999 \\uc99999999999\\u65 abc}",
        "{\\rtf1 \\bin999999999 x}",
        "{\\rtf1 \\bin-5 x}",
        "{\\rtf1 \\fs99999999999999999999 x\\fs-99999999999999999999 y\\fs0 z}",
        "{\\rtf1 \\li99999999999999\\ri-99999999999\\fi-99999999999999 x}",
        "{\\rtf1{\\fonttbl{\\f0 Ari",
        "{\\rtf1{\\colortbl;\\red255",
        "{\\rtf1{\\colortbl;\\red255;}\\cf99 x\\cf-5 y\\f77 z\\f-99999999999 w}",
        "{\\rtf1}}}}}}x",
        "{\\rtf1 {{{{{\\b x",
        QByteArray(controls, sizeof controls - 1),
        "{\\rtf1 " + QByteArray(100000, '{'),
        "{\\rtf1 x" + QByteArray(100000, '}'),
        "{\\rtf1 " + QByteArray(100000, '\\'),
        "{\\rtf1 \\" + QByteArray(100000, 'a') + "1 x}",
        QByteArray(100000, '{'),
    };
    for (const QByteArray& data : samples)
        expectSane(data, data.left(60).constData());
}

TEST(RtfReader, ReadsDeepNestingFastAndKeepsItsText)
{
    const int depth = 100000;
    // 100000 groups open before bold is set and "deep" is written in the innermost one.
    QByteArray rtf = "{\\rtf1 " + QByteArray(depth, '{') + "\\b deep";
    for (int i = 0; i < depth; ++i)
        rtf += i % 2 == 0 ? "}" : "{\\i x}}";
    // Closes the outer \rtf1 group, leaving the braces balanced.
    rtf += "}";

    QTextDocument document;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(readRtf(rtf, document));
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_LT(elapsed, std::chrono::seconds(2));
    EXPECT_TRUE(rawText(document).startsWith("deep"));
    // The bold set in the innermost group must apply to the first character.
    EXPECT_EQ(formatAt(document, 0).fontWeight(), QFont::Bold);
}

}  // namespace
}  // namespace kavenda
