<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AppActions</name>
    <message>
        <source>Exported “%1” to %2.</source>
        <translation>„%1“ nach %2 exportiert.</translation>
    </message>
    <message>
        <source>Export failed: %1 is not a file on this computer.</source>
        <translation>Export fehlgeschlagen: %1 ist keine Datei auf diesem Computer.</translation>
    </message>
    <message>
        <source>Export failed: %1</source>
        <translation>Export fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>AppAlerts</name>
    <message>
        <source>Five is the limit.</source>
        <translation>Bei fünf ist Schluss.</translation>
    </message>
    <message>
        <source>You&apos;ve got 5 docs in this space. Archive one first. Constraints breed creativity.</source>
        <translation>Du hast 5 Dokumente in diesem Bereich. Archiviere zuerst eins. Grenzen machen kreativ.</translation>
    </message>
    <message>
        <source>Fine</source>
        <translation>Na gut</translation>
    </message>
    <message>
        <source>Built by Tamsel. Fueled by espresso and poor decisions.</source>
        <translation>Gebaut von Tamsel. Angetrieben von Espresso und schlechten Entscheidungen.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>Verstanden</translation>
    </message>
    <message>
        <source>Someone else wrote to your file.</source>
        <translation>Jemand anderes hat in deine Datei geschrieben.</translation>
    </message>
    <message>
        <source>That word won&apos;t stick.</source>
        <translation>Dieses Wort bleibt nicht.</translation>
    </message>
</context>
<context>
    <name>AppMenu</name>
    <message>
        <source>New Document</source>
        <translation>Neues Dokument</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Export as Markdown…</source>
        <translation>Als Markdown exportieren…</translation>
    </message>
    <message>
        <source>Copy as Markdown</source>
        <translation>Als Markdown kopieren</translation>
    </message>
    <message>
        <source>Check Spelling</source>
        <translation>Rechtschreibung prüfen</translation>
    </message>
    <message>
        <source>About Tovra</source>
        <translation>Über Tovra</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Go to Document…</source>
        <translation>Zu Dokument wechseln…</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Suchen…</translation>
    </message>
    <message>
        <source>Import Markdown…</source>
        <translation>Markdown importieren…</translation>
    </message>
</context>
<context>
    <name>AppMenuButton</name>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
</context>
<context>
    <name>AppNotices</name>
    <message>
        <source>Another program changed %1 while Tovra was open. Nothing&apos;s lost: yours is saved as usual, theirs is kept here:
%2</source>
        <translation>Ein anderes Programm hat %1 geändert, während Tovra offen war. Nichts ist verloren: Deine Fassung wird wie gewohnt gespeichert, die andere liegt hier:
%2</translation>
    </message>
    <message>
        <source>“%1” counts as spelled right until you quit, but it can&apos;t go into your word list at %2: %3.</source>
        <translation>„%1“ gilt bis zum Beenden als richtig geschrieben, kann aber nicht in deine Wortliste unter %2: %3.</translation>
    </message>
    <message>
        <source>Merged changes from another device</source>
        <translation>Änderungen von einem anderen Gerät übernommen</translation>
    </message>
    <message>
        <source>Both versions kept in “%1”</source>
        <translation>Beide Fassungen in „%1“ behalten</translation>
    </message>
    <message numerus="yes">
        <source>Both versions kept in “%1” and %n other document(s)</source>
        <translation>
            <numerusform>Beide Fassungen in „%1“ und %n weiterem Dokument behalten</numerusform>
            <numerusform>Beide Fassungen in „%1“ und %n weiteren Dokumenten behalten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppState</name>
    <message>
        <source>Failed to load your documents. Nothing&apos;s lost: the file is kept as it was, here:
%1</source>
        <translation>Deine Dokumente ließen sich nicht laden. Nichts ist verloren: Die Datei liegt unverändert hier:
%1</translation>
    </message>
    <message>
        <source>Failed to load your documents. The file is left where it is and nothing is saved over it:
%1</source>
        <translation>Deine Dokumente ließen sich nicht laden. Die Datei bleibt, wo sie ist, und nichts wird über sie gespeichert:
