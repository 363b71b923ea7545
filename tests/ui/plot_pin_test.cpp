#include "ui/plot_menu.h"
#include "ui/plot_pin.h"
#include "ui/plot_surface.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

const QColor kWhite(Qt::white);

// Counts the pixels of one image row between two columns that are the
// pinned grey and those left white.
std::pair<int, int> greyAndWhiteInRow(const QImage& image, int row, int from, int to)
{
    int grey = 0;
    int white = 0;
    for (int x = from; x < to; ++x) {
        const QColor c = image.pixelColor(x, row);
        grey += c == kPinnedGrey;
        white += c == kWhite;
    }
    return {grey, white};
}

TEST(PinLegend, NamesThePinnedItemsThatDiffer)
{
    struct Case {
        const char* name;
        QStringList pinned;
        QStringList current;
        QString legend;
    };
    const Case cases[] = {
        {"one differs", {"CR-39 Plastic", "+2.00 D", "p 1.0"}, {"MR-174", "+2.00 D", "p 1.0"},
         "Pinned: CR-39 Plastic"},
        {"two differ", {"CR-39 Plastic", "+2.00 D", "p 1.0"}, {"MR-174", "+2.00 D", "p -1.0"},
         "Pinned: CR-39 Plastic, p 1.0"},
        {"none differs", {"+4.00 D", "Percival"}, {"+4.00 D", "Percival"}, "Pinned: unchanged"},
        {"current lacks an item", {"+4.00 D", "Percival"}, {"+4.00 D"}, "Pinned: Percival"},
        {"pinned lacks an item", {"Mirror", ""}, {"Lens", "Crown Glass"}, "Pinned: Mirror"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pinLegend(c.pinned, c.current), c.legend) << c.name;
}

TEST(PinDetails, ListPinnedAndCurrentSideBySideUnderAHeading)
{
    const DetailLines pinned = {{"Back Power = ", "-4.07"}, {"Distance = ", "27.0"}};
    const DetailLines current = {{"Back Power = ", "-2.50"}, {"Distance = ", "27.0"}};
    const DetailLines expected = {{"", "Pinned\tCurrent"},
                                  {"Back Power = ", "-4.07\t-2.50"},
                                  {"Distance = ", "27.0\t27.0"}};
    EXPECT_EQ(pinnedBesideCurrent(pinned, current), expected);
}

// Lines that only one of the states has (the exact orders of a job with
// exact tilt compensation) pair up by label, not by position.
TEST(PinDetails, PairLinesByLabelWhenTheStatesListDifferentLines)
{
    const DetailLines pinned = {{"Tilt = ", "8.0°"}, {"Exact Order = ", "-2.00"}, {"Imbalance = ", "0.5 BU"}};
    const DetailLines current = {{"Tilt = ", "10.0°"}, {"Imbalance = ", "0.0 BU"}};
    const DetailLines expected = {{"", "Pinned\tCurrent"},
                                  {"Tilt = ", "8.0°\t10.0°"},
                                  {"Imbalance = ", "0.5 BU\t0.0 BU"},
                                  {"Exact Order = ", "-2.00\t"}};
    EXPECT_EQ(pinnedBesideCurrent(pinned, current), expected);
}

// A lens section from its upper half: up the front edge from the lower rim,
// down the back edge, closed at the lower rim.
TEST(PinOutline, MirrorsTheUpperHalfIntoOneClosedLine)
{
    const QPolygonF front = {{0.0, 0.0}, {1.0, 1.0}};
    const QPolygonF back = {{3.0, 0.0}, {2.0, 1.0}};
    EXPECT_EQ(mirroredCurve(front), (QPolygonF{{1.0, -1.0}, {0.0, 0.0}, {0.0, 0.0}, {1.0, 1.0}}));
    EXPECT_EQ(mirroredOutline(front, back),
              (QPolygonF{{1.0, -1.0}, {0.0, 0.0}, {0.0, 0.0}, {1.0, 1.0}, {2.0, 1.0}, {3.0, 0.0}, {3.0, 0.0},
                         {2.0, -1.0}, {1.0, -1.0}}));
    EXPECT_TRUE(mirroredOutline({}, {}).isEmpty());
}

TEST(PlotPin, KeepsOneDrawingUntilCleared)
{
    PlotPin<std::vector<double>> pin;
    EXPECT_FALSE(pin.isSet());
    pin.set({1.0, 2.0}, {"+2.00 D"});
    pin.set({3.0}, {"+4.00 D"});
    ASSERT_TRUE(pin.isSet());
    EXPECT_EQ(pin.drawing(), std::vector<double>{3.0}) << "a new pin replaces the old one";
    EXPECT_EQ(pin.legend({"+2.00 D"}), "Pinned: +4.00 D");
    pin.clear();
    EXPECT_FALSE(pin.isSet());
}

// A 200 x 100 pixel surface, ten pixels a user unit, y upwards.
class PinDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface.setFixedSize(200, 100);
        surface.setScale(-10, 5, 10, -5);
        surface.clear();
    }
    int row(double y) const
    {
        return static_cast<int>(surface.toPixels(0, y).y() * surface.image().devicePixelRatio());
    }
    PlotSurface surface;
};

