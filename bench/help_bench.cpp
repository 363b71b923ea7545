#include "ui/help_dialog.h"
#include "ui/program_directory.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTextEdit>
#include <benchmark/benchmark.h>

namespace kavenda {
namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;

enum class Manual { shipped, wordFormats, oneParagraph };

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

QByteArray manualOf(Manual kind, qsizetype bytes)
{
    switch (kind) {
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
// filled into its document and shown at the heading.
void openHelp(benchmark::State& state)
{
    QTemporaryDir directory;
    QFile file(directory.filePath("help.rtf"));
    file.open(QIODevice::WriteOnly);
    file.write(manualOf(static_cast<Manual>(state.range(0)), state.range(1) * kMegabyte));
    file.close();
    setProgramDirectory(directory.path());
    for (auto _ : state) {
        HelpDialog dialog;
        dialog.setHeading("OPTICAL ANALYSIS");
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.viewer()->verticalScrollBar());
    }
    setProgramDirectory(QString());
}
BENCHMARK(openHelp)
    ->ArgNames({"manual", "MB"})
    ->ArgsProduct({{int(Manual::shipped), int(Manual::wordFormats), int(Manual::oneParagraph)}, {1, 5}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace kavenda
