#pragma once

#include "common/option_choice.h"

#include <QColor>
#include <QString>
#include <Qt>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace kavenda {

struct InputField;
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
// A drop-down list of names longer than its closed width: the open list
// shows at most kLongListRows rows with a scrollbar, and the closed list
// has the chosen name whole as its tooltip; the open list is as wide as
// its longest name. Call fitListToNames after adding names.
inline constexpr int kLongListRows = 16;
QComboBox* makeLongNameList(QWidget* parent, int left, int top, int width, int height);
// Gives every entry of a long-name list its name as tooltip.
void fitListToNames(QComboBox& list);
Slider* makeSlider(QWidget* parent, int left, int top, int width, int height, int minimum,
                   int maximum, int value, int smallChange, int largeChange, int tickFrequency);
// A slider over a field's grid, one position a step, at the field's start.
Slider* makeFieldSlider(QWidget* parent, const InputField& field, int left, int top, int width,
                        int height, int largeChange, int tickFrequency);
// Gives a slider's caption label a mnemonic: the first `key` of the caption
// (in either case) is underlined, and Alt with that key focuses the slider.
void captionSlider(QLabel& caption, Slider& slider, QChar key);
PlotSurface* makePlot(QWidget* parent, int left, int top, int width, int height);

// The colours of every window's texts: frame captions in blue, labels,
// values, options and check boxes in navy.
inline constexpr QColor kFrameCaptionBlue(0, 0, 255);
inline constexpr QColor kTextNavy(0, 0, 128);

// Sets the colour of a control's own text (a frame's caption, a label); on
// a window background where the colour would not read (a dark theme) a
// lighter variant of it.
void setTextColor(QWidget& control, const QColor& color);

// A label in navy, and a frame with its caption in blue: the texts and
// panels of every window.
QLabel* makeNavyLabel(QWidget* parent, const QString& caption, int left, int top, int width,
                      int height, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
QGroupBox* makeBlueFrame(QWidget* parent, const QString& caption, int left, int top, int width,
                         int height);

// Where the rows of a results frame stand: a caption, a value right-aligned
// in its column and a unit, in twips from the frame's corner, row after row.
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
    Qt::Alignment vertical = Qt::AlignTop;
};

// What one row shows before its first value arrives.
struct ResultRowText {
    QString caption;
    QString unit;
    QString name{};       // of the value label, by which tests find it
    QString startText{};  // the value label's text until the window writes a value
    QString tooltip{};    // for the whole row
};

// The three navy labels of a row.
struct ResultRow {
    QLabel* caption;
    QLabel* value;
    QLabel* unit;
};

// Adds row `row` (from 0) to a results frame, and to the results its
// window copies.
ResultRow makeResultRow(QWidget* frame, const ResultRowLayout& layout, int row,
                        const ResultRowText& text);

// Where the two options of a pair stand in their frame, in twips.
struct OptionPairLayout {
    int left;
    int firstTop;
    int pitch;
    int width;
    int height;
};

// Two option buttons, the first above the second, named name0 and name1.
std::array<QRadioButton*, 2> makeOptionPair(QWidget* frame, const QString& name,
                                            const std::array<QString, 2>& captions,
                                            const OptionPairLayout& layout,
                                            const QColor& textColor = kTextNavy);
// The same, captioned by the choices of a group.
std::array<QRadioButton*, 2> makeChoicePair(QWidget* frame, const QString& name, const OptionGroup<2>& group,
                                            const OptionPairLayout& layout, const QColor& textColor = kTextNavy);

// Fills a material list with the catalogue's names in row order and leaves
// nothing selected, without raising any event: the window then selects row
// 0, whose change runs its first calculation.
void fillMaterialList(QComboBox& list);

}  // namespace kavenda
