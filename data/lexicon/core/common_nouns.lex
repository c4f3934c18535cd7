# Common English nouns with the Japanese a reader expects, each with its semantic class.

time
  N  t=@sb.
    cf times t=@PL_N
    = 時間 :N sem="N time"
    = 時 :N rank=-617 sem="N time"

year
  N  t=@sb.
    cf years t=@PL_N
    = 年 :N sem="N time"

people
  N  t=@sb.
    cf people t=@PL_N
    = 人々 :N sem="N human"

way
  N  t=@sb.
    cf ways t=@PL_N
    = 方法 :N sem="N act"
    = 道 :N rank=-617 sem="N act"

day
  N  t=@sb.
    cf days t=@PL_N
    = 日 :N sem="N time"

man
  N  t=@sb.
    cf men t=@PL_N
    = 男 :N sem="N human"
    = 人 :N rank=-617 sem="N human"

thing
  N  t=@sb.
    cf things t=@PL_N
    = 物 :N sem="N entity"
    = こと :N rank=-617 sem="N entity"

woman
  N  t=@sb.
    cf women t=@PL_N
    = 女性 :N sem="N human"

life
  N  t=@sb.
    cf lives t=@PL_N
    = 生活 :N sem="N state"
    = 人生 :N rank=-617 sem="N state"
    = 命 :N rank=-977 sem="N state"

child
  N  t=@sb.
    cf children t=@PL_N
    = 子供 :N sem="N human kin"

world
  N  t=@sb.
    cf worlds t=@PL_N
    = 世界 :N sem="N place"

school
  N  t=@sb.
    cf schools t=@PL_N
    = 学校 :N sem="N institution"

state
  N  t=@sb.
    cf states t=@PL_N
    = 状態 :N sem="N state"
    = 州 :N rank=-617 sem="N state"
    = 国家 :N rank=-977 sem="N state"

family
  N  t=@sb.
    cf families t=@PL_N
    = 家族 :N sem="N human_group"

student
  N  t=@sb.
    cf students t=@PL_N
    = 学生 :N sem="N human"

group
  N  t=@sb.
    cf groups t=@PL_N
    = グループ :N sem="N collection"
    = 集団 :N rank=-617 sem="N collection"

country
  N  t=@sb.
    cf countries t=@PL_N
    = 国 :N sem="N nation"

problem
  N  t=@sb.
    cf problems t=@PL_N
    = 問題 :N sem="N cognition"

hand
  N  t=@sb.
    cf hands t=@PL_N
    = 手 :N sem="N body_part"

part
  N  t=@sb.
    cf parts t=@PL_N
    = 部分 :N sem="N entity"

place
  N  t=@sb.
    cf places t=@PL_N
    = 場所 :N sem="N place"

case
  N  t=@sb.
    cf cases t=@PL_N
    = 場合 :N sem="N event"
    = 事件 :N rank=-617 sem="N event"

week
  N  t=@sb.
    cf weeks t=@PL_N
    = 週 :N sem="N time"

company
  N  t=@sb.
    cf companies t=@PL_N
    = 会社 :N sem="N organization"

system
  N  t=@sb.
    cf systems t=@PL_N
    = システム :N sem="N system"
    = 制度 :N rank=-617 sem="N system"

program
  N  t=@sb.
    cf programs t=@PL_N
    = プログラム :N sem="N software"
    = 番組 :N rank=-617 sem="N software"

question
  N  t=@sb.
    cf questions t=@PL_N
    = 質問 :N sem="N communication"
    = 問題 :N rank=-617 sem="N communication"

work
  N  t=@sb.
    cf works t=@PL_N
    = 仕事 :N sem="N act"
    = 作品 :N rank=-617 sem="N act"
    = 著作物 :N rank=-977 sem="N act"

government
  N  t=@sb.
    cf governments t=@PL_N
    = 政府 :N sem="N organization"

number
  N  t=@sb.
    cf numbers t=@PL_N
    = 数 :N sem="N quantity"
    = 番号 :N rank=-617 sem="N quantity"

night
  N  t=@sb.
    cf nights t=@PL_N
    = 夜 :N sem="N time"

point
  N  t=@sb.
    cf points t=@PL_N
    = 点 :N sem="N entity"

home
  N  t=@sb.
    cf homes t=@PL_N
    = 家 :N sem="N building"
    = 家庭 :N rank=-617 sem="N building"

water
  N  t=@sb.
    cf waters t=@PL_N
    = 水 :N sem="N liquid drink"

room
  N  t=@sb.
    cf rooms t=@PL_N
    = 部屋 :N sem="N room"

mother
  N  t=@sb.
    cf mothers t=@PL_N
    = 母 :N sem="N human kin"
    = お母さん :N rank=-617 sem="N human kin"

area
  N  t=@sb.
    cf areas t=@PL_N
    = 地域 :N sem="N area"
    = 分野 :N rank=-617 sem="N area"

money
  N  t=@sb.
    cf moneys t=@PL_N
    = お金 :N sem="N money"

story
  N  t=@sb.
    cf stories t=@PL_N
    = 物語 :N sem="N communication"
    = 話 :N rank=-617 sem="N communication"

fact
  N  t=@sb.
    cf facts t=@PL_N
    = 事実 :N sem="N cognition"

month
  N  t=@sb.
    cf months t=@PL_N
    = 月 :N sem="N time"
    = ヶ月 :N rank=-617 sem="N time"

right
  N  t=@sb.
    cf rights t=@PL_N
    = 権利 :N sem="N possession"

book
  N  t=@sb.
    cf books t=@PL_N
    = 本 :N sem="N book"

eye
  N  t=@sb.
    cf eyes t=@PL_N
    = 目 :N sem="N body_part"

job
  N  t=@sb.
    cf jobs t=@PL_N
    = 仕事 :N sem="N act"

word
  N  t=@sb.
    cf words t=@PL_N
    = 言葉 :N sem="N communication"
    = 単語 :N rank=-617 sem="N communication"

business
  N  t=@sb.
    cf businesses t=@PL_N
    = 事業 :N sem="N act"
    = 商売 :N rank=-617 sem="N act"

side
  N  t=@sb.
    cf sides t=@PL_N
    = 側 :N sem="N place"

kind
  N  t=@sb.
    cf kinds t=@PL_N
    = 種類 :N sem="N cognition"

head
  N  t=@sb.
    cf heads t=@PL_N
    = 頭 :N sem="N body_part"

house
  N  t=@sb.
    cf houses t=@PL_N
    = 家 :N sem="N building"

service
  N  t=@sb.
    cf services t=@PL_N
    = サービス :N sem="N act"

friend
  N  t=@sb.
    cf friends t=@PL_N
    = 友達 :N sem="N human"

father
  N  t=@sb.
    cf fathers t=@PL_N
    = 父 :N sem="N human kin"
    = お父さん :N rank=-617 sem="N human kin"

power
  N  t=@sb.
    cf powers t=@PL_N
    = 力 :N sem="N attribute"
    = 電力 :N rank=-617 sem="N attribute"

hour
  N  t=@sb.
    cf hours t=@PL_N
    = 時間 :N sem="N time"

game
  N  t=@sb.
    cf games t=@PL_N
    = ゲーム :N sem="N activity"
    = 試合 :N rank=-617 sem="N activity"

line
  N  t=@sb.
    cf lines t=@PL_N
    = 線 :N sem="N shape"
    = 行 :N rank=-617 sem="N shape"

end
  N  t=@sb.
    cf ends t=@PL_N
    = 終わり :N sem="N time"

member
  N  t=@sb.
    cf members t=@PL_N
    = メンバー :N sem="N human"
    = 会員 :N rank=-617 sem="N human"

law
  N  t=@sb.
    cf laws t=@PL_N
    = 法律 :N sem="N law"
    = 法 :N rank=-617 sem="N law"

car
  N  t=@sb.
    cf cars t=@PL_N
    = 車 :N sem="N car vehicle"

city
  N  t=@sb.
    cf cities t=@PL_N
    = 都市 :N sem="N town"
    = 市 :N rank=-617 sem="N town"

name
  N  t=@sb.
    cf names t=@PL_N
    = 名前 :N sem="N communication"

team
  N  t=@sb.
    cf teams t=@PL_N
    = チーム :N sem="N human_group"

minute
  N  t=@sb.
    cf minutes t=@PL_N
    = 分 :N sem="N time"

idea
  N  t=@sb.
    cf ideas t=@PL_N
    = 考え :N sem="N idea"
    = アイデア :N rank=-617 sem="N idea"

body
  N  t=@sb.
    cf bodies t=@PL_N
    = 体 :N sem="N body_part"

information
  N  t=@sb.
    cf informations t=@PL_N
    = 情報 :N sem="N info"

parent
  N  t=@sb.
    cf parents t=@PL_N
    = 親 :N sem="N human kin"

face
  N  t=@sb.
    cf faces t=@PL_N
    = 顔 :N sem="N body_part"

level
  N  t=@sb.
    cf levels t=@PL_N
    = レベル :N sem="N attribute"
    = 水準 :N rank=-617 sem="N attribute"

office
  N  t=@sb.
    cf offices t=@PL_N
    = 事務所 :N sem="N building"
    = 会社 :N rank=-617 sem="N building"

door
  N  t=@sb.
    cf doors t=@PL_N
    = ドア :N sem="N artifact"
    = 扉 :N rank=-617 sem="N artifact"

health
  N  t=@sb.
    cf healths t=@PL_N
    = 健康 :N sem="N state"

person
  N  t=@sb.
    cf persons t=@PL_N
    = 人 :N sem="N human"

art
  N  t=@sb.
    cf arts t=@PL_N
    = 芸術 :N sem="N art"
    = 美術 :N rank=-617 sem="N art"

war
  N  t=@sb.
    cf wars t=@PL_N
    = 戦争 :N sem="N event"

history
  N  t=@sb.
    cf histories t=@PL_N
    = 歴史 :N sem="N time"

result
  N  t=@sb.
    cf results t=@PL_N
    = 結果 :N sem="N event"

change
  N  t=@sb.
    cf changes t=@PL_N
    = 変化 :N sem="N event"
    = 変更 :N rank=-617 sem="N event"

morning
  N  t=@sb.
    cf mornings t=@PL_N
    = 朝 :N sem="N time"

reason
  N  t=@sb.
    cf reasons t=@PL_N
    = 理由 :N sem="N cognition"

research
  N  t=@sb.
    cf researches t=@PL_N
    = 研究 :N sem="N act"

girl
  N  t=@sb.
    cf girls t=@PL_N
    = 少女 :N sem="N human"
    = 女の子 :N rank=-617 sem="N human"

air
  N  t=@sb.
    cf airs t=@PL_N
    = 空気 :N sem="N gas"

teacher
  N  t=@sb.
    cf teachers t=@PL_N
    = 先生 :N sem="N human"
    = 教師 :N rank=-617 sem="N human"

education
  N  t=@sb.
    cf educations t=@PL_N
    = 教育 :N sem="N act"

foot
  N  t=@sb.
    cf feet t=@PL_N
    = 足 :N sem="N body_part"

boy
  N  t=@sb.
    cf boys t=@PL_N
    = 少年 :N sem="N human"
    = 男の子 :N rank=-617 sem="N human"

age
  N  t=@sb.
    cf ages t=@PL_N
    = 年齢 :N sem="N time"
    = 時代 :N rank=-617 sem="N time"

music
  N  t=@sb.
    cf musics t=@PL_N
    = 音楽 :N sem="N music"

market
  N  t=@sb.
    cf markets t=@PL_N
    = 市場 :N sem="N area"

plan
  N  t=@sb.
    cf plans t=@PL_N
    = 計画 :N sem="N idea"

death
  N  t=@sb.
    cf deaths t=@PL_N
    = 死 :N sem="N event"

experience
  N  t=@sb.
    cf experiences t=@PL_N
    = 経験 :N sem="N event"

effect
  N  t=@sb.
    cf effects t=@PL_N
    = 効果 :N sem="N event"
    = 影響 :N rank=-617 sem="N event"

use
  N  t=@sb.
    cf uses t=@PL_N
    = 使用 :N sem="N act"
    = 利用 :N rank=-617 sem="N act"

class
  N  t=@sb.
    cf classes t=@PL_N
    = クラス :N sem="N collection"
    = 授業 :N rank=-617 sem="N collection"

field
  N  t=@sb.
    cf fields t=@PL_N
    = 分野 :N sem="N area"
    = 畑 :N rank=-617 sem="N area"

development
  N  t=@sb.
    cf developments t=@PL_N
    = 開発 :N sem="N act"
    = 発展 :N rank=-617 sem="N act"

heart
  N  t=@sb.
    cf hearts t=@PL_N
    = 心 :N sem="N body_part"
    = 心臓 :N rank=-617 sem="N body_part"

light
  N  t=@sb.
    cf lights t=@PL_N
    = 光 :N sem="N nat_phenom"
    = 明かり :N rank=-617 sem="N nat_phenom"

voice
  N  t=@sb.
    cf voices t=@PL_N
    = 声 :N sem="N sound"

wife
  N  t=@sb.
    cf wives t=@PL_N
    = 妻 :N sem="N human kin"

price
  N  t=@sb.
    cf prices t=@PL_N
    = 価格 :N sem="N price"
    = 値段 :N rank=-617 sem="N price"

report
  N  t=@sb.
    cf reports t=@PL_N
    = 報告 :N sem="N communication"
    = 報告書 :N rank=-617 sem="N communication"

son
  N  t=@sb.
    cf sons t=@PL_N
    = 息子 :N sem="N human kin"

town
  N  t=@sb.
    cf towns t=@PL_N
    = 町 :N sem="N town"

road
  N  t=@sb.
    cf roads t=@PL_N
    = 道路 :N sem="N roadsystem"
    = 道 :N rank=-617 sem="N roadsystem"

value
  N  t=@sb.
    cf values t=@PL_N
    = 価値 :N sem="N attribute"
    = 値 :N rank=-617 sem="N attribute"

building
  N  t=@sb.
    cf buildings t=@PL_N
    = 建物 :N sem="N building"

action
  N  t=@sb.
    cf actions t=@PL_N
    = 行動 :N sem="N act"

society
  N  t=@sb.
    cf societies t=@PL_N
    = 社会 :N sem="N human_group"

paper
  N  t=@sb.
    cf papers t=@PL_N
    = 紙 :N sem="N paper"
    = 論文 :N rank=-617 sem="N paper"

form
  N  t=@sb.
    cf forms t=@PL_N
    = 形 :N sem="N shape"
    = 用紙 :N rank=-617 sem="N shape"

event
  N  t=@sb.
    cf events t=@PL_N
    = 出来事 :N sem="N event"
    = 行事 :N rank=-617 sem="N event"

project
  N  t=@sb.
    cf projects t=@PL_N
    = プロジェクト :N sem="N project"
    = 計画 :N rank=-617 sem="N project"

table
  N  t=@sb.
    cf tables t=@PL_N
    = テーブル :N sem="N furniture"
    = 表 :N rank=-617 sem="N furniture"

oil
  N  t=@sb.
    cf oils t=@PL_N
    = 油 :N sem="N oil"
    = 石油 :N rank=-617 sem="N oil"

street
  N  t=@sb.
    cf streets t=@PL_N
    = 通り :N sem="N street"

picture
  N  t=@sb.
    cf pictures t=@PL_N
    = 写真 :N sem="N graphics"
    = 絵 :N rank=-617 sem="N graphics"

product
  N  t=@sb.
    cf products t=@PL_N
    = 製品 :N sem="N product"

doctor
  N  t=@sb.
    cf doctors t=@PL_N
    = 医者 :N sem="N doctor"
    = 博士 :N rank=-617 sem="N doctor"

news
  N  t=@sb.
    cf news t=@PL_N
    = ニュース :N sem="N communication"

test
  N  t=@sb.
    cf tests t=@PL_N
    = 試験 :N sem="N act"
    = テスト :N rank=-617 sem="N act"

movie
  N  t=@sb.
    cf movies t=@PL_N
    = 映画 :N sem="N communication"

love
  N  t=@sb.
    cf loves t=@PL_N
    = 愛 :N sem="N feeling"

technology
  N  t=@sb.
    cf technologies t=@PL_N
    = 技術 :N sem="N knowledge"

computer
  N  t=@sb.
    cf computers t=@PL_N
    = コンピューター :N sem="N device"

tree
  N  t=@sb.
    cf trees t=@PL_N
    = 木 :N sem="N tree"

dog
  N  t=@sb.
    cf dogs t=@PL_N
    = 犬 :N sem="N dog animal"

cat
  N  t=@sb.
    cf cats t=@PL_N
    = 猫 :N sem="N cat animal"

apple
  N  t=@sb.
    cf apples t=@PL_N
    = りんご :N sem="N fruit food"
    = 林檎 :N rank=-617 sem="N fruit food"

tea
  N  t=@sb.
    cf teas t=@PL_N
    = お茶 :N sem="N drink"
    = 紅茶 :N rank=-617 sem="N drink"

food
  N  t=@sb.
    cf foods t=@PL_N
    = 食べ物 :N sem="N food"
    = 食品 :N rank=-617 sem="N food"

language
  N  t=@sb.
    cf languages t=@PL_N
    = 言語 :N sem="N language"
    = 言葉 :N rank=-617 sem="N language"

file
  N  t=@sb.
    cf files t=@PL_N
    = ファイル :N sem="N document"

software
  N  t=@sb.
    domain 20=2
    cf softwares t=@PL_N
    = ソフトウェア :N sem="N software"

license
  N  t=@sb.
    cf licenses t=@PL_N
    = ライセンス :N sem="N document"
    = 使用許諾 :N rank=-617 sem="N document"

copy
  N  t=@sb.
    cf copies t=@PL_N
    = コピー :N sem="N document"
    = 写し :N rank=-617 sem="N document"
    = 部 :N rank=-977 sem="N document"

user
  N  t=@sb.
    cf users t=@PL_N
    = ユーザー :N sem="N human"
    = 利用者 :N rank=-617 sem="N human"

version
  N  t=@sb.
    cf versions t=@PL_N
    = バージョン :N sem="N creation"
    = 版 :N rank=-617 sem="N creation"

code
  N  t=@sb.
    cf codes t=@PL_N
    = コード :N sem="N software"
    = 符号 :N rank=-617 sem="N software"

term
  N  t=@sb.
    cf terms t=@PL_N
    = 条件 :N sem="N communication"
    = 用語 :N rank=-617 sem="N communication"
    = 期間 :N rank=-977 sem="N communication"

condition
  N  t=@sb.
    cf conditions t=@PL_N
    = 条件 :N sem="N state"
    = 状態 :N rank=-617 sem="N state"

notice
  N  t=@sb.
    cf notices t=@PL_N
    = 通知 :N sem="N communication"
    = 告知 :N rank=-617 sem="N communication"

permission
  N  t=@sb.
    cf permissions t=@PL_N
    = 許可 :N sem="N communication"

warranty
  N  t=@sb.
    cf warranties t=@PL_N
    = 保証 :N sem="N document"

damage
  N  t=@sb.
    cf damages t=@PL_N
    = 損害 :N sem="N event"
    = 被害 :N rank=-617 sem="N event"

library
  N  t=@sb.
    cf libraries t=@PL_N
    = 図書館 :N sem="N building"
    = ライブラリ :N rank=-617 domains=20 sem="N software"

author
  N  t=@sb.
    cf authors t=@PL_N
    = 著者 :N sem="N writer"
    = 作者 :N rank=-617 sem="N writer"

holder
  N  t=@sb.
    cf holders t=@PL_N
    = 保有者 :N sem="N human"
    = 所有者 :N rank=-617 sem="N human"

