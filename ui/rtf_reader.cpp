#include "ui/rtf_reader.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kavenda {

namespace {

// Deeper groups are still read, but share the formatting state of the group at
// this depth, so a flood of '{' costs neither memory nor time.
constexpr std::size_t kMaxGroupDepth = 256;

// Numeric parameters are clamped to this magnitude while they are read, which
// keeps the arithmetic far from overflow however many digits the file holds.
constexpr std::int64_t kParameterLimit = 1'000'000'000;

// Indents beyond the widest page RTF knows (22 inches) are clamped.
constexpr int kMaxIndentTwips = 31680;

// A paragraph is laid out whole, with several times its text's memory, so a
// longer one (far longer than any a manual holds) is broken into paragraphs
// of this many characters.
constexpr int kLongestParagraph = 16384;

// A line is laid out by measuring on to the next place where it may break,
// reading the format of every run of text on the way; where there is no
// such place for a long stretch, the rest of the stretch is measured again
// for each of its lines, so a stretch of many runs costs its runs times its
// lines. A stretch of more runs than this (a word of at least as many
// characters, wider than any viewer) is broken into paragraphs of this many
// runs; a word of a manual has a few.
constexpr int kMostRunsWithoutBreak = 256;

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; the five bytes it leaves
// undefined become the replacement character.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

char16_t fromWindows1252(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kWindows1252High[byte - 0x80];
    return byte;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

enum class Destination { Text, FontTable, ColorTable, Skip };

enum class Action {
    SkipDestination,
    FontTable,
    ColorTable,
    Symbol,
    Paragraph,
    ResetParagraph,
    ResetCharacter,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    FontSize,
    Font,
    Color,
    LeftIndent,
    RightIndent,
    FirstIndent,
    Align,
    Unicode,
    UnicodeSkip,
    Binary,
    Red,
    Green,
    Blue,
};

struct Keyword {
    Action action;
    // The character a Symbol emits, or the alignment an Align sets.
    int value = 0;
};

const std::unordered_map<std::string_view, Keyword>& keywords()
{
    static const std::unordered_map<std::string_view, Keyword> table = {
        {"fonttbl", {Action::FontTable}},
        {"colortbl", {Action::ColorTable}},
        // Destinations holding no text of the body.
        {"stylesheet", {Action::SkipDestination}},
        {"info", {Action::SkipDestination}},
        {"pict", {Action::SkipDestination}},
        {"object", {Action::SkipDestination}},
        {"objdata", {Action::SkipDestination}},
        {"nonshppict", {Action::SkipDestination}},
        {"shpinst", {Action::SkipDestination}},
        {"header", {Action::SkipDestination}},
        {"headerl", {Action::SkipDestination}},
        {"headerr", {Action::SkipDestination}},
        {"headerf", {Action::SkipDestination}},
        {"footer", {Action::SkipDestination}},
        {"footerl", {Action::SkipDestination}},
        {"footerr", {Action::SkipDestination}},
        {"footerf", {Action::SkipDestination}},
        {"footnote", {Action::SkipDestination}},
        {"ftnsep", {Action::SkipDestination}},
        {"ftnsepc", {Action::SkipDestination}},
        {"aftnsep", {Action::SkipDestination}},
        {"aftnsepc", {Action::SkipDestination}},
        {"annotation", {Action::SkipDestination}},
        {"atnid", {Action::SkipDestination}},
        {"atnauthor", {Action::SkipDestination}},
        {"fldinst", {Action::SkipDestination}},
        {"datafield", {Action::SkipDestination}},
        {"listtable", {Action::SkipDestination}},
        {"listoverridetable", {Action::SkipDestination}},
        {"revtbl", {Action::SkipDestination}},
        {"rsidtbl", {Action::SkipDestination}},
        {"filetbl", {Action::SkipDestination}},
        {"generator", {Action::SkipDestination}},
        {"pn", {Action::SkipDestination}},
        {"falt", {Action::SkipDestination}},
        {"panose", {Action::SkipDestination}},
        {"xe", {Action::SkipDestination}},
        {"tc", {Action::SkipDestination}},
        {"template", {Action::SkipDestination}},
        {"bkmkstart", {Action::SkipDestination}},
        {"bkmkend", {Action::SkipDestination}},
        // Special characters.
        {"line", {Action::Symbol, QChar::LineSeparator}},
        {"tab", {Action::Symbol, u'\t'}},
        {"cell", {Action::Symbol, u'\t'}},
        {"emdash", {Action::Symbol, 0x2014}},
        {"endash", {Action::Symbol, 0x2013}},
        {"emspace", {Action::Symbol, 0x2003}},
        {"enspace", {Action::Symbol, 0x2002}},
        {"bullet", {Action::Symbol, 0x2022}},
        {"lquote", {Action::Symbol, 0x2018}},
        {"rquote", {Action::Symbol, 0x2019}},
        {"ldblquote", {Action::Symbol, 0x201C}},
        {"rdblquote", {Action::Symbol, 0x201D}},
        {"par", {Action::Paragraph}},
        {"row", {Action::Paragraph}},
        {"sect", {Action::Paragraph}},
        {"page", {Action::Paragraph}},
        // Formatting.
        {"pard", {Action::ResetParagraph}},
        {"plain", {Action::ResetCharacter}},
        {"b", {Action::Bold}},
        {"i", {Action::Italic}},
        {"ul", {Action::Underline}},
        {"uld", {Action::Underline}},
        {"uldb", {Action::Underline}},
        {"ulw", {Action::Underline}},
        {"ulnone", {Action::UnderlineNone}},
        {"strike", {Action::Strike}},
        {"fs", {Action::FontSize}},
        {"f", {Action::Font}},
        {"cf", {Action::Color}},
        {"li", {Action::LeftIndent}},
        {"ri", {Action::RightIndent}},
        {"fi", {Action::FirstIndent}},
        {"ql", {Action::Align, Qt::AlignLeft}},
        {"qc", {Action::Align, Qt::AlignHCenter}},
        {"qr", {Action::Align, Qt::AlignRight}},
        {"qj", {Action::Align, Qt::AlignJustify}},
        // Encoding and data.
        {"u", {Action::Unicode}},
        {"uc", {Action::UnicodeSkip}},
        {"bin", {Action::Binary}},
        {"red", {Action::Red}},
        {"green", {Action::Green}},
        {"blue", {Action::Blue}},
    };
    return table;
}

// The formatting a group saves on '{' and restores on '}'.
struct GroupState {
    QTextCharFormat chars;
    QTextBlockFormat block;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;  // replacement characters following each \uN
};

struct ControlWord {
    std::string_view name;
    int parameter = 0;
    bool hasParameter = false;
};

class RtfReader {
public:
    RtfReader(const QByteArray& data, QTextDocument& document);
    void read();

private:
    void openGroup();
    void closeGroup();
    void byte(unsigned char c);
    void escape();
    void controlSymbol(char c);
    ControlWord parseControlWord();
    void controlWord(const ControlWord& word);
    void formattingWord(Action action, const ControlWord& word);
    void paragraphWord(const Keyword& keyword, int parameter);
    void unicode(int parameter);
    void colorComponent(Action action, int parameter);
    bool takeReplacement();
    void text(char16_t c);
    void bodyText(char16_t c);
    void paragraph();
    void startPendingBlock();
    void flush();
    void finish();
    void commitFont();
    void commitColor();
    void applyFont(int number);
    void applyColor(int number);

    const char* pos_;
    const char* end_;
    QTextCursor cursor_;
    GroupState state_;
    std::vector<GroupState> stack_;
    int overflowDepth_ = 0;   // groups opened beyond kMaxGroupDepth
    int pendingSkip_ = 0;     // replacement characters still to drop after \uN
    bool finished_ = false;   // the outermost group has closed
    // A \par ends its paragraph but opens the next one only when more content
    // follows, so the usual closing "\par}" leaves no empty last paragraph.
    bool breakPending_ = false;
    int paragraphLength_ = 0;  // characters of the current paragraph
    // Body text is gathered into runs of one format, inserted in one call.
    QString run_;
    QTextCharFormat runFormat_;

    QHash<int, QString> fonts_;
    int fontNumber_ = 0;
    QString fontName_;
    std::vector<QColor> colors_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colorSet_ = false;
};

RtfReader::RtfReader(const QByteArray& data, QTextDocument& document)
    : pos_(data.constData()), end_(data.constData() + data.size()), cursor_(&document)
{
}

// Where a paragraph holds a stretch of more than kMostRunsWithoutBreak runs
// with no place for a line to break, the positions (in the document) of the
// runs that begin each further paragraph of that many runs.
void findUnbreakableStretches(const QTextBlock& block, std::vector<int>& breaks)
{
    std::vector<int> runStarts;
    for (QTextBlock::iterator run = block.begin(); !run.atEnd(); ++run)
        runStarts.push_back(run.fragment().position() - block.position());
    if (runStarts.size() <= static_cast<std::size_t>(kMostRunsWithoutBreak))
        return;
    QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, block.text());
    int nextBreak = lineBreaks.toNextBoundary();
    int runs = 0;
    for (const int start : runStarts) {
        while (nextBreak >= 0 && nextBreak <= start) {
            runs = 0;
            nextBreak = lineBreaks.toNextBoundary();
        }
        if (++runs > kMostRunsWithoutBreak) {
            breaks.push_back(block.position() + start);
            runs = 1;
        }
    }
}

void breakUnbreakableStretches(QTextCursor& cursor)
{
    std::vector<int> breaks;
    const QTextDocument& document = *cursor.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        findUnbreakableStretches(block, breaks);
    // From the end, so that each break leaves the positions before it alone.
    for (auto position = breaks.rbegin(); position != breaks.rend(); ++position) {
        cursor.setPosition(*position);
        cursor.insertBlock(cursor.blockFormat());
    }
}

// The whole reading is one edit block: the document lays out its text once,
// when the block ends, rather than after every insertion (which made a long
// paragraph of many formatting changes take time quadratic in its length).
void RtfReader::read()
{
    cursor_.beginEditBlock();
    while (pos_ < end_ && !finished_) {
        const char c = *pos_++;
        switch (c) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            escape();
            break;
        case '\r':
        case '\n':
            break;
        default:
            byte(static_cast<unsigned char>(c));
            break;
        }
    }
    finish();
    breakUnbreakableStretches(cursor_);
    cursor_.endEditBlock();
}

