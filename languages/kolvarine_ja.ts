<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Aligner</name>
    <message>
        <source>Time ticks: a measure of %1 divisions at %2 per quarter note is cut to %3 ticks.</source>
        <translation>時間目盛: 四分音符あたり %2 分割で %1 分割の小節は %3 目盛に切り詰められます。</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Kolvarine</source>
        <translation>Kolvarine について</translation>
    </message>
    <message>
        <source>Kolvarine Handbook</source>
        <translation>Kolvarine ハンドブック</translation>
    </message>
    <message>
        <source> for detail.&lt;br&gt;&lt;br&gt;</source>
        <translation> をご覧ください。&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Kolvarine Version %1  (Built on %2 ) (Latest Version)&lt;hr&gt;Please refer to </source>
        <translation>&lt;h3&gt;Kolvarine バージョン %1  (ビルド日 %2 ) (最新版)&lt;hr&gt;詳しくは </translation>
    </message>
    <message>
        <source>&lt;h3&gt;Latest Version %1 of Kolvarine is now available!&lt;br&gt;Please download from </source>
        <translation>&lt;h3&gt;Kolvarine の最新版 %1 が公開されています!&lt;br&gt;</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source> page.&lt;hr&gt;You are using:&lt;br&gt;Kolvarine Version %1  (Built on %2 )&lt;hr&gt;Please refer to </source>
        <translation> ページから入手してください。&lt;hr&gt;お使いの版:&lt;br&gt;Kolvarine バージョン %1  (ビルド日 %2 )&lt;hr&gt;詳しくは </translation>
    </message>
    <message>
        <source>&lt;h3&gt;Kolvarine Version %1  (Built on %2 )&lt;hr&gt;Please refer to </source>
        <translation>&lt;h3&gt;Kolvarine バージョン %1  (ビルド日 %2 )&lt;hr&gt;詳しくは </translation>
    </message>
    <message>
        <source>Kolvarine is written by its makers and their friends. News and updates: %1</source>
        <translation>Kolvarine は作者とその仲間によって作られています。お知らせと更新: %1</translation>
    </message>
    <message>
        <source>Kolvarine web site</source>
        <translation>Kolvarine ウェブサイト</translation>
    </message>
</context>
<context>
    <name>DialogController</name>
    <message>
        <source>Kolvarine: Layout Controller</source>
        <translation>Kolvarine: レイアウト調整</translation>
    </message>
    <message>
        <source>Measure Direction</source>
        <translation>小節の方向</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>横書き</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>縦書き</translation>
    </message>
    <message>
        <source>Measure Style</source>
        <translation>小節のスタイル</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>格子</translation>
    </message>
    <message>
        <source>Banded</source>
        <translation>帯</translation>
    </message>
    <message>
        <source>Measures Layout</source>
        <translation>小節の配置</translation>
    </message>
    <message>
        <source>Fixed Number / Stage</source>
        <translation>段ごとに固定数</translation>
    </message>
    <message>
        <source>Equal Length</source>
        <translation>等しい長さ</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Time Proportional</source>
        <translation>時間に比例</translation>
    </message>
    <message>
        <source>Part Width</source>
        <translation>パートの幅</translation>
    </message>
    <message>
        <source>Wider</source>
        <translation>広く</translation>
    </message>
    <message>
        <source>Narrower</source>
        <translation>狭く</translation>
    </message>
    <message>
        <source>Space Between Stages</source>
        <translation>段の間隔</translation>
    </message>
    <message>
        <source>Measures Per Stage</source>
        <translation>段ごとの小節数</translation>
    </message>
    <message>
        <source>Gap between Voices</source>
        <translation>声部の間隔</translation>
    </message>
    <message>
        <source>Gap between Chord Notes</source>
        <translation>和音の音の間隔</translation>
    </message>
    <message>
        <source>Max Chord Width</source>
        <translation>和音の最大幅</translation>
    </message>
    <message>
        <source>Measure Length</source>
        <translation>小節の長さ</translation>
    </message>
    <message>
        <source>Longer</source>
        <translation>長く</translation>
    </message>
    <message>
        <source>Shorter</source>
        <translation>短く</translation>
    </message>
    <message>
        <source>Uniformity in Note Size vs Time Length</source>
        <translation>音符の大きさと時間の長さの均一さ</translation>
    </message>
    <message>
        <source>More Uniform in Size</source>
        <translation>大きさを揃える</translation>
    </message>
    <message>
        <source>More Uniform in Time</source>
        <translation>時間に揃える</translation>
    </message>
    <message>
        <source>Note Font Size</source>
        <translation>音符フォントの大きさ</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>大きく</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>小さく</translation>
    </message>
    <message>
        <source>Note Position Offset</source>
        <translation>音符位置のずれ</translation>
    </message>
    <message>
        <source>Fitting</source>
        <translation>合わせ</translation>
    </message>
    <message>
        <source>Last Page</source>
        <translation>最終ページ</translation>
    </message>
    <message>
        <source>Last Stage</source>
        <translation>最終段</translation>
    </message>
    <message>
        <source>Header Area Width</source>
        <translation>ヘッダー領域の幅</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>DialogConvertNoteName</name>
    <message>
        <source>Kolvarine: Change Pitch</source>
        <translation>Kolvarine: 音高の変更</translation>
    </message>
    <message>
        <source>Enter Part Number and Lyric Number.</source>
        <translation>パート番号と歌詞番号を入力してください。</translation>
    </message>
    <message>
        <source>All Parts</source>
        <translation>全パート</translation>
    </message>
    <message>
        <source>Part Number</source>
        <translation>パート番号</translation>
    </message>
    <message>
        <source>Lyric Number (0:All)</source>
        <translation>歌詞番号（0:全て）</translation>
    </message>
    <message>
        <source>Delete Lyrics</source>
        <translation>歌詞を削除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>DialogDeleteLyrics</name>
    <message>
        <source>Kolvarine: Delete Lyrics</source>
        <translation>Kolvarine: 歌詞の削除</translation>
    </message>
    <message>
        <source>Enter Part Number and Lyric Number.</source>
        <translation>パート番号と歌詞番号を入力してください。</translation>
    </message>
    <message>
        <source>Part Number</source>
        <translation>パート番号</translation>
    </message>
    <message>
        <source>Lyric Number (0:All)</source>
        <translation>歌詞番号（0:全て）</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全て</translation>
    </message>
</context>
<context>
    <name>DialogImportExport</name>
    <message>
        <source>Kolvarine: Import/Export MusicXML</source>
        <translation>Kolvarine: MusicXML の読み込み/書き出し</translation>
    </message>
    <message>
        <source>Import MusicXML</source>
        <translation>MusicXML の読み込み</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>読み込み元</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>MuseScore</source>
        <translation>MuseScore</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>New (with defaut settings)</source>
        <translation>新規 (既定の設定)</translation>
    </message>
    <message>
        <source>Imitate (with active score&apos;s settings)</source>
        <translation>模倣 (アクティブな楽譜の設定)</translation>
    </message>
    <message>
        <source>Update (replacing active score)</source>
        <translation>更新 (アクティブな楽譜を置き換え)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Export MusicXML</source>
        <translation>MusicXML の書き出し</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>書き出し先</translation>
    </message>
    <message>
        <source>With Note Names in Lyrics</source>
        <translation>音名を歌詞に含める</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>書き出し</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>DialogLog</name>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Log Dialog</source>
        <translation>ログ</translation>
    </message>
</context>
<context>
    <name>DialogMSPlugin</name>
    <message>
        <source>Generate MuseScore 3 Plugins</source>
        <translation>MuseScore 3 プラグインの生成</translation>
    </message>
    <message>
        <source>Caution!: Plugin for MuseScore 4 is not supported.</source>
        <translation>注意: MuseScore 4 用のプラグインには対応していません。</translation>
    </message>
    <message>
        <source>Select the MuseScore Version (2 or 3)</source>
        <translation>MuseScore のバージョンを選択 (2 または 3)</translation>
    </message>
    <message>
        <source>Try Generating Plugins</source>
        <translation>プラグインを生成</translation>
    </message>
    <message>
        <source>If unsuccesful (the plugin folder is not found), check the plugin folder on MuseScore
by &apos;Preferences&apos; command &gt; &apos;General&apos; tab &gt; &apos;Folders&apos; &gt; &apos;Plugin&apos;.
and change the folder to point to the correct one, then retry.</source>
        <translation>失敗した場合 (プラグインフォルダーが見つからない場合) は、MuseScore の
「環境設定」&gt;「一般」タブ&gt;「フォルダー」&gt;「プラグイン」でプラグインフォルダーを確認し、
正しいフォルダーに変更してから再試行してください。</translation>
    </message>
    <message>
        <source>Change Folder</source>
        <translation>フォルダーの変更</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>フォルダーを開く</translation>
    </message>
</context>
<context>
    <name>DialogMoveLyricsSN</name>
    <message>
        <source>Kolvarine: Move Lyrics (for Staff Notation)</source>
        <translation>Kolvarine: 歌詞の移動（五線譜用）</translation>
    </message>
    <message>
        <source>Enter Part Number and Lyric Number.</source>
        <translation>パート番号と歌詞番号を入力してください。</translation>
    </message>
    <message>
        <source>Part Number</source>
        <translation>パート番号</translation>
    </message>
    <message>
        <source>Lyric Number</source>
        <translation>歌詞番号</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Close to Notes</source>
        <translation>音符の近く</translation>
    </message>
    <message>
        <source>Above Notes</source>
        <translation>音符の上</translation>
    </message>
    <message>
        <source>Below Notes</source>
        <translation>音符の下</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全て</translation>
    </message>
</context>
<context>
    <name>DialogOpenAutoSave</name>
    <message>
        <source>Kolvarine: Open Auto Save Files</source>
        <translation>Kolvarine: 自動保存ファイルを開く</translation>
    </message>
    <message>
        <source>The last session seems to have ended abnormally.&lt;br&gt;&lt;br&gt;Do you want to open auto-saved files?&lt;br&gt;&lt;br&gt;If Cancel is selected, they will be deleted.</source>
        <translation>前回の作業は正常に終了しなかったようです。&lt;br&gt;&lt;br&gt;自動保存されたファイルを開きますか?&lt;br&gt;&lt;br&gt;キャンセルを選ぶと、それらは削除されます。</translation>
    </message>
