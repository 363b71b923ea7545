#pragma once

#include <QColor>
#include <QString>
#include <Qt>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace kavenda {

class PlotSurface;
class Slider;

// Controls placed by twips (left, top, width, height), in the interface
// font, as every window lays them out.
QLabel* makeLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
QGroupBox* makeFrame(QWidget* parent, const QString& caption, int left, int top, int width,
                     int height);
QRadioButton* makeOption(QWidget* parent, const QString& caption, int left, int top, int width,
                         int height);
QCheckBox* makeCheck(QWidget* parent, const QString& caption, int left, int top, int width,
                     int height);
QLineEdit* makeTextBox(QWidget* parent, int left, int top, int width, int height);
// A drop-down list that offers only its entries.
QComboBox* makeList(QWidget* parent, int left, int top, int width, int height);
Slider* makeSlider(QWidget* parent, int left, int top, int width, int height, int minimum,
                   int maximum, int value, int smallChange, int largeChange, int tickFrequency);
PlotSurface* makePlot(QWidget* parent, int left, int top, int width, int height);

// The colours of every window's texts: frame captions in blue, labels,
// values, options and check boxes in navy.
inline constexpr QColor kFrameCaptionBlue(0, 0, 255);
inline constexpr QColor kTextNavy(0, 0, 128);

// Sets the colour of a control's own text (a frame's caption, a label).
void setTextColor(QWidget& control, const QColor& color);

// One row of a results frame: a caption, a value label right-aligned in its
// column, and a unit, all in twips from the frame's corner.
struct ResultRowLayout {
    int captionLeft;
    int captionWidth;
    int valueLeft;
    int valueWidth;
    int unitLeft;
    int unitWidth;
    int firstTop;
    int pitch;
    int height;
};

// Adds row `row` (from 0) to a frame and returns its value label.
QLabel* makeResultRow(QWidget* frame, const ResultRowLayout& layout, int row, const QString& caption,
                      const QString& unit, const QColor& color);

// Fills a material list with the catalogue's names in row order and leaves
// nothing selected, without raising any event: the window then selects row
// 0, whose change runs its first calculation.
void fillMaterialList(QComboBox& list);

}  // namespace kavenda
