<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Aligner</name>
    <message>
        <source>Time ticks: a measure of %1 divisions at %2 per quarter note is cut to %3 ticks.</source>
        <translation>时间刻度：每个四分音符 %2 分割、共 %1 分割的小节被截为 %3 个刻度。</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>About Kolvarine</source>
        <translation>关于 Kolvarine</translation>
    </message>
    <message>
        <source>Kolvarine Handbook</source>
        <translation>Kolvarine 手册</translation>
    </message>
    <message>
        <source> for detail.&lt;br&gt;&lt;br&gt;</source>
        <translation>。&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Kolvarine Version %1  (Built on %2 ) (Latest Version)&lt;hr&gt;Please refer to </source>
        <translation>&lt;h3&gt;Kolvarine 版本 %1  (构建于 %2 ) (最新版本)&lt;hr&gt;详情请参阅 </translation>
    </message>
    <message>
        <source>&lt;h3&gt;Latest Version %1 of Kolvarine is now available!&lt;br&gt;Please download from </source>
        <translation>&lt;h3&gt;Kolvarine 最新版本 %1 已发布！&lt;br&gt;请从 </translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source> page.&lt;hr&gt;You are using:&lt;br&gt;Kolvarine Version %1  (Built on %2 )&lt;hr&gt;Please refer to </source>
        <translation> 页面下载。&lt;hr&gt;您正在使用：&lt;br&gt;Kolvarine 版本 %1  (构建于 %2 )&lt;hr&gt;详情请参阅 </translation>
    </message>
    <message>
        <source>&lt;h3&gt;Kolvarine Version %1  (Built on %2 )&lt;hr&gt;Please refer to </source>
        <translation>&lt;h3&gt;Kolvarine 版本 %1  (构建于 %2 )&lt;hr&gt;详情请参阅 </translation>
    </message>
    <message>
        <source>Kolvarine is written by its makers and their friends. News and updates: %1</source>
        <translation>Kolvarine 由作者及其朋友编写。新闻与更新：%1</translation>
    </message>
    <message>
        <source>Kolvarine web site</source>
        <translation>Kolvarine 网站</translation>
    </message>
</context>
<context>
    <name>DialogController</name>
    <message>
        <source>Kolvarine: Layout Controller</source>
        <translation>Kolvarine：布局控制器</translation>
    </message>
    <message>
        <source>Measure Direction</source>
        <translation>小节方向</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>横排</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>竖排</translation>
    </message>
    <message>
        <source>Measure Style</source>
        <translation>小节样式</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>网格</translation>
    </message>
    <message>
        <source>Banded</source>
        <translation>带状</translation>
    </message>
    <message>
        <source>Measures Layout</source>
        <translation>小节布局</translation>
    </message>
    <message>
        <source>Fixed Number / Stage</source>
        <translation>每行固定数量</translation>
    </message>
    <message>
        <source>Equal Length</source>
        <translation>等长</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Time Proportional</source>
        <translation>按时值比例</translation>
    </message>
    <message>
        <source>Part Width</source>
        <translation>声部宽度</translation>
    </message>
    <message>
        <source>Wider</source>
        <translation>加宽</translation>
    </message>
    <message>
        <source>Narrower</source>
        <translation>变窄</translation>
    </message>
    <message>
        <source>Space Between Stages</source>
        <translation>行间距</translation>
    </message>
    <message>
        <source>Measures Per Stage</source>
        <translation>每行小节数</translation>
    </message>
    <message>
        <source>Gap between Voices</source>
        <translation>声部间距</translation>
    </message>
    <message>
        <source>Gap between Chord Notes</source>
        <translation>和弦音间距</translation>
    </message>
    <message>
        <source>Max Chord Width</source>
        <translation>和弦最大宽度</translation>
    </message>
    <message>
        <source>Measure Length</source>
        <translation>小节长度</translation>
    </message>
    <message>
        <source>Longer</source>
        <translation>加长</translation>
    </message>
    <message>
        <source>Shorter</source>
        <translation>缩短</translation>
    </message>
    <message>
        <source>Uniformity in Note Size vs Time Length</source>
        <translation>音符大小与时值长度的均匀度</translation>
    </message>
    <message>
        <source>More Uniform in Size</source>
        <translation>大小更均匀</translation>
    </message>
    <message>
        <source>More Uniform in Time</source>
        <translation>时值更均匀</translation>
    </message>
    <message>
        <source>Note Font Size</source>
        <translation>音符字体大小</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Note Position Offset</source>
        <translation>音符位置偏移</translation>
    </message>
    <message>
        <source>Fitting</source>
        <translation>适配</translation>
    </message>
    <message>
        <source>Last Page</source>
        <translation>最后一页</translation>
    </message>
    <message>
        <source>Last Stage</source>
        <translation>最后一行</translation>
    </message>
    <message>
        <source>Header Area Width</source>
        <translation>页眉区域宽度</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>DialogConvertNoteName</name>
    <message>
        <source>Kolvarine: Change Pitch</source>
        <translation>Kolvarine: 更改音高</translation>
    </message>
    <message>
        <source>Enter Part Number and Lyric Number.</source>
        <translation>请输入声部编号和歌词编号。</translation>
    </message>
    <message>
        <source>All Parts</source>
        <translation>所有声部</translation>
    </message>
    <message>
        <source>Part Number</source>
        <translation>声部编号</translation>
    </message>
    <message>
        <source>Lyric Number (0:All)</source>
        <translation>歌词编号（0:全部）</translation>
    </message>
    <message>
        <source>Delete Lyrics</source>
        <translation>删除歌词</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>DialogDeleteLyrics</name>
    <message>
        <source>Kolvarine: Delete Lyrics</source>
        <translation>Kolvarine: 删除歌词</translation>
    </message>
    <message>
        <source>Enter Part Number and Lyric Number.</source>
        <translation>请输入声部编号和歌词编号。</translation>
    </message>
    <message>
        <source>Part Number</source>
        <translation>声部编号</translation>
    </message>
    <message>
        <source>Lyric Number (0:All)</source>
        <translation>歌词编号（0:全部）</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全部</translation>
    </message>
</context>
<context>
    <name>DialogImportExport</name>
    <message>
        <source>Kolvarine: Import/Export MusicXML</source>
        <translation>Kolvarine: MusicXML 导入/导出</translation>
    </message>
    <message>
        <source>Import MusicXML</source>
        <translation>导入 MusicXML</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>MuseScore</source>
        <translation>MuseScore</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>New (with defaut settings)</source>
        <translation>新建 (使用默认设置)</translation>
    </message>
    <message>
        <source>Imitate (with active score&apos;s settings)</source>
        <translation>仿照 (使用当前乐谱的设置)</translation>
    </message>
    <message>
        <source>Update (replacing active score)</source>
        <translation>更新 (替换当前乐谱)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export MusicXML</source>
        <translation>导出 MusicXML</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>With Note Names in Lyrics</source>
        <translation>将音名写入歌词</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>DialogLog</name>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Log Dialog</source>
        <translation>日志</translation>
    </message>
</context>
<context>
    <name>DialogMSPlugin</name>
    <message>
        <source>Generate MuseScore 3 Plugins</source>
        <translation>生成 MuseScore 3 插件</translation>
    </message>
    <message>
        <source>Caution!: Plugin for MuseScore 4 is not supported.</source>
        <translation>注意：不支持 MuseScore 4 的插件。</translation>
    </message>
    <message>
        <source>Select the MuseScore Version (2 or 3)</source>
        <translation>选择 MuseScore 版本（2 或 3）</translation>
    </message>
    <message>
        <source>Try Generating Plugins</source>
        <translation>尝试生成插件</translation>
    </message>
    <message>
        <source>If unsuccesful (the plugin folder is not found), check the plugin folder on MuseScore
by &apos;Preferences&apos; command &gt; &apos;General&apos; tab &gt; &apos;Folders&apos; &gt; &apos;Plugin&apos;.
and change the folder to point to the correct one, then retry.</source>
        <translation>若不成功（找不到插件文件夹），请在 MuseScore 的
“首选项” &gt; “常规”选项卡 &gt; “文件夹” &gt; “插件”中检查插件文件夹，
改为正确的文件夹后重试。</translation>
    </message>
    <message>
        <source>Change Folder</source>
        <translation>更改文件夹</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>打开文件夹</translation>
    </message>
</context>
<context>
    <name>DialogMoveLyricsSN</name>
    <message>
        <source>Kolvarine: Move Lyrics (for Staff Notation)</source>
        <translation>Kolvarine: 移动歌词（五线谱用）</translation>
    </message>
    <message>
        <source>Enter Part Number and Lyric Number.</source>
        <translation>请输入声部编号和歌词编号。</translation>
    </message>
    <message>
        <source>Part Number</source>
        <translation>声部编号</translation>
    </message>
    <message>
        <source>Lyric Number</source>
        <translation>歌词编号</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Close to Notes</source>
        <translation>靠近音符</translation>
    </message>
    <message>
        <source>Above Notes</source>
        <translation>音符上方</translation>
    </message>
    <message>
        <source>Below Notes</source>
        <translation>音符下方</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全部</translation>
    </message>
</context>
<context>
    <name>DialogOpenAutoSave</name>
    <message>
        <source>Kolvarine: Open Auto Save Files</source>
        <translation>Kolvarine：打开自动保存的文件</translation>
    </message>
    <message>
        <source>The last session seems to have ended abnormally.&lt;br&gt;&lt;br&gt;Do you want to open auto-saved files?&lt;br&gt;&lt;br&gt;If Cancel is selected, they will be deleted.</source>
        <translation>上次会话似乎异常结束。&lt;br&gt;&lt;br&gt;要打开自动保存的文件吗？&lt;br&gt;&lt;br&gt;如果选择取消，这些文件将被删除。</translation>
    </message>