// The replacement characters of a \uN never reach across a brace.
void RtfReader::openGroup()
{
    pendingSkip_ = 0;
    if (stack_.size() >= kMaxGroupDepth) {
        ++overflowDepth_;
        return;
    }
    stack_.push_back(state_);
}

void RtfReader::closeGroup()
{
    pendingSkip_ = 0;
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    // The outermost group ends the document; its state, not the one before
    // it, still holds the format of the last paragraph.
    if (stack_.size() <= 1) {
        finished_ = true;
        return;
    }
    // An entry of a font or colour table may lack its closing ';'.
    if (state_.destination == Destination::FontTable)
        commitFont();
    if (state_.destination == Destination::ColorTable && colorSet_)
        commitColor();
    state_ = stack_.back();
    stack_.pop_back();
}

void RtfReader::byte(unsigned char c)
{
    if (takeReplacement())
        return;
    text(fromWindows1252(c));
}

void RtfReader::escape()
{
    if (pos_ == end_)
        return;
    if (isLetter(*pos_)) {
        controlWord(parseControlWord());
        return;
    }
    controlSymbol(*pos_++);
}

void RtfReader::controlSymbol(char c)
{
    int hex = -1;
    if (c == '\'' && end_ - pos_ >= 2 && hexValue(pos_[0]) >= 0 && hexValue(pos_[1]) >= 0) {
        hex = hexValue(pos_[0]) * 16 + hexValue(pos_[1]);
        pos_ += 2;
    }
    if (takeReplacement())
        return;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        text(static_cast<char16_t>(c));
        break;
    case '~':
        text(QChar::Nbsp);
        break;
    case '_':
        text(0x2011);
        break;
    case '\'':
        if (hex >= 0)
            text(fromWindows1252(static_cast<unsigned char>(hex)));
        break;
    case '*':
        // Marks a destination that readers not knowing it must skip, and this
        // reader handles no destination written that way.
        state_.destination = Destination::Skip;
        break;
    case '\r':
    case '\n':
        // A backslash before a line break is an old spelling of \par.
        paragraph();
        break;
    default:
        // \- (optional hyphen) and the rest have no visible effect here.
        break;
    }
}