</context>
<context>
    <name>DialogPasteSettings</name>
    <message>
        <source>Kolvarine: Paste Settings</source>
        <translation>Kolvarine: 設定の貼り付け</translation>
    </message>
    <message>
        <source>Settings copied from:</source>
        <translation>設定のコピー元:</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Parts</source>
        <translation>パート</translation>
    </message>
    <message>
        <source>Measure/Page</source>
        <translation>小節/ページ</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>スタイル</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>DialogScaleTemplate</name>
    <message>
        <source>Sangen Honchoshi</source>
        <translation>三弦 本調子</translation>
    </message>
    <message>
        <source>Sangen 2Agari</source>
        <translation>三弦 二上り</translation>
    </message>
    <message>
        <source>Sangen 3Sagari</source>
        <translation>三弦 三下り</translation>
    </message>
    <message>
        <source>Doremi C</source>
        <translation>ドレミ C</translation>
    </message>
    <message>
        <source>Hira Chosi D</source>
        <translation>平調子 D</translation>
    </message>
    <message>
        <source>Hira Chosi G</source>
        <translation>平調子 G</translation>
    </message>
    <message>
        <source>HanKumoi Chosi D</source>
        <translation>半雲井調子 D</translation>
    </message>
    <message>
        <source>HanKumoi Chosi G</source>
        <translation>半雲井調子 G</translation>
    </message>
    <message>
        <source>Kumoi Chosi D</source>
        <translation>雲井調子 D</translation>
    </message>
    <message>
        <source>kumoi Chosi G</source>
        <translation>雲井調子 G</translation>
    </message>
    <message>
        <source>HonKumoi Chosi D</source>
        <translation>本雲井調子 D</translation>
    </message>
    <message>
        <source>HonKumoi Chosi G</source>
        <translation>本雲井調子 G</translation>
    </message>
    <message>
        <source>Kokin Chosi D</source>
        <translation>古今調子 D</translation>
    </message>
    <message>
        <source>Nakazora Chosi D</source>
        <translation>中空調子 D</translation>
    </message>
    <message>
        <source>Nakazora Chosi G</source>
        <translation>中空調子 G</translation>
    </message>
    <message>
        <source>Nogi Chosi D</source>
        <translation>乃木調子 D</translation>
    </message>
    <message>
        <source>Nogi Chosi G</source>
        <translation>乃木調子 G</translation>
    </message>
    <message>
        <source>Gaku Chosi D</source>
        <translation>楽調子 D</translation>
    </message>
    <message>
        <source>Gaku Chosi G</source>
        <translation>楽調子 G</translation>
    </message>
    <message>
        <source>Haru No Umi</source>
        <translation>春の海</translation>
    </message>
    <message>
        <source>DenEnShi</source>
        <translation>田園詩</translation>
    </message>
    <message>
        <source>Doremi17 C3</source>
        <translation>ドレミ十七弦 C3</translation>
    </message>
    <message>
        <source>DenEnshi17String</source>
        <translation>田園詩 十七弦</translation>
    </message>
    <message>
        <source>Scale Templates</source>
        <translation>音階テンプレート</translation>
    </message>
    <message>
        <source>Number of Scale Notes: </source>
        <translation>音階の音の数: </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DialogStyle</name>
    <message>
        <source>Style Settings</source>
        <translation>スタイル設定</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>小節</translation>
    </message>
    <message>
        <source>Stage Line Width</source>
        <translation>段の線幅</translation>
    </message>
    <message>
        <source>Part Line Width</source>
        <translation>パートの線幅</translation>
    </message>
    <message>
        <source>Time Signature Size</source>
        <translation>拍子記号の大きさ</translation>
    </message>
    <message>
        <source>Leading Pad</source>
        <translation>前の余白</translation>
    </message>
    <message>
        <source>Tailing Pad</source>
        <translation>後の余白</translation>
    </message>
    <message>
        <source>Maximum Chord Width (ratio)</source>
        <translation>和音の最大幅（比率）</translation>
    </message>
    <message>
        <source>Uniformity in Time and Size (when aligned in time)</source>
        <translation>時間と大きさの均一さ（時間に揃えるとき）</translation>
    </message>
    <message>
        <source>More Uniform in Time</source>
        <translation>時間をより均一に</translation>
    </message>
    <message>
        <source>More Uniform in Size</source>
        <translation>大きさをより均一に</translation>
    </message>
    <message>
        <source>Multimeasure Rests</source>
        <translation>複数小節休符</translation>
    </message>
    <message>
        <source>Tick Major Length (%)</source>
        <translation>主目盛りの長さ (%)</translation>
    </message>
    <message>
        <source>Tick Major Width (mm)</source>
        <translation>主目盛りの幅 (mm)</translation>
    </message>
    <message>
        <source>Tick Minor Length (%)</source>
        <translation>副目盛りの長さ (%)</translation>
    </message>
    <message>
        <source>Tick Minor Width (mm)</source>
        <translation>副目盛りの幅 (mm)</translation>
    </message>
    <message>
        <source>Time Tick Marks</source>
        <translation>時間の目盛り</translation>
    </message>
    <message>
        <source>Gap between Voices (ratio)</source>
        <translation>声部の間隔（比率）</translation>
    </message>
    <message>
        <source>Gap between Chord Notes (ratio)</source>
        <translation>和音の音の間隔（比率）</translation>
    </message>
    <message>
        <source>Gaps for Chord Notes and Voices</source>
        <translation>和音と声部の間隔</translation>
    </message>
    <message>
        <source>Note Text, Line Text</source>
        <translation>音符の文字、線の文字</translation>
    </message>
    <message>
        <source>Part Name, Measure Number, Time Signature, Page Number/Text</source>
        <translation>パート名、小節番号、拍子記号、ページ番号・文字</translation>
    </message>
    <message>
        <source>Bar Line Width</source>
        <translation>小節線の幅</translation>
    </message>
    <message>
        <source>Thin Line Width</source>
        <translation>細線の幅</translation>
    </message>
    <message>
        <source>Thick Line Width</source>
        <translation>太線の幅</translation>
    </message>
    <message>
        <source>Double Line Spacing</source>
        <translation>複縦線の間隔</translation>
    </message>
    <message>
        <source>Repeat Dot Offset</source>
        <translation>反復記号の点の位置</translation>
    </message>
    <message>
        <source>Repeat Dot Radius</source>
        <translation>反復記号の点の半径</translation>
    </message>
    <message>
        <source>Repeat Dot Separation</source>
        <translation>反復記号の点の間隔</translation>
    </message>
    <message>
        <source>Bar Lines and Repeat Dot</source>
        <translation>小節線と反復記号の点</translation>
    </message>
    <message>
        <source>Font Property</source>
        <translation>フォントの設定</translation>
    </message>
    <message>
        <source>Rehearsal Mark Size (ratio)</source>
        <translation>練習番号の大きさ（比率）</translation>
    </message>
    <message>
        <source>Rehearsal Mark Size</source>
        <translation>練習番号の大きさ</translation>
    </message>
    <message>
        <source>Text Offset (ratio)</source>
        <translation>文字の位置（比率）</translation>
    </message>
    <message>
        <source>Dynamics Offset (ratio)</source>
        <translation>強弱記号の位置（比率）</translation>
    </message>
    <message>
        <source>Scale Factor</source>
        <translation>倍率</translation>
    </message>
    <message>
        <source>Cresc./Decresc. Offset (ratio)</source>
        <translation>クレッシェンド・デクレッシェンドの位置（比率）</translation>
    </message>
    <message>
        <source>Dynamics and Cresc./Decresc.</source>
        <translation>強弱記号とクレッシェンド・デクレッシェンド</translation>
    </message>
    <message>
        <source>Staff Note Font Size (on MuseScore, etc.)</source>
        <translation>五線譜の音符フォントの大きさ（MuseScore など）</translation>
    </message>
    <message>
        <source>Staff Note Font Size (point)</source>
        <translation>五線譜の音符フォントの大きさ（ポイント）</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Note Position</source>
        <translation>音符の位置</translation>
    </message>
    <message>
        <source>Offset (Time Direction)</source>
        <translation>位置（時間方向）</translation>
    </message>
    <message>
        <source>Draw Line between Lyrics</source>
        <translation>歌詞の間に線を描く</translation>
    </message>
    <message>
        <source>Lyrics Position</source>
        <translation>歌詞の位置</translation>
    </message>
    <message>
        <source>Bar Symbol</source>
        <translation>棒の記号</translation>
    </message>
    <message>
        <source>Tie Stop (Kinko_Simple, Shinobue)</source>
        <translation>タイの終わり（琴古流簡易、篠笛）</translation>
    </message>
    <message>
        <source>Erase at Quarter Boundary</source>
        <translation>四分音符の境で消す</translation>
    </message>
    <message>
        <source>Erase Extension (Koto_Ikuta, Sange_Ikuta)</source>
        <translation>延ばしを消す（生田流箏、生田流三弦）</translation>
    </message>
    <message>
        <source>&apos;U&apos; for &apos;ChiMeri&apos; Otsu</source>
        <translation>乙のチメリに「ウ」</translation>
    </message>
    <message>
        <source>Default Note Names (for Kinko_Simple)</source>
        <translation>既定の音名（琴古流簡易）</translation>
    </message>
    <message>
        <source>Offset L</source>
        <translation>位置 L</translation>
    </message>
    <message>
        <source>At Bottom (or Right)</source>
        <translation>下（または右）に</translation>
    </message>
    <message>
        <source>Offset W</source>
        <translation>位置 W</translation>
    </message>
    <message>
        <source>Octave Instruction (Kan/Otsu)</source>
        <translation>オクターブ指示（甲・乙）</translation>
    </message>
    <message>
        <source>Tozan Small Note</source>
        <translation>都山流の小さい音符</translation>
    </message>
    <message>
        <source>Offset Y (for horizontal)</source>
        <translation>位置 Y（横書き）</translation>
    </message>
    <message>
        <source>Offset X (for vertical)</source>
        <translation>位置 X（縦書き）</translation>
    </message>
    <message>
        <source>Grace Note</source>
        <translation>装飾音</translation>
    </message>
    <message>
        <source>Tie</source>
        <translation>タイ</translation>
    </message>
    <message>
        <source>Tuplet</source>
        <translation>連符</translation>
    </message>
    <message>
        <source>Slur</source>
        <translation>スラー</translation>
    </message>
    <message>
        <source>Articulation</source>
        <translation>アーティキュレーション</translation>
    </message>
    <message>
        <source>Tremolo Offset L</source>
        <translation>トレモロの位置 L</translation>
    </message>
    <message>
        <source>Offsets for Slur, Tie, and Articulation</source>
        <translation>スラー、タイ、アーティキュレーションの位置</translation>
    </message>
    <message>
        <source>Offset X or Y</source>
        <translation>位置 X または Y</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>線幅</translation>
    </message>
    <message>
        <source>Line Spacing</source>
        <translation>線の間隔</translation>
    </message>
    <message>
        <source>Beam</source>
        <translation>連桁</translation>
    </message>
    <message>
        <source>Insert Spacer for Beam Clearence</source>
        <translation>連桁のための空白を入れる</translation>
    </message>
    <message>
        <source>Width (ratio to quarter note width)</source>
        <translation>幅（四分音符の幅に対する比率）</translation>
    </message>
    <message>
        <source>Note Spacer</source>
        <translation>音符の空白</translation>
    </message>
    <message>
        <source>Size (ratio)</source>
        <translation>大きさ（比率）</translation>
    </message>
    <message>
        <source>Draw line (while the same fingering continues)</source>
        <translation>線を描く（同じ運指が続く間）</translation>
    </message>
    <message>
        <source>Fingering</source>
        <translation>運指</translation>
    </message>
    <message>
        <source>Set Default Values</source>
        <translation>既定値に設定</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>音符</translation>
    </message>
</context>
<context>
    <name>DialogTranspose</name>
    <message>
        <source>Transpose of Note</source>
        <translation>音の移調</translation>
    </message>
    <message>
        <source>Transpose (in half steps)</source>
        <translation>移調（半音単位）</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DialogViewFile</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Kolvarine: Recently Opened Files</source>
        <translation>Kolvarine: 最近開いたファイル</translation>
    </message>
    <message>
        <source>Kolvarine: Sample Files</source>
        <translation>Kolvarine: サンプルファイル</translation>
    </message>
