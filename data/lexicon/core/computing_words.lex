# Words of computing and of software documentation that the import does not give: the
# vocabulary of manual pages and program help (file systems, shells, networks, compression),
# with the letters that stand alone as option names, and -ly adverbs and comparatives whose
# base words are listed elsewhere. Katakana where Japanese documentation uses the loanword.

# Nouns of actions whose verbs are listed elsewhere.
download
  N  t=@sb.
    domain 20=2
    cf downloads t=@PL_N
    = ダウンロード :N sem="N act"

# Letters of the alphabet standing alone (option letters, variables).
h
  N  t=@sb.
    = エイチ :N sem="N written_symbol"

j
  N  t=@sb.
    = ジェイ :N sem="N written_symbol"

l
  N  t=@sb.
    = エル :N sem="N written_symbol"

m
  N  t=@sb.
    = エム :N sem="N written_symbol"

n
  N  t=@sb.
    = エヌ :N sem="N written_symbol"

o
  N  t=@sb.
    = オー :N sem="N written_symbol"

p
  N  t=@sb.
    = ピー :N sem="N written_symbol"

q
  N  t=@sb.
    = キュー :N sem="N written_symbol"

s
  N  t=@sb.
    = エス :N sem="N written_symbol"

t
  N  t=@sb.
    = ティー :N sem="N written_symbol"

u
  N  t=@sb.
    = ユー :N sem="N written_symbol"

v
  N  t=@sb.
    = ブイ :N sem="N written_symbol"

w
  N  t=@sb.
    = ダブリュー :N sem="N written_symbol"

y
  N  t=@sb.
    = ワイ :N sem="N written_symbol"

z
  N  t=@sb.
    = ゼット :N sem="N written_symbol"

# Nouns.
filesystem
  N  t=@sb.
    cf filesystems t=@PL_N
    = ファイルシステム :N sem="N artifact"

hostname
  N  t=@sb.
    cf hostnames t=@PL_N
    = ホスト名 :N sem="N communication"

login
  N  t=@sb.
    cf logins t=@PL_N
    = ログイン :N sem="N act"

builtin
  N  t=@sb.
    cf builtins t=@PL_N
    = 組み込みコマンド :N sem="N artifact"

newline
  N  t=@sb.
    cf newlines t=@PL_N
    = 改行 :N sem="N communication"

inode
  N  t=@sb.
    cf inodes t=@PL_N
    = iノード :N sem="N artifact"

backslash
  N  t=@sb.
    cf backslashes t=@PL_N
    = バックスラッシュ :N sem="N communication"

pathname
  N  t=@sb.
    cf pathnames t=@PL_N
    = パス名 :N sem="N communication"

timeout
  N  t=@sb.
    cf timeouts t=@PL_N
    = タイムアウト :N sem="N time"

namespace
  N  t=@sb.
    cf namespaces t=@PL_N
    = 名前空間 :N sem="N artifact"

preprocessor
  N  t=@sb.
    cf preprocessors t=@PL_N
    = プリプロセッサ :N sem="N artifact"

postprocessor
  N  t=@sb.
    cf postprocessors t=@PL_N
    = ポストプロセッサ :N sem="N artifact"

timestamp
  N  t=@sb.
    cf timestamps t=@PL_N
    = タイムスタンプ :N sem="N time"

keyword
  N  t=@sb.
    cf keywords t=@PL_N
    = キーワード :N sem="N communication"

whitespace
  N  t=@sb.
    = 空白 :N sem="N communication"

runtime
  N  t=@sb.
    cf runtimes t=@PL_N
    = ランタイム :N sem="N artifact"

username
  N  t=@sb.
    cf usernames t=@PL_N
    = ユーザー名 :N sem="N communication"

boolean
  N  t=@sb.
    cf booleans t=@PL_N
    = ブール値 :N sem="N communication"

subcommand
  N  t=@sb.
    cf subcommands t=@PL_N
    = サブコマンド :N sem="N artifact"

redirection
  N  t=@sb.
    cf redirections t=@PL_N
    = リダイレクト :N sem="N act"

symlink
  N  t=@sb.
    cf symlinks t=@PL_N
    = シンボリックリンク :N sem="N artifact"

regex
  N  t=@sb.
    cf regexes t=@PL_N
    = 正規表現 :N sem="N communication"

