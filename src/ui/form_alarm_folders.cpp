// The data folder box: switching the current data folder, and importing, exporting,
// renaming and deleting data folders. The rules and the file work are the store's
// (data_folders.h); this file asks the operator and switches the window over.

#include "ui/form_alarm.h"

#include "ui/media_player_bar.h"
#include "ui/widget_progress.h"
#include "core/desktop.h"
#include "core/program_values.h"
#include "core/progress_indicator.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "store/data_folders.h"
#include "store/data_module.h"
#include "store/database_error.h"
#include "store/grid_columns.h"
#include "store/settings_file.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace {

// The window in which a long folder copy shows how far it got. The copy runs on the
// window thread, so each change is painted at once.
class TCopy_Progress_Dialog : public TProgress_Indicator
{
public:
    TCopy_Progress_Dialog(QWidget* parent, const QString& title)
        : Dialog(std::make_unique<QProgressDialog>(parent, Qt::Dialog))
    {
        Dialog->setObjectName(QStringLiteral("Form_CopyProgress"));
        Dialog->setWindowTitle(title);
        Dialog->setLayoutDirection(Is_Arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // The copy cannot be stopped half-way without leaving half a folder.
        Dialog->setCancelButton(nullptr);
        Dialog->setRange(0, 100);
        Dialog->setMinimumDuration(0);
        Dialog->setWindowModality(Qt::WindowModal);
        Dialog->setAutoClose(false);
        Dialog->setAutoReset(false);
        Dialog->show();
        Dialog->repaint();
    }
    void Set_Position(int percent) override
    {
        Dialog->setValue(percent);
        Dialog->repaint();
    }
    void Set_Caption(const QString& text) override
    {
        Dialog->setLabelText(text);
        Dialog->repaint();
    }

private:
    std::unique_ptr<QProgressDialog> Dialog;
};

}  // namespace

void TForm_Alarm::Connect_Folder_Handlers()
{
    // Choosing the folder that is already current switches over too, so the choice is
    // taken from every activation, not only from a change.
    connect(ComboBox_Data, &QComboBox::activated, this,
            [this] { Run_Reporting_Errors([this] { ComboBox_DataClick(); }); });
    Connect_Click(Button_DataImport, &TForm_Alarm::Button_DataImportClick);
    Connect_Click(Button_DataExport, &TForm_Alarm::Button_DataExportClick);
    Connect_Click(Button_DataRename, &TForm_Alarm::Button_DataRenameClick);
    Connect_Click(Button_DataDelete, &TForm_Alarm::Button_DataDeleteClick);
    Connect_Click(Button_DataBackup, &TForm_Alarm::Button_DataBackupClick);
    Connect_Click(Button_DataRestore, &TForm_Alarm::Button_DataRestoreClick);
}

void TForm_Alarm::Refill_Data_Folders(const QString& name)
{
    const QStringList folders = List_Data_Folders(Data_Root_Path);
    ComboBox_Data->clear();
    ComboBox_Data->addItems(folders);
    int index = -1;
    for (int i = 0; i < folders.size(); ++i) {
        if (folders.at(i).compare(name, Qt::CaseInsensitive) == 0)
            index = i;
    }
    ComboBox_Data->setCurrentIndex(index >= 0 ? index : (folders.isEmpty() ? -1 : 0));
}

void TForm_Alarm::Reopen_Store()
{
    // The store and the dialogs that hold it stay: the store reaches the data only through
    // the data module's queries, which now run on the new connection.
    Data_Module.Connect_Database();
    if (!db)
        throw TDatabase_Error(Lang_Text(QStringLiteral(u"لا يوجد اتصال بقاعدة البيانات."),
                                        QStringLiteral("There is no connection to the database.")));
    db->Query_Time = &Data_Module.Query_Time;
    // A change killed half-way in this folder is finished or undone before anything reads it.
    db->Recover_Stored_Files();
    // Each data folder keeps its own choice of list columns.
    const QVector<bool> shown = Grid_Column_Visibility(db->Read_GridColumns_State());
    for (int column = 0; column < shown.size(); ++column) {
        DBGrid1->setColumnHidden(column, !shown[column]);
        if (shown[column])
            DBGrid1->setColumnWidth(column, Grid_Columns()[column].Width);
    }
}

void TForm_Alarm::Switch_Over(bool save_settings)
{
    // A settings file that cannot be written does not keep the operator from the folder
    // chosen; only the next start opens the old one.
    if (save_settings)
        Run_Reporting_Errors([] { Save_Settings(Is_Arabic); });
    // A sound of the old folder playing in the list would otherwise keep its file open.
    MediaPlayer_Play->Stop();
    MediaPlayer_Play->Close();
    const QString previous_name = Previous_Folder_Name;
    try {
        Reopen_Store();
    } catch (const TDatabase_Error& error) {
        Prompts.Show_Message(TMessage_Kind::Error, error.Text, error.Details);
        // No store may work without a connection: back to the folder that worked.
        if (previous_name.isEmpty() || previous_name == Data_Folder_Name
            || !QFileInfo(Data_Root_Path + previous_name).isDir()) {
            End_After_Folder_Failure({}, {});
            return;
        }
        Data_Folder_Name = previous_name;
        Data_Folder_Path = Data_Root_Path + previous_name;
        Refill_Data_Folders(previous_name);
        Run_Reporting_Errors([] { Save_Settings(Is_Arabic); });
        try {
            Reopen_Store();
        } catch (const TDatabase_Error& again) {
            Prompts.Show_Message(TMessage_Kind::Error, again.Text, again.Details);
            End_After_Folder_Failure({}, {});
            return;
        }
    }
    Previous_Folder_Name = Data_Folder_Name;
    Form_Show();
}

