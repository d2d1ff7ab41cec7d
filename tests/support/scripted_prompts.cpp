/*
 * Answers the program's questions from queues filled by the test. Each question is logged in Asked
 * before its answer is taken; if the queue is empty, it is also noted in Unexpected and gets false
 * or an empty path, so the code under test runs on. The three path dialogs share one queue, so
 * their answers must be queued in the order the dialogs appear.
 */
#include "scripted_prompts.h"

QStringList TScripted_Prompts::Messages() const
{
    QStringList texts;
    for (const TAsked& asked : Asked) {
        if (asked.Kind == TKind::Message)
            texts << asked.Text;
    }
    return texts;
}

bool TScripted_Prompts::All_Answers_Used() const
{
    // Only leftover answers count here; questions that lacked one show up in Unexpected alone.
    return Yes_No_Answers.isEmpty() && Ok_Cancel_Answers.isEmpty() && Input_Answers.isEmpty()
        && Path_Answers.isEmpty();
}

void TScripted_Prompts::Show_Message(TMessage_Kind kind, const QString& text, const QString& details)
{
    Asked.append({TKind::Message, kind, text, {}, TDefault_Button::Affirmative, details});
}

void TScripted_Prompts::Show_Path_Message(TMessage_Kind kind, const QString& text, const QString& path)
{
    Asked.append({TKind::Message, kind, text, path});
}

bool TScripted_Prompts::Ask_Yes_No(const QString& text, TMessage_Kind icon, TDefault_Button default_button)
{
    Asked.append({TKind::Yes_No, icon, text, {}, default_button});
    // The default button is recorded but never used as an answer: without a script the reply is No
    // even where Enter would mean Yes.
    if (Yes_No_Answers.isEmpty()) {
        Unexpected << QStringLiteral("Yes/No: ") + text;
        return false;
    }
    return Yes_No_Answers.dequeue();
}

bool TScripted_Prompts::Ask_Ok_Cancel(const QString& text, TMessage_Kind icon, TDefault_Button default_button)
{
    Asked.append({TKind::Ok_Cancel, icon, text, {}, default_button});
    if (Ok_Cancel_Answers.isEmpty()) {
        Unexpected << QStringLiteral("OK/Cancel: ") + text;
        return false;
    }
    return Ok_Cancel_Answers.dequeue();
}

bool TScripted_Prompts::Input_Box(const QString& title, const QString& prompt, QString& value)
{
    // Logged before value is overwritten: prompt "Name" with proposed value "A" gives "Name|A".
    Asked.append({TKind::Input, TMessage_Kind::Information, title, prompt + QLatin1Char('|') + value});
    if (Input_Answers.isEmpty()) {
        Unexpected << QStringLiteral("Input: ") + title;
        return false;
    }
    const TInput_Answer answer = Input_Answers.dequeue();
    // A scripted Cancel is used up as well, and leaves value as the caller proposed it.
    if (!answer.Accepted)
        return false;
    value = answer.Text;
    return true;
}

QString TScripted_Prompts::Next_Path(TKind kind, const QString& title)
{
    Asked.append({kind, TMessage_Kind::Information, title, {}});
    if (Path_Answers.isEmpty()) {
        Unexpected << QStringLiteral("Path: ") + title;
        return {};
    }
    // A queued empty path is returned like a missing answer, but adds nothing to Unexpected.
    return Path_Answers.dequeue();
}

QString TScripted_Prompts::Open_File(const QString& title, const QString&)
{
    return Next_Path(TKind::Open_File, title);
}

QString TScripted_Prompts::Save_File(const QString& title, const QString&, const QString&)
{
    return Next_Path(TKind::Save_File, title);
}

QString TScripted_Prompts::Pick_Folder(const QString& title)
{
    return Next_Path(TKind::Pick_Folder, title);
}
