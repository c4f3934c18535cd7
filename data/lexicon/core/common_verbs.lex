# Common regular English verbs with the Japanese a reader expects. Where Japanese has a
# transitive and an intransitive verb, the transitive one comes first.

use
  VT01  t=@trans.
    cf uses t=@TRANS_3RD
    cf used t=@TRANS_PPL
    cf using t=@TRANS_GERUND
    = 使う :VCw
    = 利用する :Vsu rank=-617

want
  VT01  t=@trans.
    cf wants t=@TRANS_3RD
    cf wanted t=@TRANS_PPL
    cf wanting t=@TRANS_GERUND
    = 望む :VCm
    = 欲しがる :VCr rank=-617

look
  VI01  t=@intr.
    cf looks t=@TRANS_3RD
    cf looked t=@TRANS_PPL
    cf looking t=@TRANS_GERUND
    = 見る :VV

work
  VI01  t=@intr.
    cf works t=@TRANS_3RD
    cf worked t=@TRANS_PPL
    cf working t=@TRANS_GERUND
    = 働く :VCk
    = 動作する :Vsu rank=-617

call
  VT01  t=@trans.
    cf calls t=@TRANS_3RD
    cf called t=@TRANS_PPL
    cf calling t=@TRANS_GERUND
    = 呼ぶ :VCb
    = 電話する :Vsu rank=-617

try
  VT01  t=P1I0__0000___1__________
    cf tries t=S1____0000___1__________
    cf tried t=C2_D110000___1__________
    cf trying t=0_G__10000___1__________
    = 試す :VCs
    = 試みる :VV rank=-617

# Verbs that take whether (or if) and a clause: 開いているかどうか確認する. I wonder whether ...
# is a guess said to oneself (雪が降るかなと思う) by a tree rule.
check
  VT01  t=P1I0__0000____1_________
    cf checks t=S1____0000____1_________
    cf checked t=C2_D110000____1_________
    cf checking t=0_G__10000____1_________
    = 確認する :Vsu
    = 調べる :VV rank=-617
wonder
  VT01  t=P1I0__0000____1_________
    cf wonders t=S1____0000____1_________
    cf wondered t=C2_D110000____1_________
    cf wondering t=0_G__10000____1_________
    = 不思議に思う :VCw
    = 思う :VCw rank=-617

ask
  VT01  t=P1I0__0000____1_________
    cf asks t=S1____0000____1_________
    cf asked t=C2_D110000____1_________
    cf asking t=0_G__10000____1_________
    = 尋ねる :VV
    = 頼む :VCm rank=-617

need
  VT01  t=@trans.
    cf needs t=@TRANS_3RD
    cf needed t=@TRANS_PPL
    cf needing t=@TRANS_GERUND
    = 必要とする :Vsu

# To smoke is what a smoker does (タバコを吸う); smoke of a fire comes from the noun.
smoke
  VT01  t=@trans.
    cf smokes t=@TRANS_3RD
    cf smoked t=@TRANS_PPL
    cf smoking t=@TRANS_GERUND
    = 吸う :VCw
  VI01  t=@intr.
    cf smokes t=@TRANS_3RD
    cf smoked t=@TRANS_PPL
    cf smoking t=@TRANS_GERUND
    = タバコを吸う :VCw

seem
  VI01  t=@intr.
    cf seems t=@TRANS_3RD
    cf seemed t=@TRANS_PPL
    cf seeming t=@TRANS_GERUND
    = 見える :VV

turn
  VT01  t=@trans.
    cf turns t=@TRANS_3RD
    cf turned t=@TRANS_PPL
    cf turning t=@TRANS_GERUND
    = 回す :VCs
    = 曲がる :VCr rank=-617

start
  VT01  t=@trans.
    cf starts t=@TRANS_3RD
    cf started t=@TRANS_PPL
    cf starting t=@TRANS_GERUND
    = 始める :VV
    = 始まる :VCr rank=-617
  VI01  t=@intr.
    cf starts t=@TRANS_3RD
    cf started t=@TRANS_PPL
    cf starting t=@TRANS_GERUND
    = 始まる :VCr

help
  VT01  t=@trans.
    cf helps t=@TRANS_3RD
    cf helped t=@TRANS_PPL
    cf helping t=@TRANS_GERUND
    = 助ける :VV
    = 手伝う :VCw rank=-617

play
  VI01  t=@intr.
    cf plays t=@TRANS_3RD
    cf played t=@TRANS_PPL
    cf playing t=@TRANS_GERUND
    = 遊ぶ :VCb
    = 演奏する :Vsu rank=-617

move
  VT01  t=@trans.
    cf moves t=@TRANS_3RD
    cf moved t=@TRANS_PPL
    cf moving t=@TRANS_GERUND
    = 動かす :VCs
    = 動く :VCk rank=-617

live
  VI01  t=@intr.
    cf lives t=@TRANS_3RD
    cf lived t=@TRANS_PPL
    cf living t=@TRANS_GERUND
    = 住む :VCm
    = 生きる :VV rank=-617

believe
  VT01  t=P1I0__0000__1___________
    cf believes t=S1____0000__1___________
    cf believed t=C2_D110000__1___________
    cf believing t=0_G__10000__1___________
    = 信じる :VV

happen
  VI01  t=@intr.
    cf happens t=@TRANS_3RD
    cf happened t=@TRANS_PPL
    cf happening t=@TRANS_GERUND
    = 起こる :VCr

provide
  VT01  t=@trans.
    cf provides t=@TRANS_3RD
    cf provided t=@TRANS_PPL
    cf providing t=@TRANS_GERUND
    = 提供する :Vsu

include
  VT01  t=@trans.
    cf includes t=@TRANS_3RD
    cf included t=@TRANS_PPL
    cf including t=@TRANS_GERUND
    = 含む :VCm

continue
  VT01  t=@trans.
    cf continues t=@TRANS_3RD
    cf continued t=@TRANS_PPL
    cf continuing t=@TRANS_GERUND
    = 続ける :VV
    = 続く :VCk rank=-617

change
  VT01  t=@trans.
    cf changes t=@TRANS_3RD
    cf changed t=@TRANS_PPL
    cf changing t=@TRANS_GERUND
    = 変える :VV
    = 変わる :VCr rank=-617

watch
  VT01  t=@trans.
    cf watches t=@TRANS_3RD
    cf watched t=@TRANS_PPL
    cf watching t=@TRANS_GERUND
    = 見る :VV

follow
  VT01  t=@trans.
    cf follows t=@TRANS_3RD
    cf followed t=@TRANS_PPL
    cf following t=@TRANS_GERUND
    = 従う :VCw
    = 続く :VCk rank=-617

stop
  VT01  t=@trans.
    cf stops t=@TRANS_3RD
    cf stopped t=@TRANS_PPL
    cf stopping t=@TRANS_GERUND
    = 止める :VV
    = 止まる :VCr rank=-617

create
  VT01  t=@trans.
    cf creates t=@TRANS_3RD
    cf created t=@TRANS_PPL
    cf creating t=@TRANS_GERUND
    = 作成する :Vsu
    = 作る :VCr rank=-617

open
  VT01  t=@trans.
    cf opens t=@TRANS_3RD
    cf opened t=@TRANS_PPL
    cf opening t=@TRANS_GERUND
    = 開ける :VV
    = 開く :VCk rank=-617
  VI01  t=@intr.
    cf opens t=@TRANS_3RD
    cf opened t=@TRANS_PPL
    cf opening t=@TRANS_GERUND
    = 開く :VCk

# reopen: a museum or a shop opens again, 再開する (先月再開した博物館).
reopen
  VI01  t=@intr.
    cf reopens t=@TRANS_3RD
    cf reopened t=@TRANS_PPL
    cf reopening t=@TRANS_GERUND
    = 再開する :Vsu
  VT01  t=@trans.
    cf reopens t=@TRANS_3RD
    cf reopened t=@TRANS_PPL
    cf reopening t=@TRANS_GERUND
    = 再開する :Vsu

walk
  VI01  t=@intr.
    cf walks t=@TRANS_3RD
    cf walked t=@TRANS_PPL
    cf walking t=@TRANS_GERUND
    = 歩く :VCk

offer
  VT01  t=P1I0__0000___1__________
    cf offers t=S1____0000___1__________
    cf offered t=C2_D110000___1__________
    cf offering t=0_G__10000___1__________
    = 提供する :Vsu
    = 申し出る :VV rank=-617

remember
  VT01  t=P1I0__0000__1_1_________
    cf remembers t=S1____0000__1_1_________
    cf remembered t=C2_D110000__1_1_________
    cf remembering t=0_G__10000__1_1_________
    = 覚えている :VV
    = 覚える :VV rank=-617
    = 思い出す :VCs rank=-617

consider
  VT01  t=@trans.
    cf considers t=@TRANS_3RD
    cf considered t=@TRANS_PPL
    cf considering t=@TRANS_GERUND
    = 考える :VV
    = 検討する :Vsu rank=-617

appear
  VI01  t=@intr.
    cf appears t=@TRANS_3RD
    cf appeared t=@TRANS_PPL
    cf appearing t=@TRANS_GERUND
    = 現れる :VV
    = 見える :VV rank=-617

wait
  VI01  t=@intr.
    cf waits t=@TRANS_3RD
    cf waited t=@TRANS_PPL
    cf waiting t=@TRANS_GERUND
    = 待つ :VCt

die
  VI01  t=@intr.
    cf dies t=@TRANS_3RD
    cf died t=@TRANS_PPL
    cf dying t=@TRANS_GERUND
    = 死ぬ :VCn

expect
  VT01  t=P1I0__0000__11__________
    cf expects t=S1____0000__11__________
    cf expected t=C2_D110000__11__________
    cf expecting t=0_G__10000__11__________
    = 期待する :Vsu
    = 予想する :Vsu rank=-617

stay
  VI01  t=@intr.
    cf stays t=@TRANS_3RD
    cf stayed t=@TRANS_PPL
    cf staying t=@TRANS_GERUND
    = 滞在する :Vsu
    = 留まる :VCr rank=-617

kill
  VT01  t=@trans.
    cf kills t=@TRANS_3RD
    cf killed t=@TRANS_PPL
    cf killing t=@TRANS_GERUND
    = 殺す :VCs

take part
  VI01  t=@intr.
    cf takes part VI01 t=@TRANS_3RD
    cf took part VI01 t=@TRANS_PAST
    cf taken part VI01 t=@TRANS_PPL_ONLY
    cf taking part VI01 t=@TRANS_GERUND
    = 参加する :Vsu

run aground
  VI01  t=@intr.
    cf runs aground VI01 t=@TRANS_3RD
    cf ran aground VI01 t=@TRANS_PAST
    cf running aground VI01 t=@TRANS_GERUND
    = 座礁する :Vsu

remain
  VI01  t=@intr.
    cf remains t=@TRANS_3RD
    cf remained t=@TRANS_PPL
    cf remaining t=@TRANS_GERUND
    = 残る :VCr

suggest
  VT01  t=@trans.
    cf suggests t=@TRANS_3RD
    cf suggested t=@TRANS_PPL
    cf suggesting t=@TRANS_GERUND
    = 提案する :Vsu

raise
  VT01  t=@trans.
    cf raises t=@TRANS_3RD
    cf raised t=@TRANS_PPL
    cf raising t=@TRANS_GERUND
    = 上げる :VV

pass
  VT01  t=@trans.
    cf passes t=@TRANS_3RD
    cf passed t=@TRANS_PPL
    cf passing t=@TRANS_GERUND
    = 通る :VCr
    = 渡す :VCs rank=-617

require
  VT01  t=@trans.
    cf requires t=@TRANS_3RD
    cf required t=@TRANS_PPL
    cf requiring t=@TRANS_GERUND
    = 必要とする :Vsu
    = 要求する :Vsu rank=-617

decide
  VT01  t=P1I0__0000__111_________
    cf decides t=S1____0000__111_________
    cf decided t=C2_D110000__111_________
    cf deciding t=0_G__10000__111_________
    = 決める :VV

pull
  VT01  t=@trans.
    cf pulls t=@TRANS_3RD
    cf pulled t=@TRANS_PPL
    cf pulling t=@TRANS_GERUND
    = 引く :VCk

return
  VI01  t=@intr.
    cf returns t=@TRANS_3RD
    cf returned t=@TRANS_PPL
    cf returning t=@TRANS_GERUND
    = 戻る :VCr
    = 返す :VCs rank=-617

explain
  VT01  t=P1I0__0000__1___________
    cf explains t=S1____0000__1___________
    cf explained t=C2_D110000__1___________
    cf explaining t=0_G__10000__1___________
    = 説明する :Vsu

hope
  VT01  t=P1I0__0000__11__________
    cf hopes t=S1____0000__11__________
    cf hoped t=C2_D110000__11__________
    cf hoping t=0_G__10000__11__________
    = 望む :VCm

develop
  VT01  t=@trans.
    cf develops t=@TRANS_3RD
    cf developed t=@TRANS_PPL
    cf developing t=@TRANS_GERUND
    = 開発する :Vsu

carry
  VT01  t=@trans.
    cf carries t=@TRANS_3RD
    cf carried t=@TRANS_PPL
    cf carrying t=@TRANS_GERUND
    = 運ぶ :VCb

agree
  VI01  t=@intr.
    cf agrees t=@TRANS_3RD
    cf agreed t=@TRANS_PPL
    cf agreeing t=@TRANS_GERUND
    = 同意する :Vsu