distribution
  N  t=@sb.
    cf distributions t=@PL_N
    = 配布 :N sem="N act"
    = 分布 :N rank=-617 sem="N act"

modification
  N  t=@sb.
    cf modifications t=@PL_N
    = 変更 :N sem="N act"
    = 修正 :N rank=-617 sem="N act"

purpose
  N  t=@sb.
    cf purposes t=@PL_N
    = 目的 :N sem="N cognition"

contract
  N  t=@sb.
    cf contracts t=@PL_N
    = 契約 :N sem="N document"

option
  N  t=@sb.
    cf options t=@PL_N
    = オプション :N sem="N cognition"
    = 選択肢 :N rank=-617 sem="N cognition"

command
  N  t=@sb.
    cf commands t=@PL_N
    = コマンド :N sem="N communication"
    = 命令 :N rank=-617 sem="N communication"

manual
  N  t=@sb.
    cf manuals t=@PL_N
    = マニュアル :N sem="N book"
    = 手引き :N rank=-617 sem="N book"

page
  N  t=@sb.
    cf pages t=@PL_N
    = ページ :N sem="N book_part"

example
  N  t=@sb.
    cf examples t=@PL_N
    = 例 :N sem="N cognition"

output
  N  t=@sb.
    cf outputs t=@PL_N
    = 出力 :N sem="N info"

input
  N  t=@sb.
    cf inputs t=@PL_N
    = 入力 :N sem="N info"

error
  N  t=@sb.
    cf errors t=@PL_N
    = エラー :N sem="N event"
    = 誤り :N rank=-617 sem="N event"

message
  N  t=@sb.
    cf messages t=@PL_N
    = メッセージ :N sem="N communication"
    = 伝言 :N rank=-617 sem="N communication"

directory
  N  t=@sb.
    cf directories t=@PL_N
    = ディレクトリ :N sem="N data_processing"

argument
  N  t=@sb.
    cf arguments t=@PL_N
    = 引数 :N sem="N communication"
    = 議論 :N rank=-617 sem="N communication"

format
  N  t=@sb.
    cf formats t=@PL_N
    = 形式 :N sem="N shape"
    = 書式 :N rank=-617 sem="N shape"

text
  N  t=@sb.
    cf texts t=@PL_N
    = テキスト :N sem="N writing"
    = 本文 :N rank=-617 sem="N writing"

character
  N  t=@sb.
    cf characters t=@PL_N
    = 文字 :N sem="N written_symbol"
    = 人物 :N rank=-617 sem="N written_symbol"

list
  N  t=@sb.
    cf lists t=@PL_N
    = 一覧 :N sem="N document"
    = リスト :N rank=-617 sem="N document"

function
  N  t=@sb.
    cf functions t=@PL_N
    = 関数 :N sem="N software"
    = 機能 :N rank=-617 sem="N software"

process
  N  t=@sb.
    cf processes t=@PL_N
    = 処理 :N sem="N process"
    = 過程 :N rank=-617 sem="N process"
    = プロセス :N rank=-977 sem="N process"

source
  N  t=@sb.
    cf sources t=@PL_N
    = 源 :N sem="N entity"
    = ソース :N rank=-617 sem="N entity"

data
  N  t=@sb.
    cf data t=@PL_N
    = データ :N sem="N data"

station
  N  t=@sb.
    cf stations t=@PL_N
    = 駅 :N sem="N building"
    = 放送局 :N rank=-617 sem="N building"

letter
  N  t=@sb.
    cf letters t=@PL_N
    = 手紙 :N sem="N document"
    = 文字 :N rank=-617 sem="N document"

spring
  N  t=@sb.
    cf springs t=@PL_N
    = 春 :N sem="N time"
    = 泉 :N rank=-617 sem="N time"
    = ばね :N rank=-977 sem="N time"

color
  N  t=@sb.
    cf colors t=@PL_N
    = 色 :N sem="N color"

fire
  N  t=@sb.
    cf fires t=@PL_N
    = 火 :N sem="N nat_phenom"
    = 火事 :N rank=-617 sem="N nat_phenom"

earth
  N  t=@sb.
    cf earths t=@PL_N
    = 地球 :N sem="N planet"
    = 土 :N rank=-617 sem="N planet"

song
  N  t=@sb.
    cf songs t=@PL_N
    = 歌 :N sem="N song"

sun
  N  t=@sb.
    cf suns t=@PL_N
    = 太陽 :N sem="N cosmos"
    = 日 :N rank=-617 sem="N cosmos"

# More common nouns. Each paraphrase names the class of the sense a reader means.


lot
  N  t=@sb.
    cf lots t=@PL_N
    = たくさん :N sem="N quantity"
    = 運命 :N rank=-617 sem="N quantity"

issue
  N  t=@sb.
    cf issues t=@PL_N
    = 問題 :N sem="N cognition"
    = 発行 :N rank=-617 sem="N cognition"

president
  N  t=@sb.
    cf presidents t=@PL_N
    = 大統領 :N sem="N human"
    = 社長 :N rank=-617 sem="N human"

kid
  N  t=@sb.
    cf kids t=@PL_N
    = 子供 :N sem="N human"

party
  N  t=@sb.
    cf parties t=@PL_N
    = パーティー :N sem="N event"
    = 政党 :N rank=-617 sem="N event"

guy
  N  t=@sb.
    cf guys t=@PL_N
    = 男 :N sem="N human"
    = やつ :N rank=-617 sem="N human"

moment
  N  t=@sb.
    cf moments t=@PL_N
    = 瞬間 :N sem="N time"
    = 少し :N rank=-617 sem="N time"

force
  N  t=@sb.
    cf forces t=@PL_N
    = 力 :N sem="N attribute"
    = 軍隊 :N rank=-617 sem="N attribute"

policy
  N  t=@sb.
    cf policies t=@PL_N
    = 政策 :N sem="N cognition"
    = 方針 :N rank=-617 sem="N cognition"

sense
  N  t=@sb.
    cf senses t=@PL_N
    = 感覚 :N sem="N cognition"
    = 意味 :N rank=-617 sem="N cognition"

nation
  N  t=@sb.
    cf nations t=@PL_N
    = 国家 :N sem="N collection"
    = 国民 :N rank=-617 sem="N collection"

college
  N  t=@sb.
    cf colleges t=@PL_N
    = 大学 :N sem="N building"

interest
  N  t=@sb.
    cf interests t=@PL_N
    = 興味 :N sem="N feeling"
    = 関心 :N rank=-617 sem="N feeling"
    = 利子 :N rank=-977 sem="N feeling"

course
  N  t=@sb.
    cf courses t=@PL_N
    = コース :N sem="N act"
    = 講座 :N rank=-617 sem="N act"
    = 進路 :N rank=-977 sem="N act"

control
  N  t=@sb.
    cf controls t=@PL_N
    = 制御 :N sem="N act"
    = 管理 :N rank=-617 sem="N act"
    = 支配 :N rank=-977 sem="N act"

care
  N  t=@sb.
    cf cares t=@PL_N
    = 世話 :N sem="N act"
    = 注意 :N rank=-617 sem="N act"

role
  N  t=@sb.
    cf roles t=@PL_N
    = 役割 :N sem="N act"
    = 役 :N rank=-617 sem="N act"

effort
  N  t=@sb.
    cf efforts t=@PL_N
    = 努力 :N sem="N act"

rate
  N  t=@sb.
    cf rates t=@PL_N
    = 率 :N sem="N quantity"
    = 料金 :N rank=-617 sem="N quantity"

drug
  N  t=@sb.
    cf drugs t=@PL_N
    = 薬 :N sem="N substance"
    = 麻薬 :N rank=-617 sem="N substance"

leader
  N  t=@sb.
    cf leaders t=@PL_N
    = 指導者 :N sem="N human"
    = リーダー :N rank=-617 sem="N human"

police
  N  t=@sb.
    = 警察 :N sem="N human_group"

mind
  N  t=@sb.
    cf minds t=@PL_N
    = 心 :N sem="N cognition"
    = 精神 :N rank=-617 sem="N cognition"

view
  N  t=@sb.
    cf views t=@PL_N
    = 意見 :N sem="N cognition"
    = 眺め :N rank=-617 sem="N cognition"
    = 見方 :N rank=-977 sem="N cognition"

relationship
  N  t=@sb.
    cf relationships t=@PL_N
    = 関係 :N sem="N relation"

arm
  N  t=@sb.
    cf arms t=@PL_N
    = 腕 :N sem="N body_part"

difference
  N  t=@sb.
    cf differences t=@PL_N
    = 違い :N sem="N attribute"
    = 差 :N rank=-617 sem="N attribute"

model
  N  t=@sb.
    cf models t=@PL_N
    = モデル :N sem="N artifact"
    = 型 :N rank=-617 sem="N artifact"

season
  N  t=@sb.
    cf seasons t=@PL_N
    = 季節 :N sem="N time"
    = シーズン :N rank=-617 sem="N time"

tax
  N  t=@sb.
    cf taxes t=@PL_N
    = 税金 :N sem="N possession"
    = 税 :N rank=-617 sem="N possession"

director
  N  t=@sb.
    cf directors t=@PL_N
    = 監督 :N sem="N human"
    = 取締役 :N rank=-617 sem="N human"
    = 所長 :N rank=-977 sem="N human"

position
  N  t=@sb.
    cf positions t=@PL_N
    = 位置 :N sem="N place"
    = 地位 :N rank=-617 sem="N place"
    = 立場 :N rank=-977 sem="N place"

player
  N  t=@sb.
    cf players t=@PL_N
    = 選手 :N sem="N human"
    = プレーヤー :N rank=-617 sem="N human"

record
  N  t=@sb.
    cf records t=@PL_N
    = 記録 :N sem="N communication"
    = レコード :N rank=-617 sem="N communication"

space
  N  t=@sb.
    cf spaces t=@PL_N
    = 空間 :N sem="N place"
    = 宇宙 :N rank=-617 sem="N place"
    = スペース :N rank=-977 sem="N place"

ground
  N  t=@sb.
    cf grounds t=@PL_N
    = 地面 :N sem="N place"
    = 根拠 :N rank=-617 sem="N place"

official
  N  t=@sb.
    cf officials t=@PL_N
    = 当局者 :N sem="N human"
    = 役人 :N rank=-617 sem="N human"

matter
  N  t=@sb.
    cf matters t=@PL_N
    = 問題 :N sem="N cognition"
    = 事柄 :N rank=-617 sem="N cognition"

center
  N  t=@sb.
    cf centers t=@PL_N
    = 中心 :N sem="N place"
    = センター :N rank=-617 sem="N place"

couple
  N  t=@sb.
    cf couples t=@PL_N
    = 夫婦 :N sem="N human_group"
    = カップル :N rank=-617 sem="N human_group"
    = 二つ :N rank=-977 sem="N human_group"

site
  N  t=@sb.
    cf sites t=@PL_N
    = 場所 :N sem="N place"
    = 用地 :N rank=-617 sem="N place"
    = サイト :N rank=-977 sem="N place"

activity
  N  t=@sb.
    cf activities t=@PL_N
    = 活動 :N sem="N act"

star
  N  t=@sb.
    cf stars t=@PL_N
    = 星 :N sem="N natural_object"
    = スター :N rank=-617 sem="N natural_object"

court
  N  t=@sb.
    cf courts t=@PL_N
    = 裁判所 :N sem="N building"
    = コート :N rank=-617 sem="N building"

situation
  N  t=@sb.
    cf situations t=@PL_N
    = 状況 :N sem="N state"
    = 事態 :N rank=-617 sem="N state"

industry
  N  t=@sb.
    cf industries t=@PL_N
    = 産業 :N sem="N act"
    = 工業 :N rank=-617 sem="N act"

figure
  N  t=@sb.
    cf figures t=@PL_N
    = 数字 :N sem="N quantity"
    = 図 :N rank=-617 sem="N quantity"
    = 人物 :N rank=-977 sem="N quantity"

image
  N  t=@sb.
    cf images t=@PL_N
    = 画像 :N sem="N communication"
    = イメージ :N rank=-617 sem="N communication"

phone
  N  t=@sb.
    cf phones t=@PL_N
    = 電話 :N sem="N artifact"

practice
  N  t=@sb.
    cf practices t=@PL_N
    = 練習 :N sem="N act"
    = 実践 :N rank=-617 sem="N act"
    = 習慣 :N rank=-977 sem="N act"

piece
  N  t=@sb.
    cf pieces t=@PL_N
    = 一片 :N sem="N entity"
    = 部分 :N rank=-617 sem="N entity"
    = 作品 :N rank=-977 sem="N entity"

land
  N  t=@sb.
    cf lands t=@PL_N
    = 土地 :N sem="N place"
    = 陸 :N rank=-617 sem="N place"

wall
  N  t=@sb.
    cf walls t=@PL_N
    = 壁 :N sem="N artifact"

patient
  N  t=@sb.
    cf patients t=@PL_N
    = 患者 :N sem="N human"

worker
  N  t=@sb.
    cf workers t=@PL_N
    = 労働者 :N sem="N human"
    = 作業員 :N rank=-617 sem="N human"

north
  N  t=@sb.
    cf norths t=@PL_N
    = 北 :N sem="N location place"

support
  N  t=@sb.
    cf supports t=@PL_N
    = 支持 :N sem="N act"
    = 支援 :N rank=-617 sem="N act"
    = サポート :N rank=-977 sem="N act"

step
  N  t=@sb.
    cf steps t=@PL_N
    = 段階 :N sem="N act"
    = 一歩 :N rank=-617 sem="N act"
    = 手順 :N rank=-977 sem="N act"

baby
  N  t=@sb.
    cf babies t=@PL_N
    = 赤ちゃん :N sem="N human"
    = 赤ん坊 :N rank=-617 sem="N human"

type
  N  t=@sb.
    cf types t=@PL_N
    = 種類 :N sem="N cognition"
    = 型 :N rank=-617 sem="N cognition"
    = タイプ :N rank=-977 sem="N cognition"

attention
  N  t=@sb.
    cf attentions t=@PL_N
    = 注意 :N sem="N cognition"
    = 注目 :N rank=-617 sem="N cognition"

organization
  N  t=@sb.
    cf organizations t=@PL_N
    = 組織 :N sem="N human_group"
    = 団体 :N rank=-617 sem="N human_group"

hair
  N  t=@sb.
    cf hairs t=@PL_N
    = 髪 :N sem="N body_part"
    = 毛 :N rank=-617 sem="N body_part"

century
  N  t=@sb.
    cf centuries t=@PL_N
    = 世紀 :N sem="N time"

window
  N  t=@sb.
    cf windows t=@PL_N
    = 窓 :N sem="N artifact"
    = ウィンドウ :N rank=-617 sem="N artifact"

culture
  N  t=@sb.
    cf cultures t=@PL_N
    = 文化 :N sem="N cognition"

chance
  N  t=@sb.
    cf chances t=@PL_N
    = 機会 :N sem="N event"
    = チャンス :N rank=-617 sem="N event"
    = 可能性 :N rank=-977 sem="N event"

brother
  N  t=@sb.
    cf brothers t=@PL_N
    cf brethren t=@PL_N
    = 兄 :N sem="N human kin"
    = 兄弟 :N rank=-617 sem="N human kin"
    = 弟 :N rank=-977 sem="N human kin"

energy
  N  t=@sb.
    cf energies t=@PL_N
    = エネルギー :N sem="N attribute"
    = 精力 :N rank=-617 sem="N attribute"

period
  N  t=@sb.
    cf periods t=@PL_N
    = 期間 :N sem="N time"
    = 時代 :N rank=-617 sem="N time"
    = 時期 :N rank=-977 sem="N time"

summer
  N  t=@sb.
    cf summers t=@PL_N
    = 夏 :N sem="N time"

opportunity
  N  t=@sb.
    cf opportunities t=@PL_N
    = 機会 :N sem="N event"

choice
  N  t=@sb.
    cf choices t=@PL_N
    = 選択 :N sem="N act"
    = 選択肢 :N rank=-617 sem="N act"

rule
  N  t=@sb.
    cf rules t=@PL_N
    = 規則 :N sem="N communication"
    = ルール :N rank=-617 sem="N communication"
    = 支配 :N rank=-977 sem="N communication"

daughter
  N  t=@sb.
    cf daughters t=@PL_N
    = 娘 :N sem="N human kin"

administration
  N  t=@sb.
    cf administrations t=@PL_N
    = 管理 :N sem="N act"
    = 政権 :N rank=-617 sem="N act"
    = 行政 :N rank=-977 sem="N act"

south
  N  t=@sb.
    cf souths t=@PL_N
    = 南 :N sem="N location place"

husband
  N  t=@sb.
    cf husbands t=@PL_N
    = 夫 :N sem="N human kin"

floor
  N  t=@sb.
    cf floors t=@PL_N
    = 床 :N sem="N artifact"
    = 階 :N rank=-617 sem="N artifact"

campaign
  N  t=@sb.
    cf campaigns t=@PL_N
    = 運動 :N sem="N act"
    = キャンペーン :N rank=-617 sem="N act"

material
  N  t=@sb.
    cf materials t=@PL_N
    = 材料 :N sem="N substance"
    = 資料 :N rank=-617 sem="N substance"
    = 素材 :N rank=-977 sem="N substance"

population
  N  t=@sb.
    cf populations t=@PL_N
    = 人口 :N sem="N quantity"

economy
  N  t=@sb.
    cf economies t=@PL_N
    = 経済 :N sem="N act"

hospital
  N  t=@sb.
    cf hospitals t=@PL_N
    = 病院 :N sem="N building"

church
  N  t=@sb.
    cf churches t=@PL_N
    = 教会 :N sem="N building"

risk
  N  t=@sb.
    cf risks t=@PL_N
    = 危険 :N sem="N state"
    = リスク :N rank=-617 sem="N state"

future
  N  t=@sb.
    cf futures t=@PL_N
    = 将来 :N sem="N time"
    = 未来 :N rank=-617 sem="N time"

security
  N  t=@sb.
    cf securities t=@PL_N
    = 安全 :N sem="N state"
    = 警備 :N rank=-617 sem="N state"
    = セキュリティー :N rank=-977 sem="N state"

bank
  N  t=@sb.
    cf banks t=@PL_N
    = 銀行 :N sem="N building"
    = 土手 :N rank=-617 sem="N building"

west
  N  t=@sb.
    cf wests t=@PL_N
    = 西 :N sem="N location place"

sport
  N  t=@sb.
    cf sports t=@PL_N
    = スポーツ :N sem="N act"

board
  N  t=@sb.
    cf boards t=@PL_N
    = 板 :N sem="N artifact"
    = 委員会 :N rank=-617 sem="N artifact"
    = 掲示板 :N rank=-977 sem="N artifact"

subject
  N  t=@sb.
    cf subjects t=@PL_N
    = 主題 :N sem="N cognition"
    = 科目 :N rank=-617 sem="N cognition"
    = 話題 :N rank=-977 sem="N cognition"

officer
  N  t=@sb.
    cf officers t=@PL_N
    = 警官 :N sem="N human"
    = 役員 :N rank=-617 sem="N human"
    = 将校 :N rank=-977 sem="N human"

rest
  N  t=@sb.
    cf rests t=@PL_N
    = 休み :N sem="N act"
    = 残り :N rank=-617 sem="N act"

performance
  N  t=@sb.
    cf performances t=@PL_N
    = 性能 :N sem="N act"
    = 演奏 :N rank=-617 sem="N act"
    = 業績 :N rank=-977 sem="N act"