regexp
  N  t=@sb.
    cf regexps t=@PL_N
    = 正規表現 :N sem="N communication"

delimiter
  N  t=@sb.
    cf delimiters t=@PL_N
    = 区切り文字 :N sem="N communication"

encoder
  N  t=@sb.
    cf encoders t=@PL_N
    = エンコーダ :N sem="N artifact"

decoder
  N  t=@sb.
    cf decoders t=@PL_N
    = デコーダ :N sem="N artifact"

decompressor
  N  t=@sb.
    cf decompressors t=@PL_N
    = 展開プログラム :N sem="N artifact"

linker
  N  t=@sb.
    cf linkers t=@PL_N
    = リンカ :N sem="N artifact"

classpath
  N  t=@sb.
    cf classpaths t=@PL_N
    = クラスパス :N sem="N communication"

wildcard
  N  t=@sb.
    cf wildcards t=@PL_N
    = ワイルドカード :N sem="N communication"

subshell
  N  t=@sb.
    cf subshells t=@PL_N
    = サブシェル :N sem="N artifact"

resolver
  N  t=@sb.
    cf resolvers t=@PL_N
    = リゾルバ :N sem="N artifact"

plugin
  N  t=@sb.
    cf plugins t=@PL_N
    = プラグイン :N sem="N artifact"

backend
  N  t=@sb.
    cf backends t=@PL_N
    = バックエンド :N sem="N artifact"

frontend
  N  t=@sb.
    cf frontends t=@PL_N
    = フロントエンド :N sem="N artifact"

passphrase
  N  t=@sb.
    cf passphrases t=@PL_N
    = パスフレーズ :N sem="N communication"

superblock
  N  t=@sb.
    cf superblocks t=@PL_N
    = スーパーブロック :N sem="N artifact"

makefile
  N  t=@sb.
    cf makefiles t=@PL_N
    = メイクファイル :N sem="N artifact"

keyring
  N  t=@sb.
    cf keyrings t=@PL_N
    = キーリング :N sem="N artifact"

keystore
  N  t=@sb.
    cf keystores t=@PL_N
    = キーストア :N sem="N artifact"

keyserver
  N  t=@sb.
    cf keyservers t=@PL_N
    = キーサーバー :N sem="N artifact"

superuser
  N  t=@sb.
    cf superusers t=@PL_N
    = スーパーユーザー :N sem="N human"

netmask
  N  t=@sb.
    cf netmasks t=@PL_N
    = ネットマスク :N sem="N communication"

manpage
  N  t=@sb.
    cf manpages t=@PL_N
    = マニュアルページ :N sem="N communication"

stylesheet
  N  t=@sb.
    cf stylesheets t=@PL_N
    = スタイルシート :N sem="N communication"

logfile
  N  t=@sb.
    cf logfiles t=@PL_N
    = ログファイル :N sem="N artifact"

coprocess
  N  t=@sb.
    cf coprocesses t=@PL_N
    = コプロセス :N sem="N process"

timezone
  N  t=@sb.
    cf timezones t=@PL_N
    = タイムゾーン :N sem="N place"

mountpoint
  N  t=@sb.
    cf mountpoints t=@PL_N
    = マウントポイント :N sem="N place"

userspace
  N  t=@sb.
    = ユーザー空間 :N sem="N place"

multicast
  N  t=@sb.
    cf multicasts t=@PL_N
    = マルチキャスト :N sem="N communication"

metacharacter
  N  t=@sb.
    cf metacharacters t=@PL_N
    = メタ文字 :N sem="N communication"

keymap
  N  t=@sb.
    cf keymaps t=@PL_N
    = キーマップ :N sem="N artifact"

popup
  N  t=@sb.
    cf popups t=@PL_N
    = ポップアップ :N sem="N artifact"

subsection
  N  t=@sb.
    cf subsections t=@PL_N
    = 小節 :N sem="N communication"

executable
  N  t=@sb.
    cf executables t=@PL_N
    = 実行ファイル :N sem="N artifact"

stdout
  N  t=@sb.
    = 標準出力 :N sem="N artifact"

stdin
  N  t=@sb.
    = 標準入力 :N sem="N artifact"

stderr
  N  t=@sb.
    = 標準エラー出力 :N sem="N artifact"

config
  N  t=@sb.
    cf configs t=@PL_N
    = 設定 :N sem="N communication"

