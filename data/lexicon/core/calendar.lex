# Days of the week and months, with their abbreviations (which cannot end a sentence).
Sunday
  DAY
    = 日曜日 :N  sem="N wkdayname"
Sundays
  DAY
    = 日曜日 :N  sem="N wkdayname"
Monday
  DAY
    = 月曜日 :N  sem="N wkdayname"
Mondays
  DAY
    = 月曜日 :N  sem="N wkdayname"
Tuesday
  DAY
    = 火曜日 :N  sem="N wkdayname"
Tuesdays
  DAY
    = 火曜日 :N  sem="N wkdayname"
Wednesday
  DAY
    = 水曜日 :N  sem="N wkdayname"
Wednesdays
  DAY
    = 水曜日 :N  sem="N wkdayname"
Thursday
  DAY
    = 木曜日 :N  sem="N wkdayname"
Thursdays
  DAY
    = 木曜日 :N  sem="N wkdayname"
Friday
  DAY
    = 金曜日 :N  sem="N wkdayname"
Fridays
  DAY
    = 金曜日 :N  sem="N wkdayname"
Saturday
  DAY
    = 土曜日 :N  sem="N wkdayname"
Saturdays
  DAY
    = 土曜日 :N  sem="N wkdayname"
January
  MONTH
    = １月 :N  sem="N monthname"
February
  MONTH
    = ２月 :N  sem="N monthname"
March
  MONTH
    = ３月 :N  sem="N monthname"
April
  MONTH
    = ４月 :N  sem="N monthname"
May
  MONTH
    = ５月 :N  sem="N monthname"
June
  MONTH
    = ６月 :N  sem="N monthname"
July
  MONTH
    = ７月 :N  sem="N monthname"
August
  MONTH
    = ８月 :N  sem="N monthname"
September
  MONTH
    = ９月 :N  sem="N monthname"
October
  MONTH
    = １０月 :N  sem="N monthname"
November
  MONTH
    = １１月 :N  sem="N monthname"
December
  MONTH
    = １２月 :N  sem="N monthname"
Jan.
  MONTH  noend
    = １月 :N  sem="N monthname"
Feb.
  MONTH  noend
    = ２月 :N  sem="N monthname"
Mar.
  MONTH  noend
    = ３月 :N  sem="N monthname"
Apr.
  MONTH  noend
    = ４月 :N  sem="N monthname"
Jun.
  MONTH  noend
    = ６月 :N  sem="N monthname"
Jul.
  MONTH  noend
    = ７月 :N  sem="N monthname"
Aug.
  MONTH  noend
    = ８月 :N  sem="N monthname"
Sep.
  MONTH  noend
    = ９月 :N  sem="N monthname"
Sept.
  MONTH  noend
    = ９月 :N  sem="N monthname"
Oct.
  MONTH  noend
    = １０月 :N  sem="N monthname"
Nov.
  MONTH  noend
    = １１月 :N  sem="N monthname"
Dec.
  MONTH  noend
    = １２月 :N  sem="N monthname"
week
  N  t=@sb.
    cf weeks t=@PL_N
    = 週 :N  sem="N time"
