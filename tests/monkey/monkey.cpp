/*
 * Drives the program's windows with seeded random input and collects faults. run opens the main
 * form and, for each action, finds the front window, does one random thing to it (a key, a click,
 * a drag, typing, a slider value, leaving or closing), lets the events run, then checks for
 * escaped exceptions and for labels or result fields that show NaN or infinity. The Monkey also
 * answers every message, question, file, printer and modal dialog itself, at random, and notes
 * each step. Each fault carries the story of the last 25 notes. The constructor fills folder_, the
 * program directory, with the files the random paths point at.
 */
#include "tests/monkey/monkey.h"

#include "app/main_form.h"
#include "tests/support/file_size_limit.h"
#include "ui/fixed_window.h"
#include "ui/plot_surface.h"
#include "ui/program_directory.h"
#include "ui/window_registry.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kavenda {
namespace {

// Actions remembered for a failure's story.
constexpr std::size_t kStoryLength = 25;
// Actions the monkey takes inside a modal dialog before it closes it.
constexpr int kMostModalActions = 6;
// Modal dialogs nested deeper than this get no actions of their own and are only closed, so a
// dialog that opens another cannot recurse without end.
constexpr int kDeepestModal = 2;

// A value shown to the user that is no number: NaN or an infinity as C++
// and Qt print them ("nan", "-nan", "inf", "-inf").
const QRegularExpression kNotANumber("(^|[^a-z])-?(nan|inf)($|[^a-z])", QRegularExpression::CaseInsensitiveOption);

// press draws one of these keys, each equally likely.
const std::vector<Qt::Key> kKeys = {
    Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,    Qt::Key_Escape,   Qt::Key_Space,
    Qt::Key_Left, Qt::Key_Right,   Qt::Key_Up,     Qt::Key_Down,     Qt::Key_PageUp,   Qt::Key_PageDown,
    Qt::Key_Home, Qt::Key_End,     Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_0,       Qt::Key_5,
    Qt::Key_9,    Qt::Key_Minus,   Qt::Key_Plus,   Qt::Key_Period,   Qt::Key_A,        Qt::Key_E,
    Qt::Key_H,    Qt::Key_L,       Qt::Key_O,      Qt::Key_P,        Qt::Key_S,        Qt::Key_X,
};

// Most typed text comes from this list: ordinary numbers, values at or past the range of a double,
// text that reads as NaN or infinity, blanks, and malformed numbers.
const QStringList kEntries = {
    "0",     "1",       "-1",     "+1.25",  "-0.5",   "2.75",  "180",   "0.4",   "45.6",  "1e308",
    "-1e308", "1e-400", "1e999",  "nan",    "inf",    "-inf",  "",      " ",     "abc",   "12abc",
    "12,5",  "&H10",    "&O17",   "&HFFFF", "1.2.3",  "--5",   "+",     "-",     ".",     "99999999",
    "Sph",   "1d2",     "0.0001", "-0",     "½",      "\t",    "3 4",   "1e5",   "-16.25", "38.5",
};

// Returns the widget itself only when it is both shown and enabled, otherwise null, so callers can
// test the result as a bool; a null argument gives null.
QWidget* visible(QWidget* widget)
{
    return widget && widget->isVisible() && widget->isEnabled() ? widget : nullptr;
}

// Uses the object name, or the class name when it is empty, and adds a button's text in quotes so
// the story names the button pressed.
QString describe(const QWidget& widget)
{
    const QString name = widget.objectName().isEmpty() ? widget.metaObject()->className() : widget.objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget); button && !button->text().isEmpty())
        return name + " '" + button->text() + "'";
    return name;
}

// Whether the process's own output goes to regular files, which a nearly
// full disk would stop: a sanitizer's report would then be lost.
bool writesToFiles()
{
    // Pipes and terminals are not regular files and give false; a stream whose fstat fails is
    // skipped.
    struct stat status {};
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
        if (fstat(stream, &status) == 0 && S_ISREG(status.st_mode))
            return true;
    return false;
}

}  // namespace

