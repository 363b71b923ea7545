/*
 * Tests a plot surface that maps user coordinates, with y growing upwards, onto pixels and keeps
 * what it draws in an image that tests read back. Most tests use one 200 x 100 surface spanning x
 * from -10 to 10 and y from -5 to 5. They read results either through colorAt in user units or
 * through the image's own pixels, scaled by its device pixel ratio. drawOn and endDrawing send the
 * same calls to another image for a while. Two stacked surfaces check that a hidden one keeps only
 * its latest redraw and runs it when shown or read.
 */
#include "ui/plot_surface.h"

#include <QMouseEvent>
#include <cmath>
#include <functional>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace kavenda {
namespace {

// A 200 x 100 pixel surface showing x from -10 to 10 and y from -5 up to 5,
// so one user unit is ten pixels both ways and y grows upwards.
class PlotSurfaceTest : public ::testing::Test {
protected:
    // Whether anything is drawn within a pixel of a point, for outlines whose
    // exact pixel depends on how the rasteriser rounds.
    bool inkedNear(double x, double y) const
    {
        // The image may have a device pixel ratio above one, so the logical pixel from toPixels is
        // scaled to image pixels, and the one-pixel tolerance is scaled the same way: a ratio of
        // 1.5 gives a reach of 2, a 5 x 5 square.
        const double ratio = surface.image().devicePixelRatio();
        const QPoint centre = (surface.toPixels(x, y) * ratio).toPoint();
        const int reach = static_cast<int>(std::ceil(ratio));
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (surface.image().pixelColor(centre + QPoint(dx, dy)) != QColor(Qt::white))
                    return true;
        return false;
    }

    void SetUp() override
    {
        surface.setFixedSize(200, 100);
        // The arguments are left, top, right, bottom, so the top edge is y = 5; 20 units over 200
        // pixels makes ten pixels a unit.
        surface.setScale(-10, 5, 10, -5);
        surface.clear();
    }
    PlotSurface surface;
};

TEST_F(PlotSurfaceTest, MapsUserCoordinatesWithYUpwards)
{
    EXPECT_EQ(surface.toPixels(-10, 5), QPointF(0, 0));
    EXPECT_EQ(surface.toPixels(0, 0), QPointF(100, 50));
    // Worked: x = 5 gives (5 + 10) * 10 = 150, and y = -2.5 gives (5 - (-2.5)) * 10 = 75.
    EXPECT_EQ(surface.toPixels(5, -2.5), QPointF(150, 75));
    EXPECT_EQ(surface.toUser(QPointF(150, 75)), QPointF(5, -2.5));
}

TEST_F(PlotSurfaceTest, DrawsLinesInThePenColourAndKeepsThem)
{
    surface.setPenColor(QColor(155, 0, 0));
    surface.drawLine(-8, 2, 8, 2);
    EXPECT_EQ(surface.colorAt(0, 2), QColor(155, 0, 0));
    EXPECT_EQ(surface.colorAt(0, -2), QColor(Qt::white));
    // The step starts where the last line ended, (8, 2), and goes by (0, -4) to (8, -2), so (8, 0)
    // lies on it.
    surface.drawLineBy(0, -4);
    EXPECT_EQ(surface.colorAt(8, 0), QColor(155, 0, 0)) << "a relative step from the last point";
    surface.clear();
    EXPECT_EQ(surface.colorAt(0, 2), QColor(Qt::white));
}

TEST_F(PlotSurfaceTest, BoxesAreFilledInThePenColourOrWithTheFillColour)
{
    surface.setPenColor(QColor(117, 117, 255));
    surface.drawBox(-8, -4, -2, 4, true);
    EXPECT_EQ(surface.colorAt(-5, 0), QColor(117, 117, 255));

    surface.setPenColor(Qt::black);
    surface.setFillStyle(FillStyle::solid);
    surface.setFillColor(QColor(240, 240, 240));
    surface.drawBox(2, -4, 8, 4);
    EXPECT_EQ(surface.colorAt(5, 0), QColor(240, 240, 240));
    // 2.02 is a fifth of a pixel right of the edge at x = 2, so this reads the outline's pixel
    // rather than the fill.
    EXPECT_EQ(surface.colorAt(2.02, 0), QColor(Qt::black));

    surface.setFillStyle(FillStyle::transparent);
    surface.clear();
    // Corner (2, -4) with width 6 and height 8 is the same box as (2, -4) to (8, 4), so its right
    // edge is at x = 8.
    surface.drawBoxSized(2, -4, 6, 8);
    EXPECT_EQ(surface.colorAt(5, 0), QColor(Qt::white));
    EXPECT_EQ(surface.colorAt(8.02, 0), QColor(Qt::black));
}

TEST_F(PlotSurfaceTest, CircleRadiusIsInHorizontalUnitsAndStaysRound)
{
    // Stretch y by two: a radius of 2 horizontal units is 20 pixels both ways.
    surface.setScale(-10, 2.5, 10, -2.5);
    // With y from 2.5 to -2.5 over 100 pixels a vertical unit is 20 pixels; a radius of 2
    // horizontal units is also 20 pixels, which is one vertical unit, hence ink at y = ±1 and none
    // at y = 2.
    surface.setPenColor(Qt::black);
    surface.drawCircle(0, 0, 2);
    EXPECT_TRUE(inkedNear(2, 0));
    EXPECT_TRUE(inkedNear(0, 1));
    EXPECT_TRUE(inkedNear(0, -1));
    EXPECT_FALSE(inkedNear(0, 2)) << "not stretched with the vertical scale";
    EXPECT_FALSE(inkedNear(0, 0));
}

TEST_F(PlotSurfaceTest, ArcRunsCounterClockwiseFromTheStartAngle)
{
    surface.setPenColor(Qt::black);
    // Angles are radians: from 0 through pi/2 covers the quarter from the positive x axis up to
    // the positive y axis; (2.83, 2.83) is radius 4 at 45 degrees.
    surface.drawArc(0, 0, 4, 0.0, 3.14159265358979 / 2);
    EXPECT_TRUE(inkedNear(0, 4)) << "top quarter drawn";
    EXPECT_TRUE(inkedNear(2.83, 2.83));
    EXPECT_FALSE(inkedNear(0, -4)) << "bottom not drawn";
    EXPECT_FALSE(inkedNear(-4, 0));
}

TEST_F(PlotSurfaceTest, TextHangsBelowAndRightOfItsAnchor)
{
    surface.setPenColor(Qt::black);
    surface.drawText(0, 0, "WWW");
    // Width and height come back in user units, so they are multiplied by ten below to compare
    // with pixels; the extra pixel allows for antialiased edges.
    const double width = surface.textWidth("WWW");
    const double height = surface.textHeight("WWW");
    EXPECT_GT(width, 1.0);
    EXPECT_GT(height, 0.5);
    int inked = 0;
    const QImage& image = surface.image();
    const double ratio = image.devicePixelRatio();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                ++inked;
                // Dividing by the ratio turns image pixels back into logical ones; the anchor (0,
                // 0) is logical pixel (100, 50).
                EXPECT_GE(x / ratio, 100);
                EXPECT_GE(y / ratio, 50);
                EXPECT_LE(x / ratio, 100 + width * 10 + 1);
                EXPECT_LE(y / ratio, 50 + height * 10 + 1);
            }
    EXPECT_GT(inked, 10);
}

