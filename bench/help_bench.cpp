#include "ui/help_dialog.h"
#include "ui/program_directory.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <vector>

namespace kavenda {
namespace {

constexpr qsizetype kKilobyte = 1024;

enum class Manual { shipped, wordFormats, oneParagraph, oneWord };

// The shipped manual repeated to about `bytes`.
QByteArray repeatedManual(qsizetype bytes)
{
    QFile file(KAVENDA_HELP_RTF);
    file.open(QIODevice::ReadOnly);
    const QByteArray text = file.readAll();
    const QByteArray body = text.mid(1, text.lastIndexOf('}') - 1);
    QByteArray manual = "{";
    while (manual.size() < bytes)
        manual += body;
    return manual + "}";
}

// About `bytes` of text whose every word changes the formatting, in
// paragraphs of forty words or in one paragraph: the shape that a document
// filled inside its viewer laid out again at every change.
QByteArray formattedManual(qsizetype bytes, bool paragraphs)
{
    QByteArray manual = "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs20 {\\b OPTICAL ANALYSIS}\\par ";
    const QByteArray unit = "\\b a\\b0  b ";
    for (int words = 0; manual.size() < bytes; ++words)
        manual += words % 40 == 39 && paragraphs ? unit + "\\par " : unit;
    return manual + "}";
}

// About `bytes` in one paragraph without a space: pairs of a bold and a
// plain letter, a word of runs of one letter each, which the viewer once
// measured again to its end for every line.
QByteArray boldLetterPairs(qsizetype bytes)
{
    QByteArray manual = "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs20 {\\b OPTICAL ANALYSIS}\\par ";
    while (manual.size() < bytes)
        manual += "\\b x\\b0 y";
    return manual + "}";
}

QByteArray manualOf(Manual kind, qsizetype bytes)
{
    switch (kind) {
    case Manual::oneWord:
        return boldLetterPairs(bytes);
    case Manual::wordFormats:
        return formattedManual(bytes, true);
    case Manual::oneParagraph:
        return formattedManual(bytes, false);
    case Manual::shipped:
        break;
    }
    return repeatedManual(bytes);
}

// From nothing to the help dialog on screen at a heading: the manual read,
// filled into its document and shown at the heading; with `whole`, laid out
// to its end as well, as the viewer goes on to do in the background while
// the menu waits.
void timeHelp(benchmark::State& state, bool whole)
{
    QTemporaryDir directory;
    QFile file(directory.filePath("help.rtf"));
    file.open(QIODevice::WriteOnly);
    file.write(manualOf(static_cast<Manual>(state.range(0)), state.range(1) * kKilobyte));
    file.close();
    setProgramDirectory(directory.path());
    for (auto _ : state) {
        HelpDialog dialog;
        dialog.setHeading("OPTICAL ANALYSIS");
        dialog.show();
        QApplication::processEvents();
        if (whole)
            benchmark::DoNotOptimize(dialog.viewer()->document()->documentLayout()->documentSize());
        benchmark::DoNotOptimize(dialog.viewer()->verticalScrollBar());
    }
    setProgramDirectory(QString());
}

void openHelp(benchmark::State& state)
{
    timeHelp(state, false);
}

void layOutHelp(benchmark::State& state)
{
    timeHelp(state, true);
}

// 176 KB, and about the largest manual the viewer reads (2 MB).
const std::vector<std::vector<int64_t>> kManuals = {
    {int(Manual::shipped), int(Manual::wordFormats), int(Manual::oneParagraph), int(Manual::oneWord)}, {176, 2000}};

BENCHMARK(openHelp)->ArgNames({"manual", "KB"})->ArgsProduct(kManuals)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(layOutHelp)->ArgNames({"manual", "KB"})->ArgsProduct(kManuals)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kavenda