</context>
<context>
    <name>DialogPasteSettings</name>
    <message>
        <source>Kolvarine: Paste Settings</source>
        <translation>Kolvarine: 粘贴设置</translation>
    </message>
    <message>
        <source>Settings copied from:</source>
        <translation>设置复制自:</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Parts</source>
        <translation>声部</translation>
    </message>
    <message>
        <source>Measure/Page</source>
        <translation>小节/页面</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>DialogScaleTemplate</name>
    <message>
        <source>Sangen Honchoshi</source>
        <translation>三弦 本调子</translation>
    </message>
    <message>
        <source>Sangen 2Agari</source>
        <translation>三弦 二上</translation>
    </message>
    <message>
        <source>Sangen 3Sagari</source>
        <translation>三弦 三下</translation>
    </message>
    <message>
        <source>Doremi C</source>
        <translation>Doremi C</translation>
    </message>
    <message>
        <source>Hira Chosi D</source>
        <translation>平调子 D</translation>
    </message>
    <message>
        <source>Hira Chosi G</source>
        <translation>平调子 G</translation>
    </message>
    <message>
        <source>HanKumoi Chosi D</source>
        <translation>半云井调子 D</translation>
    </message>
    <message>
        <source>HanKumoi Chosi G</source>
        <translation>半云井调子 G</translation>
    </message>
    <message>
        <source>Kumoi Chosi D</source>
        <translation>云井调子 D</translation>
    </message>
    <message>
        <source>kumoi Chosi G</source>
        <translation>云井调子 G</translation>
    </message>
    <message>
        <source>HonKumoi Chosi D</source>
        <translation>本云井调子 D</translation>
    </message>
    <message>
        <source>HonKumoi Chosi G</source>
        <translation>本云井调子 G</translation>
    </message>
    <message>
        <source>Kokin Chosi D</source>
        <translation>古今调子 D</translation>
    </message>
    <message>
        <source>Nakazora Chosi D</source>
        <translation>中空调子 D</translation>
    </message>
    <message>
        <source>Nakazora Chosi G</source>
        <translation>中空调子 G</translation>
    </message>
    <message>
        <source>Nogi Chosi D</source>
        <translation>乃木调子 D</translation>
    </message>
    <message>
        <source>Nogi Chosi G</source>
        <translation>乃木调子 G</translation>
    </message>
    <message>
        <source>Gaku Chosi D</source>
        <translation>乐调子 D</translation>
    </message>
    <message>
        <source>Gaku Chosi G</source>
        <translation>乐调子 G</translation>
    </message>
    <message>
        <source>Haru No Umi</source>
        <translation>春之海</translation>
    </message>
    <message>
        <source>DenEnShi</source>
        <translation>田园诗</translation>
    </message>
    <message>
        <source>Doremi17 C3</source>
        <translation>Doremi 十七弦 C3</translation>
    </message>
    <message>
        <source>DenEnshi17String</source>
        <translation>田园诗 十七弦</translation>
    </message>
    <message>
        <source>Scale Templates</source>
        <translation>音阶模板</translation>
    </message>
    <message>
        <source>Number of Scale Notes: </source>
        <translation>音阶音数: </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DialogStyle</name>
    <message>
        <source>Style Settings</source>
        <translation>样式设置</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>小节</translation>
    </message>
    <message>
        <source>Stage Line Width</source>
        <translation>行线宽</translation>
    </message>
    <message>
        <source>Part Line Width</source>
        <translation>声部线宽</translation>
    </message>
    <message>
        <source>Time Signature Size</source>
        <translation>拍号大小</translation>
    </message>
    <message>
        <source>Leading Pad</source>
        <translation>前间距</translation>
    </message>
    <message>
        <source>Tailing Pad</source>
        <translation>后间距</translation>
    </message>
    <message>
        <source>Maximum Chord Width (ratio)</source>
        <translation>和弦最大宽度（比例）</translation>
    </message>
    <message>
        <source>Uniformity in Time and Size (when aligned in time)</source>
        <translation>时间与大小的均匀度（按时间对齐时）</translation>
    </message>
    <message>
        <source>More Uniform in Time</source>
        <translation>时间更均匀</translation>
    </message>
    <message>
        <source>More Uniform in Size</source>
        <translation>大小更均匀</translation>
    </message>
    <message>
        <source>Multimeasure Rests</source>
        <translation>多小节休止</translation>
    </message>
    <message>
        <source>Tick Major Length (%)</source>
        <translation>主刻度长度 (%)</translation>
    </message>
    <message>
        <source>Tick Major Width (mm)</source>
        <translation>主刻度宽度 (mm)</translation>
    </message>
    <message>
        <source>Tick Minor Length (%)</source>
        <translation>副刻度长度 (%)</translation>
    </message>
    <message>
        <source>Tick Minor Width (mm)</source>
        <translation>副刻度宽度 (mm)</translation>
    </message>
    <message>
        <source>Time Tick Marks</source>
        <translation>时间刻度</translation>
    </message>
    <message>
        <source>Gap between Voices (ratio)</source>
        <translation>声部间距（比例）</translation>
    </message>
    <message>
        <source>Gap between Chord Notes (ratio)</source>
        <translation>和弦音间距（比例）</translation>
    </message>
    <message>
        <source>Gaps for Chord Notes and Voices</source>
        <translation>和弦音与声部的间距</translation>
    </message>
    <message>
        <source>Note Text, Line Text</source>
        <translation>音符文字、线条文字</translation>
    </message>
    <message>
        <source>Part Name, Measure Number, Time Signature, Page Number/Text</source>
        <translation>声部名称、小节号、拍号、页码/文字</translation>
    </message>
    <message>
        <source>Bar Line Width</source>
        <translation>小节线宽度</translation>
    </message>
    <message>
        <source>Thin Line Width</source>
        <translation>细线宽度</translation>
    </message>
    <message>
        <source>Thick Line Width</source>
        <translation>粗线宽度</translation>
    </message>
    <message>
        <source>Double Line Spacing</source>
        <translation>双线间距</translation>
    </message>
    <message>
        <source>Repeat Dot Offset</source>
        <translation>反复记号点的偏移</translation>
    </message>
    <message>
        <source>Repeat Dot Radius</source>
        <translation>反复记号点的半径</translation>
    </message>
    <message>
        <source>Repeat Dot Separation</source>
        <translation>反复记号点的间隔</translation>
    </message>
    <message>
        <source>Bar Lines and Repeat Dot</source>
        <translation>小节线与反复记号点</translation>
    </message>
    <message>
        <source>Font Property</source>
        <translation>字体属性</translation>
    </message>
    <message>
        <source>Rehearsal Mark Size (ratio)</source>
        <translation>排练记号大小（比例）</translation>
    </message>
    <message>
        <source>Rehearsal Mark Size</source>
        <translation>排练记号大小</translation>
    </message>
    <message>
        <source>Text Offset (ratio)</source>
        <translation>文字偏移（比例）</translation>
    </message>
    <message>
        <source>Dynamics Offset (ratio)</source>
        <translation>力度记号偏移（比例）</translation>
    </message>
    <message>
        <source>Scale Factor</source>
        <translation>缩放系数</translation>
    </message>
    <message>
        <source>Cresc./Decresc. Offset (ratio)</source>
        <translation>渐强/渐弱偏移（比例）</translation>
    </message>
    <message>
        <source>Dynamics and Cresc./Decresc.</source>
        <translation>力度记号与渐强/渐弱</translation>
    </message>
    <message>
        <source>Staff Note Font Size (on MuseScore, etc.)</source>
        <translation>五线谱音符字体大小（MuseScore 等）</translation>
    </message>
    <message>
        <source>Staff Note Font Size (point)</source>
        <translation>五线谱音符字体大小（磅）</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>Note Position</source>
        <translation>音符位置</translation>
    </message>
    <message>
        <source>Offset (Time Direction)</source>
        <translation>偏移（时间方向）</translation>
    </message>
    <message>
        <source>Draw Line between Lyrics</source>
        <translation>在歌词之间画线</translation>
    </message>
    <message>
        <source>Lyrics Position</source>
        <translation>歌词位置</translation>
    </message>
    <message>
        <source>Bar Symbol</source>
        <translation>竖线符号</translation>
    </message>
    <message>
        <source>Tie Stop (Kinko_Simple, Shinobue)</source>
        <translation>连音线结束（琴古流简易、篠笛）</translation>
    </message>
    <message>
        <source>Erase at Quarter Boundary</source>
        <translation>在四分音符边界处消除</translation>
    </message>
    <message>
        <source>Erase Extension (Koto_Ikuta, Sange_Ikuta)</source>
        <translation>消除延长（生田流筝、生田流三弦）</translation>
    </message>
    <message>
        <source>&apos;U&apos; for &apos;ChiMeri&apos; Otsu</source>
        <translation>乙音 ChiMeri 用「ウ」</translation>
    </message>
    <message>
        <source>Default Note Names (for Kinko_Simple)</source>
        <translation>默认音名（琴古流简易）</translation>
    </message>
    <message>
        <source>Offset L</source>
        <translation>偏移 L</translation>
    </message>
    <message>
        <source>At Bottom (or Right)</source>
        <translation>在下方（或右侧）</translation>
    </message>
    <message>
        <source>Offset W</source>
        <translation>偏移 W</translation>
    </message>
    <message>
        <source>Octave Instruction (Kan/Otsu)</source>
        <translation>八度指示（甲/乙）</translation>
    </message>
    <message>
        <source>Tozan Small Note</source>
        <translation>都山流小音符</translation>
    </message>
    <message>
        <source>Offset Y (for horizontal)</source>
        <translation>偏移 Y（横排）</translation>
    </message>
    <message>
        <source>Offset X (for vertical)</source>
        <translation>偏移 X（竖排）</translation>
    </message>
    <message>
        <source>Grace Note</source>
        <translation>装饰音</translation>
    </message>
    <message>
        <source>Tie</source>
        <translation>连音线</translation>
    </message>
    <message>
        <source>Tuplet</source>
        <translation>连音符</translation>
    </message>
    <message>
        <source>Slur</source>
        <translation>圆滑线</translation>
    </message>
    <message>
        <source>Articulation</source>
        <translation>演奏记号</translation>
    </message>
    <message>
        <source>Tremolo Offset L</source>
        <translation>震音偏移 L</translation>
    </message>
    <message>
        <source>Offsets for Slur, Tie, and Articulation</source>
        <translation>圆滑线、连音线与演奏记号的偏移</translation>
    </message>
    <message>
        <source>Offset X or Y</source>
        <translation>偏移 X 或 Y</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>线宽</translation>
    </message>
    <message>
        <source>Line Spacing</source>
        <translation>线间距</translation>
    </message>
    <message>
        <source>Beam</source>
        <translation>符杠</translation>
    </message>
    <message>
        <source>Insert Spacer for Beam Clearence</source>
        <translation>为符杠插入间隔</translation>
    </message>
    <message>
        <source>Width (ratio to quarter note width)</source>
        <translation>宽度（相对四分音符宽度的比例）</translation>
    </message>
    <message>
        <source>Note Spacer</source>
        <translation>音符间隔</translation>
    </message>
    <message>
        <source>Size (ratio)</source>
        <translation>大小（比例）</translation>
    </message>
    <message>
        <source>Draw line (while the same fingering continues)</source>
        <translation>画线（同一指法持续时）</translation>
    </message>
    <message>
        <source>Fingering</source>
        <translation>指法</translation>
    </message>
    <message>
        <source>Set Default Values</source>
        <translation>设为默认值</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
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
        <translation>音符移调</translation>
    </message>
    <message>
        <source>Transpose (in half steps)</source>
        <translation>移调（以半音计）</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DialogViewFile</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Kolvarine: Recently Opened Files</source>
        <translation>Kolvarine：最近打开的文件</translation>
    </message>
    <message>
        <source>Kolvarine: Sample Files</source>
        <translation>Kolvarine：示例文件</translation>
    </message>