TEST_F(PlotSurfaceTest, PenStylesDashAndHide)
{
    surface.setPenStyle(PenStyle::dash);
    surface.drawLine(-10, 0, 10, 0);
    int inked = 0;
    // One sample per pixel column along y = 0: a solid line would ink all 200 and a hidden pen
    // none, so a dash lies strictly between.
    for (int x = 0; x < 200; ++x)
        inked += surface.colorAt(-10 + x / 10.0, 0) != QColor(Qt::white);
    EXPECT_GT(inked, 60);
    EXPECT_LT(inked, 190);

    surface.clear();
    surface.setPenStyle(PenStyle::transparent);
    surface.drawLine(-10, 0, 10, 0);
    EXPECT_EQ(surface.colorAt(0, 0), QColor(Qt::white));
}

TEST(PlotSurfaceShown, DrawingMadeBeforeTheFirstShowSurvivesIt)
{
    QWidget window;
    auto* surface = new PlotSurface(&window);
    surface->setGeometry(10, 10, 200, 100);
    surface->setScale(0, 10, 20, 0);
    surface->clear();
    // The box is drawn while the window has never been shown; showing it and processing its events
    // must not wipe the image.
    surface->drawBox(5, 5, 15, 8, true);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(surface->colorAt(10, 6), QColor(Qt::black));
}

TEST_F(PlotSurfaceTest, PicturePaintsStretchedOverTheSurface)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::blue);
    surface.paintPicture(picture);
    // The 2 x 1 picture stretched over 200 x 100 puts red on the left half and blue on the right;
    // the two points sit near opposite corners.
    EXPECT_EQ(surface.colorAt(-9, 4).red(), 255);
    EXPECT_EQ(surface.colorAt(9, -4).blue(), 255);
}