receive
  VT01  t=@trans.
    cf receives t=@TRANS_3RD
    cf received t=@TRANS_PPL
    cf receiving t=@TRANS_GERUND
    = 受け取る :VCr

add
  VT01  t=@trans.
    cf adds t=@TRANS_3RD
    cf added t=@TRANS_PPL
    cf adding t=@TRANS_GERUND
    = 加える :VV
    = 追加する :Vsu rank=-617

allow
  VT01  t=@trans.
    cf allows t=@TRANS_3RD
    cf allowed t=@TRANS_PPL
    cf allowing t=@TRANS_GERUND
    = 許す :VCs
    = 許可する :Vsu rank=-617

close
  VT01  t=@trans.
    cf closes t=@TRANS_3RD
    cf closed t=@TRANS_PPL
    cf closing t=@TRANS_GERUND
    = 閉める :VV
    = 閉じる :VV rank=-617
  VI01  t=@intr.
    cf closes t=@TRANS_3RD
    cf closed t=@TRANS_PPL
    cf closing t=@TRANS_GERUND
    = 閉まる :VCr

copy
  VT01  t=@trans.
    cf copies t=@TRANS_3RD
    cf copied t=@TRANS_PPL
    cf copying t=@TRANS_GERUND
    = コピーする :Vsu
    = 複製する :Vsu rank=-617

distribute
  VT01  t=@trans.
    cf distributes t=@TRANS_3RD
    cf distributed t=@TRANS_PPL
    cf distributing t=@TRANS_GERUND
    = 配布する :Vsu

modify
  VT01  t=@trans.
    cf modifies t=@TRANS_3RD
    cf modified t=@TRANS_PPL
    cf modifying t=@TRANS_GERUND
    = 変更する :Vsu
    = 修正する :Vsu rank=-617

install
  VT01  t=@trans.
    domain 20=2
    cf installs t=@TRANS_3RD
    cf installed t=@TRANS_PPL
    cf installing t=@TRANS_GERUND
    = インストールする :Vsu

print
  VT01  t=@trans.
    cf prints t=@TRANS_3RD
    cf printed t=@TRANS_PPL
    cf printing t=@TRANS_GERUND
    = 印刷する :Vsu
    = 表示する :Vsu rank=-617

display
  VT01  t=@trans.
    cf displays t=@TRANS_3RD
    cf displayed t=@TRANS_PPL
    cf displaying t=@TRANS_GERUND
    = 表示する :Vsu

specify
  VT01  t=@trans.
    cf specifies t=@TRANS_3RD
    cf specified t=@TRANS_PPL
    cf specifying t=@TRANS_GERUND
    = 指定する :Vsu

contain
  VT01  t=@trans.
    cf contains t=@TRANS_3RD
    cf contained t=@TRANS_PPL
    cf containing t=@TRANS_GERUND
    = 含む :VCm

apply
  VT01  t=@trans.
    cf applies t=@TRANS_3RD
    cf applied t=@TRANS_PPL
    cf applying t=@TRANS_GERUND
    = 適用する :Vsu
    = 申し込む :VCm rank=-617

permit
  VT01  t=@trans.
    cf permits t=@TRANS_3RD
    cf permitted t=@TRANS_PPL
    cf permitting t=@TRANS_GERUND
    = 許可する :Vsu

study
  VT01  t=@trans.
    cf studies t=@TRANS_3RD
    cf studied t=@TRANS_PPL
    cf studying t=@TRANS_GERUND
    = 勉強する :Vsu
    = 研究する :Vsu rank=-617

like
  VT01  t=@trans.
    cf likes t=@TRANS_3RD
    cf liked t=@TRANS_PPL
    cf liking t=@TRANS_GERUND
    = 好む :VCm

enable
  VT01  t=@trans.
    cf enables t=@TRANS_3RD
    cf enabled t=@TRANS_PPL
    cf enabling t=@TRANS_GERUND
    = 有効にする :Vsu
    = 可能にする :Vsu rank=-617

disable
  VT01  t=@trans.
    cf disables t=@TRANS_3RD
    cf disabled t=@TRANS_PPL
    cf disabling t=@TRANS_GERUND
    = 無効にする :Vsu

debug
  VT01  t=@trans.
    cf debugs t=@TRANS_3RD
    cf debugged t=@TRANS_PPL
    cf debugging t=@TRANS_GERUND
    = デバッグする :Vsu

define
  VT01  t=@trans.
    cf defines t=@TRANS_3RD
    cf defined t=@TRANS_PPL
    cf defining t=@TRANS_GERUND
    = 定義する :Vsu

configure
  VT01  t=@trans.
    cf configures t=@TRANS_3RD
    cf configured t=@TRANS_PPL
    cf configuring t=@TRANS_GERUND
    = 設定する :Vsu

execute
  VT01  t=@trans.
    cf executes t=@TRANS_3RD
    cf executed t=@TRANS_PPL
    cf executing t=@TRANS_GERUND
    = 実行する :Vsu

delete
  VT01  t=@trans.
    cf deletes t=@TRANS_3RD
    cf deleted t=@TRANS_PPL
    cf deleting t=@TRANS_GERUND
    = 削除する :Vsu

remove
  VT01  t=@trans.
    cf removes t=@TRANS_3RD
    cf removed t=@TRANS_PPL
    cf removing t=@TRANS_GERUND
    = 取り除く :VCk
    = 削除する :Vsu rank=-617

update
  VT01  t=@trans.
    cf updates t=@TRANS_3RD
    cf updated t=@TRANS_PPL
    cf updating t=@TRANS_GERUND
    = 更新する :Vsu

load
  VT01  t=@trans.
    cf loads t=@TRANS_3RD
    cf loaded t=@TRANS_PPL
    cf loading t=@TRANS_GERUND
    = 読み込む :VCm

save
  VT01  t=@trans.
    cf saves t=@TRANS_3RD
    cf saved t=@TRANS_PPL
    cf saving t=@TRANS_GERUND
    = 保存する :Vsu

search
  VT01  t=@trans.
    cf searches t=@TRANS_3RD
    cf searched t=@TRANS_PPL
    cf searching t=@TRANS_GERUND
    = 検索する :Vsu
    = 探す :VCs rank=-617

select
  VT01  t=@trans.
    cf selects t=@TRANS_3RD
    cf selected t=@TRANS_PPL
    cf selecting t=@TRANS_GERUND
    = 選択する :Vsu
    = 選ぶ :VCb rank=-617

ignore
  VT01  t=@trans.
    cf ignores t=@TRANS_3RD
    cf ignored t=@TRANS_PPL
    cf ignoring t=@TRANS_GERUND
    = 無視する :Vsu

replace
  VT01  t=@trans.
    cf replaces t=@TRANS_3RD
    cf replaced t=@TRANS_PPL
    cf replacing t=@TRANS_GERUND
    = 置き換える :VV

compile
  VT01  t=@trans.
    cf compiles t=@TRANS_3RD
    cf compiled t=@TRANS_PPL
    cf compiling t=@TRANS_GERUND
    = コンパイルする :Vsu

exit
  VI01  t=@intr.
    cf exits t=@TRANS_3RD
    cf exited t=@TRANS_PPL
    cf exiting t=@TRANS_GERUND
    = 終了する :Vsu

match
  VI01  t=@intr.
    cf matches t=@TRANS_3RD
    cf matched t=@TRANS_PPL
    cf matching t=@TRANS_GERUND
    = 一致する :Vsu

check
  VT01  t=@trans.
    cf checks t=@TRANS_3RD
    cf checked t=@TRANS_PPL
    cf checking t=@TRANS_GERUND
    = 確認する :Vsu
    = 調べる :VV rank=-617

sort
  VT01  t=@trans.
    cf sorts t=@TRANS_3RD
    cf sorted t=@TRANS_PPL
    cf sorting t=@TRANS_GERUND
    = 並べ替える :VV

# More common verbs. A verb used with and without an object has both readings; a verb that takes
# a particle ("depend on") has a reading that names it first.


talk
  VI01  t=@intr.
    cf talks t=@TRANS_3RD
    cf talked t=@TRANS_PPL
    cf talking t=@TRANS_GERUND
    = 話す :VCs
    = しゃべる :VCr rank=-617

serve
  VT01  t=@trans.
    cf serves t=@TRANS_3RD
    cf served t=@TRANS_PPL
    cf serving t=@TRANS_GERUND
    = 仕える :VV
    = 出す :VCs rank=-617
    = 役立つ :VCt rank=-977
  VI01  t=@intr.
    cf serves t=@TRANS_3RD
    cf served t=@TRANS_PPL
    cf serving t=@TRANS_GERUND
    = 役立つ :VCt
    = 仕える :VV rank=-617

reach
  VT01  t=@trans.
    cf reaches t=@TRANS_3RD
    cf reached t=@TRANS_PPL
    cf reaching t=@TRANS_GERUND
    = 届く :VCk
    = 達する :Vsu rank=-617
    = 着く :VCk rank=-977
  VI01  t=@intr.
    cf reaches t=@TRANS_3RD
    cf reached t=@TRANS_PPL
    cf reaching t=@TRANS_GERUND
    = 届く :VCk
    = 達する :Vsu rank=-617

thank
  VT01  t=@trans.
    cf thanks t=@TRANS_3RD
    cf thanked t=@TRANS_PPL
    cf thanking t=@TRANS_GERUND
    = 感謝する :Vsu
    = 礼を言う :VCw rank=-617

pick
  VT01  t=@trans.
    cf picks t=@TRANS_3RD
    cf picked t=@TRANS_PPL
    cf picking t=@TRANS_GERUND
    = 選ぶ :VCb
    = 摘む :VCm rank=-617
    = 拾う :VCw rank=-977

support
  VT01  t=@trans.
    cf supports t=@TRANS_3RD
    cf supported t=@TRANS_PPL
    cf supporting t=@TRANS_GERUND
    = 支持する :Vsu
    = 支える :VV rank=-617
    = サポートする :Vsu rank=-977

produce
  VT01  t=@trans.
    cf produces t=@TRANS_3RD
    cf produced t=@TRANS_PPL
    cf producing t=@TRANS_GERUND
    = 生産する :Vsu
    = 作り出す :VCs rank=-617
    = 製作する :Vsu rank=-977

cover
  VT01  t=@trans.
    cf covers t=@TRANS_3RD
    cf covered t=@TRANS_PPL
    cf covering t=@TRANS_GERUND
    = 覆う :VCw
    = 扱う :VCw rank=-617
    = カバーする :Vsu rank=-977

describe
  VT01  t=@trans.
    cf describes t=@TRANS_3RD
    cf described t=@TRANS_PPL
    cf describing t=@TRANS_GERUND
    = 説明する :Vsu
    = 描写する :Vsu rank=-617
    = 記述する :Vsu rank=-977

cause
  VT01  t=@trans.
    cf causes t=@TRANS_3RD
    cf caused t=@TRANS_PPL
    cf causing t=@TRANS_GERUND
    = 引き起こす :VCs
    = 原因となる :VCr rank=-617

listen
  VI01  t=@intr.
    cf listens t=@TRANS_3RD
    cf listened t=@TRANS_PPL
    cf listening t=@TRANS_GERUND
    = 聞く :VCk
    = 耳を傾ける :VV rank=-617

realize
  VT01  t=P1I0__0000__1___________
    cf realizes t=S1____0000__1___________
    cf realized t=C2_D110000__1___________
    cf realizing t=0_G__10000__1___________
    = 気づく :VCk
    = 実現する :Vsu rank=-617
    = 理解する :Vsu rank=-977

involve
  VT01  t=@trans.
    cf involves t=@TRANS_3RD
    cf involved t=@TRANS_PPL
    cf involving t=@TRANS_GERUND
    = 含む :VCm
    = 関係させる :VV rank=-617
    = 巻き込む :VCm rank=-977

increase
  VT01  t=@trans.
    cf increases t=@TRANS_3RD
    cf increased t=@TRANS_PPL
    cf increasing t=@TRANS_GERUND
    = 増やす :VCs
    = 増加する :Vsu rank=-617
    = 増える :VV rank=-977
  VI01  t=@intr.
    cf increases t=@TRANS_3RD
    cf increased t=@TRANS_PPL
    cf increasing t=@TRANS_GERUND
    = 増える :VV
    = 増加する :Vsu rank=-617

represent
  VT01  t=@trans.
    cf represents t=@TRANS_3RD
    cf represented t=@TRANS_PPL
    cf representing t=@TRANS_GERUND
    = 表す :VCs
    = 代表する :Vsu rank=-617
    = 表現する :Vsu rank=-977

focus
  VT01  t=@trans.
    cf focuses t=@TRANS_3RD
    cf focused t=@TRANS_PPL
    cf focusing t=@TRANS_GERUND
    = 集中する :Vsu
    = 焦点を合わせる :VV rank=-617
  VI01  t=@intr.
    cf focuses t=@TRANS_3RD
    cf focused t=@TRANS_PPL
    cf focusing t=@TRANS_GERUND
    = 集中する :Vsu
    = 焦点を合わせる :VV rank=-617

drop
  VT01  t=@trans.
    cf drops t=@TRANS_3RD
    cf dropped t=@TRANS_PPL
    cf dropping t=@TRANS_GERUND
    = 落とす :VCs
    = 落ちる :VV rank=-617
    = 下がる :VCr rank=-977
  VI01  t=@intr.
    cf drops t=@TRANS_3RD
    cf dropped t=@TRANS_PPL
    cf dropping t=@TRANS_GERUND
    = 落ちる :VV
    = 下がる :VCr rank=-617

