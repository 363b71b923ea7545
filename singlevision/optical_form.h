#pragma once

#include "ui/analysis_window.h"
#include "singlevision/chief_ray.h"
#include "ui/plot_pin.h"

#include <array>
#include <vector>

class QComboBox;
class QLabel;

namespace kavenda {

class OptionsUsedLine;
class PlotSurface;
class Slider;

// The single-vision analysis: four sliders and the material list set a lens;
// the window lists its form, draws it in section with the eye behind it and
// the tangential and sagittal error curves beside it, and analyses the chief
// ray at the height under a red vernier line the user drags. A pinned lens
// keeps its section outline and error curves on the plot, and its details
// beside the current ones, while the user changes the lens.
class OpticalForm : public AnalysisWindow {
    Q_OBJECT
public:
    explicit OpticalForm(QWidget* parent = nullptr);

    // Recalculates the lens from the controls and redraws.
    void calcLens();

    PlotSurface* lensPlot() const { return picLens_; }
    double selectedHeight() const { return selectedHeight_; }
    // Pin for Comparison and Clear Pin.
    void pinLens();
    void clearPin();

private:
    // The plot Save, Copy Plot and Print draw.
    PlotForms plotForms();
    enum class DrawForm { screen, save };
    // A half-millimetre slice of the lens at one height above the axis, with
    // the chief ray's errors through it: what the plot draws of the lens.
    struct SectionSample {
        double height;       // mm above the axis
        double frontSag;     // mm from the front vertex plane
        double thickness;    // mm along the axis direction at this height
        bool valid;          // whether the chief ray passed
        double tangentialError;  // D
        double sagittalError;    // D
    };
    using LensSection = std::vector<SectionSample>;
    struct PinnedLens {
        LensSection section;
        DetailLines details;
    };

    // One step of an error curve, from the last plotted error to the error
    // at the next traced height (x on the error axis, y in mm), with the
    // curve's marker at its end every 10 mm.
    struct CurveStep {
        bool sagittal;
        double x1, y1, x2, y2;
        bool marked;
    };

    void buildLensDataFrame();
    void buildAnalysisFrame();
    void buildSliders();
    LensSpec readSpec() const;
    void writeLensData();
    void writeLensInputs();
    void drawLens(DrawForm form);
    void drawScales(double rim);
    void drawLegend();
    LensSection traceSection() const;
    // Draws the lens section and the error curves, and returns the curves' steps.
    std::vector<CurveStep> drawLensAndCurves();
    void drawCurveStep(const CurveStep& step);
    void drawPinnedLens();
    QStringList stateItems() const;
    DetailLines detailLines() const;
    void drawEye(const RayAnalysis& ray);
    void drawRays(const RayAnalysis& ray, double backPointX);
    void drawVernier(const RayAnalysis& ray);
    void drawLostRayWarning();
    void writeAnalysis(const RayAnalysis& ray);
    void dragVernier(double y);
    void showDetailsBox();
    void redrawLens(DrawForm form);

    PlotSurface* picLens_;
    QComboBox* cmbMaterial_;
    Slider* sldPower_;
    Slider* sldDiameter_;
    Slider* sldFront_;
    Slider* sldAsphericity_;
    std::array<QLabel*, 12> lensData_{};
    std::array<QLabel*, 10> analysis_{};
    OptionsUsedLine* lblOptions_;

    LensSpec lens_;
    LensGeometry geometry_;
    LensSection section_;
    PlotPin<PinnedLens> pin_;
    double selectedHeight_ = 15.0;  // yS, mm on the back surface
};

}  // namespace kavenda