</context>
<context>
    <name>DirectionLine</name>
    <message>
        <source>A %1 numbered %2 lies outside its %3 slots and is not drawn.</source>
        <translation>编号为 %2 的 %1 超出其 %3 个位置，不予绘制。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Kolvarine: Paste Settings</source>
        <translation>Kolvarine: 粘贴设置</translation>
    </message>
    <message>
        <source>No Settings copied yet!</source>
        <translation>尚未复制设置!</translation>
    </message>
    <message>
        <source>Go To Measure</source>
        <translation>转到小节</translation>
    </message>
    <message>
        <source>Measure Number:</source>
        <translation>小节号:</translation>
    </message>
    <message>
        <source>Duplicate Part</source>
        <translation>复制声部</translation>
    </message>
    <message>
        <source>Part Number:</source>
        <translation>声部号:</translation>
    </message>
    <message>
        <source>Kolvarine - Welcome!</source>
        <translation>Kolvarine - 欢迎！</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>打开...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Part...</source>
        <translation>声部...</translation>
    </message>
    <message>
        <source>Measure and Page...</source>
        <translation>小节和页面...</translation>
    </message>
    <message>
        <source>Scale up</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Scale down</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Reset All Measure Sizes</source>
        <translation>重置所有小节大小</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大视图</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小视图</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>重置缩放</translation>
    </message>
    <message>
        <source>Insert Stage Break</source>
        <translation>插入分行</translation>
    </message>
    <message>
        <source>Insert Page Break</source>
        <translation>插入分页</translation>
    </message>
    <message>
        <source>Online Handbook</source>
        <translation>在线手册</translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation>导航器</translation>
    </message>
    <message>
        <source>Clear Recent File List</source>
        <translation>清除最近文件列表</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Style...</source>
        <translation>样式...</translation>
    </message>
    <message>
        <source>Export PDF...</source>
        <translation>导出 PDF...</translation>
    </message>
    <message>
        <source>Export SVG...</source>
        <translation>导出 SVG...</translation>
    </message>
    <message>
        <source>File Property</source>
        <translation>文件属性</translation>
    </message>
    <message>
        <source>Insert White Page</source>
        <translation>插入空白页</translation>
    </message>
    <message>
        <source>Pallete</source>
        <translation>调色板</translation>
    </message>
    <message>
        <source>About Kolvarine</source>
        <translation>关于 Kolvarine</translation>
    </message>
    <message>
        <source>Generate MuseScore 3 Plugins...</source>
        <translation>生成 MuseScore 3 插件...</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Close Scores on Left Tabs</source>
        <translation>关闭左侧标签页的乐谱</translation>
    </message>
    <message>
        <source>Layout Controller...</source>
        <translation>布局控制器...</translation>
    </message>
    <message>
        <source>Save As Original File Name (without &apos;_udate..&apos; or &apos;_copy..&apos;)</source>
        <translation>以原文件名保存（去掉 &apos;_udate..&apos; 或 &apos;_copy..&apos;）</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Import/Export MusicXML...</source>
        <translation>MusicXML 导入/导出...</translation>
    </message>
    <message>
        <source>Change Note Names and Pitches From Lyrics (Koto and Sangen)...</source>
        <translation>根据歌词更改音名和音高（筝和三弦）...</translation>
    </message>
    <message>
        <source>Delete Lyrics...</source>
        <translation>删除歌词...</translation>
    </message>
    <message>
        <source>Refresh Clean</source>
        <translation>干净刷新</translation>
    </message>
    <message>
        <source>Goto Measure</source>
        <translation>转到小节</translation>
    </message>
    <message>
        <source>Scale up a little</source>
        <translation>稍微放大</translation>
    </message>
    <message>
        <source>Scale down a little</source>
        <translation>稍微缩小</translation>
    </message>
    <message>
        <source>Output Note Names To Lyrics...</source>
        <translation>将音名输出为歌词...</translation>
    </message>
    <message>
        <source>Duplicate Part as Staff Notation ...</source>
        <translation>将声部复制为五线谱...</translation>
    </message>
    <message>
        <source>Reset All Articulation Positions</source>
        <translation>重置所有奏法记号位置</translation>
    </message>
    <message>
        <source>Move Lyrics (Staff Notation)...</source>
        <translation>移动歌词（五线谱）...</translation>
    </message>
    <message>
        <source>Reset All Lyrics Positions</source>
        <translation>重置所有歌词位置</translation>
    </message>
    <message>
        <source>View Samples...</source>
        <translation>查看示例...</translation>
    </message>
    <message>
        <source>View Recent...</source>
        <translation>查看最近文件...</translation>
    </message>
    <message>
        <source>Copy Settings</source>
        <translation>复制设置</translation>
    </message>
    <message>
        <source>Paste Settings...</source>
        <translation>粘贴设置...</translation>
    </message>
    <message>
        <source>Multimeasure Rests</source>
        <translation>多小节休止</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>布局</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>最近打开</translation>
    </message>
    <message>
        <source>Open Sample</source>
        <translation>打开示例</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Note Directives (Select a note (notes) and click a directive).</source>
        <translation>音符指示（选中音符后点击指示）。</translation>
    </message>
    <message>
        <source>Open Kolvarine file(*.vtcx).</source>
        <translation>打开 Kolvarine 文件(*.vtcx)。</translation>
    </message>
    <message>
        <source>Open Import/Export MusicXML Dialog.</source>
        <translation>打开 MusicXML 导入/导出对话框。</translation>
    </message>
    <message>
        <source>Export active score to PDF file.</source>
        <translation>将当前乐谱导出为 PDF 文件。</translation>
    </message>
    <message>
        <source>Export active score to SVG file.</source>
        <translation>将当前乐谱导出为 SVG 文件。</translation>
    </message>
    <message>
        <source>Save active score to Kolvarine file(*.vtcx).</source>
        <translation>将当前乐谱保存为 Kolvarine 文件(*.vtcx)。</translation>
    </message>
    <message>
        <source>Save active score to Kolvarine file(*.vtcx) with new file name.</source>
        <translation>以新文件名将当前乐谱保存为 Kolvarine 文件(*.vtcx)。</translation>
    </message>
    <message>
        <source>Save As Original File Name (without &apos;_udate..&apos; or &apos;_copy..&apos;).</source>
        <translation>以原文件名保存（去掉 &apos;_udate..&apos; 或 &apos;_copy..&apos;）。</translation>
    </message>
    <message>
        <source>Create copy of active score.</source>
        <translation>创建当前乐谱的副本。</translation>
    </message>
    <message>
        <source>Show file properties of active score.</source>
        <translation>显示当前乐谱的文件属性。</translation>
    </message>
    <message>
        <source>Clear list of recently opened files.</source>
        <translation>清除最近打开的文件列表。</translation>
    </message>
    <message>
        <source>Close active score.</source>
        <translation>关闭当前乐谱。</translation>
    </message>
    <message>
        <source>Close all scores on the left hand side of current active score.</source>
        <translation>关闭当前乐谱左侧的所有乐谱。</translation>
    </message>
    <message>
        <source>Stop Kolvarine and Exit.</source>
        <translation>停止并退出 Kolvarine。</translation>
    </message>
    <message>
        <source>Open Part dialog for setting part values.</source>
        <translation>打开声部对话框以设置声部参数。</translation>
    </message>
    <message>
        <source>Open Measure/Page Dialog.</source>
        <translation>打开小节/页面对话框。</translation>
    </message>
    <message>
        <source>Open Style dialog for setting style values.</source>
        <translation>打开样式对话框以设置样式参数。</translation>
    </message>
    <message>
        <source>Undo last operation.</source>
        <translation>撤销上一步操作。</translation>
    </message>
    <message>
        <source>Redo undone operation.</source>
        <translation>重做已撤销的操作。</translation>
    </message>
    <message>
        <source>Delete selected elements.</source>
        <translation>删除选中的元素。</translation>
    </message>
    <message>
        <source>Open Layout Controller Panel.</source>
        <translation>打开布局控制面板。</translation>
    </message>
    <message>
        <source>Stretch selected measures a little.</source>
        <translation>将选中的小节稍微拉长。</translation>
    </message>
    <message>
        <source>Shorten selected measures a little.</source>
        <translation>将选中的小节稍微缩短。</translation>
    </message>
    <message>
        <source>Reset sizes of all measures to a default value.</source>
        <translation>将所有小节大小重置为默认值。</translation>
    </message>
    <message>
        <source>Insert stage break at the end of selected measure.</source>
        <translation>在选中小节末尾插入分行。</translation>
    </message>
    <message>
        <source>Insert page break at the end of selected measure.</source>
        <translation>在选中小节末尾插入分页。</translation>
    </message>
    <message>
        <source>Insert white page after selected measure.</source>
        <translation>在选中小节之后插入空白页。</translation>
    </message>
    <message>
        <source>Show Navigator Window.</source>
        <translation>显示导航窗口。</translation>
    </message>
    <message>
        <source>Show pallete (which lists note directives).</source>
        <translation>显示调色板（列出音符指示）。</translation>
    </message>
    <message>
        <source>Refresh display.</source>
        <translation>刷新显示。</translation>
    </message>
    <message>
        <source>Refresh clean score (equivalent to PDF export).</source>
        <translation>刷新为干净乐谱（与导出 PDF 相同）。</translation>
    </message>
    <message>
        <source>Zooming in a little.</source>
        <translation>稍微放大视图。</translation>
    </message>
    <message>
        <source>Zoomin out a little.</source>
        <translation>稍微缩小视图。</translation>
    </message>
    <message>
        <source>Reset zooming rate.</source>
        <translation>重置缩放比例。</translation>
    </message>
    <message>
        <source>Generate plugin files for MuseScore.</source>
        <translation>生成 MuseScore 插件文件。</translation>
    </message>
    <message>
        <source>Generate Note Names and Pithes from data at lyrics (for Koto and Sangen)</source>
        <translation>根据歌词数据生成音名和音高（用于筝和三弦）</translation>
    </message>
    <message>
        <source>Delete Lyrics.</source>
        <translation>删除歌词。</translation>
    </message>
    <message>
        <source>Output Note Names to Lyrics.</source>
        <translation>将音名输出为歌词。</translation>
    </message>
    <message>
        <source>Kolvarine</source>
        <translation>Kolvarine</translation>
    </message>
    <message>
        <source>Kolvarine: Save file</source>
        <translation>Kolvarine：保存文件</translation>
    </message>
    <message>
        <source>Kolvarine files (*.vtcx)</source>
        <translation>Kolvarine 文件 (*.vtcx)</translation>
    </message>
    <message>
        <source>File name: (%1) does not have &apos;_update...&apos; nor &apos;_copy&apos; suffix!</source>
        <translation>文件名 (%1) 既没有 &apos;_update...&apos; 也没有 &apos;_copy&apos; 后缀！</translation>
    </message>
    <message>
        <source>File: &apos;%1&apos; already exists. Do you want to replace?</source>
        <translation>文件 &apos;%1&apos; 已存在。要替换吗？</translation>
    </message>
    <message>
        <source>Score:
 %1 
