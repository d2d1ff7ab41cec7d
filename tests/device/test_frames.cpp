// Every frame and reply byte for byte, the checksum, and the data frame split.

#include "device/frames.h"
#include "device/image_dump.h"

#include <QtTest>

namespace {
// Checks the device frame builders and readers against bytes worked out by hand. Bytes turns plain
// integers into a buffer, and the tests compare it with whole frames or with slices cut at fixed
// offsets, so a change of layout shows up as a shifted slice. Where a slice leaves the two closing
// check bytes out, Has_Valid_CRC mostly covers them instead. The tests share no state and can run
// in any order.
TByte_Buffer Bytes(std::initializer_list<int> values)
{
    TByte_Buffer buffer;
    // The cast lets rows list bytes above 127 as plain numbers, whether char is signed or not.
    for (int value : values)
        buffer.append(char(value));
    return buffer;
}
}  // namespace

class TTest_Frames : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with Worked_Frames by the _data suffix and runs that once per row; column
    // names and types must match its QFETCH lines.
    void Worked_Frames_data()
    {
        QTest::addColumn<TByte_Buffer>("frame");
        QTest::addColumn<TByte_Buffer>("bytes");
        QTest::newRow("inquiry") << Inquiry_Frame(0) << Bytes({41, 0, 170, 1, 255, 255, 1, 131, 249});
        QTest::newRow("inquiry reply") << Inquiry_Reply(0) << Bytes({41, 0, 170, 1, 255, 255, 1, 131, 249});
        QTest::newRow("confirmation") << Confirmation_Frame(0) << Bytes({41, 0, 221, 1, 255, 255, 1, 249, 171});
        QTest::newRow("settings reply") << Settings_Reply(0) << Bytes({41, 0, 187, 1, 255, 255, 1, 45, 242});
        QTest::newRow("data reply 1") << Data_Reply(0, 1) << Bytes({41, 0, 204, 1, 0, 1, 1, 168, 13});
        QTest::newRow("status request") << Status_Request_Frame(0) << Bytes({41, 0, 153, 1, 1, 255, 255, 255, 170, 174});
        QTest::newRow("date-time reply") << Date_Time_Reply(0) << Bytes({41, 0, 153, 4, 1, 255, 255, 255, 137, 249});
    }

    void Worked_Frames()
    {
        QFETCH(TByte_Buffer, frame);
        QFETCH(TByte_Buffer, bytes);
        QCOMPARE(frame, bytes);
    }

    void Checksum()
    {
        // The customary CRC check string; 0x31C3 is its value for the XMODEM variant, which starts
        // from zero, hence the zero for an empty buffer below.
        QCOMPARE(Compute_CRC(TByte_Buffer("123456789")).High, std::uint8_t(0x31));
        QCOMPARE(Compute_CRC(TByte_Buffer("123456789")).Low, std::uint8_t(0xC3));
        QCOMPARE(Compute_CRC(TByte_Buffer()).High, std::uint8_t(0));
        QVERIFY(Has_Valid_CRC(Settings_Reply(3)));
        TByte_Buffer flipped = Settings_Reply(3);
        // One flipped bit, 255 to 254, must already break the check.
        flipped[4] = char(flipped[4] ^ 1);
        QVERIFY(!Has_Valid_CRC(flipped));
        TByte_Buffer copy;
        Copy_With_CRC(copy, TByte_Buffer("123456789"));
        QCOMPARE(copy, TByte_Buffer("123456789\x31\xC3"));
    }

    void Settings_Frame_Fields()
    {
        // Each count goes out as a byte length, 12 per alarm, high byte first from offset 6. 5461
        // is the largest count that fits: 65532 is 255, 252, while 5462 would need 65544. The
        // delay 259 keeps only 259 - 256 = 3.
        const TByte_Buffer frame = Settings_Frame(7, {30, 0, 1, 0, 0, 0, 5461}, 259, 2);
        QCOMPARE(frame.size(), 24);
        QCOMPARE(frame.left(8), Bytes({41, 7, 187, 16, 255, 255, 1, 104}));  // 30 alarms: 360 bytes
        QCOMPARE(frame.mid(10, 2), Bytes({0, 12}));
        QCOMPARE(frame.mid(18, 2), Bytes({255, 252}));
        QCOMPARE(frame.mid(20, 2), Bytes({3, 2}));  // delay's low eight bits, highest table order
        QVERIFY(Has_Valid_CRC(frame));
    }

    void Data_Frames_Split_And_Fill_data()
    {
        QTest::addColumn<int>("image_length");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("filled_in_last");
        QTest::newRow("empty image: one frame of 255") << 0 << 1 << 128;
        // Two full frames carry 256 bytes, the third the other 44, so 84 of its 128 are filling.
        QTest::newRow("300 bytes") << 300 << 3 << 84;
        QTest::newRow("384 bytes, no filling") << 384 << 3 << 0;
    }

    void Data_Frames_Split_And_Fill()
    {
        QFETCH(int, image_length);
        QFETCH(int, frames);
        QFETCH(int, filled_in_last);
        TByte_Buffer image;
        // Values stop at 199, so image bytes can't be mistaken for the 0xFF filling.
        for (int i = 0; i < image_length; ++i)
            image.append(char(i % 200));
        QCOMPARE(Data_Frame_Count(image_length), frames);
        const TByte_Buffer last = Data_Frame(0, image, frames);
        // Six header bytes, 128 of data and two check bytes, however little image is left.
        QCOMPARE(last.size(), 136);
        QCOMPARE(last.left(6), Bytes({41, 0, 204, 0, 0, frames}));
        const int carried = 128 - filled_in_last;
        QCOMPARE(last.mid(6, carried), image.mid(128 * (frames - 1), carried));
        QCOMPARE(last.mid(6 + carried, filled_in_last), TByte_Buffer(filled_in_last, char(0xFF)));
        QVERIFY(Has_Valid_CRC(last));
        // Frame 300 lies past the end of these images, yet its number is still written high byte
        // first: 256 + 44.
        QCOMPARE(Data_Frame(0, image, 300).mid(4, 2), Bytes({1, 44}));
        QCOMPARE(Data_Reply(0, 300).mid(4, 2), Bytes({1, 44}));
    }

    void Replies_That_Differ_Fail()
    {
        TByte_Buffer wrong = Inquiry_Reply(0);
        wrong[6] = char(2);
        QVERIFY(!Same_Frame(Inquiry_Reply(0), wrong));
        QVERIFY(!Same_Frame(Inquiry_Reply(0), Inquiry_Reply(0).left(8)));
        // An inquiry is answered by the same bytes, so the comparison can't tell the two apart.
        QVERIFY(Same_Frame(Inquiry_Reply(0), Inquiry_Frame(0)));
    }

    void Date_Time_And_Status()
    {
        TDate_Time_Fields fields;
        fields.Year = 2026;
        fields.Month = 12;
        fields.Day = 15;
        fields.Hour = 13;
        fields.Minute = 4;
        fields.Second = 5;
        fields.Calendar_Mode = 1;
        fields.Hour_System = 12;
        fields.Hijri_Shift = -2;
        const TByte_Buffer frame = Date_Time_Frame(0, fields);
        // The year is sent as its last two digits, the hour stays 13 even with the 12-hour system,
        // and the shift of -2 becomes 130: the top bit for the sign plus the size 2, not two's
        // complement 254.
        QCOMPARE(frame.left(16), Bytes({41, 0, 153, 3, 9, 255, 255, 26, 12, 15, 13, 4, 5, 1, 12, 130}));
        QVERIFY(Has_Valid_CRC(frame));

        TByte_Buffer reply = Bytes({0, 0, 0, 0, 0, 0, 0, 26, 12, 15, 13, 4, 5, 48, 6, 24, 0, 24, 0});
        Append_CRC(reply);
        const TClock_Status status = Read_Status_Reply(reply);
        QCOMPARE(status.Year, 2026);
        // The reply carries 48, to which 1400 is added, as 2000 is to the 26 above.
        QCOMPARE(status.Hijri_Year, 1448);
        QCOMPARE(status.Calendar_Mode, 3);  // 0 reads as both calendars
        QCOMPARE(status.Hour_System, 24);
    }

    void Image_Text_Dump()
    {
        TByte_Buffer image;
        for (int i = 0; i < 24; ++i)
            image.append(char(i == 0 ? 255 : i));
        image.append("\x07", 1);  // a stray byte that makes no whole record is left out
        // Twelve bytes make a line, each followed by a tab, the last included. The leading 255
        // must not print as -1 where char is signed.
        QCOMPARE(Image_Dump_Text(image), QByteArray("255\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t\r\n"
                                                    "12\t13\t14\t15\t16\t17\t18\t19\t20\t21\t22\t23\t\r\n"));
        QVERIFY(Image_Dump_Text({}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TTest_Frames)
#include "test_frames.moc"
