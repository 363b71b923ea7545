#include "ui/help_dialog.h"
#include "ui/program_directory.h"
#include "ui/window_registry.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/file_size_limit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace kavenda {
namespace {

// A small manual in which a longer word and then the heading's words in
// lower case come before the Tscherning heading: the first whole-word match,
// whatever its case, is where the manual opens.
constexpr char kManual[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs20 "
    "{\\b ABOUT KAVENDA}\\par The TSCHERNING ANALYSISES word is not a heading.\\par "
    "Read about the tscherning analysis later.\\par "
    "{\\b OPTICAL ANALYSIS}\\par Lens form.\\par "
    "{\\b TSCHERNING ANALYSIS}\\par Best form.\\par }";

class HelpDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProgramDirectory(directory.path());
        writeManual(kManual);
    }

    void TearDown() override
    {
        delete existingWindow(WindowId::dlgHelp);
        setProgramDirectory(QString());
    }

    void writeManual(const QByteArray& text)
    {
        QFile file(directory.filePath("help.rtf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The text from the caret to the end of its paragraph.
    static QString textAtCaret(HelpDialog& dialog)
    {
        const QTextCursor caret = dialog.viewer()->textCursor();
        EXPECT_FALSE(caret.hasSelection());
        return caret.block().text().mid(caret.positionInBlock());
    }

    FakeDialogs fake;
    QTemporaryDir directory;
};

TEST_F(HelpDialogTest, OpensAtTheFirstWholeWordOccurrenceInAnyCase)
{
    QString caretText;
    fake.modalActions.push_back([&caretText](QDialog& dialog) {
        caretText = textAtCaret(static_cast<HelpDialog&>(dialog));
        return int(QDialog::Accepted);
    });
    showHelp(nullptr, "TSCHERNING ANALYSIS");
    EXPECT_EQ(caretText, "tscherning analysis later.");
    EXPECT_EQ(helpDialog().heading(), "TSCHERNING ANALYSIS");
    EXPECT_FALSE(helpDialog().isVisible());
}

TEST_F(HelpDialogTest, OpensAtTheHeadingItself)
{
    QString caretText;
    fake.modalActions.push_back([&caretText](QDialog& dialog) {
        caretText = textAtCaret(static_cast<HelpDialog&>(dialog));
        return int(QDialog::Accepted);
    });
    showHelp(nullptr, "OPTICAL ANALYSIS");
    EXPECT_EQ(caretText, "OPTICAL ANALYSIS");
}

TEST_F(HelpDialogTest, UnknownHeadingLeavesTheTextAtItsStart)
{
    int caret = -1;
    fake.modalActions.push_back([&caret](QDialog& dialog) {
        caret = static_cast<HelpDialog&>(dialog).viewer()->textCursor().position();
        return int(QDialog::Accepted);
    });
    showHelp(nullptr, "GEOMETRICAL ANALYSIS");
    EXPECT_EQ(caret, 0);
}

TEST_F(HelpDialogTest, ShowsVersionAndAboutBlock)
{
    HelpDialog& dialog = helpDialog();
    EXPECT_EQ(dialog.windowTitle(), "Kavenda - Help");
    EXPECT_EQ(dialog.versionLabel()->text(), "Version 2.0 Beta");
    EXPECT_EQ(dialog.size(), QSize(505, 450));
    EXPECT_EQ(dialog.findChild<QLabel*>("lblTitle")->text(), "Kavenda");
}

TEST_F(HelpDialogTest, MissingManualShowsTheFileErrorAndStillWorks)
{
    QFile::remove(directory.filePath("help.rtf"));
    int caret = -1;
    fake.modalActions.push_back([&caret](QDialog& dialog) {
        caret = static_cast<HelpDialog&>(dialog).viewer()->textCursor().position();
        return int(QDialog::Accepted);
    });
    showHelp(nullptr, "ABOUT KAVENDA");
    const QString text = helpDialog().viewer()->toPlainText();
    EXPECT_EQ(text,
              "FILE OPEN ERROR\nWindows encountered an unknown file error while loading the "
              "'help.rtf' file. Please ensure this file is located in the 'Kavenda' program "
              "directory.\n'"
                  + directory.filePath("help.rtf") + "': No such file or directory");
    EXPECT_EQ(caret, 0);
}

TEST_F(HelpDialogTest, CloseBoxDestroysAndTheNextHelpReadsTheManualAgain)
{
    HelpDialog* first = &helpDialog();
    first->show();
    first->close();
    EXPECT_EQ(existingWindow(WindowId::dlgHelp), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    writeManual("{\\rtf1 Replaced ABOUT KAVENDA text.}");
    EXPECT_TRUE(helpDialog().viewer()->toPlainText().startsWith("Replaced"));
}

// The manual that ships: each window's Help opens it on that window's own
// heading, never on an earlier mention of the same words.
TEST(ShippedManual, EveryHeadingOpensAtItsOwnSection)
{
    FakeDialogs fake;
    for (const char* heading : {"ABOUT KAVENDA", "OPTICAL ANALYSIS", "SPECTRAL ANALYSIS",
                                "PRESCRIPTION ANALYSIS", "GEOMETRICAL ANALYSIS", "TSCHERNING ANALYSIS",
                                "PROGRESSIVE ANALYSIS"}) {
        QString paragraph;
        fake.modalActions.push_back([&paragraph](QDialog& dialog) {
            paragraph = static_cast<HelpDialog&>(dialog).viewer()->textCursor().block().text();
            return int(QDialog::Accepted);
        });
        showHelp(nullptr, heading);
        EXPECT_EQ(paragraph, heading);
    }
    EXPECT_FALSE(helpDialog().viewer()->toPlainText().startsWith("FILE OPEN ERROR"));
    delete existingWindow(WindowId::dlgHelp);
}

TEST(ShippedManual, ListsTheKeyboardShortcuts)
{
    const QString text = helpDialog().viewer()->toPlainText();
    for (const char* key : {"F1", "Ctrl+S", "Ctrl+P", "Esc", "Ctrl+Q"})
        EXPECT_TRUE(text.contains(QString(key) + " ")) << key;
    delete existingWindow(WindowId::dlgHelp);
}

// Where the viewer stands when a caret is put at `position` as the manual
// has always done it: scrolled to the end of the fully laid out manual,
// then back to the caret, which puts its line at the top edge.
int scrolledFromTheEnd(QTextEdit& viewer, int position)
{
    QTextCursor caret(viewer.document());
    caret.movePosition(QTextCursor::End);
    viewer.setTextCursor(caret);
    viewer.ensureCursorVisible();
    caret.setPosition(position);
    viewer.setTextCursor(caret);
    viewer.ensureCursorVisible();
    return viewer.verticalScrollBar()->value();
}

// A long manual opens with the heading's line at the top of the viewer,
// as before, though only the text down to it is laid out; near the end the
// viewer stands at the bottom.
TEST_F(HelpDialogTest, HeadingLineIsAtTheTopOfTheViewer)
{
    QByteArray manual = "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs20 ";
    for (int paragraph = 0; paragraph < 600; ++paragraph) {
        if (paragraph == 5)
            manual += "{\\b OPTICAL ANALYSIS}\\par ";
        if (paragraph == 300)
            manual += "{\\b SPECTRAL ANALYSIS}\\par ";
        if (paragraph == 598)
            manual += "{\\b PROGRESSIVE ANALYSIS}\\par ";
        manual += "Paragraph " + QByteArray::number(paragraph) + " of the manual, {\\i long enough} to wrap.\\par ";
    }
    writeManual(manual + "}");
    for (const char* heading : {"OPTICAL ANALYSIS", "SPECTRAL ANALYSIS", "PROGRESSIVE ANALYSIS", "NO SUCH HEADING"}) {
        SCOPED_TRACE(heading);
        int shown = -1;
        int position = -1;
        fake.modalActions.push_back([&](QDialog& dialog) {
            QTextEdit& viewer = *static_cast<HelpDialog&>(dialog).viewer();
            shown = viewer.verticalScrollBar()->value();
            position = viewer.textCursor().position();
            EXPECT_EQ(scrolledFromTheEnd(viewer, position), shown);
            return int(QDialog::Accepted);
        });
        showHelp(nullptr, heading);
        EXPECT_EQ(position > 0, std::string(heading) != "NO SUCH HEADING") << position;
    }
}

// The work Qt does to lay the document out: for each line it measures the
// text on to the next place a line may break, reading the format of every
// run of text on the way (QTextLine::layout_helper). Counted here as those
// reads, over every line of every paragraph.
long layoutWork(const QTextDocument& document)
{
    long reads = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        std::vector<int> runStarts;
        for (QTextBlock::iterator run = block.begin(); !run.atEnd(); ++run)
            runStarts.push_back(run.fragment().position() - block.position());
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, block.text());
        const QTextLayout& layout = *block.layout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const int start = layout.lineAt(i).textStart();
            breaks.setPosition(start);
            const int next = breaks.toNextBoundary();
            const auto first = std::upper_bound(runStarts.begin(), runStarts.end(), start);
            const auto last = std::lower_bound(runStarts.begin(), runStarts.end(), next);
            reads += 1 + std::max<long>(0, last - first);
        }
    }
    return reads;
}

// One paragraph of 176 KB holding 20,000 pairs of a bold and a plain
// letter and not one space: 40,000 runs of one letter in a single word.
// Laid out as read, each line measured the rest of its paragraph again
// (over 100 reads a run, a minute's work on a slow machine); now each run
// is read a few times, as in any paragraph, and every letter keeps its
// format.
TEST_F(HelpDialogTest, AParagraphOfManyRunsWithoutABreakIsLaidOutInLinearTime)
{
    constexpr int kPairs = 20000;
    QByteArray manual = "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs20 ";
    for (int pair = 0; pair < kPairs; ++pair)
        manual += "\\b x\\b0 y";
    writeManual(manual + "}");
    ASSERT_GT(manual.size(), 175 * 1024);

    long work = 0;
    fake.modalActions.push_back([&work](QDialog& dialog) {
        QTextDocument& document = *static_cast<HelpDialog&>(dialog).viewer()->document();
        document.documentLayout()->documentSize();
        work = layoutWork(document);
        return int(QDialog::Accepted);
    });
    showHelp(nullptr, "ABOUT KAVENDA");
    EXPECT_LE(work, 4L * 2 * kPairs);

    const QTextDocument& document = *helpDialog().viewer()->document();
    EXPECT_EQ(document.toPlainText().remove(QChar('\n')), QString("xy").repeated(kPairs));
    int bold = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator run = block.begin(); !run.atEnd(); ++run) {
            const QTextFragment fragment = run.fragment();
            const bool isBold = fragment.charFormat().fontWeight() == QFont::Bold;
            bold += isBold ? fragment.length() : 0;
            EXPECT_EQ(fragment.text(), isBold ? "x" : "y");
        }
    }
    EXPECT_EQ(bold, kPairs);
}

