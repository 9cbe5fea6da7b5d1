// The main window: menu bar, status bar and the central area that holds the calendar.
#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Startup.h"
#include "catalogues/Category.h"
#include "mainwindow/Clipboard.h"
#include "store/DateText.h"
#include "store/MemoFile.h"
#include "store/ScheduleFile.h"
#include "store/Settings.h"
#include "todo/TodoForm.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;

namespace kal::platform {
class Clock;
class Dialogs;
class FileSystem;
class Shell;
}  // namespace kal::platform

namespace kal::catalogues {
class CategoryIcons;
}
namespace kal::platform {
class Processes;
}
namespace kal::store {
struct TodoMark;
}
namespace kal::mainwindow {
enum class FolderSetAnswer;
struct LayoutHost;
class GridModel;
class MainLayout;
class MemoBox;
class NoteBook;
class QtMemoPanel;
class QtNotePanel;
}
namespace kal::platform {
class Processes;
class Sound;
}  // namespace kal::platform
namespace kal::reminders {
class Reminders;
}

namespace kal::import {
enum class ImportTarget;
}  // namespace kal::import

namespace kal::app {
struct TFrmMainTrayParts;
struct TFrmMainSyncParts;
}
namespace kal::platform {
class SecretStore;
}
namespace kal::sync {
class CalDavServer;
struct ServerAccount;
}

namespace kal::app {

// The window title when [Window] Title is empty.
inline constexpr const char* kDefaultTitle = "Kalendor";

// What the window needs of the rest of the program, handed in by the start-up code.
struct MainWindowPorts {
  platform::Dialogs& dialogs;
  platform::Shell& shell;
  platform::FileSystem& files;
  const platform::Clock& clock;
};

class TFrmMain : public QMainWindow {
  Q_OBJECT

 public:
  // The window owns the session of the start-up: the settings as read and the folders.
  TFrmMain(MainWindowPorts ports, Session session, QWidget* parent = nullptr);

  const Session& session() const { return session_; }
  // True from creation until the first show has finished.
  bool Initialising() const { return initialising_; }
  ~TFrmMain() override;

  // Called once, just after the window has been shown for the first time (the first-show work
  // of the start-up: side list, panels, initial-settings dialog on a first run).
  std::function<void()> on_first_show;
  // Called when the window is about to close (the exit-time save). The close always goes on.
  std::function<void()> on_close_query;

  // A menu item or menu by its component name ("MenExit", "MenView", ...); nullptr when unknown.
  QAction* Action(const QString& name) const;
  QMenu* Menu(const QString& name) const;

  // The area below the tool and navigation bars where the calendar and the panels go.
  QWidget* CentralArea() const { return central_; }

  // Status bar panels 0 (the text panel) and 1 (the panel the program draws itself).
  QLabel* StatusPanel(int index) const;

  // The regions, view modes and grids of the window.
  mainwindow::MainLayout* Layout() const { return layout_; }
  const catalogues::CategoryTable& Categories() const { return categories_; }
  const mainwindow::GridModel& Model() const { return *model_; }

  // The title from the settings (the folder-set switch appends " - " + the set's name).
  const QString& BaseTitle() const { return title_; }

