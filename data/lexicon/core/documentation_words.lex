# Words of manual pages and licences that the import does not give. From the manual pages, the
# words that at least 25 of the machine's manual pages (sections 1 and 8) use: path components,
# abbreviations, the placeholder names of examples, programs and formats that many pages name, and
# English words of such texts that EDICT has no gloss for; then the English words of the licence
# texts. Names keep their own spelling in the translation; abbreviations read as the word they
# stand for.

# Path components of the file system.
usr
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N data_processing"

dev
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N data_processing"

proc
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N data_processing"

bin
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N data_processing"

sbin
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N data_processing"

lib
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N data_processing"

libs
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N data_processing"

src
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N data_processing"

tmp
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N data_processing"

sys
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N data_processing"

opt
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N data_processing"

# Abbreviations.
dir
  N  t=@sb.
    cf dirs t=@PL_N
    = ディレクトリ :N sem="N data_processing"

cmd
  N  t=@sb.
    = コマンド :N sem="N communication"

init
  N  t=@sb.
    = 初期化 :N sem="N act"

int
  N  t=@sb.
    = 整数 :N sem="N quantity"

num
  N  t=@sb.
    = 数 :N sem="N quantity"

doc
  N  t=@sb.
    cf docs t=@PL_N
    = 文書 :N sem="N document"

env
  N  t=@sb.
    = 環境 :N sem="N state"

conf
  N  t=@sb.
    = 設定 :N sem="N document"

txt
  N  t=@sb.
    = テキスト :N sem="N document"

desc
  N  t=@sb.
    = 説明 :N sem="N communication"

dest
  N  t=@sb.
    = 宛先 :N sem="N location"

addr
  N  t=@sb.
    = アドレス :N sem="N communication"

auth
  N  t=@sb.
    = 認証 :N sem="N act"

ref
  N  t=@sb.
    = 参照 :N sem="N communication"

pkg
  N  t=@sb.
    = パッケージ :N sem="N artifact"

util
  N  t=@sb.
    cf utils t=@PL_N
    = ユーティリティ :N sem="N software"

admin
  N  t=@sb.
    = 管理者 :N sem="N human"

expr
  N  t=@sb.
    = 式 :N sem="N communication"

enum
  N  t=@sb.
    = 列挙型 :N sem="N communication"

crypto
  N  t=@sb.
    = 暗号 :N sem="N communication"

cert
  N  t=@sb.
    cf certs t=@PL_N
    = 証明書 :N sem="N document"

glob
  N  t=@sb.
    = グロブ :N sem="N communication"

eval
  N  t=@sb.
    = 評価 :N sem="N act"

argv
  N  t=@sb.
    = 引数 :N sem="N communication"

struct
  N  t=@sb.
    cf structs t=@PL_N
    = 構造体 :N sem="N communication"

compat
  N  t=@sb.
    = 互換性 :N sem="N attribute"

mem
  N  t=@sb.
    = メモリ :N sem="N artifact"

meta
  N  t=@sb.
    = メタ :N sem="N communication"

del
  N  t=@sb.
    = 削除 :N sem="N act"

str
  N  t=@sb.
    = 文字列 :N sem="N communication"

lang
  N  t=@sb.
    = 言語 :N sem="N communication"

asm
  N  t=@sb.
    = アセンブリ :N sem="N communication"

libdir
  N  t=@sb.
    = ライブラリディレクトリ :N sem="N data_processing"

outfile
  N  t=@sb.
    = 出力ファイル :N sem="N document"

filetype
  N  t=@sb.
    = ファイル形式 :N sem="N document"

mtime
  N  t=@sb.
    = 更新時刻 :N sem="N time"

atime
  N  t=@sb.
    = アクセス時刻 :N sem="N time"

ctime
  N  t=@sb.
    = 変更時刻 :N sem="N time"

# The names examples use for any file, program or value.
foo
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N artifact"

baz
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N artifact"

foobar
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N artifact"

# Programs, libraries, formats and protocols.
sh
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

ls
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

