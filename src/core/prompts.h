#pragma once
// Everything that asks or tells the operator goes through this interface, so the
// store and the windows can be driven by tests and by the command line.

#include <QString>

enum class TMessage_Kind { Information, Warning, Error };

// The button that Enter presses. Questions that destroy data take the negative one
// (No, Cancel), so that a stray Enter deletes nothing.
enum class TDefault_Button { Affirmative, Negative };

class TPrompts
{
public:
    virtual ~TPrompts() = default;

    // A message box with one OK button. `details` (what a database or the system reported,
    // the statement) stay apart from the operator's sentence: a "Details" section of the
    // box, a details line on the command line.
    virtual void Show_Message(TMessage_Kind kind, const QString& text, const QString& details = {}) = 0;
    // A message naming a file or folder the operator has to find by hand (nothing here
    // could open it); `text` shows the path. A window box offers to copy `path`, so that
    // it can be pasted into a file manager rather than typed; elsewhere the text is enough.
    virtual void Show_Path_Message(TMessage_Kind kind, const QString& text, const QString& path)
    {
        Q_UNUSED(path);
        Show_Message(kind, text);
    }
    // Yes/No question; true for Yes.
    virtual bool Ask_Yes_No(const QString& text, TMessage_Kind icon = TMessage_Kind::Warning,
                            TDefault_Button default_button = TDefault_Button::Affirmative) = 0;
    // OK/Cancel question; true for OK.
    virtual bool Ask_Ok_Cancel(const QString& text, TMessage_Kind icon = TMessage_Kind::Warning,
                               TDefault_Button default_button = TDefault_Button::Affirmative) = 0;
    // One-line input box. `value` holds the proposed text and receives the answer.
    // Returns false when the operator cancelled; `value` is then left as proposed.
    virtual bool Input_Box(const QString& title, const QString& prompt, QString& value) = 0;
    // File and folder pickers; empty text when the operator cancelled.
    virtual QString Open_File(const QString& title, const QString& filter) = 0;
    virtual QString Save_File(const QString& title, const QString& filter, const QString& proposed_name) = 0;
    virtual QString Pick_Folder(const QString& title) = 0;
};