%1</translation>
    </message>
    <message>
        <source>Save failed: %1</source>
        <translation>Speichern fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>BannerTitleField</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
</context>
<context>
    <name>BannerToggleButton</name>
    <message>
        <source>Unbanner</source>
        <translation>Kein Banner</translation>
    </message>
    <message>
        <source>Banner</source>
        <translation>Banner</translation>
    </message>
</context>
<context>
    <name>BlockBar</name>
    <message>
        <source>Heading</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Zitat</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Divider</source>
        <translation>Trennlinie</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Checklist</source>
        <translation>Checkliste</translation>
    </message>
</context>
<context>
    <name>BlockContextMenu</name>
    <message>
        <source>No Suggestions</source>
        <translation>Keine Vorschläge</translation>
    </message>
    <message>
        <source>Add to Dictionary</source>
        <translation>Zum Wörterbuch hinzufügen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Default Width</source>
        <translation>Normale Breite</translation>
    </message>
    <message>
        <source>Full Width</source>
        <translation>Volle Breite</translation>
    </message>
    <message>
        <source>Delete Block</source>
        <translation>Block löschen</translation>
    </message>
</context>
<context>
    <name>BlockWrapper</name>
    <message>
        <source>Divider</source>
        <translation>Trennlinie</translation>
    </message>
    <message>
        <source>From another device</source>
        <translation>Von einem anderen Gerät</translation>
    </message>
</context>
<context>
    <name>BubblyDeleteButton</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>CalendarCard</name>
    <message>
        <source>UP NEXT</source>
        <translation>ALS NÄCHSTES</translation>
    </message>
    <message>
        <source>Nothing scheduled</source>
        <translation>Nichts geplant</translation>
    </message>
</context>
<context>
    <name>DailyGoalCard</name>
    <message>
        <source>DAILY GOAL</source>
        <translation>TAGESZIEL</translation>
    </message>
</context>
<context>
    <name>DocumentListButton</name>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
</context>
<context>
    <name>DocumentListDeleteAlert</name>
    <message>
        <source>Delete “%1”?</source>
        <translation>„%1“ löschen?</translation>
    </message>
    <message>
        <source>Its blocks and pictures go with it. Ctrl+Z brings it back.</source>
        <translation>Seine Blöcke und Bilder gehen mit. Strg+Z holt es zurück.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DocumentListMenu</name>
    <message>
        <source>Unpin</source>
        <translation>Nicht mehr anheften</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>Unarchive</source>
        <translation>Aus dem Archiv holen</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivieren</translation>
    </message>
    <message>
        <source>Delete Document…</source>
        <translation>Dokument löschen…</translation>
    </message>
</context>
<context>
    <name>DocumentListModel</name>
    <message>
        <source>Pinned</source>
        <translation>Angeheftet</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Sparks</source>
        <translation>Funken</translation>
    </message>
    <message>
        <source>Archived</source>
        <translation>Archiviert</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <extracomment>A row&apos;s word count in the document list.</extracomment>
        <translation>
            <numerusform>%n Wort</numerusform>
            <numerusform>%n Wörter</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DocumentListRow</name>
    <message>
        <source>%1, expanded</source>
        <translation>%1, aufgeklappt</translation>
    </message>
    <message>
        <source>%1, collapsed</source>
        <translation>%1, zugeklappt</translation>
    </message>
    <message>
        <source>, open</source>
        <translation>, geöffnet</translation>
    </message>
    <message>
        <source>, pinned</source>
        <translation>, angeheftet</translation>
    </message>
</context>
<context>
    <name>DocumentListView</name>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