ControlWord RtfReader::parseControlWord()
{
    ControlWord word;
    const char* start = pos_;
    while (pos_ < end_ && isLetter(*pos_))
        ++pos_;
    word.name = std::string_view(start, static_cast<std::size_t>(pos_ - start));

    const bool negative = end_ - pos_ >= 2 && *pos_ == '-' && isDigit(pos_[1]);
    if (negative)
        ++pos_;
    std::int64_t value = 0;
    while (pos_ < end_ && isDigit(*pos_)) {
        value = std::min(value * 10 + (*pos_ - '0'), kParameterLimit);
        word.hasParameter = true;
        ++pos_;
    }
    word.parameter = static_cast<int>(negative ? -value : value);

    if (pos_ < end_ && *pos_ == ' ')
        ++pos_;
    return word;
}

void RtfReader::controlWord(const ControlWord& word)
{
    const auto& table = keywords();
    const auto found = table.find(word.name);
    const bool isBinary = found != table.end() && found->second.action == Action::Binary;
    // \bin data is never text, whatever else is being skipped.
    if (isBinary) {
        pos_ += std::clamp<std::ptrdiff_t>(word.parameter, 0, end_ - pos_);
        return;
    }
    if (takeReplacement() || found == table.end())
        return;
    if (state_.destination == Destination::Skip)
        return;

    const Keyword keyword = found->second;
    switch (keyword.action) {
    case Action::SkipDestination:
        state_.destination = Destination::Skip;
        break;
    case Action::FontTable:
        state_.destination = Destination::FontTable;
        break;
    case Action::ColorTable:
        state_.destination = Destination::ColorTable;
        break;
    case Action::Symbol:
        text(static_cast<char16_t>(keyword.value));
        break;
    case Action::Paragraph:
        paragraph();
        break;
    case Action::Unicode:
        unicode(word.parameter);
        break;
    case Action::UnicodeSkip:
        state_.unicodeSkip = std::clamp(word.parameter, 0, 16);
        break;
    case Action::Red:
    case Action::Green:
    case Action::Blue:
        colorComponent(keyword.action, word.parameter);
        break;
    case Action::ResetParagraph:
    case Action::LeftIndent:
    case Action::RightIndent:
    case Action::FirstIndent:
    case Action::Align:
        paragraphWord(keyword, word.parameter);
        break;
    default:
        formattingWord(keyword.action, word);
        break;
    }
}