push
  VT01  t=@trans.
    cf pushes t=@TRANS_3RD
    cf pushed t=@TRANS_PPL
    cf pushing t=@TRANS_GERUND
    = 押す :VCs

reduce
  VT01  t=@trans.
    cf reduces t=@TRANS_3RD
    cf reduced t=@TRANS_PPL
    cf reducing t=@TRANS_GERUND
    = 減らす :VCs
    = 削減する :Vsu rank=-617
    = 下げる :VV rank=-977

enter
  VT01  t=@trans.
    cf enters t=@TRANS_3RD
    cf entered t=@TRANS_PPL
    cf entering t=@TRANS_GERUND
    = 入る :VCr
    = 入力する :Vsu rank=-617
    = 入れる :VV rank=-977
  VI01  t=@intr.
    cf enters t=@TRANS_3RD
    cf entered t=@TRANS_PPL
    cf entering t=@TRANS_GERUND
    = 入る :VCr

share
  VT01  t=@trans.
    cf shares t=@TRANS_3RD
    cf shared t=@TRANS_PPL
    cf sharing t=@TRANS_GERUND
    = 共有する :Vsu
    = 分ける :VV rank=-617
    = 分かち合う :VCw rank=-977

protect
  VT01  t=@trans.
    cf protects t=@TRANS_3RD
    cf protected t=@TRANS_PPL
    cf protecting t=@TRANS_GERUND
    = 守る :VCr
    = 保護する :Vsu rank=-617

identify
  VT01  t=@trans.
    cf identifies t=@TRANS_3RD
    cf identified t=@TRANS_PPL
    cf identifying t=@TRANS_GERUND
    = 特定する :Vsu
    = 識別する :Vsu rank=-617
    = 確認する :Vsu rank=-977

determine
  VT01  t=@trans.
    cf determines t=@TRANS_3RD
    cf determined t=@TRANS_PPL
    cf determining t=@TRANS_GERUND
    = 決定する :Vsu
    = 決める :VV rank=-617
    = 判断する :Vsu rank=-977

recognize
  VT01  t=@trans.
    cf recognizes t=@TRANS_3RD
    cf recognized t=@TRANS_PPL
    cf recognizing t=@TRANS_GERUND
    = 認識する :Vsu
    = 認める :VV rank=-617
    = 見分ける :VV rank=-977

indicate
  VT01  t=@trans.
    cf indicates t=@TRANS_3RD
    cf indicated t=@TRANS_PPL
    cf indicating t=@TRANS_GERUND
    = 示す :VCs
    = 指摘する :Vsu rank=-617

fail
  VI01  t=@intr.
    cf fails t=@TRANS_3RD
    cf failed t=@TRANS_PPL
    cf failing t=@TRANS_GERUND
    = 失敗する :Vsu
    = 落ちる :VV rank=-617

camp
  VI01  t=@intr.
    cf camps t=@TRANS_3RD
    cf camped t=@TRANS_PPL
    cf camping t=@TRANS_GERUND
    = キャンプする :Vsu

arrive
  VI01  t=@intr.
    cf arrives t=@TRANS_3RD
    cf arrived t=@TRANS_PPL
    cf arriving t=@TRANS_GERUND
    = 着く :VCk
    = 到着する :Vsu rank=-617

answer
  VT01  t=@trans.
    cf answers t=@TRANS_3RD
    cf answered t=@TRANS_PPL
    cf answering t=@TRANS_GERUND
    = 答える :VV
    = 返事をする :Vsu rank=-617

compare
  VT01  t=@trans.
    cf compares t=@TRANS_3RD
    cf compared t=@TRANS_PPL
    cf comparing t=@TRANS_GERUND
    = 比較する :Vsu
    = 比べる :VV rank=-617

act
  VI01  t=@intr.
    cf acts t=@TRANS_3RD
    cf acted t=@TRANS_PPL
    cf acting t=@TRANS_GERUND
    = 行動する :Vsu
    = 演じる :VV rank=-617
    = 作用する :Vsu rank=-977

discuss
  VT01  t=@trans.
    cf discusses t=@TRANS_3RD
    cf discussed t=@TRANS_PPL
    cf discussing t=@TRANS_GERUND
    = 話し合う :VCw
    = 議論する :Vsu rank=-617
    = 論じる :VV rank=-977

force
  VT01  t=@trans.
    cf forces t=@TRANS_3RD
    cf forced t=@TRANS_PPL
    cf forcing t=@TRANS_GERUND
    = 強制する :Vsu
    = 強いる :VV rank=-617

laugh
  VI01  t=@intr.
    cf laughs t=@TRANS_3RD
    cf laughed t=@TRANS_PPL
    cf laughing t=@TRANS_GERUND
    = 笑う :VCw

guess
  VT01  t=P1I0__0000__1___________
    cf guesses t=S1____0000__1___________
    cf guessed t=C2_D110000__1___________
    cf guessing t=0_G__10000__1___________
    = 推測する :Vsu
    = 思う :VCw rank=-617
    = 当てる :VV rank=-977

prove
  VT01  t=P1I0__0000__1___________
    cf proves t=S1____0000__1___________
    cf proved t=C2____0000__1___________
    cf proven t=0__D110000__1___________
    cf proving t=0_G__10000__1___________
    = 証明する :Vsu
    = 判明する :Vsu rank=-617
  VI01  t=@intr.
    cf proves t=@TRANS_3RD
    cf proved t=@TRANS_PAST
    cf proven t=@TRANS_PPL_ONLY
    cf proving t=@TRANS_GERUND
    = 判明する :Vsu
    = わかる :VCr rank=-617

design
  VT01  t=@trans.
    cf designs t=@TRANS_3RD
    cf designed t=@TRANS_PPL
    cf designing t=@TRANS_GERUND
    = 設計する :Vsu
    = デザインする :Vsu rank=-617

claim
  VT01  t=P1I0__0000__1___________
    cf claims t=S1____0000__1___________
    cf claimed t=C2_D110000__1___________
    cf claiming t=0_G__10000__1___________
    = 主張する :Vsu
    = 要求する :Vsu rank=-617

note
  VT01  t=@trans.
    cf notes t=@TRANS_3RD
    cf noted t=@TRANS_PPL
    cf noting t=@TRANS_GERUND
    = 注意する :Vsu
    = 書き留める :VV rank=-617
    = 指摘する :Vsu rank=-977

sound
  VI01  t=@intr.
    cf sounds t=@TRANS_3RD
    cf sounded t=@TRANS_PPL
    cf sounding t=@TRANS_GERUND
    = 聞こえる :VV
    = 鳴る :VCr rank=-617

enjoy
  VT01  t=@trans.
    cf enjoys t=@TRANS_3RD
    cf enjoyed t=@TRANS_PPL
    cf enjoying t=@TRANS_GERUND
    = 楽しむ :VCm

establish
  VT01  t=@trans.
    cf establishes t=@TRANS_3RD
    cf established t=@TRANS_PPL
    cf establishing t=@TRANS_GERUND
    = 設立する :Vsu
    = 確立する :Vsu rank=-617

visit
  VT01  t=@trans.
    cf visits t=@TRANS_3RD
    cf visited t=@TRANS_PPL
    cf visiting t=@TRANS_GERUND
    = 訪問する :Vsu
    = 訪れる :VV rank=-617
    = 見舞う :VCw rank=-977

avoid
  VT01  t=@trans.
    cf avoids t=@TRANS_3RD
    cf avoided t=@TRANS_PPL
    cf avoiding t=@TRANS_GERUND
    = 避ける :VV
    = 回避する :Vsu rank=-617

imagine
  VT01  t=P1I0__0000__1___________
    cf imagines t=S1____0000__1___________
    cf imagined t=C2_D110000__1___________
    cf imagining t=0_G__10000__1___________
    = 想像する :Vsu

respond
  VI01  t=@intr.
    cf responds t=@TRANS_3RD
    cf responded t=@TRANS_PPL
    cf responding t=@TRANS_GERUND
    = 応答する :Vsu
    = 反応する :Vsu rank=-617
    = 答える :VV rank=-977

maintain
  VT01  t=@trans.
    cf maintains t=@TRANS_3RD
    cf maintained t=@TRANS_PPL
    cf maintaining t=@TRANS_GERUND
    = 維持する :Vsu
    = 保つ :VCt rank=-617
    = 整備する :Vsu rank=-977

reveal
  VT01  t=@trans.
    cf reveals t=@TRANS_3RD
    cf revealed t=@TRANS_PPL
    cf revealing t=@TRANS_GERUND
    = 明らかにする :Vsu
    = 明かす :VCs rank=-617
    = 暴露する :Vsu rank=-977

control
  VT01  t=@trans.
    cf controls t=@TRANS_3RD
    cf controlled t=@TRANS_PPL
    cf controlling t=@TRANS_GERUND
    = 制御する :Vsu
    = 管理する :Vsu rank=-617
    = 支配する :Vsu rank=-977

measure
  VT01  t=@trans.
    cf measures t=@TRANS_3RD
    cf measured t=@TRANS_PPL
    cf measuring t=@TRANS_GERUND
    = 測る :VCr
    = 測定する :Vsu rank=-617

manage
  VT01  t=@trans.
    cf manages t=@TRANS_3RD
    cf managed t=@TRANS_PPL
    cf managing t=@TRANS_GERUND
    = 管理する :Vsu
    = 経営する :Vsu rank=-617
    = 何とかする :Vsu rank=-977

discover
  VT01  t=P1I0__0000__1___________
    cf discovers t=S1____0000__1___________
    cf discovered t=C2_D110000__1___________
    cf discovering t=0_G__10000__1___________
    = 発見する :Vsu
    = 見つける :VV rank=-617

treat
  VT01  t=@trans.
    cf treats t=@TRANS_3RD
    cf treated t=@TRANS_PPL
    cf treating t=@TRANS_GERUND
    = 扱う :VCw
    = 治療する :Vsu rank=-617
    = おごる :VCr rank=-977

affect
  VT01  t=@trans.
    cf affects t=@TRANS_3RD
    cf affected t=@TRANS_PPL
    cf affecting t=@TRANS_GERUND
    = 影響する :Vsu
    = 影響を与える :VV rank=-617

worry
  VI01  t=@intr.
    cf worries t=@TRANS_3RD
    cf worried t=@TRANS_PPL
    cf worrying t=@TRANS_GERUND
    = 心配する :Vsu
    = 悩む :VCm rank=-617

mention
  VT01  t=P1I0__0000__1___________
    cf mentions t=S1____0000__1___________
    cf mentioned t=C2_D110000__1___________
    cf mentioning t=0_G__10000__1___________
    = 言及する :Vsu
    = 述べる :VV rank=-617

improve
  VT01  t=@trans.
    cf improves t=@TRANS_3RD
    cf improved t=@TRANS_PPL
    cf improving t=@TRANS_GERUND
    = 改善する :Vsu
    = 向上させる :VV rank=-617
    = 良くなる :VCr rank=-977
  VI01  t=@intr.
    cf improves t=@TRANS_3RD
    cf improved t=@TRANS_PPL
    cf improving t=@TRANS_GERUND
    = 良くなる :VCr
    = 向上する :Vsu rank=-617

obtain
  VT01  t=@trans.
    cf obtains t=@TRANS_3RD
    cf obtained t=@TRANS_PPL
    cf obtaining t=@TRANS_GERUND
    = 得る :VV
    = 手に入れる :VV rank=-617
    = 取得する :Vsu rank=-977

exist
  VI01  t=@intr.
    cf exists t=@TRANS_3RD
    cf existed t=@TRANS_PPL
    cf existing t=@TRANS_GERUND
    = 存在する :Vsu
    = ある :VCr rank=-617

assume
  VT01  t=P1I0__0000__1___________
    cf assumes t=S1____0000__1___________
    cf assumed t=C2_D110000__1___________
    cf assuming t=0_G__10000__1___________
    = 仮定する :Vsu
    = 想定する :Vsu rank=-617
    = 思い込む :VCm rank=-977

prevent
  VT01  t=@trans.
    cf prevents t=@TRANS_3RD
    cf prevented t=@TRANS_PPL
    cf preventing t=@TRANS_GERUND
    = 防ぐ :VCg
    = 妨げる :VV rank=-617
    = 予防する :Vsu rank=-977

handle
  VT01  t=@trans.
    cf handles t=@TRANS_3RD
    cf handled t=@TRANS_PPL
    cf handling t=@TRANS_GERUND
    = 扱う :VCw
    = 処理する :Vsu rank=-617

express
  VT01  t=@trans.
    cf expresses t=@TRANS_3RD
    cf expressed t=@TRANS_PPL
    cf expressing t=@TRANS_GERUND
    = 表現する :Vsu
    = 表す :VCs rank=-617

wish
  VT01  t=P1I0__0000___1__________
    cf wishes t=S1____0000___1__________
    cf wished t=C2_D110000___1__________
    cf wishing t=0_G__10000___1__________
    = 願う :VCw
    = 望む :VCm rank=-617

operate
  VT01  t=@trans.
    cf operates t=@TRANS_3RD
    cf operated t=@TRANS_PPL
    cf operating t=@TRANS_GERUND
    = 操作する :Vsu
    = 動かす :VCs rank=-617
    = 手術する :Vsu rank=-977
  VI01  t=@intr.
    cf operates t=@TRANS_3RD
    cf operated t=@TRANS_PPL
    cf operating t=@TRANS_GERUND
    = 動く :VCk
    = 作動する :Vsu rank=-617

