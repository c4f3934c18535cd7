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
    cf freer t=@adj.more
    cf freest t=@adj.most
    = 自由 :NAna
    = 無料 :NAno rank=-617

sure
  ADJ  t=@adj.
    cf surer t=@adj.more
    cf surest t=@adj.most
    = 確か :NAna

real
  ADJ  t=@adj.
    = 本当 :NAno

easy
  ADJ  t=@adj.
    cf easiest t=@adj.most
    = 簡単 :NAna
    = 易しい :ADJ rank=-617

hard
  ADJ  t=@adj.
    cf harder t=@adj.more
    cf hardest t=@adj.most
    = 難しい :ADJ
    = 硬い :ADJ rank=-617

strong
  ADJ  t=@adj.
    cf stronger t=@adj.more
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
    cf truer t=@adj.more
    cf truest t=@adj.most
    = 本当 :NAno

happy
  ADJ  t=@adj.
    cf happier t=@adj.more
    = 幸せ :NAna

hot
  ADJ  t=@adj.
    cf hotter t=@adj.more
    = 暑い :ADJ
    = 熱い :ADJ rank=-617

cold
  ADJ  t=@adj.
    cf colder t=@adj.more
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
    cf whiter t=@adj.more
    cf whitest t=@adj.most
    = 白い :ADJ

black
  ADJ  t=@adj.
    cf blacker t=@adj.more
    cf blackest t=@adj.most
    = 黒い :ADJ

red
  ADJ  t=@adj.
    cf redder t=@adj.more
    cf reddest t=@adj.most
    = 赤い :ADJ

blue
  ADJ  t=@adj.
    cf bluer t=@adj.more
    cf bluest t=@adj.most
    = 青い :ADJ

warm
  ADJ  t=@adj.
    cf warmer t=@adj.more
    = 暖かい :ADJ

dark
  ADJ  t=@adj.
    cf darker t=@adj.more
    = 暗い :ADJ

heavy
  ADJ  t=@adj.
    cf heavier t=@adj.more
    = 重い :ADJ

clean
  ADJ  t=@adj.
    cf cleanest t=@adj.most
    = きれい :NAna

poor
  ADJ  t=@adj.
    cf poorer t=@adj.more
    cf poorest t=@adj.most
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

overnight
  ADV  t=@adv.
    = 一晩中 :ADV

regularly
  ADV  t=@adv.
    = 定期的に :ADV
    = 規則正しく :ADV rank=-617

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

# More common adjectives and adverbs. A participle that stands before its noun as it is
# (壊れた) is written :DET.


national
  ADJ  t=@adj.
    = 国 :NAno
    = 国家 :NAno rank=-617
    = 全国的 :NAna rank=-977

different
  ADJ  t=@adj.
    = 違う :VCw
    = 異なる :VCr rank=-617
    = 別 :NAno rank=-977

political
  ADJ  t=@adj.
    = 政治的 :NAna
    = 政治 :NAno rank=-617

best
  ADJ  t=@adj.
    = 最高 :NAno
    = 一番良い :ADJ rank=-617
    = 最良 :NAno rank=-977
  ADV  t=@adv.
    = 最も良く :ADV
    = 一番 :ADV rank=-617

social
  ADJ  t=@adj.
    = 社会的 :NAna
    = 社会 :NAno rank=-617

public
  ADJ  t=@adj.
    = 公共 :NAno
    = 公 :NAno rank=-617
    = 公開 :NAno rank=-977

sorry
  ADJ  t=@adj.
    cf sorrier t=@adj.more
    cf sorriest t=@adj.most
    = すまない :ADJ
    = 残念 :NAna rank=-617
    = 気の毒 :NAna rank=-977

able
  ADJ  t=@adj.
    = できる :VV
    = 有能 :NAna rank=-617

human
  ADJ  t=@adj.
    = 人間 :NAno
    = 人間的 :NAna rank=-617

local
  ADJ  t=@adj.
    = 地元 :NAno
    = 地域 :NAno rank=-617
    = ローカル :NAna rank=-977

late
  ADJ  t=@adj.
    = 遅い :ADJ
    = 遅れた :DET rank=-617
    = 故 :NAna rank=-977
  ADV  t=@adv.
    = 遅く :ADV
    = 遅れて :ADV rank=-617

major
  ADJ  t=@adj.
    = 主要 :NAna
    = 大きい :ADJ rank=-617
    = 重大 :NAna rank=-977

economic
  ADJ  t=@adj.
    = 経済的 :NAna
    = 経済 :NAno rank=-617

whole
  ADJ  t=@adj.
    = 全体 :NAno
    = 全部 :NAno rank=-617
    = 丸ごと :NAno rank=-977

military
  ADJ  t=@adj.
    = 軍 :NAno
    = 軍事的 :NAna rank=-617

international
  ADJ  t=@adj.
    = 国際的 :NAna
    = 国際 :NAno rank=-617

special
  ADJ  t=@adj.
    = 特別 :NAna
    = 特殊 :NAna rank=-617

clear
  ADJ  t=@adj.
    cf clearer t=@adj.more
    cf clearest t=@adj.most
    = 明らか :NAna
    = はっきりした :DET rank=-617
    = 澄んだ :DET rank=-977

recent
  ADJ  t=@adj.
    = 最近 :NAno

personal
  ADJ  t=@adj.
    = 個人的 :NAna
    = 個人 :NAno rank=-617

single
  ADJ  t=@adj.
    = 一つ :NAno
    = 単一 :NAno rank=-617
    = 独身 :NAno rank=-977

medical
  ADJ  t=@adj.
    = 医療 :NAno
    = 医学 :NAno rank=-617

wrong
  ADJ  t=@adj.
    = 間違った :DET
    = 悪い :ADJ rank=-617
    = 誤った :DET rank=-977

private
  ADJ  t=@adj.
    = 個人 :NAno
    = 私的 :NAna rank=-617
    = 私立 :NAno rank=-977

past
  ADJ  t=@adj.
    = 過去 :NAno
    = 最近 :NAno rank=-617

foreign
  ADJ  t=@adj.
    = 外国 :NAno
    = 海外 :NAno rank=-617

fine
  ADJ  t=@adj.
    cf finer t=@adj.more
    cf finest t=@adj.most
    = 元気 :NAna
    = 素晴らしい :ADJ rank=-617
    = 細かい :ADJ rank=-977

significant
  ADJ  t=@adj.
    = 重要 :NAna
    = 重大 :NAna rank=-617
    = 著しい :ADJ rank=-977

dead
  ADJ  t=@adj.
    = 死んだ :DET
    = 死んでいる :VV rank=-617

