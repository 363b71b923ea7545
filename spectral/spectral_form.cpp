/*
 * Main window for the spectral analysis of lens filters. The constructor builds the two plots, the
 * result frames and the buttons, then opens the filter list; selecting a filter, a dialog change
 * or an illuminant click runs recalcSpectral. recalcSpectral stores the filter, illuminant,
 * standard and results in shown_, which every display method reads, and then fills the frames and
 * draws the charts. The vernier and the pin only redraw from shown_ and pin_; a failed calculation
 * clears shown_, so the display methods then draw nothing.
 */
#include "spectral/spectral_form.h"

#include "ui/form_builder.h"
#include "ui/options_used_line.h"
#include "ui/ui_layout.h"
#include "ui/text_contrast.h"
#include "ui/program_directory.h"
#include "ui/dialogs.h"
#include "ui/ui_format.h"
#include "ui/plot_menu.h"
#include "ui/plot_surface.h"
#include "spectral/chromaticity_chart.h"
#include "spectral/colorimetry.h"
#include "spectral/dlg_spectral.h"
#include "spectral/filter_files.h"
#include "spectral/ui_text.h"
#include "spectral/transmittance_chart.h"
#include "spectral/transmittance_ratings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <span>

namespace kavenda {
namespace {

// Names this window's calculation when it is handed to calculate.
constexpr char kCalcRoutine[] = "calcLens";
constexpr double kOptionsLinePoints = 8.0;
// Read at start-up from the program's directory through programFile.
constexpr char kDataFileName[] = "kavenda.dat";

// The vernier stays on the plotted wavelengths, on whole tens of nm.
constexpr int kVernierMin = 290;    // nm
// The vernier is clamped to kVernierMin ... kVernierMax after rounding to kVernierStep.
constexpr int kVernierMax = 740;    // nm
// The vernier's wavelength when the list first opens: the first sample of the visible grid.
constexpr int kStartWavelength = 380;  // nm
constexpr double kVernierStep = 10.0;  // nm

// The column of result frames and their rows of caption, value and unit.
constexpr int kFrameLeft = 6360;
constexpr int kFrameWidth = 3135;
constexpr ResultRowLayout kRowLayout = {120, 1695, 1920, 615, 2640, 375, 360, 240, 225,
                                        Qt::AlignVCenter};

// One row of a result frame; the window keeps the value label (and the
// caption label where it changes).
struct ValueRow {
    const char* caption;
    const char* valueName;
    const char* startText;
    const char* unit;
    // Pointers to members let one table fill any of the window's labels; captionLabel stays null
    // for rows whose caption never changes.
    QLabel* SpectralForm::*value;
    QLabel* SpectralForm::*captionLabel = nullptr;
};

QGroupBox* addValueFrame(SpectralForm& form, const QString& caption, int top, int height,
                         std::span<const ValueRow> rows)
{
    QGroupBox* frame = makeBlueFrame(&form, caption, kFrameLeft, top, kFrameWidth, height);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ValueRow& row = rows[i];
        // Row i takes position i in the frame, and its labels are stored in the members the row
        // names, so the table order sets the on-screen order.
        const ResultRow shown = makeResultRow(frame, kRowLayout, static_cast<int>(i),
                                              {row.caption, row.unit, row.valueName, row.startText});
        form.*row.value = shown.value;
        if (row.captionLabel)
            form.*row.captionLabel = shown.caption;
    }
    return frame;
}

// A drop-down list draws its text in the button-text colour.
void setListTextColor(QComboBox& list, const QColor& color)
{
    QPalette palette = list.palette();
    // Each text role is paired with the background it is drawn on: ButtonText on Button for the
    // closed list, and Text on Base for the open list's entries.
    palette.setColor(QPalette::ButtonText, readableOn(color, palette.color(QPalette::Button)));
    palette.setColor(QPalette::Text, readableOn(color, palette.color(QPalette::Base)));
    list.setPalette(palette);
}

}  // namespace