  // "終了(&X)": closes the window through the normal close sequence.
  void MenExitClick();
  // "バージョン情報(&A)...": the about box.
  void MenVersionClick();
  // Maintenance: the backup dialog, the restore (after which the window closes without writing
  // anything of what it holds over the restored files) and the password registration.
  void MenBackupClick();
  void MenRestoreClick();
  void MenPasswordClick();
  // "Kalendor ヘルプ(&H)": the help file beside the program.
  void MenHelpClick();
  // "Webオンラインヘルプ(&W)".
  void MenWebHelpClick();
  // "スケジュール表の印刷(&P)" (`CalenderPrint`) and "印刷プレビュー(&V)" (`PrintPreview`) for the
  // view shown (TFrmMainPrint.cpp).
  void MenPrintClick();
  void MenPreviewClick();
  // "環境設定(&E)" (TFrmMainSetup.cpp): the settings dialog; after its OK the window takes the
  // settings over (SettingsApplied). In initial-settings mode (`first_run`) it is centred and
  // captioned "Version 5.71 初期設定". Returns whether OK was given.
  bool ShowDlgSetup(bool first_run = false);
  // Rereads the settings after the settings dialog's OK and brings every part of the window up to
  // them: title, folders, fonts and colours of the panels, categories, ToDo list, reminders, tray
  // icon and hot key, then reloads and redraws the calendar.
  void SettingsApplied();
  // `FolderNameClick` (TFrmMainFolder.cpp): the switch to the folder set `name`, when it is
  // ticked in the side panel's folder list. With [View] Passwd on and a password file, the
  // password is asked first ("起動パスワードの入力:"; Cancel refuses the switch). The memo box's
  // edit and the ToDo panel's pending ticks are stored in the folders in use. Then the set is
  // loaded, checked and its keys written to the settings file (SwitchFolderSet): a missing file
  // does nothing; a short set or a missing folder is refused. The window then takes the folders
  // over (categories, calendar, ToDo list, memos, notes, reminders) and its caption becomes the
  // title + " - " + the set's name.
  mainwindow::FolderSetAnswer FolderNameClick(const std::string& name);
  // Makes the first show of a first run (the stored version is not "5.71") open the initial
  // settings (the program's start-up does; a window made for a single command does not).
  void EnableInitialSettings();
  // Makes the window show the day's pop-up message (`PopupEdit`): after its first show (the
  // summary of today with [View] PopSch, then the ToDo warnings of [ToDo] Pop) and at the first
  // minute of every new day (the summary only). The program's start-up does; a window made for a
  // measuring run or a single command does not.
  void EnableStartupMessage() { popup_enabled_ = true; }
  // The day's pop-up message: the summary of today when [View] PopSch is on, then, with
  // `todo_warnings`, the ToDo list refilled and its start-up warnings; shown in an information
  // box captioned "Kalendor" when there is any text.
  void PopupEdit(bool todo_warnings);
  // The initial settings of a first run; false when they were cancelled: the window then closes
  // and the program ends.
  bool FirstRunSetup();

  // The selected date of the calendar: today (from the clock) when the window is created.
  const store::Date& SelectedDate() const { return selected_date_; }
  void SetSelectedDate(const store::Date& date);

  // Opens the schedule entry dialog for the selected date: mode 0 new, 1 change, 3 copy. Change
  // and copy take the selected schedule's line (without one they open as new); a new schedule
  // over a selected range of days (`range`: its first and last day) is multi-day, and the range
  // is cleared after the dialog. Returns true when schedules were stored; `on_schedules_changed`
  // has then been called. A new schedule from a half hour of the timeline takes its `times`
  // (start, end "hh:mm").
  bool ShowDlgSchInput(int mode, const std::optional<store::OldSchedule>& source = std::nullopt,
                       const std::optional<std::pair<store::Date, store::Date>>& range = std::nullopt,
                       const std::pair<std::string, std::string>& times = {});
  // "スケジュールの追加(&A)": with the timeline focused its half hours; with a range of days
  // selected in the focused calendar a multi-day schedule over it (in the yearly views a range
  // that ends more than one month after the month it starts in is refused).
  void DaySchAdd();
  // "スケジュールの訂正(&R)" and the copy command for a selected schedule line.
  void DaySchRep(const store::OldSchedule& source);
  void DaySchCopy(const store::OldSchedule& source);
  // The schedule list's edit (`LtvSchListUpdate`): a row's schedule in the entry dialog, or a new
  // schedule on the selected day when no row is chosen.
  void SchListEdit(const std::optional<std::string>& entry);
  // `ShowDlgHolidayInput`: mode 0 a new holiday or anniversary on the selected date, 1 the change
  // of the rule behind a holiday entry (a computed holiday is refused, "エラー"). The calendar is
  // rebuilt after OK. Returns whether the rule was stored.
  bool ShowDlgHolidayInput(int mode, const std::optional<std::string>& entry = std::nullopt);
  // A double click on the empty part of a day cell, or Enter on it.
  void CellDoubleClick();
  // The list and search dialog (`ShowDlgList`): kind 1 schedule .. 6 add-on, mode 1 list, 2
  // search, 3 export, opened on the selected date. When it changed data the calendar is rebuilt.
  void ShowDlgList(int kind, int mode);

