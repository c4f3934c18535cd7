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
    = 欲しがる :VCr
    = 望む :VCm rank=-617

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
  VT01  t=@trans.
    cf tries t=@TRANS_3RD
    cf tried t=@TRANS_PPL
    cf trying t=@TRANS_GERUND
    = 試す :VCs
    = 試みる :VV rank=-617

ask
  VT01  t=@trans.
    cf asks t=@TRANS_3RD
    cf asked t=@TRANS_PPL
    cf asking t=@TRANS_GERUND
    = 尋ねる :VV
    = 頼む :VCm rank=-617

need
  VT01  t=@trans.
    cf needs t=@TRANS_3RD
    cf needed t=@TRANS_PPL
    cf needing t=@TRANS_GERUND
    = 必要とする :Vsu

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
  VT01  t=@trans.
    cf believes t=@TRANS_3RD
    cf believed t=@TRANS_PPL
    cf believing t=@TRANS_GERUND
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

walk
  VI01  t=@intr.
    cf walks t=@TRANS_3RD
    cf walked t=@TRANS_PPL
    cf walking t=@TRANS_GERUND
    = 歩く :VCk

offer
  VT01  t=@trans.
    cf offers t=@TRANS_3RD
    cf offered t=@TRANS_PPL
    cf offering t=@TRANS_GERUND
    = 提供する :Vsu
    = 申し出る :VV rank=-617

remember
  VT01  t=@trans.
    cf remembers t=@TRANS_3RD
    cf remembered t=@TRANS_PPL
    cf remembering t=@TRANS_GERUND
    = 覚える :VV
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
  VT01  t=@trans.
    cf expects t=@TRANS_3RD
    cf expected t=@TRANS_PPL
    cf expecting t=@TRANS_GERUND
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
  VT01  t=@trans.
    cf decides t=@TRANS_3RD
    cf decided t=@TRANS_PPL
    cf deciding t=@TRANS_GERUND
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
  VT01  t=@trans.
    cf explains t=@TRANS_3RD
    cf explained t=@TRANS_PPL
    cf explaining t=@TRANS_GERUND
    = 説明する :Vsu

hope
  VT01  t=@trans.
    cf hopes t=@TRANS_3RD
    cf hoped t=@TRANS_PPL
    cf hoping t=@TRANS_GERUND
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
