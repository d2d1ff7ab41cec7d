#!/usr/bin/env python3
"""Writes the golden Word pages of test_html_export from the page's definition of its lines,
independently of the program's code: run it only when the page's definition changes."""

STYLE = ('.tbl_hover {border-collapse:collapse; font-family: "Trebuchet MS", Arial, Helvetica, sans-serif} '
         '.tbl_hover td, .tbl_hover th{padding:3px 7px 2px 7px; border:#98bf21 1px solid; font-size:1em;text-align:center; } '
         '.tbl_hover th {font-size:1.4em; background-color:#5e7527; color:#fff; padding-top:5px; padding-bottom:4px;} '
         '.tbl_hover th A:link, .tbl_hover th A:visited{COLOR: #FFFFFF; TEXT-DECORATION: none; } '
         '.tbl_hover th A:active ,.tbl_hover th A:hover{COLOR: #d8df44; TEXT-DECORATION: underline;} '
         '.tbl_hover tr.alt {background-color:#F7FBFB;/*eaf2d3*/ color:#000;} '
         '.tbl_hover th.current A{direction:rtl; COLOR: #d8df44; TEXT-DECORATION: underline; padding-left:13px; '
         'background:url(images/solidDownW.gif) left center no-repeat;} '
         '.tbl_hover tr.error {background-color:#F00;/*eaf2d3*/ color:#fff;} '
         '.tbl_hover input, .tbl_hover select, .tbl_hover textarea {font-family: Arial, Helvetica, sans-serif; font-size: 16px;} '
         '.tbl_hover input[type="text"], .tbl_hover select, .tbl_hover textarea{width: 100%;} '
         '.tbl_hover tr:hover{background-color:#334C78; color:#FFFFFF;} '
         '.tbl_hover tr:hover a{color:yellow;}')


def esc(text):
    return text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;').replace('"', '&quot;')


def cell(value):
    return '&nbsp' if value is None or value == '' else esc(value)


def page(title, titles, rows):
    lines = ['<!doctype html><html dir="rtl"><head>', '<meta charset="utf-8">',
             '<title>' + esc(title) + '</title>', '<style>', STYLE, '</style>', '</head>', '<body><center>',
             '<h2>' + esc(title) + ' [النتائج: ' + str(len(rows)) + ']</h2>',
             '<table align="center" dir="rtl" class="tbl_hover">', '<tr><th>م</th>',
             ''.join('<th>' + esc(t) + '</th>' for t in titles) + '</tr>']
    for number, row in enumerate(rows, 1):
        lines.append('<tr class="alt">' if number % 2 == 1 else '<tr>')
        lines.append('<td>' + str(number) + '</td>' + ''.join('<td>' + cell(v) + '</td>' for v in row) + '</tr>')
    lines += ['</table>', '</center>', '', '</body></html>']
    return ''.join(line + '\r\n' for line in lines).encode('utf-8')


WORKING = ['t1', 'tc', 'ts', 'af', 'rh']
EN_TITLES = ['Alarm Type', 'Alarm/Lesson Start', 'Alarm End', 'Lesson End', 'Alarm Name', 'File Name',
             'Autdio Duration', 'Control Duration', 'Saturday', 'Sunday', 'Monday', 'Tuesday', 'Wednesday',
             'Thursday', 'Friday', 'Output1', 'Output2'] + WORKING
AR_TITLES = ['نوع التنبيه', 'بدء التنبيه والدرس', 'انتهاء التنبيه', 'انتهاء الدرس', 'اسم التنبيه', 'اسم الملف',
             'مدة الصوت', 'مدة التحكم', 'السبت', 'الأحد', 'الاثنين', 'الثلاثاء', 'الأربعاء', 'الخميس', 'الجمعة',
             'المخرج1', 'المخرج2'] + WORKING

S = '*'


def rows(sound_control, sound, control, fajr):
    # The alarms of test_html_export's Three_Alarms, in the list's order (delay 3 s).
    return [
        [sound_control, fajr + ' +15', None, '06:00:00', 'Fajr', 'adhan.mp3', '00:00:05', '00:00:10',
         S, S, S, S, S, S, S, S, S, '900', '10', '5', '00:15:18', '0'],
        [sound, '07:00:00', '07:00:05', None, 'Break <10 min> & "rest"', 'a&b.mp3', '00:00:02', None,
         S, S, S, S, S, S, S, S, '', '25200', '0', '2', '07:00:05', '7'],
        [control, '12:30:00', '12:30:45', None, '', '', None, '00:00:45',
         S, '', '', '', '', '', '', '', S, '45000', '45', '2', '12:30:45', '12'],
    ]


with open('word_page_en.doc', 'wb') as f:
    f.write(page('Jaras — Bell Clock Programmer', EN_TITLES, rows('Sound => Control', 'Sound', 'Control', 'Fajr')))
with open('word_page_ar.doc', 'wb') as f:
    f.write(page('جرس — برمجة ساعة التنبيه', AR_TITLES, rows('صوت ثم تحكم', 'صوت', 'تحكم', 'وقت الفجر')))
