// Renders every window and dialog of the program, driven through its own
// controls, to PNG files beside a log of every text the user can read, so
// that two builds can be compared picture by picture and word by word.
//
//   kavenda_screens capture OUTDIR
//   kavenda_screens compare DIR_A DIR_B DIFFDIR
//
// capture opens each analysis from the main menu and walks it: every slider
// to its ends and dragged half way (its tip text logged), every option
// button, three rows of every list, drags and clicks on the plot, entries
// typed out of range and in range, and every button of the bottom row but
// Exit. Save writes the plot to OUTDIR; Options shows the dialog (pictured)
// and sets one of its controls each time it opens; message boxes are logged.
// compare exits 1 when any picture differs by a pixel or any other file by a
// byte, and writes each differing picture with its changed pixels in magenta.
#include "app/main_form.h"
#include "ui/analysis_window.h"
#include "ui/dialogs.h"
#include "ui/menu_table.h"
#include "ui/options_dialog.h"
#include "ui/slider.h"
#include "ui/ui_font.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <optional>

namespace kavenda {
namespace {

// Pictures and log of one capture run.
class Capture {
public:
    explicit Capture(const QString& directory) : directory_(directory), logFile_(directory + "/log.txt")
    {
        QDir().mkpath(directory);
        logFile_.open(QIODevice::WriteOnly | QIODevice::Truncate);
        log_.setDevice(&logFile_);
    }

    void setContext(const QString& context) { context_ = context; }
    QString nextName(const QString& step, const QString& extension)
    {
        return QString("%1/%2-%3-%4.%5")
            .arg(directory_)
            .arg(++count_, 4, 10, QChar('0'))
            .arg(context_, step, extension);
    }

    void log(const QString& line) { log_ << context_ << ": " << line << '\n'; }

    // The widget's picture, and every caption, value and tip it shows.
    void snap(QWidget& widget, const QString& step)
    {
        QApplication::processEvents();
        const QString path = nextName(step, "png");
        widget.grab().save(path);
        log("picture " + QFileInfo(path).fileName());
        for (const QWidget* child : widget.findChildren<QWidget*>()) {
            if (!child->isVisibleTo(&widget))
                continue;
            if (const auto* label = qobject_cast<const QLabel*>(child))
                log("  label " + label->objectName() + " = " + label->text());
            else if (const auto* edit = qobject_cast<const QLineEdit*>(child))
                log("  entry " + edit->objectName() + " = " + edit->text());
            else if (const auto* frame = qobject_cast<const QGroupBox*>(child))
                log("  frame " + frame->objectName() + " = " + frame->title());
            else if (const auto* button = qobject_cast<const QAbstractButton*>(child))
                log("  button " + button->objectName() + " = " + button->text()
                    + (button->isChecked() ? " (on)" : ""));
            else if (const auto* list = qobject_cast<const QComboBox*>(child))
                log("  list " + list->objectName() + " = " + list->currentText());
            if (!child->toolTip().isEmpty())
                log("  tip " + child->objectName() + " = " + child->toolTip());
        }
    }

private:
    QString directory_;
    QString context_;
    QFile logFile_;
    QTextStream log_;
    int count_ = 0;
};

// Answers the program's dialogs without a human: pictures its own dialogs,
// logs message boxes, saves plots into the capture, cancels the rest.
class CaptureDialogs final : public Dialogs {
public:
    explicit CaptureDialogs(Capture& capture) : capture_(capture) { setDialogs(this); }
    ~CaptureDialogs() override { setDialogs(nullptr); }

    // Run on the next modal dialog before it is pictured and accepted.
    std::function<void(QDialog&)> onModal;

