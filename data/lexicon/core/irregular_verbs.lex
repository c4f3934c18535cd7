# Irregular English verbs: their past, participle and -ing forms and the Japanese a reader
# expects. Japanese is written in dictionary form with its form class; the compiler codes it.

arise
  VI01  t=@intr.
    cf arises t=@TRANS_3RD
    cf arose t=@TRANS_PAST
    cf arisen t=@TRANS_PPL_ONLY
    cf arising t=@TRANS_GERUND
    = 起こる :VCr

awake
  VI01  t=@intr.
    cf awakes t=@TRANS_3RD
    cf awoke t=@TRANS_PAST
    cf awoken t=@TRANS_PPL_ONLY
    cf awaking t=@TRANS_GERUND
    = 目覚める :VV

bear
  VT01  t=@trans.
    cf bears t=@TRANS_3RD
    cf bore t=@TRANS_PAST
    cf borne t=@TRANS_PPL_ONLY
    cf bearing t=@TRANS_GERUND
    = 耐える :VV

beat
  VT01  t=@trans.
    cf beats t=@TRANS_3RD
    cf beat t=@TRANS_PAST
    cf beaten t=@TRANS_PPL_ONLY
    cf beating t=@TRANS_GERUND
    = 打つ :VCt
    = 負かす :VCs rank=-617

become
  VI01  t=@intr.
    cf becomes t=@TRANS_3RD
    cf became t=@TRANS_PAST
    cf become t=@TRANS_PPL_ONLY
    cf becoming t=@TRANS_GERUND
    = なる :VCr

begin
  VT01  t=@trans.
    cf begins t=@TRANS_3RD
    cf began t=@TRANS_PAST
    cf begun t=@TRANS_PPL_ONLY
    cf beginning t=@TRANS_GERUND
    = 始める :VV
    = 始まる :VCr rank=-617

bend
  VT01  t=@trans.
    cf bends t=@TRANS_3RD
    cf bent t=@TRANS_PPL
    cf bending t=@TRANS_GERUND
    = 曲げる :VV

bet
  VT01  t=P1I0__0000__1___________
    cf bets t=S1____0000__1___________
    cf bet t=C2_D110000__1___________
    cf betting t=0_G__10000__1___________
    = 賭ける :VV

bind
  VT01  t=@trans.
    cf binds t=@TRANS_3RD
    cf bound t=@TRANS_PPL
    cf binding t=@TRANS_GERUND
    = 縛る :VCr

bite
  VT01  t=@trans.
    cf bites t=@TRANS_3RD
    cf bit t=@TRANS_PAST
    cf bitten t=@TRANS_PPL_ONLY
    cf biting t=@TRANS_GERUND
    = 噛む :VCm

bleed
  VI01  t=@intr.
    cf bleeds t=@TRANS_3RD
    cf bled t=@TRANS_PPL
    cf bleeding t=@TRANS_GERUND
    = 出血する :Vsu

blow
  VI01  t=@intr.
    cf blows t=@TRANS_3RD
    cf blew t=@TRANS_PAST
    cf blown t=@TRANS_PPL_ONLY
    cf blowing t=@TRANS_GERUND
    = 吹く :VCk

break
  VT01  t=@trans.
    cf breaks t=@TRANS_3RD
    cf broke t=@TRANS_PAST
    cf broken t=@TRANS_PPL_ONLY
    cf breaking t=@TRANS_GERUND
    = 壊す :VCs
    = 破る :VCr rank=-617

breed
  VT01  t=@trans.
    cf breeds t=@TRANS_3RD
    cf bred t=@TRANS_PPL
    cf breeding t=@TRANS_GERUND
    = 育てる :VV

bring
  VT01  t=@trans.
    cf brings t=@TRANS_3RD
    cf brought t=@TRANS_PPL
    cf bringing t=@TRANS_GERUND
    = 持って来る :Vku

build
  VT01  t=@trans.
    cf builds t=@TRANS_3RD
    cf built t=@TRANS_PPL
    cf building t=@TRANS_GERUND
    = 建てる :VV

burn
  VT01  t=@trans.
    cf burns t=@TRANS_3RD
    cf burnt t=@TRANS_PPL
    cf burned t=@TRANS_PPL
    cf burning t=@TRANS_GERUND
    = 燃やす :VCs
    = 燃える :VV rank=-617