central
  ADJ  t=@adj.
    = 中心 :NAno
    = 中央 :NAno rank=-617
    = 主要 :NAna rank=-977

serious
  ADJ  t=@adj.
    = 深刻 :NAna
    = 真剣 :NAna rank=-617
    = 重大 :NAna rank=-977

left
  ADJ  t=@adj.
    = 左 :NAno

physical
  ADJ  t=@adj.
    = 物理的 :NAna
    = 身体的 :NAna rank=-617
    = 肉体的 :NAna rank=-977

present
  ADJ  t=@adj.
    = 現在 :NAno
    = 出席している :VV rank=-617

environmental
  ADJ  t=@adj.
    = 環境 :NAno
    = 環境的 :NAna rank=-617

financial
  ADJ  t=@adj.
    = 財政的 :NAna
    = 金融 :NAno rank=-617
    = 経済的 :NAna rank=-977

democratic
  ADJ  t=@adj.
    = 民主的 :NAna
    = 民主主義 :NAno rank=-617

various
  ADJ  t=@adj.
    = 様々 :NAna
    = 色々 :NAna rank=-617

entire
  ADJ  t=@adj.
    = 全体 :NAno
    = 全部 :NAno rank=-617

religious
  ADJ  t=@adj.
    = 宗教的 :NAna
    = 宗教 :NAno rank=-617

final
  ADJ  t=@adj.
    = 最後 :NAno
    = 最終的 :NAna rank=-617
    = 決定的 :NAna rank=-977

main
  ADJ  t=@adj.
    = 主 :NAna
    = 主要 :NAna rank=-617

green
  ADJ  t=@adj.
    cf greener t=@adj.more
    cf greenest t=@adj.most
    = 緑 :NAno
    = 緑色 :NAno rank=-617

nice
  ADJ  t=@adj.
    cf nicer t=@adj.more
    cf nicest t=@adj.most
    = 素敵 :NAna
    = いい :ADJ rank=-617
    = 親切 :NAna rank=-977

huge
  ADJ  t=@adj.
    cf huger t=@adj.more
    cf hugest t=@adj.most
    = 巨大 :NAna
    = 莫大 :NAna rank=-617

popular
  ADJ  t=@adj.
    = 人気のある :VCr
    = 人気 :NAna rank=-617
    = 大衆的 :NAna rank=-977

top
  ADJ  t=@adj.
    = 最高 :NAno
    = 一番上 :NAno rank=-617

deep
  ADJ  t=@adj.
    cf deeper t=@adj.more
    = 深い :ADJ

normal
  ADJ  t=@adj.
    = 普通 :NAna
    = 正常 :NAna rank=-617
    = 標準的 :NAna rank=-977

complete
  ADJ  t=@adj.
    = 完全 :NAna
    = 完成した :DET rank=-617

basic
  ADJ  t=@adj.
    = 基本的 :NAna
    = 基礎的 :NAna rank=-617

modern
  ADJ  t=@adj.
    = 現代 :NAno
    = 現代的 :NAna rank=-617
    = 近代的 :NAna rank=-977

effective
  ADJ  t=@adj.
    = 効果的 :NAna
    = 有効 :NAna rank=-617

active
  ADJ  t=@adj.
    = 活動的 :NAna
    = 積極的 :NAna rank=-617
    = 活発 :NAna rank=-977

further
  ADJ  t=@adj.
    = さらなる :VCr
    = それ以上 :NAno rank=-617
  ADV  t=@adv.
    = さらに :ADV
    = もっと :ADV rank=-617

strange
  ADJ  t=@adj.
    cf strangest t=@adj.most
    = 奇妙 :NAna
    = 変 :NAna rank=-617
    = 不思議 :NAna rank=-977

equal
  ADJ  t=@adj.
    = 等しい :ADJ
    = 平等 :NAna rank=-617
    = 同等 :NAna rank=-977

safe
  ADJ  t=@adj.
    = 安全 :NAna

direct
  ADJ  t=@adj.
    = 直接 :NAno
    = 直接的 :NAna rank=-617

quick
  ADJ  t=@adj.
    cf quicker t=@adj.more
    cf quickest t=@adj.most
    = 速い :ADJ
    = 素早い :ADJ rank=-617
    = 迅速 :NAna rank=-977

positive
  ADJ  t=@adj.
    = 肯定的 :NAna
    = 積極的 :NAna rank=-617
    = 前向き :NAna rank=-977

rich
  ADJ  t=@adj.
    cf richer t=@adj.more
    cf richest t=@adj.most
    = 金持ち :NAno
    = 豊か :NAna rank=-617
    = 豊富 :NAna rank=-977

worth
  ADJ  t=@adj.
    = 価値がある :VCr

alone
  ADJ  t=@adj.
    = 一人 :NAno
    = 孤独 :NAna rank=-617

powerful
  ADJ  t=@adj.
    = 強力 :NAna
    = 強い :ADJ rank=-617
    = 有力 :NAna rank=-977

responsible
  ADJ  t=@adj.
    = 責任がある :VCr
    = 責任のある :VCr rank=-617

key
  ADJ  t=@adj.
    = 重要 :NAna
    = 主要 :NAna rank=-617
    = 鍵となる :VCr rank=-977

professional
  ADJ  t=@adj.
    = 専門的 :NAna
    = プロ :NAno rank=-617
    = 職業的 :NAna rank=-977

official
  ADJ  t=@adj.
    = 公式 :NAno
    = 公式 :NAna rank=-617
    = 正式 :NAna rank=-977

afraid
  ADJ  t=@adj.
    = 怖い :ADJ
    = 恐れている :VV rank=-617
    = 心配している :VV rank=-977

okay
  ADJ  t=@adj.
    = 大丈夫 :NAna
    = いい :ADJ rank=-617
    = オーケー :NAna rank=-977

previous
  ADJ  t=@adj.
    = 前 :NAno
    = 以前 :NAno rank=-617

given
  ADJ  t=@adj.
    = 特定 :NAno
    = 与えられた :DET rank=-617

latter
  ADJ  t=@adj.
    = 後者 :NAno
    = 後半 :NAno rank=-617

useful
  ADJ  t=@adj.
    = 役に立つ :VCt
    = 便利 :NAna rank=-617
    = 有用 :NAna rank=-977

appropriate
  ADJ  t=@adj.
    = 適切 :NAna
    = ふさわしい :ADJ rank=-617

regular
  ADJ  t=@adj.
    = 定期的 :NAna
    = 規則的 :NAna rank=-617
    = 普通 :NAna rank=-977