present
  VT01  t=@trans.
    cf presents t=@TRANS_3RD
    cf presented t=@TRANS_PPL
    cf presenting t=@TRANS_GERUND
    = 提示する :Vsu
    = 発表する :Vsu rank=-617
    = 贈る :VCr rank=-977

publish
  VT01  t=@trans.
    cf publishes t=@TRANS_3RD
    cf published t=@TRANS_PPL
    cf publishing t=@TRANS_GERUND
    = 出版する :Vsu
    = 公開する :Vsu rank=-617
    = 発表する :Vsu rank=-977

achieve
  VT01  t=@trans.
    cf achieves t=@TRANS_3RD
    cf achieved t=@TRANS_PPL
    cf achieving t=@TRANS_GERUND
    = 達成する :Vsu
    = 成し遂げる :VV rank=-617

attempt
  VT01  t=P1I0__0000___1__________
    cf attempts t=S1____0000___1__________
    cf attempted t=C2_D110000___1__________
    cf attempting t=0_G__10000___1__________
    = 試みる :VV
    = 企てる :VV rank=-617

destroy
  VT01  t=@trans.
    cf destroys t=@TRANS_3RD
    cf destroyed t=@TRANS_PPL
    cf destroying t=@TRANS_GERUND
    = 破壊する :Vsu
    = 壊す :VCs rank=-617

complete
  VT01  t=@trans.
    cf completes t=@TRANS_3RD
    cf completed t=@TRANS_PPL
    cf completing t=@TRANS_GERUND
    = 完成させる :VV
    = 終える :VV rank=-617
    = 完了する :Vsu rank=-977

reflect
  VT01  t=@trans.
    cf reflects t=@TRANS_3RD
    cf reflected t=@TRANS_PPL
    cf reflecting t=@TRANS_GERUND
    = 反映する :Vsu
    = 反射する :Vsu rank=-617
    = よく考える :VV rank=-977

introduce
  VT01  t=@trans.
    cf introduces t=@TRANS_3RD
    cf introduced t=@TRANS_PPL
    cf introducing t=@TRANS_GERUND
    = 紹介する :Vsu
    = 導入する :Vsu rank=-617

recommend
  VT01  t=@trans.
    cf recommends t=@TRANS_3RD
    cf recommended t=@TRANS_PPL
    cf recommending t=@TRANS_GERUND
    = 勧める :VCr
    = 推薦する :Vsu rank=-617

order
  VT01  t=@trans.
    cf orders t=@TRANS_3RD
    cf ordered t=@TRANS_PPL
    cf ordering t=@TRANS_GERUND
    = 注文する :Vsu
    = 命令する :Vsu rank=-617
    = 並べる :VV rank=-977

release
  VT01  t=@trans.
    cf releases t=@TRANS_3RD
    cf released t=@TRANS_PPL
    cf releasing t=@TRANS_GERUND
    = 発表する :Vsu
    = 放す :VCs rank=-617
    = 解放する :Vsu rank=-977

count
  VT01  t=@trans.
    cf counts t=@TRANS_3RD
    cf counted t=@TRANS_PPL
    cf counting t=@TRANS_GERUND
    = 数える :VV
    = 重要である :VCr rank=-617

suppose
  VT01  t=P1I0__0000__1___________
    cf supposes t=S1____0000__1___________
    cf supposed t=C2_D110000__1___________
    cf supposing t=0_G__10000__1___________
    = 思う :VCw
    = 仮定する :Vsu rank=-617

regard
  VT01  t=@trans.
    cf regards t=@TRANS_3RD
    cf regarded t=@TRANS_PPL
    cf regarding t=@TRANS_GERUND
    = みなす :VCs
    = 考える :VV rank=-617

collect
  VT01  t=@trans.
    cf collects t=@TRANS_3RD
    cf collected t=@TRANS_PPL
    cf collecting t=@TRANS_GERUND
    = 集める :VV
    = 収集する :Vsu rank=-617

approach
  VT01  t=@trans.
    cf approaches t=@TRANS_3RD
    cf approached t=@TRANS_PPL
    cf approaching t=@TRANS_GERUND
    = 近づく :VCk
    = 取り組む :VCm rank=-617
  VI01  t=@intr.
    cf approaches t=@TRANS_3RD
    cf approached t=@TRANS_PPL
    cf approaching t=@TRANS_GERUND
    = 近づく :VCk
    = 取り組む :VCm rank=-617

concern
  VT01  t=@trans.
    cf concerns t=@TRANS_3RD
    cf concerned t=@TRANS_PPL
    cf concerning t=@TRANS_GERUND
    = 関係する :Vsu
    = 心配させる :VV rank=-617

announce
  VT01  t=@trans.
    cf announces t=@TRANS_3RD
    cf announced t=@TRANS_PPL
    cf announcing t=@TRANS_GERUND
    = 発表する :Vsu
    = 知らせる :VV rank=-617

fit
  VT01  t=@trans.
    cf fits t=@TRANS_3RD
    cf fitted t=@TRANS_PPL
    cf fitting t=@TRANS_GERUND
    = 合う :VCw
    = 合わせる :VV rank=-617
    = はまる :VCr rank=-977
  VI01  t=@intr.
    cf fits t=@TRANS_3RD
    cf fitted t=@TRANS_PPL
    cf fitting t=@TRANS_GERUND
    = 合う :VCw
    = はまる :VCr rank=-617

gain
  VT01  t=@trans.
    cf gains t=@TRANS_3RD
    cf gained t=@TRANS_PPL
    cf gaining t=@TRANS_GERUND
    = 得る :VV
    = 獲得する :Vsu rank=-617
    = 増す :VCs rank=-977

charge
  VT01  t=@trans.
    cf charges t=@TRANS_3RD
    cf charged t=@TRANS_PPL
    cf charging t=@TRANS_GERUND
    = 請求する :Vsu
    = 充電する :Vsu rank=-617
    = 告発する :Vsu rank=-977

deny
  VT01  t=@trans.
    cf denies t=@TRANS_3RD
    cf denied t=@TRANS_PPL
    cf denying t=@TRANS_GERUND
    = 否定する :Vsu
    = 拒む :VCm rank=-617

record
  VT01  t=@trans.
    cf records t=@TRANS_3RD
    cf recorded t=@TRANS_PPL
    cf recording t=@TRANS_GERUND
    = 記録する :Vsu
    = 録音する :Vsu rank=-617
    = 録画する :Vsu rank=-977

demand
  VT01  t=@trans.
    cf demands t=@TRANS_3RD
    cf demanded t=@TRANS_PPL
    cf demanding t=@TRANS_GERUND
    = 要求する :Vsu
    = 求める :VV rank=-617

sign
  VT01  t=@trans.
    cf signs t=@TRANS_3RD
    cf signed t=@TRANS_PPL
    cf signing t=@TRANS_GERUND
    = 署名する :Vsu
    = サインする :Vsu rank=-617

demonstrate
  VT01  t=@trans.
    cf demonstrates t=@TRANS_3RD
    cf demonstrated t=@TRANS_PPL
    cf demonstrating t=@TRANS_GERUND
    = 実証する :Vsu
    = 示す :VCs rank=-617
    = デモをする :Vsu rank=-977

address
  VT01  t=@trans.
    cf addresses t=@TRANS_3RD
    cf addressed t=@TRANS_PPL
    cf addressing t=@TRANS_GERUND
    = 対処する :Vsu
    = 取り組む :VCm rank=-617
    = 話しかける :VV rank=-977

press
  VT01  t=@trans.
    cf presses t=@TRANS_3RD
    cf pressed t=@TRANS_PPL
    cf pressing t=@TRANS_GERUND
    = 押す :VCs

conduct
  VT01  t=@trans.
    cf conducts t=@TRANS_3RD
    cf conducted t=@TRANS_PPL
    cf conducting t=@TRANS_GERUND
    = 行う :VCw
    = 実施する :Vsu rank=-617
    = 指揮する :Vsu rank=-977

deliver
  VT01  t=@trans.
    cf delivers t=@TRANS_3RD
    cf delivered t=@TRANS_PPL
    cf delivering t=@TRANS_GERUND
    = 配達する :Vsu
    = 届ける :VV rank=-617
    = 述べる :VV rank=-977

store
  VT01  t=@trans.
    cf stores t=@TRANS_3RD
    cf stored t=@TRANS_PPL
    cf storing t=@TRANS_GERUND
    = 保存する :Vsu
    = 保管する :Vsu rank=-617
    = 蓄える :VV rank=-977

propose
  VT01  t=@trans.
    cf proposes t=@TRANS_3RD
    cf proposed t=@TRANS_PPL
    cf proposing t=@TRANS_GERUND
    = 提案する :Vsu
    = 申し込む :VCm rank=-617

attack
  VT01  t=@trans.
    cf attacks t=@TRANS_3RD
    cf attacked t=@TRANS_PPL
    cf attacking t=@TRANS_GERUND
    = 攻撃する :Vsu
    = 襲う :VCw rank=-617

suffer
  VT01  t=@trans.
    cf suffers t=@TRANS_3RD
    cf suffered t=@TRANS_PPL
    cf suffering t=@TRANS_GERUND
    = 苦しむ :VCm
    = 被る :VCr rank=-617
  VI01  t=@intr.
    cf suffers t=@TRANS_3RD
    cf suffered t=@TRANS_PPL
    cf suffering t=@TRANS_GERUND
    = 苦しむ :VCm
    = 患う :VCw rank=-617

connect
  VT01  t=@trans.
    cf connects t=@TRANS_3RD
    cf connected t=@TRANS_PPL
    cf connecting t=@TRANS_GERUND
    = 接続する :Vsu
    = つなぐ :VCg rank=-617
    = 結ぶ :VCb rank=-977
  VI01  t=@intr.
    cf connects t=@TRANS_3RD
    cf connected t=@TRANS_PPL
    cf connecting t=@TRANS_GERUND
    = つながる :VCr
    = 接続する :Vsu rank=-617

jump
  VI01  t=@intr.
    cf jumps t=@TRANS_3RD
    cf jumped t=@TRANS_PPL
    cf jumping t=@TRANS_GERUND
    = 跳ぶ :VCb
    = 飛び跳ねる :VCr rank=-617
    = ジャンプする :Vsu rank=-977

admit
  VT01  t=P1I0__0000__1___________
    cf admits t=S1____0000__1___________
    cf admitted t=C2_D110000__1___________
    cf admitting t=0_G__10000__1___________
    = 認める :VV
    = 入れる :VV rank=-617

depend
  VI01  t=@intr./on
    cf depends t=@TRANS_3RD
    cf depended t=@TRANS_PPL
    cf depending t=@TRANS_GERUND
    = 頼る :VCr
    = 依存する :Vsu rank=-617
    = 次第である :VCr rank=-977
  VI01  t=@intr.
    cf depends t=@TRANS_3RD
    cf depended t=@TRANS_PPL
    cf depending t=@TRANS_GERUND
    = 頼る :VCr
    = 依存する :Vsu rank=-617
    = 次第である :VCr rank=-977

welcome
  VT01  t=@trans.
    cf welcomes t=@TRANS_3RD
    cf welcomed t=@TRANS_PPL
    cf welcoming t=@TRANS_GERUND
    = 歓迎する :Vsu
    = 迎える :VV rank=-617

ensure
  VT01  t=@trans.
    cf ensures t=@TRANS_3RD
    cf ensured t=@TRANS_PPL
    cf ensuring t=@TRANS_GERUND
    = 確実にする :Vsu
    = 保証する :Vsu rank=-617

travel
  VI01  t=@intr.
    cf travels t=@TRANS_3RD
    cf travelled t=@TRANS_PPL
    cf travelling t=@TRANS_GERUND
    = 旅行する :Vsu
    = 移動する :Vsu rank=-617

matter
  VI01  t=@intr.
    cf matters t=@TRANS_3RD
    cf mattered t=@TRANS_PPL
    cf mattering t=@TRANS_GERUND
    = 重要である :VCr
    = 問題となる :VCr rank=-617

attend
  VT01  t=@trans.
    cf attends t=@TRANS_3RD
    cf attended t=@TRANS_PPL
    cf attending t=@TRANS_GERUND
    = 出席する :Vsu
    = 参加する :Vsu rank=-617
    = 通う :VCw rank=-977

cry
  VI01  t=@intr.
    cf cries t=@TRANS_3RD
    cf cried t=@TRANS_PPL
    cf crying t=@TRANS_GERUND
    = 泣く :VCk
    = 叫ぶ :VCb rank=-617

hate
  VT01  t=@trans.
    cf hates t=@TRANS_3RD
    cf hated t=@TRANS_PPL
    cf hating t=@TRANS_GERUND
    = 嫌う :VCw
    = 憎む :VCm rank=-617

click
  VT01  t=@trans.
    cf clicks t=@TRANS_3RD
    cf clicked t=@TRANS_PPL
    cf clicking t=@TRANS_GERUND
    = クリックする :Vsu
  VI01  t=@intr.
    cf clicks t=@TRANS_3RD
    cf clicked t=@TRANS_PPL
    cf clicking t=@TRANS_GERUND
    = クリックする :Vsu

mark
  VT01  t=@trans.
    cf marks t=@TRANS_3RD
    cf marked t=@TRANS_PPL
    cf marking t=@TRANS_GERUND
    = 印をつける :VV
    = 記す :VCs rank=-617
    = 示す :VCs rank=-977

