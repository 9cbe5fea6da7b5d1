// The main window's category commands: the category dialog and the three category view modes.
#include <QAction>
#include <QDialog>

#include "app/TFrmMain.h"
#include "catalogues/CategoryView.h"
#include "catalogues/TDlgCatSet.h"
#include "mainwindow/TFrmMainLayout.h"
#include "platform/Dialogs.h"
#include "store/TextFile.h"
#include "todo/QtTodoPanel.h"

namespace kal::app {

void TFrmMain::CategoryCommandsConnect() {
  QAction* setup = Action(QStringLiteral("MenCategory"));
  setup->setEnabled(true);
  connect(setup, &QAction::triggered, this, &TFrmMain::MenCategoryClick);
  for (int mode = 0; mode < 3; ++mode) {
    QAction* item = Action(QString::fromUtf8(catalogues::kCategoryViewMenuNames[mode]));
    item->setEnabled(true);
    connect(item, &QAction::triggered, this, [this, mode] { CategoryViewClick(mode); });
  }
  // The stored mode is ticked from the start.
  CategoryViewTicks();
}

// One of the three items is ticked: the mode held.
void TFrmMain::CategoryViewTicks() {
  for (int mode = 0; mode < 3; ++mode) {
    Action(QString::fromUtf8(catalogues::kCategoryViewMenuNames[mode]))
        ->setChecked(mode == session_.settings.view.catchk);
  }
}

void TFrmMain::MenCategoryClick() {
  try {
    catalogues::TDlgCatSet dialog(ports_.files, ports_.dialogs, session_.folders.category, this);
    if (dialog.exec() != QDialog::Accepted) return;
  } catch (const store::FileError& e) {
    ports_.dialogs.Error(e.what(), store::kFileErrorCaption);
    return;
  }
  // The table, its icons and the side panel's list again; the calendar is rebuilt with them.
  CategoryLoad();
  // The ToDo list takes the new category colours.
  if (todo::QtTodoPanel* panel = layout_->TodoPanel()) panel->Refill();
}

void TFrmMain::CategoryViewClick(int mode) {
  bool changed = false;
  try {
    changed = catalogues::CategoryViewSet(ports_.files, session_.settings_file, session_.settings, mode);
  } catch (const store::FileError& e) {
    ports_.dialogs.Error(e.what(), store::kFileErrorCaption);
  }
  // The ticks follow the mode held (after a failed write, the mode that stays).
  CategoryViewTicks();
  if (changed) layout_->CategoryViewChanged();
}

}  // namespace kal::app
