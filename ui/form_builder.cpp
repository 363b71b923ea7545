#include "ui/form_builder.h"

#include "common/material_catalog.h"
#include "ui/plot_surface.h"
#include "ui/slider.h"
#include "ui/ui_layout.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace kavenda {
namespace {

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
    list->setEditable(false);
    return list;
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

PlotSurface* makePlot(QWidget* parent, int left, int top, int width, int height)
{
    auto* plot = place(new PlotSurface(parent), left, top, width, height);
    plot->clear();
    return plot;
}

void setTextColor(QWidget& control, const QColor& color)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, color);
    control.setPalette(palette);
}

QLabel* makeResultRow(QWidget* frame, const ResultRowLayout& layout, int row, const QString& caption,
                      const QString& unit, const QColor& color)
{
    const int top = layout.firstTop + row * layout.pitch;
    QLabel* labels[] = {
        makeLabel(frame, caption, layout.captionLeft, top, layout.captionWidth, layout.height),
        makeLabel(frame, QString(), layout.valueLeft, top, layout.valueWidth, layout.height,
                  Qt::AlignRight | Qt::AlignTop),
        makeLabel(frame, unit, layout.unitLeft, top, layout.unitWidth, layout.height),
    };
    for (QLabel* label : labels)
        setTextColor(*label, color);
    return labels[1];
}

void fillMaterialList(QComboBox& list)
{
    const QSignalBlocker blocker(list);
    list.clear();
    for (const LensMaterial& material : materialCatalog)
        list.addItem(QString::fromUtf8(material.name.data(), material.name.size()));
    list.setCurrentIndex(-1);
}

}  // namespace kavenda
