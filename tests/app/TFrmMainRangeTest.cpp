// A range of days selected in the main calendar: Shift with a click or a cursor key extends it
// from the cell selected before, its cells take the SEL back colour, a plain click or move clears
// it, and the add command, Enter or a double click make a new multi-day schedule over it (refused
// in the yearly views for a range over three months).
// The month model first: its member `slots` must come before Qt's keyword macros.
#include "model/MonthModel.h"

#include "app/TFrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "mainwindow/QtCalendarGrid.h"
#include "mainwindow/TFrmMainLayout.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "schedule/TDlgSchInput.h"
#include "store/ScheduleFile.h"
#include "store/TextFile.h"
#include "support/FakeDialogs.h"
#include "support/FakeShell.h"
#include "support/QtMainWindowHelpers.h"
#include "support/QtTestHelpers.h"
#include "support/TempFolder.h"

namespace kal::app {
namespace {

using store::Date;
using store::MakeDate;

QString U(const char* s) { return QString::fromUtf8(s); }

class TFrmMainRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session = ReadSession(dir.path(), kDefaultFontName, files, clock.Now().date).session;
    files.MakeDirs(session.folders.data);
  }

  void Open(int mode) {
    session.settings.window.grid_mode = mode;
    w = std::make_unique<TFrmMain>(MainWindowPorts{dialogs, shell, files, clock}, session);
    test::ShowAndSettle(*w);
    grid = w->findChild<mainwindow::QtCalendarGrid*>(QStringLiteral("GrdSch"));
    ASSERT_NE(grid, nullptr);
    FocusGrid();
  }
  // The calendar takes the focus (a tip window of the offscreen platform may have taken it).
  void FocusGrid() {
    w->activateWindow();
    grid->setFocus();
    ASSERT_TRUE(test::WaitUntil([&] { return grid->hasFocus(); }, 1000));
  }

  QPoint CellPoint(const store::Date& date) const { return test::GridCellPoint(*grid, date); }
  void Click(const Date& date, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPointF p(CellPoint(date));
    QMouseEvent press(QEvent::MouseButtonPress, p, grid->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, mods);
    QApplication::sendEvent(grid, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, grid->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, mods);
    QApplication::sendEvent(grid, &release);
  }
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(grid, &press);
  }
  // The dates of the cells the grid's picture fills with the SEL back colour, in reading order.
  std::vector<Date> SelCells() const {
    std::vector<Date> out;
    const auto& picture = grid->Picture();
    const int sel = session.settings.color.sel.back;
    for (std::size_t r = 0; r < picture.cells.size(); ++r)
      for (std::size_t c = 0; c < picture.cells[r].size(); ++c)
        if (picture.cells[r][c].back_colour == sel) {
          EXPECT_TRUE(picture.dates[r][c].has_value());
          if (picture.dates[r][c]) out.push_back(*picture.dates[r][c]);
        }
    return out;
  }
  static std::vector<Date> Days(Date first, int count) {
    std::vector<Date> out;
    for (int i = 0; i < count; ++i) out.push_back(store::AddDays(first, i));
    return out;
  }

  // What the entry dialog showed when `gesture` opened it; `act` then closes it (Cancel without).
  struct SeenEntry {
    bool opened = false;
    QString caption;
    QDate from, to;
    bool multi_day = false;
    int span = 0;
  };
  SeenEntry EntryDialogOpenedBy(const std::function<void()>& gesture,
                                const std::function<void(schedule::TDlgSchInput*)>& act = {}) {
    SeenEntry seen;
    bool looked = false;
    QTimer::singleShot(0, [&] {
      test::WaitUntil([&] { return test::FindModal() != nullptr; }, 1000);
      looked = true;
      auto* dlg = qobject_cast<schedule::TDlgSchInput*>(test::FindModal());
      if (dlg == nullptr) return;
      seen.opened = true;
      seen.caption = dlg->windowTitle();
      seen.from = dlg->DtpSchFromDate->date();
      seen.to = dlg->DtpSchToDate->date();
      seen.multi_day = dlg->ChkExtendDay->isChecked();
      seen.span = dlg->SpnDay1->value();
      if (act)
        act(dlg);
      else
        dlg->BtnCancel->click();
    });
    gesture();
    // Without a dialog the look above runs only now; it must not outlive this call.
    test::WaitUntil([&] { return looked; }, 3000);
    return seen;
  }

  test::TempFolder dir;
  test::FakeDialogs dialogs;
  test::FakeShell shell;
  platform::PosixFileSystem files;
  platform::FixedClock clock{platform::LocalDateTime{MakeDate(2026, 12, 10), 9, 0, 0}};
  Session session;
  std::unique_ptr<TFrmMain> w;
  mainwindow::QtCalendarGrid* grid = nullptr;
};