// The parameter is a signed 16-bit number: negative values stand for code
// units above 32767.
void RtfReader::unicode(int parameter)
{
    const int unit = parameter < 0 ? parameter + 65536 : parameter;
    text(unit >= 0 && unit <= 0xFFFF ? static_cast<char16_t>(unit) : u'\uFFFD');
    pendingSkip_ = state_.unicodeSkip;
}

void RtfReader::colorComponent(Action action, int parameter)
{
    const int value = std::clamp(parameter, 0, 255);
    if (action == Action::Red)
        red_ = value;
    else if (action == Action::Green)
        green_ = value;
    else
        blue_ = value;
    colorSet_ = true;
}

void RtfReader::formattingWord(Action action, const ControlWord& word)
{
    // A toggle such as \b is switched off by a zero parameter only.
    const bool on = !word.hasParameter || word.parameter != 0;
    QTextCharFormat& chars = state_.chars;
    switch (action) {
    case Action::ResetCharacter:
        chars = QTextCharFormat();
        break;
    case Action::Bold:
        chars.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case Action::Italic:
        chars.setFontItalic(on);
        break;
    case Action::Underline:
        chars.setFontUnderline(on);
        break;
    case Action::UnderlineNone:
        chars.setFontUnderline(false);
        break;
    case Action::Strike:
        chars.setFontStrikeOut(on);
        break;
    case Action::FontSize: {
        // Half-points; a bare \fs means the RTF default of 12 points.
        const int halfPoints = word.hasParameter ? word.parameter : 24;
        chars.setFontPointSize(std::clamp(halfPoints, 2, 2000) / 2.0);
        break;
    }
    case Action::Font:
        if (state_.destination == Destination::FontTable) {
            commitFont();
            fontNumber_ = word.parameter;
        } else {
            applyFont(word.parameter);
        }
        break;
    case Action::Color:
        applyColor(word.parameter);
        break;
    default:
        break;
    }
}

