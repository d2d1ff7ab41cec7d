#pragma once
// How the store answers the faces (the window's handlers, jaras-cli's commands). An
// engine failure travels as TDatabase_Error; anything else the operator is to be told --
// a refusal, a failure the store got past, a notice -- comes back as a value, and the
// face shows its text. So the store never opens a window of its own, and both faces
// tell the same sentence; the store still asks its questions through TPrompts.

#include "core/prompts.h"

#include <QList>
#include <QString>

// What an operation came to (`Kind`, the operation's own enum), with the operator's
// sentence when the store has one (`Text`, in the current language; empty when the face
// chooses its own or there is nothing to tell) and what the system reported (`Details`,
// never shown in place of `Text`).
template <typename TKind>
struct TStore_Result
{
    TKind Kind{};
    QString Text;
    QString Details;

    bool Is(TKind kind) const { return Kind == kind; }
    // Whether there is a sentence for the operator.
    bool Tells() const { return !Text.isEmpty(); }
};

// A sentence the face shows in a message box of this kind (or on the command line).
using TNotice = TStore_Result<TMessage_Kind>;
// Notices in the order the store met their causes.
using TNotices = QList<TNotice>;

inline void Show(TPrompts& prompts, const TNotice& notice)
{
    if (notice.Tells())
        prompts.Show_Message(notice.Kind, notice.Text, notice.Details);
}

inline void Show(TPrompts& prompts, const TNotices& notices)
{
    for (const TNotice& notice : notices)
        Show(prompts, notice);
}
