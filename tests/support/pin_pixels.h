#pragma once

#include "tests/support/fake_dialogs.h"
#include "ui/plot_pin.h"
#include "ui/plot_surface.h"

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QRectF>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kavenda {

// The image pixels under a box of the plot's user coordinates.
inline QRect imageBox(const PlotSurface& plot, const QRectF& userBox)
{
    const double ratio = plot.image().devicePixelRatio();
    return QRectF(plot.toPixels(userBox.left(), userBox.top()) * ratio,
                  plot.toPixels(userBox.right(), userBox.bottom()) * ratio)
        .normalized()
        .toAlignedRect()
        .intersected(plot.image().rect());
}

// Pixels of a colour within a box of the plot's user coordinates.
inline int pixelsIn(const PlotSurface& plot, const QRectF& userBox, const QColor& color)
{
    const QRect box = imageBox(plot, userBox);
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += plot.image().pixelColor(x, y) == color;
    return count;
}

// Pixels of the pin's legend text within a box of user coordinates: the
// text is a mid grey, and its anti-aliased edges are lighter neutral greys.
inline int legendTextIn(const PlotSurface& plot, const QRectF& userBox)
{
    const QRect box = imageBox(plot, userBox);
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = plot.image().pixelColor(x, y);
            count += c.red() == c.green() && c.green() == c.blue() && c.red() >= 110 && c.red() < 200;
        }
    return count;
}

// Pixels of the pinned grey anywhere on the plot.
inline int pinnedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == kPinnedGrey;
    return count;
}
inline int pinnedPixels(const PlotSurface& plot)
{
    return pinnedPixels(plot.image());
}

// Saves a plot with the window's Save button, the file dialog answered with
// a temporary file of that name, and reads the file back.
inline QImage saveWithButton(QAbstractButton& save, FakeDialogs& fake, const QString& fileName)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(fileName);
    fake.fileAnswers.push_back(path);
    save.click();
    return QImage(path);
}

// The user choosing a window action (menu entry or shortcut) by its caption.
inline void triggerAction(QWidget& window, const QString& caption)
{
    for (QAction* action : window.actions())
        if (action->text() == caption) {
            action->trigger();
            return;
        }
    ADD_FAILURE() << "no action " << caption.toStdString();
}

}  // namespace kavenda
