#pragma once

#include "ui/analysis_window.h"
#include "progressive/add_profile.h"
#include "progressive/map_vectors.h"
#include "progressive/point_optics.h"
#include "progressive/progressive_design.h"
#include "progressive/progressive_map.h"
#include "ui/plot_pin.h"

#include <QPointer>
#include <array>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;

namespace kavenda {

class DlgProgressive;
class OptionsUsedLine;
class PlotSurface;
class Slider;

// The progressive lens window: a colour map of astigmatism, mean add,
// Zernike high order or prism over the lens, the add power profile down the
// centre line, the 1 D astigmatism widths at both reference points, and the
// optics of a probed point or of the point under the pointer. A pinned
// design keeps its add profile on the chart while the user changes the lens;
// the maps always show the current design only.
class ProgressiveForm : public AnalysisWindow {
    Q_OBJECT
public:
    explicit ProgressiveForm(QWidget* parent = nullptr);

    // Pin for Comparison and Clear Pin.
    void pinProfile();
    void clearPin();

private:
    // The plot Save, Copy Plot and Print draw.
    PlotForms plotForms();
    // The value fields of the surface data frame, in their order.
    enum SurfaceField {
        fieldAddition,
        fieldCorridor,
        fieldHardness,
        fieldWidth1,
        fieldWidth2,
        surfaceFieldCount
    };
    // The ten value fields of the probing frame, in their order.
    enum ProbeField {
        fieldX,
        fieldY,
        fieldMean,
        fieldCyl,
        fieldAxis,
        fieldSkew,
        fieldComa,
        fieldTrefoil,
        fieldThird,
        fieldPrism,
        probeFieldCount
    };
    struct LensPoint {
        double x = 0.0;  // mm
        double y = 0.0;  // mm
    };

    void buildPlot();
    void buildSliders();
    void buildTypeFrame();
    void buildSurfaceDataFrame();
    void buildAnalysisFrame();
    void connectControls();

    // The options dialog, created with its start-up settings on first use.
    DlgProgressive& options();
    void showProbingTip(bool probing);

    void calcProgressive();
    void drawProgressive(bool withMarker);
    void drawMap();
    void drawRim();
    void drawVectors();
    void drawReferencePoints();
    void drawAddChart();
    void drawPinnedProfile();
    QStringList stateItems() const;
    void drawProbe(bool withMarker);

    void plotMouseDown(Qt::MouseButton button, double x, double y);
    void plotMouseMove(double x, double y);
    void showCoordinates(const LensPoint& point);
    void showPointOptics(const PointOptics& optics);

    PlotSurface* picPlot_;
    QButtonGroup* optPlot_;
    QButtonGroup* optType_;
    Slider* sldAddition_;
    Slider* sldCorridor_;
    Slider* sldHardness_;
    QComboBox* cmbMaterial_;
    std::array<QLabel*, surfaceFieldCount> surfaceFields_;
    std::array<QLabel*, probeFieldCount> probeFields_;
    OptionsUsedLine* lblOptions_;
    QPointer<DlgProgressive> connectedOptions_;

    // Inputs and results of the last calculation, which every redraw shows.
    ProgressiveDesign design_;
    double pupilRadius_ = kDefaultPupilRadius;
    MapQuantity quantity_ = MapQuantity::none;
    ProgressiveMap map_;
    std::vector<MapVector> vectors_;
    AddProfile profile_;
    LensPoint probePoint_;
    PlotPin<AddProfile> pin_;
};

}  // namespace kavenda