cp
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

mv
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

rm
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

diff
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

cmp
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

ld
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

nm
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

coreutils
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

binutils
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

libc
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

cron
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

dpkg
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

rsync
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

docker
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

postgres
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

apropos
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

debian
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

gz
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

tgz
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

csv
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

ssl
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

tls
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

dns
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

rfc
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

macOS
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

umask
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

setuid
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

setgid
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

fqdn
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

basename
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

objdump
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

zstd
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

ioctl
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

netdev
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

mkdir
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

umount
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

su
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

poweroff
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

ln
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

mmap
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

initrd
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

gdb
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

journalctl
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

iso
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

xml
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

deb
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

cc
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

mtu
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

ext
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

# English words of such texts.
tracker
  N  t=@sb.
    cf trackers t=@PL_N
    = 追跡ツール :N sem="N software"
    = トラッカー :N rank=-617 sem="N software"

maintainer
  N  t=@sb.
    cf maintainers t=@PL_N
    = 保守担当者 :N sem="N human"
    = メンテナ :N rank=-617 sem="N human"

signer
  N  t=@sb.
    cf signers t=@PL_N
    = 署名者 :N sem="N human"

deprecation
  N  t=@sb.
    cf deprecations t=@PL_N
    = 非推奨 :N sem="N act"

enablement
  N  t=@sb.
    = 有効化 :N sem="N act"

schema
  N  t=@sb.
    cf schemas t=@PL_N
    = スキーマ :N sem="N communication"

credential
  N  t=@sb.
    cf credentials t=@PL_N
    = 資格情報 :N sem="N document"

subnet
  N  t=@sb.
    cf subnets t=@PL_N
    = サブネット :N sem="N artifact"

concurrency
  N  t=@sb.
    = 並行性 :N sem="N attribute"

wiki
  N  t=@sb.
    cf wikis t=@PL_N
    = ウィキ :N sem="N document"

ones
  PRN
    = もの :N

validate
  VT01  t=@trans.
    cf validates t=@TRANS_3RD
    cf validated t=@TRANS_PPL
    cf validating t=@TRANS_GERUND
    = 検証する :Vsu

revert
  VT01  t=@trans.
    cf reverts t=@TRANS_3RD
    cf reverted t=@TRANS_PPL
    cf reverting t=@TRANS_GERUND
    = 元に戻す :VCs

recreate
  VT01  t=@trans.
    cf recreates t=@TRANS_3RD
    cf recreated t=@TRANS_PPL
    cf recreating t=@TRANS_GERUND
    = 作り直す :VCs

minimize
  VT01  t=@trans.
    cf minimizes t=@TRANS_3RD
    cf minimized t=@TRANS_PPL
    cf minimizing t=@TRANS_GERUND
    = 最小化する :Vsu

constitute
  VT01  t=@trans.
    cf constitutes t=@TRANS_3RD
    cf constituted t=@TRANS_PPL
    cf constituting t=@TRANS_GERUND
    = 構成する :Vsu

interact
  VI01  t=@intr.
    cf interacts t=@TRANS_3RD
    cf interacted t=@TRANS_PPL
    cf interacting t=@TRANS_GERUND
    = 相互作用する :Vsu

sync
  VT01  t=@trans.
    cf syncs t=@TRANS_3RD
    cf synced t=@TRANS_PPL
    cf syncing t=@TRANS_GERUND
    = 同期する :Vsu
  N  t=@sb.
    = 同期 :N sem="N act"

canonical
  ADJ  t=@adj.
    = 正規 :NAno

configurable
  ADJ  t=@adj.
    = 設定可能 :NAna

incoming
  ADJ  t=@adj.
    = 着信 :NAno

inline
  ADJ  t=@adj.
    = インライン :NAno

absent
  ADJ  t=@adj.
    = 存在しない :ADJ

automated
  ADJ  t=@adj.
    = 自動化された :ADJTAvv

unmanaged
  ADJ  t=@adj.
    = 管理されていない :ADJ

fractional
  ADJ  t=@adj.
    = 小数 :NAno