// check reports every entry in this process-wide list and then empties it, so each escape is
// reported once.
QStringList& escapedExceptions()
{
    static QStringList escaped;
    return escaped;
}

// Registers itself as the dialog provider and fills folder_ with help text, spectral data, a good
// and a truncated CSV, a random-byte file and an empty subfolder, so each name randomPath can
// return either exists or is meant to be missing.
Monkey::Monkey(unsigned seed) : random_(seed)
{
    setDialogs(this);
    setProgramDirectory(folder_.path());
    QFile::copy(KAVENDA_HELP_RTF, folder_.filePath("help.rtf"));
    QFile::copy(KAVENDA_SPECTRAL_DATA, folder_.filePath("kavenda.dat"));
    QFile::copy(QStringLiteral(KAVENDA_SPECTRAL_FIXTURES) + "/user_good.csv", folder_.filePath("user.csv"));
    QFile::copy(QStringLiteral(KAVENDA_SPECTRAL_FIXTURES) + "/user_truncated.csv", folder_.filePath("cut.csv"));
    QFile garbage(folder_.filePath("garbage.csv"));
    garbage.open(QIODevice::WriteOnly);
    // The bytes come from the seeded generator, so garbage.csv depends on the seed and uses 4096
    // draws before run starts.
    for (int i = 0; i < 4096; ++i)
        garbage.putChar(static_cast<char>(random_()));
    garbage.close();
    QDir(folder_.path()).mkdir("folder");
}

// Windows are closed and deferred deletes flushed before the program directory and dialog provider
// are reset, so no window outlives them.
Monkey::~Monkey()
{
    closeAllWindows();
    delete menu_;
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setProgramDirectory(QString());
    setDialogs(nullptr);
}

// A negative menuRow leaves only the main form; otherwise that menu button is clicked first. The
// loop ends at the action count or the time limit, whichever comes first: seconds 2.5 stops once
// 2500 ms have passed.
QStringList Monkey::run(int menuRow, long actions, double seconds)
{
    menu_ = new MainForm();
    menu_->show();
    if (menuRow >= 0)
        menu_->menuButton(menuRow)->click();
    settle();
    check("opening");
    QElapsedTimer timer;
    timer.start();
    for (long i = 0; i < actions && timer.elapsed() < seconds * 1000.0; ++i) {
        QWidget* window = frontWindow();
        // With the menu in front, 80% of the time the chosen row is opened again, so most actions
        // land in the analysis window.
        if (menuRow >= 0 && window == menu_ && chance(0.8)) {
            note("reopen menu row " + QString::number(menuRow));
            menu_->menuButton(menuRow)->click();
        } else {
            // Now and then the disk is nearly full for a whole action.
            std::optional<FileSizeLimit> fullDisk;
            // The optional is destroyed at the end of this block, so the limit, drawn from 0 to
            // 19999, holds for this one action only. It is skipped when output goes to regular
            // files.
            if (chance(0.05) && !writesToFiles())
                fullDisk.emplace(pick(20000));
            act(*window);
        }
        settle();
        check("action " + QString::number(i));
    }
    return faults_;
}

QString Monkey::story() const
{
    // Oldest first, one note per line.
    QStringList lines(story_.begin(), story_.end());
    return lines.join('\n');
}

// The window in front: the analysis window or the menu that is shown. When
// the menu was closed (which closes every window), it opens again.
QWidget* Monkey::frontWindow()
{
    // The first visible top-level FixedWindow other than the menu wins, in the order
    // topLevelWidgets gives.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != menu_ && widget->isVisible() && qobject_cast<FixedWindow*>(widget))
            return widget;
    }
    if (!menu_->isVisible()) {
        note("menu shown again");
        menu_->show();
    }
    return menu_;
}

