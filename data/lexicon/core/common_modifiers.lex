# Common English adjectives and adverbs. Adjectival nouns are written without their な or の
# (重要 :NAna); the compiler adds what the form rules need.

good
  ADJ  t=@adj.
    = 良い :ADJ

new
  ADJ  t=@adj.
    = 新しい :ADJ

long
  ADJ  t=@adj.
    = 長い :ADJ

great
  ADJ  t=@adj.
    = 素晴らしい :ADJ
    = 偉大 :NAna rank=-617

little
  ADJ  t=@adj.
    = 小さい :ADJ

old
  ADJ  t=@adj.
    = 古い :ADJ

big
  ADJ  t=@adj.
    = 大きい :ADJ

high
  ADJ  t=@adj.
    = 高い :ADJ

small
  ADJ  t=@adj.
    = 小さい :ADJ

large
  ADJ  t=@adj.
    = 大きい :ADJ

young
  ADJ  t=@adj.
    = 若い :ADJ

important
  ADJ  t=@adj.
    = 重要 :NAna

bad
  ADJ  t=@adj.
    = 悪い :ADJ

free
  ADJ  t=@adj.
    = 自由 :NAna
    = 無料 :NAno rank=-617

sure
  ADJ  t=@adj.
    = 確か :NAna

real
  ADJ  t=@adj.
    = 本当 :NAno

easy
  ADJ  t=@adj.
    = 簡単 :NAna
    = 易しい :ADJ rank=-617

hard
  ADJ  t=@adj.
    = 難しい :ADJ
    = 硬い :ADJ rank=-617

strong
  ADJ  t=@adj.
    = 強い :ADJ

possible
  ADJ  t=@adj.
    = 可能 :NAna

simple
  ADJ  t=@adj.
    = 単純 :NAna
    = 簡単 :NAna rank=-617

true
  ADJ  t=@adj.
    = 本当 :NAno

happy
  ADJ  t=@adj.
    = 幸せ :NAna

hot
  ADJ  t=@adj.
    = 暑い :ADJ
    = 熱い :ADJ rank=-617

cold
  ADJ  t=@adj.
    = 寒い :ADJ
    = 冷たい :ADJ rank=-617

beautiful
  ADJ  t=@adj.
    = 美しい :ADJ

fast
  ADJ  t=@adj.
    = 速い :ADJ

slow
  ADJ  t=@adj.
    = 遅い :ADJ

short
  ADJ  t=@adj.
    = 短い :ADJ

low
  ADJ  t=@adj.
    = 低い :ADJ

white
  ADJ  t=@adj.
    = 白い :ADJ

black
  ADJ  t=@adj.
    = 黒い :ADJ

red
  ADJ  t=@adj.
    = 赤い :ADJ

blue
  ADJ  t=@adj.
    = 青い :ADJ

warm
  ADJ  t=@adj.
    = 暖かい :ADJ

dark
  ADJ  t=@adj.
    = 暗い :ADJ

heavy
  ADJ  t=@adj.
    = 重い :ADJ

clean
  ADJ  t=@adj.
    = きれい :NAna

poor
  ADJ  t=@adj.
    = 貧しい :ADJ

available
  ADJ  t=@adj.
    = 利用可能 :NAna

necessary
  ADJ  t=@adj.
    = 必要 :NAna

general
  ADJ  t=@adj.
    = 一般的 :NAna

particular
  ADJ  t=@adj.
    = 特定 :NAno

specific
  ADJ  t=@adj.
    = 特定 :NAno

common
  ADJ  t=@adj.
    = 共通 :NAno
    = 一般的 :NAna rank=-617

legal
  ADJ  t=@adj.
    = 法的 :NAna

valid
  ADJ  t=@adj.
    = 有効 :NAna

similar
  ADJ  t=@adj.
    = 同様 :NAno

interesting
  ADJ  t=@adj.
    = 面白い :ADJ

difficult
  ADJ  t=@adj.
    = 難しい :ADJ

early
  ADJ  t=@adj.
    = 早い :ADJ

very
  ADV  t=@adv.
    = とても :ADV

also
  ADV  t=@adv.
    = また :ADV

just
  ADV  t=@adv.
    = ちょうど :ADV

only
  ADV  t=@adv.
    = だけ :ADV
    = ただ :ADV rank=-617

now
  ADV  t=@adv.
    = 今 :ADV

then
  ADV  t=@adv.
    = それから :ADV
    = その時 :ADV rank=-617

here
  ADV  t=@adv.
    = ここ :ADV

too
  ADV  t=@adv.
    = あまりに :ADV
    = も :ADV rank=-617

still
  ADV  t=@adv.
    = まだ :ADV

even
  ADV  t=@adv.
    = さえ :ADV

again
  ADV  t=@adv.
    = 再び :ADV
    = また :ADV rank=-617

always
  ADV  t=@adv.
    = いつも :ADV

never
  ADV  t=@adv.
    = 決して :ADV

often
  ADV  t=@adv.
    = よく :ADV
    = しばしば :ADV rank=-617

sometimes
  ADV  t=@adv.
    = 時々 :ADV

already
  ADV  t=@adv.
    = すでに :ADV

yet
  ADV  t=@adv.
    = まだ :ADV

soon
  ADV  t=@adv.
    = すぐに :ADV

ever
  ADV  t=@adv.
    = かつて :ADV

really
  ADV  t=@adv.
    = 本当に :ADV

almost
  ADV  t=@adv.
    = ほとんど :ADV

quite
  ADV  t=@adv.
    = かなり :ADV

perhaps
  ADV  t=@adv.
    = たぶん :ADV

maybe
  ADV  t=@adv.
    = たぶん :ADV

together
  ADV  t=@adv.
    = 一緒に :ADV

today
  ADV  t=@adv.
    = 今日 :ADV

tomorrow
  ADV  t=@adv.
    = 明日 :ADV

yesterday
  ADV  t=@adv.
    = 昨日 :ADV

however
  ADV  t=@adv.
    = しかし :ADV

therefore
  ADV  t=@adv.
    = したがって :ADV

thus
  ADV  t=@adv.
    = このように :ADV

instead
  ADV  t=@adv.
    = 代わりに :ADV

finally
  ADV  t=@adv.
    = 最後に :ADV
    = ついに :ADV rank=-617

suddenly
  ADV  t=@adv.
    = 突然 :ADV

later
  ADV  t=@adv.
    = 後で :ADV

back
  ADV  t=@adv.
    = 戻って :ADV

away
  ADV  t=@adv.
    = 離れて :ADV

well
  ADV  t=@adv.
    = よく :ADV

so
  ADV  t=@adv.
    = そう :ADV