maximum
  ADJ  t=@adj.
    = 最大 :NAno
    = 最大限 :NAno rank=-617

related
  ADJ  t=@adj.
    = 関連した :DET
    = 関係のある :VCr rank=-617

independent
  ADJ  t=@adj.
    = 独立した :DET
    = 自立した :DET rank=-617

limited
  ADJ  t=@adj.
    = 限られた :DET
    = 限定された :DET rank=-617

impossible
  ADJ  t=@adj.
    = 不可能 :NAna
    = 無理 :NAna rank=-617

based
  ADJ  t=@adj.
    = 基づいた :DET

technical
  ADJ  t=@adj.
    = 技術的 :NAna
    = 専門的 :NAna rank=-617

usual
  ADJ  t=@adj.
    = いつも :NAno
    = 普通 :NAno rank=-617
    = 通常 :NAno rank=-977

primary
  ADJ  t=@adj.
    = 主要 :NAna
    = 第一 :NAno rank=-617
    = 初等 :NAno rank=-977

lower
  ADJ  t=@adj.
    = 下 :NAno
    = 低い :ADJ rank=-617

initial
  ADJ  t=@adj.
    = 最初 :NAno
    = 初期 :NAno rank=-617

essential
  ADJ  t=@adj.
    = 不可欠 :NAna
    = 必要不可欠 :NAna rank=-617
    = 本質的 :NAna rank=-977

reasonable
  ADJ  t=@adj.
    = 妥当 :NAna
    = 合理的 :NAna rank=-617
    = 手頃 :NAna rank=-977

upper
  ADJ  t=@adj.
    = 上 :NAno
    = 上部 :NAno rank=-617

average
  ADJ  t=@adj.
    = 平均 :NAno
    = 平均的 :NAna rank=-617
    = 普通 :NAna rank=-977

gray
  ADJ  t=@adj.
    cf grayer t=@adj.more
    cf grayest t=@adj.most
    = 灰色 :NAno
    = グレー :NAno rank=-617

complex
  ADJ  t=@adj.
    = 複雑 :NAna

closed
  ADJ  t=@adj.
    = 閉じた :DET
    = 閉まった :DET rank=-617
    = 閉鎖された :DET rank=-977

broken
  ADJ  t=@adj.
    = 壊れた :DET
    = 折れた :DET rank=-617

standard
  ADJ  t=@adj.
    = 標準 :NAno
    = 標準的 :NAna rank=-617

obvious
  ADJ  t=@adj.
    = 明らか :NAna
    = 明白 :NAna rank=-617

ordinary
  ADJ  t=@adj.
    = 普通 :NAna
    = 普通 :NAno rank=-617
    = 平凡 :NAna rank=-977

extra
  ADJ  t=@adj.
    = 余分 :NAna
    = 追加 :NAno rank=-617
    = 特別 :NAno rank=-977

unique
  ADJ  t=@adj.
    = 独特 :NAna
    = 唯一 :NAno rank=-617
    = ユニーク :NAna rank=-977

typical
  ADJ  t=@adj.
    = 典型的 :NAna
    = 代表的 :NAna rank=-617

internal
  ADJ  t=@adj.
    = 内部 :NAno
    = 内部的 :NAna rank=-617
    = 国内 :NAno rank=-977

external
  ADJ  t=@adj.
    = 外部 :NAno
    = 外側 :NAno rank=-617
    = 対外 :NAno rank=-977

constant
  ADJ  t=@adj.
    = 一定 :NAno
    = 絶え間ない :ADJ rank=-617
    = 不変 :NAno rank=-977

negative
  ADJ  t=@adj.
    = 否定的 :NAna
    = 負 :NAno rank=-617
    = マイナス :NAno rank=-977

thin
  ADJ  t=@adj.
    cf thinnest t=@adj.most
    = 薄い :ADJ
    = 細い :ADJ rank=-617
    = やせた :DET rank=-977

interested
  ADJ  t=@adj.
    = 興味がある :VCr
    = 関心のある :VCr rank=-617

future
  ADJ  t=@adj.
    = 将来 :NAno
    = 未来 :NAno rank=-617

capable
  ADJ  t=@adj.
    = 能力がある :VCr
    = 有能 :NAna rank=-617

commercial
  ADJ  t=@adj.
    = 商業的 :NAna
    = 商業 :NAno rank=-617
    = 商用 :NAno rank=-977

brown
  ADJ  t=@adj.
    cf browner t=@adj.more
    cf brownest t=@adj.most
    = 茶色 :NAno
    = 茶色い :ADJ rank=-617

minor
  ADJ  t=@adj.
    = 小さ :NAna
    = 重要でない :ADJ rank=-617
    = 少数 :NAno rank=-977

friendly
  ADJ  t=@adj.
    cf friendlier t=@adj.more
    cf friendliest t=@adj.most
    = 親しみやすい :ADJ
    = 友好的 :NAna rank=-617
    = 親切 :NAna rank=-977

soft
  ADJ  t=@adj.
    cf softer t=@adj.more
    cf softest t=@adj.most
    = 柔らかい :ADJ
    = 優しい :ADJ rank=-617

wild
  ADJ  t=@adj.
    cf wilder t=@adj.more
    cf wildest t=@adj.most
    = 野生 :NAno
    = 荒々しい :ADJ rank=-617
    = 乱暴 :NAna rank=-977

double
  ADJ  t=@adj.
    = 二倍 :NAno
    = 二重 :NAno rank=-617

silent
  ADJ  t=@adj.
    = 静か :NAna
    = 無言 :NAno rank=-617

historical
  ADJ  t=@adj.
    = 歴史的 :NAna
    = 歴史 :NAno rank=-617

tall
  ADJ  t=@adj.
    cf taller t=@adj.more
    = 背が高い :ADJ
    = 高い :ADJ rank=-617

lost
  ADJ  t=@adj.
    = 失われた :DET
    = 迷った :DET rank=-617

busy
  ADJ  t=@adj.
    cf busier t=@adj.more
    = 忙しい :ADJ
    = にぎやか :NAna rank=-617

critical
  ADJ  t=@adj.
    = 重大 :NAna
    = 批判的 :NAna rank=-617
    = 危機的 :NAna rank=-977

visible
  ADJ  t=@adj.
    = 目に見える :VV
    = 見える :VV rank=-617

sharp
  ADJ  t=@adj.
    cf sharper t=@adj.more
    cf sharpest t=@adj.most
    = 鋭い :ADJ
    = 急 :NAna rank=-617