SpectralForm::SpectralForm(QWidget* parent) : AnalysisWindow(WindowId::spectralForm, parent)
{
    setObjectName("spectralForm");
    buildCharts();
    buildFrames();
    buildButtons();
    // Comes after buildCharts, since both plots must exist to take the pin actions.
    addPinActions(*this, {picChart_, picCIE_}, [this] { pinFilter(); }, [this] { clearPin(); });
    setPlotForms({picChart_, picCIE_}, [this] { return plotForms(); });
    // Checking the first option runs showChart(0) through toggled, which shows the transmittance
    // chart and its wavelength frame.
    optChart_[0]->setChecked(true);
    // The dialog exists from the start, with its start-up settings.
    dlgSpectral();
    // Comes last: selecting the first filter runs recalcSpectral, which uses the dialog, the
    // labels and the plots made above.
    openFilterList();
}

void SpectralForm::buildCharts()
{
    picChart_ = makePlot(this, 120, 240, 6015, 5535);
    picChart_->setObjectName("picChart");
    picChart_->setScale(kChartLeft, kChartTop, kChartRight, kChartBottom);
    picChart_->setToolTip("Drag red vernier line for analysis by wavelength.");
    picChart_->setCursor(Qt::CrossCursor);
    // Mouse moves go to dragVernier, which acts only while the left button is held.
    connect(picChart_, &PlotSurface::mouseMove, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, double x, double) {
                dragVernier(buttons, x);
            });

    picCIE_ = makePlot(this, 120, 240, 6015, 5535);
    picCIE_->setObjectName("picCIE");
    picCIE_->setScale(kDiagramLeft, kDiagramTop, kDiagramRight, kDiagramBottom);
    picCIE_->setToolTip("Click on an Illuminant to select a new Illuminant.");
    picCIE_->setCursor(Qt::CrossCursor);
    // Hidden at first; the transmittance chart is the one shown first.
    picCIE_->hide();
    connect(picCIE_, &PlotSurface::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, double x, double y) {
                pickIlluminantAt(button, x, y);
            });

    const std::array<const char*, 2> captions = {"Spectral Transmittance Chart",
                                                 "CIE 1931 Chromaticity Chart"};
    const std::array<int, 2> lefts = {240, 3240};
    // Index 0 is the transmittance chart and index 1 the chromaticity chart, as showChart and
    // plotForms assume.
    for (int index = 0; index < 2; ++index) {
        optChart_[index] = makeOption(this, captions[index], lefts[index], 6000, 2775, 255);
        optChart_[index]->setObjectName(QString("optChart%1").arg(index));
        setTextColor(*optChart_[index], kTextNavy);
        connect(optChart_[index], &QRadioButton::toggled, this, [this, index](bool checked) {
            // Only the newly checked button acts; the toggled(false) of the one being unchecked is
            // ignored.
            if (checked)
                showChart(index);
        });
    }
}