is updated. Do you want to save?</source>
        <translation>乐谱：
 %1 
已更改。要保存吗？</translation>
    </message>
    <message>
        <source>Score:
 %1 
is not saved yet. Do you want to save?</source>
        <translation>乐谱：
 %1 
尚未保存。要保存吗？</translation>
    </message>
    <message>
        <source>Do you want to close all scores on the left hand side tabs without saving?</source>
        <translation>要不保存而关闭左侧标签页的所有乐谱吗？</translation>
    </message>
    <message>
        <source>new File</source>
        <translation>新文件</translation>
    </message>
    <message>
        <source>Kolvarine - </source>
        <translation>Kolvarine - </translation>
    </message>
    <message>
        <source>Kolvarine - No file is open.</source>
        <translation>Kolvarine - 没有打开的文件。</translation>
    </message>
    <message>
        <source>Kolvarine: Open Kolvarine file</source>
        <translation>Kolvarine：打开 Kolvarine 文件</translation>
    </message>
    <message>
        <source>Can&apos;t read file (%1)!:
%2.</source>
        <translation>无法读取文件 (%1)！：
%2。</translation>
    </message>
    <message>
        <source>Sorry, this file was too old. Please import the MusicXML file.</source>
        <translation>抱歉，此文件过旧。请导入 MusicXML 文件。</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Do you really want to clear recent file list ?</source>
        <translation>确定要清除最近文件列表吗？</translation>
    </message>
    <message>
        <source>Imported MusicXML file was created by [%1] which is not tested by Kolvarine. Please remake the musicxml file using MuseScore!</source>
        <translation>导入的 MusicXML 文件由 [%1] 创建，Kolvarine 未对其进行测试。请使用 MuseScore 重新生成 MusicXML 文件！</translation>
    </message>
    <message>
        <source>Koto Scale</source>
        <translation>筝的定弦</translation>
    </message>
    <message>
        <source>Select the numer of strings of Koto for Part: %1</source>
        <translation>请选择声部 %1 的筝的弦数</translation>
    </message>
    <message>
        <source>Sangen/Shamisen Tuning</source>
        <translation>三弦/三味线定弦</translation>
    </message>
    <message>
        <source>Select a tuning method for Part %1</source>
        <translation>请选择声部 %1 的定弦方式</translation>
    </message>
    <message>
        <source>Log Dialog: </source>
        <translation>日志：</translation>
    </message>
    <message>
        <source>Kolvarine: Import MusicXML file</source>
        <translation>Kolvarine：导入 MusicXML 文件</translation>
    </message>
    <message>
        <source>MusicXml files (*.xml *.musicxml)</source>
        <translation>MusicXML 文件 (*.xml *.musicxml)</translation>
    </message>
    <message>
        <source>No score is open!</source>
        <translation>没有打开的乐谱！</translation>
    </message>
    <message>
        <source>Number of parts are different! (%1 vs %2) 
Parts with the same part number should correspond each other.
Do you really want to import?</source>
        <translation>声部数量不同！（%1 对 %2）
相同编号的声部应当彼此对应。
确定要导入吗？</translation>
    </message>
    <message>
        <source>Number of measures are different! (%1 vs %2) 
Measures with the same measure number should correspond each other.
Do you really want to import?</source>
        <translation>小节数量不同！（%1 对 %2）
相同编号的小节应当彼此对应。
确定要导入吗？</translation>
    </message>
    <message>
        <source>%1 elements (measures and/or title texts) were updated.</source>
        <translation>已更新 %1 个元素（小节和/或标题文字）。</translation>
    </message>
    <message>
        <source>Music XML files (*.musicxml)</source>
        <translation>MusicXML 文件 (*.musicxml)</translation>
    </message>
    <message>
        <source>This command will use Part dialog&apos;s output settings.
Press Ok to continue.</source>
        <translation>此命令将使用声部对话框的输出设置。
按“确定”继续。</translation>
    </message>
    <message>
        <source>Kolvarine: Export pure MusicXML file</source>
        <translation>Kolvarine：导出纯 MusicXML 文件</translation>
    </message>
    <message>
        <source>Kolvarine: Export MusicXML With Lyrics</source>
        <translation>Kolvarine：导出带歌词的 MusicXML</translation>
    </message>
    <message>
        <source>Kolvarine: Export SVG</source>
        <translation>Kolvarine：导出 SVG</translation>
    </message>
    <message>
        <source>SVG files (*.svg)</source>
        <translation>SVG 文件 (*.svg)</translation>
    </message>
    <message>
        <source>Kolvarine: Export PDF</source>
        <translation>Kolvarine：导出 PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <source>Can&apos;t write file (%1)!:
%2.</source>
        <translation>无法写入文件 (%1)！：
%2。</translation>
    </message>
    <message>
        <source>Select base chord note!</source>
        <translation>请选择和弦的基础音符！</translation>
    </message>
    <message>
        <source>Long repeats cannot be nested!</source>
        <translation>长重复不能嵌套！</translation>
    </message>
    <message>
        <source>Inserted Symbols</source>
        <translation>插入记号</translation>
    </message>
    <message>
        <source>Left parenthesis</source>
        <translation>左括号</translation>
    </message>
    <message>
        <source>Right parenthesis</source>
        <translation>右括号</translation>
    </message>
    <message>
        <source>Left gray parenthesis</source>
        <translation>灰色左括号</translation>
    </message>
    <message>
        <source>Right gray parenthesis</source>
        <translation>灰色右括号</translation>
    </message>
    <message>
        <source>Rest</source>
        <translation>休止符</translation>
    </message>
    <message>
        <source>Suru (Portamento)</source>
        <translation>滑音（Suru）</translation>
    </message>
    <message>
        <source>White Space Before</source>
        <translation>前置空白</translation>
    </message>
    <message>
        <source>White Space After</source>
        <translation>后置空白</translation>
    </message>
    <message>
        <source>Kinko Ra</source>
        <translation>琴古 Ra</translation>
    </message>
    <message>
        <source>Common Symbols</source>
        <translation>通用记号</translation>
    </message>
    <message>
        <source>Scoop</source>
        <translation>上滑音（Scoop）</translation>
    </message>
    <message>
        <source>Fall</source>
        <translation>下滑音（Fall）</translation>
    </message>
    <message>
        <source>Doit</source>
        <translation>上扬（Doit）</translation>
    </message>
    <message>
        <source>Plop</source>
        <translation>落入（Plop）</translation>
    </message>
    <message>
        <source>Slide In Below</source>
        <translation>从下方滑入</translation>
    </message>
    <message>
        <source>Slide In Above</source>
        <translation>从上方滑入</translation>
    </message>
    <message>
        <source>Slide Out Up</source>
        <translation>向上滑出</translation>
    </message>
    <message>
        <source>Slide Out Down</source>
        <translation>向下滑出</translation>
    </message>
    <message>
        <source>Slide In below (Rough)</source>
        <translation>从下方滑入（粗）</translation>
    </message>
    <message>
        <source>Slide In Above (Rough)</source>
        <translation>从上方滑入（粗）</translation>
    </message>
    <message>
        <source>Slide Out Up (Rough)</source>
        <translation>向上滑出（粗）</translation>
    </message>
    <message>
        <source>Slide Out Down (Rough)</source>
        <translation>向下滑出（粗）</translation>
    </message>
    <message>
        <source>Shakuhachi &amp; Shinobue Symbols</source>
        <translation>尺八与篠笛记号</translation>
    </message>
    <message>
        <source>Suri</source>
        <translation>擦（Suri）</translation>
    </message>
    <message>
        <source>Suri Tozan</source>
        <translation>擦（都山）</translation>
    </message>
    <message>
        <source>Suriage</source>
        <translation>擦上</translation>
    </message>
    <message>
        <source>Otoshi</source>
        <translation>落（Otoshi）</translation>
    </message>
    <message>
        <source>Suriage + Modoshi</source>
        <translation>擦上＋回</translation>
    </message>
    <message>
        <source>Meri + Suriage</source>
        <translation>减（Meri）＋擦上</translation>
    </message>
    <message>
        <source>Merikomi</source>
        <translation>减入（Merikomi）</translation>
    </message>
    <message>
        <source>Ru</source>
        <translation>ル（Ru）</translation>
    </message>
    <message>
        <source>Bar</source>
        <translation>横线</translation>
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
        <translation>换气</translation>
    </message>
    <message>
        <source>Hole Number 1</source>
        <translation>孔号 1</translation>
    </message>
    <message>
        <source>Hole Number 2</source>
        <translation>孔号 2</translation>
    </message>
    <message>
        <source>Hole Number 3</source>
        <translation>孔号 3</translation>
    </message>
    <message>
        <source>Hole Number 4</source>
        <translation>孔号 4</translation>
    </message>
    <message>
        <source>Hole Number 5</source>
        <translation>孔号 5</translation>
    </message>
    <message>
        <source>Bracket Begin</source>
        <translation>括号开始</translation>
    </message>
    <message>
        <source>Bracket End</source>
        <translation>括号结束</translation>
    </message>
    <message>
        <source>Koto_Symbols</source>
        <translation>筝记号</translation>
    </message>
    <message>
        <source>Kesu</source>
        <translation>消（Kesu）</translation>
    </message>
    <message>
        <source>Tsukiiro</source>
        <translation>突色</translation>
    </message>
    <message>
        <source>Sukui</source>
        <translation>挑（Sukui）</translation>
    </message>
    <message>
        <source>Yuri</source>
        <translation>揉（Yuri）</translation>
    </message>
    <message>
        <source>An</source>
        <translation>按</translation>
    </message>
    <message>
        <source>Chirashi Zume</source>
        <translation>散爪</translation>
    </message>
    <message>
        <source>Chirashi Zume (Seiha)</source>
        <translation>散爪（正派）</translation>
    </message>
    <message>
        <source>Waren</source>
        <translation>轮连</translation>
    </message>
    <message>
        <source>Waren 2</source>
        <translation>轮连 2</translation>
    </message>
    <message>
        <source>Zoo Left</source>
        <translation>Zoo（左）</translation>
    </message>
    <message>
        <source>Zoo Right</source>
        <translation>Zoo（右）</translation>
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
        <translation>正派 押</translation>
    </message>
    <message>
        <source>Seiha Oshi2</source>
        <translation>正派 押 2</translation>
    </message>
    <message>
        <source>Seiha Oshi3</source>
        <translation>正派 押 3</translation>
    </message>
    <message>
        <source>Sangen Ikuta Symbols</source>
        <translation>三弦（生田流）记号</translation>
    </message>
    <message>
        <source>Suri Age</source>
        <translation>擦上</translation>
    </message>
    <message>
        <source>Suri Sage</source>
        <translation>擦下</translation>
    </message>
    <message>
        <source>Utsu</source>
        <translation>打（Utsu）</translation>
    </message>
    <message>
        <source>Shamisen Bunka Symbols</source>
        <translation>三味线（文化谱）记号</translation>
    </message>
    <message>
        <source>Hajiki</source>
        <translation>弹（Hajiki）</translation>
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
        <translation>拨奏／弹</translation>
    </message>
    <message>
        <source>Invisible Note</source>
        <translation>隐藏音符</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>移调</translation>
    </message>
    <message>
        <source>Scales (String Tunings)</source>
        <translation>音阶（定弦）</translation>
    </message>
    <message>
        <source>Koto 13 Strings</source>
        <translation>十三弦筝</translation>
    </message>
    <message>
        <source>Koto 17 Strings</source>
        <translation>十七弦筝</translation>
    </message>
    <message>
        <source>Koto 20 Strings</source>
        <translation>二十弦筝</translation>
    </message>
    <message>
        <source>Koto 25 Strings</source>
        <translation>二十五弦筝</translation>
    </message>
    <message>
        <source>Koto 25 Strings Low Tunig</source>
        <translation>二十五弦筝（低音定弦）</translation>
    </message>
    <message>
        <source>Sangen Honchoshi</source>
        <translation>三弦 本调子</translation>
    </message>
    <message>
        <source>Sangen 2Agari</source>
        <translation>三弦 二上</translation>
    </message>
    <message>
        <source>Sangen 3Sagari</source>
        <translation>三弦 三下</translation>
    </message>
    <message>
        <source>Repeat Symbols</source>
        <translation>重复记号</translation>
    </message>
    <message>
        <source>Inhibit note repeat</source>
        <translation>禁止重复记号</translation>
    </message>
    <message>
        <source>Long repeat Simile (Select one or two notes)</source>
        <translation>长重复 同上（选择一个或两个音符）</translation>
    </message>
    <message>
        <source>Long repeat 1 (Select one or two notes)</source>
        <translation>长重复 1（选择一个或两个音符）</translation>
    </message>
    <message>
        <source>Long repeat 2 (Select one or two notes)</source>
        <translation>长重复 2（选择一个或两个音符）</translation>
    </message>
    <message>
        <source>Long repeat 3 (Select one or two notes)</source>
        <translation>长重复 3（选择一个或两个音符）</translation>
    </message>
    <message>
        <source>Long repeat 4 (Select one or two notes)</source>
        <translation>长重复 4（选择一个或两个音符）</translation>
    </message>
    <message>
        <source>Long repeat accel (Select one or two notes)</source>
        <translation>长重复 渐快（选择一个或两个音符）</translation>
    </message>
    <message>
        <source>Long repeat beat1 (Select one or two notes)</source>
        <translation>长重复 拍 1（选择一个或两个音符）</translation>
    </message>
    <message>
        <source>Long repeat beat2 (Select one or two notes)</source>
        <translation>长重复 拍 2（选择一个或两个音符）</translation>
    </message>
    <message>
        <source>Long step up (Select one or two notes)</source>
        <translation>长上行（选择一个或两个音符）</translation>
    </message>
    <message>
        <source>Long step down (Select one or two notes)</source>
        <translation>长下行（选择一个或两个音符）</translation>
    </message>
    <message numerus="yes">
        <source>See the log (%1) for the %n notes of command file %2. The first: %3</source>
        <translation>
            <numerusform>请在日志（%1）中查看命令文件 %2 的 %n 条提示。第一条：%3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Command file %1 ran with %n notes:</source>
        <translation>
            <numerusform>命令文件 %1 运行时有 %n 条提示：</numerusform>
        </translation>
    </message>
    <message>
        <source>Command file line %1 can&apos;t be run:
