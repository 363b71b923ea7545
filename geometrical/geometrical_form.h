#pragma once

#include "ui/analysis_window.h"
#include "geometrical/element_image.h"
#include "geometrical/optical_element.h"
#include "geometrical/element_outline.h"
#include "geometrical/ray_diagram.h"
#include "ui/plot_pin.h"
#include "ui/text_placement.h"

#include <optional>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;

namespace kavenda {

class PlotSurface;
class Slider;

// The ray diagram of one lens, mirror or refracting surface of adjustable
// power: the element with its principal planes and cardinal points, an
// object arrow the user drags along the axis, and its image found by
// construction rays. A panel lists the element's power, principal planes,
// radius and thickness. A pinned element keeps its outline, cardinal points
// and image arrow on the diagram while the user changes the element.
class GeometricalForm : public AnalysisWindow {
    Q_OBJECT
public:
    explicit GeometricalForm(QWidget* parent = nullptr);

    // The recalculation: reads the controls, computes the element, fills the
    // panel and redraws the diagram; an arithmetic failure is reported.
    void calcElements();

    const OpticalElement& element() const { return element_; }
    const ElementImage& image() const { return image_; }
    double objectPosition() const { return objectPosition_; }
    // Pin for Comparison and Clear Pin.
    void pinElement();
    void clearPin();

private:
    // The plot Save, Copy Plot and Print draw.
    PlotForms plotForms();
    // What the diagram keeps of a pinned element.
    struct PinnedElement {
        std::vector<OutlineStrip> outline;
        std::vector<double> cardinalPoints;  // m along the axis
        double imagePosition;                // m, foot of the image arrow
        double imageHeight;                  // mm
    };

    void buildElementControls();
    void buildParameterPanel();
    void connectControls();
    ElementType elementType() const;
    void showElementControls();
    void dragObject(Qt::MouseButtons buttons, double x, double y);
    void fillPanel();

    void drawElements();
    void drawMedia();
    void drawAxisAndScale();
    void drawOutline();
    void drawPrincipalPlanes();
    void drawCardinalPoints();
    void drawCardinalPoint(double x, const QString& label, double labelTop);
    Extent drawConjugate(const ConjugateConstruction& side, const QColor& arrowColor,
                         double tipRadius, const QString& label,
                         std::optional<Extent> clearOf = std::nullopt);
    void drawSegments(const std::vector<DiagramSegment>& segments);
    void drawLegend();
    void drawPinnedElement();
    QStringList stateItems() const;

    PlotSurface* picElements_;
    QButtonGroup* optElements_;
    QLabel* lblThickness_;
    Slider* sldPower_;
    Slider* sldThickness_;
    QGroupBox* frmParameters_;
    QLabel* fldPower_;
    QLabel* fldPrincipal1_;
    QLabel* fldPrincipal2_;
    QLabel* fldFront_;
    QLabel* lblCenterThickness_;
    QLabel* fldThickness_;
    QLabel* lblThicknessUnit_;
    QComboBox* cmbMaterial_;

    double objectPosition_ = -1.0;  // xo, m
    OpticalElement element_;
    ElementImage image_;
    PlotPin<PinnedElement> pin_;
};

}  // namespace kavenda