contribute
  VT01  t=@trans.
    cf contributes t=@TRANS_3RD
    cf contributed t=@TRANS_PPL
    cf contributing t=@TRANS_GERUND
    = 貢献する :Vsu
    = 寄付する :Vsu rank=-617
    = 寄与する :Vsu rank=-977
  VI01  t=@intr.
    cf contributes t=@TRANS_3RD
    cf contributed t=@TRANS_PPL
    cf contributing t=@TRANS_GERUND
    = 貢献する :Vsu
    = 寄付する :Vsu rank=-617
    = 寄与する :Vsu rank=-977

fix
  VT01  t=@trans.
    cf fixes t=@TRANS_3RD
    cf fixed t=@TRANS_PPL
    cf fixing t=@TRANS_GERUND
    = 修理する :Vsu
    = 直す :VCs rank=-617
    = 固定する :Vsu rank=-977

separate
  VT01  t=@trans.
    cf separates t=@TRANS_3RD
    cf separated t=@TRANS_PPL
    cf separating t=@TRANS_GERUND
    = 分ける :VV
    = 切り離す :VCs rank=-617
    = 分離する :Vsu rank=-977
  VI01  t=@intr.
    cf separates t=@TRANS_3RD
    cf separated t=@TRANS_PPL
    cf separating t=@TRANS_GERUND
    = 分かれる :VV
    = 別れる :VV rank=-617

direct
  VT01  t=@trans.
    cf directs t=@TRANS_3RD
    cf directed t=@TRANS_PPL
    cf directing t=@TRANS_GERUND
    = 指示する :Vsu
    = 監督する :Vsu rank=-617
    = 向ける :VV rank=-977

limit
  VT01  t=@trans.
    cf limits t=@TRANS_3RD
    cf limited t=@TRANS_PPL
    cf limiting t=@TRANS_GERUND
    = 制限する :Vsu
    = 限る :VCr rank=-617

assign
  VT01  t=@trans.
    cf assigns t=@TRANS_3RD
    cf assigned t=@TRANS_PPL
    cf assigning t=@TRANS_GERUND
    = 割り当てる :VV
    = 任命する :Vsu rank=-617

relate
  VT01  t=@trans.
    cf relates t=@TRANS_3RD
    cf related t=@TRANS_PPL
    cf relating t=@TRANS_GERUND
    = 関係がある :VCr
    = 関連づける :VV rank=-617
    = 話す :VCs rank=-977
  VI01  t=@intr.
    cf relates t=@TRANS_3RD
    cf related t=@TRANS_PPL
    cf relating t=@TRANS_GERUND
    = 関係がある :VCr
    = 関連づける :VV rank=-617
    = 話す :VCs rank=-977

cross
  VT01  t=@trans.
    cf crosses t=@TRANS_3RD
    cf crossed t=@TRANS_PPL
    cf crossing t=@TRANS_GERUND
    = 渡る :VCr
    = 横切る :VCr rank=-617
    = 交差する :Vsu rank=-977

intend
  VT01  t=P1I0__0000___1__________
    cf intends t=S1____0000___1__________
    cf intended t=C2_D110000___1__________
    cf intending t=0_G__10000___1__________
    = 意図する :Vsu
    = つもりである :VCr rank=-617

commit
  VT01  t=@trans.
    cf commits t=@TRANS_3RD
    cf committed t=@TRANS_PPL
    cf committing t=@TRANS_GERUND
    = 犯す :VCs
    = 委ねる :VV rank=-617
    = 約束する :Vsu rank=-977

escape
  VI01  t=@intr.
    cf escapes t=@TRANS_3RD
    cf escaped t=@TRANS_PPL
    cf escaping t=@TRANS_GERUND
    = 逃げる :VV
    = 脱出する :Vsu rank=-617
    = 免れる :VV rank=-977

associate
  VT01  t=@trans.
    cf associates t=@TRANS_3RD
    cf associated t=@TRANS_PPL
    cf associating t=@TRANS_GERUND
    = 関連づける :VV
    = 連想する :Vsu rank=-617
    = 付き合う :VCw rank=-977

reject
  VT01  t=@trans.
    cf rejects t=@TRANS_3RD
    cf rejected t=@TRANS_PPL
    cf rejecting t=@TRANS_GERUND
    = 拒否する :Vsu
    = 断る :VCr rank=-617
    = 却下する :Vsu rank=-977

vary
  VI01  t=@intr.
    cf varies t=@TRANS_3RD
    cf varied t=@TRANS_PPL
    cf varying t=@TRANS_GERUND
    = 異なる :VCr
    = 変わる :VCr rank=-617
    = 変化する :Vsu rank=-977

adjust
  VT01  t=@trans.
    cf adjusts t=@TRANS_3RD
    cf adjusted t=@TRANS_PPL
    cf adjusting t=@TRANS_GERUND
    = 調整する :Vsu
    = 合わせる :VV rank=-617
    = 適応する :Vsu rank=-977

combine
  VT01  t=@trans.
    cf combines t=@TRANS_3RD
    cf combined t=@TRANS_PPL
    cf combining t=@TRANS_GERUND
    = 組み合わせる :VV
    = 結合する :Vsu rank=-617

eliminate
  VT01  t=@trans.
    cf eliminates t=@TRANS_3RD
    cf eliminated t=@TRANS_PPL
    cf eliminating t=@TRANS_GERUND
    = 取り除く :VCk
    = 除去する :Vsu rank=-617
    = 排除する :Vsu rank=-977

warn
  VT01  t=@trans.
    cf warns t=@TRANS_3RD
    cf warned t=@TRANS_PPL
    cf warning t=@TRANS_GERUND
    = 警告する :Vsu
    = 注意する :Vsu rank=-617

promise
  VT01  t=P1I0__0000__11__________
    cf promises t=S1____0000__11__________
    cf promised t=C2_D110000__11__________
    cf promising t=0_G__10000__11__________
    = 約束する :Vsu

generate
  VT01  t=@trans.
    cf generates t=@TRANS_3RD
    cf generated t=@TRANS_PPL
    cf generating t=@TRANS_GERUND
    = 生成する :Vsu
    = 生み出す :VCs rank=-617
    = 発生させる :VV rank=-977

convert
  VT01  t=@trans.
    cf converts t=@TRANS_3RD
    cf converted t=@TRANS_PPL
    cf converting t=@TRANS_GERUND
    = 変換する :Vsu
    = 変える :VV rank=-617
    = 改宗させる :VV rank=-977

comment
  VI01  t=@intr.
    cf comments t=@TRANS_3RD
    cf commented t=@TRANS_PPL
    cf commenting t=@TRANS_GERUND
    = コメントする :Vsu
    = 論評する :Vsu rank=-617

# Please as a word alone is nearly always the request (Please check ...); the verb is rare there.
please
  VT01  t=@trans. p=0.1
    cf pleases t=@TRANS_3RD
    cf pleased t=@TRANS_PPL
    cf pleasing t=@TRANS_GERUND
    = 喜ばせる :VV
    = 気に入る :VCr rank=-617

locate
  VT01  t=@trans.
    cf locates t=@TRANS_3RD
    cf located t=@TRANS_PPL
    cf locating t=@TRANS_GERUND
    = 見つける :VV
    = 位置する :Vsu rank=-617
    = 突き止める :VV rank=-977

resolve
  VT01  t=@trans.
    cf resolves t=@TRANS_3RD
    cf resolved t=@TRANS_PPL
    cf resolving t=@TRANS_GERUND
    = 解決する :Vsu
    = 決心する :Vsu rank=-617

nod
  VI01  t=@intr.
    cf nods t=@TRANS_3RD
    cf nodded t=@TRANS_PPL
    cf nodding t=@TRANS_GERUND
    = うなずく :VCk

succeed
  VI01  t=@intr.
    cf succeeds t=@TRANS_3RD
    cf succeeded t=@TRANS_PPL
    cf succeeding t=@TRANS_GERUND
    = 成功する :Vsu
    = 継ぐ :VCg rank=-617

submit
  VT01  t=@trans.
    cf submits t=@TRANS_3RD
    cf submitted t=@TRANS_PPL
    cf submitting t=@TRANS_GERUND
    = 提出する :Vsu
    = 服従する :Vsu rank=-617

register
  VT01  t=@trans.
    cf registers t=@TRANS_3RD
    cf registered t=@TRANS_PPL
    cf registering t=@TRANS_GERUND
    = 登録する :Vsu
    = 記録する :Vsu rank=-617

link
  VT01  t=@trans.
    cf links t=@TRANS_3RD
    cf linked t=@TRANS_PPL
    cf linking t=@TRANS_GERUND
    = つなぐ :VCg
    = 結びつける :VV rank=-617
    = リンクする :Vsu rank=-977

shift
  VT01  t=@trans.
    cf shifts t=@TRANS_3RD
    cf shifted t=@TRANS_PPL
    cf shifting t=@TRANS_GERUND
    = 移す :VCs
    = 変える :VV rank=-617
    = 移る :VCr rank=-977
  VI01  t=@intr.
    cf shifts t=@TRANS_3RD
    cf shifted t=@TRANS_PPL
    cf shifting t=@TRANS_GERUND
    = 移る :VCr
    = 変わる :VCr rank=-617

attach
  VT01  t=@trans.
    cf attaches t=@TRANS_3RD
    cf attached t=@TRANS_PPL
    cf attaching t=@TRANS_GERUND
    = 添付する :Vsu
    = 付ける :VV rank=-617
    = 取り付ける :VV rank=-977

rest
  VI01  t=@intr.
    cf rests t=@TRANS_3RD
    cf rested t=@TRANS_PPL
    cf resting t=@TRANS_GERUND
    = 休む :VCm
    = 休憩する :Vsu rank=-617

lock
  VT01  t=@trans.
    cf locks t=@TRANS_3RD
    cf locked t=@TRANS_PPL
    cf locking t=@TRANS_GERUND
    = 鍵をかける :VV
    = ロックする :Vsu rank=-617

request
  VT01  t=@trans.
    cf requests t=@TRANS_3RD
    cf requested t=@TRANS_PPL
    cf requesting t=@TRANS_GERUND
    = 要求する :Vsu
    = 頼む :VCm rank=-617
    = 依頼する :Vsu rank=-977

acquire
  VT01  t=@trans.
    cf acquires t=@TRANS_3RD
    cf acquired t=@TRANS_PPL
    cf acquiring t=@TRANS_GERUND
    = 獲得する :Vsu
    = 習得する :Vsu rank=-617
    = 取得する :Vsu rank=-977

transfer
  VT01  t=@trans.
    cf transfers t=@TRANS_3RD
    cf transferred t=@TRANS_PPL
    cf transferring t=@TRANS_GERUND
    = 移す :VCs
    = 転送する :Vsu rank=-617
    = 乗り換える :VV rank=-977
  VI01  t=@intr.
    cf transfers t=@TRANS_3RD
    cf transferred t=@TRANS_PPL
    cf transferring t=@TRANS_GERUND
    = 乗り換える :VV
    = 移る :VCr rank=-617

translate
  VT01  t=@trans.
    cf translates t=@TRANS_3RD
    cf translated t=@TRANS_PPL
    cf translating t=@TRANS_GERUND
    = 翻訳する :Vsu
    = 訳す :VCs rank=-617

employ
  VT01  t=@trans.
    cf employs t=@TRANS_3RD
    cf employed t=@TRANS_PPL
    cf employing t=@TRANS_GERUND
    = 雇う :VCw
    = 用いる :VV rank=-617

gather
  VT01  t=@trans.
    cf gathers t=@TRANS_3RD
    cf gathered t=@TRANS_PPL
    cf gathering t=@TRANS_GERUND
    = 集める :VV
    = 集まる :VCr rank=-617
  VI01  t=@intr.
    cf gathers t=@TRANS_3RD
    cf gathered t=@TRANS_PPL
    cf gathering t=@TRANS_GERUND
    = 集まる :VCr

solve
  VT01  t=@trans.
    cf solves t=@TRANS_3RD
    cf solved t=@TRANS_PPL
    cf solving t=@TRANS_GERUND
    = 解決する :Vsu
    = 解く :VCk rank=-617

clear
  VT01  t=@trans.
    cf clears t=@TRANS_3RD
    cf cleared t=@TRANS_PPL
    cf clearing t=@TRANS_GERUND
    = 片付ける :VV
    = 消去する :Vsu rank=-617
    = 晴れる :VV rank=-977
  VI01  t=@intr.
    cf clears t=@TRANS_3RD
    cf cleared t=@TRANS_PPL
    cf clearing t=@TRANS_GERUND
    = 晴れる :VV

guide
  VT01  t=@trans.
    cf guides t=@TRANS_3RD
    cf guided t=@TRANS_PPL
    cf guiding t=@TRANS_GERUND
    = 案内する :Vsu
    = 導く :VCk rank=-617

settle
  VT01  t=@trans.
    cf settles t=@TRANS_3RD
    cf settled t=@TRANS_PPL
    cf settling t=@TRANS_GERUND
    = 解決する :Vsu
    = 落ち着く :VCk rank=-617
    = 定住する :Vsu rank=-977
  VI01  t=@intr.
    cf settles t=@TRANS_3RD
    cf settled t=@TRANS_PPL
    cf settling t=@TRANS_GERUND
    = 落ち着く :VCk
    = 定住する :Vsu rank=-617

complain
  VI01  t=@intr.
    cf complains t=@TRANS_3RD
    cf complained t=@TRANS_PPL
    cf complaining t=@TRANS_GERUND
    = 文句を言う :VCw
    = 不平を言う :VCw rank=-617
    = 苦情を言う :VCw rank=-977

