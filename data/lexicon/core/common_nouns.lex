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
    = 子供 :N sem="N human"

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
    = 水 :N sem="N liquid"

room
  N  t=@sb.
    cf rooms t=@PL_N
    = 部屋 :N sem="N room"

mother
  N  t=@sb.
    cf mothers t=@PL_N
    = 母 :N sem="N human"
    = お母さん :N rank=-617 sem="N human"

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
    = 父 :N sem="N human"
    = お父さん :N rank=-617 sem="N human"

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
    = 車 :N sem="N car"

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
    = 親 :N sem="N human"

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
    = 妻 :N sem="N human"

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
    = 息子 :N sem="N human"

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
    = 計画 :N sem="N project"
    = プロジェクト :N rank=-617 sem="N project"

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
    = 犬 :N sem="N dog"

cat
  N  t=@sb.
    cf cats t=@PL_N
    = 猫 :N sem="N cat"

apple
  N  t=@sb.
    cf apples t=@PL_N
    = りんご :N sem="N fruit"
    = 林檎 :N rank=-617 sem="N fruit"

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
    = ライブラリ :N sem="N building"
    = 図書館 :N rank=-617 sem="N building"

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