    void showMessage(QWidget*, const QString& text, MessageIcon icon, const QString& title) override
    {
        capture_.log(QString("message [%1] icon %2: %3").arg(title).arg(int(icon)).arg(text));
    }
    bool askQuestion(QWidget*, const QString& text, const QString& title) override
    {
        capture_.log(QString("question [%1]: %2").arg(title, text));
        return false;
    }
    std::optional<SaveFileChoice> askSaveFile(QWidget*, const QString&, const QString& fileName,
                                              const QString& filter, const QString& defaultExtension) override
    {
        capture_.log("save dialog " + fileName + " | " + filter + " | " + defaultExtension);
        return SaveFileChoice{capture_.nextName("save", "bmp"), QString()};
    }
    std::optional<QString> askOpenFile(QWidget*, const QString&, const QString& fileName,
                                       const QString& filter, const QString& defaultExtension,
                                       bool mustExist) override
    {
        capture_.log(QString("open dialog %1 | %2 | %3 | %4")
                         .arg(fileName, filter, defaultExtension)
                         .arg(mustExist));
        return std::nullopt;
    }
    std::unique_ptr<QPrinter> askPrinter(QWidget*) override
    {
        capture_.log("printer dialog");
        return nullptr;
    }
    int runModal(QDialog& dialog) override
    {
        dialog.show();
        if (onModal)
            std::exchange(onModal, nullptr)(dialog);
        capture_.snap(dialog, "dialog");
        dialog.hide();
        return QDialog::Accepted;
    }

private:
    Capture& capture_;
};

// A user's keyboard step onto a value, raising the slider's change event as
// a real one does.
void stepSliderTo(Slider& slider, int value)
{
    const bool up = value > slider.minimum();
    slider.setValue(up ? value - 1 : value + 1);
    slider.triggerAction(up ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
}

void walkSliders(Capture& capture, QWidget& window)
{
    for (Slider* slider : window.findChildren<Slider*>()) {
        const QString name = slider->objectName();
        const int start = slider->value();
        slider->triggerAction(QAbstractSlider::SliderToMinimum);
        capture.snap(window, name + "-min");
        slider->triggerAction(QAbstractSlider::SliderToMaximum);
        capture.snap(window, name + "-max");
        slider->setSliderDown(true);
        slider->setValue((slider->minimum() + slider->maximum()) / 2);
        capture.log("tip while dragging " + name + " = " + slider->tipText());
        slider->setSliderDown(false);
        capture.snap(window, name + "-dragged");
        stepSliderTo(*slider, start);
    }
}

void walkOptions(Capture& capture, QWidget& window)
{
    for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
        option->click();
        capture.snap(window, option->objectName());
    }
    for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
        if (option->objectName().endsWith('0'))
            option->click();
    }
}

void walkLists(Capture& capture, QWidget& window)
{
    for (QComboBox* list : window.findChildren<QComboBox*>()) {
        if (!list->isVisibleTo(&window))
            continue;
        const int start = list->currentIndex();
        for (const int row : {list->count() - 1, list->count() / 2, start}) {
            list->setCurrentIndex(row);
            capture.snap(window, QString("%1-%2").arg(list->objectName()).arg(row));
        }
    }
}

void sendMouse(QWidget& plot, QEvent::Type type, const QPointF& at, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, plot.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&plot, &event);
}

// Drags with the left button and clicks at a few fixed places of each plot.
void walkPlots(Capture& capture, QWidget& window)
{
    QList<QWidget*> plots;
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->objectName().startsWith("pic") && child->isVisibleTo(&window))
            plots << child;
    int plotIndex = 0;
    for (QWidget* plot : plots) {
        const QSizeF size = plot->size();
        int place = 0;
        for (const QPointF fraction : {QPointF(0.3, 0.3), QPointF(0.5, 0.5), QPointF(0.7, 0.62),
                                       QPointF(0.2, 0.8)}) {
            const QPointF at(fraction.x() * size.width(), fraction.y() * size.height());
            sendMouse(*plot, QEvent::MouseButtonPress, at, Qt::LeftButton);
            sendMouse(*plot, QEvent::MouseMove, at + QPointF(1, 1), Qt::LeftButton);
            sendMouse(*plot, QEvent::MouseButtonRelease, at + QPointF(1, 1), Qt::LeftButton);
            sendMouse(*plot, QEvent::MouseMove, at, Qt::NoButton);
            capture.snap(window, QString("plot%1-%2").arg(plotIndex).arg(place++));
        }
        ++plotIndex;
    }
}

// Types into every open entry a value beyond any range, then one inside most,
// leaving the entry for a list each time.
void walkEntries(Capture& capture, QWidget& window)
{
    QList<QLineEdit*> entries;
    for (QLineEdit* entry : window.findChildren<QLineEdit*>())
        if (!entry->isReadOnly() && entry->isEnabled())
            entries << entry;
    QComboBox* elsewhere = window.findChild<QComboBox*>();
    if (entries.isEmpty() || !elsewhere)
        return;
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        capture.log("window not active: entries not typed");
    for (const char* text : {"999", "1.5"}) {
        for (QLineEdit* entry : entries) {
            const QString start = entry->text();
            entry->setFocus(Qt::TabFocusReason);
            entry->selectAll();
            QTest::keyClicks(entry, text);
            elsewhere->setFocus(Qt::MouseFocusReason);
            capture.snap(window, entry->objectName() + "-" + text);
            entry->setFocus(Qt::TabFocusReason);
            entry->selectAll();
            QTest::keyClicks(entry, start);
            elsewhere->setFocus(Qt::MouseFocusReason);
        }
    }
}

// The controls of an options dialog a user can set, in order.
QList<QWidget*> dialogControls(QDialog& dialog)
{
    QList<QWidget*> controls;
    for (QWidget* control : dialog.findChildren<QWidget*>())
        if (qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control)
            || qobject_cast<Slider*>(control))
            controls << control;
    return controls;
}