arg
  N  t=@sb.
    cf args t=@PL_N
    = 引数 :N sem="N communication"

info
  N  t=@sb.
    = 情報 :N sem="N communication"

uid
  N  t=@sb.
    cf uids t=@PL_N
    = ユーザーID :N sem="N communication"

gid
  N  t=@sb.
    cf gids t=@PL_N
    = グループID :N sem="N communication"

uuid
  N  t=@sb.
    cf uuids t=@PL_N
    = UUID :N sem="N communication"

sysadmin
  N  t=@sb.
    cf sysadmins t=@PL_N
    = システム管理者 :N sem="N human"

subprocess
  N  t=@sb.
    cf subprocesses t=@PL_N
    = 子プロセス :N sem="N process"

subdirectory
  N  t=@sb.
    cf subdirectories t=@PL_N
    = サブディレクトリ :N sem="N artifact"

codepage
  N  t=@sb.
    cf codepages t=@PL_N
    = コードページ :N sem="N communication"

checksum
  N  t=@sb.
    cf checksums t=@PL_N
    = チェックサム :N sem="N communication"

syslog
  N  t=@sb.
    cf syslogs t=@PL_N
    = システムログ :N sem="N communication"

daemon
  N  t=@sb.
    cf daemons t=@PL_N
    = デーモン :N sem="N artifact"

localhost
  N  t=@sb.
    = ローカルホスト :N sem="N artifact"

unicode
  N  t=@sb.
    = ユニコード :N sem="N communication"

diagnostic
  N  t=@sb.
    cf diagnostics t=@PL_N
    = 診断メッセージ :N sem="N communication"

buildsystem
  N  t=@sb.
    cf buildsystems t=@PL_N
    = ビルドシステム :N sem="N artifact"

globbing
  N  t=@sb.
    = グロブ展開 :N sem="N act"

homedir
  N  t=@sb.
    cf homedirs t=@PL_N
    = ホームディレクトリ :N sem="N artifact"

pidfile
  N  t=@sb.
    cf pidfiles t=@PL_N
    = PIDファイル :N sem="N artifact"

blocksize
  N  t=@sb.
    cf blocksizes t=@PL_N
    = ブロックサイズ :N sem="N quantity"

subproject
  N  t=@sb.
    cf subprojects t=@PL_N
    = サブプロジェクト :N sem="N act"

copyleft
  N  t=@sb.
    = コピーレフト :N sem="N communication"

licensor
  N  t=@sb.
    cf licensors t=@PL_N
    = 許諾者 :N sem="N human"

sublicense
  N  t=@sb.
    cf sublicenses t=@PL_N
    = サブライセンス :N sem="N communication"

tty
  N  t=@sb.
    cf ttys t=@PL_N
    = 端末 :N sem="N artifact"

pid
  N  t=@sb.
    cf pids t=@PL_N
    = プロセスID :N sem="N communication"

cgroup
  N  t=@sb.
    cf cgroups t=@PL_N
    = コントロールグループ :N sem="N artifact"

chroot
  N  t=@sb.
    cf chroots t=@PL_N
    = chroot環境 :N sem="N artifact"

passwd
  N  t=@sb.
    cf passwds t=@PL_N
    = パスワード :N sem="N communication"

fd
  N  t=@sb.
    cf fds t=@PL_N
    = ファイル記述子 :N sem="N communication"

# Verbs.
decompress
  VT01  t=@trans.
    cf decompresses t=@TRANS_3RD
    cf decompressed t=@TRANS_PPL
    cf decompressing t=@TRANS_GERUND
    = 展開する :Vsu

uncompress
  VT01  t=@trans.
    cf uncompresses t=@TRANS_3RD
    cf uncompressed t=@TRANS_PPL
    cf uncompressing t=@TRANS_GERUND
    = 展開する :Vsu

encode
  VT01  t=@trans.
    cf encodes t=@TRANS_3RD
    cf encoded t=@TRANS_PPL
    cf encoding t=@TRANS_GERUND
    = 符号化する :Vsu

decode
  VT01  t=@trans.
    cf decodes t=@TRANS_3RD
    cf decoded t=@TRANS_PPL
    cf decoding t=@TRANS_GERUND
    = 復号する :Vsu

encrypt
  VT01  t=@trans.
    cf encrypts t=@TRANS_3RD
    cf encrypted t=@TRANS_PPL
    cf encrypting t=@TRANS_GERUND
    = 暗号化する :Vsu

