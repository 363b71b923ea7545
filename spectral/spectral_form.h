#pragma once

#include "ui/analysis_window.h"
#include "spectral/filter_results.h"
#include "spectral/lens_filter.h"
#include "ui/plot_pin.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace kavenda {

class OptionsUsedLine;
class PlotSurface;

// The spectral analysis window: a lens filter from the list, its material
// and transmittance ratings, its CIE 1931 colorimetry, and one of two charts,
// the spectral transmittance with a draggable wavelength vernier or the
// chromaticity diagram, on which a click near an illuminant's marker picks
// that illuminant.
//
// The charts, the results and the wavelength frame show the filter the list
// shows: after a calculation that failed, its results read "not available"
// and the charts say why, until another filter or option calculates.
//
// A pinned filter keeps its transmittance curve and its colour on the charts,
// and its details beside the current ones, while the user changes filters.
class SpectralForm : public AnalysisWindow {
    Q_OBJECT
public:
    explicit SpectralForm(QWidget* parent = nullptr);

    // Calculates the selected filter under the options and redraws both charts.
    void recalcSpectral();

    const FilterList& filters() const { return filters_; }
    // The vernier's wavelength in nm.
    int selectedWavelength() const { return selectedWavelength_; }
    // Pin for Comparison and Clear Pin.
    void pinFilter();
    void clearPin();

private:
    // The plot Save, Copy Plot and Print draw.
    PlotForms plotForms();
    // A successful calculation and what it was made of.
    struct Shown {
        int filter;      // list position
        int illuminant;  // illuminant table row
        UvStandard standard;
        FilterResults results;
    };
    // What the charts and the Details box keep of a pinned filter.
    struct PinnedFilter {
        std::array<double, kSampleCount> transmittance;  // at 280, 285, ..., 780 nm
        double chromaX;
        double chromaY;
        DetailLines details;
    };

    void buildCharts();
    void buildFrames();
    void buildButtons();
    void openFilterList();

    void showResults();
    void showFilterInputs(const LensFilter& filter, int illuminant);
    void drawTransmittanceChart(bool showVernier);
    void drawChromaticityChart();
    void drawCharts();
    void fillWavelengthFrame();
    void showChart(int index);
    void dragVernier(Qt::MouseButtons buttons, double x);
    void pickIlluminantAt(Qt::MouseButton button, double x, double y);
    void loadUserFile();
    void showFilterDetails();
    DetailLines detailLines() const;
    QStringList stateItems() const;

    FilterList filters_;
    int selectedWavelength_ = 380;
    std::optional<Shown> shown_;
    PlotPin<PinnedFilter> pin_;

    PlotSurface* picChart_ = nullptr;
    PlotSurface* picCIE_ = nullptr;
    QRadioButton* optChart_[2] = {};
    QGroupBox* frmWavelength_ = nullptr;
    QGroupBox* frmQvalues_ = nullptr;
    QComboBox* cmbMaterial_ = nullptr;
    OptionsUsedLine* lblOptions_ = nullptr;

    QLabel* lblUVA_ = nullptr;
    QLabel* lblUVB_ = nullptr;
    QLabel* fldIndex_ = nullptr;
    QLabel* fldAbbe_ = nullptr;
    QLabel* fldDensity_ = nullptr;
    QLabel* fldLTF_ = nullptr;
    QLabel* fldUVA_ = nullptr;
    QLabel* fldUVB_ = nullptr;
    QLabel* fldBLT_ = nullptr;
    QLabel* fldCategory_ = nullptr;
    QLabel* fldShade_ = nullptr;
    QLabel* fldCut_ = nullptr;
    QLabel* fldIlluminant_ = nullptr;
    QLabel* fldHue_ = nullptr;
    QLabel* fldPurity_ = nullptr;
    QLabel* fldCIEx_ = nullptr;
    QLabel* fldCIEy_ = nullptr;
    QLabel* fldCIEz_ = nullptr;
    QLabel* fldWavelength_ = nullptr;
    QLabel* fldSpectral_ = nullptr;
    QLabel* fldLuminous_ = nullptr;
    QLabel* fldIndexWave_ = nullptr;
    QLabel* fldSigR_ = nullptr;
    QLabel* fldSigY_ = nullptr;
    QLabel* fldSigG_ = nullptr;
    QLabel* fldSigB_ = nullptr;
};

}  // namespace kavenda