buy
  VT01  t=@trans.
    cf buys t=@TRANS_3RD
    cf bought t=@TRANS_PPL
    cf buying t=@TRANS_GERUND
    = 買う :VCw

cast
  VT01  t=@trans.
    cf casts t=@TRANS_3RD
    cf cast t=@TRANS_PPL
    cf casting t=@TRANS_GERUND
    = 投げる :VV

catch
  VT01  t=@trans.
    cf catches t=@TRANS_3RD
    cf caught t=@TRANS_PPL
    cf catching t=@TRANS_GERUND
    = 捕まえる :VV

choose
  VT01  t=P1I0__0000___1__________
    cf chooses t=S1____0000___1__________
    cf chose t=C2____0000___1__________
    cf chosen t=0__D110000___1__________
    cf choosing t=0_G__10000___1__________
    = 選ぶ :VCb

cling
  VI01  t=@intr.
    cf clings t=@TRANS_3RD
    cf clung t=@TRANS_PPL
    cf clinging t=@TRANS_GERUND
    = しがみつく :VCk

come
  VI01  t=@intr.
    cf comes t=@TRANS_3RD
    cf came t=@TRANS_PAST
    cf come t=@TRANS_PPL_ONLY
    cf coming t=@TRANS_GERUND
    = 来る :Vku

cost
  VT01  t=@trans.
    cf costs t=@TRANS_3RD
    cf cost t=@TRANS_PPL
    cf costing t=@TRANS_GERUND
    = かかる :VCr

creep
  VI01  t=@intr.
    cf creeps t=@TRANS_3RD
    cf crept t=@TRANS_PPL
    cf creeping t=@TRANS_GERUND
    = 這う :VCw

cut
  VT01  t=@trans.
    cf cuts t=@TRANS_3RD
    cf cut t=@TRANS_PPL
    cf cutting t=@TRANS_GERUND
    = 切る :VCr

deal
  VI01  t=@intr.
    cf deals t=@TRANS_3RD
    cf dealt t=@TRANS_PPL
    cf dealing t=@TRANS_GERUND
    = 扱う :VCw

dig
  VT01  t=@trans.
    cf digs t=@TRANS_3RD
    cf dug t=@TRANS_PPL
    cf digging t=@TRANS_GERUND
    = 掘る :VCr

draw
  VT01  t=@trans.
    cf draws t=@TRANS_3RD
    cf drew t=@TRANS_PAST
    cf drawn t=@TRANS_PPL_ONLY
    cf drawing t=@TRANS_GERUND
    = 描く :VCk
    = 引く :VCk rank=-617

dream
  VI01  t=@intr.
    cf dreams t=@TRANS_3RD
    cf dreamt t=@TRANS_PPL
    cf dreamed t=@TRANS_PPL
    cf dreaming t=@TRANS_GERUND
    = 夢見る :VV

drink
  VT01  t=@trans.
    cf drinks t=@TRANS_3RD
    cf drank t=@TRANS_PAST
    cf drunk t=@TRANS_PPL_ONLY
    cf drinking t=@TRANS_GERUND
    = 飲む :VCm sem="OBJ1 food"

drive
  VT01  t=@trans.
    cf drives t=@TRANS_3RD
    cf drove t=@TRANS_PAST
    cf driven t=@TRANS_PPL_ONLY
    cf driving t=@TRANS_GERUND
    = 運転する :Vsu

eat
  VT01  t=@trans.
    cf eats t=@TRANS_3RD
    cf ate t=@TRANS_PAST
    cf eaten t=@TRANS_PPL_ONLY
    cf eating t=@TRANS_GERUND
    = 食べる :VV
    = 食う :VCw rank=-617

fall
  VI01  t=@intr.
    cf falls t=@TRANS_3RD
    cf fell t=@TRANS_PAST
    cf fallen t=@TRANS_PPL_ONLY
    cf falling t=@TRANS_GERUND
    = 落ちる :VV
    = 倒れる :VV rank=-617

feed
  VT01  t=@trans.
    cf feeds t=@TRANS_3RD
    cf fed t=@TRANS_PPL
    cf feeding t=@TRANS_GERUND
    = 養う :VCw

feel
  VT01  t=P1I0__0000__1___________
    cf feels t=S1____0000__1___________
    cf felt t=C2_D110000__1___________
    cf feeling t=0_G__10000__1___________
    = 感じる :VV

fight
  VI01  t=@intr.
    cf fights t=@TRANS_3RD
    cf fought t=@TRANS_PPL
    cf fighting t=@TRANS_GERUND
    = 戦う :VCw