unusual
  ADJ  t=@adj.
    = 珍しい :ADJ
    = 普通でない :ADJ rank=-617
    = 異常 :NAna rank=-977

missing
  ADJ  t=@adj.
    = 行方不明 :NAno
    = 欠けている :VV rank=-617
    = 見つからない :ADJ rank=-977

naturally
  ADV  t=@adv.
    = 当然 :ADV
    = 自然に :ADV rank=-617

weak
  ADJ  t=@adj.
    cf weaker t=@adj.more
    = 弱い :ADJ

due
  ADJ  t=@adj.
    = 予定 :NAno
    = 当然 :NAno rank=-617
    = 支払期日 :NAno rank=-977

pretty
  ADJ  t=@adj.
    cf prettier t=@adj.more
    cf prettiest t=@adj.most
    = かわいい :ADJ
    = きれい :ADJ rank=-617
  ADV  t=@adv.
    = かなり :ADV
    = なかなか :ADV rank=-617

flat
  ADJ  t=@adj.
    cf flattest t=@adj.most
    = 平ら :NAna
    = 平ら :NAna rank=-617
    = 平坦 :NAna rank=-977

brief
  ADJ  t=@adj.
    cf briefer t=@adj.more
    cf briefest t=@adj.most
    = 短い :ADJ
    = 簡潔 :NAna rank=-617

advanced
  ADJ  t=@adj.
    = 高度 :NAna
    = 進んだ :DET rank=-617
    = 上級 :NAno rank=-977

concerned
  ADJ  t=@adj.
    = 心配している :VV
    = 関係している :VV rank=-617

fresh
  ADJ  t=@adj.
    cf fresher t=@adj.more
    cf freshest t=@adj.most
    = 新鮮 :NAna
    = 新しい :ADJ rank=-617

relevant
  ADJ  t=@adj.
    = 関連する :Vsu
    = 適切 :NAna rank=-617
    = 関係のある :VCr rank=-977

pure
  ADJ  t=@adj.
    cf purer t=@adj.more
    cf purest t=@adj.most
    = 純粋 :NAna

immediate
  ADJ  t=@adj.
    = 即座 :NAno
    = 直接 :NAno rank=-617
    = 即時 :NAno rank=-977

familiar
  ADJ  t=@adj.
    = よく知っている :VV
    = なじみのある :VCr rank=-617
    = 親しい :ADJ rank=-977

loud
  ADJ  t=@adj.
    cf louder t=@adj.more
    cf loudest t=@adj.most
    = 大きい :ADJ
    = うるさい :ADJ rank=-617

tiny
  ADJ  t=@adj.
    cf tinier t=@adj.more
    cf tiniest t=@adj.most
    = 小さい :ADJ
    = ちっぽけ :NAna rank=-617

apparent
  ADJ  t=@adj.
    = 明らか :NAna
    = 見かけ :NAno rank=-617

helpful
  ADJ  t=@adj.
    = 役に立つ :VCt
    = 助けになる :VCr rank=-617
    = 親切 :NAna rank=-977

moral
  ADJ  t=@adj.
    = 道徳的 :NAna
    = 道徳 :NAno rank=-617

funny
  ADJ  t=@adj.
    cf funnier t=@adj.more
    cf funniest t=@adj.most
    = 面白い :ADJ
    = おかしい :ADJ rank=-617

correct
  ADJ  t=@adj.
    = 正しい :ADJ
    = 正確 :NAna rank=-617

scientific
  ADJ  t=@adj.
    = 科学的 :NAna
    = 科学 :NAno rank=-617

narrow
  ADJ  t=@adj.
    cf narrower t=@adj.more
    cf narrowest t=@adj.most
    = 狭い :ADJ
    = 細い :ADJ rank=-617

willing
  ADJ  t=@adj.
    = いとわない :ADJ
    = 乗り気 :NAno rank=-617

valuable
  ADJ  t=@adj.
    = 貴重 :NAna
    = 価値のある :VCr rank=-617
    = 高価 :NAna rank=-977

numerous
  ADJ  t=@adj.
    = 多数 :NAno
    = たくさん :NAno rank=-617

dangerous
  ADJ  t=@adj.
    = 危険 :NAna
    = 危ない :ADJ rank=-617

fair
  ADJ  t=@adj.
    cf fairer t=@adj.more
    cf fairest t=@adj.most
    = 公平 :NAna
    = 公正 :NAna rank=-617
    = かなり :NAno rank=-977

perfect
  ADJ  t=@adj.
    = 完璧 :NAna
    = 完全 :NAna rank=-617

potential
  ADJ  t=@adj.
    = 潜在的 :NAna
    = 可能性のある :VCr rank=-617

alive
  ADJ  t=@adj.
    = 生きている :VV
    = 生きた :DET rank=-617

southern
  ADJ  t=@adj.
    = 南 :NAno
    = 南部 :NAno rank=-617

ancient
  ADJ  t=@adj.
    = 古代 :NAno
    = 昔 :NAno rank=-617

straight
  ADJ  t=@adj.
    cf straighter t=@adj.more
    cf straightest t=@adj.most
    = まっすぐ :VCg
    = まっすぐ :NAna rank=-617
  ADV  t=@adv.
    = まっすぐ :ADV
    = まっすぐに :ADV rank=-617
    = 直接 :ADV rank=-977

secret
  ADJ  t=@adj.
    = 秘密 :NAno
    = 内緒 :NAno rank=-617

worse
  ADJ  t=@adj.
    = より悪い :ADJ
    = もっと悪い :ADJ rank=-617

expensive
  ADJ  t=@adj.
    = 高い :ADJ
    = 高価 :NAna rank=-617

accurate
  ADJ  t=@adj.
    = 正確 :NAna
    = 精密 :NAna rank=-617

western
  ADJ  t=@adj.
    = 西 :NAno
    = 西洋 :NAno rank=-617
    = 西部 :NAno rank=-977

bright
  ADJ  t=@adj.
    cf brighter t=@adj.more
    = 明るい :ADJ
    = 賢い :ADJ rank=-617
    = 鮮やか :NAna rank=-977

cool
  ADJ  t=@adj.
    cf coolest t=@adj.most
    = 涼しい :ADJ
    = かっこいい :ADJ rank=-617
    = 冷静 :NAna rank=-977

rapid
  ADJ  t=@adj.
    = 急速 :NAna
    = 速い :ADJ rank=-617

sweet
  ADJ  t=@adj.
    cf sweeter t=@adj.more
    cf sweetest t=@adj.most
    = 甘い :ADJ
    = 優しい :ADJ rank=-617