hierarchical
  ADJ  t=@adj.
    = 階層的 :NAna

normalized
  ADJ  t=@adj.
    = 正規化された :ADJTAvv

reachable
  ADJ  t=@adj.
    = 到達可能 :NAna

standalone
  ADJ  t=@adj.
    = 単独 :NAno

multi
  ADJ  t=@adj.
    = 複数 :NAno

non
  ADJ  t=@adj.
    = 非 :NAno

async
  ADJ  t=@adj.
    = 非同期 :NAno

globally
  ADV  t=@adv.
    = 全体で :ADV

synchronously
  ADV  t=@adv.
    = 同期的に :ADV

asynchronously
  ADV  t=@adv.
    = 非同期に :ADV

externally
  ADV  t=@adv.
    = 外部で :ADV

selectively
  ADV  t=@adv.
    = 選択的に :ADV

uniquely
  ADV  t=@adv.
    = 一意に :ADV

loopback
  N  t=@sb.
    = ループバック :N sem="N artifact"

worktree
  N  t=@sb.
    cf worktrees t=@PL_N
    = 作業ツリー :N sem="N data_processing"

allocator
  N  t=@sb.
    cf allocators t=@PL_N
    = アロケータ :N sem="N software"

endian
  N  t=@sb.
    = エンディアン :N sem="N attribute"

tuple
  N  t=@sb.
    cf tuples t=@PL_N
    = タプル :N sem="N communication"

unlink
  VT01  t=@trans.
    cf unlinks t=@TRANS_3RD
    cf unlinked t=@TRANS_PPL
    cf unlinking t=@TRANS_GERUND
    = リンクを解除する :Vsu

invalidate
  VT01  t=@trans.
    cf invalidates t=@TRANS_3RD
    cf invalidated t=@TRANS_PPL
    cf invalidating t=@TRANS_GERUND
    = 無効にする :Vsu

dereference
  VT01  t=@trans.
    cf dereferences t=@TRANS_3RD
    cf dereferenced t=@TRANS_PPL
    cf dereferencing t=@TRANS_GERUND
    = 逆参照する :Vsu

populate
  VT01  t=@trans.
    cf populates t=@TRANS_3RD
    cf populated t=@TRANS_PPL
    cf populating t=@TRANS_GERUND
    = 埋める :VV

serialize
  VT01  t=@trans.
    cf serializes t=@TRANS_3RD
    cf serialized t=@TRANS_PPL
    cf serializing t=@TRANS_GERUND
    = 直列化する :Vsu

untracked
  ADJ  t=@adj.
    = 追跡されていない :ADJ

unencrypted
  ADJ  t=@adj.
    = 暗号化されていない :ADJ

unsuccessful
  ADJ  t=@adj.
    = 不成功 :NAno

maximal
  ADJ  t=@adj.
    = 最大 :NAno

parsable
  ADJ  t=@adj.
    = 解析可能 :NAna

simplest
  ADJ  t=@adj.
    = 最も単純 :NAna

simpler
  ADJ  t=@adj.
    = より単純 :NAna

safer
  ADJ  t=@adj.
    = より安全 :NAna

shortest
  ADJ  t=@adj.
    = 最も短い :ADJ

closest
  ADJ  t=@adj.
    = 最も近い :ADJ

whichever
  DET
    = どちらの :DET

accordingly
  ADV  t=@adv.
    = それに応じて :ADV

alphabetically
  ADV  t=@adv.
    = アルファベット順に :ADV

thereby
  ADV  t=@adv.
    = それによって :ADV

eg
  ADV  t=@adv.
    = 例えば :ADV

# Verbs of such texts whose nouns the lexicon has.
zoom
  VI01  t=@intr.
    cf zooms t=@TRANS_3RD
    cf zoomed t=@TRANS_PPL
    cf zooming t=@TRANS_GERUND
    = 拡大する :Vsu

track
  VT01  t=@trans.
    cf tracks t=@TRANS_3RD
    cf tracked t=@TRANS_PPL
    cf tracking t=@TRANS_GERUND
    = 追跡する :Vsu