find
  VT01  t=@trans.
    cf finds t=@TRANS_3RD
    cf found t=@TRANS_PPL
    cf finding t=@TRANS_GERUND
    = 見つける :VV
    = 発見する :Vsu rank=-617

flee
  VI01  t=@intr.
    cf flees t=@TRANS_3RD
    cf fled t=@TRANS_PPL
    cf fleeing t=@TRANS_GERUND
    = 逃げる :VV

fly
  VI01  t=@intr.
    cf flies t=@TRANS_3RD
    cf flew t=@TRANS_PAST
    cf flown t=@TRANS_PPL_ONLY
    cf flying t=@TRANS_GERUND
    = 飛ぶ :VCb

forbid
  VT01  t=@trans.
    cf forbids t=@TRANS_3RD
    cf forbade t=@TRANS_PAST
    cf forbidden t=@TRANS_PPL_ONLY
    cf forbiding t=@TRANS_GERUND
    = 禁じる :VV

forget
  VT01  t=P1I0__0000__111_________
    cf forgets t=S1____0000__111_________
    cf forgot t=C2____0000__111_________
    cf forgotten t=0__D110000__111_________
    cf forgetting t=0_G__10000__111_________
    = 忘れる :VV

forgive
  VT01  t=@trans.
    cf forgives t=@TRANS_3RD
    cf forgave t=@TRANS_PAST
    cf forgiven t=@TRANS_PPL_ONLY
    cf forgiving t=@TRANS_GERUND
    = 許す :VCs

freeze
  VI01  t=@intr.
    cf freezes t=@TRANS_3RD
    cf froze t=@TRANS_PAST
    cf frozen t=@TRANS_PPL_ONLY
    cf freezing t=@TRANS_GERUND
    = 凍る :VCr

get
  VT01  t=@trans.
    cf gets t=@TRANS_3RD
    cf got t=@TRANS_PAST
    cf gotten t=@TRANS_PPL_ONLY
    cf getting t=@TRANS_GERUND
    = 得る :VV
    = 手に入れる :VV rank=-617

give
  VT01  t=@trans.
    cf gives t=@TRANS_3RD
    cf gave t=@TRANS_PAST
    cf given t=@TRANS_PPL_ONLY
    cf giving t=@TRANS_GERUND
    = 与える :VV
    = あげる :VV rank=-617

go
  VI01  t=@intr.
    cf goes t=@TRANS_3RD
    cf went t=@TRANS_PAST
    cf gone t=@TRANS_PPL_ONLY
    cf going t=@TRANS_GERUND
    = 行く :VCik

grind
  VT01  t=@trans.
    cf grinds t=@TRANS_3RD
    cf ground t=@TRANS_PPL
    cf grinding t=@TRANS_GERUND
    = 挽く :VCk

grow
  VI01  t=@intr.
    cf grows t=@TRANS_3RD
    cf grew t=@TRANS_PAST
    cf grown t=@TRANS_PPL_ONLY
    cf growing t=@TRANS_GERUND
    = 育つ :VCt
    = 成長する :Vsu rank=-617

grow up
  VI01  t=@intr.
    cf grows up VI01 t=@TRANS_3RD
    cf grew up VI01 t=@TRANS_PAST
    cf grown up VI01 t=@TRANS_PPL_ONLY
    cf growing up VI01 t=@TRANS_GERUND
    = 育つ :VCt
    = 成長する :Vsu rank=-617

hang
  VT01  t=@trans.
    cf hangs t=@TRANS_3RD
    cf hung t=@TRANS_PPL
    cf hanging t=@TRANS_GERUND
    = 掛ける :VV

hear
  VT01  t=P1I0__0000__1___________
    cf hears t=S1____0000__1___________
    cf heard t=C2_D110000__1___________
    cf hearing t=0_G__10000__1___________
    = 聞く :VCk

hide
  VT01  t=@trans.
    cf hides t=@TRANS_3RD
    cf hid t=@TRANS_PAST
    cf "hidden" t=@TRANS_PPL_ONLY
    cf hiding t=@TRANS_GERUND
    = 隠す :VCs

hit
  VT01  t=@trans.
    cf hits t=@TRANS_3RD
    cf hit t=@TRANS_PPL
    cf hitting t=@TRANS_GERUND
    = 打つ :VCt
    = 叩く :VCk rank=-617

