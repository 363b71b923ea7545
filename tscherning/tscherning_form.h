#pragma once

#include "ui/analysis_window.h"
#include "tscherning/front_curves.h"
#include "tscherning/power_limits.h"
#include "tscherning/tscherning_params.h"
#include "ui/plot_pin.h"

#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace kavenda {

class PlotSurface;
class Slider;

// Tscherning's ellipse for a thin best-form lens: the user picks the design
// criterion, the index the front curve is quoted in, the material (or a free
// index on the index slider), the vertex distance and the object distance;
// the chart plots the Wollaston and Ostwalt front curves against lens power,
// and a red vernier line dragged across it reads both curves at one power.
// A pinned ellipse stays on the chart while the inputs change.
class TscherningForm : public AnalysisWindow {
    Q_OBJECT
public:
    explicit TscherningForm(QWidget* parent = nullptr);

    // Pin for Comparison and Clear Pin.
    void pinEllipse();
    void clearPin();

private:
    // The plot Save, Copy Plot and Print draw.
    PlotForms plotForms();
    // Where the lens index comes from; the material list's background shows it.
    enum class IndexSource { fromMaterial, fromSlider };
    // The save form leaves out the vernier line.
    enum class ChartForm { screen, save };
    // Both front-curve branches at every quarter dioptre from end to end.
    struct EllipsePoint {
        double power;  // D
        FrontCurves curves;
    };
    using Ellipse = std::vector<EllipsePoint>;

    void buildChart();
    void buildCriterionFrame();
    void buildSurfaceFrame();
    void buildParametersFrame();
    void buildAnalysisFrame();
    void buildInputs();
    void connectInputs();

    void materialClick();
    void indexScroll(int value);
    void vertexScroll(int value);
    void objectScroll(int value);
    void chartMouseMove(Qt::MouseButtons buttons, double x);
    void setIndexSource(IndexSource source);

    void calcLens();
    TscherningParams readParams();
    void writeDesignLabels();
    void writeParameterLabels();

    void drawEllipseChart(ChartForm form);
    void drawHeadings();
    void drawGrid();
    void drawLegend();
    Ellipse traceEllipse() const;
    void drawEllipse();
    void drawPinnedEllipse();
    QStringList stateItems() const;

    PlotSurface* picChart_ = nullptr;
    std::array<QRadioButton*, 2> optDesign_{};
    std::array<QRadioButton*, 2> optSurface_{};
    QGroupBox* frmParameters_ = nullptr;
    QLabel* fldVertex_ = nullptr;
    QLabel* fldIndex_ = nullptr;
    QLabel* fldIndexSurface_ = nullptr;
    QLabel* fldObject_ = nullptr;
    QLabel* fldMaximum_ = nullptr;
    QLabel* fldMinimum_ = nullptr;
    QLabel* fldPower_ = nullptr;
    QLabel* fldWollaston_ = nullptr;
    QLabel* fldOstwalt_ = nullptr;
    QComboBox* cmbMaterial_ = nullptr;
    Slider* sldVertex_ = nullptr;
    Slider* sldObject_ = nullptr;
    Slider* sldIndex_ = nullptr;

    double selectedPower_ = 0.0;  // D, under the vernier line
    IndexSource indexSource_ = IndexSource::fromMaterial;
    TscherningParams params_;
    PowerLimits limits_;
    FrontCurves curves_;
    PlotPin<Ellipse> pin_;
};

}  // namespace kavenda