adopt
  VT01  t=@trans.
    cf adopts t=@TRANS_3RD
    cf adopted t=@TRANS_PPL
    cf adopting t=@TRANS_GERUND
    = 採用する :Vsu
    = 養子にする :Vsu rank=-617

correct
  VT01  t=@trans.
    cf corrects t=@TRANS_3RD
    cf corrected t=@TRANS_PPL
    cf correcting t=@TRANS_GERUND
    = 訂正する :Vsu
    = 直す :VCs rank=-617
    = 修正する :Vsu rank=-977

pack
  VT01  t=@trans.
    cf packs t=@TRANS_3RD
    cf packed t=@TRANS_PPL
    cf packing t=@TRANS_GERUND
    = 詰める :VV
    = 荷造りする :Vsu rank=-617

divide
  VT01  t=@trans.
    cf divides t=@TRANS_3RD
    cf divided t=@TRANS_PPL
    cf dividing t=@TRANS_GERUND
    = 分ける :VV
    = 割る :VCr rank=-617
    = 分割する :Vsu rank=-977

step
  VI01  t=@intr.
    cf steps t=@TRANS_3RD
    cf stepped t=@TRANS_PPL
    cf stepping t=@TRANS_GERUND
    = 踏む :VCm
    = 歩む :VCm rank=-617

disappear
  VI01  t=@intr.
    cf disappears t=@TRANS_3RD
    cf disappeared t=@TRANS_PPL
    cf disappearing t=@TRANS_GERUND
    = 消える :VV
    = 姿を消す :VCs rank=-617

insist
  VI01  t=@intr.
    cf insists t=@TRANS_3RD
    cf insisted t=@TRANS_PPL
    cf insisting t=@TRANS_GERUND
    = 主張する :Vsu
    = 言い張る :VCr rank=-617

satisfy
  VT01  t=@trans.
    cf satisfies t=@TRANS_3RD
    cf satisfied t=@TRANS_PPL
    cf satisfying t=@TRANS_GERUND
    = 満足させる :VV
    = 満たす :VCs rank=-617

paint
  VT01  t=@trans.
    cf paints t=@TRANS_3RD
    cf painted t=@TRANS_PPL
    cf painting t=@TRANS_GERUND
    = 塗る :VCr
    = 描く :VCk rank=-617

calculate
  VT01  t=@trans.
    cf calculates t=@TRANS_3RD
    cf calculated t=@TRANS_PPL
    cf calculating t=@TRANS_GERUND
    = 計算する :Vsu

lack
  VT01  t=@trans.
    cf lacks t=@TRANS_3RD
    cf lacked t=@TRANS_PPL
    cf lacking t=@TRANS_GERUND
    = 欠く :VCk
    = 不足する :Vsu rank=-617

lift
  VT01  t=@trans.
    cf lifts t=@TRANS_3RD
    cf lifted t=@TRANS_PPL
    cf lifting t=@TRANS_GERUND
    = 持ち上げる :VV
    = 上げる :VV rank=-617

arrange
  VT01  t=@trans.
    cf arranges t=@TRANS_3RD
    cf arranged t=@TRANS_PPL
    cf arranging t=@TRANS_GERUND
    = 手配する :Vsu
    = 並べる :VV rank=-617
    = 整える :VV rank=-977

trust
  VT01  t=@trans.
    cf trusts t=@TRANS_3RD
    cf trusted t=@TRANS_PPL
    cf trusting t=@TRANS_GERUND
    = 信頼する :Vsu
    = 信じる :VV rank=-617

launch
  VT01  t=@trans.
    cf launches t=@TRANS_3RD
    cf launched t=@TRANS_PPL
    cf launching t=@TRANS_GERUND
    = 開始する :Vsu
    = 発売する :Vsu rank=-617
    = 打ち上げる :VV rank=-977

rule
  VT01  t=@trans.
    cf rules t=@TRANS_3RD
    cf ruled t=@TRANS_PPL
    cf ruling t=@TRANS_GERUND
    = 支配する :Vsu
    = 統治する :Vsu rank=-617
    = 裁定する :Vsu rank=-977

estimate
  VT01  t=@trans.
    cf estimates t=@TRANS_3RD
    cf estimated t=@TRANS_PPL
    cf estimating t=@TRANS_GERUND
    = 見積もる :VCr
    = 推定する :Vsu rank=-617

crash
  VI01  t=@intr.
    cf crashes t=@TRANS_3RD
    cf crashed t=@TRANS_PPL
    cf crashing t=@TRANS_GERUND
    = 衝突する :Vsu
    = 墜落する :Vsu rank=-617
    = クラッシュする :Vsu rank=-977

approve
  VT01  t=@trans.
    cf approves t=@TRANS_3RD
    cf approved t=@TRANS_PPL
    cf approving t=@TRANS_GERUND
    = 承認する :Vsu
    = 賛成する :Vsu rank=-617

blame
  VT01  t=@trans.
    cf blames t=@TRANS_3RD
    cf blamed t=@TRANS_PPL
    cf blaming t=@TRANS_GERUND
    = 責める :VV
    = 非難する :Vsu rank=-617

review
  VT01  t=@trans.
    cf reviews t=@TRANS_3RD
    cf reviewed t=@TRANS_PPL
    cf reviewing t=@TRANS_GERUND
    = 見直す :VCs
    = 復習する :Vsu rank=-617
    = 批評する :Vsu rank=-977

recall
  VT01  t=@trans.
    cf recalls t=@TRANS_3RD
    cf recalled t=@TRANS_PPL
    cf recalling t=@TRANS_GERUND
    = 思い出す :VCs
    = 回収する :Vsu rank=-617

exercise
  VT01  t=@trans.
    cf exercises t=@TRANS_3RD
    cf exercised t=@TRANS_PPL
    cf exercising t=@TRANS_GERUND
    = 運動する :Vsu
    = 行使する :Vsu rank=-617
  VI01  t=@intr.
    cf exercises t=@TRANS_3RD
    cf exercised t=@TRANS_PPL
    cf exercising t=@TRANS_GERUND
    = 運動する :Vsu

appreciate
  VT01  t=@trans.
    cf appreciates t=@TRANS_3RD
    cf appreciated t=@TRANS_PPL
    cf appreciating t=@TRANS_GERUND
    = 感謝する :Vsu
    = 理解する :Vsu rank=-617
    = 評価する :Vsu rank=-977

confirm
  VT01  t=@trans.
    cf confirms t=@TRANS_3RD
    cf confirmed t=@TRANS_PPL
    cf confirming t=@TRANS_GERUND
    = 確認する :Vsu
    = 確かめる :VV rank=-617

delay
  VT01  t=@trans.
    cf delays t=@TRANS_3RD
    cf delayed t=@TRANS_PPL
    cf delaying t=@TRANS_GERUND
    = 遅らせる :VV
    = 延期する :Vsu rank=-617
    = 遅れる :VV rank=-977
  VI01  t=@intr.
    cf delays t=@TRANS_3RD
    cf delayed t=@TRANS_PPL
    cf delaying t=@TRANS_GERUND
    = 遅れる :VV

suspect
  VT01  t=P1I0__0000__1___________
    cf suspects t=S1____0000__1___________
    cf suspected t=C2_D110000__1___________
    cf suspecting t=0_G__10000__1___________
    = 疑う :VCw
    = 思う :VCw rank=-617

survive
  VT01  t=@trans.
    cf survives t=@TRANS_3RD
    cf survived t=@TRANS_PPL
    cf surviving t=@TRANS_GERUND
    = 生き残る :VCr
    = 生き延びる :VV rank=-617
  VI01  t=@intr.
    cf survives t=@TRANS_3RD
    cf survived t=@TRANS_PPL
    cf surviving t=@TRANS_GERUND
    = 生き残る :VCr
    = 生き延びる :VV rank=-617

implement
  VT01  t=@trans.
    cf implements t=@TRANS_3RD
    cf implemented t=@TRANS_PPL
    cf implementing t=@TRANS_GERUND
    = 実装する :Vsu
    = 実行する :Vsu rank=-617
    = 実施する :Vsu rank=-977

capture
  VT01  t=@trans.
    cf captures t=@TRANS_3RD
    cf captured t=@TRANS_PPL
    cf capturing t=@TRANS_GERUND
    = 捕らえる :VV
    = 取り込む :VCm rank=-617
    = 捕獲する :Vsu rank=-977

investigate
  VT01  t=@trans.
    cf investigates t=@TRANS_3RD
    cf investigated t=@TRANS_PPL
    cf investigating t=@TRANS_GERUND
    = 調査する :Vsu
    = 調べる :VV rank=-617
    = 捜査する :Vsu rank=-977

communicate
  VT01  t=@trans.
    cf communicates t=@TRANS_3RD
    cf communicated t=@TRANS_PPL
    cf communicating t=@TRANS_GERUND
    = 伝える :VV
    = 意思疎通する :Vsu rank=-617
    = 連絡する :Vsu rank=-977
  VI01  t=@intr.
    cf communicates t=@TRANS_3RD
    cf communicated t=@TRANS_PPL
    cf communicating t=@TRANS_GERUND
    = 伝える :VV
    = 意思疎通する :Vsu rank=-617
    = 連絡する :Vsu rank=-977

threaten
  VT01  t=P1I0__0000___1__________
    cf threatens t=S1____0000___1__________
    cf threatened t=C2_D110000___1__________
    cf threatening t=0_G__10000___1__________
    = 脅す :VCs
    = 脅かす :VCs rank=-617

verify
  VT01  t=@trans.
    cf verifies t=@TRANS_3RD
    cf verified t=@TRANS_PPL
    cf verifying t=@TRANS_GERUND
    = 検証する :Vsu
    = 確認する :Vsu rank=-617

sense
  VT01  t=@trans.
    cf senses t=@TRANS_3RD
    cf sensed t=@TRANS_PPL
    cf sensing t=@TRANS_GERUND
    = 感じる :VV
    = 感知する :Vsu rank=-617

train
  VT01  t=@trans.
    cf trains t=@TRANS_3RD
    cf trained t=@TRANS_PPL
    cf training t=@TRANS_GERUND
    = 訓練する :Vsu
    = 鍛える :VV rank=-617
    = 練習する :Vsu rank=-977
  VI01  t=@intr.
    cf trains t=@TRANS_3RD
    cf trained t=@TRANS_PPL
    cf training t=@TRANS_GERUND
    = 訓練する :Vsu
    = 鍛える :VV rank=-617
    = 練習する :Vsu rank=-977

relax
  VT01  t=@trans.
    cf relaxes t=@TRANS_3RD
    cf relaxed t=@TRANS_PPL
    cf relaxing t=@TRANS_GERUND
    = くつろぐ :VCg
    = リラックスする :Vsu rank=-617
    = 緩める :VV rank=-977
  VI01  t=@intr.
    cf relaxes t=@TRANS_3RD
    cf relaxed t=@TRANS_PPL
    cf relaxing t=@TRANS_GERUND
    = くつろぐ :VCg
    = リラックスする :Vsu rank=-617

surprise
  VT01  t=@trans.
    cf surprises t=@TRANS_3RD
    cf surprised t=@TRANS_PPL
    cf surprising t=@TRANS_GERUND
    = 驚かせる :VV

defend
  VT01  t=@trans.
    cf defends t=@TRANS_3RD
    cf defended t=@TRANS_PPL
    cf defending t=@TRANS_GERUND
    = 守る :VCr
    = 防御する :Vsu rank=-617
    = 弁護する :Vsu rank=-977

stretch
  VT01  t=@trans.
    cf stretches t=@TRANS_3RD
    cf stretched t=@TRANS_PPL
    cf stretching t=@TRANS_GERUND
    = 伸ばす :VCs
    = 広げる :VV rank=-617
    = 伸びる :VV rank=-977
  VI01  t=@intr.
    cf stretches t=@TRANS_3RD
    cf stretched t=@TRANS_PPL
    cf stretching t=@TRANS_GERUND
    = 伸びる :VV
    = 広がる :VCr rank=-617

predict
  VT01  t=P1I0__0000__1___________
    cf predicts t=S1____0000__1___________
    cf predicted t=C2_D110000__1___________
    cf predicting t=0_G__10000__1___________
    = 予測する :Vsu
    = 予言する :Vsu rank=-617

organize
  VT01  t=@trans.
    cf organizes t=@TRANS_3RD
    cf organized t=@TRANS_PPL
    cf organizing t=@TRANS_GERUND
    = 整理する :Vsu
    = 組織する :Vsu rank=-617
    = 企画する :Vsu rank=-977

score
  VT01  t=@trans.
    cf scores t=@TRANS_3RD
    cf scored t=@TRANS_PPL
    cf scoring t=@TRANS_GERUND
    = 得点する :Vsu
    = 得点を取る :VCr rank=-617
  VI01  t=@intr.
    cf scores t=@TRANS_3RD
    cf scored t=@TRANS_PPL
    cf scoring t=@TRANS_GERUND
    = 得点する :Vsu
    = 得点を取る :VCr rank=-617

remind
  VT01  t=@trans.
    cf reminds t=@TRANS_3RD
    cf reminded t=@TRANS_PPL
    cf reminding t=@TRANS_GERUND
    = 思い出させる :VV
    = 念を押す :VCs rank=-617

cook
  VT01  t=@trans.
    cf cooks t=@TRANS_3RD
    cf cooked t=@TRANS_PPL
    cf cooking t=@TRANS_GERUND
    = 料理する :Vsu
    = 煮る :VV rank=-617
  VI01  t=@intr.
    cf cooks t=@TRANS_3RD
    cf cooked t=@TRANS_PPL
    cf cooking t=@TRANS_GERUND
    = 料理する :Vsu
    = 煮る :VV rank=-617