void TForm_Alarm::End_After_Folder_Failure(const QString& text, const QString& remains)
{
    if (!text.isEmpty())
        Prompts.Show_Message(TMessage_Kind::Error, text, remains);
    Desktop.Open_Path(QDir::toNativeSeparators(Data_Root_Path));
    // The closing steps store the clock's address in the current folder's database: on
    // the old folder when it is still there, else nowhere.
    try {
        if (db && QFileInfo(Data_Folder_Path).isDir())
            Data_Module.Connect_Database();
    } catch (const TDatabase_Error&) {
    }
    if (!Data_Module.Is_Connected())
        db.reset();
    emit Program_Ended();
    close();
}

void TForm_Alarm::Copy_With_Progress(const QString& counted_tree,
                                     const std::function<void(TProgress_Indicator*)>& copy)
{
    Run_With_Progress(Count_Tree_Files(counted_tree),
                      Lang_Text(QStringLiteral(u"نسخ مجلد البيانات"), QStringLiteral("Copying the data folder")), copy);
}

void TForm_Alarm::Run_With_Progress(int files, const QString& title,
                                    const std::function<void(TProgress_Indicator*)>& work)
{
    std::unique_ptr<TCopy_Progress_Dialog> progress;
    if (files >= Copy_Progress_From_Files)
        progress = std::make_unique<TCopy_Progress_Dialog>(this, title);
    work(progress.get());
}

void TForm_Alarm::ComboBox_DataClick()
{
    const QString name = ComboBox_Data->currentText();
    if (ComboBox_Data->currentIndex() < 0 || name.isEmpty())
        return;
    // A running job's data folder must not change under it: the list goes back to it.
    if (Refused_While_Job_Runs()) {
        Refill_Data_Folders(Data_Folder_Name);
        return;
    }
    Previous_Folder_Name = Data_Folder_Name;
    Data_Folder_Name = name;
    Data_Folder_Path = Data_Root_Path + name;
    Switch_Over();
}

void TForm_Alarm::Button_DataImportClick()
{
    // An import ends in the new folder: not under a running job.
    if (Refused_While_Job_Runs())
        return;
    const QString source = Prompts.Pick_Folder(
        Lang_Text(QStringLiteral(u"اختر مجلد البيانات المراد استيراده"), QStringLiteral("Choose the data folder to import")));
    if (source.isEmpty())
        return;
    if (!Is_Valid_Data_Folder(source)) {
        Prompts.Show_Message(TMessage_Kind::Warning, Not_Data_Folder_Message());
        return;
    }
    QString name = QFileInfo(QDir::cleanPath(source)).fileName();
    if (!Ask_New_Folder_Name(name))
        return;
    TFolder_Result result = TFolder_Result::Failed;
    TCopy_Outcome failure;
    Copy_With_Progress(source, [&](TProgress_Indicator* progress) {
        result = Import_Data_Folder(Data_Root_Path, source, name, Desktop, progress, &failure);
    });
    if (result == TFolder_Result::Name_Taken) {
        Prompts.Show_Message(TMessage_Kind::Warning, Name_Taken_Message());
        return;
    }
    if (result != TFolder_Result::Done) {
        Prompts.Show_Message(TMessage_Kind::Error, Import_Failed_Message(name, failure));
        return;
    }
    Switch_To_New_Folder(name);
}

bool TForm_Alarm::Ask_New_Folder_Name(QString& name)
{
    // Cancel leaves the proposed name in place, and the work goes on under it.
    Prompts.Input_Box(Lang_Text(QStringLiteral(u"أدخل الوصف"), QStringLiteral("Enter a description")), QString(), name);
    if (!Accept_Folder_Name(name))
        return false;
    if (Data_Folder_Name_Taken(Data_Root_Path, name)) {
        Prompts.Show_Message(TMessage_Kind::Warning, Name_Taken_Message());
        return false;
    }
    return true;
}

bool TForm_Alarm::Accept_Folder_Name(const QString& name)
{
    const TFolder_Name_Refusal refusal = Folder_Name_Refusal(name);
    // An empty entry, or one that is no single folder name, stops without a word, as
    // Cancel does; a hidden name or the program's own is said, since the operator would
    // not guess why it is refused.
    if (refusal == TFolder_Name_Refusal::Hidden || refusal == TFolder_Name_Refusal::Reserved)
        Prompts.Show_Message(TMessage_Kind::Warning, Folder_Name_Refused_Message(name));
    return refusal == TFolder_Name_Refusal::None;
}

