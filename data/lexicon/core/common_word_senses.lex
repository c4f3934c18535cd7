# Everyday words whose imported first choice is a rare, old or narrow sense: the word a reader
# of ordinary text expects comes first, each with the class of that sense.

# Nouns of things and people.
firefighter
  N  t=@sb.
    cf firefighters t=@PL_N
    = 消防士 :N sem="N human"

helmet
  N  t=@sb.
    cf helmets t=@PL_N
    = ヘルメット :N sem="N artifact"
    = 兜 :N rank=-617 sem="N artifact"

ceremony
  N  t=@sb.
    cf ceremonies t=@PL_N
    = 式典 :N sem="N event"
    = 儀式 :N rank=-617 sem="N event"

route
  N  t=@sb.
    cf routes t=@PL_N
    = ルート :N sem="N place"
    = 路線 :N rank=-617 sem="N place"
    = 道順 :N rank=-977 sem="N place"

cover
  N  t=@sb.
    cf covers t=@PL_N
    = カバー :N sem="N artifact"
    = 蓋 :N rank=-617 sem="N artifact"
    = 表紙 :N rank=-977 sem="N artifact"

lip
  N  t=@sb.
    cf lips t=@PL_N
    = 唇 :N sem="N body_part"

lung
  N  t=@sb.
    cf lungs t=@PL_N
    = 肺 :N sem="N body_part"

shelter
  N  t=@sb.
    cf shelters t=@PL_N
    = 避難所 :N sem="N artifact"
    = シェルター :N rank=-617 sem="N artifact"

companion
  N  t=@sb.
    cf companions t=@PL_N
    = 仲間 :N sem="N human"

fellow
  N  t=@sb.
    cf fellows t=@PL_N
    = 仲間 :N sem="N human"

fool
  N  t=@sb.
    cf fools t=@PL_N
    = ばか :N sem="N human"

# Nouns of amounts, kinds and ideas.
cost
  N  t=@sb.
    cf costs t=@PL_N
    = 費用 :N sem="N possession"
    = コスト :N rank=-617 sem="N possession"

invitation
  N  t=@sb.
    cf invitations t=@PL_N
    = 招待 :N sem="N communication"
    = 招待状 :N rank=-617 sem="N communication"

amount
  N  t=@sb.
    cf amounts t=@PL_N
    = 量 :N sem="N quantity"
    = 額 :N rank=-617 sem="N quantity"

size
  N  t=@sb.
    cf sizes t=@PL_N
    = 大きさ :N sem="N attribute"
    = サイズ :N rank=-617 sem="N attribute"

length
  N  t=@sb.
    cf lengths t=@PL_N
    = 長さ :N sem="N attribute"

sort
  N  t=@sb.
    cf sorts t=@PL_N
    = 種類 :N sem="N cognition"

pattern
  N  t=@sb.
    cf patterns t=@PL_N
    = パターン :N sem="N cognition"
    = 模様 :N rank=-617 sem="N attribute"

importance
  N  t=@sb.
    = 重要性 :N sem="N attribute"

particle
  N  t=@sb.
    cf particles t=@PL_N
    = 粒子 :N sem="N substance"

behavior
  N  t=@sb.
    cf behaviors t=@PL_N
    = 行動 :N sem="N act"
    = 振る舞い :N rank=-617 sem="N act"

evidence
  N  t=@sb.
    = 証拠 :N sem="N communication"

fear
  N  t=@sb.
    cf fears t=@PL_N
    = 恐怖 :N sem="N feeling"
    = 不安 :N rank=-617 sem="N feeling"

statement
  N  t=@sb.
    cf statements t=@PL_N
    = 声明 :N sem="N communication"
    = 発言 :N rank=-617 sem="N communication"

judgment
  N  t=@sb.
    cf judgments t=@PL_N
    = 判断 :N sem="N cognition"

skill
  N  t=@sb.
    cf skills t=@PL_N
    = 技能 :N sem="N cognition"
    = 技術 :N rank=-617 sem="N cognition"

affair
  N  t=@sb.
    cf affairs t=@PL_N
    = 事件 :N sem="N event"
    = 問題 :N rank=-617 sem="N event"

imagination
  N  t=@sb.
    cf imaginations t=@PL_N
    = 想像 :N sem="N cognition"
    = 想像力 :N rank=-617 sem="N cognition"

fraction
  N  t=@sb.
    cf fractions t=@PL_N
    = 分数 :N sem="N quantity"
    = 一部 :N rank=-617 sem="N quantity"

communism
  N  t=@sb.
    = 共産主義 :N sem="N cognition"

