/*
 * Turns the schedule image into lines of decimal bytes and saves them as a file.
 */
#include "device/image_dump.h"

QByteArray Image_Dump_Text(const TByte_Buffer& image)
{
    QByteArray text;
    // Only full records are printed: 30 bytes give two lines.
    for (int record = 0; record + 12 <= image.size(); record += 12) {
        for (int i = 0; i < 12; ++i)
            text += QByteArray::number(int(std::uint8_t(image[record + i]))) + '\t';
        text += "\r\n";
    }
    return text;
}

TOutput_Outcome Write_Image_Dump(const QString& path, const TByte_Buffer& image)
{
    return Write_Whole_File(path, Image_Dump_Text(image));
}