</context>
<context>
    <name>DirectionLine</name>
    <message>
        <source>A %1 numbered %2 lies outside its %3 slots and is not drawn.</source>
        <translation>番号 %2 の %1 は %3 個の枠の外にあるため描きません。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Kolvarine: Paste Settings</source>
        <translation>Kolvarine: 設定の貼り付け</translation>
    </message>
    <message>
        <source>No Settings copied yet!</source>
        <translation>まだ設定がコピーされていません!</translation>
    </message>
    <message>
        <source>Go To Measure</source>
        <translation>小節へ移動</translation>
    </message>
    <message>
        <source>Measure Number:</source>
        <translation>小節番号:</translation>
    </message>
    <message>
        <source>Duplicate Part</source>
        <translation>パートの複製</translation>
    </message>
    <message>
        <source>Part Number:</source>
        <translation>パート番号:</translation>
    </message>
    <message>
        <source>Kolvarine - Welcome!</source>
        <translation>Kolvarine - ようこそ!</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>開く...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>名前を付けて保存...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Part...</source>
        <translation>パート...</translation>
    </message>
    <message>
        <source>Measure and Page...</source>
        <translation>小節とページ...</translation>
    </message>
    <message>
        <source>Scale up</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Scale down</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Reset All Measure Sizes</source>
        <translation>すべての小節の大きさを初期化</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>ズームイン</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>ズームアウト</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>ズームを初期化</translation>
    </message>
    <message>
        <source>Insert Stage Break</source>
        <translation>段区切りを挿入</translation>
    </message>
    <message>
        <source>Insert Page Break</source>
        <translation>改ページを挿入</translation>
    </message>
    <message>
        <source>Online Handbook</source>
        <translation>オンラインハンドブック</translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation>ナビゲーター</translation>
    </message>
    <message>
        <source>Clear Recent File List</source>
        <translation>最近使ったファイルの一覧を消去</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Style...</source>
        <translation>スタイル...</translation>
    </message>
    <message>
        <source>Export PDF...</source>
        <translation>PDF を書き出す...</translation>
    </message>
    <message>
        <source>Export SVG...</source>
        <translation>SVG を書き出す...</translation>
    </message>
    <message>
        <source>File Property</source>
        <translation>ファイルの情報</translation>
    </message>
    <message>
        <source>Insert White Page</source>
        <translation>白紙ページを挿入</translation>
    </message>
    <message>
        <source>Pallete</source>
        <translation>パレット</translation>
    </message>
    <message>
        <source>About Kolvarine</source>
        <translation>Kolvarine について</translation>
    </message>
    <message>
        <source>Generate MuseScore 3 Plugins...</source>
        <translation>MuseScore 3 プラグインを生成...</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Close Scores on Left Tabs</source>
        <translation>左側のタブの楽譜を閉じる</translation>
    </message>
    <message>
        <source>Layout Controller...</source>
        <translation>レイアウト調整...</translation>
    </message>
    <message>
        <source>Save As Original File Name (without &apos;_udate..&apos; or &apos;_copy..&apos;)</source>
        <translation>元のファイル名で保存 (&apos;_udate..&apos; や &apos;_copy..&apos; を除く)</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>再表示</translation>
    </message>
    <message>
        <source>Import/Export MusicXML...</source>
        <translation>MusicXML の読み込み/書き出し...</translation>
    </message>
    <message>
        <source>Change Note Names and Pitches From Lyrics (Koto and Sangen)...</source>
        <translation>歌詞から音名と音高を変更 (箏と三弦)...</translation>
    </message>
    <message>
        <source>Delete Lyrics...</source>
        <translation>歌詞を削除...</translation>
    </message>
    <message>
        <source>Refresh Clean</source>
        <translation>清書表示</translation>
    </message>
    <message>
        <source>Goto Measure</source>
        <translation>小節へ移動</translation>
    </message>
    <message>
        <source>Scale up a little</source>
        <translation>少し拡大</translation>
    </message>
    <message>
        <source>Scale down a little</source>
        <translation>少し縮小</translation>
    </message>
    <message>
        <source>Output Note Names To Lyrics...</source>
        <translation>音名を歌詞に出力...</translation>
    </message>
    <message>
        <source>Duplicate Part as Staff Notation ...</source>
        <translation>パートを五線譜として複製...</translation>
    </message>
    <message>
        <source>Reset All Articulation Positions</source>
        <translation>すべてのアーティキュレーションの位置を初期化</translation>
    </message>
    <message>
        <source>Move Lyrics (Staff Notation)...</source>
        <translation>歌詞を移動 (五線譜)...</translation>
    </message>
    <message>
        <source>Reset All Lyrics Positions</source>
        <translation>すべての歌詞の位置を初期化</translation>
    </message>
    <message>
        <source>View Samples...</source>
        <translation>サンプルを見る...</translation>
    </message>
    <message>
        <source>View Recent...</source>
        <translation>最近のファイルを見る...</translation>
    </message>
    <message>
        <source>Copy Settings</source>
        <translation>設定をコピー</translation>
    </message>
    <message>
        <source>Paste Settings...</source>
        <translation>設定を貼り付け...</translation>
    </message>
    <message>
        <source>Multimeasure Rests</source>
        <translation>複数小節休符</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>最近使ったファイル</translation>
    </message>
    <message>
        <source>Open Sample</source>
        <translation>サンプルを開く</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>Note Directives (Select a note (notes) and click a directive).</source>
        <translation>音符指示 (音符を選んでから指示をクリック)。</translation>
    </message>
    <message>
        <source>Open Kolvarine file(*.vtcx).</source>
        <translation>Kolvarine ファイル(*.vtcx)を開きます。</translation>
    </message>
    <message>
        <source>Open Import/Export MusicXML Dialog.</source>
        <translation>MusicXML の読み込み/書き出しダイアログを開きます。</translation>
    </message>
    <message>
        <source>Export active score to PDF file.</source>
        <translation>表示中の楽譜を PDF ファイルに書き出します。</translation>
    </message>
    <message>
        <source>Export active score to SVG file.</source>
        <translation>表示中の楽譜を SVG ファイルに書き出します。</translation>
    </message>
    <message>
        <source>Save active score to Kolvarine file(*.vtcx).</source>
        <translation>表示中の楽譜を Kolvarine ファイル(*.vtcx)に保存します。</translation>
    </message>
    <message>
        <source>Save active score to Kolvarine file(*.vtcx) with new file name.</source>
        <translation>表示中の楽譜を新しい名前で Kolvarine ファイル(*.vtcx)に保存します。</translation>
    </message>
    <message>
        <source>Save As Original File Name (without &apos;_udate..&apos; or &apos;_copy..&apos;).</source>
        <translation>元のファイル名で保存します (&apos;_udate..&apos; や &apos;_copy..&apos; を除く)。</translation>
    </message>
    <message>
        <source>Create copy of active score.</source>
        <translation>表示中の楽譜の複製を作ります。</translation>
    </message>
    <message>
        <source>Show file properties of active score.</source>
        <translation>表示中の楽譜のファイル情報を表示します。</translation>
    </message>
    <message>
        <source>Clear list of recently opened files.</source>
        <translation>最近開いたファイルの一覧を消去します。</translation>
    </message>
    <message>
        <source>Close active score.</source>
        <translation>表示中の楽譜を閉じます。</translation>
    </message>
    <message>
        <source>Close all scores on the left hand side of current active score.</source>
        <translation>表示中の楽譜より左側にあるすべての楽譜を閉じます。</translation>
    </message>
    <message>
        <source>Stop Kolvarine and Exit.</source>
        <translation>Kolvarine を終了します。</translation>
    </message>
    <message>
        <source>Open Part dialog for setting part values.</source>
        <translation>パートの設定ダイアログを開きます。</translation>
    </message>
    <message>
        <source>Open Measure/Page Dialog.</source>
        <translation>小節/ページのダイアログを開きます。</translation>
    </message>
    <message>
        <source>Open Style dialog for setting style values.</source>
        <translation>スタイルの設定ダイアログを開きます。</translation>
    </message>
    <message>
        <source>Undo last operation.</source>
        <translation>直前の操作を元に戻します。</translation>
    </message>
    <message>
        <source>Redo undone operation.</source>
        <translation>元に戻した操作をやり直します。</translation>
    </message>
    <message>
        <source>Delete selected elements.</source>
        <translation>選んだ要素を削除します。</translation>
    </message>
    <message>
        <source>Open Layout Controller Panel.</source>
        <translation>レイアウト調整パネルを開きます。</translation>
    </message>
    <message>
        <source>Stretch selected measures a little.</source>
        <translation>選んだ小節を少し伸ばします。</translation>
    </message>
    <message>
        <source>Shorten selected measures a little.</source>
        <translation>選んだ小節を少し縮めます。</translation>
    </message>
    <message>
        <source>Reset sizes of all measures to a default value.</source>
        <translation>すべての小節の大きさを既定値に戻します。</translation>
    </message>
    <message>
        <source>Insert stage break at the end of selected measure.</source>
        <translation>選んだ小節の終わりに段区切りを入れます。</translation>
    </message>
    <message>
        <source>Insert page break at the end of selected measure.</source>
        <translation>選んだ小節の終わりに改ページを入れます。</translation>
    </message>
    <message>
        <source>Insert white page after selected measure.</source>
        <translation>選んだ小節の後に白紙ページを入れます。</translation>
    </message>
    <message>
        <source>Show Navigator Window.</source>
        <translation>ナビゲーターを表示します。</translation>
    </message>
    <message>
        <source>Show pallete (which lists note directives).</source>
        <translation>パレット (音符指示の一覧) を表示します。</translation>
    </message>
    <message>
        <source>Refresh display.</source>
        <translation>表示を更新します。</translation>
    </message>
    <message>
        <source>Refresh clean score (equivalent to PDF export).</source>
        <translation>清書した楽譜を表示します (PDF 書き出しと同じ)。</translation>
    </message>
    <message>
        <source>Zooming in a little.</source>
        <translation>少しズームインします。</translation>
    </message>
    <message>
        <source>Zoomin out a little.</source>
        <translation>少しズームアウトします。</translation>
    </message>
    <message>
        <source>Reset zooming rate.</source>
        <translation>ズーム倍率を初期化します。</translation>
    </message>
    <message>
        <source>Generate plugin files for MuseScore.</source>
        <translation>MuseScore 用のプラグインファイルを生成します。</translation>
    </message>
    <message>
        <source>Generate Note Names and Pithes from data at lyrics (for Koto and Sangen)</source>
        <translation>歌詞の内容から音名と音高を生成します (箏と三弦用)</translation>
    </message>
    <message>
        <source>Delete Lyrics.</source>
        <translation>歌詞を削除します。</translation>
    </message>
    <message>
        <source>Output Note Names to Lyrics.</source>
        <translation>音名を歌詞に出力します。</translation>
    </message>
    <message>
        <source>Kolvarine</source>
        <translation>Kolvarine</translation>
    </message>
    <message>
        <source>Kolvarine: Save file</source>
        <translation>Kolvarine: ファイルの保存</translation>
    </message>
    <message>
        <source>Kolvarine files (*.vtcx)</source>
        <translation>Kolvarine ファイル (*.vtcx)</translation>
    </message>
    <message>
        <source>File name: (%1) does not have &apos;_update...&apos; nor &apos;_copy&apos; suffix!</source>
        <translation>ファイル名 (%1) に &apos;_update...&apos; も &apos;_copy&apos; も付いていません!</translation>
    </message>
    <message>
        <source>File: &apos;%1&apos; already exists. Do you want to replace?</source>
        <translation>ファイル &apos;%1&apos; はすでにあります。置き換えますか?</translation>
    </message>
    <message>
        <source>Score:
 %1 
is updated. Do you want to save?</source>
        <translation>楽譜:
 %1 
は変更されています。保存しますか?</translation>
    </message>
    <message>
        <source>Score:
 %1 
is not saved yet. Do you want to save?</source>
        <translation>楽譜:
 %1 
はまだ保存されていません。保存しますか?</translation>
    </message>
    <message>
        <source>Do you want to close all scores on the left hand side tabs without saving?</source>
        <translation>左側のタブの楽譜をすべて保存せずに閉じますか?</translation>
    </message>
    <message>
        <source>new File</source>
        <translation>新規ファイル</translation>
    </message>
    <message>
        <source>Kolvarine - </source>
        <translation>Kolvarine - </translation>
    </message>
    <message>
        <source>Kolvarine - No file is open.</source>
        <translation>Kolvarine - 開いているファイルはありません。</translation>
    </message>
    <message>
        <source>Kolvarine: Open Kolvarine file</source>
        <translation>Kolvarine: Kolvarine ファイルを開く</translation>
    </message>
    <message>
        <source>Can&apos;t read file (%1)!:
%2.</source>
        <translation>ファイル (%1) を読めません!:
%2。</translation>
    </message>
    <message>
        <source>Sorry, this file was too old. Please import the MusicXML file.</source>
        <translation>このファイルは古すぎます。MusicXML ファイルを読み込んでください。</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Do you really want to clear recent file list ?</source>
        <translation>最近使ったファイルの一覧を本当に消去しますか?</translation>
    </message>
    <message>
        <source>Imported MusicXML file was created by [%1] which is not tested by Kolvarine. Please remake the musicxml file using MuseScore!</source>
        <translation>読み込んだ MusicXML ファイルは Kolvarine で試されていない [%1] で作られています。MuseScore で MusicXML ファイルを作り直してください!</translation>
    </message>
    <message>
        <source>Koto Scale</source>
        <translation>箏の調弦</translation>
    </message>
    <message>
        <source>Select the numer of strings of Koto for Part: %1</source>
        <translation>パート %1 の箏の弦の数を選んでください</translation>
    </message>
    <message>
        <source>Sangen/Shamisen Tuning</source>
        <translation>三絃/三味線の調弦</translation>
    </message>
    <message>
        <source>Select a tuning method for Part %1</source>
        <translation>パート %1 の調弦を選んでください</translation>
    </message>
    <message>
        <source>Log Dialog: </source>
        <translation>ログ: </translation>
    </message>
    <message>
        <source>Kolvarine: Import MusicXML file</source>
        <translation>Kolvarine: MusicXML ファイルの読み込み</translation>
    </message>
    <message>
        <source>MusicXml files (*.xml *.musicxml)</source>
        <translation>MusicXML ファイル (*.xml *.musicxml)</translation>
    </message>
    <message>
        <source>No score is open!</source>
        <translation>開いている楽譜がありません!</translation>
    </message>
    <message>
        <source>Number of parts are different! (%1 vs %2) 