top
  N  t=@sb.
    cf tops t=@PL_N
    = 頂上 :N sem="N place"
    = 上 :N rank=-617 sem="N place"
    = トップ :N rank=-977 sem="N place"

goal
  N  t=@sb.
    cf goals t=@PL_N
    = 目標 :N sem="N cognition"
    = ゴール :N rank=-617 sem="N cognition"

bed
  N  t=@sb.
    cf beds t=@PL_N
    = ベッド :N sem="N artifact"
    = 寝床 :N rank=-617 sem="N artifact"

blood
  N  t=@sb.
    cf bloods t=@PL_N
    = 血 :N sem="N body_part"
    = 血液 :N rank=-617 sem="N body_part"

nature
  N  t=@sb.
    cf natures t=@PL_N
    = 自然 :N sem="N attribute"
    = 性質 :N rank=-617 sem="N attribute"

sound
  N  t=@sb.
    cf sounds t=@PL_N
    = 音 :N sem="N nat_phenom"
    = 響き :N rank=-617 sem="N nat_phenom"

note
  N  t=@sb.
    cf notes t=@PL_N
    = メモ :N sem="N communication"
    = 注 :N rank=-617 sem="N communication"
    = 覚え書き :N rank=-977 sem="N communication"

concern
  N  t=@sb.
    cf concerns t=@PL_N
    = 心配 :N sem="N feeling"
    = 関心 :N rank=-617 sem="N feeling"
    = 懸念 :N rank=-977 sem="N feeling"

series
  N  t=@sb.
    = シリーズ :N sem="N collection"
    = 連続 :N rank=-617 sem="N collection"

response
  N  t=@sb.
    cf responses t=@PL_N
    = 応答 :N sem="N communication"
    = 反応 :N rank=-617 sem="N communication"
    = 返事 :N rank=-977 sem="N communication"

animal
  N  t=@sb.
    cf animals t=@PL_N
    = 動物 :N sem="N animal"

factor
  N  t=@sb.
    cf factors t=@PL_N
    = 要因 :N sem="N cognition"
    = 要素 :N rank=-617 sem="N cognition"

decade
  N  t=@sb.
    cf decades t=@PL_N
    = 十年 :N sem="N time"

east
  N  t=@sb.
    cf easts t=@PL_N
    = 東 :N sem="N location place"

artist
  N  t=@sb.
    cf artists t=@PL_N
    = 芸術家 :N sem="N human"
    = 画家 :N rank=-617 sem="N human"
    = アーティスト :N rank=-977 sem="N human"

scene
  N  t=@sb.
    cf scenes t=@PL_N
    = 場面 :N sem="N place"
    = 現場 :N rank=-617 sem="N place"
    = 光景 :N rank=-977 sem="N place"

stock
  N  t=@sb.
    cf stocks t=@PL_N
    = 株 :N sem="N possession"
    = 在庫 :N rank=-617 sem="N possession"

treatment
  N  t=@sb.
    cf treatments t=@PL_N
    = 治療 :N sem="N act"
    = 扱い :N rank=-617 sem="N act"
    = 処理 :N rank=-977 sem="N act"

approach
  N  t=@sb.
    cf approaches t=@PL_N
    = 方法 :N sem="N act"
    = 取り組み :N rank=-617 sem="N act"
    = 接近 :N rank=-977 sem="N act"

fund
  N  t=@sb.
    cf funds t=@PL_N
    = 資金 :N sem="N possession"
    = 基金 :N rank=-617 sem="N possession"

media
  N  t=@sb.
    = メディア :N sem="N communication"
    = 媒体 :N rank=-617 sem="N communication"

sign
  N  t=@sb.
    cf signs t=@PL_N
    = 標識 :N sem="N communication"
    = 兆候 :N rank=-617 sem="N communication"
    = 合図 :N rank=-977 sem="N communication"

thought
  N  t=@sb.
    cf thoughts t=@PL_N
    = 考え :N sem="N cognition"
    = 思考 :N rank=-617 sem="N cognition"

individual
  N  t=@sb.
    cf individuals t=@PL_N
    = 個人 :N sem="N human"

quality
  N  t=@sb.
    cf qualities t=@PL_N
    = 品質 :N sem="N attribute"
    = 質 :N rank=-617 sem="N attribute"

pressure
  N  t=@sb.
    cf pressures t=@PL_N
    = 圧力 :N sem="N attribute"
    = プレッシャー :N rank=-617 sem="N attribute"

answer
  N  t=@sb.
    cf answers t=@PL_N
    = 答え :N sem="N communication"
    = 回答 :N rank=-617 sem="N communication"

resource
  N  t=@sb.
    cf resources t=@PL_N
    = 資源 :N sem="N possession"
    = リソース :N rank=-617 sem="N possession"

meeting
  N  t=@sb.
    cf meetings t=@PL_N
    = 会議 :N sem="N event"
    = 会合 :N rank=-617 sem="N event"
    = 出会い :N rank=-977 sem="N event"

disease
  N  t=@sb.
    cf diseases t=@PL_N
    = 病気 :N sem="N state"
    = 疾患 :N rank=-617 sem="N state"

success
  N  t=@sb.
    cf successes t=@PL_N
    = 成功 :N sem="N event"

cup
  N  t=@sb.
    cf cups t=@PL_N
    = カップ :N sem="N artifact"
    = 茶碗 :N rank=-617 sem="N artifact"

ability
  N  t=@sb.
    cf abilities t=@PL_N
    = 能力 :N sem="N attribute"

staff
  N  t=@sb.
    cf staffs t=@PL_N
    = 職員 :N sem="N human_group"
    = スタッフ :N rank=-617 sem="N human_group"

growth
  N  t=@sb.
    cf growths t=@PL_N
    = 成長 :N sem="N process"
    = 増加 :N rank=-617 sem="N process"

loss
  N  t=@sb.
    cf losses t=@PL_N
    = 損失 :N sem="N event"
    = 喪失 :N rank=-617 sem="N event"

degree
  N  t=@sb.
    cf degrees t=@PL_N
    = 程度 :N sem="N attribute"
    = 度 :N rank=-617 sem="N attribute"
    = 学位 :N rank=-977 sem="N attribute"

attack
  N  t=@sb.
    cf attacks t=@PL_N
    = 攻撃 :N sem="N act"
    = 発作 :N rank=-617 sem="N act"

region
  N  t=@sb.
    cf regions t=@PL_N
    = 地域 :N sem="N place"
    = 地方 :N rank=-617 sem="N place"

television
  N  t=@sb.
    cf televisions t=@PL_N
    = テレビ :N sem="N artifact"

box
  N  t=@sb.
    cf boxes t=@PL_N
    = 箱 :N sem="N artifact"

training
  N  t=@sb.
    cf trainings t=@PL_N
    = 訓練 :N sem="N act"
    = 研修 :N rank=-617 sem="N act"
    = トレーニング :N rank=-977 sem="N act"

trade
  N  t=@sb.
    cf trades t=@PL_N
    = 貿易 :N sem="N act"
    = 取引 :N rank=-617 sem="N act"
    = 商売 :N rank=-977 sem="N act"

election
  N  t=@sb.
    cf elections t=@PL_N
    = 選挙 :N sem="N event"

feeling
  N  t=@sb.
    cf feelings t=@PL_N
    = 気持ち :N sem="N feeling"
    = 感情 :N rank=-617 sem="N feeling"
    = 感じ :N rank=-977 sem="N feeling"

standard
  N  t=@sb.
    cf standards t=@PL_N
    = 基準 :N sem="N cognition"
    = 標準 :N rank=-617 sem="N cognition"
    = 水準 :N rank=-977 sem="N cognition"

analysis
  N  t=@sb.
    cf analyses t=@PL_N
    = 分析 :N sem="N cognition"

benefit
  N  t=@sb.
    cf benefits t=@PL_N
    = 利益 :N sem="N possession"
    = 恩恵 :N rank=-617 sem="N possession"

sex
  N  t=@sb.
    cf sexes t=@PL_N
    = 性 :N sem="N attribute"
    = セックス :N rank=-617 sem="N attribute"

lawyer
  N  t=@sb.
    cf lawyers t=@PL_N
    = 弁護士 :N sem="N human"

section
  N  t=@sb.
    cf sections t=@PL_N
    = 部分 :N sem="N entity"
    = 節 :N rank=-617 sem="N entity"
    = 課 :N rank=-977 sem="N entity"

glass
  N  t=@sb.
    cf glasses t=@PL_N
    = ガラス :N sem="N substance"
    = グラス :N rank=-617 sem="N substance"
    = コップ :N rank=-977 sem="N substance"

sister
  N  t=@sb.
    cf sisters t=@PL_N
    = 姉 :N sem="N human kin"
    = 姉妹 :N rank=-617 sem="N human kin"
    = 妹 :N rank=-977 sem="N human kin"

professor
  N  t=@sb.
    cf professors t=@PL_N
    = 教授 :N sem="N human"

operation
  N  t=@sb.
    cf operations t=@PL_N
    = 操作 :N sem="N act"
    = 手術 :N rank=-617 sem="N act"
    = 運用 :N rank=-977 sem="N act"

crime
  N  t=@sb.
    cf crimes t=@PL_N
    = 犯罪 :N sem="N act"

stage
  N  t=@sb.
    cf stages t=@PL_N
    = 段階 :N sem="N time"
    = 舞台 :N rank=-617 sem="N time"
    = ステージ :N rank=-977 sem="N time"

authority
  N  t=@sb.
    cf authorities t=@PL_N
    = 権威 :N sem="N attribute"
    = 当局 :N rank=-617 sem="N attribute"
    = 権限 :N rank=-977 sem="N attribute"

design
  N  t=@sb.
    cf designs t=@PL_N
    = 設計 :N sem="N cognition"
    = デザイン :N rank=-617 sem="N cognition"

knowledge
  N  t=@sb.
    = 知識 :N sem="N cognition"

gun
  N  t=@sb.
    cf guns t=@PL_N
    = 銃 :N sem="N artifact"

strategy
  N  t=@sb.
    cf strategies t=@PL_N
    = 戦略 :N sem="N cognition"

leg
  N  t=@sb.
    cf legs t=@PL_N
    = 脚 :N sem="N body_part"
    = 足 :N rank=-617 sem="N body_part"

public
  N  t=@sb.
    = 大衆 :N sem="N human_group"
    = 公衆 :N rank=-617 sem="N human_group"
    = 一般の人々 :N rank=-977 sem="N human_group"

rock
  N  t=@sb.
    cf rocks t=@PL_N
    = 岩 :N sem="N natural_object"
    = 石 :N rank=-617 sem="N natural_object"
    = ロック :N rank=-977 sem="N natural_object"

manager
  N  t=@sb.
    cf managers t=@PL_N
    = マネージャー :N sem="N human"
    = 部長 :N rank=-617 sem="N human"
    = 管理者 :N rank=-977 sem="N human"

network
  N  t=@sb.
    cf networks t=@PL_N
    = ネットワーク :N sem="N system"
    = 網 :N rank=-617 sem="N system"

science
  N  t=@sb.
    cf sciences t=@PL_N
    = 科学 :N sem="N cognition"

memory
  N  t=@sb.
    cf memories t=@PL_N
    = 記憶 :N sem="N cognition"
    = 思い出 :N rank=-617 sem="N cognition"
    = メモリー :N rank=-977 sem="N cognition"

card
  N  t=@sb.
    cf cards t=@PL_N
    = カード :N sem="N artifact"

seat
  N  t=@sb.
    cf seats t=@PL_N
    = 席 :N sem="N artifact"
    = 座席 :N rank=-617 sem="N artifact"

cell
  N  t=@sb.
    cf cells t=@PL_N
    = 細胞 :N sem="N body_part"
    = セル :N rank=-617 sem="N body_part"

trial
  N  t=@sb.
    cf trials t=@PL_N
    = 裁判 :N sem="N act"
    = 試み :N rank=-617 sem="N act"
    = 試行 :N rank=-977 sem="N act"

expert
  N  t=@sb.
    cf experts t=@PL_N
    = 専門家 :N sem="N human"

radio
  N  t=@sb.
    cf radios t=@PL_N
    = ラジオ :N sem="N artifact"
    = 無線 :N rank=-617 sem="N artifact"

management
  N  t=@sb.
    cf managements t=@PL_N
    = 管理 :N sem="N act"
    = 経営 :N rank=-617 sem="N act"

talk
  N  t=@sb.
    cf talks t=@PL_N
    = 話 :N sem="N communication"
    = 講演 :N rank=-617 sem="N communication"
    = 会談 :N rank=-977 sem="N communication"

impact
  N  t=@sb.
    cf impacts t=@PL_N
    = 影響 :N sem="N event"
    = 衝撃 :N rank=-617 sem="N event"

charge
  N  t=@sb.
    cf charges t=@PL_N
    = 料金 :N sem="N possession"
    = 責任 :N rank=-617 sem="N possession"
    = 告発 :N rank=-977 sem="N possession"

direction
  N  t=@sb.
    cf directions t=@PL_N
    = 方向 :N sem="N cognition"
    = 指示 :N rank=-617 sem="N cognition"

weapon
  N  t=@sb.
    cf weapons t=@PL_N
    = 武器 :N sem="N artifact"
    = 兵器 :N rank=-617 sem="N artifact"

peace
  N  t=@sb.
    cf peaces t=@PL_N
    = 平和 :N sem="N state"

base
  N  t=@sb.
    cf bases t=@PL_N
    = 基礎 :N sem="N entity"
    = 基地 :N rank=-617 sem="N entity"
    = 土台 :N rank=-977 sem="N entity"

pain
  N  t=@sb.
    cf pains t=@PL_N
    = 痛み :N sem="N feeling"
    = 苦痛 :N rank=-617 sem="N feeling"

interview
  N  t=@sb.
    cf interviews t=@PL_N
    = 面接 :N sem="N communication"
    = インタビュー :N rank=-617 sem="N communication"

chair
  N  t=@sb.
    cf chairs t=@PL_N
    = 椅子 :N sem="N artifact"
    = 議長 :N rank=-617 sem="N artifact"

fish
  N  t=@sb.
    cf fish t=@PL_N
    = 魚 :N sem="N animal"

camera
  N  t=@sb.
    cf camerae t=@PL_N
    = カメラ :N sem="N artifact"

structure
  N  t=@sb.
    cf structures t=@PL_N
    = 構造 :N sem="N shape"

politics
  N  t=@sb.
    = 政治 :N sem="N act"

bit
  N  t=@sb.
    cf bits t=@PL_N
    = 少し :N sem="N quantity"
    = ビット :N rank=-617 sem="N quantity"

weight
  N  t=@sb.
    cf weights t=@PL_N
    = 重さ :N sem="N attribute"
    = 体重 :N rank=-617 sem="N attribute"
    = 重み :N rank=-977 sem="N attribute"

candidate
  N  t=@sb.
    cf candidates t=@PL_N
    = 候補者 :N sem="N human"
    = 候補 :N rank=-617 sem="N human"

production
  N  t=@sb.
    cf productions t=@PL_N
    = 生産 :N sem="N act"
    = 製作 :N rank=-617 sem="N act"

trip
  N  t=@sb.
    cf trips t=@PL_N
    = 旅行 :N sem="N act"
    = 旅 :N rank=-617 sem="N act"

unit
  N  t=@sb.
    cf units t=@PL_N
    = 単位 :N sem="N quantity"
    = 部隊 :N rank=-617 sem="N quantity"
    = ユニット :N rank=-977 sem="N quantity"

style
  N  t=@sb.
    cf styles t=@PL_N
    = 様式 :N sem="N cognition"
    = スタイル :N rank=-617 sem="N cognition"
    = 文体 :N rank=-977 sem="N cognition"

adult
  N  t=@sb.
    cf adults t=@PL_N
    = 大人 :N sem="N human"
    = 成人 :N rank=-617 sem="N human"

past
  N  t=@sb.
    cf pasts t=@PL_N
    = 過去 :N sem="N time"

edge
  N  t=@sb.
    cf edges t=@PL_N
    = 端 :N sem="N place"
    = 縁 :N rank=-617 sem="N place"

writer
  N  t=@sb.
    cf writers t=@PL_N
    = 作家 :N sem="N human"
    = 書き手 :N rank=-617 sem="N human"

trouble
  N  t=@sb.
    cf troubles t=@PL_N
    = 問題 :N sem="N state"
    = 困難 :N rank=-617 sem="N state"
    = トラブル :N rank=-977 sem="N state"

challenge
  N  t=@sb.
    cf challenges t=@PL_N
    = 挑戦 :N sem="N act"
    = 課題 :N rank=-617 sem="N act"

shoulder
  N  t=@sb.
    cf shoulders t=@PL_N
    = 肩 :N sem="N body_part"

middle
  N  t=@sb.
    cf middles t=@PL_N
    = 真ん中 :N sem="N place"
    = 中央 :N rank=-617 sem="N place"

sea
  N  t=@sb.
    cf seas t=@PL_N
    = 海 :N sem="N place"

bar
  N  t=@sb.
    cf bars t=@PL_N
    = バー :N sem="N artifact"
    = 棒 :N rank=-617 sem="N artifact"

property
  N  t=@sb.
    cf properties t=@PL_N
    = 財産 :N sem="N possession"
    = 特性 :N rank=-617 sem="N possession"
    = 不動産 :N rank=-977 sem="N possession"

stuff
  N  t=@sb.
    = もの :N sem="N entity"
    = 物 :N rank=-617 sem="N entity"

method
  N  t=@sb.
    cf methods t=@PL_N
    = 方法 :N sem="N act"

object
  N  t=@sb.
    cf objects t=@PL_N
    = 物体 :N sem="N entity"
    = 対象 :N rank=-617 sem="N entity"
    = 目的 :N rank=-977 sem="N entity"

feature
  N  t=@sb.
    cf features t=@PL_N
    = 機能 :N sem="N attribute"
    = 特徴 :N rank=-617 sem="N attribute"

detail
  N  t=@sb.
    cf details t=@PL_N
    = 詳細 :N sem="N cognition"
    = 細部 :N rank=-617 sem="N cognition"

means
  N  t=@sb.
    = 手段 :N sem="N act"
    = 方法 :N rank=-617 sem="N act"

item
  N  t=@sb.
    cf items t=@PL_N
    = 項目 :N sem="N entity"
    = 品目 :N rank=-617 sem="N entity"
    = アイテム :N rank=-977 sem="N entity"

meaning
  N  t=@sb.
    cf meanings t=@PL_N
    = 意味 :N sem="N cognition"

surface
  N  t=@sb.
    cf surfaces t=@PL_N
    = 表面 :N sem="N place"

application
  N  t=@sb.
    domain 20=1
    cf applications t=@PL_N
    = アプリケーション :N sem="N software"
    = 応用 :N rank=-617 sem="N software"
    = 申し込み :N rank=-977 sem="N software"

content
  N  t=@sb.
    cf contents t=@PL_N
    = 内容 :N sem="N cognition"
    = 中身 :N rank=-617 sem="N cognition"
    = コンテンツ :N rank=-977 sem="N cognition"

machine
  N  t=@sb.
    cf machines t=@PL_N
    = 機械 :N sem="N artifact"

increase
  N  t=@sb.
    cf increases t=@PL_N
    = 増加 :N sem="N process"

device
  N  t=@sb.
    cf devices t=@PL_N
    = 装置 :N sem="N artifact"
    = 機器 :N rank=-617 sem="N artifact"
    = デバイス :N rank=-977 sem="N artifact"

date
  N  t=@sb.
    cf dates t=@PL_N
    = 日付 :N sem="N time"
    = デート :N rank=-617 sem="N time"