void SpectralForm::buildFrames()
{
    const ValueRow transmittance[] = {
        {"Refractive Index", "fldIndex", "0.000", "He d", &SpectralForm::fldIndex_},
        {"Abbe Value", "fldAbbe", "0", "He d", &SpectralForm::fldAbbe_},
        {"Material Density", "fldDensity", "0.00", "g/cc", &SpectralForm::fldDensity_},
        {"Luminous Trans.", "fldLTF", "0.0", "%", &SpectralForm::fldLTF_},
        {"Solar UVA Trans.", "fldUVA", "0.0", "%", &SpectralForm::fldUVA_, &SpectralForm::lblUVA_},
        {"Solar UVB Trans.", "fldUVB", "0.0", "%", &SpectralForm::fldUVB_, &SpectralForm::lblUVB_},
        {"Blue Light Trans.", "fldBLT", "0.0", "%", &SpectralForm::fldBLT_},
        {"ISO 8980 Category", "fldCategory", "0", "", &SpectralForm::fldCategory_},
        {"Z87 Shade Number", "fldShade", "0.00", "", &SpectralForm::fldShade_},
        {"2% UV Cut-Off", "fldCut", "000", "nm", &SpectralForm::fldCut_},
    };
    // Only the UVA and UVB rows name caption labels, so lblUVA_ and lblUVB_ exist from here on,
    // and showResults relabels them by the UV standard.
    addValueFrame(*this, "Transmittance Data", 120, 2895, transmittance);
    lblUVA_->setObjectName("lblUVA");
    lblUVB_->setObjectName("lblUVB");

    const ValueRow colorimetry[] = {
        {"Standard Illuminant", "fldIlluminant", "---", "", &SpectralForm::fldIlluminant_},
        {"Dominant Wavelength", "fldHue", "0", "nm", &SpectralForm::fldHue_},
        {"Excitation Purity", "fldPurity", "0.0", "%", &SpectralForm::fldPurity_},
        {"Chromaticity x Coord.", "fldCIEx", "0.000", "", &SpectralForm::fldCIEx_},
        {"Chromaticity y Coord.", "fldCIEy", "0.000", "", &SpectralForm::fldCIEy_},
        {"Chromaticity z Coord.", "fldCIEz", "0.000", "", &SpectralForm::fldCIEz_},
    };
    addValueFrame(*this, "CIE 1931 Colorimetry Data", 3120, 1935, colorimetry);

    const ValueRow wavelength[] = {
        {"Selected Wavelength", "fldWavelength", "000", "nm", &SpectralForm::fldWavelength_},
        {"Spectral Trans.", "fldSpectral", "0.0", "%", &SpectralForm::fldSpectral_},
        {"Luminous Trans.", "fldLuminous", "0.0", "%", &SpectralForm::fldLuminous_},
        {"Refractive Index", "fldIndexWave", "0.000", "", &SpectralForm::fldIndexWave_},
    };
    // This frame and the Q-value frame share one place; showChart shows one of them at a time.
    frmWavelength_ = addValueFrame(*this, "Analysis by Wavelength", 5160, 1455, wavelength);
    frmWavelength_->setObjectName("frmWavelength");

    const ValueRow qValues[] = {
        {"Red Signal Q-value", "fldSigR", "0.00", "", &SpectralForm::fldSigR_},
        {"Yellow Signal Q-value", "fldSigY", "0.00", "", &SpectralForm::fldSigY_},
        {"Green Signal Q-value", "fldSigG", "0.00", "", &SpectralForm::fldSigG_},
        {"Blue Signal Q-value", "fldSigB", "0.00", "", &SpectralForm::fldSigB_},
    };
    frmQvalues_ = addValueFrame(*this, "Traffic Signal Visual Attenuation", 5160, 1455, qValues);
    frmQvalues_->setObjectName("frmQvalues");
    // Hidden like the chromaticity chart it goes with.
    frmQvalues_->hide();

    cmbMaterial_ = makeLongNameList(this, kFrameLeft, 6720, kFrameWidth, 315);
    cmbMaterial_->setObjectName("cmbMaterial");
    setListTextColor(*cmbMaterial_, kTextNavy);

    // Under the chart's options, the notice below them, clear of the bottom row.
    lblOptions_ = new OptionsUsedLine(this, twipsRect(240, 6390, 5895, 240), this, twipsRect(240, 6690, 3000, 300),
                                      kOptionsLinePoints);
}

void SpectralForm::buildButtons()
{
    addOptionsButton([]() -> QDialog& { return dlgSpectral(); }, [this] { recalcSpectral(); });
    addHelpButton();
    QPushButton* details = addButton("&Details");
    details->setObjectName("cmdDetails");
    connect(details, &QPushButton::clicked, this, &SpectralForm::showFilterDetails);
    QPushButton* load = addButton("&Load");
    load->setObjectName("cmdLoad");
    connect(load, &QPushButton::clicked, this, &SpectralForm::loadUserFile);
}

// Reads the data file (or stands the temporary lens in), reports a file
// error, and selects the first filter, which runs the first calculation.
void SpectralForm::openFilterList()
{
    // The start yields the filters and, when reading failed, a message; filters_ takes the filters
    // over.
    FilterListStart start = startFilterList(toPath(programFile(kDataFileName)));
    filters_ = std::move(start.filters);
    {
        const QSignalBlocker blocker(cmbMaterial_);
        for (const LensFilter& filter : filters_)
            cmbMaterial_->addItem(filterNameText(filter.name));
        // Adding the first item selects index 0, so the index is put back to -1; the
        // setCurrentIndex(0) below is then a change that emits the signal.
        cmbMaterial_->setCurrentIndex(-1);
    }
    fitListToNames(*cmbMaterial_);
    if (!start.message.empty())
        showMessage(this, filterNameText(start.message), MessageIcon::error, "File Read Error");
    // Set before the first selection so that the first wavelength frame shows 380 nm.
    selectedWavelength_ = kStartWavelength;
    // Connected only after the list is filled, so the setCurrentIndex(0) that follows runs the
    // first calculation.
    connect(cmbMaterial_, &QComboBox::currentIndexChanged, this, [this] { recalcSpectral(); });
    cmbMaterial_->setCurrentIndex(0);
}

