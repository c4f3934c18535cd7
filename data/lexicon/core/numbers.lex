# Numbers and ordinals. Counting words keep the Japanese numeral; the generator adds counters.

one
  NUMBER
    = 一 :NUMBER

two
  NUMBER
    = 二 :NUMBER

three
  NUMBER
    = 三 :NUMBER

four
  NUMBER
    = 四 :NUMBER

five
  NUMBER
    = 五 :NUMBER

six
  NUMBER
    = 六 :NUMBER

seven
  NUMBER
    = 七 :NUMBER

eight
  NUMBER
    = 八 :NUMBER

nine
  NUMBER
    = 九 :NUMBER

ten
  NUMBER
    = 十 :NUMBER

eleven
  NUMBER
    = 十一 :NUMBER

twelve
  NUMBER
    = 十二 :NUMBER

thirteen
  NUMBER
    = 十三 :NUMBER

fourteen
  NUMBER
    = 十四 :NUMBER

fifteen
  NUMBER
    = 十五 :NUMBER

sixteen
  NUMBER
    = 十六 :NUMBER

seventeen
  NUMBER
    = 十七 :NUMBER

eighteen
  NUMBER
    = 十八 :NUMBER

nineteen
  NUMBER
    = 十九 :NUMBER

twenty
  NUMBER
    = 二十 :NUMBER

thirty
  NUMBER
    = 三十 :NUMBER

forty
  NUMBER
    = 四十 :NUMBER

fifty
  NUMBER
    = 五十 :NUMBER

sixty
  NUMBER
    = 六十 :NUMBER

seventy
  NUMBER
    = 七十 :NUMBER

eighty
  NUMBER
    = 八十 :NUMBER

ninety
  NUMBER
    = 九十 :NUMBER

hundred
  NUMBER
    = 百 :NUMBER

thousand
  NUMBER
    = 千 :NUMBER

million
  NUMBER
    = 百万 :NUMBER

billion
  NUMBER
    = 十億 :NUMBER

zero
  NUMBER
    = ゼロ :NUMBER

first
  ORDINAL
    = 最初 :N
    = 第一 :N rank=-617

second
  ORDINAL
    = 二番目 :N
    = 第二 :N rank=-617
  N  t=@sb.
    cf seconds t=@PL_N
    = 秒 :N  sem="N time"

third
  ORDINAL
    = 三番目 :N
    = 第三 :N rank=-617

fourth
  ORDINAL
    = 四番目 :N
    = 第四 :N rank=-617

fifth
  ORDINAL
    = 五番目 :N
    = 第五 :N rank=-617

sixth
  ORDINAL
    = 六番目 :N
    = 第六 :N rank=-617

seventh
  ORDINAL
    = 七番目 :N
    = 第七 :N rank=-617

eighth
  ORDINAL
    = 八番目 :N
    = 第八 :N rank=-617

ninth
  ORDINAL
    = 九番目 :N
    = 第九 :N rank=-617

tenth
  ORDINAL
    = 十番目 :N
    = 第十 :N rank=-617