rare
  ADJ  t=@adj.
    cf rarer t=@adj.more
    cf rarest t=@adj.most
    = 珍しい :ADJ
    = まれ :NAna rank=-617

excellent
  ADJ  t=@adj.
    = 優れた :DET
    = 素晴らしい :ADJ rank=-617
    = 優秀 :NAna rank=-977

severe
  ADJ  t=@adj.
    = 厳しい :ADJ
    = 深刻 :NAna rank=-617
    = 激しい :ADJ rank=-977

industrial
  ADJ  t=@adj.
    = 産業 :NAno
    = 工業 :NAno rank=-617
    = 産業的 :NAna rank=-977

daily
  ADJ  t=@adj.
    = 毎日 :NAno
    = 日々 :NAno rank=-617
    = 日常 :NAno rank=-977

formal
  ADJ  t=@adj.
    = 正式 :NAna
    = 公式 :NAno rank=-617
    = 形式的 :NAna rank=-977

northern
  ADJ  t=@adj.
    = 北 :NAno
    = 北部 :NAno rank=-617

comfortable
  ADJ  t=@adj.
    = 快適 :NAna
    = 心地よい :ADJ rank=-617
    = 楽 :NAna rank=-977

cheap
  ADJ  t=@adj.
    cf cheaper t=@adj.more
    = 安い :ADJ

enormous
  ADJ  t=@adj.
    = 巨大 :NAna
    = 莫大 :NAna rank=-617

famous
  ADJ  t=@adj.
    = 有名 :NAna

thick
  ADJ  t=@adj.
    cf thicker t=@adj.more
    cf thickest t=@adj.most
    = 厚い :ADJ
    = 太い :ADJ rank=-617
    = 濃い :ADJ rank=-977

tough
  ADJ  t=@adj.
    cf tougher t=@adj.more
    cf toughest t=@adj.most
    = 難しい :ADJ
    = 厳しい :ADJ rank=-617
    = 頑丈 :NAna rank=-977

healthy
  ADJ  t=@adj.
    cf healthier t=@adj.more
    cf healthiest t=@adj.most
    = 健康 :NAna
    = 健康的 :NAna rank=-617

wonderful
  ADJ  t=@adj.
    = 素晴らしい :ADJ

sudden
  ADJ  t=@adj.
    = 突然 :NAno
    = 急 :NAna rank=-617

wet
  ADJ  t=@adj.
    cf wetter t=@adj.more
    cf wettest t=@adj.most
    = 濡れた :DET
    = 湿った :DET rank=-617

mental
  ADJ  t=@adj.
    = 精神的 :NAna
    = 心 :NAno rank=-617

alternative
  ADJ  t=@adj.
    = 代わり :NAno
    = 代替 :NAno rank=-617

glad
  ADJ  t=@adj.
    cf gladder t=@adj.more
    cf gladdest t=@adj.most
    = 嬉しい :ADJ

domestic
  ADJ  t=@adj.
    = 国内 :NAno
    = 家庭 :NAno rank=-617
    = 国内的 :NAna rank=-977

sick
  ADJ  t=@adj.
    cf sicker t=@adj.more
    cf sickest t=@adj.most
    = 病気 :NAno
    = 気分が悪い :ADJ rank=-617

emotional
  ADJ  t=@adj.
    = 感情的 :NAna
    = 感情 :NAno rank=-617

terrible
  ADJ  t=@adj.
    = ひどい :ADJ
    = 恐ろしい :ADJ rank=-617

honest
  ADJ  t=@adj.
    = 正直 :NAna
    = 誠実 :NAna rank=-617

global
  ADJ  t=@adj.
    = 世界的 :NAna
    = 地球規模 :NAno rank=-617
    = グローバル :NAna rank=-977

least
  ADJ  t=@adj.
    = 最も少ない :ADJ
    = 最小 :NAno rank=-617
  ADV  t=@adv.
    = 最も少なく :ADV
    = 一番少なく :ADV rank=-617

welcome
  ADJ  t=@adj.
    = 歓迎される :VV
    = ありがたい :ADJ rank=-617

angry
  ADJ  t=@adj.
    cf angrier t=@adj.more
    cf angriest t=@adj.most
    = 怒った :DET
    = 腹を立てた :DET rank=-617

sad
  ADJ  t=@adj.
    cf sadder t=@adj.more
    cf saddest t=@adj.most
    = 悲しい :ADJ

married
  ADJ  t=@adj.
    = 結婚している :VV
    = 既婚 :NAno rank=-617

proud
  ADJ  t=@adj.
    cf prouder t=@adj.more
    cf proudest t=@adj.most
    = 誇りに思う :VCw
    = 誇らしい :ADJ rank=-617
    = 自慢 :NAno rank=-977

male
  ADJ  t=@adj.
    = 男性 :NAno
    = 雄 :NAno rank=-617

female
  ADJ  t=@adj.
    = 女性 :NAno
    = 雌 :NAno rank=-617

civil
  ADJ  t=@adj.
    = 市民 :NAno
    = 民事 :NAno rank=-617
    = 礼儀正しい :ADJ rank=-977

tired
  ADJ  t=@adj.
    = 疲れた :DET
    = 疲れている :VV rank=-617
    = 飽きた :DET rank=-977

online
  ADJ  t=@adj.
    = オンライン :NAno

digital
  ADJ  t=@adj.
    = デジタル :NAno
    = デジタル :NAna rank=-617

extreme
  ADJ  t=@adj.
    = 極端 :NAna
    = 極度 :NAno rank=-617

fundamental
  ADJ  t=@adj.
    = 基本的 :NAna
    = 根本的 :NAna rank=-617

unlikely
  ADJ  t=@adj.
    = ありそうもない :ADJ
    = 可能性が低い :ADJ rank=-617

rural
  ADJ  t=@adj.
    = 田舎 :NAno
    = 農村 :NAno rank=-617

urban
  ADJ  t=@adj.
    = 都市 :NAno
    = 都会 :NAno rank=-617

mobile
  ADJ  t=@adj.
    = 移動式 :NAno
    = モバイル :NAno rank=-617
    = 携帯 :NAno rank=-977

# Ago follows the span it counts back (2年前に, 30日以上前に).
ago
  Ago
    = 前に :ADV
  ADV  t=@adv. p=0.01
    = 前に :ADV
long ago
  ADV  t=@adv.
    = ずっと前に :ADV

please
  ADV  t=@adv.
    = どうぞ :ADV
    = どうか :ADV rank=-617

actually
  ADV  t=@adv.
    = 実際に :ADV
    = 実は :ADV rank=-617
    = 本当に :ADV rank=-977