void SpectralForm::recalcSpectral()
{
    // The index is -1 when nothing is selected, and nothing is calculated then.
    const int filter = cmbMaterial_->currentIndex();
    if (filter < 0)
        return;
    DlgSpectral& options = dlgSpectral();
    const int illuminant = options.illuminant();
    const UvStandard standard = options.uvStandard();
    // The settings line is updated before calculating, so it names the options even when the
    // calculation fails.
    lblOptions_->showSettings({"illuminant " + illuminantCodeText(illuminantTable[illuminant]),
                               uvStandardChoice(standard).phrase},
                              options.takeStartedAfterCloseBox());
    // The first function stores the new results in shown_. The second clears shown_ and shows only
    // the filter's own inputs, so no stale results stay behind. Results and charts are refreshed
    // only when calculate returns true.
    const bool calculated = calculate(
        kCalcRoutine,
        [&] {
            // shown_ keeps the filter, illuminant and standard beside the results, so later
            // redraws use what was calculated rather than the dialog's current settings.
            shown_ = Shown{filter, illuminant, standard,
                           calcSpectral(filters_[filter], illuminantTable[illuminant], standard)};
        },
        [&] {
            shown_.reset();
            showFilterInputs(filters_[filter], illuminant);
        });
    if (!calculated)
        return;
    showResults();
    drawCharts();
}

// The rows that show the filter and the illuminant chosen, which a failed
// calculation leaves standing.
void SpectralForm::showFilterInputs(const LensFilter& filter, int illuminant)
{
    showValue(*fldIndex_, filter.refractiveIndex, "0.000");
    showValue(*fldAbbe_, filter.abbeValue, "0");
    showValue(*fldDensity_, filter.density, "0.00");
    fldIlluminant_->setText(illuminantCodeText(illuminantTable[illuminant]));
}

void SpectralForm::showResults()
{
    const LensFilter& filter = filters_[shown_->filter];
    const FilterResults& results = shown_->results;
    // The UV captions follow the standard the shown results were worked out with.
    const bool mean = shown_->standard == UvStandard::ansiMean;
    lblUVA_->setText(mean ? "Mean UVA Trans." : "Solar UVA Trans.");
    lblUVB_->setText(mean ? "Mean UVB Trans." : "Solar UVB Trans.");

    showFilterInputs(filter, shown_->illuminant);
    showValue(*fldLTF_, results.luminousTransmittance, "0.0");
    showValue(*fldUVA_, results.uvaTransmittance, "0.0");
    showValue(*fldUVB_, results.uvbTransmittance, "0.0");
    showValue(*fldBLT_, results.blueLightTransmittance, "0.0");
    fldCategory_->setText(QString::fromStdString(results.category));
    showValue(*fldShade_, results.shadeNumber, "0.00");
    showValue(*fldCut_, results.uvCutoff, "000");

    // A dominant wavelength of 0 marks a colour on the line of purples, which has none, so NA is
    // shown instead.
    if (results.dominantWavelength > 0.0)
        showValue(*fldHue_, results.dominantWavelength, "0");
    else
        fldHue_->setText("NA");
    showValue(*fldPurity_, results.excitationPurity, "0.0");
    showValue(*fldCIEx_, results.chromaX, "0.000");
    showValue(*fldCIEy_, results.chromaY, "0.000");
    showValue(*fldCIEz_, results.chromaZ, "0.000");

    showValue(*fldSigR_, results.qRed, "0.00");
    showValue(*fldSigY_, results.qYellow, "0.00");
    showValue(*fldSigG_, results.qGreen, "0.00");
    showValue(*fldSigB_, results.qBlue, "0.00");
}

