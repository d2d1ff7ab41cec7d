#pragma once
// Prompts of the command line: there is nobody to click, so messages go to stderr and
// every question is answered by --yes (Yes/OK) or its absence (No/Cancel). The question
// and the answer taken are printed, so a declined run says what it declined.

#include "core/prompts.h"

class QTextStream;

class TCli_Prompts : public TPrompts
{
public:
    TCli_Prompts(QTextStream& err, bool answer_yes);

    // The sentence, then the details on one line of their own after "Details: ".
    void Show_Message(TMessage_Kind kind, const QString& text, const QString& details = {}) override;
    bool Ask_Yes_No(const QString& text, TMessage_Kind icon = TMessage_Kind::Warning,
                    TDefault_Button default_button = TDefault_Button::Affirmative) override;
    bool Ask_Ok_Cancel(const QString& text, TMessage_Kind icon = TMessage_Kind::Warning,
                       TDefault_Button default_button = TDefault_Button::Affirmative) override;
    // Typing is not possible here: always Cancel.
    bool Input_Box(const QString& title, const QString& prompt, QString& value) override;
    // Nothing to pick from: always the empty answer of a cancelled picker.
    QString Open_File(const QString& title, const QString& filter) override;
    QString Save_File(const QString& title, const QString& filter, const QString& proposed_name) override;
    QString Pick_Folder(const QString& title) override;

private:
    void Write(const QString& text);

    QTextStream& Err;
    bool Answer_Yes;
};