  // Called after the entry dialog stored schedules: the calendar is rebuilt.
  std::function<void()> on_schedules_changed;

  // ---- Memos and notes (TFrmMainMemo.cpp) ----
  // `MemDailyUpdate`: saves an edited memo box. Every command that reads or writes memo files
  // (list, import, deletion, backup, clipboard) calls it first and stops when it answers false
  // (the failure has been shown); afterwards it calls MemoBoxReload (a reload of the calendar
  // does that too), so the box and the command never overwrite each other.
  bool MemDailyUpdate();
  void MemoBoxReload();
  // `ShowDlgMemo`: "メモの編集(&M)": the memo dialog, or the external editor when one is set;
  // `from_grid` for the grid's pop-up menu and the memo corner (always the day memo).
  void ShowDlgMemo(bool from_grid);
  // `NoteReplace`: "ノートの編集(&N)": the current note in the memo dialog or the external editor.
  void NoteReplace();
  // The memo-icon colour (1..5) of the selected day (`PopGrdMemoColorClick`).
  void MemoColourSet(int colour);
  // `PopGrdWeatherClick`: "天気情報の入力(&W)": the weather dialog for the selected day; the calendar
  // is redrawn after OK.
  void PopGrdWeatherClick();
  // `MemoDelete`: deletes the memo of the memo box's tab, or the memo `which` (the grid's
  // "削除(&D)" with no item picked deletes the selected day's), after the DelMsg question, with
  // the day's memo-icon colour, and reloads.
  void MemoDelete(std::optional<store::MemoId> which = std::nullopt);
  mainwindow::QtMemoPanel* MemoPanel() const { return memo_panel_; }
  mainwindow::QtNotePanel* NotePanel() const { return note_panel_; }
  // The process starter of the external editors (the POSIX one unless a test sets another).
  void SetProcesses(platform::Processes* processes) { processes_ = processes; }
  // ToDo (TFrmMainTodo.cpp). The entry dialog for a new item, or a change or copy of a record
  // (the panel's pending ticks are applied and saved first); returns true when items were stored.
  bool ShowDlgTodoInput(int kind, const std::optional<std::string>& record = std::nullopt,
                        std::optional<std::size_t> index = std::nullopt, std::optional<bool> shown_done = std::nullopt);
  // "スケジュールをToDoにコピー": the schedule of a day entry (its own month file and index).
  bool ScheduleToTodo(const std::string& entry);
  // "ToDoをスケジュールにコピー": the schedule entry dialog in mode 5 for a ToDo record.
  bool TodoToSchedule(const std::string& record);
  // The edit of a ToDo day entry (kind "8") of the day panel or a calendar cell.
  void TodoEntryEdit(const std::string& entry);
  // The reminders: the one-second timer `TimSch`, alarms, the time signal and add-ons. Other
  // parts of the window hook in through its signals DateChanged and MinutePassed.
  reminders::Reminders* ReminderHub() const { return reminders_; }
  // ---- Categories (TFrmMainCategory.cpp) ----
  // "分類の設定(&W)" and its tool button: the category dialog; after its OK the categories are
  // loaded again and the calendar and the ToDo list are refreshed.
  void MenCategoryClick();
  // "チェック済みの分類を表示(&X)", "未チェックの分類を表示(&Y)", "すべての分類を表示(&Z)" (modes 0, 1,
  // 2) and their tool buttons: the mode already active does nothing; another is written at once
  // to the settings file ([View] Catchk), the exclusive ticks and the tool buttons follow it, the
  // side panel's category list is disabled in mode 2 and the calendar is refreshed. A settings
  // file that cannot be written is reported and the mode stays.
  void CategoryViewClick(int mode);
  // "インポート(&I)": a file chosen for the target, shown in the import dialog; after an import
  // the categories and the calendar are reloaded (TFrmMainImport.cpp).
  void MenImportClick(import::ImportTarget target);