react
  VI01  t=@intr.
    cf reacts t=@TRANS_3RD
    cf reacted t=@TRANS_PPL
    cf reacting t=@TRANS_GERUND
    = 反応する :Vsu

recover
  VT01  t=@trans.
    cf recovers t=@TRANS_3RD
    cf recovered t=@TRANS_PPL
    cf recovering t=@TRANS_GERUND
    = 回復する :Vsu
    = 取り戻す :VCs rank=-617
  VI01  t=@intr.
    cf recovers t=@TRANS_3RD
    cf recovered t=@TRANS_PPL
    cf recovering t=@TRANS_GERUND
    = 回復する :Vsu
    = 治る :VCr rank=-617

mix
  VT01  t=@trans.
    cf mixes t=@TRANS_3RD
    cf mixed t=@TRANS_PPL
    cf mixing t=@TRANS_GERUND
    = 混ぜる :VV
    = 混ざる :VCr rank=-617
  VI01  t=@intr.
    cf mixes t=@TRANS_3RD
    cf mixed t=@TRANS_PPL
    cf mixing t=@TRANS_GERUND
    = 混ざる :VCr

withdraw
  VT01  t=@trans.
    cf withdraws t=@TRANS_3RD
    cf withdrew t=@TRANS_PAST
    cf withdrawn t=@TRANS_PPL_ONLY
    cf withdrawing t=@TRANS_GERUND
    = 撤回する :Vsu
    = 引き出す :VCs rank=-617
    = 撤退する :Vsu rank=-977
  VI01  t=@intr.
    cf withdraws t=@TRANS_3RD
    cf withdrew t=@TRANS_PAST
    cf withdrawn t=@TRANS_PPL_ONLY
    cf withdrawing t=@TRANS_GERUND
    = 撤退する :Vsu
    = 引き下がる :VCr rank=-617

fear
  VT01  t=P1I0__0000__1___________
    cf fears t=S1____0000__1___________
    cf feared t=C2_D110000__1___________
    cf fearing t=0_G__10000__1___________
    = 恐れる :VV
    = 心配する :Vsu rank=-617

land
  VI01  t=@intr.
    cf lands t=@TRANS_3RD
    cf landed t=@TRANS_PPL
    cf landing t=@TRANS_GERUND
    = 着陸する :Vsu
    = 上陸する :Vsu rank=-617

engage
  VT01  t=@trans.
    cf engages t=@TRANS_3RD
    cf engaged t=@TRANS_PPL
    cf engaging t=@TRANS_GERUND
    = 従事する :Vsu
    = 関わる :VCr rank=-617
    = 雇う :VCw rank=-977
  VI01  t=@intr.
    cf engages t=@TRANS_3RD
    cf engaged t=@TRANS_PPL
    cf engaging t=@TRANS_GERUND
    = 従事する :Vsu
    = 関わる :VCr rank=-617
    = 雇う :VCw rank=-977

influence
  VT01  t=@trans.
    cf influences t=@TRANS_3RD
    cf influenced t=@TRANS_PPL
    cf influencing t=@TRANS_GERUND
    = 影響する :Vsu
    = 影響を与える :VV rank=-617

monitor
  VT01  t=@trans.
    cf monitors t=@TRANS_3RD
    cf monitored t=@TRANS_PPL
    cf monitoring t=@TRANS_GERUND
    = 監視する :Vsu
    = モニターする :Vsu rank=-617

rush
  VI01  t=@intr.
    cf rushes t=@TRANS_3RD
    cf rushed t=@TRANS_PPL
    cf rushing t=@TRANS_GERUND
    = 急ぐ :VCg
    = 突進する :Vsu rank=-617

challenge
  VT01  t=@trans.
    cf challenges t=@TRANS_3RD
    cf challenged t=@TRANS_PPL
    cf challenging t=@TRANS_GERUND
    = 挑戦する :Vsu
    = 異議を唱える :VV rank=-617

dance
  VI01  t=@intr.
    cf dances t=@TRANS_3RD
    cf danced t=@TRANS_PPL
    cf dancing t=@TRANS_GERUND
    = 踊る :VCr
    = ダンスする :Vsu rank=-617

contact
  VT01  t=@trans.
    cf contacts t=@TRANS_3RD
    cf contacted t=@TRANS_PPL
    cf contacting t=@TRANS_GERUND
    = 連絡する :Vsu
    = 接触する :Vsu rank=-617

attract
  VT01  t=@trans.
    cf attracts t=@TRANS_3RD
    cf attracted t=@TRANS_PPL
    cf attracting t=@TRANS_GERUND
    = 引きつける :VV
    = 魅了する :Vsu rank=-617

deserve
  VT01  t=P1I0__0000___1__________
    cf deserves t=S1____0000___1__________
    cf deserved t=C2_D110000___1__________
    cf deserving t=0_G__10000___1__________
    = 値する :Vsu
    = 受けるに値する :Vsu rank=-617

decline
  VT01  t=@trans.
    cf declines t=@TRANS_3RD
    cf declined t=@TRANS_PPL
    cf declining t=@TRANS_GERUND
    = 減少する :Vsu
    = 断る :VCr rank=-617
    = 衰える :VV rank=-977
  VI01  t=@intr.
    cf declines t=@TRANS_3RD
    cf declined t=@TRANS_PPL
    cf declining t=@TRANS_GERUND
    = 減少する :Vsu
    = 衰える :VV rank=-617

shout
  VI01  t=@intr.
    cf shouts t=@TRANS_3RD
    cf shouted t=@TRANS_PPL
    cf shouting t=@TRANS_GERUND
    = 叫ぶ :VCb
    = 怒鳴る :VCr rank=-617

climb
  VT01  t=@trans.
    cf climbs t=@TRANS_3RD
    cf climbed t=@TRANS_PPL
    cf climbing t=@TRANS_GERUND
    = 登る :VCr
    = 上がる :VCr rank=-617

weigh
  VT01  t=@trans.
    cf weighs t=@TRANS_3RD
    cf weighed t=@TRANS_PPL
    cf weighing t=@TRANS_GERUND
    = 重さを量る :VCr
    = 重さがある :VCr rank=-617
    = 検討する :Vsu rank=-977

repair
  VT01  t=@trans.
    cf repairs t=@TRANS_3RD
    cf repaired t=@TRANS_PPL
    cf repairing t=@TRANS_GERUND
    = 修理する :Vsu
    = 直す :VCs rank=-617

consist
  VI01  t=@intr./of
    cf consists t=@TRANS_3RD
    cf consisted t=@TRANS_PPL
    cf consisting t=@TRANS_GERUND
    = 成る :VCr
    = 構成される :VV rank=-617
  VI01  t=@intr.
    cf consists t=@TRANS_3RD
    cf consisted t=@TRANS_PPL
    cf consisting t=@TRANS_GERUND
    = 成る :VCr
    = 構成される :VV rank=-617

wash
  VT01  t=@trans.
    cf washes t=@TRANS_3RD
    cf washed t=@TRANS_PPL
    cf washing t=@TRANS_GERUND
    = 洗う :VCw

assess
  VT01  t=@trans.
    cf assesses t=@TRANS_3RD
    cf assessed t=@TRANS_PPL
    cf assessing t=@TRANS_GERUND
    = 評価する :Vsu
    = 査定する :Vsu rank=-617

afford
  VT01  t=@trans.
    cf affords t=@TRANS_3RD
    cf afforded t=@TRANS_PPL
    cf affording t=@TRANS_GERUND
    = 余裕がある :VCr
    = 与える :VV rank=-617

taste
  VT01  t=@trans.
    cf tastes t=@TRANS_3RD
    cf tasted t=@TRANS_PPL
    cf tasting t=@TRANS_GERUND
    = 味わう :VCw
    = 味がする :Vsu rank=-617
  VI01  t=@intr.
    cf tastes t=@TRANS_3RD
    cf tasted t=@TRANS_PPL
    cf tasting t=@TRANS_GERUND
    = 味がする :Vsu

earn
  VT01  t=@trans.
    cf earns t=@TRANS_3RD
    cf earned t=@TRANS_PPL
    cf earning t=@TRANS_GERUND
    = 稼ぐ :VCg
    = 得る :VV rank=-617

hire
  VT01  t=@trans.
    cf hires t=@TRANS_3RD
    cf hired t=@TRANS_PPL
    cf hiring t=@TRANS_GERUND
    = 雇う :VCw
    = 借りる :VV rank=-617

dress
  VT01  t=@trans.
    cf dresses t=@TRANS_3RD
    cf dressed t=@TRANS_PPL
    cf dressing t=@TRANS_GERUND
    = 服を着る :VV
    = 着る :VV rank=-617
    = 着せる :VV rank=-977
  VI01  t=@intr.
    cf dresses t=@TRANS_3RD
    cf dressed t=@TRANS_PPL
    cf dressing t=@TRANS_GERUND
    = 服を着る :VV

pour
  VT01  t=@trans.
    cf pours t=@TRANS_3RD
    cf poured t=@TRANS_PPL
    cf pouring t=@TRANS_GERUND
    = 注ぐ :VCg
    = 流れ込む :VCm rank=-617

pursue
  VT01  t=@trans.
    cf pursues t=@TRANS_3RD
    cf pursued t=@TRANS_PPL
    cf pursuing t=@TRANS_GERUND
    = 追求する :Vsu
    = 追う :VCw rank=-617
    = 追跡する :Vsu rank=-977

smell
  VT01  t=@trans.
    cf smells t=@TRANS_3RD
    cf smelled t=@TRANS_PPL
    cf smelling t=@TRANS_GERUND
    = におう :VCw
    = においをかぐ :VCg rank=-617
  VI01  t=@intr.
    cf smells t=@TRANS_3RD
    cf smelled t=@TRANS_PPL
    cf smelling t=@TRANS_GERUND
    = におう :VCw
    = においがする :Vsu rank=-617

edit
  VT01  t=@trans.
    cf edits t=@TRANS_3RD
    cf edited t=@TRANS_PPL
    cf editing t=@TRANS_GERUND
    = 編集する :Vsu

celebrate
  VT01  t=@trans.
    cf celebrates t=@TRANS_3RD
    cf celebrated t=@TRANS_PPL
    cf celebrating t=@TRANS_GERUND
    = 祝う :VCw

struggle
  VI01  t=@intr.
    cf struggles t=@TRANS_3RD
    cf struggled t=@TRANS_PPL
    cf struggling t=@TRANS_GERUND
    = 苦闘する :Vsu
    = もがく :VCk rank=-617
    = 奮闘する :Vsu rank=-977

type
  VT01  t=@trans.
    cf types t=@TRANS_3RD
    cf typed t=@TRANS_PPL
    cf typing t=@TRANS_GERUND
    = 入力する :Vsu
    = タイプする :Vsu rank=-617

kiss
  VT01  t=@trans.
    cf kisses t=@TRANS_3RD
    cf kissed t=@TRANS_PPL
    cf kissing t=@TRANS_GERUND
    = キスする :Vsu

invest
  VT01  t=@trans.
    cf invests t=@TRANS_3RD
    cf invested t=@TRANS_PPL
    cf investing t=@TRANS_GERUND
    = 投資する :Vsu

knock
  VT01  t=@trans.
    cf knocks t=@TRANS_3RD
    cf knocked t=@TRANS_PPL
    cf knocking t=@TRANS_GERUND
    = ノックする :Vsu
    = たたく :VCk rank=-617
  VI01  t=@intr.
    cf knocks t=@TRANS_3RD
    cf knocked t=@TRANS_PPL
    cf knocking t=@TRANS_GERUND
    = ノックする :Vsu
    = たたく :VCk rank=-617

download
  VT01  t=@trans.
    domain 20=2
    cf downloads t=@TRANS_3RD
    cf downloaded t=@TRANS_PPL
    cf downloading t=@TRANS_GERUND
    = ダウンロードする :Vsu

criticize
  VT01  t=@trans.
    cf criticizes t=@TRANS_3RD
    cf criticized t=@TRANS_PPL
    cf criticizing t=@TRANS_GERUND
    = 批判する :Vsu
    = 非難する :Vsu rank=-617

access
  VT01  t=@trans.
    cf accesses t=@TRANS_3RD
    cf accessed t=@TRANS_PPL
    cf accessing t=@TRANS_GERUND
    = アクセスする :Vsu
    = 利用する :Vsu rank=-617

account
  VI01  t=@intr./for
    cf accounts t=@TRANS_3RD
    cf accounted t=@TRANS_PPL
    cf accounting t=@TRANS_GERUND
    = 説明する :Vsu
    = 占める :VV rank=-617
  VI01  t=@intr.
    cf accounts t=@TRANS_3RD
    cf accounted t=@TRANS_PPL
    cf accounting t=@TRANS_GERUND
    = 説明する :Vsu
    = 占める :VV rank=-617

insert
  VT01  t=@trans.
    cf inserts t=@TRANS_3RD
    cf inserted t=@TRANS_PPL
    cf inserting t=@TRANS_GERUND
    = 挿入する :Vsu
    = 差し込む :VCm rank=-617

enhance
  VT01  t=@trans.
    cf enhances t=@TRANS_3RD
    cf enhanced t=@TRANS_PPL
    cf enhancing t=@TRANS_GERUND
    = 高める :VV
    = 向上させる :VV rank=-617
    = 強化する :Vsu rank=-977