%2</source>
        <translation>无法执行命令文件第 %1 行：
%2</translation>
    </message>
    <message>
        <source>Kolvarine: Run Command file</source>
        <translation>Kolvarine: 运行命令文件</translation>
    </message>
    <message>
        <source>Kolvarine command files (*.txt)</source>
        <translation>Kolvarine 命令文件 (*.txt)</translation>
    </message>
    <message>
        <source>Setup MuseScore plugins</source>
        <translation>设置 MuseScore 插件</translation>
    </message>
    <message>
        <source>Plugin folder %1 does not exist.

If MuseScore has not been installed yet, install it and retry.

If installed already, check MuseScore&apos;s plugin folder path (name)
by &apos;Preferences&apos; &gt; &apos;General&apos; &gt; &apos;Folder&apos; &gt; &apos;Plugin Folder&apos; on MuseScore.</source>
        <translation>插件文件夹 %1 不存在。

如果尚未安装 MuseScore，请先安装再重试。

如果已经安装，请在 MuseScore 的“首选项”&gt;“常规”&gt;“文件夹”&gt;“插件文件夹”中
检查插件文件夹的路径（名称）。</translation>
    </message>
    <message>
        <source>Setup MuseScore plugin</source>
        <translation>设置 MuseScore 插件</translation>
    </message>
    <message>
        <source>Generate MuseScore Plugin Files</source>
        <translation>生成 MuseScore 插件文件</translation>
    </message>
    <message>
        <source>Plugin files successfully generated.
Please activate following two plugins (if not yet activated) 
on MuseScore (using Plugin Manager)!

Import MusicXML from Kolvarine
Export MusiXML to Kolvarine</source>
        <translation>插件文件已成功生成。
请在 MuseScore 中（使用插件管理器）启用以下两个插件
（如果尚未启用）！

Import MusicXML from Kolvarine
Export MusiXML to Kolvarine</translation>
    </message>
    <message>
        <source>Run Command File...</source>
        <translation>运行命令文件...</translation>
    </message>
    <message>
        <source>Open Log Dialog</source>
        <translation>打开日志</translation>
    </message>
    <message>
        <source>%1 changed nothing: the chosen lyrics are already as it would leave them.</source>
        <translation>%1 没有更改任何内容：所选歌词已是该命令会设置的状态。</translation>
    </message>
</context>
<context>
    <name>NoteNameDialog</name>
    <message>
        <source>Kolvarine: Change Note Name</source>
        <translation>Kolvarine: 更改音名</translation>
    </message>
    <message>
        <source>Select Note Name</source>
        <translation>选择音名</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>PageDialog</name>
    <message>
        <source>Measure Direction</source>
        <translation>小节方向</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>横排</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>竖排</translation>
    </message>
    <message>
        <source>Lyrics for Vertical</source>
        <translation>竖排歌词</translation>
    </message>
    <message>
        <source>Rotate 90º (English,..)</source>
        <translation>旋转90度（英语等）</translation>
    </message>
    <message>
        <source>Vertical Writing (Japanese,..)</source>
        <translation>竖写（日语等）</translation>
    </message>
    <message>
        <source>Part Names</source>
        <translation>声部名称</translation>
    </message>
    <message>
        <source>Display Part Name</source>
        <translation>显示声部名称</translation>
    </message>
    <message>
        <source>Diplay only 1st Stage</source>
        <translation>仅在第一行显示</translation>
    </message>
    <message>
        <source>Display Part Abbreviation Name</source>
        <translation>显示声部简称</translation>
    </message>
    <message>
        <source>Display Measure Number/Bar Line/Time Signature</source>
        <translation>显示小节号/小节线/拍号</translation>
    </message>
    <message>
        <source>Measure Number</source>
        <translation>小节号</translation>
    </message>
    <message>
        <source>Time Signature</source>
        <translation>拍号</translation>
    </message>
    <message>
        <source>First Part Only</source>
        <translation>仅第一声部</translation>
    </message>
    <message>
        <source>Bar Line</source>
        <translation>小节线</translation>
    </message>
    <message>
        <source>Staff Notation Mode</source>
        <translation>五线谱模式</translation>
    </message>
    <message>
        <source>Measure Style and Width</source>
        <translation>小节样式与宽度</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>网格</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>外框</translation>
    </message>
    <message>
        <source>Outline Width(%)</source>
        <translation>外框宽度(%)</translation>
    </message>
    <message>
        <source>Banded</source>
        <translation>带状</translation>
    </message>
    <message>
        <source>Space between Stages (mm)</source>
        <translation>行间距 (mm)</translation>
    </message>
    <message>
        <source>Part Width (rate)</source>
        <translation>声部宽度（比例）</translation>
    </message>
    <message>
        <source>Expand Last Page</source>
        <translation>扩展最后一页</translation>
    </message>
    <message>
        <source>Stage Bracket</source>
        <translation>行括号</translation>
    </message>
    <message>
        <source>Display Stage Bracket (if multi parts)</source>
        <translation>显示行括号（多声部时）</translation>
    </message>
    <message>
        <source>Number of Measures per Stage</source>
        <translation>每行小节数</translation>
    </message>
    <message>
        <source>Fixed Number per Stage</source>
        <translation>每行固定数量</translation>
    </message>
    <message>
        <source>Equal Lengths</source>
        <translation>等长</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Time Proportional</source>
        <translation>按时值比例</translation>
    </message>
    <message>
        <source>Measure Scale</source>
        <translation>小节缩放</translation>
    </message>
    <message>
        <source>Expand Last Stage</source>
        <translation>扩展最后一行</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>纸张</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Custom Size</source>
        <translation>自定义尺寸</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>纵向</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>横向</translation>
    </message>
    <message>
        <source>Header Area</source>
        <translation>页眉区域</translation>
    </message>
    <message>
        <source>First Page Top</source>
        <translation>第一页顶部</translation>
    </message>
    <message>
        <source>Header Area Width (mm)</source>
        <translation>页眉区域宽度 (mm)</translation>
    </message>
    <message>
        <source>Bottom Pad (mm)</source>
        <translation>底部间距 (mm)</translation>
    </message>
    <message>
        <source>Draw Header Area Outline</source>
        <translation>绘制页眉区域边框</translation>
    </message>
    <message>
        <source>Line Width of Outline (mm)</source>
        <translation>边框线宽 (mm)</translation>
    </message>
    <message>
        <source>First Stage Top</source>
        <translation>第一行顶部</translation>
    </message>
    <message>
        <source>Header Area Size (mm)</source>
        <translation>页眉区域大小 (mm)</translation>
    </message>
    <message>
        <source>Insert Cover Page</source>
        <translation>插入封面</translation>
    </message>
    <message>
        <source>Page Margins (mm)</source>
        <translation>页边距 (mm)</translation>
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
        <translation>页码</translation>
    </message>
    <message>
        <source>Page Text</source>
        <translation>页面文字</translation>
    </message>
    <message>
        <source>Display Page Numbers</source>
        <translation>显示页码</translation>
    </message>
    <message>
        <source>Start Number</source>
        <translation>起始编号</translation>
    </message>
    <message>
        <source>Multipage Output Format</source>
        <translation>多页输出格式</translation>
    </message>
    <message>
        <source>Separate</source>
        <translation>分开</translation>
    </message>
    <message>
        <source>Combined</source>
        <translation>合并</translation>
    </message>
    <message>
        <source>Set Default Values</source>
        <translation>设为默认值</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>A3 Landscape (A4 Portrait x 2)</source>
        <translation>A3 横向（A4 纵向 x 2）</translation>
    </message>
    <message>
        <source>B4 Landscape (B5 Portrait x 2)</source>
        <translation>B4 横向（B5 纵向 x 2）</translation>
    </message>
    <message>
        <source>JIS B4 Landscape (JIS B5 Portrait x 2)</source>
        <translation>JIS B4 横向（JIS B5 纵向 x 2）</translation>
    </message>
    <message>
        <source>Kolvarine: Measure/Page Settings</source>
        <translation>Kolvarine: 小节与页面设置</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>小节</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>页面</translation>
    </message>