probably
  ADV  t=@adv.
    = おそらく :ADV
    = たぶん :ADV rank=-617

better
  ADV  t=@adv.
    = より良く :ADV
    = もっと上手に :ADV rank=-617

especially
  ADV  t=@adv.
    = 特に :ADV
    = とりわけ :ADV rank=-617

simply
  ADV  t=@adv.
    = 単に :ADV
    = 簡単に :ADV rank=-617

nearly
  ADV  t=@adv.
    = ほとんど :ADV
    = ほぼ :ADV rank=-617
    = もう少しで :ADV rank=-977

quickly
  ADV  t=@adv.
    = 速く :ADV
    = すぐに :ADV rank=-617
    = 素早く :ADV rank=-977

recently
  ADV  t=@adv.
    = 最近 :ADV

usually
  ADV  t=@adv.
    = 普通 :ADV
    = たいてい :ADV rank=-617
    = 通常 :ADV rank=-977

particularly
  ADV  t=@adv.
    = 特に :ADV

forward
  ADV  t=@adv.
    = 前へ :ADV
    = 前に :ADV rank=-617
    = 先へ :ADV rank=-977

indeed
  ADV  t=@adv.
    = 実に :ADV
    = 確かに :ADV rank=-617
    = 本当に :ADV rank=-977

rather
  ADV  t=@adv.
    = むしろ :ADV
    = かなり :ADV rank=-617
    = やや :ADV rank=-977

tonight
  ADV  t=@adv.
    = 今夜 :ADV

directly
  ADV  t=@adv.
    = 直接 :ADV
    = 直接に :ADV rank=-617
    = まっすぐに :ADV rank=-977

immediately
  ADV  t=@adv.
    = すぐに :ADV
    = 直ちに :ADV rank=-617

otherwise
  ADV  t=@adv.
    = さもなければ :ADV
    = そうでなければ :ADV rank=-617
    = 別の方法で :ADV rank=-977

generally
  ADV  t=@adv.
    = 一般に :ADV
    = 通常 :ADV rank=-617
    = 概して :ADV rank=-977

completely
  ADV  t=@adv.
    = 完全に :ADV
    = すっかり :ADV rank=-617

slowly
  ADV  t=@adv.
    = ゆっくり :ADV
    = 徐々に :ADV rank=-617

easily
  ADV  t=@adv.
    = 簡単に :ADV
    = 容易に :ADV rank=-617
    = 楽に :ADV rank=-977

carefully
  ADV  t=@adv.
    = 注意深く :ADV
    = 慎重に :ADV rank=-617

twice
  ADV  t=@adv.
    = 二度 :ADV
    = 二回 :ADV rank=-617
    = 二倍 :ADV rank=-977

anyway
  ADV  t=@adv.
    = とにかく :ADV
    = いずれにしても :ADV rank=-617

hardly
  ADV  t=@adv.
    = ほとんど :ADV
    = めったに :ADV rank=-617

everywhere
  ADV  t=@adv.
    = どこでも :ADV
    = 至る所に :ADV rank=-617

merely
  ADV  t=@adv.
    = 単に :ADV
    = ただ :ADV rank=-617

somewhat
  ADV  t=@adv.
    = やや :ADV
    = いくぶん :ADV rank=-617
    = 多少 :ADV rank=-977

entirely
  ADV  t=@adv.
    = 完全に :ADV
    = 全く :ADV rank=-617
    = すっかり :ADV rank=-977

previously
  ADV  t=@adv.
    = 以前に :ADV
    = 前に :ADV rank=-617

fully
  ADV  t=@adv.
    = 完全に :ADV
    = 十分に :ADV rank=-617

properly
  ADV  t=@adv.
    = 適切に :ADV
    = 正しく :ADV rank=-617
    = きちんと :ADV rank=-977

automatically
  ADV  t=@adv.
    = 自動的に :ADV

obviously
  ADV  t=@adv.
    = 明らかに :ADV

highly
  ADV  t=@adv.
    = 非常に :ADV
    = 高く :ADV rank=-617

apparently
  ADV  t=@adv.
    = どうやら :ADV
    = 見たところ :ADV rank=-617

possibly
  ADV  t=@adv.
    = もしかすると :ADV
    = ひょっとすると :ADV rank=-617
    = たぶん :ADV rank=-977

slightly
  ADV  t=@adv.
    = わずかに :ADV
    = 少し :ADV rank=-617

primarily
  ADV  t=@adv.
    = 主に :ADV
    = 第一に :ADV rank=-617

relatively
  ADV  t=@adv.
    = 比較的 :ADV

normally
  ADV  t=@adv.
    = 普通は :ADV
    = 通常 :ADV rank=-617
    = 普通に :ADV rank=-977

hence
  ADV  t=@adv.
    = したがって :ADV
    = それゆえ :ADV rank=-617

similarly
  ADV  t=@adv.
    = 同様に :ADV

heavily
  ADV  t=@adv.
    = 激しく :ADV
    = 大量に :ADV rank=-617
    = 重く :ADV rank=-977

occasionally
  ADV  t=@adv.
    = 時々 :ADV
    = たまに :ADV rank=-617

moreover
  ADV  t=@adv.
    = さらに :ADV
    = その上 :ADV rank=-617

eventually
  ADV  t=@adv.
    = 結局 :ADV
    = 最終的に :ADV rank=-617
    = ついに :ADV rank=-977

fairly
  ADV  t=@adv.
    = かなり :ADV
    = 公平に :ADV rank=-617

nevertheless
  ADV  t=@adv.
    = それにもかかわらず :ADV
    = それでも :ADV rank=-617

widely
  ADV  t=@adv.
    = 広く :ADV

greatly
  ADV  t=@adv.
    = 大いに :ADV
    = 非常に :ADV rank=-617

mostly
  ADV  t=@adv.
    = 主に :ADV
    = 大部分は :ADV rank=-617
    = たいてい :ADV rank=-977

approximately
  ADV  t=@adv.
    = 約 :ADV
    = およそ :ADV rank=-617
    = ほぼ :ADV rank=-977

rapidly
  ADV  t=@adv.
    = 急速に :ADV
    = 速く :ADV rank=-617

furthermore
  ADV  t=@adv.
    = さらに :ADV
    = その上 :ADV rank=-617

strongly
  ADV  t=@adv.
    = 強く :ADV

largely
  ADV  t=@adv.
    = 主に :ADV
    = 大部分は :ADV rank=-617

deeply
  ADV  t=@adv.
    = 深く :ADV

extremely
  ADV  t=@adv.
    = 非常に :ADV
    = 極めて :ADV rank=-617