void setDialogControl(QWidget& control)
{
    if (auto* slider = qobject_cast<Slider*>(&control))
        slider->triggerAction(QAbstractSlider::SliderToMaximum);
    else if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->click();
}

// Opens the options once for each of its controls, setting that control, and
// last once more to Reset them.
void walkOptionsDialog(Capture& capture, CaptureDialogs& dialogs, QWidget& window, QPushButton& options)
{
    int controlCount = 0;
    dialogs.onModal = [&controlCount](QDialog& dialog) { controlCount = dialogControls(dialog).size(); };
    options.click();
    capture.snap(window, "options-opened");
    for (int i = 0; i < controlCount; ++i) {
        dialogs.onModal = [i](QDialog& dialog) { setDialogControl(*dialogControls(dialog).at(i)); };
        options.click();
        capture.snap(window, QString("options-%1").arg(i));
    }
    dialogs.onModal = [](QDialog& dialog) {
        if (auto* optionsDialog = qobject_cast<OptionsDialog*>(&dialog))
            optionsDialog->resetButton()->click();
    };
    options.click();
    capture.snap(window, "options-reset");
}

void walkButtons(Capture& capture, CaptureDialogs& dialogs, QWidget& window)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        const QString name = button->objectName();
        if (name == "cmdExit" || !button->isVisibleTo(&window))
            continue;
        if (name == "cmdOptions") {
            walkOptionsDialog(capture, dialogs, window, *button);
            continue;
        }
        button->click();
        capture.snap(window, name);
    }
}

int capture(const QString& directory)
{
    QApplication::setCursorFlashTime(0);
    Capture capture(directory);
    CaptureDialogs dialogs(capture);
    MainForm menu;
    menu.show();
    capture.setContext("menu");
    capture.snap(menu, "start");
    menu.helpButton()->click();

    for (const MenuEntry& entry : menuTable) {
        AnalysisWindow& window = menu.openAnalysis(entry.window);
        capture.setContext(entry.buttonName);
        capture.snap(window, "start");
        walkSliders(capture, window);
        walkOptions(capture, window);
        walkLists(capture, window);
        walkPlots(capture, window);
        walkEntries(capture, window);
        walkButtons(capture, dialogs, window);
        window.exitToMenu();
    }
    return 0;
}

// Marks every pixel of b that differs from a in magenta; returns how many do.
int markDifferences(const QImage& a, QImage& b)
{
    int differing = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                b.setPixel(x, y, qRgb(255, 0, 255));
                ++differing;
            }
    return differing;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int compare(const QString& first, const QString& second, const QString& diffDirectory)
{
    QDir().mkpath(diffDirectory);
    const QStringList firstFiles = QDir(first).entryList(QDir::Files, QDir::Name);
    const QStringList secondFiles = QDir(second).entryList(QDir::Files, QDir::Name);
    int differences = 0;
    for (const QString& name : secondFiles)
        if (!firstFiles.contains(name)) {
            std::printf("only in %s: %s\n", qPrintable(second), qPrintable(name));
            ++differences;
        }
    for (const QString& name : firstFiles) {
        const QString a = first + "/" + name;
        const QString b = second + "/" + name;
        if (!secondFiles.contains(name)) {
            std::printf("only in %s: %s\n", qPrintable(first), qPrintable(name));
            ++differences;
            continue;
        }
        if (!name.endsWith(".png")) {
            if (fileBytes(a) != fileBytes(b)) {
                std::printf("differs: %s\n", qPrintable(name));
                ++differences;
            }
            continue;
        }
        const QImage imageA = QImage(a).convertToFormat(QImage::Format_RGB32);
        QImage imageB = QImage(b).convertToFormat(QImage::Format_RGB32);
        if (imageA.size() != imageB.size()) {
            std::printf("differs in size: %s\n", qPrintable(name));
            ++differences;
        } else if (const int pixels = markDifferences(imageA, imageB); pixels > 0) {
            std::printf("differs in %d pixels: %s\n", pixels, qPrintable(name));
            imageB.save(diffDirectory + "/" + name);
            ++differences;
        }
    }
    std::printf("%lld files compared, %d differ\n", static_cast<long long>(firstFiles.size()), differences);
    return differences == 0 ? 0 : 1;
}

}  // namespace
}  // namespace kavenda

int main(int argc, char** argv)
{
    const bool capturing = argc == 3 && std::string(argv[1]) == "capture";
    const bool comparing = argc == 5 && std::string(argv[1]) == "compare";
    if (!capturing && !comparing) {
        std::fprintf(stderr, "usage: kavenda_screens capture OUTDIR\n"
                             "       kavenda_screens compare DIR_A DIR_B DIFFDIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setFont(kavenda::interfaceFont());
    if (capturing)
        return kavenda::capture(QString::fromLocal8Bit(argv[2]));
    return kavenda::compare(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                            QString::fromLocal8Bit(argv[4]));
}
