// What the start-up benchmark reads from the client's output.
#pragma once

class QQuickWindow;

namespace lirafon {

// With LIRAFON_REPORT_FIRST_FRAME set: prints "first-frame" once the window has swapped the first
// frame that shows the splash's word-mark, and "blank-frame" for each frame it swapped before that
// one. Otherwise does nothing.
void reportFirstContentFrame(QQuickWindow& window);

} // namespace lirafon