</context>
<context>
    <name>DroppedFiles</name>
    <message>
        <source>Only pictures and Markdown files can come in: not %1.</source>
        <translation>Nur Bilder und Markdown-Dateien kommen rein, %1 nicht.</translation>
    </message>
    <message>
        <source>Markdown must be UTF-8 text: %1 is not.</source>
        <translation>Markdown muss UTF-8-Text sein: %1 ist es nicht.</translation>
    </message>
    <message>
        <source>Only files on this computer can be dropped here.</source>
        <translation>Hier kannst du nur Dateien von diesem Computer ablegen.</translation>
    </message>
    <message>
        <source>Drop pictures onto the document to add them.</source>
        <translation>Leg Bilder im Dokument ab, um sie hinzuzufügen.</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>Undid a change in “%1”</source>
        <translation>Änderung in „%1“ rückgängig gemacht</translation>
    </message>
    <message>
        <source>Redid a change in “%1”</source>
        <translation>Änderung in „%1“ wiederholt</translation>
    </message>
    <message>
        <source>Brought back “%1”</source>
        <translation>„%1“ zurückgeholt</translation>
    </message>
    <message>
        <source>Deleted “%1” again</source>
        <translation>„%1“ wieder gelöscht</translation>
    </message>
</context>
<context>
    <name>FileDropAlert</name>
    <message>
        <source>That can&apos;t come in.</source>
        <translation>Das kommt nicht rein.</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>Verstanden</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in Document</source>
        <translation>Im Dokument suchen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Keine Treffer</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Previous Match</source>
        <translation>Vorheriger Treffer</translation>
    </message>
    <message>
        <source>Next Match</source>
        <translation>Nächster Treffer</translation>
    </message>
    <message>
        <source>Close Find</source>
        <translation>Suche schließen</translation>
    </message>
</context>
<context>
    <name>FlameNavButton</name>
    <message>
        <source>Flow</source>
        <translation>Flow</translation>
    </message>
</context>
<context>
    <name>ImageBlockView</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
</context>
<context>
    <name>ImageChooser</name>
    <message>
        <source>Choose an Image</source>
        <translation>Bild auswählen</translation>
    </message>
</context>
<context>
    <name>ImageImportAlert</name>
    <message>
        <source>Couldn&apos;t import image.</source>
        <translation>Bild ließ sich nicht importieren.</translation>
    </message>
</context>
<context>
    <name>ImagePlaceholder</name>
    <message>
        <source>Add image</source>
        <translation>Bild hinzufügen</translation>
    </message>
</context>
<context>
    <name>MarkdownExportChooser</name>
    <message>
        <source>Export as Markdown</source>
        <translation>Als Markdown exportieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>Markdown (*.md)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>MarkdownImport</name>
    <message>
        <source>not a file</source>
        <translation>keine Datei</translation>
    </message>
    <message>
        <source>larger than %1 MB</source>
        <translation>größer als %1 MB</translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>kein UTF-8-Text</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Not imported:
%1</source>
        <translation>Nicht importiert:
%1</translation>
    </message>
</context>
<context>
    <name>MarkdownImportChooser</name>
    <message>
        <source>Import Markdown</source>
        <translation>Markdown importieren</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
</context>
<context>
    <name>MarkdownImporter</name>
    <message>
        <source>Markdown (*.md *.markdown)</source>
        <translation>Markdown (*.md *.markdown)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Only files on this computer can be imported:
%1</source>
        <translation>Nur Dateien auf diesem Computer lassen sich importieren:
%1</translation>
    </message>
</context>
<context>
    <name>MenuBarTimerLabel</name>
    <message>
        <source>Focus timer %1</source>
        <translation>Fokus-Timer: %1</translation>
    </message>
    <message>
        <source>Focus timer</source>
        <translation>Fokus-Timer</translation>
    </message>
</context>
<context>
    <name>MergeNotice</name>
    <message>
        <source>Show</source>
        <translation>Zeigen</translation>
    </message>
</context>
<context>
    <name>PersonalWordList</name>
    <message>
        <source>No data folder</source>
        <translation>Kein Datenordner</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>das ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>das ist keine Datei</translation>
    </message>
    <message>
        <source>it is %1 MB, more than a list of words can be (%2 MB)</source>
        <translation>die Datei ist %1 MB groß, mehr als eine Wortliste sein kann (%2 MB)</translation>
    </message>
    <message>
        <source>it is more than a list of words can be (%1 MB)</source>
        <translation>die Datei ist größer, als eine Wortliste sein kann (%1 MB)</translation>
    </message>