</context>
<context>
    <name>PartDialog</name>
    <message>
        <source>Kolvarine: Part Settings</source>
        <translation>Kolvarine: 声部设置</translation>
    </message>
    <message>
        <source>Select a part from Part List and set a Notation Style and etc. </source>
        <translation>请从声部列表中选择声部，并设置记谱样式等。</translation>
    </message>
    <message>
        <source>Part List</source>
        <translation>声部列表</translation>
    </message>
    <message>
        <source>Part Name</source>
        <translation>声部名称</translation>
    </message>
    <message>
        <source>Part Abbeviation</source>
        <translation>声部简称</translation>
    </message>
    <message>
        <source>Style, Font, and Key</source>
        <translation>样式、字体与调</translation>
    </message>
    <message>
        <source>Notation Style</source>
        <translation>记谱样式</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>字体名称</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>字体大小</translation>
    </message>
    <message>
        <source>Part Width</source>
        <translation>声部宽度</translation>
    </message>
    <message>
        <source>Part Shift</source>
        <translation>声部偏移</translation>
    </message>
    <message>
        <source>Key of Instrument</source>
        <translation>乐器的调</translation>
    </message>
    <message>
        <source>Set to All Parts</source>
        <translation>应用到所有声部</translation>
    </message>
    <message>
        <source>Alignment and Note Sizes</source>
        <translation>对齐与音符大小</translation>
    </message>
    <message>
        <source>Align Parts in Time</source>
        <translation>按时间对齐声部</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Note Durations and Note Widths</source>
        <translation>时值与音符宽度</translation>
    </message>
    <message>
        <source>Note Duration</source>
        <translation>时值</translation>
    </message>
    <message>
        <source>Note Width</source>
        <translation>音符宽度</translation>
    </message>
    <message>
        <source>Whole and Longer</source>
        <translation>全音符及更长</translation>
    </message>
    <message>
        <source>Half</source>
        <translation>二分音符</translation>
    </message>
    <message>
        <source>Quarter</source>
        <translation>四分音符</translation>
    </message>
    <message>
        <source>Eigth</source>
        <translation>八分音符</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>十六分音符</translation>
    </message>
    <message>
        <source>32th and Shorter</source>
        <translation>三十二分音符及更短</translation>
    </message>
    <message>
        <source>Note Intervals</source>
        <translation>音符间距</translation>
    </message>
    <message>
        <source>Ratio to Note Width</source>
        <translation>与音符宽度之比</translation>
    </message>
    <message>
        <source>Output Control</source>
        <translation>输出控制</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>声部</translation>
    </message>
    <message>
        <source>Whole Rest Line</source>
        <translation>全休止线</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>音符</translation>
    </message>
    <message>
        <source>Slurs</source>
        <translation>连线</translation>
    </message>
    <message>
        <source>Whole Rests</source>
        <translation>全休止符</translation>
    </message>
    <message>
        <source>Lyrics</source>
        <translation>歌词</translation>
    </message>
    <message>
        <source>Note Names to Lyrics</source>
        <translation>音名写入歌词</translation>
    </message>
    <message>
        <source>Rest Note</source>
        <translation>休止符</translation>
    </message>
    <message>
        <source>Kan/Otsu (Shakuhachi)</source>
        <translation>甲/乙（尺八）</translation>
    </message>
    <message>
        <source>Breath Mark</source>
        <translation>换气记号</translation>
    </message>
    <message>
        <source>Tremolo Line</source>
        <translation>颤音线</translation>
    </message>
    <message>
        <source>Extension Bar/Dot</source>
        <translation>延长线/点</translation>
    </message>
    <message>
        <source>Tie Stop Note</source>
        <translation>延音线终止音符</translation>
    </message>
    <message>
        <source>Beams</source>
        <translation>符杠</translation>
    </message>
    <message>
        <source>Reverse Order (Chord Notes)</source>
        <translation>倒序（和弦音符）</translation>
    </message>
    <message>
        <source>Start Lyric Number</source>
        <translation>起始歌词编号</translation>
    </message>
    <message>
        <source>Font Property</source>
        <translation>字体属性</translation>
    </message>
    <message>
        <source>Draw Part Boundary Lines and Hands</source>
        <translation>绘制声部边界线与拍线</translation>
    </message>
    <message>
        <source>Right (or Top)</source>
        <translation>右（或上）</translation>
    </message>
    <message>
        <source>Left (or Bottom)</source>
        <translation>左（或下）</translation>
    </message>
    <message>
        <source>Long and Short Hands</source>
        <translation>长线与短线</translation>
    </message>
    <message>
        <source>Very Short Hands (16th)</source>
        <translation>极短线（十六分）</translation>
    </message>
    <message>
        <source>Set Default Values</source>
        <translation>恢复默认值</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>At least one part must be output!</source>
        <translation>至少必须输出一个声部！</translation>
    </message>
    <message>
        <source>Shakuhachi_Kinko_Simple</source>
        <translation>尺八_琴古_简易</translation>
    </message>
    <message>
        <source>Shakuhachi_Kinko</source>
        <translation>尺八_琴古</translation>
    </message>
    <message>
        <source>Shakuhachi_Tozan_Simple</source>
        <translation>尺八_都山_简易</translation>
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
        <translation>筝_生田</translation>
    </message>
    <message>
        <source>Koto_Seiha</source>
        <translation>筝_正派</translation>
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
        <translation>三味线_文化谱</translation>
    </message>
    <message>
        <source>Doremi</source>
        <translation>唱名</translation>
    </message>
    <message>
        <source>Percussion</source>
        <translation>打击乐</translation>
    </message>
    <message>
        <source>Staff_Notation</source>
        <translation>五线谱</translation>
    </message>
    <message>
        <source>Flauto Traverso</source>
        <translation>横笛（巴洛克长笛）</translation>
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
        <translation>-12/八度</translation>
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
        <translation>-9/大六度</translation>
    </message>
    <message>
        <source>-8</source>
        <translation>-8</translation>
    </message>
    <message>
        <source>-7/Perfect Fifth</source>
        <translation>-7/纯五度</translation>
    </message>
    <message>
        <source>-6</source>
        <translation>-6</translation>
    </message>
    <message>
        <source>-5/Perfect Fourth</source>
        <translation>-5/纯四度</translation>
    </message>
    <message>
        <source>-4/Major Third</source>
        <translation>-4/大三度</translation>
    </message>
    <message>
        <source>-3/Minor Third</source>
        <translation>-3/小三度</translation>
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
        <translation>0/纯一度</translation>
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
        <translation>+3/小三度</translation>
    </message>
    <message>
        <source>+4/Major Third</source>
        <translation>+4/大三度</translation>
    </message>
    <message>
        <source>+5/Perfect Fourth</source>
        <translation>+5/纯四度</translation>
    </message>
    <message>
        <source>+6</source>
        <translation>+6</translation>
    </message>
    <message>
        <source>+7/Perfect Fifth</source>
        <translation>+7/纯五度</translation>
    </message>
    <message>
        <source>+8</source>
        <translation>+8</translation>
    </message>
    <message>
        <source>+9/Major Sixth</source>
        <translation>+9/大六度</translation>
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
        <translation>+12/八度</translation>
    </message>
    <message>
        <source>Select Scale from Templates</source>
        <translation>从模板选择音阶</translation>
    </message>
    <message>
        <source>Read Scale from File</source>
        <translation>从文件读取音阶</translation>
    </message>
    <message>
        <source>Number of Scale Notes: </source>
        <translation>音阶音数: </translation>
    </message>
    <message>
        <source>Note Number - Note Pitch</source>
        <translation>音序号 - 音高</translation>
    </message>
    <message>
        <source>⇑ (Oct)</source>
        <translation>⇑ (八度)</translation>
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
        <translation>⇓ (八度)</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Copy Preceding Scale</source>
        <translation>复制前一个音阶</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>移调</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>音程</translation>
    </message>
    <message>
        <source>Directive Text</source>
        <translation>指示文字</translation>
    </message>
    <message>
        <source>Edit Scale</source>
        <translation>编辑音阶</translation>
    </message>
    <message>
        <source>Select a scale note in the list and change pitch.</source>
        <translation>请在列表中选择音阶音并更改音高。</translation>
    </message>
    <message>
        <source>Scale Name</source>
        <translation>音阶名称</translation>
    </message>
    <message>
        <source>Error:
Pasted scale data:
[ %1 ]
 is not a valid scale data!</source>
        <translation>错误:
粘贴的音阶数据:
[ %1 ]
 不是有效的音阶数据!</translation>
    </message>
    <message>
        <source>Error!
Pasted scale data:
[ %1 ]
 has a different number of scale notes: %2 vs %3 !</source>
        <translation>错误!
粘贴的音阶数据:
[ %1 ]
 的音阶音数不同: %2 与 %3 !</translation>
    </message>
    <message>
        <source>There is no previous scale.</source>
        <translation>没有前一个音阶。</translation>
    </message>
    <message>
        <source>Kolvarine: Import MusicXML file for scale</source>
        <translation>Kolvarine: 导入用于音阶的 MusicXML 文件</translation>
    </message>
    <message>
        <source>MusicXml files (*.xml *.musicxml)</source>
        <translation>MusicXml 文件 (*.xml *.musicxml)</translation>
    </message>
    <message>
        <source>Kolvarine</source>
        <translation>Kolvarine</translation>
    </message>
    <message>
        <source>Scale file cannot be opened!</source>
        <translation>无法打开音阶文件!</translation>
    </message>
    <message>
        <source>Input Scale From File</source>
        <translation>从文件输入音阶</translation>
    </message>
    <message>
        <source>File Path: %1
Select scale name:</source>
        <translation>文件路径: %1
请选择音阶名称:</translation>
    </message>
    <message>
        <source>Number of scale notes are not the same! (%1 vs %2) 
</source>
        <translation>音阶音数不一致! (%1 与 %2) 
</translation>
    </message>
