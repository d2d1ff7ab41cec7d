// Sound preview on the main window: choosing and measuring a sound for the editor,
// playing the list's alarm and pausing it, and starting the outside audio editor.

#include "ui/form_alarm.h"

#include "ui/media_player_bar.h"
#include "core/desktop.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "sound/sound_description.h"

#include <QAction>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTableView>

namespace {

QString Play_Failure_Text()
{
    return Lang_Text(QStringLiteral(u"لا يمكن تشغيل الملف ... قد تكون صيغة الملف غير مدعومة"),
                     QStringLiteral("File can not be played ... file extension not supported"));
}

// The audio editor expected in its own folder beside the program.
QString Bundled_Audio_Editor(const QString& program_folder)
{
#ifdef Q_OS_WIN
    return program_folder + QStringLiteral("/Audacity/audacity.exe");
#else
    return program_folder + QStringLiteral("/Audacity/audacity");
#endif
}

bool Same_File(const QString& first, const QString& second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    // Links and spellings such as "dir/../Songs" name the same file; the canonical path
    // sees through them, but only for a file that exists.
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return a.absoluteFilePath() == b.absoluteFilePath();
}

}  // namespace

void TForm_Alarm::Connect_Sound_Handlers()
{
    const auto reporting = [this](void (TForm_Alarm::*handler)()) {
        return [this, handler] { Run_Reporting_Errors([this, handler] { (this->*handler)(); }); };
    };
    Connect_Signal(Alarm_Editor, &TAlarm_Editor::Browse_Clicked, &TForm_Alarm::Button_BrowseClick);
    connect(Alarm_Editor, &TAlarm_Editor::Edit_Sound_Clicked, this, reporting(&TForm_Alarm::SpeedButton1Click));
    connect(N_Play, &QAction::triggered, this, reporting(&TForm_Alarm::N_PlayClick));
    connect(N_Stop, &QAction::triggered, this, reporting(&TForm_Alarm::N_StopClick));
    connect(DBGrid1, &QTableView::doubleClicked, this, reporting(&TForm_Alarm::N_PlayClick));
    // A file that opened well may still fail once it plays; the player says so later.
    for (TMedia_Player_Bar* player : {MediaPlayer_Play, Alarm_Editor->Player()})
        connect(player, &TMedia_Player_Bar::Play_Failed, this,
                [this] { Prompts.Show_Message(TMessage_Kind::Error, Play_Failure_Text()); });
}

void TForm_Alarm::Button_BrowseClick()
{
    const QString path =
        Prompts.Open_File(Lang_Text(QStringLiteral(u"فتح"), QStringLiteral("Open")), QStringLiteral("MP3|*.mp3|WMA|*.wma"));
    if (path.isEmpty())
        return;
    // A name typed into the dialog can get past its filter.
    if (!Is_Sound_File_Name(path)) {
        Prompts.Show_Message(TMessage_Kind::Warning, Not_A_Sound_File_Text(path));
        return;
    }
    Replace_File = true;
    Alarm_Editor->Set_Sound_File(path);
    Alarm_Editor->Set_Sound_Duration(Get_Sound_Length(path));
    Alarm_Editor->Set_Description(Sound_Description(path));
    Alarm_Editor->Focus_Description();
}

int TForm_Alarm::Get_Sound_Length(const QString& path)
{
    const QString failure = Lang_Text(QStringLiteral(u"صيغة الملف غير مدعومة ...لا يمكن تشغيله داخلياً من خلال البرنامج"),
                                      QStringLiteral("File type not supported."));
    if (path.isEmpty())
        return 0;
    TMedia_Player_Bar* player = Alarm_Editor->Player();
    if (!player->Open(path)) {
        Prompts.Show_Message(TMessage_Kind::Error, failure);
        return 0;
    }
    return int(player->Length_Ms());
}

void TForm_Alarm::Play_Sound(const QString& path)
{
    if (path.isEmpty())
        return;
    if (!MediaPlayer_Play->Open(path) || !MediaPlayer_Play->Play())
        Prompts.Show_Message(TMessage_Kind::Error, Play_Failure_Text());
}

void TForm_Alarm::N_PlayClick()
{
    if (db)
        Play_Sound(db->Sound_File());
}

void TForm_Alarm::N_StopClick()
{
    switch (MediaPlayer_Play->Mode()) {
    case TPlayer_Mode::Playing:
        MediaPlayer_Play->Pause();
        break;
    case TPlayer_Mode::Paused:
        MediaPlayer_Play->Resume();
        break;
    case TPlayer_Mode::Not_Open:
    case TPlayer_Mode::Stopped:
        break;
    }
}

void TForm_Alarm::SpeedButton1Click()
{
    // On systems where the editor is installed rather than carried beside the program,
    // the one on the PATH does as well.
    QString editor = Bundled_Audio_Editor(Program_Folder);
    const QFileInfo bundled(editor);
    if (!bundled.isFile() || !bundled.isExecutable())
        editor = QStandardPaths::findExecutable(QStringLiteral("audacity"));
    if (!editor.isEmpty())
        Desktop.Start_Program(editor, {});
}

void TForm_Alarm::Release_Sound_File(const QString& path)
{
    if (path.isEmpty() || MediaPlayer_Play->Mode() == TPlayer_Mode::Not_Open)
        return;
    if (Same_File(MediaPlayer_Play->File_Name(), path)) {
        MediaPlayer_Play->Stop();
        MediaPlayer_Play->Close();
    }
}