clamp
  VT01  t=@trans.
    cf clamps t=@TRANS_3RD
    cf clamped t=@TRANS_PPL
    cf clamping t=@TRANS_GERUND
    = 制限する :Vsu

instantiate
  VT01  t=@trans.
    cf instantiates t=@TRANS_3RD
    cf instantiated t=@TRANS_PPL
    cf instantiating t=@TRANS_GERUND
    = インスタンス化する :Vsu

pertain
  VI01  t=@intr.
    cf pertains t=@TRANS_3RD
    cf pertained t=@TRANS_PPL
    cf pertaining t=@TRANS_GERUND
    = 関係する :Vsu

archive
  VT01  t=@trans.
    cf archives t=@TRANS_3RD
    cf archived t=@TRANS_PPL
    cf archiving t=@TRANS_GERUND
    = アーカイブする :Vsu

interleave
  VT01  t=@trans.
    cf interleaves t=@TRANS_3RD
    cf interleaved t=@TRANS_PPL
    cf interleaving t=@TRANS_GERUND
    = 交互に配置する :Vsu

pad
  VT01  t=@trans.
    cf pads t=@TRANS_3RD
    cf padded t=@TRANS_PPL
    cf padding t=@TRANS_GERUND
    = 埋める :VV

stage
  VT01  t=@trans.
    cf stages t=@TRANS_3RD
    cf staged t=@TRANS_PPL
    cf staging t=@TRANS_GERUND
    = ステージングする :Vsu

queue
  VT01  t=@trans.
    cf queues t=@TRANS_3RD
    cf queued t=@TRANS_PPL
    cf queuing t=@TRANS_GERUND
    = キューに入れる :VV

render
  VT01  t=@trans.
    cf renders t=@TRANS_3RD
    cf rendered t=@TRANS_PPL
    cf rendering t=@TRANS_GERUND
    = 描画する :Vsu

tag
  VT01  t=@trans.
    cf tags t=@TRANS_3RD
    cf tagged t=@TRANS_PPL
    cf tagging t=@TRANS_GERUND
    = タグ付けする :Vsu

zero
  VT01  t=@trans.
    cf zeroes t=@TRANS_3RD
    cf zeroed t=@TRANS_PPL
    cf zeroing t=@TRANS_GERUND
    = ゼロにする :Vsu

clone
  VT01  t=@trans.
    cf clones t=@TRANS_3RD
    cf cloned t=@TRANS_PPL
    cf cloning t=@TRANS_GERUND
    = 複製する :Vsu

bypass
  VT01  t=@trans.
    cf bypasses t=@TRANS_3RD
    cf bypassed t=@TRANS_PPL
    cf bypassing t=@TRANS_GERUND
    = 迂回する :Vsu

clobber
  VT01  t=@trans.
    cf clobbers t=@TRANS_3RD
    cf clobbered t=@TRANS_PPL
    cf clobbering t=@TRANS_GERUND
    = 上書きする :Vsu

preview
  VT01  t=@trans.
    cf previews t=@TRANS_3RD
    cf previewed t=@TRANS_PPL
    cf previewing t=@TRANS_GERUND
    = プレビューする :Vsu

profile
  VT01  t=@trans.
    cf profiles t=@TRANS_3RD
    cf profiled t=@TRANS_PPL
    cf profiling t=@TRANS_GERUND
    = プロファイルする :Vsu

mirror
  VT01  t=@trans.
    cf mirrors t=@TRANS_3RD
    cf mirrored t=@TRANS_PPL
    cf mirroring t=@TRANS_GERUND
    = ミラーリングする :Vsu

default
  VI01  t=@intr.
    cf defaults t=@TRANS_3RD
    cf defaulted t=@TRANS_PPL
    cf defaulting t=@TRANS_GERUND
    = 既定値になる :VCr

anchor
  VT01  t=@trans.
    cf anchors t=@TRANS_3RD
    cf anchored t=@TRANS_PPL
    cf anchoring t=@TRANS_GERUND
    = 固定する :Vsu