Parts with the same part number should correspond each other.
Do you really want to import?</source>
        <translation>パートの数が違います! (%1 対 %2) 
同じ番号のパートどうしが対応している必要があります。
本当に読み込みますか?</translation>
    </message>
    <message>
        <source>Number of measures are different! (%1 vs %2) 
Measures with the same measure number should correspond each other.
Do you really want to import?</source>
        <translation>小節の数が違います! (%1 対 %2) 
同じ番号の小節どうしが対応している必要があります。
本当に読み込みますか?</translation>
    </message>
    <message>
        <source>%1 elements (measures and/or title texts) were updated.</source>
        <translation>%1 個の要素 (小節やタイトル文字) を更新しました。</translation>
    </message>
    <message>
        <source>Music XML files (*.musicxml)</source>
        <translation>MusicXML ファイル (*.musicxml)</translation>
    </message>
    <message>
        <source>This command will use Part dialog&apos;s output settings.
Press Ok to continue.</source>
        <translation>このコマンドはパートダイアログの出力設定を使います。
続けるには OK を押してください。</translation>
    </message>
    <message>
        <source>Kolvarine: Export pure MusicXML file</source>
        <translation>Kolvarine: 純粋な MusicXML ファイルの書き出し</translation>
    </message>
    <message>
        <source>Kolvarine: Export MusicXML With Lyrics</source>
        <translation>Kolvarine: 歌詞付き MusicXML の書き出し</translation>
    </message>
    <message>
        <source>Kolvarine: Export SVG</source>
        <translation>Kolvarine: SVG の書き出し</translation>
    </message>
    <message>
        <source>SVG files (*.svg)</source>
        <translation>SVG ファイル (*.svg)</translation>
    </message>
    <message>
        <source>Kolvarine: Export PDF</source>
        <translation>Kolvarine: PDF の書き出し</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF ファイル (*.pdf)</translation>
    </message>
    <message>
        <source>Can&apos;t write file (%1)!:
%2.</source>
        <translation>ファイル (%1) に書き込めません!:
%2。</translation>
    </message>
    <message>
        <source>Select base chord note!</source>
        <translation>和音の基音を選択してください！</translation>
    </message>
    <message>
        <source>Long repeats cannot be nested!</source>
        <translation>長い繰り返しは入れ子にできません！</translation>
    </message>
    <message>
        <source>Inserted Symbols</source>
        <translation>挿入記号</translation>
    </message>
    <message>
        <source>Left parenthesis</source>
        <translation>左括弧</translation>
    </message>
    <message>
        <source>Right parenthesis</source>
        <translation>右括弧</translation>
    </message>
    <message>
        <source>Left gray parenthesis</source>
        <translation>灰色の左括弧</translation>
    </message>
    <message>
        <source>Right gray parenthesis</source>
        <translation>灰色の右括弧</translation>
    </message>
    <message>
        <source>Rest</source>
        <translation>休符</translation>
    </message>
    <message>
        <source>Suru (Portamento)</source>
        <translation>スル（ポルタメント）</translation>
    </message>
    <message>
        <source>White Space Before</source>
        <translation>前に空白</translation>
    </message>
    <message>
        <source>White Space After</source>
        <translation>後に空白</translation>
    </message>
    <message>
        <source>Kinko Ra</source>
        <translation>琴古のラ</translation>
    </message>
    <message>
        <source>Common Symbols</source>
        <translation>共通記号</translation>
    </message>
    <message>
        <source>Scoop</source>
        <translation>スクープ</translation>
    </message>
    <message>
        <source>Fall</source>
        <translation>フォール</translation>
    </message>
    <message>
        <source>Doit</source>
        <translation>ドイト</translation>
    </message>
    <message>
        <source>Plop</source>
        <translation>プロップ</translation>
    </message>
    <message>
        <source>Slide In Below</source>
        <translation>下からスライドイン</translation>
    </message>
    <message>
        <source>Slide In Above</source>
        <translation>上からスライドイン</translation>
    </message>
    <message>
        <source>Slide Out Up</source>
        <translation>上へスライドアウト</translation>
    </message>
    <message>
        <source>Slide Out Down</source>
        <translation>下へスライドアウト</translation>
    </message>
    <message>
        <source>Slide In below (Rough)</source>
        <translation>下からスライドイン（粗）</translation>
    </message>
    <message>
        <source>Slide In Above (Rough)</source>
        <translation>上からスライドイン（粗）</translation>
    </message>
    <message>
        <source>Slide Out Up (Rough)</source>
        <translation>上へスライドアウト（粗）</translation>
    </message>
    <message>
        <source>Slide Out Down (Rough)</source>
        <translation>下へスライドアウト（粗）</translation>
    </message>
    <message>
        <source>Shakuhachi &amp; Shinobue Symbols</source>
        <translation>尺八・篠笛の記号</translation>
    </message>
    <message>
        <source>Suri</source>
        <translation>スリ</translation>
    </message>
    <message>
        <source>Suri Tozan</source>
        <translation>スリ（都山）</translation>
    </message>
    <message>
        <source>Suriage</source>
        <translation>スリ上げ</translation>
    </message>
    <message>
        <source>Otoshi</source>
        <translation>落とし</translation>
    </message>
    <message>
        <source>Suriage + Modoshi</source>
        <translation>スリ上げ＋戻し</translation>
    </message>
    <message>
        <source>Meri + Suriage</source>
        <translation>メリ＋スリ上げ</translation>
    </message>
    <message>
        <source>Merikomi</source>
        <translation>メリ込み</translation>
    </message>
    <message>
        <source>Ru</source>
        <translation>ル</translation>
    </message>
    <message>
        <source>Bar</source>
        <translation>棒</translation>
    </message>
    <message>
        <source>Kan</source>
        <translation>甲</translation>
    </message>
    <message>
        <source>Otsu</source>
        <translation>乙</translation>
    </message>
    <message>
        <source>Breath</source>
        <translation>息継ぎ</translation>
    </message>
    <message>
        <source>Hole Number 1</source>
        <translation>孔番号 1</translation>
    </message>
    <message>
        <source>Hole Number 2</source>
        <translation>孔番号 2</translation>
    </message>
    <message>
        <source>Hole Number 3</source>
        <translation>孔番号 3</translation>
    </message>
    <message>
        <source>Hole Number 4</source>
        <translation>孔番号 4</translation>
    </message>
    <message>
        <source>Hole Number 5</source>
        <translation>孔番号 5</translation>
    </message>
    <message>
        <source>Bracket Begin</source>
        <translation>括弧の始め</translation>
    </message>
    <message>
        <source>Bracket End</source>
        <translation>括弧の終わり</translation>
    </message>
    <message>
        <source>Koto_Symbols</source>
        <translation>箏の記号</translation>
    </message>
    <message>
        <source>Kesu</source>
        <translation>消</translation>
    </message>
    <message>
        <source>Tsukiiro</source>
        <translation>突色</translation>
    </message>
    <message>
        <source>Sukui</source>
        <translation>スクイ</translation>
    </message>
    <message>
        <source>Yuri</source>
        <translation>ユリ</translation>
    </message>
    <message>
        <source>An</source>
        <translation>按</translation>
    </message>
    <message>
        <source>Chirashi Zume</source>
        <translation>散し爪</translation>
    </message>
    <message>
        <source>Chirashi Zume (Seiha)</source>
        <translation>散し爪（生田流正派）</translation>
    </message>
    <message>
        <source>Waren</source>
        <translation>輪連</translation>
    </message>
    <message>
        <source>Waren 2</source>
        <translation>輪連 2</translation>
    </message>
    <message>
        <source>Zoo Left</source>
        <translation>ゾー（左）</translation>
    </message>
    <message>
        <source>Zoo Right</source>
        <translation>ゾー（右）</translation>
    </message>
    <message>
        <source>SuriZume Left (Seiha)</source>
        <translation>摺爪 左（正派）</translation>
    </message>
    <message>
        <source>SuriZume Right (Seiha)</source>
        <translation>摺爪 右（正派）</translation>
    </message>
    <message>
        <source>Oshi</source>
        <translation>押</translation>
    </message>
    <message>
        <source>Oshi2</source>
        <translation>押 2</translation>
    </message>
    <message>
        <source>Oshi3</source>
        <translation>押 3</translation>
    </message>
    <message>
        <source>Seiha Oshi</source>
        <translation>正派の押</translation>
    </message>
    <message>
        <source>Seiha Oshi2</source>
        <translation>正派の押 2</translation>
    </message>
    <message>
        <source>Seiha Oshi3</source>
        <translation>正派の押 3</translation>
    </message>
    <message>
        <source>Sangen Ikuta Symbols</source>
        <translation>三弦（生田流）の記号</translation>
    </message>
    <message>
        <source>Suri Age</source>
        <translation>スリ上げ</translation>
    </message>
    <message>
        <source>Suri Sage</source>
        <translation>スリ下げ</translation>
    </message>
    <message>
        <source>Utsu</source>
        <translation>ウチ</translation>
    </message>
    <message>
        <source>Shamisen Bunka Symbols</source>
        <translation>三味線（文化譜）の記号</translation>
    </message>
    <message>
        <source>Hajiki</source>
        <translation>ハジキ</translation>
    </message>
    <message>
        <source>Finger I</source>
        <translation>指 I</translation>
    </message>
    <message>
        <source>Finger II</source>
        <translation>指 II</translation>
    </message>
    <message>
        <source>Finger III</source>
        <translation>指 III</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Pizzicato/Hajiki</source>
        <translation>ピチカート／ハジキ</translation>
    </message>
    <message>
        <source>Invisible Note</source>
        <translation>非表示の音符</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>移調</translation>
    </message>
    <message>
        <source>Scales (String Tunings)</source>
        <translation>音階（調弦）</translation>
    </message>
    <message>
        <source>Koto 13 Strings</source>
        <translation>十三絃</translation>
    </message>
    <message>
        <source>Koto 17 Strings</source>
        <translation>十七絃</translation>
    </message>
    <message>
        <source>Koto 20 Strings</source>
        <translation>二十絃</translation>
    </message>
    <message>
        <source>Koto 25 Strings</source>
        <translation>二十五絃</translation>
    </message>
    <message>
        <source>Koto 25 Strings Low Tunig</source>
        <translation>二十五絃（低音調弦）</translation>
    </message>
    <message>
        <source>Sangen Honchoshi</source>
        <translation>三弦 本調子</translation>
    </message>
    <message>
        <source>Sangen 2Agari</source>
        <translation>三弦 二上り</translation>
    </message>
    <message>
        <source>Sangen 3Sagari</source>
        <translation>三弦 三下り</translation>
    </message>
    <message>
        <source>Repeat Symbols</source>
        <translation>繰り返し記号</translation>
    </message>
    <message>
        <source>Inhibit note repeat</source>
        <translation>繰り返し記号を使わない</translation>
    </message>
    <message>
        <source>Long repeat Simile (Select one or two notes)</source>
        <translation>長い繰り返し 同上（音符を 1 つか 2 つ選択）</translation>
    </message>
    <message>
        <source>Long repeat 1 (Select one or two notes)</source>
        <translation>長い繰り返し 1（音符を 1 つか 2 つ選択）</translation>
    </message>
    <message>
        <source>Long repeat 2 (Select one or two notes)</source>
        <translation>長い繰り返し 2（音符を 1 つか 2 つ選択）</translation>
    </message>
    <message>
        <source>Long repeat 3 (Select one or two notes)</source>
        <translation>長い繰り返し 3（音符を 1 つか 2 つ選択）</translation>
    </message>
    <message>
        <source>Long repeat 4 (Select one or two notes)</source>
        <translation>長い繰り返し 4（音符を 1 つか 2 つ選択）</translation>
    </message>
    <message>
        <source>Long repeat accel (Select one or two notes)</source>
        <translation>長い繰り返し 加速（音符を 1 つか 2 つ選択）</translation>
    </message>
    <message>
        <source>Long repeat beat1 (Select one or two notes)</source>
        <translation>長い繰り返し 拍 1（音符を 1 つか 2 つ選択）</translation>
    </message>
    <message>
        <source>Long repeat beat2 (Select one or two notes)</source>
        <translation>長い繰り返し 拍 2（音符を 1 つか 2 つ選択）</translation>
    </message>
    <message>
        <source>Long step up (Select one or two notes)</source>
        <translation>長い上行（音符を 1 つか 2 つ選択）</translation>
    </message>
    <message>
        <source>Long step down (Select one or two notes)</source>
        <translation>長い下行（音符を 1 つか 2 つ選択）</translation>
    </message>
    <message numerus="yes">
        <source>See the log (%1) for the %n notes of command file %2. The first: %3</source>
        <translation>
            <numerusform>コマンドファイル %2 の %n 件のお知らせはログ（%1）でご覧ください。最初のもの: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Command file %1 ran with %n notes:</source>
        <translation>
            <numerusform>コマンドファイル %1 の実行で %n 件のお知らせがありました:</numerusform>
        </translation>
    </message>
    <message>
        <source>Command file line %1 can&apos;t be run:
%2</source>
        <translation>コマンドファイルの %1 行目を実行できません:
%2</translation>
    </message>
    <message>
        <source>Kolvarine: Run Command file</source>
        <translation>Kolvarine: コマンドファイルの実行</translation>
    </message>
    <message>
        <source>Kolvarine command files (*.txt)</source>
        <translation>Kolvarine コマンドファイル (*.txt)</translation>
    </message>
    <message>
        <source>Setup MuseScore plugins</source>
        <translation>MuseScore プラグインの設定</translation>
    </message>
    <message>
        <source>Plugin folder %1 does not exist.

If MuseScore has not been installed yet, install it and retry.

If installed already, check MuseScore&apos;s plugin folder path (name)
by &apos;Preferences&apos; &gt; &apos;General&apos; &gt; &apos;Folder&apos; &gt; &apos;Plugin Folder&apos; on MuseScore.</source>
        <translation>プラグインフォルダー %1 がありません。

MuseScore をまだインストールしていない場合は、インストールしてから再試行してください。

インストール済みの場合は、MuseScore の「環境設定」&gt;「一般」&gt;「フォルダー」&gt;「プラグインフォルダー」で
プラグインフォルダーのパス (名前) を確認してください。</translation>
    </message>
    <message>
        <source>Setup MuseScore plugin</source>
        <translation>MuseScore プラグインの設定</translation>
    </message>
    <message>
        <source>Generate MuseScore Plugin Files</source>
        <translation>MuseScore プラグインファイルの生成</translation>
    </message>
    <message>
        <source>Plugin files successfully generated.
Please activate following two plugins (if not yet activated) 
on MuseScore (using Plugin Manager)!

Import MusicXML from Kolvarine
Export MusiXML to Kolvarine</source>
        <translation>プラグインファイルを生成しました。
MuseScore で (プラグインマネージャーを使って) 次の二つのプラグインを
有効にしてください (まだ有効でない場合)。

Import MusicXML from Kolvarine
Export MusiXML to Kolvarine</translation>
    </message>
    <message>
        <source>Run Command File...</source>
        <translation>コマンドファイルを実行...</translation>
    </message>
    <message>
        <source>Open Log Dialog</source>
        <translation>ログを開く</translation>
    </message>
    <message>
        <source>%1 changed nothing: the chosen lyrics are already as it would leave them.</source>
        <translation>%1 で変わったものはありません。選んだ歌詞はすでにその状態です。</translation>
    </message>
</context>
<context>
    <name>NoteNameDialog</name>
    <message>
        <source>Kolvarine: Change Note Name</source>
        <translation>Kolvarine: 音名の変更</translation>
    </message>
    <message>
        <source>Select Note Name</source>
        <translation>音名を選択</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>PageDialog</name>
    <message>
        <source>Measure Direction</source>
        <translation>小節の方向</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>横書き</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>縦書き</translation>
    </message>
    <message>
        <source>Lyrics for Vertical</source>
        <translation>縦書きの歌詞</translation>
    </message>
    <message>
        <source>Rotate 90º (English,..)</source>
        <translation>90度回転（英語など）</translation>
    </message>
    <message>
        <source>Vertical Writing (Japanese,..)</source>
        <translation>縦書き（日本語など）</translation>
    </message>
    <message>
        <source>Part Names</source>
        <translation>パート名</translation>
    </message>
    <message>
        <source>Display Part Name</source>
        <translation>パート名を表示</translation>
    </message>
    <message>
        <source>Diplay only 1st Stage</source>
        <translation>最初の段のみ表示</translation>
    </message>
    <message>
        <source>Display Part Abbreviation Name</source>
        <translation>パート略称を表示</translation>
    </message>
    <message>
        <source>Display Measure Number/Bar Line/Time Signature</source>
        <translation>小節番号・小節線・拍子記号の表示</translation>
    </message>
    <message>
        <source>Measure Number</source>
        <translation>小節番号</translation>
    </message>
    <message>
        <source>Time Signature</source>
        <translation>拍子記号</translation>
    </message>
    <message>
        <source>First Part Only</source>
        <translation>最初のパートのみ</translation>
    </message>
    <message>
        <source>Bar Line</source>
        <translation>小節線</translation>
    </message>
    <message>
        <source>Staff Notation Mode</source>
        <translation>五線譜モード</translation>
    </message>
    <message>
        <source>Measure Style and Width</source>
        <translation>小節のスタイルと幅</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>格子</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>外枠</translation>
    </message>
    <message>
        <source>Outline Width(%)</source>
        <translation>外枠の幅(%)</translation>
    </message>
    <message>
        <source>Banded</source>
        <translation>帯</translation>
    </message>
    <message>
        <source>Space between Stages (mm)</source>
        <translation>段の間隔 (mm)</translation>
    </message>
    <message>
        <source>Part Width (rate)</source>
        <translation>パートの幅（比率）</translation>
    </message>
    <message>
        <source>Expand Last Page</source>
        <translation>最終ページを広げる</translation>
    </message>
    <message>
        <source>Stage Bracket</source>
        <translation>段の括弧</translation>
    </message>
    <message>
        <source>Display Stage Bracket (if multi parts)</source>
        <translation>段の括弧を表示（複数パート時）</translation>
    </message>
    <message>
        <source>Number of Measures per Stage</source>
        <translation>一段の小節数</translation>
    </message>
    <message>
        <source>Fixed Number per Stage</source>
        <translation>一段に固定数</translation>
    </message>
    <message>
        <source>Equal Lengths</source>
        <translation>等しい長さ</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Time Proportional</source>
        <translation>時間に比例</translation>
    </message>
    <message>
        <source>Measure Scale</source>
        <translation>小節の倍率</translation>
    </message>
    <message>
        <source>Expand Last Stage</source>
        <translation>最終段を広げる</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>用紙</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Custom Size</source>
        <translation>カスタムサイズ</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>向き</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>縦</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>横</translation>
    </message>
    <message>
        <source>Header Area</source>
        <translation>ヘッダー領域</translation>
    </message>
    <message>
        <source>First Page Top</source>
        <translation>最初のページの上</translation>
    </message>
    <message>
        <source>Header Area Width (mm)</source>
        <translation>ヘッダー領域の幅 (mm)</translation>
    </message>
    <message>
        <source>Bottom Pad (mm)</source>
        <translation>下の余白 (mm)</translation>
    </message>
    <message>
        <source>Draw Header Area Outline</source>
        <translation>ヘッダー領域の枠を描く</translation>
    </message>
    <message>
        <source>Line Width of Outline (mm)</source>
        <translation>枠の線幅 (mm)</translation>
    </message>
    <message>
        <source>First Stage Top</source>
        <translation>最初の段の上</translation>
    </message>
    <message>
        <source>Header Area Size (mm)</source>
        <translation>ヘッダー領域の大きさ (mm)</translation>
    </message>
    <message>
        <source>Insert Cover Page</source>
        <translation>表紙を挿入</translation>
    </message>
    <message>
        <source>Page Margins (mm)</source>
        <translation>ページ余白 (mm)</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Page Number</source>
        <translation>ページ番号</translation>
    </message>
    <message>
        <source>Page Text</source>
        <translation>ページ文字</translation>
    </message>
    <message>
        <source>Display Page Numbers</source>
        <translation>ページ番号を表示</translation>
    </message>
    <message>
        <source>Start Number</source>
        <translation>開始番号</translation>
    </message>
    <message>
        <source>Multipage Output Format</source>
        <translation>複数ページの出力形式</translation>
    </message>
    <message>
        <source>Separate</source>
        <translation>分割</translation>
    </message>
    <message>
        <source>Combined</source>
        <translation>結合</translation>
    </message>
    <message>
        <source>Set Default Values</source>
        <translation>既定値に設定</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>A3 Landscape (A4 Portrait x 2)</source>
        <translation>A3 横（A4 縦 x 2）</translation>
    </message>
    <message>
        <source>B4 Landscape (B5 Portrait x 2)</source>
        <translation>B4 横（B5 縦 x 2）</translation>
    </message>
    <message>
        <source>JIS B4 Landscape (JIS B5 Portrait x 2)</source>
        <translation>JIS B4 横（JIS B5 縦 x 2）</translation>
    </message>
    <message>
        <source>Kolvarine: Measure/Page Settings</source>
        <translation>Kolvarine: 小節とページの設定</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>小節</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>ページ</translation>
    </message>