act
  N  t=@sb.
    cf acts t=@PL_N
    = 行為 :N sem="N act"
    = 法律 :N rank=-617 sem="N act"

discussion
  N  t=@sb.
    cf discussions t=@PL_N
    = 議論 :N sem="N communication"
    = 話し合い :N rank=-617 sem="N communication"

spirit
  N  t=@sb.
    cf spirits t=@PL_N
    = 精神 :N sem="N cognition"
    = 霊 :N rank=-617 sem="N cognition"
    = 元気 :N rank=-977 sem="N cognition"

percent
  N  t=@sb.
    cf percent t=@PL_N
    = パーセント :N sem="N quantity"

sale
  N  t=@sb.
    cf sales t=@PL_N
    = 販売 :N sem="N act"
    = セール :N rank=-617 sem="N act"

tool
  N  t=@sb.
    cf tools t=@PL_N
    = 道具 :N sem="N artifact"
    = ツール :N rank=-617 sem="N artifact"

front
  N  t=@sb.
    cf fronts t=@PL_N
    = 前 :N sem="N place"
    = 正面 :N rank=-617 sem="N place"

cause
  N  t=@sb.
    cf causes t=@PL_N
    = 原因 :N sem="N event"
    = 理由 :N rank=-617 sem="N event"

key
  N  t=@sb.
    cf keys t=@PL_N
    = 鍵 :N sem="N artifact"
    = キー :N rank=-617 sem="N artifact"

solution
  N  t=@sb.
    cf solutions t=@PL_N
    = 解決策 :N sem="N cognition"
    = 解決 :N rank=-617 sem="N cognition"
    = 溶液 :N rank=-977 sem="N cognition"

university
  N  t=@sb.
    cf universities t=@PL_N
    = 大学 :N sem="N building"

account
  N  t=@sb.
    cf accounts t=@PL_N
    = 口座 :N sem="N communication"
    = アカウント :N rank=-617 sem="N communication"
    = 説明 :N rank=-977 sem="N communication"

god
  N  t=@sb.
    cf gods t=@PL_N
    = 神 :N sem="N human"

shape
  N  t=@sb.
    cf shapes t=@PL_N
    = 形 :N sem="N shape"

strength
  N  t=@sb.
    cf strengths t=@PL_N
    = 強さ :N sem="N attribute"
    = 力 :N rank=-617 sem="N attribute"

agreement
  N  t=@sb.
    cf agreements t=@PL_N
    = 合意 :N sem="N communication"
    = 協定 :N rank=-617 sem="N communication"
    = 同意 :N rank=-977 sem="N communication"

influence
  N  t=@sb.
    cf influences t=@PL_N
    = 影響 :N sem="N act"

temperature
  N  t=@sb.
    cf temperatures t=@PL_N
    = 温度 :N sem="N attribute"
    = 気温 :N rank=-617 sem="N attribute"
    = 体温 :N rank=-977 sem="N attribute"

opinion
  N  t=@sb.
    cf opinions t=@PL_N
    = 意見 :N sem="N cognition"

department
  N  t=@sb.
    cf departments t=@PL_N
    = 部 :N sem="N human_group"
    = 学科 :N rank=-617 sem="N human_group"
    = 部門 :N rank=-977 sem="N human_group"

access
  N  t=@sb.
    cf accesses t=@PL_N
    = アクセス :N sem="N act"
    = 利用 :N rank=-617 sem="N act"
    = 接近 :N rank=-977 sem="N act"

dollar
  N  t=@sb.
    cf dollars t=@PL_N
    = ドル :N sem="N quantity"

document
  N  t=@sb.
    cf documents t=@PL_N
    = 文書 :N sem="N document"
    = 書類 :N rank=-617 sem="N document"
    = ドキュメント :N rank=-977 sem="N document"

attitude
  N  t=@sb.
    cf attitudes t=@PL_N
    = 態度 :N sem="N cognition"

customer
  N  t=@sb.
    cf customers t=@PL_N
    = 顧客 :N sem="N human"
    = 客 :N rank=-617 sem="N human"

email
  N  t=@sb.
    cf emails t=@PL_N
    = メール :N sem="N communication"
    = 電子メール :N rank=-617 sem="N communication"

internet
  N  t=@sb.
    = インターネット :N sem="N system"

location
  N  t=@sb.
    cf locations t=@PL_N
    = 場所 :N sem="N place"
    = 位置 :N rank=-617 sem="N place"

expression
  N  t=@sb.
    cf expressions t=@PL_N
    = 表現 :N sem="N communication"
    = 表情 :N rank=-617 sem="N communication"
    = 式 :N rank=-977 sem="N communication"

procedure
  N  t=@sb.
    cf procedures t=@PL_N
    = 手順 :N sem="N act"
    = 手続き :N rank=-617 sem="N act"

element
  N  t=@sb.
    cf elements t=@PL_N
    = 要素 :N sem="N entity"
    = 元素 :N rank=-617 sem="N entity"

requirement
  N  t=@sb.
    cf requirements t=@PL_N
    = 要件 :N sem="N cognition"
    = 必要条件 :N rank=-617 sem="N cognition"

reference
  N  t=@sb.
    cf references t=@PL_N
    = 参照 :N sem="N communication"
    = 参考 :N rank=-617 sem="N communication"
    = 言及 :N rank=-977 sem="N communication"

branch
  N  t=@sb.
    cf branches t=@PL_N
    = 支店 :N sem="N human_group"
    = 枝 :N rank=-617 sem="N human_group"
    = 分岐 :N rank=-977 sem="N human_group"

manner
  N  t=@sb.
    cf manners t=@PL_N
    = 方法 :N sem="N act"
    = 態度 :N rank=-617 sem="N act"
    = 作法 :N rank=-977 sem="N act"

block
  N  t=@sb.
    cf blocks t=@PL_N
    = ブロック :N sem="N artifact"
    = 区画 :N rank=-617 sem="N artifact"
    = 塊 :N rank=-977 sem="N artifact"

share
  N  t=@sb.
    cf shares t=@PL_N
    = 株 :N sem="N possession"
    = 分け前 :N rank=-617 sem="N possession"
    = シェア :N rank=-977 sem="N possession"

basis
  N  t=@sb.
    cf bases t=@PL_N
    = 基礎 :N sem="N cognition"
    = 根拠 :N rank=-617 sem="N cognition"

portion
  N  t=@sb.
    cf portions t=@PL_N
    = 部分 :N sem="N entity"
    = 一部 :N rank=-617 sem="N entity"

column
  N  t=@sb.
    cf columns t=@PL_N
    = 列 :N sem="N shape"
    = 柱 :N rank=-617 sem="N shape"
    = コラム :N rank=-977 sem="N shape"

failure
  N  t=@sb.
    cf failures t=@PL_N
    = 失敗 :N sem="N event"
    = 故障 :N rank=-617 sem="N event"

attempt
  N  t=@sb.
    cf attempts t=@PL_N
    = 試み :N sem="N act"

corner
  N  t=@sb.
    cf corners t=@PL_N
    = 角 :N sem="N place"
    = 隅 :N rank=-617 sem="N place"
    = コーナー :N rank=-977 sem="N place"

stream
  N  t=@sb.
    cf streams t=@PL_N
    = 小川 :N sem="N place"
    = 流れ :N rank=-617 sem="N place"
    = ストリーム :N rank=-977 sem="N place"

ship
  N  t=@sb.
    cf ships t=@PL_N
    = 船 :N sem="N artifact vehicle"

possibility
  N  t=@sb.
    cf possibilities t=@PL_N
    = 可能性 :N sem="N state"

component
  N  t=@sb.
    cf components t=@PL_N
    = 部品 :N sem="N artifact"
    = 構成要素 :N rank=-617 sem="N artifact"
    = コンポーネント :N rank=-977 sem="N artifact"

contact
  N  t=@sb.
    cf contacts t=@PL_N
    = 連絡 :N sem="N communication"
    = 接触 :N rank=-617 sem="N communication"
    = 連絡先 :N rank=-977 sem="N communication"

path
  N  t=@sb.
    cf paths t=@PL_N
    = 道 :N sem="N place"
    = 経路 :N rank=-617 sem="N place"
    = パス :N rank=-977 sem="N place"

description
  N  t=@sb.
    cf descriptions t=@PL_N
    = 説明 :N sem="N communication"
    = 記述 :N rank=-617 sem="N communication"

distance
  N  t=@sb.
    cf distances t=@PL_N
    = 距離 :N sem="N attribute"

connection
  N  t=@sb.
    cf connections t=@PL_N
    = 接続 :N sem="N relation"
    = 関係 :N rank=-617 sem="N relation"
    = つながり :N rank=-977 sem="N relation"

speed
  N  t=@sb.
    cf speeds t=@PL_N
    = 速度 :N sem="N attribute"
    = スピード :N rank=-617 sem="N attribute"

pair
  N  t=@sb.
    cf pairs t=@PL_N
    = 組 :N sem="N collection"
    = 一対 :N rank=-617 sem="N collection"
    = ペア :N rank=-977 sem="N collection"

title
  N  t=@sb.
    cf titles t=@PL_N
    = タイトル :N sem="N communication"
    = 題名 :N rank=-617 sem="N communication"
    = 肩書き :N rank=-977 sem="N communication"

comment
  N  t=@sb.
    cf comments t=@PL_N
    = コメント :N sem="N communication"
    = 意見 :N rank=-617 sem="N communication"

exception
  N  t=@sb.
    cf exceptions t=@PL_N
    = 例外 :N sem="N event"

beginning
  N  t=@sb.
    cf beginnings t=@PL_N
    = 初め :N sem="N time"
    = 始まり :N rank=-617 sem="N time"
    = 最初 :N rank=-977 sem="N time"

progress
  N  t=@sb.
    cf progresses t=@PL_N
    = 進歩 :N sem="N process"
    = 進行 :N rank=-617 sem="N process"
    = 進捗 :N rank=-977 sem="N process"

volume
  N  t=@sb.
    cf volumes t=@PL_N
    = 音量 :N sem="N quantity"
    = 量 :N rank=-617 sem="N quantity"
    = 巻 :N rank=-977 sem="N quantity"

depth
  N  t=@sb.
    cf depths t=@PL_N
    = 深さ :N sem="N attribute"

technique
  N  t=@sb.
    cf techniques t=@PL_N
    = 技術 :N sem="N act"
    = 技法 :N rank=-617 sem="N act"
    = テクニック :N rank=-977 sem="N act"

youth
  N  t=@sb.
    cf youths t=@PL_N
    = 若者 :N sem="N time"
    = 青春 :N rank=-617 sem="N time"
    = 若さ :N rank=-977 sem="N time"

claim
  N  t=@sb.
    cf claims t=@PL_N
    = 主張 :N sem="N communication"
    = 請求 :N rank=-617 sem="N communication"

status
  N  t=@sb.
    cf statuses t=@PL_N
    = 状態 :N sem="N state"
    = 地位 :N rank=-617 sem="N state"
    = ステータス :N rank=-977 sem="N state"

instance
  N  t=@sb.
    cf instances t=@PL_N
    = 例 :N sem="N event"
    = インスタンス :N rank=-617 sem="N event"

existence
  N  t=@sb.
    cf existences t=@PL_N
    = 存在 :N sem="N state"

extent
  N  t=@sb.
    cf extents t=@PL_N
    = 程度 :N sem="N attribute"
    = 範囲 :N rank=-617 sem="N attribute"

facility
  N  t=@sb.
    cf facilities t=@PL_N
    = 施設 :N sem="N building"
    = 設備 :N rank=-617 sem="N building"

communication
  N  t=@sb.
    cf communications t=@PL_N
    = 通信 :N sem="N communication"
    = コミュニケーション :N rank=-617 sem="N communication"
    = 伝達 :N rank=-977 sem="N communication"

host
  N  t=@sb.
    cf hosts t=@PL_N
    = ホスト :N sem="N human"
    = 主人 :N rank=-617 sem="N human"
    = 主催者 :N rank=-977 sem="N human"

stress
  N  t=@sb.
    cf stresses t=@PL_N
    = ストレス :N sem="N state"
    = 強調 :N rank=-617 sem="N state"

task
  N  t=@sb.
    cf tasks t=@PL_N
    = 作業 :N sem="N act"
    = 仕事 :N rank=-617 sem="N act"
    = タスク :N rank=-977 sem="N act"

definition
  N  t=@sb.
    cf definitions t=@PL_N
    = 定義 :N sem="N communication"

lack
  N  t=@sb.
    cf lacks t=@PL_N
    = 不足 :N sem="N state"
    = 欠如 :N rank=-617 sem="N state"

symbol
  N  t=@sb.
    cf symbols t=@PL_N
    = 記号 :N sem="N written_symbol"
    = 象徴 :N rank=-617 sem="N written_symbol"
    = シンボル :N rank=-977 sem="N written_symbol"

concept
  N  t=@sb.
    cf concepts t=@PL_N
    = 概念 :N sem="N idea"

aspect
  N  t=@sb.
    cf aspects t=@PL_N
    = 側面 :N sem="N attribute"
    = 面 :N rank=-617 sem="N attribute"
    = 様子 :N rank=-977 sem="N attribute"

target
  N  t=@sb.
    cf targets t=@PL_N
    = 目標 :N sem="N cognition"
    = 対象 :N rank=-617 sem="N cognition"
    = 標的 :N rank=-977 sem="N cognition"

sequence
  N  t=@sb.
    cf sequences t=@PL_N
    = 順序 :N sem="N event"
    = 連続 :N rank=-617 sem="N event"
    = シーケンス :N rank=-977 sem="N event"

limit
  N  t=@sb.
    cf limits t=@PL_N
    = 限界 :N sem="N quantity"
    = 制限 :N rank=-617 sem="N quantity"

context
  N  t=@sb.
    cf contexts t=@PL_N
    = 文脈 :N sem="N cognition"
    = 状況 :N rank=-617 sem="N cognition"
    = コンテキスト :N rank=-977 sem="N cognition"

presence
  N  t=@sb.
    cf presences t=@PL_N
    = 存在 :N sem="N state"
    = 出席 :N rank=-617 sem="N state"

mode
  N  t=@sb.
    cf modes t=@PL_N
    = モード :N sem="N state"
    = 方式 :N rank=-617 sem="N state"

respect
  N  t=@sb.
    cf respects t=@PL_N
    = 尊敬 :N sem="N feeling"
    = 点 :N rank=-617 sem="N feeling"

sentence
  N  t=@sb.
    cf sentences t=@PL_N
    = 文 :N sem="N communication"
    = 判決 :N rank=-617 sem="N communication"

release
  N  t=@sb.
    cf releases t=@PL_N
    = リリース :N sem="N act"
    = 公開 :N rank=-617 sem="N act"
    = 解放 :N rank=-977 sem="N act"

session
  N  t=@sb.
    cf sessions t=@PL_N
    = セッション :N sem="N time"
    = 会期 :N rank=-617 sem="N time"

explanation
  N  t=@sb.
    cf explanations t=@PL_N
    = 説明 :N sem="N communication"

row
  N  t=@sb.
    cf rows t=@PL_N
    = 行 :N sem="N shape"
    = 列 :N rank=-617 sem="N shape"

agent
  N  t=@sb.
    cf agents t=@PL_N
    = 代理人 :N sem="N human"
    = エージェント :N rank=-617 sem="N human"

understanding
  N  t=@sb.
    cf understandings t=@PL_N
    = 理解 :N sem="N cognition"

signal
  N  t=@sb.
    cf signals t=@PL_N
    = 信号 :N sem="N communication"
    = 合図 :N rank=-617 sem="N communication"
    = シグナル :N rank=-977 sem="N communication"

equipment
  N  t=@sb.
    = 装置 :N sem="N artifact"
    = 設備 :N rank=-617 sem="N artifact"
    = 機器 :N rank=-977 sem="N artifact"

contrast
  N  t=@sb.
    cf contrasts t=@PL_N
    = 対照 :N sem="N relation"
    = コントラスト :N rank=-617 sem="N relation"

instruction
  N  t=@sb.
    cf instructions t=@PL_N
    = 指示 :N sem="N communication"
    = 説明 :N rank=-617 sem="N communication"
    = 命令 :N rank=-977 sem="N communication"

combination
  N  t=@sb.
    cf combinations t=@PL_N
    = 組み合わせ :N sem="N collection"

reader
  N  t=@sb.
    cf readers t=@PL_N
    = 読者 :N sem="N human"

variety
  N  t=@sb.
    cf varieties t=@PL_N
    = 多様性 :N sem="N collection"
    = 種類 :N rank=-617 sem="N collection"

horse
  N  t=@sb.
    cf horses t=@PL_N
    = 馬 :N sem="N animal"

conflict
  N  t=@sb.
    cf conflicts t=@PL_N
    = 対立 :N sem="N event"
    = 衝突 :N rank=-617 sem="N event"
    = 紛争 :N rank=-977 sem="N event"

difficulty
  N  t=@sb.
    cf difficulties t=@PL_N
    = 困難 :N sem="N state"
    = 難しさ :N rank=-617 sem="N state"

mistake
  N  t=@sb.
    cf mistakes t=@PL_N
    = 間違い :N sem="N act"
    = 誤り :N rank=-617 sem="N act"
    = ミス :N rank=-977 sem="N act"

tone
  N  t=@sb.
    cf tones t=@PL_N
    = 口調 :N sem="N attribute"
    = 音色 :N rank=-617 sem="N attribute"
    = トーン :N rank=-977 sem="N attribute"

scale
  N  t=@sb.
    cf scales t=@PL_N
    = 規模 :N sem="N quantity"
    = 尺度 :N rank=-617 sem="N quantity"
    = 目盛り :N rank=-977 sem="N quantity"

owner
  N  t=@sb.
    cf owners t=@PL_N
    = 所有者 :N sem="N human"
    = 持ち主 :N rank=-617 sem="N human"
    = オーナー :N rank=-977 sem="N human"

improvement
  N  t=@sb.
    cf improvements t=@PL_N
    = 改善 :N sem="N process"
    = 改良 :N rank=-617 sem="N process"

background
  N  t=@sb.
    cf backgrounds t=@PL_N
    = 背景 :N sem="N place"
    = 経歴 :N rank=-617 sem="N place"

protection
  N  t=@sb.
    cf protections t=@PL_N
    = 保護 :N sem="N act"

union
  N  t=@sb.
    cf unions t=@PL_N
    = 組合 :N sem="N human_group"
    = 連合 :N rank=-617 sem="N human_group"
    = 結合 :N rank=-977 sem="N human_group"

construction
  N  t=@sb.
    cf constructions t=@PL_N
    = 建設 :N sem="N act"
    = 工事 :N rank=-617 sem="N act"
    = 構造 :N rank=-977 sem="N act"

flow
  N  t=@sb.
    cf flows t=@PL_N
    = 流れ :N sem="N process"

advantage
  N  t=@sb.
    cf advantages t=@PL_N
    = 利点 :N sem="N attribute"
    = 有利 :N rank=-617 sem="N attribute"

mechanism
  N  t=@sb.
    cf mechanisms t=@PL_N
    = 仕組み :N sem="N system"
    = 機構 :N rank=-617 sem="N system"

consequence
  N  t=@sb.
    cf consequences t=@PL_N
    = 結果 :N sem="N event"
    = 影響 :N rank=-617 sem="N event"

mass
  N  t=@sb.
    cf masses t=@PL_N
    = 大量 :N sem="N quantity"
    = 質量 :N rank=-617 sem="N quantity"
    = 塊 :N rank=-977 sem="N quantity"