  // ---- Task tray, mini mode, hot key and status-bar marks (TFrmMainTray.cpp) ----
  // The start of the window, after TraySetup: shown; or with [Tray] TaskTray on and a
  // notification area (not on a first run) hidden in the tray as by "タスクトレイに格納(&K)", with
  // the first show's work that is not about the window on the screen done all the same (the
  // reminders' timer runs, so alarms come while it is hidden). Returns whether it was shown.
  bool StartWindow();
  // Adds the tray icon and its menu (`tray_available`: the desktop has a notification area;
  // without one the commands that would hide the window are disabled) and registers the hot key.
  void TraySetup(bool tray_available);
  bool TrayAvailable() const;
  // "タスクトレイに格納(&K)" (`TaskTraySet`): hides the window (minimises it without a tray).
  void TaskTraySet();
  // The tray click (`MainFormShow`): shows a hidden window, hides a shown one.
  void MainFormShow();
  // The hot key and a second start (`FormActive`).
  void FormActive();
  // `TrayHotKeySet`: (re-)registers the hot key of [Tray] TrayActKey and HotTrayAct, giving up
  // the one held before; with TrayActKey off none is held. Called at start and after the
  // settings change. A key that cannot be registered is reported once (a different key that
  // fails is reported again); the settings stay as they are.
  void TrayHotKeySet();
  // "ミニカレンダー(&N)" (`SmallSize`): switches mini mode.
  void SmallSize();
  bool MiniModeOn() const;
  // "ミニカレンダーのサイズを初期化".
  void MiniSizeResetClick();
  // The tray icon and tip for today (`IconTraySet`).
  void IconTraySet();
  QMenu* TrayMenu() const;
  // Status bar panel 1: the alarm mark (`pending`: today still has an alarm to come; `sound`:
  // alarm sounds are on) with the next alarm's text as its tip, and the time-signal mark.
  void SetAlarmMark(bool pending, bool sound, const QString& tip);
  void SetSignalMark(bool on, const QString& tip);
  // Both marks from today's alarm list, the time-signal setting and the clock (each refresh and
  // each minute).
  void StatusMarksUpdate();
  TFrmMainTrayParts& TrayParts() const { return *tray_; }

  // ---- The clipboard buffer (TFrmMainClipboard.cpp) ----
  const mainwindow::ClipBuffer& Clipboard() const { return clip_; }
  // Cut or copy of a day entry seen on `date` (nothing: the day's memo); false when nothing was
  // taken. With `to_desktop` its text goes to the desktop's clipboard too (not for a drag).
  bool ClipTake(const std::optional<std::string>& entry, const store::Date& date, bool cut, bool to_desktop = true);
  // `GrdPaste`: the buffer pasted on a day (and a half hour of the timeline), then the reload.
  void ClipPaste(const store::Date& date, std::optional<int> row);