</context>
<context>
    <name>PictureDrop</name>
    <message>
        <source>These files could not be opened as pictures: %1.</source>
        <translation>Diese Dateien ließen sich nicht als Bild öffnen: %1.</translation>
    </message>
</context>
<context>
    <name>PictureImport</name>
    <message>
        <source>Only files on this computer can be imported.</source>
        <translation>Nur Dateien auf diesem Computer lassen sich importieren.</translation>
    </message>
    <message>
        <source>That file could not be opened as a picture.</source>
        <translation>Diese Datei ließ sich nicht als Bild öffnen.</translation>
    </message>
    <message>
        <source>Images (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
</context>
<context>
    <name>PomodoroView</name>
    <message>
        <source>FOCUS</source>
        <translation>FOKUS</translation>
    </message>
    <message>
        <source>BREAK</source>
        <translation>PAUSE</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>CAPTURE A SPARK</source>
        <translation>FUNKEN FESTHALTEN</translation>
    </message>
    <message>
        <source>What&apos;s the thought?</source>
        <translation>Was ist der Gedanke?</translation>
    </message>
    <message>
        <source>Sparks you capture appear here.</source>
        <translation>Deine Funken erscheinen hier.</translation>
    </message>
    <message>
        <source>RECENT</source>
        <translation>ZULETZT</translation>
    </message>
</context>
<context>
    <name>RelativeDateText</name>
    <message>
        <source>Just now</source>
        <translation>Gerade eben</translation>
    </message>
    <message numerus="yes">
        <source>%nm ago</source>
        <comment>minutes</comment>
        <translation>
            <numerusform>vor %n Min.</numerusform>
            <numerusform>vor %n Min.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%nh ago</source>
        <comment>hours</comment>
        <translation>
            <numerusform>vor %n Std.</numerusform>
            <numerusform>vor %n Std.</numerusform>
        </translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message numerus="yes">
        <source>%nd ago</source>
        <comment>days</comment>
        <translation>
            <numerusform>vor %n Tag</numerusform>
            <numerusform>vor %n Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>MMM d</source>
        <extracomment>The date of a change a week or more ago, as a QLocale date pattern.</extracomment>
        <translation>d. MMM</translation>
    </message>
</context>
<context>
    <name>SparkContextMenu</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>SparkSubmitButton</name>
    <message>
        <source>Capture</source>
        <translation>Festhalten</translation>
    </message>
</context>
<context>
    <name>SpokenTimeLeft</name>
    <message>
        <source>No time left</source>
        <translation>Keine Zeit mehr</translation>
    </message>
    <message>
        <source>Less than a minute left</source>
        <translation>Noch weniger als eine Minute</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) left</source>
        <translation>
            <numerusform>Noch %n Minute</numerusform>
            <numerusform>Noch %n Minuten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StartWritingButton</name>
    <message>
        <source>Start Writing</source>
        <translation>Losschreiben</translation>
    </message>
</context>
<context>
    <name>StickyBlockView</name>
    <message>
        <source>Sticky</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Add item</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
</context>
<context>
    <name>StoreWriter</name>
    <message>
        <source>The unreadable store file could not be set aside (%1).</source>
        <translation>Die unlesbare Speicherdatei ließ sich nicht beiseitelegen (%1).</translation>
    </message>
</context>
<context>
    <name>StreakCard</name>
    <message>
        <source>STREAK</source>
        <translation>SERIE</translation>
    </message>
</context>
<context>
    <name>SwitcherView</name>
    <message>
        <source>Go to Document</source>
        <translation>Zu Dokument wechseln</translation>
    </message>
    <message>
        <source>Go to a document or spark…</source>
        <translation>Zu einem Dokument oder Funken…</translation>
    </message>
    <message>
        <source>Search documents</source>
        <translation>Dokumente durchsuchen</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Spark: %1</source>
        <translation>Funke: %1</translation>
    </message>
    <message>
        <source>Nothing matches.</source>
        <translation>Nichts gefunden.</translation>
    </message>
</context>
<context>
    <name>TaskRow</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>TasksCard</name>
    <message>
        <source>TASKS</source>
        <translation>AUFGABEN</translation>
    </message>
    <message>
        <source>Add task...</source>
        <translation>Neue Aufgabe...</translation>
    </message>
    <message>
        <source>No tasks yet.</source>
        <translation>Noch keine Aufgaben.</translation>
    </message>
