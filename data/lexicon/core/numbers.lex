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

# Spans written with a hyphen before a noun: a two-year renovation is 2年間の改装, a five-minute
# break 5分間の休憩 (the digits double-byte, as the engine writes numbers by default).

one-minute
  ADJ  t=@adj.
    = １分間 :NAno

one-hour
  ADJ  t=@adj.
    = １時間 :NAno

one-day
  ADJ  t=@adj.
    = １日間 :NAno

one-week
  ADJ  t=@adj.
    = １週間 :NAno

one-month
  ADJ  t=@adj.
    = １か月間 :NAno

one-year
  ADJ  t=@adj.
    = １年間 :NAno

two-minute
  ADJ  t=@adj.
    = ２分間 :NAno

two-hour
  ADJ  t=@adj.
    = ２時間 :NAno

two-day
  ADJ  t=@adj.
    = ２日間 :NAno

two-week
  ADJ  t=@adj.
    = ２週間 :NAno

two-month
  ADJ  t=@adj.
    = ２か月間 :NAno

two-year
  ADJ  t=@adj.
    = ２年間 :NAno

three-minute
  ADJ  t=@adj.
    = ３分間 :NAno

three-hour
  ADJ  t=@adj.
    = ３時間 :NAno

three-day
  ADJ  t=@adj.
    = ３日間 :NAno

three-week
  ADJ  t=@adj.
    = ３週間 :NAno

three-month
  ADJ  t=@adj.
    = ３か月間 :NAno

three-year
  ADJ  t=@adj.
    = ３年間 :NAno

four-minute
  ADJ  t=@adj.
    = ４分間 :NAno

four-hour
  ADJ  t=@adj.
    = ４時間 :NAno

four-day
  ADJ  t=@adj.
    = ４日間 :NAno

four-week
  ADJ  t=@adj.
    = ４週間 :NAno

four-month
  ADJ  t=@adj.
    = ４か月間 :NAno

four-year
  ADJ  t=@adj.
    = ４年間 :NAno

five-minute
  ADJ  t=@adj.
    = ５分間 :NAno

five-hour
  ADJ  t=@adj.
    = ５時間 :NAno

five-day
  ADJ  t=@adj.
    = ５日間 :NAno

five-week
  ADJ  t=@adj.
    = ５週間 :NAno

five-month
  ADJ  t=@adj.
    = ５か月間 :NAno

five-year
  ADJ  t=@adj.
    = ５年間 :NAno

six-minute
  ADJ  t=@adj.
    = ６分間 :NAno

six-hour
  ADJ  t=@adj.
    = ６時間 :NAno

six-day
  ADJ  t=@adj.
    = ６日間 :NAno

six-week
  ADJ  t=@adj.
    = ６週間 :NAno

six-month
  ADJ  t=@adj.
    = ６か月間 :NAno

six-year
  ADJ  t=@adj.
    = ６年間 :NAno

seven-minute
  ADJ  t=@adj.
    = ７分間 :NAno

seven-hour
  ADJ  t=@adj.
    = ７時間 :NAno

seven-day
  ADJ  t=@adj.
    = ７日間 :NAno

seven-week
  ADJ  t=@adj.
    = ７週間 :NAno

seven-month
  ADJ  t=@adj.
    = ７か月間 :NAno

seven-year
  ADJ  t=@adj.
    = ７年間 :NAno

eight-minute
  ADJ  t=@adj.
    = ８分間 :NAno

eight-hour
  ADJ  t=@adj.
    = ８時間 :NAno

eight-day
  ADJ  t=@adj.
    = ８日間 :NAno

eight-week
  ADJ  t=@adj.
    = ８週間 :NAno

eight-month
  ADJ  t=@adj.
    = ８か月間 :NAno

eight-year
  ADJ  t=@adj.
    = ８年間 :NAno

nine-minute
  ADJ  t=@adj.
    = ９分間 :NAno

nine-hour
  ADJ  t=@adj.
    = ９時間 :NAno

nine-day
  ADJ  t=@adj.
    = ９日間 :NAno

nine-week
  ADJ  t=@adj.
    = ９週間 :NAno

nine-month
  ADJ  t=@adj.
    = ９か月間 :NAno

nine-year
  ADJ  t=@adj.
    = ９年間 :NAno

ten-minute
  ADJ  t=@adj.
    = １０分間 :NAno

ten-hour
  ADJ  t=@adj.
    = １０時間 :NAno

ten-day
  ADJ  t=@adj.
    = １０日間 :NAno

ten-week
  ADJ  t=@adj.
    = １０週間 :NAno

ten-month
  ADJ  t=@adj.
    = １０か月間 :NAno

ten-year
  ADJ  t=@adj.
    = １０年間 :NAno

twelve-minute
  ADJ  t=@adj.
    = １２分間 :NAno

twelve-hour
  ADJ  t=@adj.
    = １２時間 :NAno

twelve-day
  ADJ  t=@adj.
    = １２日間 :NAno

twelve-week
  ADJ  t=@adj.
    = １２週間 :NAno

twelve-month
  ADJ  t=@adj.
    = １２か月間 :NAno

twelve-year
  ADJ  t=@adj.
    = １２年間 :NAno

twenty-minute
  ADJ  t=@adj.
    = ２０分間 :NAno

twenty-hour
  ADJ  t=@adj.
    = ２０時間 :NAno

twenty-day
  ADJ  t=@adj.
    = ２０日間 :NAno

twenty-week
  ADJ  t=@adj.
    = ２０週間 :NAno

twenty-month
  ADJ  t=@adj.
    = ２０か月間 :NAno

twenty-year
  ADJ  t=@adj.
    = ２０年間 :NAno

thirty-minute
  ADJ  t=@adj.
    = ３０分間 :NAno

thirty-hour
  ADJ  t=@adj.
    = ３０時間 :NAno

thirty-day
  ADJ  t=@adj.
    = ３０日間 :NAno

thirty-week
  ADJ  t=@adj.
    = ３０週間 :NAno

thirty-month
  ADJ  t=@adj.
    = ３０か月間 :NAno

thirty-year
  ADJ  t=@adj.
    = ３０年間 :NAno