return
  N  t=@sb.
    cf returns t=@PL_N
    = 帰還 :N sem="N act"
    = 返却 :N rank=-617 sem="N act"
    = 戻り :N rank=-977 sem="N act"

rise
  N  t=@sb.
    cf rises t=@PL_N
    = 上昇 :N sem="N process"
    = 増加 :N rank=-617 sem="N process"

sample
  N  t=@sb.
    cf samples t=@PL_N
    = サンプル :N sem="N artifact"
    = 見本 :N rank=-617 sem="N artifact"

circumstance
  N  t=@sb.
    cf circumstances t=@PL_N
    = 状況 :N sem="N state"
    = 事情 :N rank=-617 sem="N state"

completion
  N  t=@sb.
    = 完成 :N sem="N act"
    = 完了 :N rank=-617 sem="N act"

dust
  N  t=@sb.
    = ほこり :N sem="N substance"

anode
  N  t=@sb.
    cf anodes t=@PL_N
    = 陽極 :N sem="N artifact"

defense
  N  t=@sb.
    cf defenses t=@PL_N
    = 防衛 :N sem="N act"
    = 防御 :N rank=-617 sem="N act"

absence
  N  t=@sb.
    cf absences t=@PL_N
    = 不在 :N sem="N state"
    = 欠席 :N rank=-617 sem="N state"

truth
  N  t=@sb.
    cf truths t=@PL_N
    = 真実 :N sem="N cognition"
    = 真理 :N rank=-617 sem="N cognition"

Jew
  N  t=@sb.
    cf Jews t=@PL_N
    = ユダヤ人 :N sem="N human"

phase
  N  t=@sb.
    cf phases t=@PL_N
    = 段階 :N sem="N time"
    = 局面 :N rank=-617 sem="N time"

fig
  N  t=@sb.
    cf figs t=@PL_N
    = イチジク :N sem="N food"

corporation
  N  t=@sb.
    cf corporations t=@PL_N
    = 企業 :N sem="N collection"
    = 法人 :N rank=-617 sem="N collection"

# Adjectives and adverbs.
# "very" before a noun (the very day) is rare; after a verb it is the adverb of the adverb that
# follows (runs very fast, speaks very slowly), never an adjective 豊か.
very
  ADJ  t=@adj. p=0.01
    = まさに :ADV

close
  ADJ  t=@adj.
    cf closer t=@adj.more
    = 近い :ADJ
    = 親しい :ADJ rank=-617

right
  ADV  t=@adv.
    = ちょうど :ADV
    = すぐに :ADV rank=-617

additional
  ADJ  t=@adj.
    = 追加 :NAno

natural
  ADJ  t=@adj.
    = 自然 :NAna

actual
  ADJ  t=@adj.
    = 実際 :NAno

proper
  ADJ  t=@adj.
    = 適切 :NAna

distant
  ADJ  t=@adj.
    = 遠い :ADJ

yellow
  ADJ  t=@adj.
    = 黄色い :ADJ

tremendous
  ADJ  t=@adj.
    = ものすごい :ADJ
    = 莫大 :NAna rank=-617

certainly
  ADV  t=@adv.
    = 確かに :ADV

clearly
  ADV  t=@adv.
    = はっきり :ADV
    = 明らかに :ADV rank=-617

frequently
  ADV  t=@adv.
    = 頻繁に :ADV
    = しばしば :ADV rank=-617

essentially
  ADV  t=@adv.
    = 本質的に :ADV

total
  ADJ  t=@adj.
    = 全体 :NAno
    = 合計 :NAno rank=-617

original
  ADJ  t=@adj.
    = 元 :NAno
    = 独創的 :NAna rank=-617

tattered
  ADJ  t=@adj.
    = ぼろぼろ :NAno

considerable
  ADJ  t=@adj.
    = かなり :NAno
    = 相当 :NAno rank=-617

light
  ADJ  t=@adj.
    = 軽い :ADJ
    = 明るい :ADJ rank=-617

# Verbs whose object takes を.
finish
  VT01  t=@trans.
    cf finishes t=@TRANS_3RD
    cf finished t=@TRANS_PPL
    cf finishing t=@TRANS_GERUND
    = 終える :VV
    = 済ませる :VV rank=-617
  VI01  t=@intr.
    cf finishes t=@TRANS_3RD
    cf finished t=@TRANS_PPL
    cf finishing t=@TRANS_GERUND
    = 終わる :VCr

make sure
  VT01  t=@trans.
    cf makes sure VT01 t=@TRANS_3RD
    cf made sure VT01 t=@TRANS_PPL
    cf making sure VT01 t=@TRANS_GERUND
    = 確かめる :VV
    = 確認する :Vsu rank=-617