// Indents are in twips; a pixel at 96 dpi is 15 twips.
void RtfReader::paragraphWord(const Keyword& keyword, int parameter)
{
    const double pixels = std::clamp(parameter, -kMaxIndentTwips, kMaxIndentTwips) / 15.0;
    QTextBlockFormat& block = state_.block;
    switch (keyword.action) {
    case Action::ResetParagraph:
        block = QTextBlockFormat();
        break;
    case Action::LeftIndent:
        block.setLeftMargin(std::max(pixels, 0.0));
        break;
    case Action::RightIndent:
        block.setRightMargin(std::max(pixels, 0.0));
        break;
    case Action::FirstIndent:
        block.setTextIndent(pixels);
        break;
    case Action::Align:
        block.setAlignment(Qt::Alignment::fromInt(keyword.value));
        break;
    default:
        break;
    }
}

// Drops the token just read when it is one of the characters standing in for
// the preceding \uN in readers without Unicode.
bool RtfReader::takeReplacement()
{
    if (pendingSkip_ == 0)
        return false;
    --pendingSkip_;
    return true;
}

void RtfReader::text(char16_t c)
{
    switch (state_.destination) {
    case Destination::Text:
        bodyText(c);
        break;
    case Destination::FontTable:
        if (c == u';')
            commitFont();
        else
            fontName_ += QChar(c);
        break;
    case Destination::ColorTable:
        if (c == u';')
            commitColor();
        break;
    case Destination::Skip:
        break;
    }
}

void RtfReader::bodyText(char16_t c)
{
    // Control characters are noise in a document; the frame and object markers
    // would be taken for structure by QTextDocument.
    if (c < 0x20 && c != u'\t')
        return;
    if (c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter || c == 0xFDD0
        || c == 0xFDD1)
        c = u'\uFFFD';
    startPendingBlock();
    if (paragraphLength_ == kLongestParagraph) {
        flush();
        cursor_.insertBlock(state_.block);
        paragraphLength_ = 0;
    }
    if (!run_.isEmpty() && state_.chars != runFormat_)
        flush();
    if (run_.isEmpty())
        runFormat_ = state_.chars;
    run_ += QChar(c);
    ++paragraphLength_;
}

void RtfReader::paragraph()
{
    if (state_.destination != Destination::Text)
        return;
    startPendingBlock();
    flush();
    cursor_.setBlockFormat(state_.block);
    breakPending_ = true;
}

void RtfReader::startPendingBlock()
{
    if (!breakPending_)
        return;
    cursor_.insertBlock(state_.block);
    breakPending_ = false;
    paragraphLength_ = 0;
}

void RtfReader::flush()
{
    if (run_.isEmpty())
        return;
    cursor_.insertText(run_, runFormat_);
    run_.clear();
}

void RtfReader::finish()
{
    flush();
    if (!breakPending_)
        cursor_.setBlockFormat(state_.block);
}

void RtfReader::commitFont()
{
    const QString name = fontName_.trimmed();
    fontName_.clear();
    if (!name.isEmpty())
        fonts_.insert(fontNumber_, name);
}

// An entry without any component is the "automatic" colour: an invalid QColor.
void RtfReader::commitColor()
{
    colors_.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    colorSet_ = false;
}

void RtfReader::applyFont(int number)
{
    const auto found = fonts_.constFind(number);
    if (found != fonts_.constEnd())
        state_.chars.setFontFamilies({*found});
}

void RtfReader::applyColor(int number)
{
    if (number < 0 || static_cast<std::size_t>(number) >= colors_.size())
        return;
    const QColor& color = colors_[static_cast<std::size_t>(number)];
    if (color.isValid())
        state_.chars.setForeground(color);
    else
        state_.chars.clearForeground();
}

}  // namespace

bool readRtf(const QByteArray& data, QTextDocument& document)
{
    document.clear();
    if (!data.startsWith("{\\rtf")) {
        document.setPlainText(QString::fromUtf8(data));
        return false;
    }
    // Filling the document is not an edit anyone could undo.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    RtfReader(data, document).read();
    document.setUndoRedoEnabled(undo);
    return true;
}

}  // namespace kavenda