class HelpPrintTest : public HelpDialogTest {
protected:
    QString printToPdf()
    {
        const QString pdf = directory.filePath(QString("print%1.pdf").arg(printed++));
        fake.printerFiles.push_back(pdf);
        helpDialog().printButton()->click();
        QFile file(pdf);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    int printed = 0;
};

TEST_F(HelpPrintTest, PrintsTheWholeManualOrTheSelection)
{
    const QString whole = printToPdf();
    ASSERT_FALSE(whole.isEmpty());
    EXPECT_TRUE(whole.startsWith("%PDF"));

    QTextCursor selection = helpDialog().viewer()->document()->find("Lens form.");
    helpDialog().viewer()->setTextCursor(selection);
    const QString passage = printToPdf();
    ASSERT_FALSE(passage.isEmpty());
    EXPECT_LT(passage.size(), whole.size()) << "only the selected passage is printed";
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(HelpPrintTest, CancelledPrinterDialogDoesNothing)
{
    helpDialog().printButton()->click();
    EXPECT_EQ(fake.printerRequests, 1);
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(HelpPrintTest, UnwritablePrinterOutputShowsThePrintingError)
{
    const QString pdf = directory.filePath("no/such/directory/out.pdf");
    fake.printerFiles.push_back(pdf);
    helpDialog().printButton()->click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text,
              "Windows encountered an error while printing.\r'" + pdf + "': No such file or directory");
    EXPECT_EQ(fake.messages[0].title, "Printing Error");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::error);
}

// A PDF the disk cannot hold is a failed print, not a quiet empty file.
TEST_F(HelpPrintTest, FullDiskShowsThePrintingError)
{
    const QString pdf = directory.filePath("manual.pdf");
    fake.printerFiles.push_back(pdf);
    {
        const FileSizeLimit limit(500);
        helpDialog().printButton()->click();
    }
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Printing Error");
    EXPECT_FALSE(QFile::exists(pdf));
}

struct UnreadableManualCase {
    const char* name;
    // Makes help.rtf in the program directory something that cannot be read.
    std::function<bool(const QString& path)> make;
    const char* reason;
};

class UnreadableManual : public HelpDialogTest, public ::testing::WithParamInterface<UnreadableManualCase> {};

// A manual that cannot be read or shown shows the file error text, like a
// missing one, and then the path it tried and why. A named pipe is not
// opened, which would wait for a program writing into it.
TEST_P(UnreadableManual, ShowsTheFileOpenError)
{
    const QString path = directory.filePath("help.rtf");
    QFile::remove(path);
    ASSERT_TRUE(GetParam().make(path));
    const QString text = helpDialog().viewer()->toPlainText();
    EXPECT_TRUE(text.startsWith("FILE OPEN ERROR\nWindows encountered an unknown file error while loading the "
                                "'help.rtf' file."));
    EXPECT_TRUE(text.endsWith("directory.\n'" + path + "': " + GetParam().reason)) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableManual,
    ::testing::Values(UnreadableManualCase{"missing", [](const QString&) { return true; }, "No such file or directory"},
                      UnreadableManualCase{"folder", [](const QString& path) { return QDir().mkdir(path); },
                                           "it is a folder"},
                      UnreadableManualCase{"ioError",
                                           [](const QString& path) { return QFile::link("/proc/self/mem", path); },
                                           "Input/output error"},
                      UnreadableManualCase{"namedPipe",
                                           [](const QString& path) {
                                               return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
                                           },
                                           "it is a named pipe, not a file"},
                      UnreadableManualCase{"tooLarge",
                                           [](const QString& path) {
                                               QFile file(path);
                                               return file.open(QIODevice::WriteOnly)
                                                      && file.write(QByteArray(2 * 1024 * 1024 + 1, ' ')) > 0;
                                           },
                                           "it is larger than 2 MB"},
                      // 84 KB of 1000-point letters, one to a paragraph: taller
                      // than Qt's layout can reach an end of.
                      UnreadableManualCase{"tooTall",
                                           [](const QString& path) {
                                               QFile file(path);
                                               return file.open(QIODevice::WriteOnly)
                                                      && file.write("{\\rtf1 " + QByteArray("\\fs2000 a\\par ")
                                                                                        .repeated(6000)
                                                                    + "}")
                                                             > 0;
                                           },
                                           "its text is too long to show"}),
    rowName);

}  // namespace
}  // namespace kavenda
