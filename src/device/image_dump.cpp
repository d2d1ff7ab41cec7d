#include "device/image_dump.h"

#include "core/texts.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QByteArray Image_Dump_Text(const TByte_Buffer& image)
{
    QByteArray text;
    for (int record = 0; record + 12 <= image.size(); record += 12) {
        for (int i = 0; i < 12; ++i)
            text += QByteArray::number(int(std::uint8_t(image[record + i]))) + '\t';
        text += "\r\n";
    }
    return text;
}

QString Write_Image_Dump(const QString& path, const TByte_Buffer& image)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const QByteArray text = Image_Dump_Text(image);
    // flush() before commit(): a commit whose buffered bytes fail to reach a full disk
    // reports success and leaves an empty file.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush() && file.commit())
        return {};
    const QString why = file.errorString();
    return why.isEmpty() ? Lang_Text(QStringLiteral(u"تعذرت الكتابة"), QStringLiteral("it cannot be written")) : why;
}
