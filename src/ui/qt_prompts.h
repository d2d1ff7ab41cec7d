#pragma once
// The operator's questions and messages as Qt dialogs, in the current language:
// Arabic boxes read right to left and carry Arabic button texts.

#include "core/prompts.h"

class QWidget;

class TQt_Prompts : public TPrompts
{
public:
    // Needs the application object: it teaches Qt the Arabic words of the box's
    // "Show Details..." button.
    TQt_Prompts();
    void Show_Message(TMessage_Kind kind, const QString& text, const QString& details = {}) override;
    void Show_Path_Message(TMessage_Kind kind, const QString& text, const QString& path) override;
    bool Ask_Yes_No(const QString& text, TMessage_Kind icon = TMessage_Kind::Warning,
                    TDefault_Button default_button = TDefault_Button::Affirmative) override;
    bool Ask_Ok_Cancel(const QString& text, TMessage_Kind icon = TMessage_Kind::Warning,
                       TDefault_Button default_button = TDefault_Button::Affirmative) override;
    bool Input_Box(const QString& title, const QString& prompt, QString& value) override;
    QString Open_File(const QString& title, const QString& filter) override;
    QString Save_File(const QString& title, const QString& filter, const QString& proposed_name) override;
    QString Pick_Folder(const QString& title) override;

private:
    static QWidget* Dialog_Parent();
    static void Follow_Language();
};