decrypt
  VT01  t=@trans.
    cf decrypts t=@TRANS_3RD
    cf decrypted t=@TRANS_PPL
    cf decrypting t=@TRANS_GERUND
    = 復号する :Vsu

initialize
  VT01  t=@trans.
    cf initializes t=@TRANS_3RD
    cf initialized t=@TRANS_PPL
    cf initializing t=@TRANS_GERUND
    = 初期化する :Vsu

concatenate
  VT01  t=@trans.
    cf concatenates t=@TRANS_3RD
    cf concatenated t=@TRANS_PPL
    cf concatenating t=@TRANS_GERUND
    = 連結する :Vsu

prepend
  VT01  t=@trans.
    cf prepends t=@TRANS_3RD
    cf prepended t=@TRANS_PPL
    cf prepending t=@TRANS_GERUND
    = 先頭に付加する :Vsu

redistribute
  VT01  t=@trans.
    cf redistributes t=@TRANS_3RD
    cf redistributed t=@TRANS_PPL
    cf redistributing t=@TRANS_GERUND
    = 再配布する :Vsu

reinstate
  VT01  t=@trans.
    cf reinstates t=@TRANS_3RD
    cf reinstated t=@TRANS_PPL
    cf reinstating t=@TRANS_GERUND
    = 回復する :Vsu

authenticate
  VT01  t=@trans.
    cf authenticates t=@TRANS_3RD
    cf authenticated t=@TRANS_PPL
    cf authenticating t=@TRANS_GERUND
    = 認証する :Vsu

unmount
  VT01  t=@trans.
    cf unmounts t=@TRANS_3RD
    cf unmounted t=@TRANS_PPL
    cf unmounting t=@TRANS_GERUND
    = アンマウントする :Vsu

redirect
  VT01  t=@trans.
    cf redirects t=@TRANS_3RD
    cf redirected t=@TRANS_PPL
    cf redirecting t=@TRANS_GERUND
    = リダイレクトする :Vsu

reuse
  VT01  t=@trans.
    cf reuses t=@TRANS_3RD
    cf reused t=@TRANS_PPL
    cf reusing t=@TRANS_GERUND
    = 再利用する :Vsu

customize
  VT01  t=@trans.
    cf customizes t=@TRANS_3RD
    cf customized t=@TRANS_PPL
    cf customizing t=@TRANS_GERUND
    = カスタマイズする :Vsu

optimize
  VT01  t=@trans.
    cf optimizes t=@TRANS_3RD
    cf optimized t=@TRANS_PPL
    cf optimizing t=@TRANS_GERUND
    = 最適化する :Vsu

annotate
  VT01  t=@trans.
    cf annotates t=@TRANS_3RD
    cf annotated t=@TRANS_PPL
    cf annotating t=@TRANS_GERUND
    = 注釈を付ける :VV

deprecate
  VT01  t=@trans.
    cf deprecates t=@TRANS_3RD
    cf deprecated t=@TRANS_PPL
    cf deprecating t=@TRANS_GERUND
    = 非推奨にする :Vsu

demangle
  VT01  t=@trans.
    cf demangles t=@TRANS_3RD
    cf demangled t=@TRANS_PPL
    cf demangling t=@TRANS_GERUND
    = デマングルする :Vsu

recurse
  VI01  t=@intr.
    cf recurses t=@TRANS_3RD
    cf recursed t=@TRANS_PPL
    cf recursing t=@TRANS_GERUND
    = 再帰する :Vsu

toggle
  VT01  t=@trans.
    cf toggles t=@TRANS_3RD
    cf toggled t=@TRANS_PPL
    cf toggling t=@TRANS_GERUND
    = 切り替える :VV

prefix
  VT01  t=@trans.
    cf prefixes t=@TRANS_3RD
    cf prefixed t=@TRANS_PPL
    cf prefixing t=@TRANS_GERUND
    = 前に付ける :VV

suffix
  VT01  t=@trans.
    cf suffixes t=@TRANS_3RD
    cf suffixed t=@TRANS_PPL
    cf suffixing t=@TRANS_GERUND
    = 後ろに付ける :VV

override
  VT01  t=@trans.
    cf overrides t=@TRANS_3RD
    cf overrode t=@TRANS_PAST
    cf overridden t=@TRANS_PPL_ONLY
    cf overriding t=@TRANS_GERUND
    = 上書きする :Vsu

