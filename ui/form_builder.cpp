/*
 * Builds the program's controls at positions given in twips. Each maker creates a Qt control as a
 * child of the parent, places it through place, which turns twips into pixels with twipsRect, and
 * sets the few properties that control needs. The coloured makers go through setTextColor, which
 * asks readableOn for a variant of the colour that reads on the control's own window background.
 * makeResultRow stacks three navy labels a row and registers them with the ShownResults of the
 * frame's top-level window, so the frame must already sit in its window when a row is added.
 * Long-name lists need fitListToNames after their names are added, and fillMaterialList refills a
 * list from the catalogue with its signals blocked.
 */
#include "ui/form_builder.h"

#include "common/input_field.h"
#include "common/material_catalog.h"
#include "ui/plot_surface.h"
#include "ui/shown_results.h"
#include "ui/slider.h"
#include "ui/text_contrast.h"
#include "ui/ui_layout.h"

#include <QCheckBox>
#include <QColor>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

namespace kavenda {
namespace {

// Returns the control it was given, with its own type, so each maker can create, place and return
// a control in one expression.
template <class Control>
Control* place(Control* control, int left, int top, int width, int height)
{
    control->setGeometry(twipsRect(left, top, width, height));
    return control;
}

}  // namespace

QLabel* makeLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                  Qt::Alignment alignment)
{
    auto* label = place(new QLabel(caption, parent), left, top, width, height);
    label->setAlignment(alignment);
    return label;
}

QGroupBox* makeFrame(QWidget* parent, const QString& caption, int left, int top, int width,
                     int height)
{
    return place(new QGroupBox(caption, parent), left, top, width, height);
}

QRadioButton* makeOption(QWidget* parent, const QString& caption, int left, int top, int width,
                         int height)
{
    return place(new QRadioButton(caption, parent), left, top, width, height);
}

QCheckBox* makeCheck(QWidget* parent, const QString& caption, int left, int top, int width,
                     int height)
{
    return place(new QCheckBox(caption, parent), left, top, width, height);
}

QLineEdit* makeTextBox(QWidget* parent, int left, int top, int width, int height)
{
    return place(new QLineEdit(parent), left, top, width, height);
}

QComboBox* makeList(QWidget* parent, int left, int top, int width, int height)
{
    auto* list = place(new QComboBox(parent), left, top, width, height);
    // Not editable, so the user can only pick an entry and never type a new one.
    list->setEditable(false);
    return list;
}

namespace {

// Widens the open list to its longest name when it opens: measuring every
// name takes longer than building the whole list, and only the open list
// needs it.
class LongNameList : public QComboBox {
public:
    using QComboBox::QComboBox;

    // Measures every entry in the open view's font each time the list opens, so names added after
    // creation are counted, and the open list is never narrower than the closed one. With a view
    // frame of 1 pixel and a 16-pixel scrollbar, a longest name of 300 pixels gives 300 + 20 + 16
    // = 336, wider than a 200-pixel closed list.
    void showPopup() override
    {
        const QFontMetrics metrics(view()->font());
        int widest = 0;
        for (int row = 0; row < count(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(itemText(row)));
        // Room for the entry's margins and the scrollbar beside the names.
        const int frame = 4 * view()->frameWidth() + 16;
        // The scrollbar's width comes from the style for this view, since styles draw scrollbars
        // of different widths.
        const int scrollbar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view());
        view()->setMinimumWidth(std::max(width(), widest + frame + scrollbar));
        QComboBox::showPopup();
    }
};

}  // namespace

QComboBox* makeLongNameList(QWidget* parent, int left, int top, int width, int height)
{
    QComboBox* list = place(new LongNameList(parent), left, top, width, height);
    list->setEditable(false);
    list->setMaxVisibleItems(kLongListRows);
    // Some styles open a list as one column of every entry, as tall as the
    // screen; this keeps the bounded, scrolling popup in every style.
    list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    // The tooltip follows every change of the current entry; with the list as the context object,
    // the connection ends when the list is destroyed.
    QObject::connect(list, &QComboBox::currentIndexChanged, list,
                     [list] { list->setToolTip(list->currentText()); });
    return list;
}

// Entries added after this call get no tooltip of their own, so it is called again whenever the
// names change. The closed list's tooltip is set here as well, so it is right even when no change
// of index follows.
void fitListToNames(QComboBox& list)
{
    for (int row = 0; row < list.count(); ++row)
        list.setItemData(row, list.itemText(row), Qt::ToolTipRole);
    list.setToolTip(list.currentText());
}

Slider* makeSlider(QWidget* parent, int left, int top, int width, int height, int minimum,
                   int maximum, int value, int smallChange, int largeChange, int tickFrequency)
{
    auto* slider = place(new Slider(parent), left, top, width, height);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setSingleStep(smallChange);
    slider->setPageStep(largeChange);
    slider->setTickInterval(tickFrequency);
    return slider;
}