TEST_F(TFrmMainRangeTest, ShiftClickMarksTheDaysFromTheSelectedCellAndAPlainClickClearsThem) {
  Open(4);
  EXPECT_TRUE(SelCells().empty());
  Click(MakeDate(2026, 12, 8));
  Click(MakeDate(2026, 12, 16), Qt::ShiftModifier);  // over a week row's end
  EXPECT_EQ(SelCells(), Days(MakeDate(2026, 12, 8), 9));
  EXPECT_EQ(w->Layout()->SelectedRange(), std::make_pair(MakeDate(2026, 12, 8), MakeDate(2026, 12, 16)));
  // Shift again: from the same anchor, now backwards.
  Click(MakeDate(2026, 12, 3), Qt::ShiftModifier);
  EXPECT_EQ(SelCells(), Days(MakeDate(2026, 12, 3), 6));
  EXPECT_EQ(w->SelectedDate(), MakeDate(2026, 12, 3));
  Click(MakeDate(2026, 12, 22));
  EXPECT_TRUE(SelCells().empty());
  EXPECT_FALSE(w->Layout()->SelectedRange().has_value());
  EXPECT_EQ(w->SelectedDate(), MakeDate(2026, 12, 22));
}

TEST_F(TFrmMainRangeTest, ShiftWithCursorKeysExtendsTheRangeAndAPlainMoveClearsIt) {
  Open(4);
  Click(MakeDate(2026, 12, 10));
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(SelCells(), Days(MakeDate(2026, 12, 10), 3));
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(SelCells(), Days(MakeDate(2026, 12, 10), 10));  // 10 to 19 December
  EXPECT_EQ(w->SelectedDate(), MakeDate(2026, 12, 19));
  Key(Qt::Key_Up, Qt::ShiftModifier);
  Key(Qt::Key_Up, Qt::ShiftModifier);  // above the anchor: the range runs backwards
  EXPECT_EQ(SelCells(), Days(MakeDate(2026, 12, 5), 6));
  Key(Qt::Key_Left);
  EXPECT_TRUE(SelCells().empty());
  EXPECT_EQ(w->SelectedDate(), MakeDate(2026, 12, 4));
  // The next Shift move starts from the cell the plain move selected.
  Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(SelCells(), Days(MakeDate(2026, 12, 3), 2));
}

TEST_F(TFrmMainRangeTest, TheAddCommandOpensAMultiDayScheduleOverABackwardRangeAndClearsIt) {
  Open(4);
  Click(MakeDate(2026, 12, 18));
  Click(MakeDate(2026, 12, 15), Qt::ShiftModifier);
  const SeenEntry seen = EntryDialogOpenedBy([&] { w->Action(QStringLiteral("MenSchAdd"))->trigger(); });
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.caption, U("スケジュールの追加"));
  EXPECT_TRUE(seen.multi_day);
  EXPECT_EQ(seen.from, QDate(2026, 12, 15));
  EXPECT_EQ(seen.to, QDate(2026, 12, 18));
  EXPECT_EQ(seen.span, 4);
  // After the dialog the range is gone: the command gives a one-day schedule again.
  EXPECT_TRUE(SelCells().empty());
  const SeenEntry next = EntryDialogOpenedBy([&] { w->Action(QStringLiteral("MenSchAdd"))->trigger(); });
  ASSERT_TRUE(next.opened);
  EXPECT_FALSE(next.multi_day);
  EXPECT_EQ(next.from, QDate(2026, 12, 15));
}