void Monkey::act(QWidget& window)
{
    if (QApplication::activeWindow() != &window)
        window.activateWindow();
    std::vector<QWidget*> controls;
    // Only visible, enabled buttons, sliders, combo boxes, line edits, plot surfaces and text
    // edits are candidates.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (visible(child) && (qobject_cast<QAbstractButton*>(child) || qobject_cast<QAbstractSlider*>(child)
                               || qobject_cast<QComboBox*>(child) || qobject_cast<QLineEdit*>(child)
                               || qobject_cast<PlotSurface*>(child) || qobject_cast<QTextEdit*>(child)))
            controls.push_back(child);
    }
    // Below 0.03 (and outside any modal dialog) the window is left or closed; below 0.25, or with
    // no controls, a key goes to the focused widget when it is in this window, else to the window;
    // otherwise a random control is used. Inside a modal dialog the lowest 3% fall to the key
    // branch.
    const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    if (roll < 0.03 && modalDepth_ == 0) {
        leaveOrClose(window);
    } else if (roll < 0.25 || controls.empty()) {
        press(QApplication::focusWidget() && QApplication::focusWidget()->window() == &window
                  ? *QApplication::focusWidget()
                  : window);
    } else {
        actOn(window, *controls[static_cast<std::size_t>(pick(static_cast<int>(controls.size())))]);
    }
}

void Monkey::actOn(QWidget& window, QWidget& control)
{
    if (qobject_cast<QLineEdit*>(&control)) {
        type(control);
    } else if (qobject_cast<PlotSurface*>(&control) || qobject_cast<QTextEdit*>(&control)) {
        chance(0.7) ? drag(control) : click(control);
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(&control)) {
        const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
        if (roll < 0.4) {
            press(control);
        } else if (roll < 0.8) {
            drag(control);
        } else {
            // pick(max - min + 1) spans the whole range: a 0 to 10 slider gives pick(11), a value
            // from 0 to 10.
            const int value = slider->minimum() + pick(slider->maximum() - slider->minimum() + 1);
            note("set " + describe(control) + " to " + QString::number(value));
            slider->setValue(value);
        }
    } else if (qobject_cast<QComboBox*>(&control)) {
        press(control);
    } else if (qobject_cast<QAbstractButton*>(&control)) {
        click(control);
    } else {
        press(window);
    }
}

void Monkey::click(QWidget& control)
{
    // The point is inside the control; one click in ten uses the right button.
    const QPoint point(pick(control.width()), pick(control.height()));
    note("click " + describe(control) + QString(" at %1,%2").arg(point.x()).arg(point.y()));
    QTest::mouseClick(&control, chance(0.9) ? Qt::LeftButton : Qt::RightButton, Qt::NoModifier, point);
}

// A press, a few moves with the button held, and a release, each anywhere
// over the control or a little beyond it.
void Monkey::drag(QWidget& control)
{
    const auto somewhere = [this, &control] {
        // Gives x from -20 to width + 19, so a drag may start or end up to 20 pixels outside the
        // control.
        return QPoint(pick(control.width() + 40) - 20, pick(control.height() + 40) - 20);
    };
    QPoint point = somewhere();
    note("drag " + describe(control) + QString(" from %1,%2").arg(point.x()).arg(point.y()));
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, point);
    // Counts down from pick(6) to 0, making one to six moves; the release happens at the last
    // point.
    for (int step = pick(6); step >= 0; --step) {
        point = somewhere();
        QTest::mouseMove(&control, point);
    }
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, point);
}

void Monkey::press(QWidget& control)
{
    const Qt::Key key = kKeys[static_cast<std::size_t>(pick(static_cast<int>(kKeys.size())))];
    // Alt 15% of the time; otherwise Shift one time in ten (8.5% overall); otherwise no modifier.
    const Qt::KeyboardModifiers modifiers = chance(0.15) ? Qt::AltModifier
                                            : chance(0.1) ? Qt::ShiftModifier
                                                          : Qt::NoModifier;
    note("key " + QKeySequence(key | modifiers).toString() + " on " + describe(control));
    QTest::keyClick(&control, key, modifiers);
}