// A curve of many short steps must still show dashes: drawn piece by piece,
// each piece would start a new dash and the line would look solid.
TEST_F(PinDrawingTest, PinnedCurveOfShortStepsIsDashedAlongItsLength)
{
    QPolygonF curve;
    for (double x = -9.0; x <= 9.0; x += 0.1)
        curve << QPointF(x, 1.0);
    setPinnedPen(surface);
    surface.drawPolyline(curve);
    const double ratio = surface.image().devicePixelRatio();
    const auto [grey, white] = greyAndWhiteInRow(surface.image(), row(1.0), int(20 * ratio), int(180 * ratio));
    EXPECT_GT(grey, white) << "dashes are longer than the gaps";
    EXPECT_GT(white, 20) << "gaps between the dashes";
    EXPECT_EQ(surface.penColor(), kPinnedGrey);
}

TEST_F(PinDrawingTest, LegendShowsALineSampleAndItsText)
{
    surface.setPenColor(Qt::blue);
    drawPinLegend(surface, -9.0, 4.0, "Pinned: +4.00 D, Percival");
    const double ratio = surface.image().devicePixelRatio();
    const QImage& image = surface.image();
    // The sample runs from x = -9 for 18 pixels, half a text line down.
    const int sampleRow = static_cast<int>((surface.toPixels(-9, 4).y() + surface.fontMetrics().height() / 2.0) * ratio);
    EXPECT_GT(greyAndWhiteInRow(image, sampleRow, int(10 * ratio), int(28 * ratio)).first, 4);
    // The text follows it, in a darker grey.
    int text = 0;
    for (int y = 0; y < int(30 * ratio); ++y)
        for (int x = int(34 * ratio); x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            text += c != kWhite && c != kPinnedGrey && c.red() == c.blue();
        }
    EXPECT_GT(text, 20);
    EXPECT_EQ(surface.penColor(), QColor(Qt::blue)) << "the caller's pen comes back";
    EXPECT_EQ(surface.penStyle(), PenStyle::solid);
}

TEST(PinActions, AnswerTheirKeysAndSitOnThePlotsContextMenu)
{
    QWidget window;
    auto* plot = new PlotSurface(&window);
    auto* second = new PlotSurface(&window);
    auto* field = new QLineEdit("+2.00", &window);
    field->move(0, 120);
    int pins = 0;
    int clears = 0;
    const PinActions actions = addPinActions(window, {plot, second}, [&] { ++pins; }, [&] { ++clears; });
    EXPECT_EQ(actions.pin->text(), "Pin for Comparison");
    EXPECT_EQ(actions.clear->text(), "Clear Pin");
    for (PlotSurface* surface : {plot, second}) {
        EXPECT_EQ(surface->contextMenuPolicy(), Qt::ActionsContextMenu);
        EXPECT_EQ(surface->actions(), (QList<QAction*>{actions.pin, actions.clear}));
    }

    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(pins, 1);
    EXPECT_EQ(clears, 0);
    QTest::keyClick(plot, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clears, 1);

    // In a text field the keys pin too, and leave the text alone.
    field->setFocus();
    field->setCursorPosition(0);
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(pins, 2);
    EXPECT_EQ(field->text(), "+2.00");
}

}  // namespace
}  // namespace kavenda