request
  N  t=@sb.
    cf requests t=@PL_N
    = 要求 :N sem="N communication"
    = 依頼 :N rank=-617 sem="N communication"
    = リクエスト :N rank=-977 sem="N communication"

hole
  N  t=@sb.
    cf holes t=@PL_N
    = 穴 :N sem="N shape"

percentage
  N  t=@sb.
    cf percentages t=@PL_N
    = 割合 :N sem="N quantity"
    = 百分率 :N rank=-617 sem="N quantity"

audience
  N  t=@sb.
    cf audiences t=@PL_N
    = 観客 :N sem="N human_group"
    = 聴衆 :N rank=-617 sem="N human_group"

shot
  N  t=@sb.
    cf shots t=@PL_N
    = 発砲 :N sem="N act"
    = ショット :N rank=-617 sem="N act"
    = 写真 :N rank=-977 sem="N act"

mile
  N  t=@sb.
    cf miles t=@PL_N
    = マイル :N sem="N quantity"

demand
  N  t=@sb.
    cf demands t=@PL_N
    = 需要 :N sem="N communication"
    = 要求 :N rank=-617 sem="N communication"

exchange
  N  t=@sb.
    cf exchanges t=@PL_N
    = 交換 :N sem="N act"
    = 為替 :N rank=-617 sem="N act"

editor
  N  t=@sb.
    cf editors t=@PL_N
    = 編集者 :N sem="N human"
    = エディター :N rank=-617 sem="N human"

silence
  N  t=@sb.
    cf silences t=@PL_N
    = 沈黙 :N sem="N state"
    = 静けさ :N rank=-617 sem="N state"

soldier
  N  t=@sb.
    cf soldiers t=@PL_N
    = 兵士 :N sem="N human"

collection
  N  t=@sb.
    cf collections t=@PL_N
    = 収集 :N sem="N collection"
    = コレクション :N rank=-617 sem="N collection"
    = 集まり :N rank=-977 sem="N collection"

alternative
  N  t=@sb.
    cf alternatives t=@PL_N
    = 代わり :N sem="N cognition"
    = 選択肢 :N rank=-617 sem="N cognition"
    = 代案 :N rank=-977 sem="N cognition"

exercise
  N  t=@sb.
    cf exercises t=@PL_N
    = 運動 :N sem="N act"
    = 練習 :N rank=-617 sem="N act"
    = 演習 :N rank=-977 sem="N act"

doubt
  N  t=@sb.
    cf doubts t=@PL_N
    = 疑い :N sem="N cognition"
    = 疑問 :N rank=-617 sem="N cognition"

hall
  N  t=@sb.
    cf halls t=@PL_N
    = ホール :N sem="N building"
    = 会館 :N rank=-617 sem="N building"
    = 廊下 :N rank=-977 sem="N building"

client
  N  t=@sb.
    cf clients t=@PL_N
    = 顧客 :N sem="N human"
    = 依頼人 :N rank=-617 sem="N human"
    = クライアント :N rank=-977 sem="N human"

payment
  N  t=@sb.
    cf payments t=@PL_N
    = 支払い :N sem="N act"

desire
  N  t=@sb.
    cf desires t=@PL_N
    = 欲望 :N sem="N feeling"
    = 願望 :N rank=-617 sem="N feeling"

driver
  N  t=@sb.
    cf drivers t=@PL_N
    = 運転手 :N sem="N human"
    = ドライバー :N rank=-617 sem="N human"

finger
  N  t=@sb.
    cf fingers t=@PL_N
    = 指 :N sem="N body_part"

plane
  N  t=@sb.
    cf planes t=@PL_N
    = 飛行機 :N sem="N artifact vehicle"
    = 平面 :N rank=-617 sem="N artifact"

reality
  N  t=@sb.
    cf realities t=@PL_N
    = 現実 :N sem="N state"

identity
  N  t=@sb.
    cf identities t=@PL_N
    = 身元 :N sem="N attribute"
    = 正体 :N rank=-617 sem="N attribute"
    = 独自性 :N rank=-977 sem="N attribute"

selection
  N  t=@sb.
    cf selections t=@PL_N
    = 選択 :N sem="N act"
    = 選抜 :N rank=-617 sem="N act"

spot
  N  t=@sb.
    cf spots t=@PL_N
    = 場所 :N sem="N place"
    = 地点 :N rank=-617 sem="N place"
    = しみ :N rank=-977 sem="N place"

capacity
  N  t=@sb.
    cf capacities t=@PL_N
    = 容量 :N sem="N attribute"
    = 能力 :N rank=-617 sem="N attribute"
    = 収容力 :N rank=-977 sem="N attribute"

package
  N  t=@sb.
    cf packages t=@PL_N
    = パッケージ :N sem="N artifact"
    = 包み :N rank=-617 sem="N artifact"
    = 小包 :N rank=-977 sem="N artifact"

relation
  N  t=@sb.
    cf relations t=@PL_N
    = 関係 :N sem="N relation"

wave
  N  t=@sb.
    cf waves t=@PL_N
    = 波 :N sem="N nat_phenom"

height
  N  t=@sb.
    cf heights t=@PL_N
    = 高さ :N sem="N attribute"
    = 身長 :N rank=-617 sem="N attribute"

aid
  N  t=@sb.
    cf aids t=@PL_N
    = 援助 :N sem="N act"
    = 助け :N rank=-617 sem="N act"

reaction
  N  t=@sb.
    cf reactions t=@PL_N
    = 反応 :N sem="N act"

stone
  N  t=@sb.
    cf stones t=@PL_N
    = 石 :N sem="N natural_object"

bottom
  N  t=@sb.
    cf bottoms t=@PL_N
    = 底 :N sem="N place"
    = 下 :N rank=-617 sem="N place"

mark
  N  t=@sb.
    cf marks t=@PL_N
    = 印 :N sem="N written_symbol"
    = 記号 :N rank=-617 sem="N written_symbol"
    = マーク :N rank=-977 sem="N written_symbol"

link
  N  t=@sb.
    cf links t=@PL_N
    = リンク :N sem="N relation"
    = つながり :N rank=-617 sem="N relation"

score
  N  t=@sb.
    cf scores t=@PL_N
    = 得点 :N sem="N quantity"
    = 点数 :N rank=-617 sem="N quantity"
    = スコア :N rank=-977 sem="N quantity"

circle
  N  t=@sb.
    cf circles t=@PL_N
    = 円 :N sem="N shape"
    = 輪 :N rank=-617 sem="N shape"
    = サークル :N rank=-977 sem="N shape"

platform
  N  t=@sb.
    cf platforms t=@PL_N
    = プラットフォーム :N sem="N artifact"
    = 台 :N rank=-617 sem="N artifact"
    = ホーム :N rank=-977 sem="N artifact"

safety
  N  t=@sb.
    cf safeties t=@PL_N
    = 安全 :N sem="N state"

engine
  N  t=@sb.
    cf engines t=@PL_N
    = エンジン :N sem="N artifact"

hill
  N  t=@sb.
    cf hills t=@PL_N
    = 丘 :N sem="N place"

faith
  N  t=@sb.
    cf faiths t=@PL_N
    = 信仰 :N sem="N cognition"
    = 信頼 :N rank=-617 sem="N cognition"

clock
  N  t=@sb.
    cf clocks t=@PL_N
    = 時計 :N sem="N artifact"

literature
  N  t=@sb.
    cf literatures t=@PL_N
    = 文学 :N sem="N communication"
    = 文献 :N rank=-617 sem="N communication"

balance
  N  t=@sb.
    cf balances t=@PL_N
    = バランス :N sem="N state"
    = 均衡 :N rank=-617 sem="N state"
    = 残高 :N rank=-977 sem="N state"

map
  N  t=@sb.
    cf maps t=@PL_N
    = 地図 :N sem="N document"

coffee
  N  t=@sb.
    cf coffees t=@PL_N
    = コーヒー :N sem="N food drink"

post
  N  t=@sb.
    cf posts t=@PL_N
    = 郵便 :N sem="N communication"
    = 投稿 :N rank=-617 sem="N communication"
    = 地位 :N rank=-977 sem="N communication"

appearance
  N  t=@sb.
    cf appearances t=@PL_N
    = 外見 :N sem="N attribute"
    = 出現 :N rank=-617 sem="N attribute"
    = 登場 :N rank=-977 sem="N attribute"

screen
  N  t=@sb.
    cf screens t=@PL_N
    = 画面 :N sem="N artifact"
    = スクリーン :N rank=-617 sem="N artifact"

danger
  N  t=@sb.
    cf dangers t=@PL_N
    = 危険 :N sem="N state"

guest
  N  t=@sb.
    cf guests t=@PL_N
    = 客 :N sem="N human"
    = ゲスト :N rank=-617 sem="N human"

sheet
  N  t=@sb.
    cf sheets t=@PL_N
    = シート :N sem="N artifact"
    = 一枚 :N rank=-617 sem="N artifact"
    = 敷布 :N rank=-977 sem="N artifact"

gas
  N  t=@sb.
    cf gas t=@PL_N
    = ガス :N sem="N substance"
    = 気体 :N rank=-617 sem="N substance"

river
  N  t=@sb.
    cf rivers t=@PL_N
    = 川 :N sem="N place"

track
  N  t=@sb.
    cf tracks t=@PL_N
    = 跡 :N sem="N place"
    = 線路 :N rank=-617 sem="N place"
    = トラック :N rank=-977 sem="N place"

advice
  N  t=@sb.
    = 助言 :N sem="N communication"
    = アドバイス :N rank=-617 sem="N communication"

king
  N  t=@sb.
    cf kings t=@PL_N
    = 王 :N sem="N human"

instrument
  N  t=@sb.
    cf instruments t=@PL_N
    = 楽器 :N sem="N artifact"
    = 器具 :N rank=-617 sem="N artifact"

association
  N  t=@sb.
    cf associations t=@PL_N
    = 協会 :N sem="N human_group"
    = 連想 :N rank=-617 sem="N human_group"
    = 関連 :N rank=-977 sem="N human_group"

measure
  N  t=@sb.
    cf measures t=@PL_N
    = 対策 :N sem="N act"
    = 措置 :N rank=-617 sem="N act"
    = 尺度 :N rank=-977 sem="N act"

total
  N  t=@sb.
    cf totals t=@PL_N
    = 合計 :N sem="N quantity"
    = 総計 :N rank=-617 sem="N quantity"

assistance
  N  t=@sb.
    = 援助 :N sem="N act"
    = 支援 :N rank=-617 sem="N act"

army
  N  t=@sb.
    cf armies t=@PL_N
    = 軍隊 :N sem="N human_group"
    = 陸軍 :N rank=-617 sem="N human_group"

schedule
  N  t=@sb.
    cf schedules t=@PL_N
    = 予定 :N sem="N time"
    = スケジュール :N rank=-617 sem="N time"
    = 日程 :N rank=-977 sem="N time"

proposal
  N  t=@sb.
    cf proposals t=@PL_N
    = 提案 :N sem="N communication"

fault
  N  t=@sb.
    cf faults t=@PL_N
    = 欠点 :N sem="N attribute"
    = 過失 :N rank=-617 sem="N attribute"
    = 責任 :N rank=-977 sem="N attribute"

button
  N  t=@sb.
    cf buttons t=@PL_N
    = ボタン :N sem="N artifact"

present
  N  t=@sb.
    cf presents t=@PL_N
    = プレゼント :N sem="N possession"
    = 現在 :N rank=-617 sem="N possession"
    = 贈り物 :N rank=-977 sem="N possession"

ear
  N  t=@sb.
    cf ears t=@PL_N
    = 耳 :N sem="N body_part"

duty
  N  t=@sb.
    cf duties t=@PL_N
    = 義務 :N sem="N act"
    = 職務 :N rank=-617 sem="N act"
    = 関税 :N rank=-977 sem="N act"

sky
  N  t=@sb.
    cf skies t=@PL_N
    = 空 :N sem="N place"

band
  N  t=@sb.
    cf bands t=@PL_N
    = バンド :N sem="N human_group"
    = 楽団 :N rank=-617 sem="N human_group"
    = 帯 :N rank=-977 sem="N human_group"

tradition
  N  t=@sb.
    cf traditions t=@PL_N
    = 伝統 :N sem="N cognition"

competition
  N  t=@sb.
    cf competitions t=@PL_N
    = 競争 :N sem="N event"
    = 競技 :N rank=-617 sem="N event"
    = 大会 :N rank=-977 sem="N event"

forest
  N  t=@sb.
    cf forests t=@PL_N
    = 森 :N sem="N place"
    = 森林 :N rank=-617 sem="N place"

capital
  N  t=@sb.
    cf capitals t=@PL_N
    = 首都 :N sem="N town"
    = 資本 :N rank=-617 sem="N town"
    = 大文字 :N rank=-977 sem="N town"

thanks
  N  t=@sb.
    = 感謝 :N sem="N communication"
    = お礼 :N rank=-617 sem="N communication"

enemy
  N  t=@sb.
    cf enemies t=@PL_N
    = 敵 :N sem="N human"

speech
  N  t=@sb.
    cf speeches t=@PL_N
    = 演説 :N sem="N communication"
    = スピーチ :N rank=-617 sem="N communication"
    = 話すこと :N rank=-977 sem="N communication"

painting
  N  t=@sb.
    cf paintings t=@PL_N
    = 絵 :N sem="N artifact"
    = 絵画 :N rank=-617 sem="N artifact"

battle
  N  t=@sb.
    cf battles t=@PL_N
    = 戦い :N sem="N event"
    = 戦闘 :N rank=-617 sem="N event"

wood
  N  t=@sb.
    cf woods t=@PL_N
    = 木材 :N sem="N substance"
    = 森 :N rank=-617 sem="N substance"
    = 木 :N rank=-977 sem="N substance"

touch
  N  t=@sb.
    cf touches t=@PL_N
    = 接触 :N sem="N act"
    = 感触 :N rank=-617 sem="N act"
    = 手触り :N rank=-977 sem="N act"

brain
  N  t=@sb.
    cf brains t=@PL_N
    = 脳 :N sem="N body_part"
    = 頭脳 :N rank=-617 sem="N body_part"

conclusion
  N  t=@sb.
    cf conclusions t=@PL_N
    = 結論 :N sem="N cognition"
    = 結末 :N rank=-617 sem="N cognition"

threat
  N  t=@sb.
    cf threats t=@PL_N
    = 脅威 :N sem="N communication"
    = 脅し :N rank=-617 sem="N communication"

bird
  N  t=@sb.
    cf birds t=@PL_N
    = 鳥 :N sem="N animal"

vision
  N  t=@sb.
    cf visions t=@PL_N
    = 視力 :N sem="N cognition"
    = 展望 :N rank=-617 sem="N cognition"
    = ビジョン :N rank=-977 sem="N cognition"

club
  N  t=@sb.
    cf clubs t=@PL_N
    = クラブ :N sem="N human_group"
    = 部 :N rank=-617 sem="N human_group"

flight
  N  t=@sb.
    cf flights t=@PL_N
    = 便 :N sem="N act"
    = 飛行 :N rank=-617 sem="N act"
    = フライト :N rank=-977 sem="N act"

investigation
  N  t=@sb.
    cf investigations t=@PL_N
    = 調査 :N sem="N act"
    = 捜査 :N rank=-617 sem="N act"

mail
  N  t=@sb.
    = 郵便 :N sem="N communication"
    = メール :N rank=-617 sem="N communication"

religion
  N  t=@sb.
    cf religions t=@PL_N
    = 宗教 :N sem="N cognition"

district
  N  t=@sb.
    cf districts t=@PL_N
    = 地区 :N sem="N area"
    = 地域 :N rank=-617 sem="N area"

county
  N  t=@sb.
    cf counties t=@PL_N
    = 郡 :N sem="N area"

kitchen
  N  t=@sb.
    cf kitchens t=@PL_N
    = 台所 :N sem="N building"
    = キッチン :N rank=-617 sem="N building"

surprise
  N  t=@sb.
    cf surprises t=@PL_N
    = 驚き :N sem="N feeling"

sector
  N  t=@sb.
    cf sectors t=@PL_N
    = 部門 :N sem="N area"
    = 分野 :N rank=-617 sem="N area"
    = セクター :N rank=-977 sem="N area"

traffic
  N  t=@sb.
    = 交通 :N sem="N act"
    = 通信量 :N rank=-617 sem="N act"
    = トラフィック :N rank=-977 sem="N act"

committee
  N  t=@sb.
    cf committees t=@PL_N
    = 委員会 :N sem="N human_group"

interface
  N  t=@sb.
    cf interfaces t=@PL_N
    = インターフェース :N sem="N system"

mission
  N  t=@sb.
    cf missions t=@PL_N
    = 任務 :N sem="N act"
    = 使命 :N rank=-617 sem="N act"
    = 使節団 :N rank=-977 sem="N act"

mouth
  N  t=@sb.
    cf mouths t=@PL_N
    = 口 :N sem="N body_part"

yard
  N  t=@sb.
    cf yards t=@PL_N
    = 庭 :N sem="N place"
    = ヤード :N rank=-617 sem="N place"

visit
  N  t=@sb.
    cf visits t=@PL_N
    = 訪問 :N sem="N act"
    = 見学 :N rank=-617 sem="N act"

neighbor
  N  t=@sb.
    cf neighbors t=@PL_N
    = 隣人 :N sem="N human"
    = 近所の人 :N rank=-617 sem="N human"

channel
  N  t=@sb.
    cf channels t=@PL_N
    = チャンネル :N sem="N communication"
    = 経路 :N rank=-617 sem="N communication"
    = 海峡 :N rank=-977 sem="N communication"

belief
  N  t=@sb.
    cf beliefs t=@PL_N
    = 信念 :N sem="N cognition"
    = 信じること :N rank=-617 sem="N cognition"

award
  N  t=@sb.
    cf awards t=@PL_N
    = 賞 :N sem="N possession"

citizen
  N  t=@sb.
    cf citizens t=@PL_N
    = 市民 :N sem="N human"
    = 国民 :N rank=-617 sem="N human"

train
  N  t=@sb.
    cf trains t=@PL_N
    = 電車 :N sem="N artifact vehicle"
    = 列車 :N rank=-617 sem="N artifact vehicle"

winter
  N  t=@sb.
    cf winters t=@PL_N
    = 冬 :N sem="N time"

bag
  N  t=@sb.
    cf bags t=@PL_N
    = かばん :N sem="N artifact"
    = 袋 :N rank=-617 sem="N artifact"
    = バッグ :N rank=-977 sem="N artifact"

topic
  N  t=@sb.
    cf topics t=@PL_N
    = 話題 :N sem="N cognition"
    = トピック :N rank=-617 sem="N cognition"

actor
  N  t=@sb.
    cf actors t=@PL_N
    = 俳優 :N sem="N human"

grade
  N  t=@sb.
    cf grades t=@PL_N
    = 成績 :N sem="N attribute"
    = 学年 :N rank=-617 sem="N attribute"
    = 等級 :N rank=-977 sem="N attribute"

index
  N  t=@sb.
    cf indices t=@PL_N
    = 索引 :N sem="N document"
    = 指数 :N rank=-617 sem="N document"
    = インデックス :N rank=-977 sem="N document"

accident
  N  t=@sb.
    cf accidents t=@PL_N
    = 事故 :N sem="N event"

ice
  N  t=@sb.
    cf ices t=@PL_N
    = 氷 :N sem="N substance"

whole
  N  t=@sb.
    cf wholes t=@PL_N
    = 全体 :N sem="N entity"