// A background of the image's own pixels is copied; one of another size is
// stretched as paintPicture() stretches it. Either way the drawing over it
// starts afresh.
TEST_F(PlotSurfaceTest, BackgroundCoversTheSurfaceInPlaceOfWhite)
{
    struct Background {
        const char* name;
        QSize size;
    };
    // The first row needs no scaling because its picture has the image's own pixel size; the
    // second is stretched from 2 x 1.
    for (const Background& row : {Background{"own pixels", surface.pixelSize()}, Background{"stretched", {2, 1}}}) {
        QImage picture(row.size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (int x = picture.width() / 2; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                picture.setPixelColor(x, y, Qt::blue);
        // This box lies in the red half; after clear(picture) the test expects red there, so
        // clearing with a background drops the earlier drawing.
        surface.drawBox(-6, -1, -4, 1, true);
        surface.clear(picture);
        // Smooth stretching may take a step off the full red.
        const auto red = [](const QColor& c) { return c.red() >= 250 && c.green() == 0 && c.blue() <= 5; };
        EXPECT_TRUE(red(surface.colorAt(-9, 4))) << row.name;
        EXPECT_TRUE(red(surface.colorAt(-5, 0))) << row.name << ": the box drawn before stayed";
        EXPECT_EQ(surface.colorAt(9, -4), QColor(Qt::blue)) << row.name;
    }
}

// One redraw with every kind of drawing call, in a changing pen.
void drawSampler(PlotSurface& surface)
{
    surface.clear();
    surface.setPenColor(QColor(0, 0, 155));
    surface.drawBox(-9, -4, -5, 4, true);
    surface.setPenWidth(2);
    surface.setPenStyle(PenStyle::dash);
    surface.drawLine(-10, -5, 10, 5);
    surface.setPenStyle(PenStyle::solid);
    surface.setFillStyle(FillStyle::solid);
    surface.setFillColor(QColor(240, 240, 240));
    surface.drawCircle(4, 0, 2);
    surface.setFillStyle(FillStyle::transparent);
    surface.drawArc(4, 0, 3, 0.0, 2.0);
    surface.setPenWidth(1);
    surface.setPenColor(QColor(155, 0, 0));
    surface.setPoint(0, -3);
    surface.setFontBold(true);
    surface.drawText(-4, 4, "Front (D)");
    surface.setFontBold(false);
}

TEST_F(PlotSurfaceTest, DrawsTheSameCallsOntoAnotherDevice)
{
    drawSampler(surface);
    const QImage screen = surface.image().copy();

    // Same size, format and ratio as the screen image, so the two renders can be compared pixel
    // for pixel.
    QImage device(screen.size(), screen.format());
    device.setDevicePixelRatio(screen.devicePixelRatio());
    // Between drawOn and endDrawing every call goes to the device, while the screen image keeps
    // its earlier content.
    surface.drawOn(device);
    drawSampler(surface);
    surface.endDrawing();
    EXPECT_EQ(device, screen);
    EXPECT_EQ(surface.image(), screen) << "the screen image stays as it was";

    surface.setPenColor(Qt::green);
    surface.drawLine(-10, 0, 10, 0);
    EXPECT_EQ(surface.colorAt(0, 0), QColor(Qt::green)) << "drawing goes back to the screen";
}

TEST_F(PlotSurfaceTest, SpreadsUserCoordinatesOverTheDevicesSize)
{
    // With the same user range, this device has 20 pixels a unit across and 30 down: x = 0 is
    // column 200, y = 0 is row 150 and y = 5 is row 0, so the box covers columns 200 to 399 and
    // rows 0 to 149.
    QImage device(400, 300, QImage::Format_RGB32);
    surface.drawOn(device);
    surface.clear();
    surface.drawBox(0, 0, 10, 5, true);
    surface.endDrawing();
    EXPECT_EQ(device.pixelColor(199, 149), QColor(Qt::white));
    EXPECT_EQ(device.pixelColor(200, 149), QColor(Qt::black));
    EXPECT_EQ(device.pixelColor(399, 0), QColor(Qt::black));
    EXPECT_EQ(device.pixelColor(200, 150), QColor(Qt::white));
}

TEST_F(PlotSurfaceTest, ReadingTheImageMidwayShowsTheRedrawSoFar)
{
    // A fresh fixture draws in black.
    surface.drawLine(-10, 2, 10, 2);
    EXPECT_EQ(surface.colorAt(0, 2), QColor(Qt::black));
    surface.setPenColor(QColor(155, 0, 0));
    surface.drawLine(-10, -2, 10, -2);
    EXPECT_EQ(surface.colorAt(0, -2), QColor(155, 0, 0));
    EXPECT_EQ(surface.colorAt(0, 2), QColor(Qt::black));
}

// Two plots in one place, as a window shows one of two charts: the hidden
// one draws only when it comes forward or is read.
class HiddenPlotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both plots take the same place in the window, like charts stacked in one spot; only the
        // one behind is hidden.
        for (PlotSurface* plot : {front, behind}) {
            plot->setGeometry(0, 0, 200, 100);
            plot->setScale(0, 10, 20, 0);
        }
        behind->hide();
    }
    // A redraw that counts its calls and fills the plot with `color`.
    std::function<void()> fill(PlotSurface& plot, QColor color)
    {
        // Counts each run in drawn; the second box, in the given colour, covers the whole 0..20 by
        // 0..10 range, so any point reads that colour.
        return [this, &plot, color] {
            ++drawn;
            plot.clear();
            plot.drawBox(0, 0, 20, 10, true);
            plot.setPenColor(color);
            plot.drawBox(0, 0, 20, 10, true);
        };
    }
    QWidget window;
    PlotSurface* front = new PlotSurface(&window);
    PlotSurface* behind = new PlotSurface(&window);
    int drawn = 0;
};