</context>
<context>
    <name>Score</name>
    <message>
        <source>Align</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Set Visibility</source>
        <translation>设置可见性</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Inhibit Note Repeat</source>
        <translation>禁止重复记号</translation>
    </message>
    <message>
        <source>Add Long Repeat 1</source>
        <translation>添加长重复 1</translation>
    </message>
    <message>
        <source>Kolvarine</source>
        <translation>Kolvarine</translation>
    </message>
    <message>
        <source>Measure %1, part %2</source>
        <translation>第 %1 小节，声部 %2</translation>
    </message>
    <message>
        <source>%1 number %2 is outside 1 to %3; the %1 is ignored.</source>
        <translation>%1 编号 %2 超出 1 到 %3 的范围；该 %1 被忽略。</translation>
    </message>
    <message>
        <source>Part %1: voice &quot;%2&quot; is read as voice %3.</source>
        <translation>声部 %1：音轨 &quot;%2&quot; 按音轨 %3 读取。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Change Fitting</source>
        <translation>更改适配方式</translation>
    </message>
    <message>
        <source>Font Property</source>
        <translation>字体属性</translation>
    </message>
    <message>
        <source>Reset Position</source>
        <translation>重置位置</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>设置字体</translation>
    </message>
    <message>
        <source>Default Font</source>
        <translation>默认字体</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>横排</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>竖向</translation>
    </message>
    <message>
        <source>Vertical Writing</source>
        <translation>竖排</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Horizontally</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Vertically</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>可见</translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation>不可见</translation>
    </message>
    <message>
        <source>Change Otsu to &quot;</source>
        <translation>将乙改为 &quot;</translation>
    </message>
    <message>
        <source>Change &quot; to Otsu</source>
        <translation>将 &quot; 改为乙</translation>
    </message>
    <message>
        <source>Reset Scale</source>
        <translation>重置比例</translation>
    </message>
    <message>
        <source>Change Note Name</source>
        <translation>更改音名</translation>
    </message>
    <message>
        <source>Reset Note Shift</source>
        <translation>重置音符偏移</translation>
    </message>
    <message>
        <source>Edit Scale</source>
        <translation>编辑音阶</translation>
    </message>
    <message>
        <source>Enter Transpose Steps</source>
        <translation>输入移调半音数</translation>
    </message>
    <message>
        <source>Part %1: element &quot;%2&quot; outside a measure is skipped.</source>
        <translation>声部 %1：小节之外的元素 &quot;%2&quot; 被跳过。</translation>
    </message>
    <message>
        <source>Part %1 has more measures than the first part: measure %2 is ignored.</source>
        <translation>声部 %1 的小节多于第一个声部：第 %2 小节被忽略。</translation>
    </message>
    <message>
        <source>Part %1 has fewer measures than the first part: measures %2 to %3 are empty.</source>
        <translation>声部 %1 的小节少于第一个声部：第 %2 到第 %3 小节为空。</translation>
    </message>
    <message>
        <source>Can&apos;t write file (%1)!:
%2.</source>
        <translation>无法写入文件 (%1)！：
%2。</translation>
    </message>
    <message>
        <source>The auto-saved copy %1 cannot be opened:
%2</source>
        <translation>无法打开自动保存的副本 %1：
%2</translation>
    </message>
    <message>
        <source>Can&apos;t write file (%1)!:
%2.
These files of the export were replaced before it:
%3</source>
        <translation>无法写入文件 (%1)！：
%2。
本次导出在此之前已替换了以下文件：
%3</translation>
    </message>
    <message>
        <source>File Path: %1&lt;br&gt;&lt;br&gt;Created by Kolvarine Version: %2&lt;br&gt;&lt;br&gt;Last Updated On: %3</source>
        <translation>文件路径：%1&lt;br&gt;&lt;br&gt;创建所用 Kolvarine 版本：%2&lt;br&gt;&lt;br&gt;最后更新于：%3</translation>
    </message>
    <message>
        <source>Can&apos;t Import Update: Numbers of parts are not the same: %1 vs %2.</source>
        <translation>无法导入更新：声部数量不同：%1 对 %2。</translation>
    </message>
    <message>
        <source>Numbers of measures of the original and the new scores are not the same: %1 v.s. %2.

Do you really want to import?</source>
        <translation>原乐谱与新乐谱的小节数不同：%1 对 %2。

确定要导入吗？</translation>
    </message>
    <message>
        <source>Can&apos;t read file (%1)!:
%2.</source>
        <translation>无法读取文件 (%1)！：
%2。</translation>
    </message>
    <message>
        <source>Scale Name must be &quot;%1&quot; or  &quot;%2&quot;.</source>
        <translation>音阶名必须是 &quot;%1&quot; 或 &quot;%2&quot;。</translation>
    </message>
    <message>
        <source>Produced by Kolvarine version %1 on %2.</source>
        <translation>由 Kolvarine 版本 %1 于 %2 制作。</translation>
    </message>
    <message>
        <source>Credit text %1 has no credit of the model; its settings are not saved.</source>
        <translation>署名文字 %1 没有对应的署名；其设置不会保存。</translation>
    </message>
    <message>
        <source>Part element %1 is beyond the %2 parts of the part list; it is saved as it is.</source>
        <translation>声部元素 %1 超出声部列表的 %2 个声部；按原样保存。</translation>
    </message>
    <message>
        <source>Part %1: measure %2 and later have no measure of the model; they are saved as they are.</source>
        <translation>声部 %1：第 %2 小节及之后没有对应的小节；按原样保存。</translation>
    </message>
    <message>
        <source>The file is empty; it holds no MusicXML score.</source>
        <translation>文件为空；其中没有 MusicXML 乐谱。</translation>
    </message>
    <message>
        <source>The file is compressed MusicXML (.mxl), which is not read; export the score as uncompressed MusicXML (.musicxml or .xml).</source>
        <translation>该文件是压缩的 MusicXML (.mxl)，无法读取；请将乐谱导出为未压缩的 MusicXML（.musicxml 或 .xml）。</translation>
    </message>
    <message>
        <source>The file is not well-formed XML (line %1, column %2: %3).</source>
        <translation>文件不是格式正确的 XML（第 %1 行，第 %2 列：%3）。</translation>
    </message>
    <message>
        <source>The file is timewise MusicXML; only partwise MusicXML (&quot;score-partwise&quot;) is read.</source>
        <translation>该文件是 timewise 格式的 MusicXML；只能读取 partwise 格式（&quot;score-partwise&quot;）。</translation>
    </message>
    <message>
        <source>The file holds no &quot;score-partwise&quot; element; it is no MusicXML score.</source>
        <translation>文件中没有 &quot;score-partwise&quot; 元素；它不是 MusicXML 乐谱。</translation>
    </message>
    <message>
        <source>The score holds quarter-tone alterations; the notations name the nearest semitone, the score keeps them as written.</source>
        <translation>乐谱含有四分音变化；记谱按最接近的半音表示，乐谱中保持原样。</translation>
    </message>
    <message>
        <source>The part list declares %1 parts, the document holds %2 part elements.</source>
        <translation>声部列表声明了 %1 个声部，文档中有 %2 个声部元素。</translation>
    </message>
    <message>
        <source>staff number &quot;%1&quot; is outside 1 to %2; the direction stays on staff %3.</source>
        <translation>谱表编号 &quot;%1&quot; 超出 1 到 %2 的范围；该指示保留在谱表 %3 上。</translation>
    </message>
    <message>
        <source>%1 number &quot;%2&quot; is outside 1 to %3; %4 is used.</source>
        <translation>%1 编号 &quot;%2&quot; 超出 1 到 %3 的范围；使用 %4。</translation>
    </message>
    <message>
        <source>a direction of voice %1 has no place and is skipped.</source>
        <translation>音轨 %1 的一个指示没有位置，被跳过。</translation>
    </message>
    <message>
        <source>voice %1 is beyond the %2 voices held; the note is skipped.</source>
        <translation>音轨 %1 超出可容纳的 %2 个音轨；该音符被跳过。</translation>
    </message>
    <message>
        <source>the first note of voice %1 is marked as a chord member; it is read as a single note.</source>
        <translation>音轨 %1 的第一个音符被标为和弦成员；按单音读取。</translation>
    </message>
    <message>
        <source>clef</source>
        <translation>谱号</translation>
    </message>
    <message>
        <source>%1 staves are outside 1 to %2; %3 are used.</source>
        <translation>%1 个谱表超出 1 到 %2 的范围；使用 %3 个。</translation>
    </message>
    <message>
        <source>duration %1 is out of range and read as 0.</source>
        <translation>时值 %1 超出范围，按 0 读取。</translation>
    </message>
    <message>
        <source>voice &quot;%1&quot; is no voice number; voice 1 is used.</source>
        <translation>音轨 &quot;%1&quot; 不是音轨编号；使用音轨 1。</translation>
    </message>
    <message>
        <source>staff &quot;%1&quot; is outside 1 to %2; staff %3 is used.</source>
        <translation>谱表 &quot;%1&quot; 超出 1 到 %2 的范围；使用谱表 %3。</translation>
    </message>
    <message>
        <source>beam level %1 is beyond the %2 levels held; it is ignored.</source>
        <translation>符杠层级 %1 超出可容纳的 %2 层；被忽略。</translation>
    </message>
    <message>
        <source>slur</source>
        <translation>连线</translation>
    </message>
    <message>
        <source>tuplet</source>
        <translation>连音</translation>
    </message>
    <message>
        <source>addNoteExtensionsTimeFrame Error not processed note type (Measure: %1)</source>
        <translation>addNoteExtensionsTimeFrame 错误：未处理的音符类型（小节：%1）</translation>
    </message>
    <message>
        <source>File: &apos;%1&apos; already exists. Do you want to replace?</source>
        <translation>文件 &apos;%1&apos; 已存在。要替换吗？</translation>
    </message>
    <message>
        <source>Edit scale for part: %1.
Select a scale note in the list and change pitch.</source>
        <translation>编辑声部 %1 的音阶。
