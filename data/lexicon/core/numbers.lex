# Numbers and ordinals. Counting words are written in digits, as running Japanese text writes them
# (３か国語, １０分); the tree rules add the counters.

one
  NUMBER
    = １ :NUMBER

two
  NUMBER
    = ２ :NUMBER

three
  NUMBER
    = ３ :NUMBER

four
  NUMBER
    = ４ :NUMBER

five
  NUMBER
    = ５ :NUMBER

six
  NUMBER
    = ６ :NUMBER

seven
  NUMBER
    = ７ :NUMBER

eight
  NUMBER
    = ８ :NUMBER

nine
  NUMBER
    = ９ :NUMBER

ten
  NUMBER
    = １０ :NUMBER

eleven
  NUMBER
    = １１ :NUMBER

twelve
  NUMBER
    = １２ :NUMBER

thirteen
  NUMBER
    = １３ :NUMBER

fourteen
  NUMBER
    = １４ :NUMBER

fifteen
  NUMBER
    = １５ :NUMBER

sixteen
  NUMBER
    = １６ :NUMBER

seventeen
  NUMBER
    = １７ :NUMBER

eighteen
  NUMBER
    = １８ :NUMBER

nineteen
  NUMBER
    = １９ :NUMBER

twenty
  NUMBER
    = ２０ :NUMBER

thirty
  NUMBER
    = ３０ :NUMBER

forty
  NUMBER
    = ４０ :NUMBER

fifty
  NUMBER
    = ５０ :NUMBER

sixty
  NUMBER
    = ６０ :NUMBER

seventy
  NUMBER
    = ７０ :NUMBER

eighty
  NUMBER
    = ８０ :NUMBER

ninety
  NUMBER
    = ９０ :NUMBER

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