</context>
<context>
    <name>TasksPanelController</name>
    <message numerus="yes">
        <source>%n words · %1</source>
        <extracomment>The open document&apos;s word count and age; English says &quot;words&quot; for every count.</extracomment>
        <translation>
            <numerusform>%n Wort · %1</numerusform>
            <numerusform>%n Wörter · %1</numerusform>
        </translation>
    </message>
    <message>
        <source>dddd, MMM d</source>
        <extracomment>Today&apos;s date on the time card, as a QLocale date pattern.</extracomment>
        <translation>dddd, d. MMM</translation>
    </message>
    <message numerus="yes">
        <source>days</source>
        <extracomment>The unit after the streak&apos;s number of days (the number is shown apart).</extracomment>
        <translation>
            <numerusform>Tag</numerusform>
            <numerusform>Tage</numerusform>
        </translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
</context>
<context>
    <name>TasksPanelToggleButton</name>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben</translation>
    </message>
</context>
<context>
    <name>TextBlockStyle</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Start writing...</source>
        <translation>Schreib los...</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Zitat</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Heading, level 1</source>
        <translation>Überschrift, Ebene 1</translation>
    </message>
</context>
<context>
    <name>TodoRow</name>
    <message>
        <source>To do...</source>
        <translation>Zu erledigen...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>TovraAlert</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TovraDocument</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
</context>
<context>
    <name>TovraVoice</name>
    <message>
        <source>Nothing here. That&apos;s either zen or procrastination. You know which one.</source>
        <translation>Hier ist nichts. Das ist entweder Zen oder Aufschieberei. Du weißt, was von beidem.</translation>
    </message>
    <message>
        <source>This page is emptier than a gym on January 15th.</source>
        <translation>Diese Seite ist leerer als ein Fitnessstudio am 15. Januar.</translation>
    </message>
    <message>
        <source>You opened the app. That&apos;s the hard part. Now type something.</source>
        <translation>Du hast die App geöffnet. Das war der schwere Teil. Jetzt tipp etwas.</translation>
    </message>
    <message>
        <source>Blank page. Infinite potential. Or you could just stare at it. Your call.</source>
        <translation>Leere Seite. Unendliches Potenzial. Oder du starrst sie einfach an. Deine Entscheidung.</translation>
    </message>
    <message>
        <source>Even my crackhead brain had ideas at 3 AM. You got nothing?</source>
        <translation>Sogar mein verpeiltes Hirn hatte um 3 Uhr nachts Ideen. Und du hast nichts?</translation>
    </message>
    <message>
        <source>The page is waiting. Don&apos;t make it weird.</source>
        <translation>Die Seite wartet. Mach es nicht komisch.</translation>
    </message>
    <message>
        <source>Write something or don&apos;t. But you opened the app for a reason.</source>
        <translation>Schreib was oder lass es. Aber du hast die App nicht ohne Grund geöffnet.</translation>
    </message>
    <message>
        <source>Something broke. Not your fault. Probably.</source>
        <translation>Etwas ist kaputtgegangen. Nicht deine Schuld. Wahrscheinlich.</translation>
    </message>
    <message>
        <source>That didn&apos;t work. Give it a second and try again before we both panic.</source>
        <translation>Das hat nicht geklappt. Warte kurz und versuch es noch mal, bevor wir beide in Panik geraten.</translation>
    </message>
    <message>
        <source>Nope. Something went wrong. Try again.</source>
        <translation>Nö. Etwas ist schiefgelaufen. Versuch es noch mal.</translation>
    </message>
</context>
<context>
    <name>TrayItem</name>
    <message>
        <source>Show Tovra</source>
        <translation>Tovra zeigen</translation>
    </message>
    <message>
        <source>New Document</source>
        <translation>Neues Dokument</translation>
    </message>
    <message>
        <source>About Tovra</source>
        <translation>Über Tovra</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>WindowControls</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation>Maximieren</translation>
    </message>
</context>
</TS>
