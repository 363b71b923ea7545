#pragma once

#include <functional>

class QWidget;

namespace kavenda {

// Runs `then` once, after the window's first paint event has been delivered
// and the paint shown: it is queued behind the paint, so that the paint and
// its flush to the screen finish first. For timing start-up to the moment a
// window appears.
void afterFirstPaint(QWidget& window, std::function<void()> then);

}  // namespace kavenda
