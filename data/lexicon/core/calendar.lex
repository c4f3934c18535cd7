# Days of the week and months, with their abbreviations (which cannot end a sentence).
Sunday
  N  t=@sb.
    cf Sundays t=@PL_N
    = 日曜日 :N  sem="N wkdayname"
Monday
  N  t=@sb.
    cf Mondays t=@PL_N
    = 月曜日 :N  sem="N wkdayname"
Tuesday
  N  t=@sb.
    cf Tuesdays t=@PL_N
    = 火曜日 :N  sem="N wkdayname"
Wednesday
  N  t=@sb.
    cf Wednesdays t=@PL_N
    = 水曜日 :N  sem="N wkdayname"
Thursday
  N  t=@sb.
    cf Thursdays t=@PL_N
    = 木曜日 :N  sem="N wkdayname"
Friday
  N  t=@sb.
    cf Fridays t=@PL_N
    = 金曜日 :N  sem="N wkdayname"
Saturday
  N  t=@sb.
    cf Saturdays t=@PL_N
    = 土曜日 :N  sem="N wkdayname"
January
  MONTH
    = 一月 :N  sem="N monthname"
February
  MONTH
    = 二月 :N  sem="N monthname"
March
  MONTH
    = 三月 :N  sem="N monthname"
April
  MONTH
    = 四月 :N  sem="N monthname"
May
  MONTH
    = 五月 :N  sem="N monthname"
June
  MONTH
    = 六月 :N  sem="N monthname"
July
  MONTH
    = 七月 :N  sem="N monthname"
August
  MONTH
    = 八月 :N  sem="N monthname"
September
  MONTH
    = 九月 :N  sem="N monthname"
October
  MONTH
    = 十月 :N  sem="N monthname"
November
  MONTH
    = 十一月 :N  sem="N monthname"
December
  MONTH
    = 十二月 :N  sem="N monthname"
Jan.
  MONTH  noend
    = 一月 :N  sem="N monthname"
Feb.
  MONTH  noend
    = 二月 :N  sem="N monthname"
Mar.
  MONTH  noend
    = 三月 :N  sem="N monthname"
Apr.
  MONTH  noend
    = 四月 :N  sem="N monthname"
Jun.
  MONTH  noend
    = 六月 :N  sem="N monthname"
Jul.
  MONTH  noend
    = 七月 :N  sem="N monthname"
Aug.
  MONTH  noend
    = 八月 :N  sem="N monthname"
Sep.
  MONTH  noend
    = 九月 :N  sem="N monthname"
Sept.
  MONTH  noend
    = 九月 :N  sem="N monthname"
Oct.
  MONTH  noend
    = 十月 :N  sem="N monthname"
Nov.
  MONTH  noend
    = 十一月 :N  sem="N monthname"
Dec.
  MONTH  noend
    = 十二月 :N  sem="N monthname"
week
  N  t=@sb.
    cf weeks t=@PL_N
    = 週 :N  sem="N time"