belong
  VI01  t=@intr.
    cf belongs t=@TRANS_3RD
    cf belonged t=@TRANS_PPL
    cf belonging t=@TRANS_GERUND
    = 属する :Vsu

# Adjectives: comparatives and superlatives, and words of computing.
greater
  ADJ  t=@adj.
    = より大きい :ADJ

higher
  ADJ  t=@adj.
    = より高い :ADJ

bigger
  ADJ  t=@adj.
    = より大きい :ADJ

larger
  ADJ  t=@adj.
    = より大きい :ADJ

smaller
  ADJ  t=@adj.
    = より小さい :ADJ

faster
  ADJ  t=@adj.
    = より速い :ADJ

slower
  ADJ  t=@adj.
    = より遅い :ADJ

shorter
  ADJ  t=@adj.
    = より短い :ADJ

newer
  ADJ  t=@adj.
    = より新しい :ADJ

easier
  ADJ  t=@adj.
    = より易しい :ADJ

highest
  ADJ  t=@adj.
    = 最も高い :ADJ

largest
  ADJ  t=@adj.
    = 最も大きい :ADJ

newest
  ADJ  t=@adj.
    = 最も新しい :ADJ

fastest
  ADJ  t=@adj.
    = 最も速い :ADJ

slowest
  ADJ  t=@adj.
    = 最も遅い :ADJ

writable
  ADJ  t=@adj.
    = 書き込み可能 :NAna

readonly
  ADJ  t=@adj.
    = 読み取り専用 :NAna

printable
  ADJ  t=@adj.
    = 印字可能 :NAna

unsafe
  ADJ  t=@adj.
    = 安全でない :ADJ

incorrect
  ADJ  t=@adj.
    = 正しくない :ADJ

redundant
  ADJ  t=@adj.
    = 冗長 :NAna

untrusted
  ADJ  t=@adj.
    = 信頼できない :ADJ

predefined
  ADJ  t=@adj.
    = 定義済み :NAna

uncompressed
  ADJ  t=@adj.
    = 非圧縮 :NAna

unmodified
  ADJ  t=@adj.
    = 未変更 :NAna

unquoted
  ADJ  t=@adj.
    = 引用符のない :ADJ

octal
  ADJ  t=@adj.
    = 8進 :NAna

nonzero
  ADJ  t=@adj.
    = 非ゼロ :NAna

# Adverbs.
explicitly
  ADV  t=@adv.
    = 明示的に :ADV

optionally
  ADV  t=@adv.
    = 必要に応じて :ADV

recursively
  ADV  t=@adv.
    = 再帰的に :ADV

literally
  ADV  t=@adv.
    = 文字どおりに :ADV

permanently
  ADV  t=@adv.
    = 永久に :ADV

effectively
  ADV  t=@adv.
    = 事実上 :ADV

manually
  ADV  t=@adv.
    = 手動で :ADV

independently
  ADV  t=@adv.
    = 独立して :ADV

internally
  ADV  t=@adv.
    = 内部で :ADV

differently
  ADV  t=@adv.
    = 異なるように :ADV

interactively
  ADV  t=@adv.
    = 対話的に :ADV

significantly
  ADV  t=@adv.
    = 著しく :ADV

specifically
  ADV  t=@adv.
    = 特に :ADV

locally
  ADV  t=@adv.
    = ローカルに :ADV

potentially
  ADV  t=@adv.
    = 潜在的に :ADV

dynamically
  ADV  t=@adv.
    = 動的に :ADV

remotely
  ADV  t=@adv.
    = 遠隔で :ADV

initially
  ADV  t=@adv.
    = 最初に :ADV

periodically
  ADV  t=@adv.
    = 定期的に :ADV

legally
  ADV  t=@adv.
    = 法的に :ADV

legibly
  ADV  t=@adv.
    = 読みやすく :ADV

customarily
  ADV  t=@adv.
    = 慣習的に :ADV

regardless
  ADV  t=@adv.
    = 関係なく :ADV

improperly
  ADV  t=@adv.
    = 不適切に :ADV

hopefully
  ADV  t=@adv.
    = 願わくは :ADV

backwards
  ADV  t=@adv.
    = 逆方向に :ADV