hold
  VT01  t=@trans.
    cf holds t=@TRANS_3RD
    cf held t=@TRANS_PPL
    cf holding t=@TRANS_GERUND
    = 持つ :VCt
    = 開く :VCk rank=-617

hurt
  VT01  t=@trans.
    cf hurts t=@TRANS_3RD
    cf hurt t=@TRANS_PPL
    cf hurting t=@TRANS_GERUND
    = 傷つける :VV

keep
  VT01  t=@trans.
    cf keeps t=@TRANS_3RD
    cf kept t=@TRANS_PPL
    cf keeping t=@TRANS_GERUND
    = 保つ :VCt
    = 続ける :VV rank=-617

kneel
  VI01  t=@intr.
    cf kneels t=@TRANS_3RD
    cf knelt t=@TRANS_PPL
    cf kneeled t=@TRANS_PPL
    cf kneeling t=@TRANS_GERUND
    = ひざまずく :VCk

know
  VT01  t=P1I0__0000__1_1_________
    cf knows t=S1____0000__1_1_________
    cf knew t=C2____0000__1_1_________
    cf known t=0__D110000__1_1_________
    cf knowing t=0_G__10000__1_1_________
    = 知っている :VV
    = 知る :VCr rank=-617
    = 分かる :VCr rank=-617

lay
  VT01  t=@trans.
    cf lays t=@TRANS_3RD
    cf laid t=@TRANS_PPL
    cf laying t=@TRANS_GERUND
    = 置く :VCk
    = 横たえる :VV rank=-617

lead
  VT01  t=@trans.
    cf leads t=@TRANS_3RD
    cf led t=@TRANS_PPL
    cf leading t=@TRANS_GERUND
    = 導く :VCk

lean
  VI01  t=@intr.
    cf leans t=@TRANS_3RD
    cf leant t=@TRANS_PPL
    cf leaned t=@TRANS_PPL
    cf leaning t=@TRANS_GERUND
    = 傾く :VCk

leap
  VI01  t=@intr.
    cf leaps t=@TRANS_3RD
    cf leapt t=@TRANS_PPL
    cf leaped t=@TRANS_PPL
    cf leaping t=@TRANS_GERUND
    = 跳ぶ :VCb

learn
  VT01  t=P1I0__0000__11__________
    cf learns t=S1____0000__11__________
    cf learnt t=C2_D110000__11__________
    cf learned t=C2_D110000__11__________
    cf learning t=0_G__10000__11__________
    = 学ぶ :VCb
    = 習う :VCw rank=-617

leave
  VT01  t=@trans.
    cf leaves t=@TRANS_3RD
    cf left t=@TRANS_PPL
    cf leaving t=@TRANS_GERUND
    = 去る :VCr
    = 出発する :Vsu rank=-617

lend
  VT01  t=@trans.
    cf lends t=@TRANS_3RD
    cf lent t=@TRANS_PPL
    cf lending t=@TRANS_GERUND
    = 貸す :VCs

let
  VT01  t=@trans.
    cf lets t=@TRANS_3RD
    cf let t=@TRANS_PPL
    cf letting t=@TRANS_GERUND
    = させる :VV
    = 許す :VCs rank=-617

lie
  VI01  t=@intr.
    cf lies t=@TRANS_3RD
    cf lay t=@TRANS_PAST
    cf lain t=@TRANS_PPL_ONLY
    cf lying t=@TRANS_GERUND
    = 横たわる :VCr

light
  VT01  t=@trans.
    cf lights t=@TRANS_3RD
    cf lit t=@TRANS_PPL
    cf lighting t=@TRANS_GERUND
    = 照らす :VCs
    = 点ける :VV rank=-617

lose
  VT01  t=@trans.
    cf loses t=@TRANS_3RD
    cf lost t=@TRANS_PPL
    cf losing t=@TRANS_GERUND
    = 失う :VCw
    = 負ける :VV rank=-617

make
  VT01  t=@trans.
    cf makes t=@TRANS_3RD
    cf made t=@TRANS_PPL
    cf making t=@TRANS_GERUND
    = 作る :VCr

mean
  VT01  t=P1I0__0000__1___________
    cf means t=S1____0000__1___________
    cf meant t=C2_D110000__1___________
    cf meaning t=0_G__10000__1___________
    = 意味する :Vsu

