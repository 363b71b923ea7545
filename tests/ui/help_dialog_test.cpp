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
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>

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
              "directory.");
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
    fake.printerFiles.push_back(directory.filePath("no/such/directory/out.pdf"));
    helpDialog().printButton()->click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Windows encountered an error while printing.");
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
};

class UnreadableManual : public HelpDialogTest, public ::testing::WithParamInterface<UnreadableManualCase> {};

// A manual that cannot be read shows the file error text, like a missing one.
TEST_P(UnreadableManual, ShowsTheFileOpenError)
{
    const QString path = directory.filePath("help.rtf");
    QFile::remove(path);
    ASSERT_TRUE(GetParam().make(path));
    EXPECT_TRUE(helpDialog().viewer()->toPlainText().startsWith("FILE OPEN ERROR\nWindows encountered an unknown "
                                                                "file error while loading the 'help.rtf' file."));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableManual,
    ::testing::Values(UnreadableManualCase{"missing", [](const QString&) { return true; }},
                      UnreadableManualCase{"folder", [](const QString& path) { return QDir().mkdir(path); }},
                      UnreadableManualCase{"ioError",
                                           [](const QString& path) { return QFile::link("/proc/self/mem", path); }}),
    rowName);

}  // namespace
}  // namespace kavenda