relief
  N  t=@sb.
    cf reliefs t=@PL_N
    = 安心 :N sem="N feeling"
    = 救済 :N rank=-617 sem="N feeling"

focus
  N  t=@sb.
    cf foci t=@PL_N
    = 焦点 :N sem="N cognition"
    = 重点 :N rank=-617 sem="N cognition"

afternoon
  N  t=@sb.
    cf afternoons t=@PL_N
    = 午後 :N sem="N time"

trust
  N  t=@sb.
    cf trusts t=@PL_N
    = 信頼 :N sem="N feeling"
    = 信用 :N rank=-617 sem="N feeling"

snow
  N  t=@sb.
    cf snows t=@PL_N
    = 雪 :N sem="N nat_phenom"
  VI01  t=@intr.
    cf snows t=@TRANS_3RD
    cf snowed t=@TRANS_PPL
    cf snowing t=@TRANS_GERUND
    = 雪が降る :VCr

lady
  N  t=@sb.
    cf ladies t=@PL_N
    = 女性 :N sem="N human"
    = 婦人 :N rank=-617 sem="N human"

dozen
  N  t=@sb.
    cf dozens t=@PL_N
    = ダース :N sem="N quantity"
    = 十二 :N rank=-617 sem="N quantity"

web
  N  t=@sb.
    cf webs t=@PL_N
    = ウェブ :N sem="N system"
    = クモの巣 :N rank=-617 sem="N system"

farm
  N  t=@sb.
    cf farms t=@PL_N
    = 農場 :N sem="N place"

commission
  N  t=@sb.
    cf commissions t=@PL_N
    = 委員会 :N sem="N human_group"
    = 手数料 :N rank=-617 sem="N human_group"
    = 委任 :N rank=-977 sem="N human_group"

fan
  N  t=@sb.
    cf fans t=@PL_N
    = ファン :N sem="N human"
    = 扇風機 :N rank=-617 sem="N human"

newspaper
  N  t=@sb.
    cf newspapers t=@PL_N
    = 新聞 :N sem="N document"

desk
  N  t=@sb.
    cf desks t=@PL_N
    = 机 :N sem="N artifact"

heat
  N  t=@sb.
    cf heats t=@PL_N
    = 熱 :N sem="N nat_phenom"
    = 暑さ :N rank=-617 sem="N nat_phenom"

captain
  N  t=@sb.
    cf captains t=@PL_N
    = キャプテン :N sem="N human"
    = 船長 :N rank=-617 sem="N human"
    = 主将 :N rank=-977 sem="N human"

murder
  N  t=@sb.
    cf murders t=@PL_N
    = 殺人 :N sem="N act"

sight
  N  t=@sb.
    cf sights t=@PL_N
    = 視力 :N sem="N act"
    = 光景 :N rank=-617 sem="N act"
    = 視界 :N rank=-977 sem="N act"

average
  N  t=@sb.
    cf averages t=@PL_N
    = 平均 :N sem="N quantity"

impression
  N  t=@sb.
    cf impressions t=@PL_N
    = 印象 :N sem="N cognition"

clothes
  N  t=@sb.
    = 服 :N sem="N artifact"
    = 衣服 :N rank=-617 sem="N artifact"

weather
  N  t=@sb.
    = 天気 :N sem="N nat_phenom"
    = 天候 :N rank=-617 sem="N nat_phenom"

conversation
  N  t=@sb.
    cf conversations t=@PL_N
    = 会話 :N sem="N communication"

neighborhood
  N  t=@sb.
    cf neighborhoods t=@PL_N
    = 近所 :N sem="N area"
    = 地域 :N rank=-617 sem="N area"

pleasure
  N  t=@sb.
    cf pleasures t=@PL_N
    = 喜び :N sem="N feeling"
    = 楽しみ :N rank=-617 sem="N feeling"

soul
  N  t=@sb.
    cf souls t=@PL_N
    = 魂 :N sem="N cognition"

atmosphere
  N  t=@sb.
    cf atmospheres t=@PL_N
    = 雰囲気 :N sem="N state"
    = 大気 :N rank=-617 sem="N state"

tv
  N  t=@sb.
    cf tvs t=@PL_N
    = テレビ :N sem="N artifact"

labor
  N  t=@sb.
    cf labors t=@PL_N
    = 労働 :N sem="N act"

partner
  N  t=@sb.
    cf partners t=@PL_N
    = パートナー :N sem="N human"
    = 相手 :N rank=-617 sem="N human"
    = 提携先 :N rank=-977 sem="N human"

default
  N  t=@sb.
    cf defaults t=@PL_N
    = 既定値 :N sem="N cognition"
    = デフォルト :N rank=-617 sem="N cognition"
    = 初期設定 :N rank=-977 sem="N cognition"

hotel
  N  t=@sb.
    cf hotels t=@PL_N
    = ホテル :N sem="N building"

flower
  N  t=@sb.
    cf flowers t=@PL_N
    = 花 :N sem="N plant"

achievement
  N  t=@sb.
    cf achievements t=@PL_N
    = 業績 :N sem="N act"
    = 達成 :N rank=-617 sem="N act"

marriage
  N  t=@sb.
    cf marriages t=@PL_N
    = 結婚 :N sem="N event"

island
  N  t=@sb.
    cf islands t=@PL_N
    = 島 :N sem="N place"

# "good" is a noun only in set phrases (for good, the common good): after a verb it is the
# adjective (smells good, sounds good).
good
  N  t=@sb. p=0.01
    = 善 :N sem="N attribute"

goods
  N  t=@sb.
    = 商品 :N sem="N artifact"
    = 品物 :N rank=-617 sem="N artifact"

village
  N  t=@sb.
    cf villages t=@PL_N
    = 村 :N sem="N town"

crowd
  N  t=@sb.
    cf crowds t=@PL_N
    = 群衆 :N sem="N human_group"
    = 人混み :N rank=-617 sem="N human_group"

congress
  N  t=@sb.
    cf congresses t=@PL_N
    = 議会 :N sem="N human_group"
    = 会議 :N rank=-617 sem="N human_group"

speaker
  N  t=@sb.
    cf speakers t=@PL_N
    = 話し手 :N sem="N human"
    = 講演者 :N rank=-617 sem="N human"
    = スピーカー :N rank=-977 sem="N human"

trend
  N  t=@sb.
    cf trends t=@PL_N
    = 傾向 :N sem="N process"
    = 流行 :N rank=-617 sem="N process"
    = トレンド :N rank=-977 sem="N process"

mountain
  N  t=@sb.
    cf mountains t=@PL_N
    = 山 :N sem="N place"

apartment
  N  t=@sb.
    cf apartments t=@PL_N
    = アパート :N sem="N building"
    = マンション :N rank=-617 sem="N building"

species
  N  t=@sb.
    = 種 :N sem="N collection"

dinner
  N  t=@sb.
    cf dinners t=@PL_N
    = 夕食 :N sem="N food"
    = ディナー :N rank=-617 sem="N food"

rain
  N  t=@sb.
    cf rains t=@PL_N
    = 雨 :N sem="N nat_phenom"
  VI01  t=@intr.
    cf rains t=@TRANS_3RD
    cf rained t=@TRANS_PPL
    cf raining t=@TRANS_GERUND
    = 雨が降る :VCr

hero
  N  t=@sb.
    cf heroes t=@PL_N
    = 英雄 :N sem="N human"
    = ヒーロー :N rank=-617 sem="N human"
    = 主人公 :N rank=-977 sem="N human"

waste
  N  t=@sb.
    cf wastes t=@PL_N
    = 無駄 :N sem="N substance"
    = 廃棄物 :N rank=-617 sem="N substance"
    = ごみ :N rank=-977 sem="N substance"

farmer
  N  t=@sb.
    cf farmers t=@PL_N
    = 農家 :N sem="N human"
    = 農民 :N rank=-617 sem="N human"

smile
  N  t=@sb.
    cf smiles t=@PL_N
    = 笑顔 :N sem="N act"
    = 微笑み :N rank=-617 sem="N act"

review
  N  t=@sb.
    cf reviews t=@PL_N
    = 見直し :N sem="N act"
    = 批評 :N rank=-617 sem="N act"
    = レビュー :N rank=-977 sem="N act"

struggle
  N  t=@sb.
    cf struggles t=@PL_N
    = 闘争 :N sem="N act"
    = 苦闘 :N rank=-617 sem="N act"

secretary
  N  t=@sb.
    cf secretaries t=@PL_N
    = 秘書 :N sem="N human"
    = 長官 :N rank=-617 sem="N human"

shoe
  N  t=@sb.
    cf shoes t=@PL_N
    = 靴 :N sem="N artifact"

magazine
  N  t=@sb.
    cf magazines t=@PL_N
    = 雑誌 :N sem="N document"

garden
  N  t=@sb.
    cf gardens t=@PL_N
    = 庭 :N sem="N place"
    = 庭園 :N rank=-617 sem="N place"

wish
  N  t=@sb.
    cf wishes t=@PL_N
    = 願い :N sem="N feeling"
    = 望み :N rank=-617 sem="N feeling"

vacation
  N  t=@sb.
    cf vacations t=@PL_N
    = 休暇 :N sem="N time"
    = 休み :N rank=-617 sem="N time"

bedroom
  N  t=@sb.
    cf bedrooms t=@PL_N
    = 寝室 :N sem="N building"

weekend
  N  t=@sb.
    cf weekends t=@PL_N
    = 週末 :N sem="N time"

vote
  N  t=@sb.
    cf votes t=@PL_N
    = 投票 :N sem="N act"
    = 票 :N rank=-617 sem="N act"

investment
  N  t=@sb.
    cf investments t=@PL_N
    = 投資 :N sem="N act"

meal
  N  t=@sb.
    cf meals t=@PL_N
    = 食事 :N sem="N food"

coast
  N  t=@sb.
    cf coasts t=@PL_N
    = 海岸 :N sem="N place"
    = 沿岸 :N rank=-617 sem="N place"

coach
  N  t=@sb.
    cf coaches t=@PL_N
    = コーチ :N sem="N human"
    = 監督 :N rank=-617 sem="N human"

truck
  N  t=@sb.
    cf trucks t=@PL_N
    = トラック :N sem="N artifact vehicle"

survey
  N  t=@sb.
    cf surveys t=@PL_N
    = 調査 :N sem="N act"
    = アンケート :N rank=-617 sem="N act"

fruit
  N  t=@sb.
    cf fruits t=@PL_N
    = 果物 :N sem="N food"
    = 果実 :N rank=-617 sem="N food"

dress
  N  t=@sb.
    cf dresses t=@PL_N
    = ドレス :N sem="N artifact"
    = 服 :N rank=-617 sem="N artifact"

menu
  N  t=@sb.
    cf menus t=@PL_N
    = メニュー :N sem="N communication"

violence
  N  t=@sb.
    cf violences t=@PL_N
    = 暴力 :N sem="N act"

lesson
  N  t=@sb.
    cf lessons t=@PL_N
    = 授業 :N sem="N act"
    = レッスン :N rank=-617 sem="N act"
    = 教訓 :N rank=-977 sem="N act"

crisis
  N  t=@sb.
    cf crises t=@PL_N
    = 危機 :N sem="N state"

breakfast
  N  t=@sb.
    cf breakfasts t=@PL_N
    = 朝食 :N sem="N food"
    = 朝ご飯 :N rank=-617 sem="N food"

guide
  N  t=@sb.
    cf guides t=@PL_N
    = 案内 :N sem="N human"
    = ガイド :N rank=-617 sem="N human"
    = 指針 :N rank=-977 sem="N human"

bus
  N  t=@sb.
    cf buses t=@PL_N
    cf busses t=@PL_N
    = バス :N sem="N artifact vehicle"

video
  N  t=@sb.
    cf videos t=@PL_N
    = ビデオ :N sem="N communication"
    = 動画 :N rank=-617 sem="N communication"

server
  N  t=@sb.
    cf servers t=@PL_N
    = サーバー :N sem="N artifact"

cancer
  N  t=@sb.
    cf cancers t=@PL_N
    = がん :N sem="N state"

boat
  N  t=@sb.
    cf boats t=@PL_N
    = ボート :N sem="N artifact vehicle"
    = 船 :N rank=-617 sem="N artifact vehicle"

gift
  N  t=@sb.
    cf gifts t=@PL_N
    = 贈り物 :N sem="N possession"
    = 才能 :N rank=-617 sem="N possession"
    = ギフト :N rank=-977 sem="N possession"

shock
  N  t=@sb.
    cf shocks t=@PL_N
    = 衝撃 :N sem="N feeling"
    = ショック :N rank=-617 sem="N feeling"

lunch
  N  t=@sb.
    cf lunches t=@PL_N
    = 昼食 :N sem="N food"
    = 昼ご飯 :N rank=-617 sem="N food"
    = ランチ :N rank=-977 sem="N food"

victim
  N  t=@sb.
    cf victims t=@PL_N
    = 被害者 :N sem="N human"
    = 犠牲者 :N rank=-617 sem="N human"

boss
  N  t=@sb.
    cf bosses t=@PL_N
    = 上司 :N sem="N human"
    = ボス :N rank=-617 sem="N human"

medicine
  N  t=@sb.
    cf medicines t=@PL_N
    = 薬 :N sem="N substance"
    = 医学 :N rank=-617 sem="N substance"

football
  N  t=@sb.
    cf footballs t=@PL_N
    = サッカー :N sem="N act game"
    = フットボール :N rank=-617 sem="N act game"

shop
  N  t=@sb.
    cf shops t=@PL_N
    = 店 :N sem="N building"

minister
  N  t=@sb.
    cf ministers t=@PL_N
    = 大臣 :N sem="N human"
    = 牧師 :N rank=-617 sem="N human"

budget
  N  t=@sb.
    cf budgets t=@PL_N
    = 予算 :N sem="N possession"

database
  N  t=@sb.
    cf databases t=@PL_N
    = データベース :N sem="N system"

restaurant
  N  t=@sb.
    cf restaurants t=@PL_N
    = レストラン :N sem="N building"

scientist
  N  t=@sb.
    cf scientists t=@PL_N
    = 科学者 :N sem="N human"

debt
  N  t=@sb.
    cf debts t=@PL_N
    = 借金 :N sem="N possession"
    = 負債 :N rank=-617 sem="N possession"

chief
  N  t=@sb.
    cf chiefs t=@PL_N
    = 長 :N sem="N human"
    = 主任 :N rank=-617 sem="N human"
    = チーフ :N rank=-977 sem="N human"

tour
  N  t=@sb.
    cf tours t=@PL_N
    = 旅行 :N sem="N act"
    = ツアー :N rank=-617 sem="N act"
    = 見学 :N rank=-977 sem="N act"

website
  N  t=@sb.
    cf websites t=@PL_N
    = ウェブサイト :N sem="N system"

dr
  N  t=@sb.
    cf drs t=@PL_N
    = 博士 :N sem="N human"
    = 先生 :N rank=-617 sem="N human"
    = 医師 :N rank=-977 sem="N human"

# "now" is a noun only after a preposition (by now, until now, for now), and then it is 今; after
# a verb it is the adverb (what are you doing now).
now
  N  t=@sb. p=0.01
    = 今 :N sem="N time"

tonight
  DEIC
    = 今夜 :N sem="N time"
  N  t=@sb. p=0.01
    = 今夜 :N sem="N time"

nurse
  N  t=@sb.
    cf nurses t=@PL_N
    = 看護師 :N sem="N human"

prison
  N  t=@sb.
    cf prisons t=@PL_N
    = 刑務所 :N sem="N building"

lake
  N  t=@sb.
    cf lakes t=@PL_N
    = 湖 :N sem="N place"

smoke
  N  t=@sb.
    cf smokes t=@PL_N
    = 煙 :N sem="N substance"

theme
  N  t=@sb.
    cf themes t=@PL_N
    = テーマ :N sem="N cognition"
    = 主題 :N rank=-617 sem="N cognition"

reply
  N  t=@sb.
    cf replies t=@PL_N
    = 返事 :N sem="N communication"
    = 返信 :N rank=-617 sem="N communication"
    = 回答 :N rank=-977 sem="N communication"

pocket
  N  t=@sb.
    cf pockets t=@PL_N
    = ポケット :N sem="N artifact"

roof
  N  t=@sb.
    cf roofs t=@PL_N
    = 屋根 :N sem="N artifact"

bridge
  N  t=@sb.
    cf bridges t=@PL_N
    = 橋 :N sem="N artifact"

switch
  N  t=@sb.
    cf switches t=@PL_N
    = スイッチ :N sem="N artifact"
    = 切り替え :N rank=-617 sem="N artifact"

worry
  N  t=@sb.
    cf worries t=@PL_N
    = 心配 :N sem="N feeling"

emergency
  N  t=@sb.
    cf emergencies t=@PL_N
    = 緊急事態 :N sem="N state"
    = 非常時 :N rank=-617 sem="N state"

plate
  N  t=@sb.
    cf plates t=@PL_N
    = 皿 :N sem="N artifact"
    = 板 :N rank=-617 sem="N artifact"

estate
  N  t=@sb.
    cf estates t=@PL_N
    = 地所 :N sem="N possession"
    = 不動産 :N rank=-617 sem="N possession"
    = 財産 :N rank=-977 sem="N possession"

feedback
  N  t=@sb.
    = フィードバック :N sem="N communication"
    = 意見 :N rank=-617 sem="N communication"

poem
  N  t=@sb.
    cf poems t=@PL_N
    = 詩 :N sem="N communication"

singer
  N  t=@sb.
    cf singers t=@PL_N
    = 歌手 :N sem="N human"

password
  N  t=@sb.
    cf passwords t=@PL_N
    = パスワード :N sem="N written_symbol"

airport
  N  t=@sb.
    cf airports t=@PL_N
    = 空港 :N sem="N building"

uncle
  N  t=@sb.
    cf uncles t=@PL_N
    = おじ :N sem="N human kin"
    = 叔父 :N rank=-617 sem="N human kin"

fuel
  N  t=@sb.
    cf fuels t=@PL_N
    = 燃料 :N sem="N substance"

study
  N  t=@sb.
    cf studies t=@PL_N
    = 研究 :N sem="N act"
    = 勉強 :N rank=-617 sem="N act"
    = 学習 :N rank=-977 sem="N act"

show
  N  t=@sb.
    cf shows t=@PL_N
    = 番組 :N sem="N event"
    = ショー :N rank=-617 sem="N event"
    = 展示 :N rank=-977 sem="N event"

need
  N  t=@sb.
    cf needs t=@PL_N
    = 必要 :N sem="N state"
    = ニーズ :N rank=-617 sem="N state"
    = 需要 :N rank=-977 sem="N state"

look
  N  t=@sb.
    cf looks t=@PL_N
    = 見ること :N sem="N act"
    = 表情 :N rank=-617 sem="N act"
    = 外見 :N rank=-977 sem="N act"

deal
  N  t=@sb.
    cf deals t=@PL_N
    = 取引 :N sem="N act"
    = 契約 :N rank=-617 sem="N act"
    = 量 :N rank=-977 sem="N act"

set
  N  t=@sb.
    cf sets t=@PL_N
    = セット :N sem="N collection"
    = 一式 :N rank=-617 sem="N collection"
    = 組 :N rank=-977 sem="N collection"

help
  N  t=@sb.
    cf helps t=@PL_N
    = 助け :N sem="N act"
    = 援助 :N rank=-617 sem="N act"
    = 手伝い :N rank=-977 sem="N act"

check
  N  t=@sb.
    cf checks t=@PL_N
    = 確認 :N sem="N act"
    = 点検 :N rank=-617 sem="N act"
    = 小切手 :N rank=-977 sem="N act"