  // ---- Calendar sync (TFrmMainSync.cpp) ----
  // "サーバーと同期(&Y)": one sync now, its progress and result in the status bar, a failure in a
  // message that names the server's answer. The automatic sync of every N minutes (the minute
  // engine's MinutePassed) runs the same with `automatic`: its failure goes to the status bar.
  void MenSyncClick();
  void SyncRun(bool automatic);
  // "同期の設定(&O)...": the sync settings page in a dialog of its own.
  void MenSyncSetupClick();
  // The secret service and the way to reach a server (tests hand in fakes; by default libsecret
  // and Qt Network).
  using SyncServerMaker = std::function<std::unique_ptr<sync::CalDavServer>(const sync::ServerAccount&)>;
  void SetSyncPorts(platform::SecretStore* secrets, SyncServerMaker make_server);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FormShow();
  void FormCloseQuery();
  void BuildMenu();
  void ImportMenuConnect();
  void BuildStatusBar();
  // The list commands of the menus and the tool bar (TFrmMainList.cpp).
  void ConnectListCommands();
  void CategoryLoad();
  void CategoryCommandsConnect();
  void CategoryViewTicks();
  void ModelReload(int mode, const store::Date& selected);
  // Brings every part of the window that reads the data folders up to session_.folders: the memo
  // box and the notes, the categories, the ToDo list, the reminders, the tray tip and the status
  // marks, then the calendar. The memo box's edit and the ToDo panel's pending ticks are stored in
  // the folders they were made in first.
  void FoldersApplied();
  void TodoAttach();
  void TodoCommand(const std::string& command, const std::optional<std::string>& entry);
  bool ShowTodoForm(todo::TodoForm form);
  const std::vector<store::TodoMark>* TodoMarks() const;
  void TodoExitState(store::ExitState& state) const;
  // The reminders' wiring (TFrmMainReminders.cpp).
  void RemindersCreate();
  void RemindersStart();
  void RemindersStop();
  void RemindersDestroy();
  void MenToolPopup();
  void GridMenuAddons(QMenu* menu, const store::Date& selected);
  void OpenPrintWindow(bool preview);
  void PlaceWindow();
  // The window's font: the desktop's with [Window] SystemFont, else the one SysFont names.
  void MainFontSet();
  void BuildMemoPanels();
  void ConnectMemoCommands();
  void GridPopupMemo(QMenu* menu);
  void MemoDaySelect(const store::Date& date);
  bool RunExternalEditor(const std::string& program, const std::string& path);
  store::WindowGeometry Geometry() const;
  store::WindowShowState ShowState() const;

  MainWindowPorts ports_;
  Session session_;
  bool restored_ = false;  // a restore replaced the data files: close without the exit-time writes
  bool initialising_ = true;
  store::WindowGeometry remembered_;  // the normal window as placed at start-up
  bool started_maximised_ = false;
  QString title_;
  QWidget* central_ = nullptr;
  QLabel* panels_[2] = {nullptr, nullptr};
  bool shown_once_ = false;
  bool popup_enabled_ = false;
  store::Date selected_date_{};
  catalogues::CategoryTable categories_;
  std::unique_ptr<catalogues::CategoryIcons> category_icons_;
  std::unique_ptr<mainwindow::GridModel> model_;
  mainwindow::MainLayout* layout_ = nullptr;
  std::unique_ptr<mainwindow::MemoBox> memo_box_;
  std::unique_ptr<mainwindow::NoteBook> note_book_;
  mainwindow::QtMemoPanel* memo_panel_ = nullptr;
  mainwindow::QtNotePanel* note_panel_ = nullptr;
  std::unique_ptr<platform::Processes> own_processes_;
  platform::Processes* processes_ = nullptr;
  std::unique_ptr<platform::Sound> sound_;
  reminders::Reminders* reminders_ = nullptr;
  store::Date alarms_date_{};  // the date the month model's alarm list belongs to
  std::unique_ptr<QPrinter> printer_;  // the printer chosen for printing, kept while the window lives

  std::unique_ptr<TFrmMainTrayParts> tray_;
  // The close button with CloseTray, the hot key registration failure and the selected-date
  // caption of mini mode (TFrmMainTray.cpp).
  bool TrayCloseEvent(QCloseEvent* event);
  void TrayExitState(store::ExitState& state);
  void SyncAttach();
  std::shared_ptr<TFrmMainSyncParts> sync_;
  void TraySelectedChanged();
  void GridPopupTray(QMenu* menu);

  void ClipboardAttach(mainwindow::LayoutHost& host);
  mainwindow::ClipPorts ClipboardPorts();
  std::pair<std::string, int> ClipLook(const store::Date& date, std::optional<int> row) const;
  mainwindow::ClipBuffer clip_;
};

}  // namespace kal::app