meet
  VT01  t=@trans.
    cf meets t=@TRANS_3RD
    cf met t=@TRANS_PPL
    cf meeting t=@TRANS_GERUND
    = 会う :VCw

pay
  VT01  t=@trans.
    cf pays t=@TRANS_3RD
    cf paid t=@TRANS_PPL
    cf paying t=@TRANS_GERUND
    = 払う :VCw

put
  VT01  t=@trans.
    cf puts t=@TRANS_3RD
    cf put t=@TRANS_PPL
    cf putting t=@TRANS_GERUND
    = 置く :VCk

quit
  VT01  t=@trans.
    cf quits t=@TRANS_3RD
    cf quit t=@TRANS_PPL
    cf quitting t=@TRANS_GERUND
    = やめる :VV

read
  VT01  t=@trans.
    cf reads t=@TRANS_3RD
    cf read t=@TRANS_PPL
    cf reading t=@TRANS_GERUND
    = 読む :VCm

ride
  VT01  t=@trans.
    cf rides t=@TRANS_3RD
    cf rode t=@TRANS_PAST
    cf ridden t=@TRANS_PPL_ONLY
    cf riding t=@TRANS_GERUND
    = 乗る :VCr

ring
  VI01  t=@intr.
    cf rings t=@TRANS_3RD
    cf rang t=@TRANS_PAST
    cf rung t=@TRANS_PPL_ONLY
    cf ringing t=@TRANS_GERUND
    = 鳴る :VCr

rise
  VI01  t=@intr.
    cf rises t=@TRANS_3RD
    cf rose t=@TRANS_PAST
    cf risen t=@TRANS_PPL_ONLY
    cf rising t=@TRANS_GERUND
    = 上がる :VCr
    = 昇る :VCr rank=-617

run
  VI01  t=@intr.
    cf runs t=@TRANS_3RD
    cf ran t=@TRANS_PAST
    cf run t=@TRANS_PPL_ONLY
    cf running t=@TRANS_GERUND
    = 走る :VCr

say
  VT01  t=P1I0__0000__1___________
    cf says t=S1____0000__1___________
    cf said t=C2_D110000__1___________
    cf saying t=0_G__10000__1___________
    = 言う :VCw

see
  VT01  t=P1I0__0000____1_________
    cf sees t=S1____0000____1_________
    cf saw t=C2____0000____1_________
    cf seen t=0__D110000____1_________
    cf seeing t=0_G__10000____1_________
    = 見る :VV
    = 会う :VCw rank=-617

seek
  VT01  t=@trans.
    cf seeks t=@TRANS_3RD
    cf sought t=@TRANS_PPL
    cf seeking t=@TRANS_GERUND
    = 求める :VV

sell
  VT01  t=@trans.
    cf sells t=@TRANS_3RD
    cf sold t=@TRANS_PPL
    cf selling t=@TRANS_GERUND
    = 売る :VCr

send
  VT01  t=@trans.
    cf sends t=@TRANS_3RD
    cf sent t=@TRANS_PPL
    cf sending t=@TRANS_GERUND
    = 送る :VCr

set
  VT01  t=@trans.
    cf sets t=@TRANS_3RD
    cf set t=@TRANS_PPL
    cf setting t=@TRANS_GERUND
    = 置く :VCk
    = 設定する :Vsu rank=-617

shake
  VT01  t=@trans.
    cf shakes t=@TRANS_3RD
    cf shook t=@TRANS_PAST
    cf shaken t=@TRANS_PPL_ONLY
    cf shaking t=@TRANS_GERUND
    = 振る :VCr

shine
  VI01  t=@intr.
    cf shines t=@TRANS_3RD
    cf shone t=@TRANS_PPL
    cf shining t=@TRANS_GERUND
    = 輝く :VCk

shoot
  VT01  t=@trans.
    cf shoots t=@TRANS_3RD
    cf shot t=@TRANS_PPL
    cf shooting t=@TRANS_GERUND
    = 撃つ :VCt

show
  VT01  t=@trans.
    cf shows t=@TRANS_3RD
    cf showed t=@TRANS_PAST
    cf shown t=@TRANS_PPL_ONLY
    cf showing t=@TRANS_GERUND
    = 見せる :VV
    = 示す :VCs rank=-617

shut
  VT01  t=@trans.
    cf shuts t=@TRANS_3RD
    cf shut t=@TRANS_PPL
    cf shutting t=@TRANS_GERUND
    = 閉める :VV

