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
        <source>Layout Controller</source>
        <translation>布局控制器</translation>
    </message>
</context>
<context>
    <name>DialogConvertNoteName</name>
    <message>
        <source>Change Note Names and Pitches From Lyrics</source>
        <translation>根据歌词更改音名和音高</translation>
    </message>
</context>
<context>
    <name>DialogDeleteLyrics</name>
    <message>
        <source>Delete Lyrics</source>
        <translation>删除歌词</translation>
    </message>
</context>
<context>
    <name>DialogImportExport</name>
    <message>
        <source>Import/Export MusicXML</source>
        <translation>MusicXML 导入/导出</translation>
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
        <source>Generate MuseScore Plugins</source>
        <translation>生成 MuseScore 插件</translation>
    </message>
</context>
<context>
    <name>DialogMoveLyricsSN</name>
    <message>
        <source>Move Lyrics</source>
        <translation>移动歌词</translation>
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
        <source>Paste Settings</source>
        <translation>粘贴设置</translation>
    </message>
</context>
<context>
    <name>DialogStyle</name>
    <message>
        <source>Style Settings</source>
        <translation>样式设置</translation>
    </message>
</context>
<context>
    <name>DialogTranspose</name>
    <message>
        <source>Transpose of Note</source>
        <translation>音符移调</translation>
    </message>
    <message>
        <source>Half steps</source>
        <translation>半音数</translation>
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
        <source>Measure and Page Settings</source>
        <translation>小节和页面设置</translation>
    </message>
</context>
<context>
    <name>PartDialog</name>
    <message>
        <source>Part Settings</source>
        <translation>声部设置</translation>
    </message>
</context>
<context>
    <name>Score</name>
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
        <source>VerticalWriting</source>
        <translation>竖排</translation>
    </message>
    <message>
        <source>Vertical Writing</source>
        <translation>竖排</translation>
    </message>
    <message>
        <source>Default Direction</source>
        <translation>默认方向</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Align Horizontally</source>
        <translation>水平对齐</translation>
    </message>
    <message>
        <source>Horizontally</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Align Vertically</source>
        <translation>垂直对齐</translation>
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
        <source>Enter Transpose Step</source>
        <translation>输入移调半音数</translation>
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
        <source>The file is nested %1 levels deep; a MusicXML score never nests deeper than %2 levels, so it is not read.</source>
        <translation>文件嵌套深度为 %1 层；MusicXML 乐谱的嵌套不会超过 %2 层，因此不予读取。</translation>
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
