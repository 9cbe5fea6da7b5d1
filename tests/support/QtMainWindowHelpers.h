// Helpers for the main window's tests: showing the window, and points of its calendar grid taken
// from what the grid shows now.
#pragma once

#include <QPoint>

#include "store/DateText.h"

namespace kal::app {
class TFrmMain;
}
namespace kal::mainwindow {
class QtCalendarGrid;
}

namespace kal::test {

// Shows the window at 1000 × 760 pixels and runs the event loop until its first show is done (a
// test failure when it is not).
void ShowAndSettle(app::TFrmMain& window);

// A point in the cell of `date`, a third in from its left and 20 pixels above its bottom: on a day
// with few items, the empty part of the cell. A test failure (and a null point) when the grid
// does not show the date.
QPoint GridCellPoint(const mainwindow::QtCalendarGrid& grid, const store::Date& date);

}  // namespace kal::test