# Nouns of documentation and licences.
preset
  N  t=@sb.
    cf presets t=@PL_N
    = プリセット :N sem="N communication"

filespec
  N  t=@sb.
    cf filespecs t=@PL_N
    = ファイル指定 :N sem="N communication"

stat
  N  t=@sb.
    cf stats t=@PL_N
    = 統計 :N sem="N communication"

colon
  N  t=@sb.
    cf colons t=@PL_N
    = コロン :N sem="N written_symbol"

behalf
  N  t=@sb.
    = 代理 :N sem="N act"

math
  N  t=@sb.
    = 数学 :N sem="N cognition"

randomness
  N  t=@sb.
    = ランダム性 :N sem="N attribute"

retry
  N  t=@sb.
    cf retries t=@PL_N
    = 再試行 :N sem="N act"

charset
  N  t=@sb.
    cf charsets t=@PL_N
    = 文字セット :N sem="N communication"

repo
  N  t=@sb.
    cf repos t=@PL_N
    = リポジトリ :N sem="N artifact"

disassembler
  N  t=@sb.
    cf disassemblers t=@PL_N
    = 逆アセンブラ :N sem="N artifact"

typescript
  N  t=@sb.
    cf typescripts t=@PL_N
    = タイプスクリプト :N sem="N communication"

uri
  N  t=@sb.
    cf uris t=@PL_N
    = URI :N sem="N communication"

spec
  N  t=@sb.
    cf specs t=@PL_N
    = 仕様 :N sem="N communication"

binaries
  N  t=@PL_N
    = バイナリ :N sem="N artifact"

zeros
  N  t=@PL_N
    = ゼロ :N sem="N quantity"

zeroes
  N  t=@PL_N
    = ゼロ :N sem="N quantity"

# Verbs of documentation and licences.
unset
  VT01  t=@trans.
    cf unsets t=@TRANS_3RD
    cf unset t=@TRANS_PPL
    cf unsetting t=@TRANS_GERUND
    = 解除する :Vsu

format
  VT01  t=@trans.
    cf formats t=@TRANS_3RD
    cf formatted t=@TRANS_PPL
    cf formatting t=@TRANS_GERUND
    = 書式設定する :Vsu

cache
  VT01  t=@trans.
    cf caches t=@TRANS_3RD
    cf cached t=@TRANS_PPL
    cf caching t=@TRANS_GERUND
    = キャッシュする :Vsu

number
  VT01  t=@trans.
    cf numbers t=@TRANS_3RD
    cf numbered t=@TRANS_PPL
    cf numbering t=@TRANS_GERUND
    = 番号を付ける :VV

map
  VT01  t=@trans.
    cf maps t=@TRANS_3RD
    cf mapped t=@TRANS_PPL
    cf mapping t=@TRANS_GERUND
    = 対応付ける :VV

group
  VT01  t=@trans.
    cf groups t=@TRANS_3RD
    cf grouped t=@TRANS_PPL
    cf grouping t=@TRANS_GERUND
    = グループ化する :Vsu

buffer
  VT01  t=@trans.
    cf buffers t=@TRANS_3RD
    cf buffered t=@TRANS_PPL
    cf buffering t=@TRANS_GERUND
    = バッファリングする :Vsu

clutter
  VT01  t=@trans.
    cf clutters t=@TRANS_3RD
    cf cluttered t=@TRANS_PPL
    cf cluttering t=@TRANS_GERUND
    = 散らかす :VCs

pipe
  VT01  t=@trans.
    cf pipes t=@TRANS_3RD
    cf piped t=@TRANS_PPL
    cf piping t=@TRANS_GERUND
    = パイプで渡す :VCs

enqueue
  VT01  t=@trans.
    cf enqueues t=@TRANS_3RD
    cf enqueued t=@TRANS_PPL
    cf enqueuing t=@TRANS_GERUND
    = キューに入れる :VV

rename
  VT01  t=@trans.
    cf renames t=@TRANS_3RD
    cf renamed t=@TRANS_PPL
    cf renaming t=@TRANS_GERUND
    = 名前を変更する :Vsu

precompile
  VT01  t=@trans.
    cf precompiles t=@TRANS_3RD
    cf precompiled t=@TRANS_PPL
    cf precompiling t=@TRANS_GERUND
    = 事前にコンパイルする :Vsu