TEST_F(TFrmMainRangeTest, TheRightButtonKeepsTheRangeForThePopupsAddCommand) {
  Open(4);
  Click(MakeDate(2026, 12, 7));
  Click(MakeDate(2026, 12, 9), Qt::ShiftModifier);
  const QPointF p(CellPoint(MakeDate(2026, 12, 8)));
  QMouseEvent press(QEvent::MouseButtonPress, p, grid->mapToGlobal(p), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(grid, &press);
  std::unique_ptr<QMenu> menu(w->Layout()->BuildGridPopup(p.toPoint()));
  EXPECT_EQ(w->SelectedDate(), MakeDate(2026, 12, 8));
  EXPECT_EQ(SelCells(), Days(MakeDate(2026, 12, 7), 3));
  QAction* add = menu->findChild<QAction*>(QStringLiteral("PopSchAdd"));
  ASSERT_NE(add, nullptr);
  FocusGrid();
  const SeenEntry seen = EntryDialogOpenedBy([&] { add->trigger(); });
  ASSERT_TRUE(seen.opened);
  EXPECT_TRUE(seen.multi_day);
  EXPECT_EQ(seen.from, QDate(2026, 12, 7));
  EXPECT_EQ(seen.to, QDate(2026, 12, 9));
  EXPECT_TRUE(SelCells().empty());
}

TEST_F(TFrmMainRangeTest, EnterOverAForwardRangeOpensItAndWithoutTheFocusTheRangeIsNotUsed) {
  Open(4);
  Click(MakeDate(2026, 12, 29));
  Click(MakeDate(2027, 1, 2), Qt::ShiftModifier);  // into January's days of the last row
  const SeenEntry seen = EntryDialogOpenedBy([&] { Key(Qt::Key_Return); });
  ASSERT_TRUE(seen.opened);
  EXPECT_TRUE(seen.multi_day);
  EXPECT_EQ(seen.from, QDate(2026, 12, 29));
  EXPECT_EQ(seen.to, QDate(2027, 1, 2));
  EXPECT_EQ(seen.span, 5);

  EXPECT_TRUE(SelCells().empty());

  // A range while the calendar does not have the focus: the command opens a one-day schedule.
  Click(MakeDate(2026, 12, 1));
  Click(MakeDate(2026, 12, 3), Qt::ShiftModifier);
  ASSERT_EQ(SelCells(), Days(MakeDate(2026, 12, 1), 3));
  grid->clearFocus();
  ASSERT_FALSE(grid->hasFocus());
  const SeenEntry unfocused = EntryDialogOpenedBy([&] { w->Action(QStringLiteral("MenSchAdd"))->trigger(); });
  ASSERT_TRUE(unfocused.opened);
  EXPECT_FALSE(unfocused.multi_day);
  EXPECT_EQ(unfocused.from, QDate(2026, 12, 3));
}

TEST_F(TFrmMainRangeTest, StoringTheScheduleGivesABarOverTheRange) {
  Open(4);
  Click(MakeDate(2026, 12, 23));
  Click(MakeDate(2026, 12, 21), Qt::ShiftModifier);
  const SeenEntry seen = EntryDialogOpenedBy([&] { w->Action(QStringLiteral("MenSchAdd"))->trigger(); },
                                             [](schedule::TDlgSchInput* dlg) {
                                               dlg->CmbTitle->setEditText(QStringLiteral("出張"));
                                               dlg->BtnOk->click();
                                             });
  ASSERT_TRUE(seen.opened);
  EXPECT_TRUE(dialogs.shown.empty());
  const auto lines = store::LoadLines(files, store::MonthFilePath(session.folders.data, 2026, 12));
  ASSERT_EQ(lines.size(), 1u);
  const store::ScheduleFields f = store::ReadScheduleLine(lines[0]);
  EXPECT_EQ(f.day, 21);
  EXPECT_EQ(f.span, 3);
  EXPECT_EQ(f.title, "出張");
  // The calendar draws the bar on exactly those days, positions 1 to 3, and no range is left.
  EXPECT_TRUE(SelCells().empty());
  const auto& picture = grid->Picture();
  std::vector<std::pair<Date, int>> bars;
  for (std::size_t r = 0; r < picture.cells.size(); ++r)
    for (std::size_t c = 0; c < picture.cells[r].size(); ++c)
      for (const auto& line : picture.cells[r][c].lines)
        if (line.bar) {
          EXPECT_EQ(line.text, "出張");
          EXPECT_EQ(line.span, 3);
          bars.emplace_back(*picture.dates[r][c], line.position);
        }
  EXPECT_EQ(bars, (std::vector<std::pair<Date, int>>{
                      {MakeDate(2026, 12, 21), 1}, {MakeDate(2026, 12, 22), 2}, {MakeDate(2026, 12, 23), 3}}));
}

TEST_F(TFrmMainRangeTest, TheYearlyViewRefusesARangeOverThreeMonths) {
  Open(5);
  Click(MakeDate(2026, 1, 30));
  Click(MakeDate(2026, 3, 2), Qt::ShiftModifier);
  // 30 and 31 January, all of February and 1 and 2 March; February's missing days are no cells.
  std::vector<Date> expected = Days(MakeDate(2026, 1, 30), 32);
  EXPECT_EQ(SelCells(), expected);
  const SeenEntry refused = EntryDialogOpenedBy([&] { w->Action(QStringLiteral("MenSchAdd"))->trigger(); });
  EXPECT_FALSE(refused.opened);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "3ヶ月にまたがる期間は設定できません。");
  EXPECT_EQ(dialogs.shown[0].caption, "エラー");
  // A range into the next month only is taken.
  Click(MakeDate(2026, 2, 2), Qt::ShiftModifier);
  EXPECT_EQ(SelCells(), Days(MakeDate(2026, 1, 30), 4));
  FocusGrid();
  const SeenEntry taken = EntryDialogOpenedBy([&] { w->Action(QStringLiteral("MenSchAdd"))->trigger(); });
  ASSERT_TRUE(taken.opened);
  EXPECT_TRUE(taken.multi_day);
  EXPECT_EQ(taken.from, QDate(2026, 1, 30));
  EXPECT_EQ(taken.to, QDate(2026, 2, 2));
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace kal::app