</context>
<context>
    <name>PartDialog</name>
    <message>
        <source>Kolvarine: Part Settings</source>
        <translation>Kolvarine: パートの設定</translation>
    </message>
    <message>
        <source>Select a part from Part List and set a Notation Style and etc. </source>
        <translation>パートリストからパートを選び、記譜スタイルなどを設定してください。</translation>
    </message>
    <message>
        <source>Part List</source>
        <translation>パートリスト</translation>
    </message>
    <message>
        <source>Part Name</source>
        <translation>パート名</translation>
    </message>
    <message>
        <source>Part Abbeviation</source>
        <translation>パート名の略称</translation>
    </message>
    <message>
        <source>Style, Font, and Key</source>
        <translation>スタイル・フォント・調</translation>
    </message>
    <message>
        <source>Notation Style</source>
        <translation>記譜スタイル</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>フォント名</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>フォントサイズ</translation>
    </message>
    <message>
        <source>Part Width</source>
        <translation>パートの幅</translation>
    </message>
    <message>
        <source>Part Shift</source>
        <translation>パートのずらし</translation>
    </message>
    <message>
        <source>Key of Instrument</source>
        <translation>楽器の調</translation>
    </message>
    <message>
        <source>Set to All Parts</source>
        <translation>全パートに設定</translation>
    </message>
    <message>
        <source>Alignment and Note Sizes</source>
        <translation>揃えと音符の大きさ</translation>
    </message>
    <message>
        <source>Align Parts in Time</source>
        <translation>パートを時間で揃える</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>揃える</translation>
    </message>
    <message>
        <source>Note Durations and Note Widths</source>
        <translation>音価と音符の幅</translation>
    </message>
    <message>
        <source>Note Duration</source>
        <translation>音価</translation>
    </message>
    <message>
        <source>Note Width</source>
        <translation>音符の幅</translation>
    </message>
    <message>
        <source>Whole and Longer</source>
        <translation>全音符以上</translation>
    </message>
    <message>
        <source>Half</source>
        <translation>2分音符</translation>
    </message>
    <message>
        <source>Quarter</source>
        <translation>4分音符</translation>
    </message>
    <message>
        <source>Eigth</source>
        <translation>8分音符</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16分音符</translation>
    </message>
    <message>
        <source>32th and Shorter</source>
        <translation>32分音符以下</translation>
    </message>
    <message>
        <source>Note Intervals</source>
        <translation>音符の間隔</translation>
    </message>
    <message>
        <source>Ratio to Note Width</source>
        <translation>音符の幅に対する比</translation>
    </message>
    <message>
        <source>Output Control</source>
        <translation>出力の制御</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>パート</translation>
    </message>
    <message>
        <source>Whole Rest Line</source>
        <translation>全休符の線</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>音符</translation>
    </message>
    <message>
        <source>Slurs</source>
        <translation>スラー</translation>
    </message>
    <message>
        <source>Whole Rests</source>
        <translation>全休符</translation>
    </message>
    <message>
        <source>Lyrics</source>
        <translation>歌詞</translation>
    </message>
    <message>
        <source>Note Names to Lyrics</source>
        <translation>音名を歌詞に</translation>
    </message>
    <message>
        <source>Rest Note</source>
        <translation>休符</translation>
    </message>
    <message>
        <source>Kan/Otsu (Shakuhachi)</source>
        <translation>甲/乙（尺八）</translation>
    </message>
    <message>
        <source>Breath Mark</source>
        <translation>ブレス記号</translation>
    </message>
    <message>
        <source>Tremolo Line</source>
        <translation>トレモロの線</translation>
    </message>
    <message>
        <source>Extension Bar/Dot</source>
        <translation>延ばしの棒/点</translation>
    </message>
    <message>
        <source>Tie Stop Note</source>
        <translation>タイの終わりの音符</translation>
    </message>
    <message>
        <source>Beams</source>
        <translation>連桁</translation>
    </message>
    <message>
        <source>Reverse Order (Chord Notes)</source>
        <translation>逆順（和音の音符）</translation>
    </message>
    <message>
        <source>Start Lyric Number</source>
        <translation>開始の歌詞番号</translation>
    </message>
    <message>
        <source>Font Property</source>
        <translation>フォントの設定</translation>
    </message>
    <message>
        <source>Draw Part Boundary Lines and Hands</source>
        <translation>パートの境界線と拍の線を描く</translation>
    </message>
    <message>
        <source>Right (or Top)</source>
        <translation>右（または上）</translation>
    </message>
    <message>
        <source>Left (or Bottom)</source>
        <translation>左（または下）</translation>
    </message>
    <message>
        <source>Long and Short Hands</source>
        <translation>長い線と短い線</translation>
    </message>
    <message>
        <source>Very Short Hands (16th)</source>
        <translation>とても短い線（16分）</translation>
    </message>
    <message>
        <source>Set Default Values</source>
        <translation>既定値に戻す</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>More</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>At least one part must be output!</source>
        <translation>少なくとも一つのパートを出力してください！</translation>
    </message>
    <message>
        <source>Shakuhachi_Kinko_Simple</source>
        <translation>尺八_琴古_簡易</translation>
    </message>
    <message>
        <source>Shakuhachi_Kinko</source>
        <translation>尺八_琴古</translation>
    </message>
    <message>
        <source>Shakuhachi_Tozan_Simple</source>
        <translation>尺八_都山_簡易</translation>
    </message>
    <message>
        <source>Shakuhachi_Tozan</source>
        <translation>尺八_都山</translation>
    </message>
    <message>
        <source>Shinobue</source>
        <translation>篠笛</translation>
    </message>
    <message>
        <source>Koto_Ikuta</source>
        <translation>箏_生田</translation>
    </message>
    <message>
        <source>Koto_Seiha</source>
        <translation>箏_正派</translation>
    </message>
    <message>
        <source>Sangen_Ikuta</source>
        <translation>三弦_生田</translation>
    </message>
    <message>
        <source>Sangen_Yamada</source>
        <translation>三弦_山田</translation>
    </message>
    <message>
        <source>Shamisen_Bunka</source>
        <translation>三味線_文化譜</translation>
    </message>
    <message>
        <source>Doremi</source>
        <translation>ドレミ</translation>
    </message>
    <message>
        <source>Percussion</source>
        <translation>打楽器</translation>
    </message>
    <message>
        <source>Staff_Notation</source>
        <translation>五線譜</translation>
    </message>
    <message>
        <source>Flauto Traverso</source>
        <translation>フラウト・トラヴェルソ</translation>
    </message>
    <message>
        <source>+12</source>
        <translation>+12</translation>
    </message>
    <message>
        <source>+11</source>
        <translation>+11</translation>
    </message>
    <message>
        <source>+10</source>
        <translation>+10</translation>
    </message>
    <message>
        <source>+9</source>
        <translation>+9</translation>
    </message>
    <message>
        <source>+8</source>
        <translation>+8</translation>
    </message>
    <message>
        <source>+7</source>
        <translation>+7</translation>
    </message>
    <message>
        <source>+6</source>
        <translation>+6</translation>
    </message>
    <message>
        <source>+5 | G  1.3 Shaku</source>
        <translation>+5 | G  1尺3寸</translation>
    </message>
    <message>
        <source>+4 | F# 1.4 Shaku | E 12 Hon</source>
        <translation>+4 | F# 1尺4寸 | E 12本</translation>
    </message>
    <message>
        <source>+3 | F  1.5 Shaku | Eb 11 Pon</source>
        <translation>+3 | F  1尺5寸 | Eb 11本</translation>
    </message>
    <message>
        <source>+2 | E  1.6 Shaku | D 10 Pon</source>
        <translation>+2 | E  1尺6寸 | D 10本</translation>
    </message>
    <message>
        <source>+1 | Eb 1.7 Shaku | Db 9 Hon</source>
        <translation>+1 | Eb 1尺7寸 | Db 9本</translation>
    </message>
    <message>
        <source> 0 | D  1.8 Shaku | C  8 Hon</source>
        <translation> 0 | D  1尺8寸 | C  8本</translation>
    </message>
    <message>
        <source>-1 | Db 1.9 Shaku | B  7 Hon</source>
        <translation>-1 | Db 1尺9寸 | B  7本</translation>
    </message>
    <message>
        <source>-2 | C  2.0 Shaku | Bb 6 Pon</source>
        <translation>-2 | C  2尺0寸 | Bb 6本</translation>
    </message>
    <message>
        <source>-3 | B  2.1 Shaku | A  5 Hon</source>
        <translation>-3 | B  2尺1寸 | A  5本</translation>
    </message>
    <message>
        <source>-4 | Bb 2.2 Shaku | Ab 4 Hon</source>
        <translation>-4 | Bb 2尺2寸 | Ab 4本</translation>
    </message>
    <message>
        <source>-5 | A  2.4 Shaku | G 3 Bon</source>
        <translation>-5 | A  2尺4寸 | G 3本</translation>
    </message>
    <message>
        <source>-6 | Ab 2.5 Shaku | Gb 2 Hon</source>
        <translation>-6 | Ab 2尺5寸 | Gb 2本</translation>
    </message>
    <message>
        <source>-7 | G  2.7 Shaku | F 1 Pon</source>
        <translation>-7 | G  2尺7寸 | F 1本</translation>
    </message>
    <message>
        <source>-8 | Gb 2.9 Shaku</source>
        <translation>-8 | Gb 2尺9寸</translation>
    </message>
    <message>
        <source>-9 | F  3.2 Shaku</source>
        <translation>-9 | F  3尺2寸</translation>
    </message>
    <message>
        <source>-10</source>
        <translation>-10</translation>
    </message>
    <message>
        <source>-11</source>
        <translation>-11</translation>
    </message>
    <message>
        <source>-12</source>
        <translation>-12</translation>
    </message>
</context>
<context>
    <name>ScaleDialog</name>
    <message>
        <source>-12/Octave</source>
        <translation>-12/オクターブ</translation>
    </message>
    <message>
        <source>-11</source>
        <translation>-11</translation>
    </message>
    <message>
        <source>-10</source>
        <translation>-10</translation>
    </message>
    <message>
        <source>-9/Major Sixth</source>
        <translation>-9/長六度</translation>
    </message>
    <message>
        <source>-8</source>
        <translation>-8</translation>
    </message>
    <message>
        <source>-7/Perfect Fifth</source>
        <translation>-7/完全五度</translation>
    </message>
    <message>
        <source>-6</source>
        <translation>-6</translation>
    </message>
    <message>
        <source>-5/Perfect Fourth</source>
        <translation>-5/完全四度</translation>
    </message>
    <message>
        <source>-4/Major Third</source>
        <translation>-4/長三度</translation>
    </message>
    <message>
        <source>-3/Minor Third</source>
        <translation>-3/短三度</translation>
    </message>
    <message>
        <source>-2</source>
        <translation>-2</translation>
    </message>
    <message>
        <source>-1</source>
        <translation>-1</translation>
    </message>
    <message>
        <source>0/Perfect Unison</source>
        <translation>0/完全一度</translation>
    </message>
    <message>
        <source>+1</source>
        <translation>+1</translation>
    </message>
    <message>
        <source>+2</source>
        <translation>+2</translation>
    </message>
    <message>
        <source>+3/Minor Third</source>
        <translation>+3/短三度</translation>
    </message>
    <message>
        <source>+4/Major Third</source>
        <translation>+4/長三度</translation>
    </message>
    <message>
        <source>+5/Perfect Fourth</source>
        <translation>+5/完全四度</translation>
    </message>
    <message>
        <source>+6</source>
        <translation>+6</translation>
    </message>
    <message>
        <source>+7/Perfect Fifth</source>
        <translation>+7/完全五度</translation>
    </message>
    <message>
        <source>+8</source>
        <translation>+8</translation>
    </message>
    <message>
        <source>+9/Major Sixth</source>
        <translation>+9/長六度</translation>
    </message>
    <message>
        <source>+10</source>
        <translation>+10</translation>
    </message>
    <message>
        <source>+11</source>
        <translation>+11</translation>
    </message>
    <message>
        <source>+12/Octave</source>
        <translation>+12/オクターブ</translation>
    </message>
    <message>
        <source>Select Scale from Templates</source>
        <translation>テンプレートから音階を選ぶ</translation>
    </message>
    <message>
        <source>Read Scale from File</source>
        <translation>ファイルから音階を読む</translation>
    </message>
    <message>
        <source>Number of Scale Notes: </source>
        <translation>音階の音の数: </translation>
    </message>
    <message>
        <source>Note Number - Note Pitch</source>
        <translation>音の番号 - 音の高さ</translation>
    </message>
    <message>
        <source>⇑ (Oct)</source>
        <translation>⇑ (オクターブ)</translation>
    </message>
    <message>
        <source>↑ (4th)</source>
        <translation>↑ (四度)</translation>
    </message>
    <message>
        <source>⇡ (half)</source>
        <translation>⇡ (半音)</translation>
    </message>
    <message>
        <source>⇣ (half)</source>
        <translation>⇣ (半音)</translation>
    </message>
    <message>
        <source>↓ (4th)</source>
        <translation>↓ (四度)</translation>
    </message>
    <message>
        <source>⇓ (Oct)</source>
        <translation>⇓ (オクターブ)</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Copy Preceding Scale</source>
        <translation>前の音階をコピー</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>移調</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>取り消し</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>音程</translation>
    </message>
    <message>
        <source>Directive Text</source>
        <translation>指示の文字</translation>
    </message>
    <message>
        <source>Edit Scale</source>
        <translation>音階の編集</translation>
    </message>
    <message>
        <source>Select a scale note in the list and change pitch.</source>
        <translation>一覧で音階の音を選び、高さを変えてください。</translation>
    </message>
    <message>
        <source>Scale Name</source>
        <translation>音階名</translation>
    </message>
    <message>
        <source>Error:
Pasted scale data:
[ %1 ]
 is not a valid scale data!</source>
        <translation>エラー:
貼り付けた音階データ:
[ %1 ]
 は正しい音階データではありません!</translation>
    </message>
    <message>
        <source>Error!
Pasted scale data:
[ %1 ]
 has a different number of scale notes: %2 vs %3 !</source>
        <translation>エラー!