denote
  VT01  t=@trans.
    cf denotes t=@TRANS_3RD
    cf denoted t=@TRANS_PPL
    cf denoting t=@TRANS_GERUND
    = 表す :VCs

inhibit
  VT01  t=@trans.
    cf inhibits t=@TRANS_3RD
    cf inhibited t=@TRANS_PPL
    cf inhibiting t=@TRANS_GERUND
    = 抑制する :Vsu

activate
  VT01  t=@trans.
    cf activates t=@TRANS_3RD
    cf activated t=@TRANS_PPL
    cf activating t=@TRANS_GERUND
    = 有効にする :Vsu

entitle
  VT01  t=@trans.
    cf entitles t=@TRANS_3RD
    cf entitled t=@TRANS_PPL
    cf entitling t=@TRANS_GERUND
    = 権利を与える :VV

swap
  VT01  t=@trans.
    cf swaps t=@TRANS_3RD
    cf swapped t=@TRANS_PPL
    cf swapping t=@TRANS_GERUND
    = 交換する :Vsu

underline
  VT01  t=@trans.
    cf underlines t=@TRANS_3RD
    cf underlined t=@TRANS_PPL
    cf underlining t=@TRANS_GERUND
    = 下線を引く :VCk

copyright
  VT01  t=@trans.
    cf copyrights t=@TRANS_3RD
    cf copyrighted t=@TRANS_PPL
    cf copyrighting t=@TRANS_GERUND
    = 著作権で保護する :Vsu

increment
  VT01  t=@trans.
    cf increments t=@TRANS_3RD
    cf incremented t=@TRANS_PPL
    cf incrementing t=@TRANS_GERUND
    = 増やす :VCs

instrument
  VT01  t=@trans.
    cf instruments t=@TRANS_3RD
    cf instrumented t=@TRANS_PPL
    cf instrumenting t=@TRANS_GERUND
    = 計測用に組み込む :VCm

resize
  VT01  t=@trans.
    cf resizes t=@TRANS_3RD
    cf resized t=@TRANS_PPL
    cf resizing t=@TRANS_GERUND
    = サイズを変更する :Vsu

output
  VT01  t=@trans.
    cf outputs t=@TRANS_3RD
    cf output t=@TRANS_PPL
    cf outputting t=@TRANS_GERUND
    = 出力する :Vsu

recompile
  VT01  t=@trans.
    cf recompiles t=@TRANS_3RD
    cf recompiled t=@TRANS_PPL
    cf recompiling t=@TRANS_GERUND
    = 再コンパイルする :Vsu

flag
  VT01  t=@trans.
    cf flags t=@TRANS_3RD
    cf flagged t=@TRANS_PPL
    cf flagging t=@TRANS_GERUND
    = 印を付ける :VV

construe
  VT01  t=@trans.
    cf construes t=@TRANS_3RD
    cf construed t=@TRANS_PPL
    cf construing t=@TRANS_GERUND
    = 解釈する :Vsu

relicense
  VT01  t=@trans.
    cf relicenses t=@TRANS_3RD
    cf relicensed t=@TRANS_PPL
    cf relicensing t=@TRANS_GERUND
    = 再許諾する :Vsu

synchronize
  VT01  t=@trans.
    cf synchronizes t=@TRANS_3RD
    cf synchronized t=@TRANS_PPL
    cf synchronizing t=@TRANS_GERUND
    = 同期する :Vsu

target
  VT01  t=@trans.
    cf targets t=@TRANS_3RD
    cf targeted t=@TRANS_PPL
    cf targeting t=@TRANS_GERUND
    = 対象とする :Vsu

preprocess
  VT01  t=@trans.
    cf preprocesses t=@TRANS_3RD
    cf preprocessed t=@TRANS_PPL
    cf preprocessing t=@TRANS_GERUND
    = 前処理する :Vsu

script
  VT01  t=@trans.
    cf scripts t=@TRANS_3RD
    cf scripted t=@TRANS_PPL
    cf scripting t=@TRANS_GERUND
    = スクリプトで処理する :Vsu

rely
  VI01  t=@intr.
    cf relies t=@TRANS_3RD
    cf relied t=@TRANS_PPL
    cf relying t=@TRANS_GERUND
    = 頼る :VCr

cope
  VI01  t=@intr.
    cf copes t=@TRANS_3RD
    cf coped t=@TRANS_PPL
    cf coping t=@TRANS_GERUND
    = 対処する :Vsu

