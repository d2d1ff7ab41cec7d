/*
 * Turns a failed file step into the operator's message, or into an empty string when no plain
 * reason fits. A failure to read the chosen file gets one fixed reason whatever its error number;
 * a failure on the Songs side is sorted by that number in Songs_Reason. An empty Lead carries "no
 * reason" from there to the caller.
 */
#include "store/stored_file_texts.h"

#include "core/texts.h"

#include <QDir>

#include <cerrno>

namespace {

struct TReason
{
    // An unfinished clause without closing punctuation, because the outcome clause is joined
    // straight onto it.
    QString Lead;
    QString Hint;
};

// Why the copy into Songs/ failed, or nothing for an error without a plain reason.
TReason Songs_Reason(int error)
{
    switch (error) {
    case ENOSPC:
    // A used-up quota reads as a full disk, since freeing space helps in both cases.
    case EDQUOT:
        return {Lang_Text(u"القرص الذي يحتوي الملفات الصوتية ممتلئ", u"The disk that holds the sound files is full"),
                Lang_Text(u"أفرغ بعض المساحة على هذا القرص، ثم حاول مرة أخرى.",
                          u"Free some space on this disk, then try again.")};
    case EFBIG:
        return {Lang_Text(u"الملف الصوتي أكبر من أن يتسع له القرص الذي يحتوي الملفات الصوتية",
                          u"The sound file is too large for the disk that holds the sound files"),
                Lang_Text(u"اختر ملفاً صوتياً أصغر، ثم حاول مرة أخرى.", u"Choose a smaller sound file, then try again.")};
    case EROFS:
        return {Lang_Text(u"القرص الذي يحتوي الملفات الصوتية للقراءة فقط",
                          u"The disk that holds the sound files is read-only"),
                Lang_Text(u"اجعل القرص قابلاً للكتابة (أو اطلب ذلك من مسؤول الجهاز)، ثم حاول مرة أخرى.",
                          u"Make the disk writable (or ask the computer's administrator to), then try again.")};
    case EACCES:
    case EPERM:
        return {Lang_Text(u"مجلد الملفات الصوتية لا يسمح بالتعديل", u"The folder of the sound files does not allow changes"),
                Lang_Text(u"اسمح بالتعديل على هذا المجلد (أو اطلب ذلك من مسؤول الجهاز)، ثم حاول مرة أخرى.",
                          u"Allow changes to this folder (or ask the computer's administrator to), then try again.")};
    case EIO:
        return {Lang_Text(u"أبلغ القرص الذي يحتوي الملفات الصوتية عن خطأ",
                          u"The disk that holds the sound files reported an error"),
                Lang_Text(u"افحص القرص (أو ذاكرة USB) ثم حاول مرة أخرى.",
                          u"Check the disk (or the USB stick), then try again.")};
    // Any other number, ENOENT for instance, leaves Lead empty, and the whole message with it.
    default:
        return {};
    }
}

}  // namespace

QString Sound_Not_Stored_Text(TSound_Change change, const TFile_Outcome& failure, const QString& songs,
                              const QString& sound)
{
    if (failure.Ok())
        return {};
    TReason reason;
    QString path;
    // Decided before the error number is looked at: EACCES or EIO can come from either side, and
    // Songs_Reason's sentences would blame the wrong place for a read failure.
    if (failure.In_Source) {
        reason = {Lang_Text(u"تعذرت قراءة الملف الصوتي المختار", u"The chosen sound file could not be read"),
                  Lang_Text(u"تأكد من أن الملف ما زال موجوداً ويمكن فتحه، ثم حاول مرة أخرى.",
                            u"Check that the file is still there and can be opened, then try again.")};
        path = sound;
    } else {
        reason = Songs_Reason(failure.Error);
        path = songs;
    }
    if (reason.Lead.isEmpty())
        return {};
    // Both variants begin with their own comma, so nothing is added between them and Lead.
    const QString outcome = change == TSound_Change::Add
                              ? Lang_Text(u"، ولذلك لم يُضف التنبيه", u", so the alarm was not added")
                              : Lang_Text(u"، ولذلك لم يُعدَّل التنبيه", u", so the alarm was not changed");
    // ENOSPC while adding gives "The disk that holds the sound files is full, so the alarm was not
    // added:", then the path on its own line, then the hint.
    return reason.Lead + outcome + QStringLiteral(":\n") + QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason.Hint;
}