貼り付けた音階データ:
[ %1 ]
 は音階の音の数が違います: %2 と %3 !</translation>
    </message>
    <message>
        <source>There is no previous scale.</source>
        <translation>前の音階がありません。</translation>
    </message>
    <message>
        <source>Kolvarine: Import MusicXML file for scale</source>
        <translation>Kolvarine: 音階用の MusicXML ファイルを読み込む</translation>
    </message>
    <message>
        <source>MusicXml files (*.xml *.musicxml)</source>
        <translation>MusicXml ファイル (*.xml *.musicxml)</translation>
    </message>
    <message>
        <source>Kolvarine</source>
        <translation>Kolvarine</translation>
    </message>
    <message>
        <source>Scale file cannot be opened!</source>
        <translation>音階ファイルを開けません!</translation>
    </message>
    <message>
        <source>Input Scale From File</source>
        <translation>ファイルから音階を入力</translation>
    </message>
    <message>
        <source>File Path: %1
Select scale name:</source>
        <translation>ファイルのパス: %1
音階名を選んでください:</translation>
    </message>
    <message>
        <source>Number of scale notes are not the same! (%1 vs %2) 
</source>
        <translation>音階の音の数が同じではありません! (%1 と %2) 
</translation>
    </message>
</context>
<context>
    <name>Score</name>
    <message>
        <source>Align</source>
        <translation>整列</translation>
    </message>
    <message>
        <source>Set Visibility</source>
        <translation>表示設定</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>向き</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>フォント</translation>
    </message>
    <message>
        <source>Inhibit Note Repeat</source>
        <translation>繰り返し記号なし</translation>
    </message>
    <message>
        <source>Add Long Repeat 1</source>
        <translation>長い繰り返し 1 を追加</translation>
    </message>
    <message>
        <source>Kolvarine</source>
        <translation>Kolvarine</translation>
    </message>
    <message>
        <source>Measure %1, part %2</source>
        <translation>第 %1 小節、パート %2</translation>
    </message>
    <message>
        <source>%1 number %2 is outside 1 to %3; the %1 is ignored.</source>
        <translation>%1 番号 %2 は 1 から %3 の範囲外です。この %1 は無視されます。</translation>
    </message>
    <message>
        <source>Part %1: voice &quot;%2&quot; is read as voice %3.</source>
        <translation>パート %1: 声部 &quot;%2&quot; を声部 %3 として読みます。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Change Fitting</source>
        <translation>合わせ方を変更</translation>
    </message>
    <message>
        <source>Font Property</source>
        <translation>フォントの情報</translation>
    </message>
    <message>
        <source>Reset Position</source>
        <translation>位置を初期化</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>フォントを設定</translation>
    </message>
    <message>
        <source>Default Font</source>
        <translation>既定のフォント</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>横書き</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>縦</translation>
    </message>
    <message>
        <source>Vertical Writing</source>
        <translation>縦書き</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>Horizontally</source>
        <translation>横に</translation>
    </message>
    <message>
        <source>Vertically</source>
        <translation>縦に</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation>非表示</translation>
    </message>
    <message>
        <source>Change Otsu to &quot;</source>
        <translation>乙を &quot; に変更</translation>
    </message>
    <message>
        <source>Change &quot; to Otsu</source>
        <translation>&quot; を乙に変更</translation>
    </message>
    <message>
        <source>Reset Scale</source>
        <translation>倍率を初期化</translation>
    </message>
    <message>
        <source>Change Note Name</source>
        <translation>音名の変更</translation>
    </message>
    <message>
        <source>Reset Note Shift</source>
        <translation>音符のずれを初期化</translation>
    </message>
    <message>
        <source>Edit Scale</source>
        <translation>音階を編集</translation>
    </message>
    <message>
        <source>Enter Transpose Steps</source>
        <translation>移調の半音数を入力</translation>
    </message>
    <message>
        <source>Part %1: element &quot;%2&quot; outside a measure is skipped.</source>
        <translation>パート %1: 小節の外にある要素 &quot;%2&quot; は読み飛ばします。</translation>
    </message>
    <message>
        <source>Part %1 has more measures than the first part: measure %2 is ignored.</source>
        <translation>パート %1 は最初のパートより小節が多いため、第 %2 小節は無視されます。</translation>
    </message>
    <message>
        <source>Part %1 has fewer measures than the first part: measures %2 to %3 are empty.</source>
        <translation>パート %1 は最初のパートより小節が少ないため、第 %2 から第 %3 小節は空になります。</translation>
    </message>
    <message>
        <source>Can&apos;t write file (%1)!:
%2.</source>
        <translation>ファイル (%1) に書き込めません!:
%2。</translation>
    </message>
    <message>
        <source>The auto-saved copy %1 cannot be opened:
%2</source>
        <translation>自動保存されたコピー %1 を開けません:
%2</translation>
    </message>
    <message>
        <source>Can&apos;t write file (%1)!:
%2.
These files of the export were replaced before it:
%3</source>
        <translation>ファイル (%1) に書き込めません!:
%2。
この書き出しで、その前に次のファイルが置き換えられました:
%3</translation>
    </message>
    <message>
        <source>File Path: %1&lt;br&gt;&lt;br&gt;Created by Kolvarine Version: %2&lt;br&gt;&lt;br&gt;Last Updated On: %3</source>
        <translation>ファイルの場所: %1&lt;br&gt;&lt;br&gt;作成した Kolvarine のバージョン: %2&lt;br&gt;&lt;br&gt;最終更新: %3</translation>
    </message>
    <message>
        <source>Can&apos;t Import Update: Numbers of parts are not the same: %1 vs %2.</source>
        <translation>更新を読み込めません: パートの数が違います: %1 対 %2。</translation>
    </message>
    <message>
        <source>Numbers of measures of the original and the new scores are not the same: %1 v.s. %2.

Do you really want to import?</source>
        <translation>元の楽譜と新しい楽譜の小節数が違います: %1 対 %2。

本当に読み込みますか?</translation>
    </message>
    <message>
        <source>Can&apos;t read file (%1)!:
%2.</source>
        <translation>ファイル (%1) を読めません!:
%2。</translation>
    </message>
    <message>
        <source>Scale Name must be &quot;%1&quot; or  &quot;%2&quot;.</source>
        <translation>音階名は &quot;%1&quot; または &quot;%2&quot; でなければなりません。</translation>
    </message>
    <message>
        <source>Produced by Kolvarine version %1 on %2.</source>
        <translation>Kolvarine バージョン %1 で %2 に作成。</translation>
    </message>
    <message>
        <source>Credit text %1 has no credit of the model; its settings are not saved.</source>
        <translation>クレジット文字 %1 に対応するクレジットがないため、その設定は保存されません。</translation>
    </message>
    <message>
        <source>Part element %1 is beyond the %2 parts of the part list; it is saved as it is.</source>
        <translation>パート要素 %1 はパート一覧の %2 パートを超えています。そのまま保存します。</translation>
    </message>
    <message>
        <source>Part %1: measure %2 and later have no measure of the model; they are saved as they are.</source>
        <translation>パート %1: 第 %2 小節以降には対応する小節がありません。そのまま保存します。</translation>
    </message>
    <message>
        <source>The file is empty; it holds no MusicXML score.</source>
        <translation>ファイルが空です。MusicXML の楽譜がありません。</translation>
    </message>
    <message>
        <source>The file is compressed MusicXML (.mxl), which is not read; export the score as uncompressed MusicXML (.musicxml or .xml).</source>
        <translation>このファイルは圧縮された MusicXML (.mxl) で、読めません。楽譜を非圧縮の MusicXML (.musicxml または .xml) で書き出してください。</translation>
    </message>
    <message>
        <source>The file is not well-formed XML (line %1, column %2: %3).</source>
        <translation>ファイルは正しい XML ではありません (%1 行 %2 列: %3)。</translation>
    </message>
    <message>
        <source>The file is timewise MusicXML; only partwise MusicXML (&quot;score-partwise&quot;) is read.</source>
        <translation>このファイルは timewise 形式の MusicXML です。読めるのは partwise 形式 (&quot;score-partwise&quot;) だけです。</translation>
    </message>
    <message>
        <source>The file holds no &quot;score-partwise&quot; element; it is no MusicXML score.</source>
        <translation>ファイルに &quot;score-partwise&quot; 要素がありません。MusicXML の楽譜ではありません。</translation>
    </message>
    <message>
        <source>The score holds quarter-tone alterations; the notations name the nearest semitone, the score keeps them as written.</source>
        <translation>楽譜に四分音の変化があります。記譜では最も近い半音で表し、楽譜には書かれたとおりに残します。</translation>
    </message>
    <message>
        <source>The part list declares %1 parts, the document holds %2 part elements.</source>
        <translation>パート一覧では %1 パートですが、文書には %2 個のパート要素があります。</translation>
    </message>
    <message>
        <source>staff number &quot;%1&quot; is outside 1 to %2; the direction stays on staff %3.</source>
        <translation>譜表番号 &quot;%1&quot; は 1 から %2 の範囲外です。指示は譜表 %3 に置きます。</translation>
    </message>
    <message>
        <source>%1 number &quot;%2&quot; is outside 1 to %3; %4 is used.</source>
        <translation>%1 番号 &quot;%2&quot; は 1 から %3 の範囲外です。%4 を使います。</translation>
    </message>
    <message>
        <source>a direction of voice %1 has no place and is skipped.</source>
        <translation>声部 %1 の指示は置く場所がないため読み飛ばします。</translation>
    </message>
    <message>
        <source>voice %1 is beyond the %2 voices held; the note is skipped.</source>
        <translation>声部 %1 は扱える %2 声部を超えています。この音符は読み飛ばします。</translation>
    </message>
    <message>
        <source>the first note of voice %1 is marked as a chord member; it is read as a single note.</source>
        <translation>声部 %1 の最初の音符が和音の一部とされています。単音として読みます。</translation>
    </message>
    <message>
        <source>clef</source>
        <translation>音部記号</translation>
    </message>
    <message>
        <source>%1 staves are outside 1 to %2; %3 are used.</source>
        <translation>譜表の数 %1 は 1 から %2 の範囲外です。%3 を使います。</translation>
    </message>
    <message>
        <source>duration %1 is out of range and read as 0.</source>
        <translation>長さ %1 は範囲外のため 0 として読みます。</translation>
    </message>
    <message>
        <source>voice &quot;%1&quot; is no voice number; voice 1 is used.</source>
        <translation>声部 &quot;%1&quot; は声部番号ではありません。声部 1 を使います。</translation>
    </message>
    <message>
        <source>staff &quot;%1&quot; is outside 1 to %2; staff %3 is used.</source>
        <translation>譜表 &quot;%1&quot; は 1 から %2 の範囲外です。譜表 %3 を使います。</translation>
    </message>
    <message>
        <source>beam level %1 is beyond the %2 levels held; it is ignored.</source>
        <translation>連桁の段 %1 は扱える %2 段を超えています。無視します。</translation>
    </message>
    <message>
        <source>slur</source>
        <translation>スラー</translation>
    </message>
    <message>
        <source>tuplet</source>
        <translation>連符</translation>
    </message>
    <message>
        <source>addNoteExtensionsTimeFrame Error not processed note type (Measure: %1)</source>
        <translation>addNoteExtensionsTimeFrame エラー: 処理されない音符の種類です (小節: %1)</translation>
    </message>
    <message>
        <source>File: &apos;%1&apos; already exists. Do you want to replace?</source>
        <translation>ファイル &apos;%1&apos; はすでにあります。置き換えますか?</translation>
    </message>
    <message>
        <source>Edit scale for part: %1.
Select a scale note in the list and change pitch.</source>
        <translation>パート %1 の音階を編集します。