anymore
  ADV  t=@adv.
    = もう :ADV
    = もはや :ADV rank=-617

unfortunately
  ADV  t=@adv.
    = 残念ながら :ADV
    = あいにく :ADV rank=-617

rarely
  ADV  t=@adv.
    = めったに :ADV
    = まれに :ADV rank=-617

somehow
  ADV  t=@adv.
    = どうにかして :ADV
    = なんとなく :ADV rank=-617
    = 何とか :ADV rank=-977

typically
  ADV  t=@adv.
    = 典型的に :ADV
    = 一般的に :ADV rank=-617
    = 通常 :ADV rank=-977

truly
  ADV  t=@adv.
    = 本当に :ADV
    = 真に :ADV rank=-617

seriously
  ADV  t=@adv.
    = 真剣に :ADV
    = 深刻に :ADV rank=-617
    = 本気で :ADV rank=-977

mainly
  ADV  t=@adv.
    = 主に :ADV

absolutely
  ADV  t=@adv.
    = 絶対に :ADV
    = 完全に :ADV rank=-617
    = 全く :ADV rank=-977

gradually
  ADV  t=@adv.
    = 徐々に :ADV
    = だんだん :ADV rank=-617
    = 次第に :ADV rank=-977

badly
  ADV  t=@adv.
    = ひどく :ADV
    = 下手に :ADV rank=-617
    = 悪く :ADV rank=-977

surely
  ADV  t=@adv.
    = 確かに :ADV
    = きっと :ADV rank=-617

meanwhile
  ADV  t=@adv.
    = その間に :ADV
    = 一方 :ADV rank=-617

definitely
  ADV  t=@adv.
    = 確かに :ADV
    = 間違いなく :ADV rank=-617
    = 絶対に :ADV rank=-977

increasingly
  ADV  t=@adv.
    = ますます :ADV

long
  ADV  t=@adv.
    = 長く :ADV
    = 長い間 :ADV rank=-617
    = ずっと :ADV rank=-977

little
  ADV  t=@adv.
    = 少し :ADV
    = ほとんど :ADV rank=-617
    = あまり :ADV rank=-977

early
  ADV  t=@adv.
    = 早く :ADV
    = 初期に :ADV rank=-617

home
  ADV  t=@adv.
    = 家に :ADV
    = 家へ :ADV rank=-617
    = 帰宅して :ADV rank=-977

close
  ADV  t=@adv.
    = 近くに :ADV
    = 接近して :ADV rank=-617

enough
  ADV  t=@adv.
    = 十分 :ADV
    = 十分に :ADV rank=-617

first
  ADV  t=@adv.
    = 最初に :ADV
    = まず :ADV rank=-617
    = 初めて :ADV rank=-977

next
  ADV  t=@adv.
    = 次に :ADV
    = 今度 :ADV rank=-617

either
  ADV  t=@adv.
    = も :ADV
    = もまた :ADV rank=-617

hard
  ADV  t=@adv.
    = 一生懸命 :ADV
    = 熱心に :ADV rank=-617
    = 激しく :ADV rank=-977

fast
  ADV  t=@adv.
    = 速く :ADV
    = 早く :ADV rank=-617

sure
  ADV  t=@adv.
    = もちろん :ADV
    = 確かに :ADV rank=-617

all
  ADV  t=@adv.
    = すっかり :ADV
    = 全く :ADV rank=-617
    = 完全に :ADV rank=-977

though
  ADV  t=@adv.
    = でも :ADV
    = けれども :ADV rank=-617
    = もっとも :ADV rank=-977

near
  ADJ  t=@adj.
    cf nearer t=@adj.more
    = 近い :ADJ
    = 近く :NAno rank=-617

outside
  ADJ  t=@adj.
    = 外 :NAno
    = 外部 :NAno rank=-617

half
  ADJ  t=@adj.
    = 半分 :NAno

third
  ADJ  t=@adj.
    = 三番目 :NAno
    = 第三 :NAno rank=-617

hungry
  ADJ  t=@adj.
    cf hungrier t=@adj.more
    cf hungriest t=@adj.most
    = 空腹 :NAno
    = お腹がすいた :DET rank=-617

thirsty
  ADJ  t=@adj.
    cf thirstier t=@adj.more
    cf thirstiest t=@adj.most
    = のどが渇いた :DET

delicious
  ADJ  t=@adj.
    = おいしい :ADJ

ugly
  ADJ  t=@adj.
    cf uglier t=@adj.more
    cf ugliest t=@adj.most
    = 醜い :ADJ

lazy
  ADJ  t=@adj.
    cf lazier t=@adj.more
    cf laziest t=@adj.most
    = 怠惰 :NAna
    = 怠けた :DET rank=-617

polite
  ADJ  t=@adj.
    = 丁寧 :NAna
    = 礼儀正しい :ADJ rank=-617

rude
  ADJ  t=@adj.
    cf ruder t=@adj.more
    cf rudest t=@adj.most
    = 失礼 :NAna
    = 無礼 :NAna rank=-617

clever
  ADJ  t=@adj.
    cf cleverer t=@adj.more
    cf cleverest t=@adj.most
    = 賢い :ADJ
    = 利口 :NAna rank=-617

stupid
  ADJ  t=@adj.
    = ばか :NAna
    = 愚か :NAna rank=-617

careful
  ADJ  t=@adj.
    = 注意深い :ADJ
    = 慎重 :NAna rank=-617

careless
  ADJ  t=@adj.
    = 不注意 :NAna

noisy
  ADJ  t=@adj.
    cf noisier t=@adj.more
    cf noisiest t=@adj.most
    = うるさい :ADJ
    = 騒がしい :ADJ rank=-617

quiet
  ADJ  t=@adj.
    cf quieter t=@adj.more
    cf quietest t=@adj.most
    = 静か :NAna

empty
  ADJ  t=@adj.
    cf emptier t=@adj.more
    cf emptiest t=@adj.most
    = 空 :NAno
    = 空っぽ :NAno rank=-617

crowded
  ADJ  t=@adj.
    = 混んだ :DET
    = 混雑した :DET rank=-617

cheerful
  ADJ  t=@adj.
    = 陽気 :NAna
    = 明るい :ADJ rank=-617

lonely
  ADJ  t=@adj.
    cf lonelier t=@adj.more
    cf loneliest t=@adj.most
    = 寂しい :ADJ
    = 孤独 :NAna rank=-617

nervous
  ADJ  t=@adj.
    = 緊張した :DET
    = 神経質 :NAna rank=-617

