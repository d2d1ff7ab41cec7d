#pragma once
// Test prompts: a script of expected questions and their answers. Every message and
// question is recorded; a question that the script does not expect fails the test.

#include "core/prompts.h"

#include <QQueue>
#include <QString>
#include <QStringList>

class TScripted_Prompts : public TPrompts
{
public:
    enum class TKind { Message, Yes_No, Ok_Cancel, Input, Open_File, Save_File, Pick_Folder };

    struct TAsked
    {
        TKind Kind;
        TMessage_Kind Icon;
        QString Text;   // message, question or input title
        QString Extra;  // input prompt line, the proposed value, or the path a message offers to copy
        // Questions: the button Enter presses.
        TDefault_Button Default = TDefault_Button::Affirmative;
        // Messages: the details shown apart from the text.
        QString Details = {};
    };

    // Answers, consumed in order by the questions of their kind.
    void Answer_Yes_No(bool yes) { Yes_No_Answers.enqueue(yes); }
    void Answer_Ok_Cancel(bool ok) { Ok_Cancel_Answers.enqueue(ok); }
    // `accepted` false answers Cancel.
    void Answer_Input(const QString& text, bool accepted = true) { Input_Answers.enqueue({text, accepted}); }
    void Answer_Path(const QString& path) { Path_Answers.enqueue(path); }

    QList<TAsked> Asked;
    // Questions that had no scripted answer; a test checks this stays empty.
    QStringList Unexpected;

    QStringList Messages() const;
    bool All_Answers_Used() const;

    void Show_Message(TMessage_Kind kind, const QString& text, const QString& details = {}) override;
    void Show_Path_Message(TMessage_Kind kind, const QString& text, const QString& path) override;
    bool Ask_Yes_No(const QString& text, TMessage_Kind icon, TDefault_Button default_button) override;
    bool Ask_Ok_Cancel(const QString& text, TMessage_Kind icon, TDefault_Button default_button) override;
    bool Input_Box(const QString& title, const QString& prompt, QString& value) override;
    QString Open_File(const QString& title, const QString& filter) override;
    QString Save_File(const QString& title, const QString& filter, const QString& proposed_name) override;
    QString Pick_Folder(const QString& title) override;

private:
    struct TInput_Answer
    {
        QString Text;
        bool Accepted;
    };
    QString Next_Path(TKind kind, const QString& title);

    QQueue<bool> Yes_No_Answers;
    QQueue<bool> Ok_Cancel_Answers;
    QQueue<TInput_Answer> Input_Answers;
    QQueue<QString> Path_Answers;
};