accept
  VT01  t=@trans.
    cf accepts t=@TRANS_3RD
    cf accepted t=@TRANS_PPL
    cf accepting t=@TRANS_GERUND
    = 受け入れる :VV
    = 受け付ける :VV rank=-617

prepare
  VT01  t=@trans.
    cf prepares t=@TRANS_3RD
    cf prepared t=@TRANS_PPL
    cf preparing t=@TRANS_GERUND
    = 準備する :Vsu
    = 用意する :Vsu rank=-617

preserve
  VT01  t=@trans.
    cf preserves t=@TRANS_3RD
    cf preserved t=@TRANS_PPL
    cf preserving t=@TRANS_GERUND
    = 保存する :Vsu
    = 守る :VCr rank=-617

abandon
  VT01  t=@trans.
    cf abandons t=@TRANS_3RD
    cf abandoned t=@TRANS_PPL
    cf abandoning t=@TRANS_GERUND
    = 捨てる :VV
    = 放棄する :Vsu rank=-617

encourage
  VT01  t=@trans.
    cf encourages t=@TRANS_3RD
    cf encouraged t=@TRANS_PPL
    cf encouraging t=@TRANS_GERUND
    = 励ます :VCs
    = 促す :VCs rank=-617

imply
  VT01  t=@trans.
    cf implies t=@TRANS_3RD
    cf implied t=@TRANS_PPL
    cf implying t=@TRANS_GERUND
    = 意味する :Vsu
    = ほのめかす :VCs rank=-617

wave
  VT01  t=@trans.
    cf waves t=@TRANS_3RD
    cf waved t=@TRANS_PPL
    cf waving t=@TRANS_GERUND
    = 振る :VCr
  VI01  t=@intr.
    cf waves t=@TRANS_3RD
    cf waved t=@TRANS_PPL
    cf waving t=@TRANS_GERUND
    = 手を振る :VCr

compute
  VT01  t=@trans.
    cf computes t=@TRANS_3RD
    cf computed t=@TRANS_PPL
    cf computing t=@TRANS_GERUND
    = 計算する :Vsu

exhibit
  VT01  t=@trans.
    cf exhibits t=@TRANS_3RD
    cf exhibited t=@TRANS_PPL
    cf exhibiting t=@TRANS_GERUND
    = 展示する :Vsu
    = 示す :VCs rank=-617

supply
  VT01  t=@trans.
    cf supplies t=@TRANS_3RD
    cf supplied t=@TRANS_PPL
    cf supplying t=@TRANS_GERUND
    = 供給する :Vsu
    = 提供する :Vsu rank=-617

retain
  VT01  t=@trans.
    cf retains t=@TRANS_3RD
    cf retained t=@TRANS_PPL
    cf retaining t=@TRANS_GERUND
    = 保つ :VCt
    = 維持する :Vsu rank=-617

grant
  VT01  t=@trans.
    cf grants t=@TRANS_3RD
    cf granted t=@TRANS_PPL
    cf granting t=@TRANS_GERUND
    = 与える :VV
    = 認める :VV rank=-617

interpret
  VT01  t=@trans.
    cf interprets t=@TRANS_3RD
    cf interpreted t=@TRANS_PPL
    cf interpreting t=@TRANS_GERUND
    = 解釈する :Vsu
    = 通訳する :Vsu rank=-617

retire
  VI01  t=@intr.
    cf retires t=@TRANS_3RD
    cf retired t=@TRANS_PPL
    cf retiring t=@TRANS_GERUND
    = 引退する :Vsu
    = 退職する :Vsu rank=-617

cease
  VT01  t=@trans.
    cf ceases t=@TRANS_3RD
    cf ceased t=@TRANS_PPL
    cf ceasing t=@TRANS_GERUND
    = やめる :VV
    = 止める :VV rank=-617

grab
  VT01  t=@trans.
    cf grabs t=@TRANS_3RD
    cf grabbed t=@TRANS_PPL
    cf grabbing t=@TRANS_GERUND
    = つかむ :VCm

assure
  VT01  t=@trans.
    cf assures t=@TRANS_3RD
    cf assured t=@TRANS_PPL
    cf assuring t=@TRANS_GERUND
    = 保証する :Vsu

accomplish
  VT01  t=@trans.
    cf accomplishes t=@TRANS_3RD
    cf accomplished t=@TRANS_PPL
    cf accomplishing t=@TRANS_GERUND
    = 成し遂げる :VV
    = 達成する :Vsu rank=-617

bother
  VT01  t=@trans.
    cf bothers t=@TRANS_3RD
    cf bothered t=@TRANS_PPL
    cf bothering t=@TRANS_GERUND
    = 困らせる :VV
    = 悩ます :VCs rank=-617