void TForm_Alarm::Switch_To_New_Folder(const QString& name)
{
    Previous_Folder_Name = Data_Folder_Name;
    Refill_Data_Folders(name);
    Data_Folder_Name = ComboBox_Data->currentText();
    Data_Folder_Path = Data_Root_Path + Data_Folder_Name;
    Switch_Over();
}

void TForm_Alarm::Button_DataExportClick()
{
    const QString destination = Prompts.Pick_Folder(
        Lang_Text(QStringLiteral(u"اختر المجلد المراد التصدير إليه"), QStringLiteral("Choose the folder to export to")));
    if (destination.isEmpty())
        return;
    TFolder_Result result = TFolder_Result::Failed;
    TCopy_Outcome failure;
    Copy_With_Progress(Data_Folder_Path, [&](TProgress_Indicator* progress) {
        result = Export_Data_Folder(Data_Folder_Path, destination, Prompts, Desktop, progress, &failure);
    });
    if (result == TFolder_Result::Inside_Source)
        Prompts.Show_Message(TMessage_Kind::Warning, Export_Inside_Source_Message(Data_Folder_Path));
    if (result == TFolder_Result::Failed)
        Prompts.Show_Message(TMessage_Kind::Error, Export_Failed_Message(Data_Folder_Path, destination, failure));
}

void TForm_Alarm::Button_DataRenameClick()
{
    if (Refused_While_Job_Runs())
        return;
    if (ComboBox_Data->count() > 0 && ComboBox_Data->currentIndex() < 0)
        ComboBox_Data->setCurrentIndex(0);
    const QString old_name = ComboBox_Data->currentText();
    if (old_name.isEmpty())
        return;
    QString new_name = old_name;
    Prompts.Input_Box(Lang_Text(QStringLiteral(u"إعادة التسمية"), QStringLiteral("Rename")), old_name + QLatin1Char('\r'),
                      new_name);
    // A name that would leave All_Data or name no folder is refused like an empty one.
    if (new_name == old_name || !Accept_Folder_Name(new_name))
        return;

    MediaPlayer_Play->Stop();
    MediaPlayer_Play->Close();
    Data_Module.Close_Database();
    // The settings are saved naming the new folder before the window goes on with it; when
    // they cannot be, the folder gets its old name back and the window stays on it.
    const TFolder_Outcome outcome = Rename_Data_Folder_Remembered(
        Data_Root_Path, old_name, new_name,
        [](const QString& renamed) {
            Data_Folder_Name = renamed;
            Data_Folder_Path = Data_Root_Path + renamed;
            Save_Settings(Is_Arabic);
        });
    const TFolder_Result result = outcome.Kind;
    if (result != TFolder_Result::Done && result != TFolder_Result::Undone
        && result != TFolder_Result::Not_Remembered) {
        End_After_Folder_Failure(Rename_Failed_Message(), outcome.Details);
        return;
    }
    if (result != TFolder_Result::Done)
        Prompts.Show_Message(TMessage_Kind::Error, outcome.Text, outcome.Details);
    Refill_Data_Folders(result == TFolder_Result::Undone ? old_name : new_name);
    Previous_Folder_Name.clear();
    Data_Folder_Name = ComboBox_Data->currentText();
    Data_Folder_Path = Data_Root_Path + Data_Folder_Name;
    Switch_Over(false);
}

void TForm_Alarm::Button_DataDeleteClick()
{
    if (Refused_While_Job_Runs())
        return;
    // The last data folder is never deleted; the window does not even ask.
    if (Is_Last_Data_Folder(Data_Root_Path))
        return;
    const QString name = ComboBox_Data->currentText();
    if (name.isEmpty())
        return;
    if (!Prompts.Ask_Yes_No(Delete_Folder_Question(name), TMessage_Kind::Warning, TDefault_Button::Negative))
        return;

    MediaPlayer_Play->Stop();
    MediaPlayer_Play->Close();
    Data_Module.Close_Database();
    const TFolder_Outcome outcome = Delete_Data_Folder(Data_Root_Path, name, Desktop);
    const TFolder_Result result = outcome.Kind;
    if (result == TFolder_Result::Failed || result == TFolder_Result::Bad_Name) {
        End_After_Folder_Failure(Delete_Failed_Message(), outcome.Details);
        return;
    }
    if (result == TFolder_Result::Last_Folder)
        Prompts.Show_Message(TMessage_Kind::Warning, Last_Folder_Message());
    if (result == TFolder_Result::Still_There || result == TFolder_Result::Last_Folder) {
        // Reported gone but still there, or the others were deleted meanwhile: the list
        // and the current folder stay, and the window goes on with its database rather
        // than with none.
        Run_Reporting_Errors([this] { Reopen_Store(); });
        if (!Data_Module.Is_Connected())
            End_After_Folder_Failure({}, {});
        return;
    }
    Refill_Data_Folders(QString());
    Previous_Folder_Name.clear();
    Data_Folder_Name = ComboBox_Data->currentText();
    Data_Folder_Path = Data_Root_Path + Data_Folder_Name;
    Switch_Over();
}