请在列表中选择音阶音并更改音高。</translation>
    </message>
    <message>
        <source>Select a voice 1 note.</source>
        <translation>请选择声部 1 的音符。</translation>
    </message>
    <message>
        <source>This note already has a scale.</source>
        <translation>此音符已有音阶。</translation>
    </message>
    <message>
        <source>Select the lowest note of chord notes.</source>
        <translation>请选择和弦中最低的音符。</translation>
    </message>
    <message>
        <source>Select the voice 1 note.</source>
        <translation>请选择声部 1 的音符。</translation>
    </message>
    <message>
        <source>This note already has a NoPrev.</source>
        <translation>此音符已有“禁止重复记号”。</translation>
    </message>
    <message>
        <source>The selected note has a single possible name (%1): there is nothing to change.</source>
        <translation>所选音符只有一个可用音名（%1），没有可更改的音名。</translation>
    </message>
    <message>
        <source>Turn Equal Length off to keep %1 measures per stage: with equal lengths no stage took another measure, as it would be longer than the line.</source>
        <translation>要保持每行 %1 小节，请关闭“等长”：在等长模式下，任何一行都不会加入使其超出行长的小节，因此没有一行增加小节。</translation>
    </message>
    <message>
        <source>The sheet could not be drawn</source>
        <translation>无法绘制页面</translation>
    </message>
    <message>
        <source>The file is nested more than %1 levels deep; a MusicXML score never nests that deep, so it is not read.</source>
        <translation>文件的嵌套超过 %1 层；MusicXML 乐谱不会嵌套这么深，因此不予读取。</translation>
    </message>
    <message>
        <source>The score has more than %1 measures across all its parts, more than a score may have to be opened, so it is not opened. Split it into smaller scores.</source>
        <translation>乐谱所有声部的小节合计超过 %1 个，超出可打开乐谱的上限，因此不予打开。请拆分为较小的乐谱。</translation>
    </message>
    <message>
        <source>The score has more than %1 notes, more than a score may have to be opened, so it is not opened. Split it into smaller scores.</source>
        <translation>乐谱的音符超过 %1 个，超出可打开乐谱的上限，因此不予打开。请拆分为较小的乐谱。</translation>
    </message>
    <message>
        <source>The score has more than %1 parts, more than a score may have to be opened, so it is not opened. Split it into smaller scores.</source>
        <translation>乐谱的声部超过 %1 个，超出可打开乐谱的上限，因此不予打开。请拆分为较小的乐谱。</translation>
    </message>
    <message>
        <source>The score has more than %1 credits (texts of its pages such as the title), more than a score may have to be opened, so it is not opened.</source>
        <translation>乐谱的页面文字（如标题）超过 %1 个，超出可打开乐谱的上限，因此不予打开。</translation>
    </message>
    <message>
        <source>The file holds a text of more than %1 characters %2; no text of a score is that long, so it is not opened.</source>
        <translation>文件的 %2 中有超过 %1 个字符的文本；乐谱中的文本不会这么长，因此不予打开。</translation>
    </message>
    <message>
        <source>The score is too large to open: its measures, notes, texts and other elements would take more than about 2 GB of memory, so it is not opened. Split it into smaller scores.</source>
        <translation>乐谱过大：打开其小节、音符、文本等元素将占用超过约 2 GB 的内存，因此不予打开。请拆分为较小的乐谱。</translation>
    </message>
    <message>
        <source>Measure %2 of part %3 has more than %1 directions (words, dynamics marks, wedges and the like, each mark counted once), more than a measure may have, so the score is not opened.</source>
        <translation>第 %3 声部的第 %2 小节的表情记号（文字、力度记号、渐强/渐弱等，每个记号计为一个）超过 %1 个，超出每小节的上限，因此不予打开乐谱。</translation>
    </message>
    <message>
        <source>in &lt;%1&gt; of measure %2 of part %3</source>
        <translation>第 %3 声部第 %2 小节的 &lt;%1&gt;</translation>
    </message>
    <message>
        <source>in &lt;%1&gt;</source>
        <translation>&lt;%1&gt;</translation>
    </message>
    <message>
        <source>A note in measure %2 of part %3 has more than %1 lyrics, more than a note may have, so the score is not opened.</source>
        <translation>第 %3 声部第 %2 小节中有一个音符的歌词超过 %1 个，超出一个音符的上限，因此不予打开乐谱。</translation>
    </message>
    <message>
        <source>Part %2 has more than %1 lines of lyrics (lyrics of different numbers or names), more than a part may have, so the score is not opened.</source>
        <translation>第 %2 声部的歌词行（编号或名称不同的歌词）超过 %1 行，超出一个声部的上限，因此不予打开乐谱。</translation>
    </message>
    <message>
        <source>The copy of the score could not be made, and the score stays as it was:
%1</source>
        <translation>无法生成乐谱的副本，乐谱保持原样：
%1</translation>
    </message>
    <message>
        <source>The score could not be read again, and stays as it was:
%1</source>
        <translation>无法重新读取乐谱，乐谱保持原样：
%1</translation>
    </message>
    <message numerus="yes">
        <source>The note font %1 is not available for the part&apos;s notation style; the style&apos;s first note font is used instead.</source>
        <translation>
            <numerusform>音符字体 %1 不适用于该声部的记谱法；改用该记谱法的第一个音符字体。</numerusform>
        </translation>
    </message>
    <message>
        <source>The parts of a line do not fit across the page; the line is scaled down to fit.</source>
        <translation>一行的声部无法在页面中排下；该行被缩小以适应页面。</translation>
    </message>
    <message>
        <source>The setting &quot;%1&quot; of %2 is out of range and is taken as %3.</source>
        <translation>%2 的设置 &quot;%1&quot; 超出范围，按 %3 处理。</translation>
    </message>
    <message>
        <source>Use %1 to delete lyrics: Delete removes only stage and page breaks and directives.</source>
        <translation>要删除歌词，请使用 %1。“删除”只删除分行、分页和指示。</translation>
    </message>
    <message>
        <source>Nothing deleted: Delete removes only stage and page breaks and directives, and the selection holds none.</source>
        <translation>未删除任何内容：“删除”只删除分行、分页和指示，而所选内容中没有这些。</translation>
    </message>
    <message>
        <source>Select a measure first: %1 acts on the selected measures, and the selection holds none.</source>
        <translation>请先选择小节：%1 作用于所选小节，而所选内容中没有小节。</translation>
    </message>
    <message>
        <source>Select a stage or page break first: %1 acts on the selected breaks, and the selection holds none.</source>
        <translation>请先选择分行或分页：%1 作用于所选的分隔，而所选内容中没有分隔。</translation>
    </message>
    <message>
        <source>Select a measure, an articulation or a mark first: %1 acts on these, and the selection holds none.</source>
        <translation>请先选择小节、奏法记号或记号：%1 作用于这些内容，而所选内容中没有这些。</translation>
    </message>
    <message>
        <source>Select a measure or an articulation first: %1 acts on these, and the selection holds none.</source>
        <translation>请先选择小节或奏法记号：%1 作用于这些内容，而所选内容中没有这些。</translation>
    </message>
    <message>
        <source>%1 changed nothing: every measure has its own size.</source>
        <translation>%1 没有更改任何内容：所有小节都是原本的大小。</translation>
    </message>
    <message>
        <source>%1 changed nothing: the selected marks are drawn at their largest size already.</source>
        <translation>%1 没有改变任何内容：所选记号已是最大尺寸。</translation>
    </message>
    <message>
        <source>%1 changed nothing: the selected marks are drawn at their smallest size already.</source>
        <translation>%1 没有改变任何内容：所选记号已是最小尺寸。</translation>
    </message>
    <message>
        <source>Select a note first: %1 acts on the selected notes, and the selection holds none.</source>
        <translation>请先选择音符：%1 作用于所选音符，而所选内容中没有音符。</translation>
    </message>
    <message>
        <source>Select a symbol or text moved by hand first: %1 acts on these, and the selection holds none.</source>
        <translation>请先选择手动移动过的记号或文字：%1 作用于这些内容，而所选内容中没有这些。</translation>
    </message>
    <message>
        <source>%1 changed nothing: no articulation was moved by hand.</source>
        <translation>%1 没有更改任何内容：没有手动移动过的奏法记号。</translation>
    </message>
    <message>
        <source>%1 changed nothing: no lyric was moved by hand.</source>
        <translation>%1 没有更改任何内容：没有手动移动过的歌词。</translation>
    </message>
    <message>
        <source>Select a note in staff notation first: the tie reverses only there, and the selection holds none.</source>
        <translation>请先选择五线谱中的音符：只有五线谱的连音线可以反转，而所选内容中没有这样的音符。</translation>
    </message>
    <message>
        <source>Select an articulation or a mark first: %1 acts on these, and the selection holds none.</source>
        <translation>请先选择奏法记号或记号：%1 作用于这些内容，而所选内容中没有这些。</translation>
    </message>
    <message>
        <source>Select a text of the page first: %1 acts on these, and the selection holds none.</source>
        <translation>请先选择页面文字：%1 作用于这些内容，而所选内容中没有这些。</translation>
    </message>
    <message>
        <source>Select a mark first: %1 acts on the selected marks, and the selection holds none.</source>
        <translation>请先选择记号：%1 作用于所选记号，而所选内容中没有记号。</translation>
    </message>
    <message>
        <source>Select a text or a mark first: %1 acts on these, and the selection holds none.</source>
        <translation>请先选择文字或记号：%1 作用于这些内容，而所选内容中没有这些。</translation>
    </message>
    <message>
        <source>%1 changed nothing: no two measures in a row rest in every part, so there is no run to join.</source>
        <translation>%1 没有更改任何内容：没有连续两个所有声部都休止的小节，因此没有可合并的休止。</translation>
    </message>
    <message>
        <source>Select an octave mark that %1 changes first: the selection holds none.</source>
        <translation>请先选择 %1 会更改的八度记号：所选内容中没有。</translation>
    </message>
    <message>
        <source>Select a note first: a directive goes on the selected notes, and the selection holds none.</source>
        <translation>请先选择音符：指示添加在所选音符上，而所选内容中没有音符。</translation>
    </message>
    <message>
        <source>%1 changed nothing: the selection is already as it would leave it.</source>
        <translation>%1 没有更改任何内容：所选内容已是该命令会设置的状态。</translation>
    </message>
    <message>
        <source>%1 changed nothing: the selected articulations are drawn at one size.</source>
        <translation>%1 没有更改任何内容：所选奏法记号总以同一尺寸绘制。</translation>
    </message>
    <message>
        <source>The transposition changed nothing: the directive transposes by %1 already.</source>
        <translation>移调没有更改任何内容：该指示已移调 %1。</translation>
    </message>
    <message>
        <source>The part settings changed nothing: every part has these settings already.</source>
        <translation>声部设置没有更改任何内容：所有声部已是这些设置。</translation>
    </message>
    <message>
        <source>The note name changed nothing: the selected notes have it already.</source>
        <translation>音名没有更改任何内容：所选音符已是该音名。</translation>
    </message>
</context>
<context>
    <name>XmlText</name>
    <message>
        <source>The file&apos;s bytes are not valid %1 text (%2); it is not read.</source>
        <translation>文件字节不是有效的 %1 文本（%2）；不予读取。</translation>
    </message>
    <message>
        <source>The file declares the encoding %1, but its bytes are 8-bit text; it is read as UTF-8.</source>
        <translation>文件声明的编码为 %1，但其字节是 8 位文本；按 UTF-8 读取。</translation>
    </message>
    <message>
        <source>The file declares the encoding %1, but its bytes are 8-bit text that is not valid UTF-8 either; it is not read.</source>
        <translation>文件声明的编码为 %1，但其字节是同样不是有效 UTF-8 的 8 位文本；不予读取。</translation>
    </message>
    <message>
        <source>as its first bytes show</source>
        <translation>如其开头字节所示</translation>
    </message>
    <message>
        <source>no encoding is declared, so UTF-8 is assumed</source>
        <translation>未声明编码，因此假定为 UTF-8</translation>
    </message>
    <message>
        <source>The file declares the encoding %1, which this program cannot decode; it is not read.</source>
        <translation>文件声明的编码为 %1，本程序无法解码；不予读取。</translation>
    </message>
    <message>
        <source>the encoding the file declares</source>
        <translation>文件声明的编码</translation>
    </message>
</context>
</TS>