retry
  VT01  t=@trans.
    cf retries t=@TRANS_3RD
    cf retried t=@TRANS_PPL
    cf retrying t=@TRANS_GERUND
    = 再試行する :Vsu

# Adjectives of documentation and licences.
positional
  ADJ  t=@adj.
    = 位置による :VADJcr

uppercase
  ADJ  t=@adj.
    = 大文字 :NAna

lowercase
  ADJ  t=@adj.
    = 小文字 :NAna

underlying
  ADJ  t=@adj.
    = 基礎となる :VADJcr

textual
  ADJ  t=@adj.
    = テキスト形式 :NAna

associative
  ADJ  t=@adj.
    = 連想 :NAna

alphabetic
  ADJ  t=@adj.
    = アルファベット順 :NAna

alphabetical
  ADJ  t=@adj.
    = アルファベット順 :NAna

unaligned
  ADJ  t=@adj.
    = 境界に揃っていない :ADJ

consistent
  ADJ  t=@adj.
    = 一貫している :ADJTAtesu

informational
  ADJ  t=@adj.
    = 情報提供 :NAna

privileged
  ADJ  t=@adj.
    = 特権 :NAna

programmable
  ADJ  t=@adj.
    = プログラム可能 :NAna

resultant
  ADJ  t=@adj.
    = 結果として生じる :VADJvv

contiguous
  ADJ  t=@adj.
    = 連続している :ADJTAtesu

offline
  ADJ  t=@adj.
    = オフライン :NAna

relational
  ADJ  t=@adj.
    = 関係 :NAna

relocatable
  ADJ  t=@adj.
    = 再配置可能 :NAna

runnable
  ADJ  t=@adj.
    = 実行可能 :NAna

cryptographic
  ADJ  t=@adj.
    = 暗号 :NAna

compliant
  ADJ  t=@adj.
    = 準拠している :ADJTAtesu

downloadable
  ADJ  t=@adj.
    = ダウンロード可能 :NAna

multiplicative
  ADJ  t=@adj.
    = 乗法 :NAna

gratis
  ADJ  t=@adj.
    = 無料 :NAna

uncombined
  ADJ  t=@adj.
    = 結合されていない :ADJ

structured
  ADJ  t=@adj.
    = 構造化された :ADJTAvv

oldest
  ADJ  t=@adj.
    = 最も古い :ADJ

smallest
  ADJ  t=@adj.
    = 最も小さい :ADJ

safest
  ADJ  t=@adj.
    = 最も安全 :NAna

backward
  ADJ  t=@adj.
    = 後方 :NAna

noncommercially
  ADV  t=@adv.
    = 非営利で :ADV

etc
  ETC
    = nado :PostP

others
  PRN
    = {他}nomono :N
    = {他}no{人} :N  rank=-617

# Programs, libraries, file formats and protocols that documentation names: nouns that
# keep their own spelling in the translation.
awk
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

agetty
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

blkid
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

ccache
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

chmod
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

cmake
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

ctags
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

ctest
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

debugfs
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

dirmngr
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

emacs
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

eqn
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

fakeroot
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

fstab
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

gcc
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

gettext
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

getopt
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

git
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

gnupg
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

gpg
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

gpgconf
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

gpgsm
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

gprof
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

grep
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

groff
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

gunzip
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

gzip
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

jarsigner
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

javac
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

json
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

keytool
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

killall
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

lesskey
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

liblzma
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

lsblk
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

lsof
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

lzip
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

lzma
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

mtab
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

ncurses
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

nfs
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

nroff
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

openssl
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

perl
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

pgrep
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

pkill
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

polkit
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

posix
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

printf
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

psql
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

readline
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

rsa
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

sed
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

ssh
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

systemctl
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

systemd
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

termcap
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

terminfo
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

tmux
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

tput
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

troff
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

udev
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

udp
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

unzip
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

wget
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

xargs
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

xz
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"

zipinfo
  N  t=@sb.
    = zxqUSE_SURFACE_FORM :N sem="N software"


# Programs that keep keys and passwords.
key manager
  N  t=@sb.
    cf key managers N t=@PL_N
    = キーマネージャー :N sem="N software"

password manager
  N  t=@sb.
    cf password managers N t=@PL_N
    = パスワードマネージャー :N sem="N software"