// A small change of 1 moves the slider one position, which is one step of the field's grid.
Slider* makeFieldSlider(QWidget* parent, const InputField& field, int left, int top, int width,
                        int height, int largeChange, int tickFrequency)
{
    const SliderPositions positions = sliderPositions(field);
    return makeSlider(parent, left, top, width, height, positions.minimum, positions.maximum,
                      positions.start, 1, largeChange, tickFrequency);
}

// The '&' goes before the first match, so a caption of "Base curve" with key 'c' becomes "Base
// &curve". A key the caption lacks leaves the text as it was, without a mnemonic, but the slider
// still becomes the label's buddy.
void captionSlider(QLabel& caption, Slider& slider, QChar key)
{
    QString text = caption.text();
    const qsizetype at = text.indexOf(key, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.insert(at, QLatin1Char('&'));
    caption.setText(text);
    caption.setBuddy(&slider);
}

PlotSurface* makePlot(QWidget* parent, int left, int top, int width, int height)
{
    auto* plot = place(new PlotSurface(parent), left, top, width, height);
    plot->clear();
    return plot;
}

// Only the WindowText role of the control's own palette changes, and the readable colour is chosen
// against the Window colour of that same palette.
void setTextColor(QWidget& control, const QColor& color)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, readableOn(color, palette.color(QPalette::Window)));
    control.setPalette(palette);
}

QLabel* makeNavyLabel(QWidget* parent, const QString& caption, int left, int top, int width,
                      int height, Qt::Alignment alignment)
{
    QLabel* label = makeLabel(parent, caption, left, top, width, height, alignment);
    setTextColor(*label, kTextNavy);
    return label;
}

QGroupBox* makeBlueFrame(QWidget* parent, const QString& caption, int left, int top, int width,
                         int height)
{
    QGroupBox* frame = makeFrame(parent, caption, left, top, width, height);
    setTextColor(*frame, kFrameCaptionBlue);
    return frame;
}

ResultRow makeResultRow(QWidget* frame, const ResultRowLayout& layout, int row,
                        const ResultRowText& text)
{
    // Rows stand a pitch apart: with firstTop 240 and pitch 300, row 2 starts at 840 twips.
    const int top = layout.firstTop + row * layout.pitch;
    const ResultRow labels = {
        makeNavyLabel(frame, text.caption, layout.captionLeft, top, layout.captionWidth,
                      layout.height, Qt::AlignLeft | layout.vertical),
        makeNavyLabel(frame, text.startText, layout.valueLeft, top, layout.valueWidth,
                      layout.height, Qt::AlignRight | layout.vertical),
        makeNavyLabel(frame, text.unit, layout.unitLeft, top, layout.unitWidth, layout.height,
                      Qt::AlignLeft | layout.vertical),
    };
    labels.value->setObjectName(text.name);
    for (QLabel* label : {labels.caption, labels.value, labels.unit})
        label->setToolTip(text.tooltip);
    // The row joins the results of the frame's top-level window as it stands at this call.
    ShownResults::of(*frame->window()).addRow(*labels.caption, *labels.value, *labels.unit);
    return labels;
}

std::array<QRadioButton*, 2> makeOptionPair(QWidget* frame, const QString& name,
                                            const std::array<QString, 2>& captions,
                                            const OptionPairLayout& layout, const QColor& textColor)
{
    // Both pointers start null and are filled below.
    std::array<QRadioButton*, 2> options{};
    for (int i = 0; i < 2; ++i) {
        options[i] = makeOption(frame, captions[i], layout.left, layout.firstTop + i * layout.pitch,
                                layout.width, layout.height);
        // A name of "optBase" gives optBase0 for the upper option and optBase1 for the lower.
        options[i]->setObjectName(name + QString::number(i));
        setTextColor(*options[i], textColor);
    }
    return options;
}

std::array<QRadioButton*, 2> makeChoicePair(QWidget* frame, const QString& name, const OptionGroup<2>& group,
                                            const OptionPairLayout& layout, const QColor& textColor)
{
    // Only the captions of the group's first two choices are used here.
    const std::array<QString, 2> captions = {group.choices[0].caption, group.choices[1].caption};
    return makeOptionPair(frame, name, captions, layout, textColor);
}

void fillMaterialList(QComboBox& list)
{
    // The blocker keeps clear, addItem and setCurrentIndex from emitting signals, and lets them
    // through again at the end of this scope.
    const QSignalBlocker blocker(list);
    list.clear();
    for (const LensMaterial& material : materialCatalog)
        list.addItem(QString::fromUtf8(material.name.data(), material.name.size()));
    // An index of -1 leaves nothing selected, so the window's later choice of row 0 is a change
    // and emits its signal.
    list.setCurrentIndex(-1);
}

}  // namespace kavenda