capitalize
  VT01  t=@trans.
    cf capitalizes t=@TRANS_3RD
    cf capitalized t=@TRANS_PPL
    cf capitalizing t=@TRANS_GERUND
    = 大文字にする :Vsu

cycle
  VI01  t=@intr.
    cf cycles t=@TRANS_3RD
    cf cycled t=@TRANS_PPL
    cf cycling t=@TRANS_GERUND
    = 循環する :Vsu

intersperse
  VT01  t=@trans.
    cf intersperses t=@TRANS_3RD
    cf interspersed t=@TRANS_PPL
    cf interspersing t=@TRANS_GERUND
    = 散りばめる :VV

ship
  VT01  t=@trans.
    cf ships t=@TRANS_3RD
    cf shipped t=@TRANS_PPL
    cf shipping t=@TRANS_GERUND
    = 出荷する :Vsu

weight
  VT01  t=@trans.
    cf weights t=@TRANS_3RD
    cf weighted t=@TRANS_PPL
    cf weighting t=@TRANS_GERUND
    = 重み付けする :Vsu

bracket
  VT01  t=@trans.
    cf brackets t=@TRANS_3RD
    cf bracketed t=@TRANS_PPL
    cf bracketing t=@TRANS_GERUND
    = 括弧で囲む :VCm

dotted
  ADJ  t=@adj.
    = 点線 :NAno

threading
  N  t=@sb.
    = スレッド処理 :N sem="N act"

# English words of the licence texts.
authorship
  N  t=@sb.
    = 原作者 :N sem="N human"

formatter
  N  t=@sb.
    cf formatters t=@PL_N
    = フォーマッタ :N sem="N software"

accessor
  N  t=@sb.
    cf accessors t=@PL_N
    = アクセサ :N sem="N software"

licensing
  N  t=@sb.
    = ライセンス供与 :N sem="N act"

allege
  VT01  t=@trans.
    cf alleges t=@TRANS_3RD
    cf alleged t=@TRANS_PPL
    cf alleging t=@TRANS_GERUND
    = 主張する :Vsu

disclaim
  VT01  t=@trans.
    cf disclaims t=@TRANS_3RD
    cf disclaimed t=@TRANS_PPL
    cf disclaiming t=@TRANS_GERUND
    = 否認する :Vsu

affirm
  VT01  t=@trans.
    cf affirms t=@TRANS_3RD
    cf affirmed t=@TRANS_PPL
    cf affirming t=@TRANS_GERUND
    = 断言する :Vsu

republish
  VT01  t=@trans.
    cf republishes t=@TRANS_3RD
    cf republished t=@TRANS_PPL
    cf republishing t=@TRANS_GERUND
    = 再発行する :Vsu

relink
  VT01  t=@trans.
    cf relinks t=@TRANS_3RD
    cf relinked t=@TRANS_PPL
    cf relinking t=@TRANS_GERUND
    = 再リンクする :Vsu

qualify
  VI01  t=@intr.
    cf qualifies t=@TRANS_3RD
    cf qualified t=@TRANS_PPL
    cf qualifying t=@TRANS_GERUND
    = 該当する :Vsu

copyrightable
  ADJ  t=@adj.
    = 著作権の対象となる :VADJcr

technological
  ADJ  t=@adj.
    = 技術的 :NAna

identifiable
  ADJ  t=@adj.
    = 識別可能 :NAna

irrevocable
  ADJ  t=@adj.
    = 取り消し不能 :NAno

unenforceable
  ADJ  t=@adj.
    = 執行不能 :NAno

contractual
  ADJ  t=@adj.
    = 契約上 :NAno

authoritative
  ADJ  t=@adj.
    = 正式 :NAno

consequential
  ADJ  t=@adj.
    = 結果的 :NAna

geographical
  ADJ  t=@adj.
    = 地理的 :NAna

commercially
  ADV  t=@adv.
    = 商業的に :ADV