import
  VT01  t=@trans.
    cf imports t=@TRANS_3RD
    cf imported t=@TRANS_PPL
    cf importing t=@TRANS_GERUND
    = 輸入する :Vsu
    = インポートする :Vsu rank=-617
    = 取り込む :VCm rank=-977

log
  VT01  t=@trans.
    cf logs t=@TRANS_3RD
    cf logged t=@TRANS_PPL
    cf logging t=@TRANS_GERUND
    = 記録する :Vsu
    = ログインする :Vsu rank=-617
  VI01  t=@intr.
    cf logs t=@TRANS_3RD
    cf logged t=@TRANS_PPL
    cf logging t=@TRANS_GERUND
    = 記録する :Vsu
    = ログインする :Vsu rank=-617

upload
  VT01  t=@trans.
    domain 20=2
    cf uploads t=@TRANS_3RD
    cf uploaded t=@TRANS_PPL
    cf uploading t=@TRANS_GERUND
    = アップロードする :Vsu

email
  VT01  t=@trans.
    cf emails t=@TRANS_3RD
    cf emailed t=@TRANS_PPL
    cf emailing t=@TRANS_GERUND
    = メールする :Vsu
    = メールを送る :VCr rank=-617

love
  VT01  t=@trans.
    cf loves t=@TRANS_3RD
    cf loved t=@TRANS_PPL
    cf loving t=@TRANS_GERUND
    = 愛する :Vsu
    = 好む :VCm rank=-617

place
  VT01  t=@trans.
    cf places t=@TRANS_3RD
    cf placed t=@TRANS_PPL
    cf placing t=@TRANS_GERUND
    = 置く :VCk
    = 配置する :Vsu rank=-617

plan
  VT01  t=P1I0__0000___1__________
    cf plans t=S1____0000___1__________
    cf planned t=C2_D110000___1__________
    cf planning t=0_G__10000___1__________
    = 計画する :Vsu
    = 予定する :Vsu rank=-617
    = 企画する :Vsu rank=-977

form
  VT01  t=@trans.
    cf forms t=@TRANS_3RD
    cf formed t=@TRANS_PPL
    cf forming t=@TRANS_GERUND
    = 形成する :Vsu
    = 作る :VCr rank=-617
    = 形作る :VCr rank=-977

result
  VI01  t=@intr./in
    cf results t=@TRANS_3RD
    cf resulted t=@TRANS_PPL
    cf resulting t=@TRANS_GERUND
    = 結果として生じる :VV
    = 結果になる :VCr rank=-617
  VI01  t=@intr.
    cf results t=@TRANS_3RD
    cf resulted t=@TRANS_PPL
    cf resulting t=@TRANS_GERUND
    = 結果として生じる :VV
    = 結果になる :VCr rank=-617

fire
  VT01  t=@trans.
    cf fires t=@TRANS_3RD
    cf fired t=@TRANS_PPL
    cf firing t=@TRANS_GERUND
    = 解雇する :Vsu
    = 発砲する :Vsu rank=-617
    = 発射する :Vsu rank=-977

experience
  VT01  t=@trans.
    cf experiences t=@TRANS_3RD
    cf experienced t=@TRANS_PPL
    cf experiencing t=@TRANS_GERUND
    = 経験する :Vsu
    = 体験する :Vsu rank=-617

file
  VT01  t=@trans.
    cf files t=@TRANS_3RD
    cf filed t=@TRANS_PPL
    cf filing t=@TRANS_GERUND
    = 提出する :Vsu
    = 保存する :Vsu rank=-617
    = 整理する :Vsu rank=-977

back
  VT01  t=@trans.
    cf backs t=@TRANS_3RD
    cf backed t=@TRANS_PPL
    cf backing t=@TRANS_GERUND
    = 支援する :Vsu
    = 後退する :Vsu rank=-617
    = 裏付ける :VV rank=-977

damage
  VT01  t=@trans.
    cf damages t=@TRANS_3RD
    cf damaged t=@TRANS_PPL
    cf damaging t=@TRANS_GERUND
    = 損傷する :Vsu
    = 傷つける :VV rank=-617
    = 損なう :VCw rank=-977

process
  VT01  t=@trans.
    cf processes t=@TRANS_3RD
    cf processed t=@TRANS_PPL
    cf processing t=@TRANS_GERUND
    = 処理する :Vsu
    = 加工する :Vsu rank=-617

value
  VT01  t=@trans.
    cf values t=@TRANS_3RD
    cf valued t=@TRANS_PPL
    cf valuing t=@TRANS_GERUND
    = 評価する :Vsu
    = 大切にする :Vsu rank=-617
    = 重んじる :VV rank=-977

research
  VT01  t=@trans.
    cf researches t=@TRANS_3RD
    cf researched t=@TRANS_PPL
    cf researching t=@TRANS_GERUND
    = 研究する :Vsu
    = 調査する :Vsu rank=-617

own
  VT01  t=@trans.
    cf owns t=@TRANS_3RD
    cf owned t=@TRANS_PPL
    cf owning t=@TRANS_GERUND
    = 所有する :Vsu
    = 持つ :VCt rank=-617

last
  VI01  t=@intr.
    cf lasts t=@TRANS_3RD
    cf lasted t=@TRANS_PPL
    cf lasting t=@TRANS_GERUND
    = 続く :VCk
    = 持つ :VCt rank=-617

borrow
  VT01  t=@trans.
    cf borrows t=@TRANS_3RD
    cf borrowed t=@TRANS_PPL
    cf borrowing t=@TRANS_GERUND
    = 借りる :VV

smile
  VI01  t=@intr.
    cf smiles t=@TRANS_3RD
    cf smiled t=@TRANS_PPL
    cf smiling t=@TRANS_GERUND
    = 微笑む :VCm
    = 笑う :VCw rank=-617

marry
  VT01  t=@trans.
    cf marries t=@TRANS_3RD
    cf married t=@TRANS_PPL
    cf marrying t=@TRANS_GERUND
    = 結婚する :Vsu
  VI01  t=@intr.
    cf marries t=@TRANS_3RD
    cf married t=@TRANS_PPL
    cf marrying t=@TRANS_GERUND
    = 結婚する :Vsu

restart
  VT01  t=@trans.
    cf restarts t=@TRANS_3RD
    cf restarted t=@TRANS_PPL
    cf restarting t=@TRANS_GERUND
    = 再起動する :Vsu
    = 再開する :Vsu rank=-617

reboot
  VT01  t=@trans.
    cf reboots t=@TRANS_3RD
    cf rebooted t=@TRANS_PPL
    cf rebooting t=@TRANS_GERUND
    = 再起動する :Vsu

paste
  VT01  t=@trans.
    cf pastes t=@TRANS_3RD
    cf pasted t=@TRANS_PPL
    cf pasting t=@TRANS_GERUND
    = 貼り付ける :VV
    = ペーストする :Vsu rank=-617

scroll
  VT01  t=@trans.
    cf scrolls t=@TRANS_3RD
    cf scrolled t=@TRANS_PPL
    cf scrolling t=@TRANS_GERUND
    = スクロールする :Vsu
  VI01  t=@intr.
    cf scrolls t=@TRANS_3RD
    cf scrolled t=@TRANS_PPL
    cf scrolling t=@TRANS_GERUND
    = スクロールする :Vsu

browse
  VT01  t=@trans.
    cf browses t=@TRANS_3RD
    cf browsed t=@TRANS_PPL
    cf browsing t=@TRANS_GERUND
    = 閲覧する :Vsu
    = 見て回る :VCr rank=-617

cancel
  VT01  t=@trans.
    cf cancels t=@TRANS_3RD
    cf cancelled t=@TRANS_PPL
    cf cancelling t=@TRANS_GERUND
    = 取り消す :VCs
    = キャンセルする :Vsu rank=-617
    = 中止する :Vsu rank=-977


fry
  VT01  t=@trans.
    cf fries t=@TRANS_3RD
    cf fried t=@TRANS_PPL
    cf frying t=@TRANS_GERUND
    = 揚げる :VV
    = 炒める :VV rank=-617

boil
  VT01  t=@trans.
    cf boils t=@TRANS_3RD
    cf boiled t=@TRANS_PPL
    cf boiling t=@TRANS_GERUND
    = ゆでる :VV
    = 沸かす :VCs rank=-617
    = 沸騰する :Vsu rank=-977
  VI01  t=@intr.
    cf boils t=@TRANS_3RD
    cf boiled t=@TRANS_PPL
    cf boiling t=@TRANS_GERUND
    = 沸く :VCk
    = 沸騰する :Vsu rank=-617

bake
  VT01  t=@trans.
    cf bakes t=@TRANS_3RD
    cf baked t=@TRANS_PPL
    cf baking t=@TRANS_GERUND
    = 焼く :VCk

chat
  VI01  t=@intr.
    cf chats t=@TRANS_3RD
    cf chatted t=@TRANS_PPL
    cf chatting t=@TRANS_GERUND
    = おしゃべりする :Vsu
    = チャットする :Vsu rank=-617

yawn
  VI01  t=@intr.
    cf yawns t=@TRANS_3RD
    cf yawned t=@TRANS_PPL
    cf yawning t=@TRANS_GERUND
    = あくびする :Vsu

sneeze
  VI01  t=@intr.
    cf sneezes t=@TRANS_3RD
    cf sneezed t=@TRANS_PPL
    cf sneezing t=@TRANS_GERUND
    = くしゃみする :Vsu

depart
  VI01  t=@intr.
    cf departs t=@TRANS_3RD
    cf departed t=@TRANS_PPL
    cf departing t=@TRANS_GERUND
    = 出発する :Vsu
    = 出かける :VV rank=-617

# Verbs of several words: 口座を担当する, パーティーを楽しみにしている.
be in charge of
  VT01  t=@trans.
    cf is in charge of VT01 t=@TRANS_3RD
    cf are in charge of VT01 t=@TRANS_3RD
    cf am in charge of VT01 t=@TRANS_3RD
    cf was in charge of VT01 t=@TRANS_PAST
    cf were in charge of VT01 t=@TRANS_PAST
    cf been in charge of VT01 t=@TRANS_PPL_ONLY
    cf being in charge of VT01 t=@TRANS_GERUND
    = 担当する :Vsu
look forward to
  VT01  t=@trans.
    cf looks forward to VT01 t=@TRANS_3RD
    cf looked forward to VT01 t=@TRANS_PAST
    cf looking forward to VT01 t=@TRANS_GERUND
    = 楽しみにしている :VV

# quote: a price or a figure is offered (先月提示した価格); words are quoted (引用する).
quote
  VT01  t=@trans.
    cf quotes t=@TRANS_3RD
    cf quoted t=@TRANS_PPL
    cf quoting t=@TRANS_GERUND
    = 提示する :Vsu
    = 引用する :Vsu rank=-617

# turn off a light, a screen or a device is 消す (電気を消す, モニターを消す); an engine or the
# water may be 止める.
turn off
  VT01  t=@trans.
    cf turns off VT01 t=@TRANS_3RD
    cf turned off VT01 t=@TRANS_PPL
    cf turning off VT01 t=@TRANS_GERUND
    = 消す :VCs
    = 止める :VV rank=-617
    = 切る :VCr rank=-977

# Words of device manuals: a router or a setting is reset (リセットする), a device or a cable is
# disconnected, taken off (取り外す), and a button is pressed and held (長押しする).
reset
  VT01  t=@trans.
    cf resets t=@TRANS_3RD
    cf reset t=@TRANS_PPL
    cf resetting t=@TRANS_GERUND
    = リセットする :Vsu
    = 初期化する :Vsu rank=-617

disconnect
  VT01  t=@trans.
    cf disconnects t=@TRANS_3RD
    cf disconnected t=@TRANS_PPL
    cf disconnecting t=@TRANS_GERUND
    = 取り外す :VCs
    = 切断する :Vsu rank=-617

press and hold
  VT01  t=@trans.
    cf presses and holds VT01 t=@TRANS_3RD
    cf pressed and held VT01 t=@TRANS_PPL
    cf pressing and holding VT01 t=@TRANS_GERUND
    = 長押しする :Vsu

# A device switches to a mode by itself (スリープモードに切り替わる); one switches it to another
# (切り替える). A person wakes up (起きる); so, said of a machine, does it resume (復帰する, by a rule).
switch
  VI01  t=@intr.
    cf switches t=@TRANS_3RD
    cf switched t=@TRANS_PPL
    cf switching t=@TRANS_GERUND
    = 切り替わる :VCr
  VT01  t=@trans.
    cf switches t=@TRANS_3RD
    cf switched t=@TRANS_PPL
    cf switching t=@TRANS_GERUND
    = 切り替える :VV

wake up
  VI01  t=@intr.
    cf wakes up VI01 t=@TRANS_3RD
    cf woke up VI01 t=@TRANS_PAST
    cf woken up VI01 t=@TRANS_PPL_ONLY
    cf waking up VI01 t=@TRANS_GERUND
    = 起きる :VV
    = 目覚める :VV rank=-617
  VT01  t=@trans.
    cf wakes up VT01 t=@TRANS_3RD
    cf woke up VT01 t=@TRANS_PAST
    cf woken up VT01 t=@TRANS_PPL_ONLY
    cf waking up VT01 t=@TRANS_GERUND
    = 起こす :VCs

# Data and files are backed up (バックアップする).
back up
  VT01  t=@trans.
    cf backs up VT01 t=@TRANS_3RD
    cf backed up VT01 t=@TRANS_PPL
    cf backing up VT01 t=@TRANS_GERUND
    = バックアップする :Vsu