// Focuses an entry as a click does, replaces or extends its text, and leaves
// it by a key or by a click elsewhere.
void Monkey::type(QWidget& control)
{
    // actOn calls this only after qobject_cast to QLineEdit has succeeded.
    auto& box = static_cast<QLineEdit&>(control);
    const QString text = randomEntry();
    note("type '" + text + "' into " + describe(control));
    // Clicks at a random x on the vertical middle; without the selectAll that follows 70% of the
    // time, the text goes in at the click position instead of replacing the contents.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(pick(box.width()), box.height() / 2));
    if (chance(0.7))
        box.selectAll();
    QTest::keyClicks(&box, text);
    // 40% Tab, 20% Return, 20% focus moved to the window, and the remaining 20% leave the entry
    // focused for the next action.
    const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    if (roll < 0.4)
        QTest::keyClick(&box, Qt::Key_Tab);
    else if (roll < 0.6)
        QTest::keyClick(&box, Qt::Key_Return);
    else if (roll < 0.8 && box.window())
        box.window()->setFocus(Qt::MouseFocusReason);
}

// Half the time the close box is used; otherwise a visible button named cmdExit is clicked, and if
// there is none nothing happens and nothing is noted.
void Monkey::leaveOrClose(QWidget& window)
{
    if (chance(0.5)) {
        note("close box of " + window.windowTitle());
        window.close();
        return;
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->objectName() == "cmdExit" && visible(button)) {
            note("Exit of " + window.windowTitle());
            button->click();
            return;
        }
    }
}

void Monkey::showMessage(QWidget*, const QString& text, MessageIcon, const QString& title)
{
    // Carriage returns become '|' so each note stays one line in the story.
    note("message '" + title + "': " + QString(text).replace('\r', '|'));
    if (text.trimmed().isEmpty())
        faults_ << "a message box '" + title + "' has no text\n" + story();
    if (title.trimmed().isEmpty())
        faults_ << "a message box has no title\n" + story();
}

bool Monkey::askQuestion(QWidget*, const QString& text, const QString& title)
{
    // The answer is random and does not depend on the question.
    const bool yes = chance(0.5);
    note("question '" + title + "': " + QString(text).replace('\r', '|') + (yes ? " yes" : " no"));
    if (text.trimmed().isEmpty() || title.trimmed().isEmpty())
        faults_ << "a question without text or title\n" + story();
    return yes;
}

// The name as a user types it: the program adds the extension.
std::optional<SaveFileChoice> Monkey::askSaveFile(QWidget*, const QString&, const QString&, const QString&,
                                                  const QString&)
{
    if (chance(0.25)) {
        note("save dialog cancelled");
        return std::nullopt;
    }
    // A quarter of saves are cancelled; the path has no extension, as a typed name would.
    const QString path = randomPath(true);
    note("save to " + path);
    return SaveFileChoice{path, QString()};
}

std::optional<QString> Monkey::askOpenFile(QWidget*, const QString&, const QString&, const QString&,
                                           const QString& extension, bool)
{
    if (chance(0.2)) {
        note("open dialog cancelled");
        return std::nullopt;
    }
    // Unlike saving, opening gets the default extension added here.
    const QString path = withDefaultExtension(randomPath(false), extension);
    note("open " + path);
    return path;
}

std::unique_ptr<QPrinter> Monkey::askPrinter(QWidget*)
{
    if (chance(0.3)) {
        note("printer dialog cancelled");
        return nullptr;
    }
    // Output goes to a PDF at a random path plus ".pdf", which may be a folder, a missing folder
    // or a /proc path.
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(randomPath(true) + ".pdf");
    note("print to " + printer->outputFileName());
    return printer;
}