void SpectralForm::drawTransmittanceChart(bool showVernier)
{
    if (!shown_)
        return;
    const LensFilter& filter = filters_[shown_->filter];
    TransmittanceChart chart;
    chart.filter = &filter;
    // A companion offset that points outside the list draws no companion.
    const int companion = shown_->filter + filter.companionOffset;
    if (filter.companionOffset != 0 && companion >= 0 && companion < static_cast<int>(filters_.size()))
        chart.companion = &filters_[companion];
    // The luminous curve is worked out only when the dialog asks for it, one point per visible
    // sample, from the shown weighted Y and illuminant.
    if (dlgSpectral().showLuminous()) {
        std::array<double, kVisibleSampleCount> luminous{};
        for (int k = 0; k < kVisibleSampleCount; ++k)
            luminous[k] = relativeLuminous(k, shown_->results.weightedY, illuminantTable[shown_->illuminant]);
        chart.luminous = luminous;
    }
    // With showVernier false the chart is drawn without the vernier line, as plotForms asks for
    // one of its drawings.
    if (showVernier)
        chart.vernier = selectedWavelength_;
    if (pin_.isSet())
        chart.pinned = PinnedTransmittance{pin_.drawing().transmittance, pin_.legend(stateItems())};
    paintTransmittanceChart(*picChart_, chart);
}

// The chart behind the other is drawn when it is shown, saved or read, not
// on every recalculation; the wavelength frame is always up to date.
void SpectralForm::drawCharts()
{
    fillWavelengthFrame();
    picChart_->drawWhenSeen([this] { drawTransmittanceChart(true); });
    picCIE_->drawWhenSeen([this] { drawChromaticityChart(); });
}

void SpectralForm::fillWavelengthFrame()
{
    if (!shown_)
        return;
    const LensFilter& filter = filters_[shown_->filter];
    // i indexes the full grid of filter.transmittance, which starts in the UV, not the visible
    // grid.
    const int i = sampleAt(selectedWavelength_);
    showValue(*fldWavelength_, selectedWavelength_, "000");
    showValue(*fldSpectral_, 100.0 * filter.transmittance[i], "0.0");
    // Below the visible grid there is no luminous weighting, so 0.0 is shown; within it the
    // visible arrays are indexed from kFirstVisibleSample.
    if (i >= kFirstVisibleSample)
        showValue(*fldLuminous_,
                  100.0 * relativeLuminous(i - kFirstVisibleSample, shown_->results.weightedY,
                                           illuminantTable[shown_->illuminant]),
                  "0.0");
    else
        fldLuminous_->setText("0.0");
    // The index at the vernier's wavelength is derived from nd and the Abbe value alone.
    showValue(*fldIndexWave_, indexAtWavelength(filter.refractiveIndex, filter.abbeValue, selectedWavelength_),
              "0.000");
}

void SpectralForm::drawChromaticityChart()
{
    if (!shown_)
        return;
    std::optional<PinnedChromaticity> pinned;
    if (pin_.isSet())
        pinned = PinnedChromaticity{pin_.drawing().chromaX, pin_.drawing().chromaY, pin_.legend(stateItems())};
    paintChromaticityChart(*picCIE_, filters_[shown_->filter].name, shown_->results,
                           illuminantTable[shown_->illuminant], pinned);
}

// Switching swaps the charts; the one coming forward draws itself if a
// recalculation left it behind.
void SpectralForm::showChart(int index)
{
    const bool chromaticity = index == 1;
    // Each chart comes with its own frame: the chromaticity chart with the Q-values, the
    // transmittance chart with the wavelength analysis.
    picCIE_->setVisible(chromaticity);
    frmQvalues_->setVisible(chromaticity);
    picChart_->setVisible(!chromaticity);
    frmWavelength_->setVisible(!chromaticity);
}

// Dragging with the left button moves the vernier to the nearest 10 nm; a
// chart that says why it has no results has no vernier.
void SpectralForm::dragVernier(Qt::MouseButtons buttons, double x)
{
    // Ignores drags with any other or extra button, positions on or beyond the chart's edges, and
    // a chart without results.
    if (buttons != Qt::LeftButton || x <= kChartLeft || x >= kChartRight || !shown_)
        return;
    // Rounds to the nearest 10 nm: x = 534.9 gives floor(53.99) = 53, so 530, while x = 535 gives
    // 540; the clamp then keeps it within 290 ... 740.
    selectedWavelength_ = std::clamp(static_cast<int>(kVernierStep * std::floor(x / kVernierStep + 0.5)),
                                     kVernierMin, kVernierMax);
    // Only the transmittance chart and the wavelength frame change; the vernier reads stored
    // results, so nothing is recalculated.
    drawTransmittanceChart(true);
    fillWavelengthFrame();
}