一覧で音階の音を選び、高さを変えてください。</translation>
    </message>
    <message>
        <source>Select a voice 1 note.</source>
        <translation>声部 1 の音符を選択してください。</translation>
    </message>
    <message>
        <source>This note already has a scale.</source>
        <translation>この音符にはすでに音階があります。</translation>
    </message>
    <message>
        <source>Select the lowest note of chord notes.</source>
        <translation>和音の最低音を選択してください。</translation>
    </message>
    <message>
        <source>Select the voice 1 note.</source>
        <translation>声部 1 の音符を選択してください。</translation>
    </message>
    <message>
        <source>This note already has a NoPrev.</source>
        <translation>この音符にはすでに「繰り返し記号なし」があります。</translation>
    </message>
    <message>
        <source>The selected note has a single possible name (%1): there is nothing to change.</source>
        <translation>選択した音符に使える音名は一つ (%1) だけなので、変更できる音名はありません。</translation>
    </message>
    <message>
        <source>Turn Equal Length off to keep %1 measures per stage: with equal lengths no stage took another measure, as it would be longer than the line.</source>
        <translation>段ごとの小節数 %1 を守るには「等しい長さ」をオフにしてください。等しい長さでは行より長くなる段は作らないため、小節は増えませんでした。</translation>
    </message>
    <message>
        <source>The sheet could not be drawn</source>
        <translation>ページを描けませんでした</translation>
    </message>
    <message>
        <source>The file is nested more than %1 levels deep; a MusicXML score never nests that deep, so it is not read.</source>
        <translation>ファイルの入れ子が %1 段を超えています。MusicXML の楽譜はそこまで深くならないため、読みません。</translation>
    </message>
    <message>
        <source>The score has more than %1 measures across all its parts, more than a score may have to be opened, so it is not opened. Split it into smaller scores.</source>
        <translation>楽譜の小節が全パートで %1 を超えています。開ける楽譜の小節数を超えているため、開きません。小さな楽譜に分けてください。</translation>
    </message>
    <message>
        <source>The score has more than %1 notes, more than a score may have to be opened, so it is not opened. Split it into smaller scores.</source>
        <translation>楽譜の音符が %1 を超えています。開ける楽譜の音符数を超えているため、開きません。小さな楽譜に分けてください。</translation>
    </message>
    <message>
        <source>The score has more than %1 parts, more than a score may have to be opened, so it is not opened. Split it into smaller scores.</source>
        <translation>楽譜のパートが %1 を超えています。開ける楽譜のパート数を超えているため、開きません。小さな楽譜に分けてください。</translation>
    </message>
    <message>
        <source>The score has more than %1 credits (texts of its pages such as the title), more than a score may have to be opened, so it is not opened.</source>
        <translation>楽譜のクレジット (タイトルなどページの文字) が %1 を超えています。開ける楽譜のクレジット数を超えているため、開きません。</translation>
    </message>
    <message>
        <source>The file holds a text of more than %1 characters %2; no text of a score is that long, so it is not opened.</source>
        <translation>ファイルの %2 に %1 文字を超えるテキストがあります。楽譜のテキストがそれほど長くなることはないため、開きません。</translation>
    </message>
    <message>
        <source>The score is too large to open: its measures, notes, texts and other elements would take more than about 2 GB of memory, so it is not opened. Split it into smaller scores.</source>
        <translation>楽譜が大きすぎます。小節や音符、テキストなどの要素を開くのに約 2 GB を超えるメモリーが必要になるため、開きません。小さな楽譜に分けてください。</translation>
    </message>
    <message>
        <source>Measure %2 of part %3 has more than %1 directions (words, dynamics marks, wedges and the like, each mark counted once), more than a measure may have, so the score is not opened.</source>
        <translation>パート %3 の第 %2 小節の指示 (文字、強弱記号、クレッシェンド・デクレッシェンドなど。記号一つを一つと数えます) が %1 を超えています。一つの小節に置ける数を超えているため、楽譜を開きません。</translation>
    </message>
    <message>
        <source>in &lt;%1&gt; of measure %2 of part %3</source>
        <translation>パート %3 の第 %2 小節の &lt;%1&gt;</translation>
    </message>
    <message>
        <source>in &lt;%1&gt;</source>
        <translation>&lt;%1&gt;</translation>
    </message>
    <message>
        <source>A note in measure %2 of part %3 has more than %1 lyrics, more than a note may have, so the score is not opened.</source>
        <translation>パート %3 の第 %2 小節の音符の歌詞が %1 を超えています。一つの音符に付けられる数を超えているため、楽譜を開きません。</translation>
    </message>
    <message>
        <source>Part %2 has more than %1 lines of lyrics (lyrics of different numbers or names), more than a part may have, so the score is not opened.</source>
        <translation>パート %2 の歌詞の行 (番号や名前の違う歌詞) が %1 を超えています。一つのパートに置ける数を超えているため、楽譜を開きません。</translation>
    </message>
    <message>
        <source>The copy of the score could not be made, and the score stays as it was:
%1</source>
        <translation>楽譜のコピーを作れませんでした。楽譜は元のままです:
%1</translation>
    </message>
    <message>
        <source>The score could not be read again, and stays as it was:
%1</source>
        <translation>楽譜を読み直せませんでした。楽譜は元のままです:
%1</translation>
    </message>
    <message numerus="yes">
        <source>The note font %1 is not available for the part&apos;s notation style; the style&apos;s first note font is used instead.</source>
        <translation>
            <numerusform>音符フォント %1 はこのパートの記譜法では使えません。代わりに記譜法の最初の音符フォントを使います。</numerusform>
        </translation>
    </message>
    <message>
        <source>The parts of a line do not fit across the page; the line is scaled down to fit.</source>
        <translation>段のパートがページに収まりません。段を縮小して収めます。</translation>
    </message>
    <message>
        <source>The setting &quot;%1&quot; of %2 is out of range and is taken as %3.</source>
        <translation>%2 の設定 &quot;%1&quot; が範囲外のため、%3 とします。</translation>
    </message>
    <message>
        <source>Use %1 to delete lyrics: Delete removes only stage and page breaks and directives.</source>
        <translation>歌詞を削除するには %1 を使ってください。「削除」が消すのは段区切り・改ページと指示だけです。</translation>
    </message>
    <message>
        <source>Nothing deleted: Delete removes only stage and page breaks and directives, and the selection holds none.</source>
        <translation>何も削除しませんでした。「削除」が消すのは段区切り・改ページと指示だけで、選択にはそのどれもありません。</translation>
    </message>
    <message>
        <source>Select a measure first: %1 acts on the selected measures, and the selection holds none.</source>
        <translation>先に小節を選択してください。%1 は選択した小節に働きますが、選択に小節がありません。</translation>
    </message>
    <message>
        <source>Select a stage or page break first: %1 acts on the selected breaks, and the selection holds none.</source>
        <translation>先に段区切りか改ページを選択してください。%1 は選択した区切りに働きますが、選択に区切りがありません。</translation>
    </message>
    <message>
        <source>Select a measure, an articulation or a mark first: %1 acts on these, and the selection holds none.</source>
        <translation>先に小節、アーティキュレーション、または記号を選択してください。%1 はそれらに働きますが、選択にはどれもありません。</translation>
    </message>
    <message>
        <source>Select a measure or an articulation first: %1 acts on these, and the selection holds none.</source>
        <translation>先に小節かアーティキュレーションを選択してください。%1 はそれらに働きますが、選択にはどれもありません。</translation>
    </message>
    <message>
        <source>%1 changed nothing: every measure has its own size.</source>
        <translation>%1 で変わったものはありません。どの小節も元の大きさです。</translation>
    </message>
    <message>
        <source>%1 changed nothing: the selected marks are drawn at their largest size already.</source>
        <translation>%1 で変わったものはありません。選択した記号はすでに最大の大きさです。</translation>
    </message>
    <message>
        <source>%1 changed nothing: the selected marks are drawn at their smallest size already.</source>
        <translation>%1 で変わったものはありません。選択した記号はすでに最小の大きさです。</translation>
    </message>
    <message>
        <source>Select a note first: %1 acts on the selected notes, and the selection holds none.</source>
        <translation>先に音符を選択してください。%1 は選択した音符に働きますが、選択に音符がありません。</translation>
    </message>
    <message>
        <source>Select a symbol or text moved by hand first: %1 acts on these, and the selection holds none.</source>
        <translation>先に手で動かした記号か文字を選択してください。%1 はそれらに働きますが、選択にはどれもありません。</translation>
    </message>
    <message>
        <source>%1 changed nothing: no articulation was moved by hand.</source>
        <translation>%1 で変わったものはありません。手で動かしたアーティキュレーションがありません。</translation>
    </message>
    <message>
        <source>%1 changed nothing: no lyric was moved by hand.</source>
        <translation>%1 で変わったものはありません。手で動かした歌詞がありません。</translation>
    </message>
    <message>
        <source>Select a note in staff notation first: the tie reverses only there, and the selection holds none.</source>
        <translation>先に五線譜の音符を選択してください。タイの向きを反転できるのは五線譜だけですが、選択にその音符がありません。</translation>
    </message>
    <message>
        <source>Select an articulation or a mark first: %1 acts on these, and the selection holds none.</source>
        <translation>先にアーティキュレーションか記号を選択してください。%1 はそれらに働きますが、選択にはどれもありません。</translation>
    </message>
    <message>
        <source>Select a text of the page first: %1 acts on these, and the selection holds none.</source>
        <translation>先にページの文字を選択してください。%1 はそれらに働きますが、選択にはどれもありません。</translation>
    </message>
    <message>
        <source>Select a mark first: %1 acts on the selected marks, and the selection holds none.</source>
        <translation>先に記号を選択してください。%1 は選択した記号に働きますが、選択に記号がありません。</translation>
    </message>
    <message>
        <source>Select a text or a mark first: %1 acts on these, and the selection holds none.</source>
        <translation>先に文字か記号を選択してください。%1 はそれらに働きますが、選択にはどれもありません。</translation>
    </message>
    <message>
        <source>%1 changed nothing: no two measures in a row rest in every part, so there is no run to join.</source>
        <translation>%1 で変わったものはありません。すべてのパートが休みになる小節が二つ続くところがなく、まとめる休符がありません。</translation>
    </message>
    <message>
        <source>Select an octave mark that %1 changes first: the selection holds none.</source>
        <translation>先に %1 で変わるオクターブ記号を選択してください。選択にはありません。</translation>
    </message>
    <message>
        <source>Select a note first: a directive goes on the selected notes, and the selection holds none.</source>
        <translation>先に音符を選択してください。指示は選択した音符に付きますが、選択に音符がありません。</translation>
    </message>
    <message>
        <source>%1 changed nothing: the selection is already as it would leave it.</source>
        <translation>%1 で変わったものはありません。選択したものはすでにその状態です。</translation>
    </message>
    <message>
        <source>%1 changed nothing: the selected articulations are drawn at one size.</source>
        <translation>%1 で変わったものはありません。選択したアーティキュレーションはいつも同じ大きさで描かれます。</translation>
    </message>
    <message>
        <source>The transposition changed nothing: the directive transposes by %1 already.</source>
        <translation>移調で変わったものはありません。指示はすでに %1 の移調です。</translation>
    </message>
    <message>
        <source>The part settings changed nothing: every part has these settings already.</source>
        <translation>パートの設定で変わったものはありません。どのパートもすでにこの設定です。</translation>
    </message>
    <message>
        <source>The note name changed nothing: the selected notes have it already.</source>
        <translation>音名で変わったものはありません。選択した音符はすでにその音名です。</translation>
    </message>
</context>
<context>
    <name>XmlText</name>
    <message>
        <source>The file&apos;s bytes are not valid %1 text (%2); it is not read.</source>
        <translation>ファイルの内容は正しい %1 の文字列ではありません (%2)。読みません。</translation>
    </message>
    <message>
        <source>The file declares the encoding %1, but its bytes are 8-bit text; it is read as UTF-8.</source>
        <translation>ファイルは文字コード %1 を宣言していますが、内容は 8 ビットの文字列です。UTF-8 として読みます。</translation>
    </message>
    <message>
        <source>The file declares the encoding %1, but its bytes are 8-bit text that is not valid UTF-8 either; it is not read.</source>
        <translation>ファイルは文字コード %1 を宣言していますが、内容は正しい UTF-8 でもない 8 ビットの文字列です。読みません。</translation>
    </message>
    <message>
        <source>as its first bytes show</source>
        <translation>先頭のバイトが示すとおり</translation>
    </message>
    <message>
        <source>no encoding is declared, so UTF-8 is assumed</source>
        <translation>文字コードの宣言がないため UTF-8 とみなします</translation>
    </message>
    <message>
        <source>The file declares the encoding %1, which this program cannot decode; it is not read.</source>
        <translation>ファイルは文字コード %1 を宣言していますが、このプログラムでは解読できません。読みません。</translation>
    </message>
    <message>
        <source>the encoding the file declares</source>
        <translation>ファイルが宣言している文字コード</translation>
    </message>
</context>
</TS>