run
  N  t=@sb.
    cf runs t=@PL_N
    = 走ること :N sem="N act"
    = 実行 :N rank=-617 sem="N act"
    = 連続 :N rank=-977 sem="N act"

lead
  N  t=@sb.
    cf leads t=@PL_N
    = 先頭 :N sem="N act"
    = リード :N rank=-617 sem="N act"
    = 鉛 :N rank=-977 sem="N act"

drive
  N  t=@sb.
    cf drives t=@PL_N
    = ドライブ :N sem="N act"
    = 運転 :N rank=-617 sem="N act"
    = ドライブ装置 :N rank=-977 sem="N act"

wind
  N  t=@sb.
    cf winds t=@PL_N
    = 風 :N sem="N nat_phenom"

hit
  N  t=@sb.
    cf hits t=@PL_N
    = ヒット :N sem="N act"
    = 打撃 :N rank=-617 sem="N act"
    = 当たり :N rank=-977 sem="N act"

display
  N  t=@sb.
    cf displays t=@PL_N
    = 表示 :N sem="N artifact"
    = ディスプレイ :N rank=-617 sem="N artifact"
    = 展示 :N rank=-977 sem="N artifact"

match
  N  t=@sb.
    cf matches t=@PL_N
    = 試合 :N sem="N event"
    = マッチ :N rank=-617 sem="N event"
    = 匹敵するもの :N rank=-977 sem="N event"

stop
  N  t=@sb.
    cf stops t=@PL_N
    = 停止 :N sem="N act"
    = 停留所 :N rank=-617 sem="N act"
    = 中止 :N rank=-977 sem="N act"

fight
  N  t=@sb.
    cf fights t=@PL_N
    = 戦い :N sem="N act"
    = けんか :N rank=-617 sem="N act"
    = 闘争 :N rank=-977 sem="N act"

ring
  N  t=@sb.
    cf rings t=@PL_N
    = 指輪 :N sem="N artifact"
    = 輪 :N rank=-617 sem="N artifact"
    = リング :N rank=-977 sem="N artifact"

drink
  N  t=@sb.
    cf drinks t=@PL_N
    = 飲み物 :N sem="N food"
    = 飲酒 :N rank=-617 sem="N food"

cold
  N  t=@sb.
    cf colds t=@PL_N
    = 風邪 :N sem="N state"
    = 寒さ :N rank=-617 sem="N state"

outside
  N  t=@sb.
    cf outsides t=@PL_N
    = 外側 :N sem="N place"
    = 外部 :N rank=-617 sem="N place"
    = 外 :N rank=-977 sem="N place"

while
  N  t=@sb.
    cf whiles t=@PL_N
    = しばらく :N sem="N time"
    = 間 :N rank=-617 sem="N time"

bread
  N  t=@sb.
    cf breads t=@PL_N
    = パン :N sem="N food"

rice
  N  t=@sb.
    = ご飯 :N sem="N food"
    = 米 :N rank=-617 sem="N food"

egg
  N  t=@sb.
    cf eggs t=@PL_N
    = 卵 :N sem="N food"

milk
  N  t=@sb.
    = 牛乳 :N sem="N food drink"
    = ミルク :N rank=-617 sem="N food drink"

beer
  N  t=@sb.
    cf beers t=@PL_N
    = ビール :N sem="N food drink"

wine
  N  t=@sb.
    cf wines t=@PL_N
    = ワイン :N sem="N food drink"

juice
  N  t=@sb.
    cf juices t=@PL_N
    = ジュース :N sem="N food drink"

sugar
  N  t=@sb.
    cf sugars t=@PL_N
    = 砂糖 :N sem="N food"

salt
  N  t=@sb.
    cf salts t=@PL_N
    = 塩 :N sem="N substance"

meat
  N  t=@sb.
    cf meats t=@PL_N
    = 肉 :N sem="N food"

vegetable
  N  t=@sb.
    cf vegetables t=@PL_N
    = 野菜 :N sem="N food"

cake
  N  t=@sb.
    cf cakes t=@PL_N
    = ケーキ :N sem="N food"

sandwich
  N  t=@sb.
    cf sandwiches t=@PL_N
    = サンドイッチ :N sem="N food"

soup
  N  t=@sb.
    cf soups t=@PL_N
    = スープ :N sem="N food"

chicken
  N  t=@sb.
    cf chickens t=@PL_N
    = 鶏肉 :N sem="N food"
    = 鶏 :N rank=-617 sem="N food"
    = チキン :N rank=-977 sem="N food"

beef
  N  t=@sb.
    cf beeves t=@PL_N
    = 牛肉 :N sem="N food"

pork
  N  t=@sb.
    cf porks t=@PL_N
    = 豚肉 :N sem="N food"

potato
  N  t=@sb.
    cf potatoes t=@PL_N
    = じゃがいも :N sem="N food"

tomato
  N  t=@sb.
    cf tomatoes t=@PL_N
    = トマト :N sem="N food"

orange
  N  t=@sb.
    cf oranges t=@PL_N
    = オレンジ :N sem="N food"

banana
  N  t=@sb.
    cf bananas t=@PL_N
    = バナナ :N sem="N food"

cheese
  N  t=@sb.
    cf cheeses t=@PL_N
    = チーズ :N sem="N food"

butter
  N  t=@sb.
    cf butters t=@PL_N
    = バター :N sem="N food"

chocolate
  N  t=@sb.
    cf chocolates t=@PL_N
    = チョコレート :N sem="N food"

umbrella
  N  t=@sb.
    cf umbrellas t=@PL_N
    = 傘 :N sem="N artifact"

pen
  N  t=@sb.
    cf pens t=@PL_N
    = ペン :N sem="N artifact"

pencil
  N  t=@sb.
    cf pencils t=@PL_N
    = 鉛筆 :N sem="N artifact"

notebook
  N  t=@sb.
    cf notebooks t=@PL_N
    = ノート :N sem="N artifact"
    = ノートパソコン :N rank=-617 sem="N artifact"

dictionary
  N  t=@sb.
    cf dictionaries t=@PL_N
    = 辞書 :N sem="N book"

stamp
  N  t=@sb.
    cf stamps t=@PL_N
    = 切手 :N sem="N artifact"
    = スタンプ :N rank=-617 sem="N artifact"

envelope
  N  t=@sb.
    cf envelopes t=@PL_N
    = 封筒 :N sem="N artifact"

ticket
  N  t=@sb.
    cf tickets t=@PL_N
    = 切符 :N sem="N document"
    = チケット :N rank=-617 sem="N document"
    = 券 :N rank=-977 sem="N document"

museum
  N  t=@sb.
    cf museums t=@PL_N
    = 博物館 :N sem="N building"
    = 美術館 :N rank=-617 sem="N building"

park
  N  t=@sb.
    cf parks t=@PL_N
    = 公園 :N sem="N place"

bookstore
  N  t=@sb.
    cf bookstores t=@PL_N
    = 書店 :N sem="N building"
    = 本屋 :N rank=-617 sem="N building"

supermarket
  N  t=@sb.
    cf supermarkets t=@PL_N
    = スーパー :N sem="N building"
    = スーパーマーケット :N rank=-617 sem="N building"

bathroom
  N  t=@sb.
    cf bathrooms t=@PL_N
    = 浴室 :N sem="N building"
    = トイレ :N rank=-617 sem="N building"

toilet
  N  t=@sb.
    cf toilets t=@PL_N
    = トイレ :N sem="N artifact"

shower
  N  t=@sb.
    cf showers t=@PL_N
    = シャワー :N sem="N artifact"

bath
  N  t=@sb.
    cf baths t=@PL_N
    = 風呂 :N sem="N artifact"
    = 入浴 :N rank=-617 sem="N artifact"

towel
  N  t=@sb.
    cf towels t=@PL_N
    = タオル :N sem="N artifact"

soap
  N  t=@sb.
    cf soaps t=@PL_N
    = 石けん :N sem="N substance"

mirror
  N  t=@sb.
    cf mirrors t=@PL_N
    = 鏡 :N sem="N artifact"

clothing
  N  t=@sb.
    = 衣類 :N sem="N artifact"
    = 衣服 :N rank=-617 sem="N artifact"

shirt
  N  t=@sb.
    cf shirts t=@PL_N
    = シャツ :N sem="N artifact"

skirt
  N  t=@sb.
    cf skirts t=@PL_N
    = スカート :N sem="N artifact"

coat
  N  t=@sb.
    cf coats t=@PL_N
    = コート :N sem="N artifact"
    = 上着 :N rank=-617 sem="N artifact"

jacket
  N  t=@sb.
    cf jackets t=@PL_N
    = ジャケット :N sem="N artifact"
    = 上着 :N rank=-617 sem="N artifact"

hat
  N  t=@sb.
    cf hats t=@PL_N
    = 帽子 :N sem="N artifact"

sock
  N  t=@sb.
    cf socks t=@PL_N
    = 靴下 :N sem="N artifact"

glove
  N  t=@sb.
    cf gloves t=@PL_N
    = 手袋 :N sem="N artifact"

bicycle
  N  t=@sb.
    cf bicycles t=@PL_N
    = 自転車 :N sem="N artifact vehicle"

bike
  N  t=@sb.
    cf bikes t=@PL_N
    = 自転車 :N sem="N artifact vehicle"
    = バイク :N rank=-617 sem="N artifact vehicle"

taxi
  N  t=@sb.
    cf taxies t=@PL_N
    = タクシー :N sem="N artifact vehicle"

subway
  N  t=@sb.
    cf subways t=@PL_N
    = 地下鉄 :N sem="N artifact vehicle"

airplane
  N  t=@sb.
    cf airplanes t=@PL_N
    = 飛行機 :N sem="N artifact vehicle"

cousin
  N  t=@sb.
    cf cousins t=@PL_N
    = いとこ :N sem="N human kin"

aunt
  N  t=@sb.
    cf aunts t=@PL_N
    = おば :N sem="N human kin"
    = 叔母 :N rank=-617 sem="N human kin"

grandfather
  N  t=@sb.
    cf grandfathers t=@PL_N
    = 祖父 :N sem="N human kin"
    = おじいさん :N rank=-617 sem="N human kin"

grandmother
  N  t=@sb.
    cf grandmothers t=@PL_N
    = 祖母 :N sem="N human kin"
    = おばあさん :N rank=-617 sem="N human kin"

nephew
  N  t=@sb.
    cf nephews t=@PL_N
    = 甥 :N sem="N human kin"

niece
  N  t=@sb.
    cf nieces t=@PL_N
    = 姪 :N sem="N human kin"

engineer
  N  t=@sb.
    cf engineers t=@PL_N
    = 技術者 :N sem="N human"
    = エンジニア :N rank=-617 sem="N human"

programmer
  N  t=@sb.
    cf programmers t=@PL_N
    = プログラマー :N sem="N human"

developer
  N  t=@sb.
    cf developers t=@PL_N
    = 開発者 :N sem="N human"

administrator
  N  t=@sb.
    cf administrators t=@PL_N
    = 管理者 :N sem="N human"

employee
  N  t=@sb.
    cf employees t=@PL_N
    = 従業員 :N sem="N human"
    = 社員 :N rank=-617 sem="N human"

colleague
  N  t=@sb.
    cf colleagues t=@PL_N
    = 同僚 :N sem="N human"

classmate
  N  t=@sb.
    cf classmates t=@PL_N
    = 同級生 :N sem="N human"

tooth
  N  t=@sb.
    cf teeth t=@PL_N
    = 歯 :N sem="N body_part"

nose
  N  t=@sb.
    cf noses t=@PL_N
    = 鼻 :N sem="N body_part"

neck
  N  t=@sb.
    cf necks t=@PL_N
    = 首 :N sem="N body_part"

stomach
  N  t=@sb.
    cf stomaches t=@PL_N
    = 胃 :N sem="N body_part"
    = 腹 :N rank=-617 sem="N body_part"

knee
  N  t=@sb.
    cf knees t=@PL_N
    = 膝 :N sem="N body_part"

toe
  N  t=@sb.
    cf toes t=@PL_N
    = 足の指 :N sem="N body_part"
    = つま先 :N rank=-617 sem="N body_part"

skin
  N  t=@sb.
    cf skins t=@PL_N
    = 肌 :N sem="N body_part"
    = 皮膚 :N rank=-617 sem="N body_part"
    = 皮 :N rank=-977 sem="N body_part"

bone
  N  t=@sb.
    cf bones t=@PL_N
    = 骨 :N sem="N body_part"

evening
  N  t=@sb.
    cf evenings t=@PL_N
    = 夕方 :N sem="N time"
    = 晩 :N rank=-617 sem="N time"

noon
  N  t=@sb.
    cf noons t=@PL_N
    = 正午 :N sem="N time"
    = 昼 :N rank=-617 sem="N time"

midnight
  N  t=@sb.
    cf midnights t=@PL_N
    = 真夜中 :N sem="N time"
    = 午前零時 :N rank=-617 sem="N time"

autumn
  N  t=@sb.
    cf autumns t=@PL_N
    = 秋 :N sem="N time"

holiday
  N  t=@sb.
    cf holidays t=@PL_N
    = 休日 :N sem="N time"
    = 祝日 :N rank=-617 sem="N time"
    = 休暇 :N rank=-977 sem="N time"

birthday
  N  t=@sb.
    cf birthdays t=@PL_N
    = 誕生日 :N sem="N time"

calendar
  N  t=@sb.
    cf calendars t=@PL_N
    = カレンダー :N sem="N document"
    = 暦 :N rank=-617 sem="N document"

cloud
  N  t=@sb.
    cf clouds t=@PL_N
    = 雲 :N sem="N nat_phenom"
    = クラウド :N rank=-617 sem="N nat_phenom"

moon
  N  t=@sb.
    cf moons t=@PL_N
    = 月 :N sem="N natural_object"

sand
  N  t=@sb.
    cf sands t=@PL_N
    = 砂 :N sem="N substance"

leaf
  N  t=@sb.
    cf leaves t=@PL_N
    = 葉 :N sem="N plant"

grass
  N  t=@sb.
    cf grasses t=@PL_N
    = 草 :N sem="N plant"
    = 芝生 :N rank=-617 sem="N plant"

rose
  N  t=@sb.
    cf roses t=@PL_N
    = バラ :N sem="N plant"

insect
  N  t=@sb.
    cf insects t=@PL_N
    = 昆虫 :N sem="N animal"
    = 虫 :N rank=-617 sem="N animal"

cow
  N  t=@sb.
    cf cows t=@PL_N
    = 牛 :N sem="N animal"

pig
  N  t=@sb.
    cf pigs t=@PL_N
    = 豚 :N sem="N animal"

sheep
  N  t=@sb.
    cf sheep t=@PL_N
    = 羊 :N sem="N animal"

mouse
  N  t=@sb.
    cf mice t=@PL_N
    = ネズミ :N sem="N animal"
    = マウス :N rank=-617 sem="N animal"

rabbit
  N  t=@sb.
    cf rabbits t=@PL_N
    = ウサギ :N sem="N animal"

monkey
  N  t=@sb.
    cf monkeys t=@PL_N
    = 猿 :N sem="N animal"

keyboard
  N  t=@sb.
    cf keyboards t=@PL_N
    = キーボード :N sem="N artifact"

printer
  N  t=@sb.
    cf printers t=@PL_N
    = プリンター :N sem="N artifact"

laptop
  N  t=@sb.
    cf laptops t=@PL_N
    = ノートパソコン :N sem="N artifact"

smartphone
  N  t=@sb.
    cf smartphones t=@PL_N
    = スマートフォン :N sem="N artifact"
    = スマホ :N rank=-617 sem="N artifact"

folder
  N  t=@sb.
    cf folders t=@PL_N
    = フォルダー :N sem="N software"

browser
  N  t=@sb.
    cf browsers t=@PL_N
    = ブラウザー :N sem="N software"

configuration
  N  t=@sb.
    cf configurations t=@PL_N
    = 設定 :N sem="N software"
    = 構成 :N rank=-617 sem="N software"

setting
  N  t=@sb.
    cf settings t=@PL_N
    = 設定 :N sem="N software"
    = 環境 :N rank=-617 sem="N software"
    = 舞台 :N rank=-977 sem="N software"

parameter
  N  t=@sb.
    cf parameters t=@PL_N
    = パラメーター :N sem="N cognition"
    = 引数 :N rank=-617 sem="N cognition"

variable
  N  t=@sb.
    cf variables t=@PL_N
    = 変数 :N sem="N cognition"

bug
  N  t=@sb.
    cf bugs t=@PL_N
    = バグ :N sem="N event"
    = 虫 :N rank=-617 sem="N event"

installation
  N  t=@sb.
    cf installations t=@PL_N
    = インストール :N sem="N act"
    = 設置 :N rank=-617 sem="N act"

backup
  N  t=@sb.
    cf backups t=@PL_N
    = バックアップ :N sem="N act"

address
  N  t=@sb.
    cf addresses t=@PL_N
    = 住所 :N sem="N communication"
    = アドレス :N rank=-617 sem="N communication"
    = 演説 :N rank=-977 sem="N communication"

homework
  N  t=@sb.
    = 宿題 :N sem="N act"

exam
  N  t=@sb.
    cf exams t=@PL_N
    = 試験 :N sem="N act"

grammar
  N  t=@sb.
    = 文法 :N sem="N cognition"

vocabulary
  N  t=@sb.
    cf vocabularies t=@PL_N
    = 語彙 :N sem="N cognition"

novel
  N  t=@sb.
    cf novels t=@PL_N
    = 小説 :N sem="N book"

poetry
  N  t=@sb.
    = 詩 :N sem="N communication"

photo
  N  t=@sb.
    cf photos t=@PL_N
    = 写真 :N sem="N communication"

salary
  N  t=@sb.
    cf salaries t=@PL_N
    = 給料 :N sem="N possession"

tip
  N  t=@sb.
    cf tips t=@PL_N
    = チップ :N sem="N possession"
    = ヒント :N rank=-617 sem="N possession"
    = 先端 :N rank=-977 sem="N possession"

coin
  N  t=@sb.
    cf coins t=@PL_N
    = 硬貨 :N sem="N possession"
    = コイン :N rank=-617 sem="N possession"

wallet
  N  t=@sb.
    cf wallets t=@PL_N
    = 財布 :N sem="N artifact"

visitor
  N  t=@sb.
    cf visitors t=@PL_N
    = 訪問者 :N sem="N human"
    = 来客 :N rank=-617 sem="N human"

tourist
  N  t=@sb.
    cf tourists t=@PL_N
    = 観光客 :N sem="N human"

passenger
  N  t=@sb.
    cf passengers t=@PL_N
    = 乗客 :N sem="N human"

pilot
  N  t=@sb.
    cf pilots t=@PL_N
    = パイロット :N sem="N human"
    = 操縦士 :N rank=-617 sem="N human"

chef
  N  t=@sb.
    cf chefs t=@PL_N
    = シェフ :N sem="N human"
    = 料理人 :N rank=-617 sem="N human"

waiter
  N  t=@sb.
    cf waiters t=@PL_N
    = ウェーター :N sem="N human"
    = 給仕 :N rank=-617 sem="N human"

grandson
  N  t=@sb.
    cf grandsons t=@PL_N
    = 孫 :N sem="N human kin"

friendship
  N  t=@sb.
    cf friendships t=@PL_N
    = 友情 :N sem="N feeling"

happiness
  N  t=@sb.
    cf happinesses t=@PL_N
    = 幸福 :N sem="N feeling"
    = 幸せ :N rank=-617 sem="N feeling"