sing
  VT01  t=@trans.
    cf sings t=@TRANS_3RD
    cf sang t=@TRANS_PAST
    cf sung t=@TRANS_PPL_ONLY
    cf singing t=@TRANS_GERUND
    = 歌う :VCw

sink
  VI01  t=@intr.
    cf sinks t=@TRANS_3RD
    cf sank t=@TRANS_PAST
    cf sunk t=@TRANS_PPL_ONLY
    cf sinking t=@TRANS_GERUND
    = 沈む :VCm

sit
  VI01  t=@intr.
    cf sits t=@TRANS_3RD
    cf sat t=@TRANS_PPL
    cf sitting t=@TRANS_GERUND
    = 座る :VCr

sleep
  VI01  t=@intr.
    cf sleeps t=@TRANS_3RD
    cf slept t=@TRANS_PPL
    cf sleeping t=@TRANS_GERUND
    = 眠る :VCr
    = 寝る :VV rank=-617

slide
  VI01  t=@intr.
    cf slides t=@TRANS_3RD
    cf slid t=@TRANS_PPL
    cf sliding t=@TRANS_GERUND
    = 滑る :VCr

speak
  VT01  t=@trans.
    cf speaks t=@TRANS_3RD
    cf spoke t=@TRANS_PAST
    cf spoken t=@TRANS_PPL_ONLY
    cf speaking t=@TRANS_GERUND
    = 話す :VCs

spend
  VT01  t=@trans.
    cf spends t=@TRANS_3RD
    cf spent t=@TRANS_PPL
    cf spending t=@TRANS_GERUND
    = 使う :VCw
    = 過ごす :VCs rank=-617

spin
  VT01  t=@trans.
    cf spins t=@TRANS_3RD
    cf spun t=@TRANS_PPL
    cf spinning t=@TRANS_GERUND
    = 回す :VCs

split
  VT01  t=@trans.
    cf splits t=@TRANS_3RD
    cf split t=@TRANS_PPL
    cf splitting t=@TRANS_GERUND
    = 分ける :VV

spread
  VT01  t=@trans.
    cf spreads t=@TRANS_3RD
    cf spread t=@TRANS_PPL
    cf spreading t=@TRANS_GERUND
    = 広げる :VV

spring
  VI01  t=@intr.
    cf springs t=@TRANS_3RD
    cf sprang t=@TRANS_PAST
    cf sprung t=@TRANS_PPL_ONLY
    cf springing t=@TRANS_GERUND
    = 跳ぶ :VCb

stand
  VI01  t=@intr.
    cf stands t=@TRANS_3RD
    cf stood t=@TRANS_PPL
    cf standing t=@TRANS_GERUND
    = 立つ :VCt

steal
  VT01  t=@trans.
    cf steals t=@TRANS_3RD
    cf stole t=@TRANS_PAST
    cf stolen t=@TRANS_PPL_ONLY
    cf stealing t=@TRANS_GERUND
    = 盗む :VCm

stick
  VT01  t=@trans.
    cf sticks t=@TRANS_3RD
    cf stuck t=@TRANS_PPL
    cf sticking t=@TRANS_GERUND
    = 貼る :VCr

sting
  VT01  t=@trans.
    cf stings t=@TRANS_3RD
    cf stung t=@TRANS_PPL
    cf stinging t=@TRANS_GERUND
    = 刺す :VCs

strike
  VT01  t=@trans.
    cf strikes t=@TRANS_3RD
    cf struck t=@TRANS_PPL
    cf striking t=@TRANS_GERUND
    = 打つ :VCt

swear
  VT01  t=P1I0__0000__1___________
    cf swears t=S1____0000__1___________
    cf swore t=C2____0000__1___________
    cf sworn t=0__D110000__1___________
    cf swearing t=0_G__10000__1___________
    = 誓う :VCw

sweep
  VT01  t=@trans.
    cf sweeps t=@TRANS_3RD
    cf swept t=@TRANS_PPL
    cf sweeping t=@TRANS_GERUND
    = 掃く :VCk

swim
  VI01  t=@intr.
    cf swims t=@TRANS_3RD
    cf swam t=@TRANS_PAST
    cf swum t=@TRANS_PPL_ONLY
    cf swimming t=@TRANS_GERUND
    = 泳ぐ :VCg

swing
  VT01  t=@trans.
    cf swings t=@TRANS_3RD
    cf swung t=@TRANS_PPL
    cf swinging t=@TRANS_GERUND
    = 振る :VCr