// The options dialogs and the help dialog get a few actions of their own
// before the monkey closes them with OK, Cancel or the close box.
int Monkey::runModal(QDialog& dialog)
{
    note("modal " + dialog.windowTitle());
    // The QPointer turns null if an action deletes the dialog, which ends the loop and skips the
    // hide or close.
    const QPointer<QDialog> shown(&dialog);
    dialog.show();
    ++modalDepth_;
    // Past kDeepestModal the dialog gets no actions; modalDepth_ also blocks leaveOrClose and
    // deferred deletes while any dialog runs.
    if (modalDepth_ <= kDeepestModal) {
        for (int i = pick(kMostModalActions + 1); i > 0 && shown && shown->isVisible(); --i) {
            act(*shown);
            settle();
        }
    }
    --modalDepth_;
    // Accepted 70% of the time, whatever the actions did; a dialog still shown is closed one time
    // in five, otherwise hidden.
    const int result = chance(0.7) ? QDialog::Accepted : QDialog::Rejected;
    if (shown && shown->isVisible())
        chance(0.2) ? static_cast<void>(shown->close()) : shown->hide();
    return result;
}

// After each action: no exception escaped a handler, and no label or result
// field reads as NaN or infinity. Entry fields hold what the user typed
// until they are left, so they are not looked at.
void Monkey::check(const QString& when)
{
    for (const QString& escaped : escapedExceptions())
        faults_ << "an exception escaped an event handler (" + escaped + ") at " + when + "\n" + story();
    escapedExceptions().clear();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QStringList texts;
        for (const QLabel* label : window->findChildren<QLabel*>())
            texts << label->objectName() + "=" + label->text();
        for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
            // Read-only line edits show results, so they are checked like labels.
            if (box->isReadOnly())
                texts << box->objectName() + "=" + box->text();
        }
        for (const QString& text : texts) {
            if (text.contains(kNotANumber))
                faults_ << "'" + text + "' in " + window->windowTitle() + " at " + when + "\n" + story();
        }
    }
}

void Monkey::note(const QString& action)
{
    // Counts every note, including dialog answers, not just loop iterations.
    ++actionsTaken_;
    story_.push_back(action);
    // Keeps only the last kStoryLength notes.
    if (story_.size() > kStoryLength)
        story_.pop_front();
}

// Windows closed for good are deleted as the event loop would: not while a
// modal dialog is still running, since its caller may still use it.
void Monkey::settle()
{
    QApplication::processEvents();
    // Deferred deletes are flushed only at depth zero.
    if (modalDepth_ == 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int Monkey::pick(int count)
{
    // A count of zero or less gives 0 instead of an invalid range.
    return count <= 0 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(random_);
}

bool Monkey::chance(double probability)
{
    return std::bernoulli_distribution(probability)(random_);
}

QString Monkey::randomEntry()
{
    // The other 20% are 1 to 12 random characters from 0x20 to 0x7E, since pick(0x5F) gives 0 to
    // 0x5E.
    if (chance(0.8))
        return kEntries[pick(static_cast<int>(kEntries.size()))];
    QString text;
    for (int i = pick(12); i >= 0; --i)
        text += QChar(static_cast<char16_t>(0x20 + pick(0x5F)));
    return text;
}

// Somewhere to save or to read: ordinary files, a folder, a folder that is
// not there, a file that gives an I/O error, a device.
QString Monkey::randomPath(bool forSaving)
{
    const QStringList saving = {"plot.bmp", "plot.png", "plot", "folder", "missing/plot.bmp"};
    const QStringList reading = {"user.csv", "cut.csv", "garbage.csv", "folder", "missing.csv", "help.rtf"};
    const QStringList& names = forSaving ? saving : reading;
    // Two extra slots past the names pick special paths: with the five saving names, choice 5 is a
    // file directly in /proc and 6 one nested under /proc/self.
    const int choice = pick(static_cast<int>(names.size()) + 2);
    if (choice == names.size())
        return forSaving ? "/proc/kavenda.bmp" : "/proc/self/mem";
    if (choice == names.size() + 1)
        return forSaving ? "/proc/self/kavenda/plot.bmp" : "/dev/null";
    return folder_.filePath(names[choice]);
}

}  // namespace kavenda