TEST_F(HiddenPlotTest, ShownPlotDrawsAtOnceEvenBeforeItsWindowIsShown)
{
    front->drawWhenSeen(fill(*front, Qt::blue));
    // The front plot is not hidden, only its unshown window, so the redraw runs at once.
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(front->colorAt(10, 5), QColor(Qt::blue));
}

TEST_F(HiddenPlotTest, HiddenPlotDrawsOnlyItsLastRedrawWhenRead)
{
    behind->drawWhenSeen(fill(*behind, Qt::red));
    // The green redraw replaces the red one unrun; reading with colorAt below runs it once.
    behind->drawWhenSeen(fill(*behind, Qt::green));
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(behind->colorAt(10, 5), QColor(Qt::green));
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(behind->image().pixelColor(100, 50), QColor(Qt::green));
    EXPECT_EQ(drawn, 1) << "a kept redraw runs once";
}

TEST_F(HiddenPlotTest, HiddenPlotDrawsWhenItComesForward)
{
    window.show();
    behind->drawWhenSeen(fill(*behind, Qt::red));
    EXPECT_EQ(drawn, 0);
    front->hide();
    // Showing the hidden plot runs its kept redraw before it is painted, which grab then captures.
    behind->show();
    EXPECT_EQ(drawn, 1);
    const QImage shown = behind->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.rect().center()), QColor(Qt::red));
}

TEST_F(HiddenPlotTest, DirectRedrawReplacesTheKeptOne)
{
    behind->drawWhenSeen(fill(*behind, Qt::red));
    // A direct redraw drops the kept red one, so reading afterwards runs nothing more and drawn
    // stays 1.
    fill(*behind, Qt::green)();
    EXPECT_EQ(behind->colorAt(10, 5), QColor(Qt::green));
    EXPECT_EQ(drawn, 1);
}

TEST_F(HiddenPlotTest, HiddenPlotDrawsOnAnotherDeviceAtOnceAndKeepsItsOwnRedraw)
{
    behind->drawWhenSeen(fill(*behind, Qt::red));
    QImage device(200, 100, QImage::Format_RGB32);
    behind->drawOn(device);
    // While drawing on the device the green redraw runs at once there (drawn 1); the red one stays
    // kept and runs when colorAt reads the screen image (drawn 2).
    behind->drawWhenSeen(fill(*behind, Qt::green));
    behind->endDrawing();
    EXPECT_EQ(device.pixelColor(100, 50), QColor(Qt::green));
    EXPECT_EQ(behind->colorAt(10, 5), QColor(Qt::red)) << "the screen image's redraw was kept";
    EXPECT_EQ(drawn, 2);
}

TEST_F(PlotSurfaceTest, MouseEventsArriveInUserCoordinates)
{
    QSignalSpy down(&surface, &PlotSurface::mouseDown);
    QSignalSpy move(&surface, &PlotSurface::mouseMove);
    // Worked: pixel (150, 25) is x = 150 / 10 - 10 = 5 and y = 5 - 25 / 10 = 2.5.
    QTest::mousePress(&surface, Qt::LeftButton, Qt::ShiftModifier, QPoint(150, 25));
    ASSERT_EQ(down.size(), 1);
    EXPECT_EQ(down[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_TRUE(down[0][1].value<Qt::KeyboardModifiers>() & Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(down[0][2].toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(down[0][3].toDouble(), 2.5);

    // The arguments reach the signal as buttons, modifiers, x, y; pixel (50, 75) maps to (-5,
    // -2.5), and the held left button comes through in the buttons.
    QMouseEvent moved(QEvent::MouseMove, QPointF(50, 75), QPointF(50, 75), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &moved);
    ASSERT_EQ(move.size(), 1);
    EXPECT_EQ(move[0][0].value<Qt::MouseButtons>(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(move[0][2].toDouble(), -5.0);
    EXPECT_DOUBLE_EQ(move[0][3].toDouble(), -2.5);
}

}  // namespace
}  // namespace kavenda