anger
  N  t=@sb.
    cf angers t=@PL_N
    = 怒り :N sem="N feeling"

fever
  N  t=@sb.
    cf fevers t=@PL_N
    = 熱 :N sem="N state"

headache
  N  t=@sb.
    cf headaches t=@PL_N
    = 頭痛 :N sem="N state"

cough
  N  t=@sb.
    cf coughs t=@PL_N
    = せき :N sem="N state"

pill
  N  t=@sb.
    cf pills t=@PL_N
    = 錠剤 :N sem="N substance"
    = 薬 :N rank=-617 sem="N substance"


kitten
  N  t=@sb.
    cf kittens t=@PL_N
    = 子猫 :N sem="N animal"

puppy
  N  t=@sb.
    cf puppies t=@PL_N
    = 子犬 :N sem="N animal"

elephant
  N  t=@sb.
    cf elephants t=@PL_N
    = 象 :N sem="N animal"

lion
  N  t=@sb.
    cf lions t=@PL_N
    = ライオン :N sem="N animal"

tiger
  N  t=@sb.
    cf tigers t=@PL_N
    = 虎 :N sem="N animal"

whale
  N  t=@sb.
    cf whales t=@PL_N
    = 鯨 :N sem="N animal"

snake
  N  t=@sb.
    cf snakes t=@PL_N
    = 蛇 :N sem="N animal"

duck
  N  t=@sb.
    cf ducks t=@PL_N
    = アヒル :N sem="N animal"
    = 鴨 :N rank=-617 sem="N animal"

butterfly
  N  t=@sb.
    cf butterflies t=@PL_N
    = 蝶 :N sem="N animal"

ocean
  N  t=@sb.
    cf oceans t=@PL_N
    = 海 :N sem="N place"
    = 大洋 :N rank=-617 sem="N place"

beach
  N  t=@sb.
    cf beaches t=@PL_N
    = 浜辺 :N sem="N place"
    = ビーチ :N rank=-617 sem="N place"

valley
  N  t=@sb.
    cf valleys t=@PL_N
    = 谷 :N sem="N place"

desert
  N  t=@sb.
    cf deserts t=@PL_N
    = 砂漠 :N sem="N place"

pond
  N  t=@sb.
    cf ponds t=@PL_N
    = 池 :N sem="N place"

castle
  N  t=@sb.
    cf castles t=@PL_N
    = 城 :N sem="N building"

temple
  N  t=@sb.
    cf temples t=@PL_N
    = 寺 :N sem="N building"
    = 寺院 :N rank=-617 sem="N building"

shrine
  N  t=@sb.
    cf shrines t=@PL_N
    = 神社 :N sem="N building"

tower
  N  t=@sb.
    cf towers t=@PL_N
    = 塔 :N sem="N building"
    = タワー :N rank=-617 sem="N building"

factory
  N  t=@sb.
    cf factories t=@PL_N
    = 工場 :N sem="N building"

classroom
  N  t=@sb.
    cf classrooms t=@PL_N
    = 教室 :N sem="N building"

stairs
  N  t=@sb.
    = 階段 :N sem="N artifact"

elevator
  N  t=@sb.
    cf elevators t=@PL_N
    = エレベーター :N sem="N artifact"

sofa
  N  t=@sb.
    cf sofas t=@PL_N
    = ソファー :N sem="N artifact"

blanket
  N  t=@sb.
    cf blankets t=@PL_N
    = 毛布 :N sem="N artifact"

pillow
  N  t=@sb.
    cf pillows t=@PL_N
    = 枕 :N sem="N artifact"

refrigerator
  N  t=@sb.
    cf refrigerators t=@PL_N
    = 冷蔵庫 :N sem="N artifact"

oven
  N  t=@sb.
    cf ovens t=@PL_N
    = オーブン :N sem="N artifact"

knife
  N  t=@sb.
    cf knives t=@PL_N
    = ナイフ :N sem="N artifact"
    = 包丁 :N rank=-617 sem="N artifact"

fork
  N  t=@sb.
    cf forks t=@PL_N
    = フォーク :N sem="N artifact"

spoon
  N  t=@sb.
    cf spoons t=@PL_N
    = スプーン :N sem="N artifact"

chopsticks
  N  t=@sb.
    = 箸 :N sem="N artifact"

bottle
  N  t=@sb.
    cf bottles t=@PL_N
    = 瓶 :N sem="N artifact"
    = ボトル :N rank=-617 sem="N artifact"

basket
  N  t=@sb.
    cf baskets t=@PL_N
    = かご :N sem="N artifact"

candle
  N  t=@sb.
    cf candles t=@PL_N
    = ろうそく :N sem="N artifact"

lamp
  N  t=@sb.
    cf lamps t=@PL_N
    = ランプ :N sem="N artifact"
    = 電灯 :N rank=-617 sem="N artifact"

battery
  N  t=@sb.
    cf batteries t=@PL_N
    = 電池 :N sem="N artifact"
    = バッテリー :N rank=-617 sem="N artifact"

cable
  N  t=@sb.
    cf cables t=@PL_N
    = ケーブル :N sem="N artifact"

mouse pad
  N  t=@sb.
    cf mouse pads t=@PL_N
    = マウスパッド :N sem="N artifact"

snack
  N  t=@sb.
    cf snacks t=@PL_N
    = おやつ :N sem="N food"
    = 軽食 :N rank=-617 sem="N food"

dessert
  N  t=@sb.
    cf desserts t=@PL_N
    = デザート :N sem="N food"

noodle
  N  t=@sb.
    cf noodles t=@PL_N
    = 麺 :N sem="N food"

# Words of everyday sentences whose first imported reading is not the one a reader expects.
actress
  N  t=@sb.
    cf actresses t=@PL_N
    = 女優 :N sem="N human"
    = 俳優 :N rank=-617 sem="N human"

twin
  N  t=@sb.
    cf twins t=@PL_N
    = 双子 :N sem="N human kin"
    = 双生児 :N rank=-617 sem="N human kin"

storm
  N  t=@sb.
    cf storms t=@PL_N
    = 嵐 :N  sem="N nat_phenom"
    = ストーム :N rank=-617  sem="N nat_phenom"

mobile phone
  N  t=@sb.
    cf mobile phones N t=@PL_N
    = 携帯電話 :N sem="N artifact"

peach
  N  t=@sb.
    cf peaches t=@PL_N
    = 桃 :N sem="N fruit food"
    = ピーチ :N rank=-617 sem="N fruit food"

conference
  N  t=@sb.
    cf conferences t=@PL_N
    = 会議 :N sem="N event"
    = 学会 :N rank=-617 sem="N event"

bell
  N  t=@sb.
    cf bells t=@PL_N
    = ベル :N sem="N artifact"
    = 鐘 :N rank=-617 sem="N artifact"

# Times named from now: last night is 昨夜, next week 来週, last summer 去年の夏, tomorrow morning
# 明日の朝. They say when, as an adverb does (来月訪問する), or name the time itself.
last night
  DEIC
    = 昨夜 :N sem="N time"
last week
  DEIC
    = 先週 :N sem="N time"
last month
  DEIC
    = 先月 :N sem="N time"
last year
  DEIC
    = 去年 :N sem="N time"
next week
  DEIC
    = 来週 :N sem="N time"
next weekend
  DEIC
    = 来週末 :N sem="N time"
next month
  DEIC
    = 来月 :N sem="N time"
next year
  DEIC
    = 来年 :N sem="N time"
this week
  DEIC
    = 今週 :N sem="N time"
this month
  DEIC
    = 今月 :N sem="N time"
this year
  DEIC
    = 今年 :N sem="N time"
this morning
  DEIC
    = 今朝 :N sem="N time"
this afternoon
  DEIC
    = 今日の午後 :N sem="N time"
this evening
  DEIC
    = 今晩 :N sem="N time"
this weekend
  DEIC
    = 今週末 :N sem="N time"
this spring
  DEIC
    = 今年の春 :N sem="N time"
this summer
  DEIC
    = 今年の夏 :N sem="N time"
this autumn
  DEIC
    = 今年の秋 :N sem="N time"
this winter
  DEIC
    = 今年の冬 :N sem="N time"
last weekend
  DEIC
    = 先週末 :N sem="N time"
last spring
  DEIC
    = 去年の春 :N sem="N time"
last summer
  DEIC
    = 去年の夏 :N sem="N time"
last autumn
  DEIC
    = 去年の秋 :N sem="N time"
last winter
  DEIC
    = 去年の冬 :N sem="N time"
next spring
  DEIC
    = 来年の春 :N sem="N time"
next summer
  DEIC
    = 来年の夏 :N sem="N time"
next autumn
  DEIC
    = 来年の秋 :N sem="N time"
next winter
  DEIC
    = 来年の冬 :N sem="N time"
tomorrow morning
  DEIC
    = 明日の朝 :N sem="N time"
tomorrow afternoon
  DEIC
    = 明日の午後 :N sem="N time"
tomorrow evening
  DEIC
    = 明日の晩 :N sem="N time"
tomorrow night
  DEIC
    = 明日の夜 :N sem="N time"
yesterday morning
  DEIC
    = 昨日の朝 :N sem="N time"
yesterday afternoon
  DEIC
    = 昨日の午後 :N sem="N time"
yesterday evening
  DEIC
    = 昨日の晩 :N sem="N time"
the day after tomorrow
  DEIC
    = 明後日 :N sem="N time"
the day before yesterday
  DEIC
    = 一昨日 :N sem="N time"
# How often: every day is 毎日, every week 毎週 (毎朝ジョギングをする).
every day
  DEIC
    = 毎日 :N sem="N time"
every morning
  DEIC
    = 毎朝 :N sem="N time"
every evening
  DEIC
    = 毎晩 :N sem="N time"
every night
  DEIC
    = 毎晩 :N sem="N time"
every week
  DEIC
    = 毎週 :N sem="N time"
every weekend
  DEIC
    = 毎週末 :N sem="N time"
every month
  DEIC
    = 毎月 :N sem="N time"
every year
  DEIC
    = 毎年 :N sem="N time"

# How often in a span of time: 1.3 million visitors a year is 年間130万人の訪問者.
a year
  DEIC
    = 年間 :N sem="N time"
per year
  DEIC
    = 年間 :N sem="N time"
per day
  DEIC
    = １日に :N sem="N time"

log file
  N  t=@sb.
    cf log files N t=@PL_N
    = ログファイル :N sem="N software"

home directory
  N  t=@sb.
    cf home directories N t=@PL_N
    = ホームディレクトリ :N sem="N software"

setup program
  N  t=@sb.
    cf setup programs N t=@PL_N
    = セットアッププログラム :N sem="N software"

plain text
  N  t=@sb.
    = 平文 :N sem="N software"

test suite
  N  t=@sb.
    cf test suites N t=@PL_N
    = テストスイート :N sem="N software"

pull request
  N  t=@sb.
    cf pull requests N t=@PL_N
    = プルリクエスト :N sem="N software"

power button
  N  t=@sb.
    cf power buttons N t=@PL_N
    = 電源ボタン :N sem="N artifact"

factory settings
  N  t=@sb.
    = 工場出荷時の設定 :N sem="N software"

sleep mode
  N  t=@sb.
    = スリープモード :N sem="N software"

check mark
  N  t=@sb.
    cf check marks N t=@PL_N
    = チェックマーク :N sem="N artifact"

file name
  N  t=@sb.
    cf file names N t=@PL_N
    = ファイル名 :N sem="N software"

file size
  N  t=@sb.
    cf file sizes N t=@PL_N
    = ファイルサイズ :N sem="N software"

minimum wage
  N  t=@sb.
    = 最低賃金 :N sem="N artifact"

central bank
  N  t=@sb.
    cf central banks N t=@PL_N
    = 中央銀行 :N sem="N building"

cargo ship
  N  t=@sb.
    cf cargo ships N t=@PL_N
    = 貨物船 :N sem="N artifact"

raw materials
  N  t=@sb.
    = 原材料 :N sem="N artifact"

business day
  N  t=@sb.
    cf business days N t=@PL_N
    = 営業日 :N sem="N time"

technical support
  N  t=@sb.
    = 技術サポート :N sem="N act"

spare parts
  N  t=@sb.
    = 予備部品 :N sem="N artifact"

ferry
  N  t=@sb.
    cf ferries t=@PL_N
    = フェリー :N sem="N artifact vehicle"
    = 渡し船 :N rank=-617 sem="N artifact vehicle"

camel
  N  t=@sb.
    cf camels t=@PL_N
    = ラクダ :N sem="N animal"

feather
  N  t=@sb.
    cf feathers t=@PL_N
    = 羽 :N sem="N body_part"
    = 羽毛 :N rank=-617 sem="N body_part"

# The parts of an animal's body are body parts, not animals (犬には長い尻尾がある).
tail
  N  t=@sb.
    cf tails t=@PL_N
    = 尻尾 :N sem="N body_part"
    = 尾 :N rank=-617 sem="N body_part"

wing
  N  t=@sb.
    cf wings t=@PL_N
    = 翼 :N sem="N body_part"
    = 羽 :N rank=-617 sem="N body_part"

paw
  N  t=@sb.
    cf paws t=@PL_N
    = 足 :N sem="N body_part"

horn
  N  t=@sb.
    cf horns t=@PL_N
    = 角 :N sem="N body_part"
    = ホーン :N rank=-617 sem="N artifact"

beak
  N  t=@sb.
    cf beaks t=@PL_N
    = くちばし :N sem="N body_part"

claw
  N  t=@sb.
    cf claws t=@PL_N
    = 爪 :N sem="N body_part"

# The minutes of a meeting.
minutes
  N  t=@sb.
    = 議事録 :N sem="N communication"

harbor
  N  t=@sb.
    cf harbors t=@PL_N
    = 港 :N sem="N place"
    = 港湾 :N rank=-617 sem="N place"

# Words of news, business mail and manuals whose first imported reading is not the one a reader
# of such texts expects (利益, not 儲け; ストライキ, not 殴打; 請求書, not インボイス).
profit
  N  t=@sb.
    cf profits t=@PL_N
    = 利益 :N sem="N possession"
    = 儲け :N rank=-617 sem="N possession"

profits
  N  t=@sb.
    = 利益 :N sem="N possession"

strike
  N  t=@sb.
    cf strikes t=@PL_N
    = ストライキ :N sem="N act"
    = 打撃 :N rank=-617 sem="N act"

extension
  N  t=@sb.
    cf extensions t=@PL_N
    = 拡張機能 :N sem="N software"
    = 延長 :N rank=-617 sem="N act"
    = 内線 :N rank=-977 sem="N artifact"

renovation
  N  t=@sb.
    cf renovations t=@PL_N
    = 改装 :N sem="N act"
    = 改修 :N rank=-617 sem="N act"

estimate
  N  t=@sb.
    cf estimates t=@PL_N
    = 見積もり :N sem="N communication"
    = 推計 :N rank=-617 sem="N cognition"

invoice
  N  t=@sb.
    cf invoices t=@PL_N
    = 請求書 :N sem="N communication"
    = 送り状 :N rank=-617 sem="N communication"

marathon
  N  t=@sb.
    cf marathons t=@PL_N
    = マラソン :N sem="N sportevent"

final
  N  t=@sb.
    cf finals t=@PL_N
    = 決勝 :N sem="N sportevent"
    = 期末試験 :N rank=-617 sem="N event"

router
  N  t=@sb.
    cf routers t=@PL_N
    = ルーター :N sem="N artifact"

rainforest
  N  t=@sb.
    cf rainforests t=@PL_N
    = 熱帯雨林 :N sem="N place"

frog
  N  t=@sb.
    cf frogs t=@PL_N
    = カエル :N sem="N animal amphibian"

dependency
  N  t=@sb.
    domain 20=1
    cf dependencies t=@PL_N
    = 依存関係 :N sem="N relation"
    = 依存 :N rank=-617 sem="N state"

wage
  N  t=@sb.
    cf wages t=@PL_N
    = 賃金 :N sem="N possession"
    = 給料 :N rank=-617 sem="N possession"

warning
  N  t=@sb.
    cf warnings t=@PL_N
    = 警告 :N sem="N communication"
    = 警報 :N rank=-617 sem="N communication"

flood
  N  t=@sb.
    cf floods t=@PL_N
    = 洪水 :N sem="N nat_phenom"

order
  N  t=@sb.
    cf orders t=@PL_N
    = 注文 :N sem="N communication"
    = 順序 :N rank=-617 sem="N attribute"
    = 命令 :N rank=-977 sem="N communication"

shopper
  N  t=@sb.
    cf shoppers t=@PL_N
    = 買い物客 :N sem="N human"

parking
  N  t=@sb.
    = 駐車場 :N sem="N place"
    = 駐車 :N rank=-617 sem="N act"

# Compounds that Japanese says as one word of its own (大雨, not 重い雨; 電気自動車).
heavy rain
  N  t=@sb.
    = 大雨 :N sem="N nat_phenom"
heavy snow
  N  t=@sb.
    = 大雪 :N sem="N nat_phenom"
electric vehicle
  N  t=@sb.
    cf electric vehicles N t=@PL_N
    = 電気自動車 :N sem="N artifact vehicle"
electric car
  N  t=@sb.
    cf electric cars N t=@PL_N
    = 電気自動車 :N sem="N artifact vehicle"
national team
  N  t=@sb.
    cf national teams N t=@PL_N
    = 代表チーム :N sem="N human_group"
retail sales
  N  t=@sb.
    = 小売売上高 :N sem="N quantity"
meeting room
  N  t=@sb.
    cf meeting rooms N t=@PL_N
    = 会議室 :N sem="N room"
payment terms
  N  t=@sb.
    = 支払条件 :N sem="N communication"
main menu
  N  t=@sb.
    cf main menus N t=@PL_N
    = メインメニュー :N sem="N software"
championship title
  N  t=@sb.
    cf championship titles N t=@PL_N
    = 優勝 :N sem="N sportevent"
tsunami warning
  N  t=@sb.
    cf tsunami warnings N t=@PL_N
    = 津波警報 :N sem="N communication"

# Units said after their number: 80億円, 40%, マイナス5度.
yen
  N  t=@sb.
    = 円 :N sem="N quantity"
%
  N  t=@sb.
    = ％ :N sem="N quantity"

soccer
  N  t=@sb.
    = サッカー :N sem="N act game"
store
  N  t=@sb.
    cf stores t=@PL_N
    = 店 :N sem="N building"
    = 百貨店 :N rank=-617 sem="N building"
monitor
  N  t=@sb.
    cf monitors t=@PL_N
    = モニター :N sem="N artifact"
grandparent
  N  t=@sb.
    cf grandparents t=@PL_N
    = 祖父母 :N sem="N human kin"
email address
  N  t=@sb.
    cf email addresses N t=@PL_N
    = メールアドレス :N sem="N communication"
e-mail address
  N  t=@sb.
    cf e-mail addresses N t=@PL_N
    = メールアドレス :N sem="N communication"
# Units of data sizes keep their letters: 2GB, 10MB.
GB
  N  t=@sb.
    = {GB} :N sem="N quantity"
MB
  N  t=@sb.
    = {MB} :N sem="N quantity"
KB
  N  t=@sb.
    = {KB} :N sem="N quantity"
TB
  N  t=@sb.
    = {TB} :N sem="N quantity"
export
  N  t=@sb.
    cf exports t=@PL_N
    = 輸出 :N sem="N act"
import
  N  t=@sb.
    cf imports t=@PL_N
    = 輸入 :N sem="N act"
entrance
  N  t=@sb.
    cf entrances t=@PL_N
    = 入り口 :N sem="N place"
    = 入場 :N rank=-617 sem="N act"