take
  VT01  t=@trans.
    cf takes t=@TRANS_3RD
    cf took t=@TRANS_PAST
    cf taken t=@TRANS_PPL_ONLY
    cf taking t=@TRANS_GERUND
    = 取る :VCr
    = 連れて行く :VCik rank=-617

teach
  VT01  t=@trans.
    cf teaches t=@TRANS_3RD
    cf taught t=@TRANS_PPL
    cf teaching t=@TRANS_GERUND
    = 教える :VV

tear
  VT01  t=@trans.
    cf tears t=@TRANS_3RD
    cf tore t=@TRANS_PAST
    cf torn t=@TRANS_PPL_ONLY
    cf tearing t=@TRANS_GERUND
    = 破る :VCr

tell
  VT01  t=@trans.
    cf tells t=@TRANS_3RD
    cf told t=@TRANS_PPL
    cf telling t=@TRANS_GERUND
    = 話す :VCs
    = 伝える :VV rank=-617

think
  VT01  t=P1I0__0000__1___________
    cf thinks t=S1____0000__1___________
    cf thought t=C2_D110000__1___________
    cf thinking t=0_G__10000__1___________
    = 思う :VCw
    = 考える :VV rank=-617

throw
  VT01  t=@trans.
    cf throws t=@TRANS_3RD
    cf threw t=@TRANS_PAST
    cf thrown t=@TRANS_PPL_ONLY
    cf throwing t=@TRANS_GERUND
    = 投げる :VV

understand
  VT01  t=P1I0__0000__1___________
    cf understands t=S1____0000__1___________
    cf understood t=C2_D110000__1___________
    cf understanding t=0_G__10000__1___________
    = 理解する :Vsu
    = 分かる :VCr rank=-617

wake
  VI01  t=@intr.
    cf wakes t=@TRANS_3RD
    cf woke t=@TRANS_PAST
    cf woken t=@TRANS_PPL_ONLY
    cf waking t=@TRANS_GERUND
    = 起きる :VV
    = 起こす :VCs rank=-617

wear
  VT01  t=@trans.
    cf wears t=@TRANS_3RD
    cf wore t=@TRANS_PAST
    cf worn t=@TRANS_PPL_ONLY
    cf wearing t=@TRANS_GERUND
    = 着る :VV

weep
  VI01  t=@intr.
    cf weeps t=@TRANS_3RD
    cf wept t=@TRANS_PPL
    cf weeping t=@TRANS_GERUND
    = 泣く :VCk

win
  VT01  t=@trans.
    cf wins t=@TRANS_3RD
    cf won t=@TRANS_PPL
    cf winning t=@TRANS_GERUND
    = 勝つ :VCt

wind
  VT01  t=@trans.
    cf winds t=@TRANS_3RD
    cf wound t=@TRANS_PPL
    cf winding t=@TRANS_GERUND
    = 巻く :VCk

write
  VT01  t=@trans.
    cf writes t=@TRANS_3RD
    cf wrote t=@TRANS_PAST
    cf written t=@TRANS_PPL_ONLY
    cf writing t=@TRANS_GERUND
    = 書く :VCk

# Phrasal verbs of motion: go to a place is に行く, come to it に来る, come back 戻る.
go to
  VT01  t=@trans.
    cf goes to VT01 t=@TRANS_3RD
    cf went to VT01 t=@TRANS_PAST
    cf gone to VT01 t=@TRANS_PPL_ONLY
    = 行く :VCik
come to
  VT01  t=@trans.
    cf comes to VT01 t=@TRANS_3RD
    cf came to VT01 t=@TRANS_PAST
    cf coming to VT01 t=@TRANS_GERUND
    = 来る :Vku
come back
  VI01  t=@intr.
    cf comes back VI01 t=@TRANS_3RD
    cf came back VI01 t=@TRANS_PAST
    cf coming back VI01 t=@TRANS_GERUND
    = 戻る :VCr
    = 帰ってくる :Vku rank=-617

# go to bed is to go to sleep, 寝る (11時に寝る).
go to bed
  VI01  t=@intr.
    cf goes to bed VI01 t=@TRANS_3RD
    cf went to bed VI01 t=@TRANS_PAST
    cf gone to bed VI01 t=@TRANS_PPL_ONLY
    cf going to bed VI01 t=@TRANS_GERUND
    = 寝る :VV