excited
  ADJ  t=@adj.
    = 興奮した :DET
    = わくわくした :DET rank=-617

boring
  ADJ  t=@adj.
    = 退屈 :NAna
    = つまらない :ADJ rank=-617

delightful
  ADJ  t=@adj.
    = 楽しい :ADJ
    = 愉快 :NAna rank=-617

awful
  ADJ  t=@adj.
    = ひどい :ADJ
    = 恐ろしい :ADJ rank=-617

gentle
  ADJ  t=@adj.
    cf gentler t=@adj.more
    cf gentlest t=@adj.most
    = 優しい :ADJ
    = 穏やか :NAna rank=-617

brave
  ADJ  t=@adj.
    cf braver t=@adj.more
    cf bravest t=@adj.most
    = 勇敢 :NAna

shy
  ADJ  t=@adj.
    cf shier t=@adj.more
    cf shiest t=@adj.most
    = 恥ずかしがり :NAno
    = 内気 :NAna rank=-617

honestly
  ADV  t=@adv.
    = 正直に :ADV
    = 正直なところ :ADV rank=-617

happily
  ADV  t=@adv.
    = 幸せに :ADV
    = 楽しく :ADV rank=-617

quietly
  ADV  t=@adv.
    = 静かに :ADV

loudly
  ADV  t=@adv.
    = 大声で :ADV
    = 大きな音で :ADV rank=-617

politely
  ADV  t=@adv.
    = 丁寧に :ADV

kindly
  ADV  t=@adv.
    = 親切に :ADV

safely
  ADV  t=@adv.
    = 安全に :ADV
    = 無事に :ADV rank=-617

exactly
  ADV  t=@adv.
    = 正確に :ADV
    = ちょうど :ADV rank=-617


fried
  ADJ  t=@adj.
    = 揚げた :DET
    = 焼いた :DET rank=-617

humid
  ADJ  t=@adj.
    = 蒸し暑い :ADJ
    = 湿気の多い :ADJ rank=-617

sunny
  ADJ  t=@adj.
    cf sunnier t=@adj.more
    cf sunniest t=@adj.most
    = 晴れた :DET
    = 日当たりの良い :ADJ rank=-617

rainy
  ADJ  t=@adj.
    cf rainier t=@adj.more
    cf rainiest t=@adj.most
    = 雨 :NAno
    = 雨の多い :ADJ rank=-617

windy
  ADJ  t=@adj.
    cf windier t=@adj.more
    cf windiest t=@adj.most
    = 風が強い :ADJ

spicy
  ADJ  t=@adj.
    cf spicier t=@adj.more
    cf spiciest t=@adj.most
    = 辛い :ADJ

sour
  ADJ  t=@adj.
    cf sourer t=@adj.more
    cf sourest t=@adj.most
    = 酸っぱい :ADJ

bitter
  ADJ  t=@adj.
    = 苦い :ADJ
    = つらい :ADJ rank=-617

salty
  ADJ  t=@adj.
    cf saltier t=@adj.more
    cf saltiest t=@adj.most
    = 塩辛い :ADJ
    = しょっぱい :ADJ rank=-617

# Everyday adjectives and adverbs whose first imported reading is not the one a reader expects.
calm
  ADJ  t=@adj.
    cf calmer t=@adj.more
    cf calmest t=@adj.most
    = 穏やか :NAna
    = 平穏 :NAna rank=-617

beautifully
  ADV  t=@adv.
    = 美しく :ADV

# unchanged of a rate or a setting: 変わらない (kept unchanged: 変わらないまま).
unchanged
  ADJ  t=@adj.
    = 変わらない :ADJ

# open of a shop, a museum or a pool: 開いている (the verb opens is 開ける, 開く).
open
  ADJ  t=@adj.
    = 開いている :VV
    = オープン :NAna rank=-617
for a long time
  ADV  t=@adv.
    = 長い間 :ADV

# A default setting or value is the one given beforehand: 既定の言語 (a noun on its own: 既定値).
default
  ADJ  t=@adj.
    = 既定 :NAno

# Adverbs of several words: いつでも変更できる, 3か月連続で増加した, 初めて.
at any time
  ADV  t=@adv.
    = いつでも :ADV
in a row
  ADV  t=@adv.
    = 連続で :ADV
for the first time
  ADV  t=@adv.
    = 初めて :ADV
very fast
  ADV  t=@adv.
    = とても速く :ADV
for a moment
  ADV  t=@adv.
    = 少しの間 :ADV
next door
  ADV  t=@adv.
    = 隣に :ADV

# Superlatives of everyday adjectives: the one that is most so, 一番 (クラスで一番背が高い学生).

biggest
  ADJ  t=@adj.
    = 一番大きい :ADJ

tallest
  ADJ  t=@adj.
    = 一番背が高い :ADJ

longest
  ADJ  t=@adj.
    = 一番長い :ADJ

youngest
  ADJ  t=@adj.
    = 一番若い :ADJ

cheapest
  ADJ  t=@adj.
    = 一番安い :ADJ

nearest
  ADJ  t=@adj.
    = 一番近い :ADJ

farthest
  ADJ  t=@adj.
    = 一番遠い :ADJ

coldest
  ADJ  t=@adj.
    = 一番寒い :ADJ

hottest
  ADJ  t=@adj.
    = 一番暑い :ADJ

warmest
  ADJ  t=@adj.
    = 一番暖かい :ADJ

busiest
  ADJ  t=@adj.
    = 一番忙しい :ADJ

strongest
  ADJ  t=@adj.
    = 一番強い :ADJ

weakest
  ADJ  t=@adj.
    = 一番弱い :ADJ

heaviest
  ADJ  t=@adj.
    = 一番重い :ADJ

lightest
  ADJ  t=@adj.
    = 一番軽い :ADJ

deepest
  ADJ  t=@adj.
    = 一番深い :ADJ

widest
  ADJ  t=@adj.
    = 一番広い :ADJ

earliest
  ADJ  t=@adj.
    = 一番早い :ADJ

lowest
  ADJ  t=@adj.
    = 一番低い :ADJ

brightest
  ADJ  t=@adj.
    = 一番明るい :ADJ

darkest
  ADJ  t=@adj.
    = 一番暗い :ADJ

smartest
  ADJ  t=@adj.
    = 一番賢い :ADJ

happiest
  ADJ  t=@adj.
    = 一番うれしい :ADJ

most expensive
  ADJ  t=@adj.
    = 一番高い :ADJ

most popular
  ADJ  t=@adj.
    = 一番人気のある :VCr

most important
  ADJ  t=@adj.
    = 一番重要 :NAna
