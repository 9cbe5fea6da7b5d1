// The switch to a folder set from the side panel's folder list (`FolderNameClick`).
#include "app/Folders.h"
#include "app/TFrmMain.h"
#include "maintenance/TDlgPasswd.h"
#include "mainwindow/TFrmMainLayout.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "store/TextFile.h"
#include "todo/QtTodoPanel.h"

namespace kal::app {

mainwindow::FolderSetAnswer TFrmMain::FolderNameClick(const std::string& name) {
  using mainwindow::FolderSetAnswer;
  // 1. The start-up password, when it is asked at start and one is registered.
  if (session_.settings.view.passwd && ports_.files.Exists(session_.program_folder + maintenance::kPasswordFileName) &&
      maintenance::AskPassword(ports_.files, ports_.dialogs, session_.program_folder, maintenance::kStartupLabel,
                               this) == maintenance::PasswordCheck::Refused)
    return FolderSetAnswer::Refused;
  // What the memo box and the ToDo panel hold is stored in the folders in use now.
  if (!MemDailyUpdate()) return FolderSetAnswer::Refused;
  if (todo::QtTodoPanel* panel = layout_->TodoPanel()) panel->ApplyPending();
  // 2 to 5. The set loaded and checked, its keys written and taken into the settings.
  FolderSetLoad load;
  try {
    load = SwitchFolderSet(ports_.files, ports_.dialogs, session_.program_folder, session_.settings_file,
                           session_.settings, name);
  } catch (const store::FileError& e) {
    ports_.dialogs.Error(e.what(), store::kFileErrorCaption);
    return FolderSetAnswer::Refused;
  }
  switch (load.status) {
    case FolderSetStatus::Missing: return FolderSetAnswer::Nothing;
    case FolderSetStatus::TooShort:
    case FolderSetStatus::MissingFolder: return FolderSetAnswer::Refused;
    case FolderSetStatus::Ok: break;
  }
  // 4 and 6. The folders and their file names; the category table (its ticks are the new
  // folder's), the grid's size, ToDo, schedules, memos and notes of the new folders.
  session_.folder_values = load.values;
  session_.folders = ResolveFolders(load.values, session_.program_folder);
  layout_->SetFolderSetInUse(name);
  layout_->SizeChange();
  FoldersApplied();
  setWindowTitle(title_ + QStringLiteral(" - ") + QString::fromStdString(name));
  return FolderSetAnswer::Switched;
}

}  // namespace kal::app