// A left click near an offered illuminant's marker selects it; any left
// click recalculates.
void SpectralForm::pickIlluminantAt(Qt::MouseButton button, double x, double y)
{
    // Only left clicks strictly inside the diagram's edges count.
    if (button != Qt::LeftButton || x <= kDiagramLeft || x >= kDiagramRight)
        return;
    // A click far from every marker keeps the dialog's illuminant, yet the recalculation below
    // still runs.
    if (const std::optional<int> row = pickIlluminant(x, y))
        dlgSpectral().setIlluminant(*row);
    recalcSpectral();
}

// The chart the chosen option shows.
PlotForms SpectralForm::plotForms()
{
    // The chromaticity chart has one drawing; the transmittance chart gives one without the
    // vernier and one with it.
    if (optChart_[1]->isChecked())
        return {picCIE_, [this] { drawChromaticityChart(); }};
    return {picChart_, [this] { drawTransmittanceChart(false); }, [this] { drawTransmittanceChart(true); }};
}

// Appends the filters of a user's file to the list; the selection stays.
void SpectralForm::loadUserFile()
{
    const std::optional<QString> path =
        askOpenFile(this, QString(), "user.csv", kCsvFileFilter, "csv", true, kFilterFileErrorLine);
    if (!path)
        return;
    // Items are added only for the filters appended after this count, so the existing entries and
    // the selection stay as they were.
    const std::size_t before = filters_.size();
    const LoadReport report = loadUserFilters(toPath(*path), filters_);
    {
        // Blocked so that adding items fires no currentIndexChanged and so no recalculation.
        const QSignalBlocker blocker(cmbMaterial_);
        for (std::size_t i = before; i < filters_.size(); ++i)
            cmbMaterial_->addItem(filterNameText(filters_[i].name));
    }
    fitListToNames(*cmbMaterial_);
    const QString message = filterNameText(userLoadMessage(toPath(*path), report));
    // The message's icon and title tell a read error from a normal load.
    if (report.readError)
        showMessage(this, message, MessageIcon::error, "File Read Error");
    else
        showMessage(this, message, MessageIcon::information, "Lens Filters Loaded");
}

// The details, and last the options they were worked out with.
DetailLines SpectralForm::detailLines() const
{
    // Without results, a default FilterResults gives the rows their form and notAvailable is
    // applied to them.
    const FilterResults results = shown_ ? shown_->results : FilterResults{};
    const DetailLines values = {
        {"Bare Substrate Reflectance = ", formatText(results.substrateReflectance, "0.0%")},
        {"Mercury e Refractive Index = ", formatText(results.mercuryIndex, "0.000")},
        {"ASTM Yellowness Index = ", formatText(results.yellownessIndex, "0.0")}};
    DetailLines lines = shown_ ? values : notAvailable(values);
    // The options line is added last, with or without results.
    lines.emplace_back(QString(kOptionsUsedCaption) + " = ", lblOptions_->settings());
    return lines;
}

void SpectralForm::showFilterDetails()
{
    // With a pin set, the pinned details are set beside the current ones.
    showDetails("Additional Filter Details",
                pin_.isSet() ? pinnedBesideCurrent(pin_.drawing().details, detailLines()) : detailLines());
}

// What names a calculation in the pin's legend line: the filter and the illuminant.
QStringList SpectralForm::stateItems() const
{
    if (!shown_)
        return {};
    // The legend names the shown filter and illuminant, not the dialog's current choice.
    return {filterNameText(filters_[shown_->filter].name),
            "Illum. " + illuminantCodeText(illuminantTable[shown_->illuminant])};
}

void SpectralForm::pinFilter()
{
    if (!shown_)
        return;
    // The pin takes the shown calculation's transmittance, chromaticity and details together with
    // its legend items; it does nothing without results.
    pin_.set({filters_[shown_->filter].transmittance, shown_->results.chromaX, shown_->results.chromaY,
              detailLines()},
             stateItems());
    // Both charts are redrawn, as each draws the pin.
    drawCharts();
}

void SpectralForm::clearPin()
{
    pin_.clear();
    // Both charts are redrawn so that neither still shows the cleared pin.
    drawCharts();
}

}  // namespace kavenda
