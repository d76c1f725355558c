<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ActionSetToolBar</name>
    <message>
        <source>Thank you for supporting Brindlex!</source>
        <translation>Danke, dass Sie Brindlex unterstützen!</translation>
    </message>
    <message>
        <source>Support Brindlex!</source>
        <translation>Brindlex unterstützen!</translation>
    </message>
    <message>
        <source>%1 Days Left</source>
        <translation>Noch %1 Tage</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Abwesend</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Verfügbar</translation>
    </message>
</context>
<context>
    <name>AddSharedFolderDialog</name>
    <message>
        <source>Add Shared Folder</source>
        <translation>Freigegebenen Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Select &amp;Folder</source>
        <translation>&amp;Ordner auswählen</translation>
    </message>
    <message>
        <source>Folder accessible to everyone</source>
        <translation>Ordner für alle zugänglich</translation>
    </message>
    <message>
        <source>Folder accessible to all user list users</source>
        <translation>Ordner für alle Benutzer der Benutzerliste zugänglich</translation>
    </message>
    <message>
        <source>Folder accessible to specific user list groups:</source>
        <translation>Ordner für bestimmte Gruppen der Benutzerliste zugänglich:</translation>
    </message>
    <message>
        <source>Folder is visible to everyone</source>
        <translation>Ordner ist für alle sichtbar</translation>
    </message>
    <message>
        <source>Select Folder to Share</source>
        <translation>Freizugebenden Ordner auswählen</translation>
    </message>
</context>
<context>
    <name>AddUserDialog</name>
    <message>
        <source>Add User</source>
        <translation>Benutzer hinzufügen</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>User name must not be empty.</source>
        <translation>Der Benutzername darf nicht leer sein.</translation>
    </message>
    <message>
        <source>User already in list.</source>
        <translation>Benutzer ist bereits in der Liste.</translation>
    </message>
    <message>
        <source>User added to list.</source>
        <translation>Benutzer zur Liste hinzugefügt.</translation>
    </message>
    <message>
        <source>User name does not exist.</source>
        <translation>Benutzername existiert nicht.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>AdminMessageDialog</name>
    <message>
        <source>BrindlexQt Admin Message</source>
        <translation>BrindlexQt-Administratornachricht</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
</context>
<context>
    <name>ChangeListeningPortDialog</name>
    <message>
        <source>Change Listening Port</source>
        <translation>Empfangsport ändern</translation>
    </message>
    <message>
        <source>New port:</source>
        <translation>Neuer Port:</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Invalid Port Number</source>
        <translation>Ungültige Portnummer</translation>
    </message>
    <message>
        <source>Port Number Not Changed</source>
        <translation>Portnummer nicht geändert</translation>
    </message>
    <message>
        <source>Port number has not been changed.</source>
        <translation>Die Portnummer wurde nicht geändert.</translation>
    </message>
    <message>
        <source>Change to Listening Port Pending</source>
        <translation>Änderung des Empfangsports ausstehend</translation>
    </message>
    <message>
        <source>Changes to the listening port will take effect after a client restart.</source>
        <translation>Änderungen am Empfangsport werden nach einem Neustart des Clients wirksam.</translation>
    </message>
    <message>
        <source>Port number must be in the range of 1 to 65534.</source>
        <translation>Die Portnummer muss zwischen 1 und 65534 liegen.</translation>
    </message>
</context>
<context>
    <name>ChangePasswordDialog</name>
    <message>
        <source>Change Password</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>Neues Passwort:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Must be online to change the password.</source>
        <translation>Zum Ändern des Passworts müssen Sie online sein.</translation>
    </message>
</context>
<context>
    <name>ChatForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>ChatLogForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Clear log?</source>
        <translation>Protokoll leeren?</translation>
    </message>
    <message>
        <source>Are you sure you want to erase the contents of this log?</source>
        <translation>Möchten Sie den Inhalt dieses Protokolls wirklich löschen?</translation>
    </message>
    <message>
        <source>The log could not be erased: %1</source>
        <translation>Das Protokoll konnte nicht gelöscht werden: %1</translation>
    </message>
</context>
<context>
    <name>ChatsForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Message List</source>
        <translation>Nachrichtenliste</translation>
    </message>
</context>
<context>
    <name>ColorSelectionDialog</name>
    <message>
        <source>Select Colors</source>
        <translation>Farben auswählen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
</context>
<context>
    <name>CreateRoomDialog</name>
    <message>
        <source>Create Room</source>
        <translation>Raum erstellen</translation>
    </message>
    <message>
        <source>Create private room</source>
        <translation>Privaten Raum erstellen</translation>
    </message>
    <message>
        <source>Create/Enter Room</source>
        <translation>Raum erstellen/betreten</translation>
    </message>
    <message>
        <source>Must be online to create or enter a room.</source>
        <translation>Zum Erstellen oder Betreten eines Raums müssen Sie online sein.</translation>
    </message>
</context>
<context>
    <name>DataDialog</name>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
</context>
<context>
    <name>DiagnosticsForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Tracked Users</source>
        <translation>Verfolgte Benutzer</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Protokolle</translation>
    </message>
    <message>
        <source>Dump Data</source>
        <translation>Daten ausgeben</translation>
    </message>
    <message>
        <source>Show Data</source>
        <translation>Daten anzeigen</translation>
    </message>
    <message>
        <source>Type Navigator</source>
        <translation>Typ-Navigator</translation>
    </message>
    <message>
        <source>Data Dump Succeeded</source>
        <translation>Datenausgabe erfolgreich</translation>
    </message>
    <message>
        <source>Client data successfully dumped to file.</source>
        <translation>Die Client-Daten wurden erfolgreich in die Datei geschrieben.</translation>
    </message>
    <message>
        <source>Data Dump Failed</source>
        <translation>Datenausgabe fehlgeschlagen</translation>
    </message>
    <message>
        <source>Error dumping client data to file.</source>
        <translation>Fehler beim Schreiben der Client-Daten in die Datei.</translation>
    </message>
</context>
<context>
    <name>DownloadFilesInFolderDialog</name>
    <message>
        <source>Download Files in Folder</source>
        <translation>Dateien im Ordner herunterladen</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Save to subfolder:</source>
        <translation>In Unterordner speichern:</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Select None</source>
        <translation>Keine auswählen</translation>
    </message>
    <message>
        <source>Select Visible in Search Results</source>
        <translation>In Suchergebnissen Sichtbare auswählen</translation>
    </message>
    <message>
        <source>Queue paused</source>
        <translation>Warteschlange angehalten</translation>
    </message>
    <message>
        <source>Download Selected</source>
        <translation>Auswahl herunterladen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Requesting list of files in folder...</source>
        <translation>Dateiliste des Ordners wird angefordert...</translation>
    </message>
    <message>
        <source>All files shown.</source>
        <translation>Alle Dateien werden angezeigt.</translation>
    </message>
</context>
<context>
    <name>DownloadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Retry downloads</source>
        <translation>Downloads wiederholen</translation>
    </message>
    <message>
        <source>Retry download</source>
        <translation>Download wiederholen</translation>
    </message>
    <message>
        <source>Pause download</source>
        <translation>Download anhalten</translation>
    </message>
    <message>
        <source>Pause downloads</source>
        <translation>Downloads anhalten</translation>
    </message>
    <message>
        <source>Resume download</source>
        <translation>Download fortsetzen</translation>
    </message>
    <message>
        <source>Resume downloads</source>
        <translation>Downloads fortsetzen</translation>
    </message>
    <message>
        <source>Remove downloads</source>
        <translation>Downloads entfernen</translation>
    </message>
    <message>
        <source>Remove download</source>
        <translation>Download entfernen</translation>
    </message>
    <message>
        <source>Notify me when...</source>
        <translation>Benachrichtigen, wenn...</translation>
    </message>
    <message>
        <source>File download completes</source>
        <translation>der Dateidownload abgeschlossen ist</translation>
    </message>
    <message>
        <source>Folder download completes</source>
        <translation>der Ordnerdownload abgeschlossen ist</translation>
    </message>
    <message>
        <source>All downloads from user complete</source>
        <translation>alle Downloads von diesem Benutzer abgeschlossen sind</translation>
    </message>
    <message>
        <source>Re-run Search: </source>
        <translation>Suche wiederholen: </translation>
    </message>
</context>
<context>
    <name>ExcludedExtensionsDialog</name>
    <message>
        <source>Excluded Download Extensions</source>
        <translation>Ausgeschlossene Download-Endungen</translation>
    </message>
    <message>
        <source>New Excluded Extension</source>
        <translation>Neue ausgeschlossene Endung</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>FilterHelpDialog</name>
    <message>
        <source>Filter Help</source>
        <translation>Filterhilfe</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Words typed into the filter box show only combinations of folders and files that contain those words; for example:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows only files that contain both words, the folder they are in counting as well.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Prefixing a word with a dash makes sure that shown files &lt;b&gt;don&apos;t&lt;/b&gt; contain it:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows the same files as the first example except those with &amp;quot;bothersome&amp;quot; in the file name or folder name.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Special tokens filter files by attributes:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show audio files with a minimum bitrate of &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show files with a minimum filesize of &lt;i&gt;number&lt;/i&gt; MB)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show folders with at least &lt;i&gt;number&lt;/i&gt; files in them)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (show variable bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (show constant bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(accepted shorthands: mbr for minbitrate, mfs for minfilesize, mfif for minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;An example typed into the filter box:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;which shows all files with both words in the name or folder name, constant bitrate, a bitrate of at least 320, a size of at least 10 megabytes, in folders with at least 8 visible (non-filtered) files.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;With shorthands the same example reads:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;In das Filterfeld eingegebene Wörter zeigen nur Kombinationen aus Ordnern und Dateien, die diese Wörter enthalten; zum Beispiel:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;zeigt nur Dateien, die beide Wörter enthalten, wobei auch der Ordner zählt, in dem sie liegen.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Ein vorangestellter Bindestrich sorgt dafür, dass angezeigte Dateien das Wort &lt;b&gt;nicht&lt;/b&gt; enthalten:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;zeigt dieselben Dateien wie das erste Beispiel, außer denen mit &amp;quot;bothersome&amp;quot; im Datei- oder Ordnernamen.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Besondere Schlüsselwörter filtern Dateien nach Eigenschaften:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (zeigt Audiodateien mit einer Bitrate von mindestens &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (zeigt Dateien mit einer Größe von mindestens &lt;i&gt;number&lt;/i&gt; MB)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (zeigt Ordner mit mindestens &lt;i&gt;number&lt;/i&gt; Dateien)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (zeigt Audiodateien mit variabler Bitrate)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (zeigt Audiodateien mit konstanter Bitrate)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(erlaubte Kurzformen: mbr für minbitrate, mfs für minfilesize, mfif für minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Ein Beispiel für das Filterfeld:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;zeigt alle Dateien mit beiden Wörtern im Datei- oder Ordnernamen, konstanter Bitrate, einer Bitrate von mindestens 320 und einer Größe von mindestens 10 Megabyte, in Ordnern mit mindestens 8 sichtbaren (nicht herausgefilterten) Dateien.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Mit Kurzformen lautet dasselbe Beispiel:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FilterWordsDialog</name>
    <message>
        <source>Chat Filter Words</source>
        <translation>Chat-Filterwörter</translation>
    </message>
    <message>
        <source>Filtered Messages</source>
        <translation>Gefilterte Nachrichten</translation>
    </message>
    <message>
        <source>Filter Words</source>
        <translation>Filterwörter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>GiftPrivilegesDialog</name>
    <message>
        <source>Gift Privileges</source>
        <translation>Privilegien schenken</translation>
    </message>
    <message>
        <source>Number of days to gift</source>
        <translation>Anzahl der zu schenkenden Tage</translation>
    </message>
    <message>
        <source>Gift</source>
        <translation>Schenken</translation>
    </message>
    <message>
        <source>Gift Privileges to</source>
        <translation>Privilegien schenken an</translation>
    </message>
    <message>
        <source>Must be online to gift privileges.</source>
        <translation>Zum Verschenken von Privilegien müssen Sie online sein.</translation>
    </message>
</context>
<context>
    <name>ItemLogDialog</name>
    <message>
        <source>Item Log</source>
        <translation>Objektprotokoll</translation>
    </message>
</context>
<context>
    <name>LoginAsDialog</name>
    <message>
        <source>Login As...</source>
        <translation>Anmelden als...</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>BrindlexQt</source>
        <translation>BrindlexQt</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Transfers</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Räume</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Freigaben</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>Check Ports</source>
        <translation>Porttest</translation>
    </message>
    <message>
        <source>Obfuscated port is...</source>
        <translation>Verschleierter Port ist...</translation>
    </message>
    <message>
        <source>Listening port</source>
        <translation>Empfangsport</translation>
    </message>
    <message>
        <source>Use UPnP port mapping</source>
        <translation>UPnP-Portweiterleitung verwenden</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Use NAT-PMP port mapping</source>
        <translation>NAT-PMP-Portweiterleitung verwenden</translation>
    </message>
    <message>
        <source>Server port</source>
        <translation>Serverport</translation>
    </message>
    <message>
        <source>File Sharing</source>
        <translation>Dateifreigabe</translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation>Download-Ordner</translation>
    </message>
    <message>
        <source>Shared Folders</source>
        <translation>Freigegebene Ordner</translation>
    </message>
    <message>
        <source>Limit maximum number of queued uploads per user</source>
        <translation>Anzahl der Uploads in der Warteschlange pro Benutzer begrenzen</translation>
    </message>
    <message>
        <source>Limit maximum megabytes of queued uploads per user</source>
        <translation>Megabyte der Uploads in der Warteschlange pro Benutzer begrenzen</translation>
    </message>
    <message>
        <source>Immediately upload files smaller than</source>
        <translation>Dateien sofort hochladen, wenn kleiner als</translation>
    </message>
    <message>
        <source>Kilobytes</source>
        <translation>Kilobyte</translation>
    </message>
    <message>
        <source>Accept uploads from all user list users</source>
        <translation>Uploads von allen Benutzern der Benutzerliste annehmen</translation>
    </message>
    <message>
        <source>Send warning message to downloading users with empty shares</source>
        <translation>Herunterladenden Benutzern mit leeren Freigaben eine Warnung senden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Filename extensions excluded from folder downloads:</source>
        <translation>Von Ordner-Downloads ausgeschlossene Dateiendungen:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Don&apos;t create subfolders for single downloads</source>
        <translation>Keine Unterordner für einzelne Downloads anlegen</translation>
    </message>
    <message>
        <source>Don&apos;t put downloads in Downloading and Complete folders</source>
        <translation>Downloads nicht in die Ordner Downloading und Complete legen</translation>
    </message>
    <message>
        <source>Limit maximum number of search results per search</source>
        <translation>Anzahl der Suchergebnisse pro Suche begrenzen</translation>
    </message>
    <message>
        <source>Show privately shared search results</source>
        <translation>Privat freigegebene Suchergebnisse anzeigen</translation>
    </message>
    <message>
        <source>Show privately shared files when browsing user shares</source>
        <translation>Privat freigegebene Dateien beim Ansehen von Freigaben anzeigen</translation>
    </message>
    <message>
        <source>Show files in folder dialog when downloading folders from search results</source>
        <translation>Ordnerdialog beim Herunterladen von Ordnern aus Suchergebnissen anzeigen</translation>
    </message>
    <message>
        <source>UI</source>
        <translation>Oberfläche</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Minimize to tray on close</source>
        <translation>Beim Schließen in den Infobereich minimieren</translation>
    </message>
    <message>
        <source>Use old-style transfers view (list instead of tree, requires a client restart to apply)</source>
        <translation>Alte Transferansicht verwenden (Liste statt Baum, wird nach einem Neustart des Clients wirksam)</translation>
    </message>
    <message>
        <source>Use old-style search results (list instead of tree, applies to new search windows)</source>
        <translation>Alte Suchergebnisansicht verwenden (Liste statt Baum, gilt für neue Suchfenster)</translation>
    </message>
    <message>
        <source>Show uploads and downloads in same tab</source>
        <translation>Uploads und Downloads im selben Tab anzeigen</translation>
    </message>
    <message>
        <source>Auto-expand newly browsed shares</source>
        <translation>Neu angesehene Freigaben automatisch aufklappen</translation>
    </message>
    <message>
        <source>First open tab when starting:</source>
        <translation>Beim Start zuerst geöffneter Tab:</translation>
    </message>
    <message>
        <source>Chat timestamps:</source>
        <translation>Chat-Zeitstempel:</translation>
    </message>
    <message>
        <source>Activity based</source>
        <translation>Nach Aktivität</translation>
    </message>
    <message>
        <source>Per message (short)</source>
        <translation>Pro Nachricht (kurz)</translation>
    </message>
    <message>
        <source>Per message (long)</source>
        <translation>Pro Nachricht (lang)</translation>
    </message>
    <message>
        <source>No timestamps</source>
        <translation>Keine Zeitstempel</translation>
    </message>
    <message>
        <source>Show Away status in application icon</source>
        <translation>Abwesenheitsstatus im Programmsymbol anzeigen</translation>
    </message>
    <message>
        <source>Open groups dialog when a user is added to the list</source>
        <translation>Gruppendialog öffnen, wenn ein Benutzer zur Liste hinzugefügt wird</translation>
    </message>
    <message>
        <source>Show diagnostics</source>
        <translation>Diagnose anzeigen</translation>
    </message>
    <message>
        <source>Show event buttons</source>
        <translation>Ereignisschaltflächen anzeigen</translation>
    </message>
    <message>
        <source>Download folders on double-click</source>
        <translation>Ordner per Doppelklick herunterladen</translation>
    </message>
    <message>
        <source>Select Application Colors</source>
        <translation>Programmfarben auswählen</translation>
    </message>
    <message>
        <source>Default Colors</source>
        <translation>Standardfarben</translation>
    </message>
    <message>
        <source>Select Application Font</source>
        <translation>Programmschrift auswählen</translation>
    </message>
    <message>
        <source>Default Font</source>
        <translation>Standardschrift</translation>
    </message>
    <message>
        <source>Qt application style:</source>
        <translation>Qt-Programmstil:</translation>
    </message>
    <message>
        <source>Reset Window and Column Size Settings</source>
        <translation>Fenster- und Spaltengrößen zurücksetzen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Save client data every</source>
        <translation>Client-Daten speichern alle</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Automatically toggle away mode when idle</source>
        <translation>Bei Untätigkeit automatisch in den Abwesenheitsmodus wechseln</translation>
    </message>
    <message>
        <source>Log room chat</source>
        <translation>Raum-Chat protokollieren</translation>
    </message>
    <message>
        <source>Log private chat</source>
        <translation>Privaten Chat protokollieren</translation>
    </message>
    <message>
        <source>Code Page to use to translate non-Unicode characters </source>
        <translation>Codepage zur Umwandlung von Nicht-Unicode-Zeichen </translation>
    </message>
    <message>
        <source>Enable user-level logging (only for special debugging purposes)</source>
        <translation>Protokollierung pro Benutzer aktivieren (nur für besondere Fehlersuche)</translation>
    </message>
    <message>
        <source>Clear Search History</source>
        <translation>Suchverlauf löschen</translation>
    </message>
    <message>
        <source>Chat Filter Words</source>
        <translation>Chat-Filterwörter</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>Benutzerinfo</translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Notification Sounds</source>
        <translation>Benachrichtigungstöne</translation>
    </message>
    <message>
        <source>Default Sound:</source>
        <translation>Standardton:</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>Private Chat:</source>
        <translation>Privater Chat:</translation>
    </message>
    <message>
        <source>Room Chat:</source>
        <translation>Raum-Chat:</translation>
    </message>
    <message>
        <source>Wishlist Results:</source>
        <translation>Wunschlisten-Ergebnisse:</translation>
    </message>
    <message>
        <source>Browsed Share:</source>
        <translation>Angesehene Freigabe:</translation>
    </message>
    <message>
        <source>Download Alert:</source>
        <translation>Download-Hinweis:</translation>
    </message>
    <message>
        <source>User Online Alert:</source>
        <translation>Benutzer-online-Hinweis:</translation>
    </message>
    <message>
        <source>User Info:</source>
        <translation>Benutzerinfo:</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Export Client Configuration Data</source>
        <translation>Client-Konfigurationsdaten exportieren</translation>
    </message>
    <message>
        <source>Import Client Configuration Data</source>
        <translation>Client-Konfigurationsdaten importieren</translation>
    </message>
    <message>
        <source>Import User List from original Brindlex client</source>
        <translation>Benutzerliste aus dem ursprünglichen Brindlex-Client importieren</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Freigegebener Ordner</translation>
    </message>
    <message>
        <source>Accessible to</source>
        <translation>Zugänglich für</translation>
    </message>
    <message>
        <source>Set Download Folder</source>
        <translation>Download-Ordner festlegen</translation>
    </message>
    <message>
        <source>Cannot change username while online</source>
        <translation>Benutzername kann online nicht geändert werden</translation>
    </message>
    <message>
        <source>You must be disconnected from the Brindlex server to change your username.</source>
        <translation>Sie müssen vom Brindlex-Server getrennt sein, um Ihren Benutzernamen zu ändern.</translation>
    </message>
    <message>
        <source>Logged In Elsewhere</source>
        <translation>Anderswo angemeldet</translation>
    </message>
    <message>
        <source>Your Brindlex account was used to log in elsewhere.</source>
        <translation>Ihr Brindlex-Konto wurde zur Anmeldung an anderer Stelle verwendet.</translation>
    </message>
    <message>
        <source>Rescan Shares</source>
        <translation>Freigaben neu einlesen</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Login As</source>
        <translation>Anmelden als</translation>
    </message>
    <message>
        <source>Your client configuration data could not be loaded. Starting from scratch...</source>
        <translation>Ihre Client-Konfigurationsdaten konnten nicht geladen werden. Es wird neu begonnen...</translation>
    </message>
    <message>
        <source>The unreadable files were kept in %1</source>
        <translation>Die unlesbaren Dateien wurden in %1 aufbewahrt</translation>
    </message>
    <message>
        <source>Error loading configuration data</source>
        <translation>Fehler beim Laden der Konfigurationsdaten</translation>
    </message>
    <message>
        <source>Share a folder?</source>
        <translation>Einen Ordner freigeben?</translation>
    </message>
    <message>
        <source>Many Brindlex users require that you share something before downloading from them. Would you like to share a folder now?</source>
        <translation>Viele Brindlex-Benutzer verlangen, dass Sie etwas freigeben, bevor Sie bei ihnen herunterladen. Möchten Sie jetzt einen Ordner freigeben?</translation>
    </message>
    <message>
        <source>In the future</source>
        <translation>Künftig</translation>
    </message>
    <message>
        <source>You can always share additional folders by clicking the Share Folder button when viewing the Options-&gt;File Sharing tab.</source>
        <translation>Sie können jederzeit weitere Ordner freigeben, indem Sie unter Optionen-&gt;Dateifreigabe auf die Schaltfläche „Ordner freigeben“ klicken.</translation>
    </message>
    <message>
        <source>Select a file to write your configuration data to</source>
        <translation>Datei zum Schreiben Ihrer Konfigurationsdaten auswählen</translation>
    </message>
    <message>
        <source>Client data exported</source>
        <translation>Client-Daten exportiert</translation>
    </message>
    <message>
        <source>Your client data was successfully written to the file you selected.</source>
        <translation>Ihre Client-Daten wurden erfolgreich in die gewählte Datei geschrieben.</translation>
    </message>
    <message>
        <source>Client data export failed</source>
        <translation>Export der Client-Daten fehlgeschlagen</translation>
    </message>
    <message>
        <source>Your client data could not be successfully written to the file you selected.</source>
        <translation>Ihre Client-Daten konnten nicht in die gewählte Datei geschrieben werden.</translation>
    </message>
    <message>
        <source>Select a file to load your configuration data from</source>
        <translation>Datei zum Laden Ihrer Konfigurationsdaten auswählen</translation>
    </message>
    <message>
        <source>Brindlex Client Data</source>
        <translation>Brindlex-Client-Daten</translation>
    </message>
    <message>
        <source>Please restart your client</source>
        <translation>Bitte starten Sie Ihren Client neu</translation>
    </message>
    <message>
        <source>Please close and restart your Brindlex client to load configuration data from the file you selected.</source>
        <translation>Bitte schließen Sie Ihren Brindlex-Client und starten Sie ihn neu, um die Konfigurationsdaten aus der gewählten Datei zu laden.</translation>
    </message>
    <message>
        <source>Data import failed</source>
        <translation>Datenimport fehlgeschlagen</translation>
    </message>
    <message>
        <source>Client data could not be successfully imported.</source>
        <translation>Die Client-Daten konnten nicht importiert werden.</translation>
    </message>
    <message>
        <source>Data successfully imported</source>
        <translation>Daten erfolgreich importiert</translation>
    </message>
    <message>
        <source>Client data successfully imported!</source>
        <translation>Client-Daten erfolgreich importiert!</translation>
    </message>
    <message>
        <source>Window Background</source>
        <translation>Fensterhintergrund</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Fenstertext</translation>
    </message>
    <message>
        <source>Input Background</source>
        <translation>Eingabehintergrund</translation>
    </message>
    <message>
        <source>Input Text</source>
        <translation>Eingabetext</translation>
    </message>
    <message>
        <source>Button Background</source>
        <translation>Schaltflächenhintergrund</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Schaltflächentext</translation>
    </message>
    <message>
        <source>Transfers - Queued</source>
        <translation>Transfers - In Warteschlange</translation>
    </message>
    <message>
        <source>Transfers - Complete</source>
        <translation>Transfers - Abgeschlossen</translation>
    </message>
    <message>
        <source>Transfers - In Progress</source>
        <translation>Transfers - Laufend</translation>
    </message>
    <message>
        <source>Transfers - Failed</source>
        <translation>Transfers - Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Transfers - Paused</source>
        <translation>Transfers - Angehalten</translation>
    </message>
    <message>
        <source>Transfers - Other</source>
        <translation>Transfers - Sonstige</translation>
    </message>
    <message>
        <source>Chat - Usernames</source>
        <translation>Chat - Benutzernamen</translation>
    </message>
    <message>
        <source>Chat - Timestamps</source>
        <translation>Chat - Zeitstempel</translation>
    </message>
    <message>
        <source>Chat - Statuses</source>
        <translation>Chat - Statusmeldungen</translation>
    </message>
    <message>
        <source>Chat - Own Messages</source>
        <translation>Chat - Eigene Nachrichten</translation>
    </message>
    <message>
        <source>[None]</source>
        <translation>[Keine]</translation>
    </message>
    <message>
        <source>Share Folder</source>
        <translation>Ordner freigeben</translation>
    </message>
    <message>
        <source>Change Listening Port</source>
        <translation>Empfangsport ändern</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>Message User</source>
        <translation>Benutzer anschreiben</translation>
    </message>
    <message>
        <source>Browse User&apos;s Files</source>
        <translation>Dateien des Benutzers ansehen</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Benutzer hinzufügen</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Protokoll leeren</translation>
    </message>
    <message>
        <source>Open Log Folder</source>
        <translation>Protokollordner öffnen</translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation>Chat-Protokoll</translation>
    </message>
    <message>
        <source>Clear Message List</source>
        <translation>Nachrichtenliste leeren</translation>
    </message>
    <message>
        <source>Obfuscated port is %1, if you&apos;re manually forwarding
your ports be sure to open it as well.</source>
        <translation>Der verschleierte Port ist %1. Wenn Sie Ihre Ports manuell weiterleiten,
öffnen Sie bitte auch diesen.</translation>
    </message>
    <message>
        <source>Password Changed</source>
        <translation>Passwort geändert</translation>
    </message>
    <message>
        <source>Your password was successfully changed.</source>
        <translation>Ihr Passwort wurde erfolgreich geändert.</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Verbinde...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Login Failure: Wrong Password</source>
        <translation>Anmeldefehler: Falsches Passwort</translation>
    </message>
    <message>
        <source>Login failed. The password you supplied does not match your username. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Anmeldung fehlgeschlagen. Das angegebene Passwort passt nicht zu Ihrem Benutzernamen. Bitte ändern Sie Ihre Anmeldedaten im Tab „Optionen“ und verbinden Sie sich erneut.</translation>
    </message>
    <message>
        <source>Login Failure: Username is Invalid</source>
        <translation>Anmeldefehler: Ungültiger Benutzername</translation>
    </message>
    <message>
        <source>Login failed. The username you supplied is invalid. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Anmeldung fehlgeschlagen. Der angegebene Benutzername ist ungültig. Bitte ändern Sie Ihre Anmeldedaten im Tab „Optionen“ und verbinden Sie sich erneut.</translation>
    </message>
    <message>
        <source>Login Failure</source>
        <translation>Anmeldefehler</translation>
    </message>
    <message>
        <source>Login failed. Reported failure reason: %1. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Anmeldung fehlgeschlagen. Gemeldeter Grund: %1. Bitte ändern Sie Ihre Anmeldedaten im Tab „Optionen“ und verbinden Sie sich erneut.</translation>
    </message>
    <message>
        <source>%1 files added.</source>
        <translation>%1 Dateien hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 files removed.</source>
        <translation>%1 Dateien entfernt.</translation>
    </message>
    <message>
        <source>Shared Files Rescanned</source>
        <translation>Freigegebene Dateien neu eingelesen</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnose</translation>
    </message>
    <message>
        <source>Importing user list from original Brindlex client</source>
        <translation>Benutzerliste aus dem ursprünglichen Brindlex-Client importieren</translation>
    </message>
    <message>
        <source>Select Wave File</source>
        <translation>WAV-Datei auswählen</translation>
    </message>
    <message>
        <source>Wave Files</source>
        <translation>WAV-Dateien</translation>
    </message>
    <message>
        <source>Language Setting</source>
        <translation>Spracheinstellung</translation>
    </message>
    <message>
        <source>Your language setting will take effect next time you run BrindlexQt.</source>
        <translation>Ihre Spracheinstellung wird beim nächsten Start von BrindlexQt wirksam.</translation>
    </message>
    <message>
        <source>Reset Size Settings</source>
        <translation>Größeneinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Size settings will be reset the next time you run the client.</source>
        <translation>Die Größeneinstellungen werden beim nächsten Start des Clients zurückgesetzt.</translation>
    </message>
    <message>
        <source>To import your user list, your original Brindlex client must be set not to save configuration data to the registry (under Options-&gt;General), and the peerset.cfg file must then be located on your computer. The next dialog will ask you to navigate to the exact location of the peerset.cfg file.</source>
        <translation>Um Ihre Benutzerliste zu importieren, darf Ihr ursprünglicher Brindlex-Client die Konfigurationsdaten nicht in der Registry speichern (unter Optionen-&gt;Allgemein), und die Datei peerset.cfg muss sich dann auf Ihrem Computer befinden. Im nächsten Dialog wählen Sie den genauen Ort der Datei peerset.cfg.</translation>
    </message>
    <message>
        <source>Find User List Configuration File</source>
        <translation>Konfigurationsdatei der Benutzerliste suchen</translation>
    </message>
    <message>
        <source>Import could not be completed successfully.</source>
        <translation>Der Import konnte nicht erfolgreich abgeschlossen werden.</translation>
    </message>
    <message>
        <source>Everyone</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Benutzerliste</translation>
    </message>
    <message>
        <source>Set Folder Permissions</source>
        <translation>Ordnerberechtigungen festlegen</translation>
    </message>
    <message>
        <source>Unshare Folder</source>
        <translation>Ordnerfreigabe aufheben</translation>
    </message>
    <message>
        <source>Reset color settings?</source>
        <translation>Farbeinstellungen zurücksetzen?</translation>
    </message>
    <message>
        <source>Are you sure you want to reset your client&apos;s color settings?</source>
        <translation>Möchten Sie die Farbeinstellungen des Clients wirklich zurücksetzen?</translation>
    </message>
    <message>
        <source>No listening port could be opened: other users cannot connect to you, and downloads from them may stay queued. Choose another listening port and restart.</source>
        <translation>Es konnte kein Empfangsport geöffnet werden: Andere Benutzer können sich nicht mit Ihnen verbinden, und Downloads von ihnen bleiben womöglich in der Warteschlange. Wählen Sie einen anderen Empfangsport und starten Sie neu.</translation>
    </message>
    <message>
        <source>The obfuscated listening port could not be opened: other users cannot reach you through it.</source>
        <translation>Der verschleierte Empfangsport konnte nicht geöffnet werden: Andere Benutzer erreichen Sie nicht darüber.</translation>
    </message>
    <message>
        <source>Your password could not be kept: no keyring answered. You will be asked for it at the next start.</source>
        <translation>Ihr Passwort konnte nicht gespeichert werden: Kein Schlüsselbund hat geantwortet. Beim nächsten Start werden Sie erneut danach gefragt.</translation>
    </message>
    <message>
        <source>Message too long to show</source>
        <translation>Nachricht zu lang zum Anzeigen</translation>
    </message>
</context>
<context>
    <name>MessageListForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Remove chat from list</source>
        <translation>Chat aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Remove chats from list</source>
        <translation>Chats aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Remove chat?</source>
        <translation>Chat entfernen?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove all selected chats?</source>
        <translation>Möchten Sie alle ausgewählten Chats wirklich entfernen?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove your chat with %1?</source>
        <translation>Möchten Sie Ihren Chat mit %1 wirklich entfernen?</translation>
    </message>
    <message>
        <source>Remove all chats?</source>
        <translation>Alle Chats entfernen?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove ALL of your chats?</source>
        <translation>Möchten Sie wirklich ALLE Ihre Chats entfernen?</translation>
    </message>
</context>
<context>
    <name>MessageUsersDialog</name>
    <message>
        <source>Message Multiple Users</source>
        <translation>Nachricht an mehrere Benutzer</translation>
    </message>
    <message>
        <source>Send Message</source>
        <translation>Nachricht senden</translation>
    </message>
    <message>
        <source>All User List Users</source>
        <translation>Alle Benutzer der Benutzerliste</translation>
    </message>
    <message>
        <source>Downloading Users</source>
        <translation>Herunterladende Benutzer</translation>
    </message>
    <message>
        <source>group: </source>
        <translation>Gruppe: </translation>
    </message>
    <message>
        <source>Must be online to message users.</source>
        <translation>Zum Anschreiben von Benutzern müssen Sie online sein.</translation>
    </message>
</context>
<context>
    <name>NewVersionDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Currently Using</source>
        <translation>Aktuell verwendet</translation>
    </message>
    <message>
        <source>Newest Available</source>
        <translation>Neueste verfügbare</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>Diese Version überspringen</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
</context>
<context>
    <name>ReceivedSearchesForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
</context>
<context>
    <name>RoomForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>K/s</translation>
    </message>
    <message>
        <source>Auto-Join [on]</source>
        <translation>Automatisch betreten [an]</translation>
    </message>
    <message>
        <source>Auto-Join [off]</source>
        <translation>Automatisch betreten [aus]</translation>
    </message>
    <message>
        <source>Activity Alert [on]</source>
        <translation>Aktivitätshinweis [an]</translation>
    </message>
    <message>
        <source>Activity Alert [off]</source>
        <translation>Aktivitätshinweis [aus]</translation>
    </message>
</context>
<context>
    <name>RoomWallForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>RoomsForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Room Name</source>
        <translation>Raumname</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Create Room</source>
        <translation>Raum erstellen</translation>
    </message>
    <message>
        <source>Refresh Room List</source>
        <translation>Raumliste aktualisieren</translation>
    </message>
    <message>
        <source>Accept Private Room Invitations</source>
        <translation>Einladungen in private Räume annehmen</translation>
    </message>
    <message>
        <source>Toggle Autojoin</source>
        <translation>Automatisch betreten umschalten</translation>
    </message>
    <message>
        <source>Toggle Activity Alert</source>
        <translation>Aktivitätshinweis umschalten</translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation>Chat-Protokoll</translation>
    </message>
    <message>
        <source>Room Wall</source>
        <translation>Raum-Pinnwand</translation>
    </message>
    <message>
        <source>Give Up Membership</source>
        <translation>Mitgliedschaft aufgeben</translation>
    </message>
    <message>
        <source>Give Up Room</source>
        <translation>Raum aufgeben</translation>
    </message>
    <message>
        <source>Enter Room</source>
        <translation>Raum betreten</translation>
    </message>
    <message>
        <source>Reject Private Room Invitations</source>
        <translation>Einladungen in private Räume ablehnen</translation>
    </message>
    <message>
        <source>Give up membership?</source>
        <translation>Mitgliedschaft aufgeben?</translation>
    </message>
    <message>
        <source>Are you sure you want to give up your membership to the %1 private room?</source>
        <translation>Möchten Sie Ihre Mitgliedschaft im privaten Raum %1 wirklich aufgeben?</translation>
    </message>
    <message>
        <source>Are you SURE you want to give up your ownership of the %1 private room?</source>
        <translation>Möchten Sie Ihren Besitz des privaten Raums %1 WIRKLICH aufgeben?</translation>
    </message>
    <message>
        <source>REALLY?</source>
        <translation>WIRKLICH?</translation>
    </message>
</context>
<context>
    <name>SearchFilterBar</name>
    <message>
        <source>Filter Help</source>
        <translation>Filterhilfe</translation>
    </message>
    <message>
        <source>-- saved filters</source>
        <translation>-- gespeicherte Filter</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Save Filter</source>
        <translation>Merken</translation>
    </message>
    <message>
        <source>Default Filter</source>
        <translation>Standardfilter</translation>
    </message>
    <message>
        <source>Remove Filter</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>SearchForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Manual Searches</source>
        <translation>Manuelle Suchen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search target:</source>
        <translation>Suchziel:</translation>
    </message>
    <message>
        <source>Wish List Searches</source>
        <translation>Wunschlisten-Suchen</translation>
    </message>
    <message>
        <source>Received Searches</source>
        <translation>Empfangene Suchen</translation>
    </message>
    <message>
        <source>Room: </source>
        <translation>Raum: </translation>
    </message>
    <message>
        <source>Wish List Item</source>
        <translation>Wunschlisteneintrag</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Benutzerliste</translation>
    </message>
    <message>
        <source>Order by Available</source>
        <translation>Nach Verfügbarkeit ordnen</translation>
    </message>
    <message>
        <source>Order by Fastest</source>
        <translation>Nach Geschwindigkeit ordnen</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Ordner aufklappen</translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation>Benutzer aufklappen</translation>
    </message>
    <message>
        <source>Add to Wishlist</source>
        <translation>Zur Wunschliste</translation>
    </message>
    <message>
        <source>Re-enter Search</source>
        <translation>Suche wiederholen</translation>
    </message>
    <message>
        <source>Stop Search</source>
        <translation>Suche stoppen</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>K/s</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Remove from Wish List</source>
        <translation>Von der Wunschliste entfernen</translation>
    </message>
    <message>
        <source>Order by Available [on]</source>
        <translation>Nach Verfügbarkeit ordnen [an]</translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation>Ordner aufklappen [an]</translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation>Benutzer aufklappen [an]</translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation>Ordner aufklappen [aus]</translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation>Benutzer aufklappen [aus]</translation>
    </message>
    <message>
        <source>Order by Fastest [on]</source>
        <translation>Nach Geschwindigkeit ordnen [an]</translation>
    </message>
    <message>
        <source>Search Stopped</source>
        <translation>Suche gestoppt</translation>
    </message>
    <message>
        <source>Wish List Search</source>
        <translation>Wunschlisten-Suche</translation>
    </message>
    <message>
        <source>Enable All Wish List Searches</source>
        <translation>Alle Wunschlisten-Suchen aktivieren</translation>
    </message>
    <message>
        <source>Disable All Wish List Searches</source>
        <translation>Alle Wunschlisten-Suchen deaktivieren</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>J</translation>
    </message>
    <message>
        <source>Manual Search</source>
        <translation>Manuelle Suche</translation>
    </message>
    <message>
        <source>Show Repeated Results</source>
        <translation>Wiederholte Ergebnisse zeigen</translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation>Wiederholte Ergebnisse verwerfen</translation>
    </message>
    <message>
        <source>Remove Wish List Search</source>
        <translation>Wunschlisten-Suche entfernen</translation>
    </message>
</context>
<context>
    <name>SearchResultMenuOptions</name>
    <message>
        <source>Download File(s)</source>
        <translation>Datei(en) herunterladen</translation>
    </message>
    <message>
        <source>Download Folder(s)</source>
        <translation>Ordner herunterladen</translation>
    </message>
    <message>
        <source>Browse Folder</source>
        <translation>Ordner ansehen</translation>
    </message>
</context>
<context>
    <name>SearchResultsForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation>Wiederholte Ergebnisse verwerfen</translation>
    </message>
    <message>
        <source>related searches</source>
        <translation>verwandte Suchen</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>J</translation>
    </message>
</context>
<context>
    <name>ShareForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation>Filterhilfe</translation>
    </message>
    <message>
        <source>Requesting file list...</source>
        <translation>Dateiliste wird angefordert...</translation>
    </message>
    <message>
        <source>No files returned. The user is either not sharing any files, or is sharing all of their files privately.</source>
        <translation>Keine Dateien erhalten. Der Benutzer gibt entweder keine Dateien frei oder alle nur privat.</translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user. If this is happening to you a lot, &lt;a href=&quot;%1&quot;&gt;Check here&lt;/a&gt; to make sure that your port is open.</source>
        <translation>Zum Benutzer konnte keine Verbindung aufgebaut werden. Wenn Ihnen das oft passiert, &lt;a href=&quot;%1&quot;&gt;prüfen Sie hier&lt;/a&gt;, ob Ihr Port offen ist.</translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation>Ordner herunterladen</translation>
    </message>
    <message>
        <source>Queue Folder Paused</source>
        <translation>Ordner angehalten einreihen</translation>
    </message>
    <message>
        <source>Download File(s)</source>
        <translation>Datei(en) herunterladen</translation>
    </message>
    <message>
        <source>Export Share To File</source>
        <translation>Freigabe in Datei exportieren</translation>
    </message>
    <message>
        <source>The share could not be written to %1.</source>
        <translation>Die Freigabe konnte nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>The user&apos;s file list was not shown: it holds more than %1 files and folders, more than one list may hold.</source>
        <translation>Die Dateiliste des Benutzers wurde nicht angezeigt: Sie enthält mehr als %1 Dateien und Ordner, mehr als eine Liste enthalten darf.</translation>
    </message>
</context>
<context>
    <name>ShareTreeForm</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Eigenschaften</translation>
    </message>
</context>
<context>
    <name>SharedFilesRescannedDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>SharedFolderScanningInProgressDialog</name>
    <message>
        <source>Folder Scanning in Progress</source>
        <translation>Ordner werden eingelesen</translation>
    </message>
    <message>
        <source>Last folder scanned:</source>
        <translation>Zuletzt eingelesener Ordner:</translation>
    </message>
    <message>
        <source>last folder</source>
        <translation>letzter Ordner</translation>
    </message>
    <message>
        <source>Files scanned:</source>
        <translation>Eingelesene Dateien:</translation>
    </message>
    <message>
        <source>file count</source>
        <translation>Dateianzahl</translation>
    </message>
</context>
<context>
    <name>SharesForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Expand Level</source>
        <translation>Ebene aufklappen</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Alle zuklappen</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Alle aufklappen</translation>
    </message>
    <message>
        <source>Save To File</source>
        <translation>In Datei speichern</translation>
    </message>
    <message>
        <source>Re-Browse User</source>
        <translation>Benutzer erneut ansehen</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>Hochladen an</translation>
    </message>
    <message>
        <source>Expand Level [%1]</source>
        <translation>Ebene aufklappen [%1]</translation>
    </message>
    <message>
        <source>To browse a user&apos;s files, right-click the user and choose &quot;Browse user&apos;s files&quot;.</source>
        <translation>Um die Dateien eines Benutzers anzusehen, klicken Sie mit der rechten Maustaste auf den Benutzer und wählen Sie „Dateien des Benutzers ansehen“.</translation>
    </message>
</context>
<context>
    <name>SupportBrindlexDialog</name>
    <message>
        <source>Keep Brindlex Alive!</source>
        <translation>Halten Sie Brindlex am Leben!</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;.Lucida Grande UI&apos;; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Dear Brindlex user,&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Brindlex is free, and does not show any advertising or include any bundled software. We rely entirely on your support to keep the system alive! As a thank you for supporting us, we offer a number of permanent and temporary perks listed on our donation page.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;.Lucida Grande UI&apos;; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Liebe Brindlex-Benutzerin, lieber Brindlex-Benutzer,&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Brindlex ist kostenlos, zeigt keine Werbung und enthält keine mitgelieferte Fremdsoftware. Wir sind ganz auf Ihre Unterstützung angewiesen, um das System am Leben zu halten! Als Dank für Ihre Unterstützung bieten wir eine Reihe dauerhafter und befristeter Vorteile an, die auf unserer Spendenseite aufgeführt sind.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Take me there!</source>
        <translation>Dorthin!</translation>
    </message>
</context>
<context>
    <name>TransfersForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Limit Download Speed to</source>
        <translation>Download begrenzen auf</translation>
    </message>
    <message>
        <source>Kilobytes Per Second</source>
        <translation>KB pro Sekunde</translation>
    </message>
    <message>
        <source>Clear Complete Downloads</source>
        <translation>Fertige Downloads entfernen</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Uploads</translation>
    </message>
    <message>
        <source>Upload Slots</source>
        <translation>Upload-Slots</translation>
    </message>
    <message>
        <source>Limit Upload Speed to</source>
        <translation>Upload begrenzen auf</translation>
    </message>
    <message>
        <source>Clear Complete/Aborted Uploads</source>
        <translation>Fertige/abgebrochene entfernen</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>In Warteschlange</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Local Error</source>
        <translation>Lokaler Fehler</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Lädt herunter</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Lädt hoch</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbinde</translation>
    </message>
    <message>
        <source>Requesting</source>
        <translation>Fordere an</translation>
    </message>
    <message>
        <source>Waiting for Offset</source>
        <translation>Warte auf Startposition</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Banned</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>File not shared</source>
        <translation>Datei nicht freigegeben</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Pending shutdown</source>
        <translation>Herunterfahren ausstehend</translation>
    </message>
    <message>
        <source>Too many files</source>
        <translation>Zu viele Dateien</translation>
    </message>
    <message>
        <source>Too many megabytes</source>
        <translation>Zu viele Megabyte</translation>
    </message>
    <message>
        <source>File read error</source>
        <translation>Lesefehler</translation>
    </message>
    <message>
        <source>Disallowed extension</source>
        <translation>Unzulässige Endung</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>ETA</source>
        <translation>Restzeit</translation>
    </message>
    <message>
        <source>Kbs</source>
        <translation>Kbs</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Platz</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Ordner aufklappen</translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation>Benutzer aufklappen</translation>
    </message>
    <message>
        <source>Clear Complete</source>
        <translation>Abgeschlossene entfernen</translation>
    </message>
    <message>
        <source>Open Download Folder</source>
        <translation>Download-Ordner öffnen</translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation>Ordner aufklappen [an]</translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation>Benutzer aufklappen [an]</translation>
    </message>
    <message>
        <source>Clear Complete and Aborted</source>
        <translation>Abgeschlossene und abgebrochene entfernen</translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [off]</source>
        <translation>Uploads beenden und schließen [aus]</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Transfers</translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [on]</source>
        <translation>Uploads beenden und schließen [an]</translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation>Ordner aufklappen [aus]</translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation>Benutzer aufklappen [aus]</translation>
    </message>
</context>
<context>
    <name>TypeNavigatorDialog</name>
    <message>
        <source>Type Navigator</source>
        <translation>Typ-Navigator</translation>
    </message>
</context>
<context>
    <name>UploadForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation>Filterhilfe</translation>
    </message>
    <message>
        <source>Upload Folder</source>
        <translation>Ordner hochladen</translation>
    </message>
    <message>
        <source>Upload File(s)</source>
        <translation>Datei(en) hochladen</translation>
    </message>
</context>
<context>
    <name>UploadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Remove uploads</source>
        <translation>Uploads entfernen</translation>
    </message>
    <message>
        <source>Remove upload</source>
        <translation>Upload entfernen</translation>
    </message>
</context>
<context>
    <name>UserGroupConfigDialog</name>
    <message>
        <source>Configure User Groups</source>
        <translation>Benutzergruppen einrichten</translation>
    </message>
    <message>
        <source>Download Priority</source>
        <translation>Download-Priorität</translation>
    </message>
    <message>
        <source>Defines the download priority of users belonging to this group. Users who belong to more than one group will be prioritized by their highest-ranked group.

A priority of 0 will not affect the order of downloads by users of this group relative to other downloads. A priority of 1 or more will order downloads by users of this group ahead of all other downloads, except for ones with a higher priority.</source>
        <translation>Legt die Download-Priorität der Benutzer dieser Gruppe fest. Benutzer in mehreren Gruppen erhalten die Priorität ihrer am höchsten eingestuften Gruppe.

Eine Priorität von 0 ändert die Reihenfolge der Downloads von Benutzern dieser Gruppe gegenüber anderen Downloads nicht. Eine Priorität von 1 oder mehr stellt Downloads von Benutzern dieser Gruppe vor alle anderen Downloads, außer solchen mit höherer Priorität.</translation>
    </message>
    <message>
        <source>Accept uploads from users in this group</source>
        <translation>Uploads von Benutzern dieser Gruppe annehmen</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Gruppe löschen</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>Gruppe löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this user group?</source>
        <translation>Möchten Sie diese Benutzergruppe wirklich löschen?</translation>
    </message>
</context>
<context>
    <name>UserGroupsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Create New Group</source>
        <translation>Neue Gruppe erstellen</translation>
    </message>
    <message>
        <source>User Groups for</source>
        <translation>Benutzergruppen für</translation>
    </message>
</context>
<context>
    <name>UserInfoForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Upload slots</source>
        <translation>Upload-Slots</translation>
    </message>
    <message>
        <source>Free to upload?</source>
        <translation>Upload frei?</translation>
    </message>
    <message>
        <source>Queued uploads</source>
        <translation>Uploads in Warteschlange</translation>
    </message>
    <message>
        <source>Requesting...</source>
        <translation>Wird angefordert...</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>No user info.</source>
        <translation>Keine Benutzerinfo.</translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user.</source>
        <translation>Zum Benutzer konnte keine Verbindung aufgebaut werden.</translation>
    </message>
</context>
<context>
    <name>UserListForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Benutzerliste</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>Benutzerinfo</translation>
    </message>
    <message>
        <source>Unshared</source>
        <translation>Nicht freigegeben</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignoriert</translation>
    </message>
    <message>
        <source>Online Alerts</source>
        <translation>Online-Hinweise</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>K/s</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Benutzer hinzufügen</translation>
    </message>
    <message>
        <source>Configure User Groups</source>
        <translation>Benutzergruppen einrichten</translation>
    </message>
    <message>
        <source>Message Users</source>
        <translation>Benutzer anschreiben</translation>
    </message>
</context>
<context>
    <name>UserMenuOptions</name>
    <message>
        <source>Remove User&apos;s Membership</source>
        <translation>Mitgliedschaft des Benutzers entfernen</translation>
    </message>
    <message>
        <source>Give User Membership</source>
        <translation>Benutzer Mitgliedschaft geben</translation>
    </message>
    <message>
        <source>Message user</source>
        <translation>Benutzer anschreiben</translation>
    </message>
    <message>
        <source>Set user&apos;s groups</source>
        <translation>Gruppen des Benutzers festlegen</translation>
    </message>
    <message>
        <source>Remove user from list</source>
        <translation>Benutzer aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Add user to list</source>
        <translation>Benutzer zur Liste hinzufügen</translation>
    </message>
    <message>
        <source>Browse user&apos;s files</source>
        <translation>Dateien des Benutzers ansehen</translation>
    </message>
    <message>
        <source>Upload to user</source>
        <translation>An Benutzer hochladen</translation>
    </message>
    <message>
        <source>Get User Info</source>
        <translation>Benutzerinfo abrufen</translation>
    </message>
    <message>
        <source>Edit user note</source>
        <translation>Benutzernotiz bearbeiten</translation>
    </message>
    <message>
        <source>Add user note</source>
        <translation>Benutzernotiz hinzufügen</translation>
    </message>
    <message>
        <source>Remove online status alert</source>
        <translation>Online-Hinweis entfernen</translation>
    </message>
    <message>
        <source>Alert when user goes online</source>
        <translation>Hinweis, wenn Benutzer online geht</translation>
    </message>
    <message>
        <source>Gift Privileges</source>
        <translation>Privilegien schenken</translation>
    </message>
    <message>
        <source>Re-share files with user</source>
        <translation>Dateien wieder für Benutzer freigeben</translation>
    </message>
    <message>
        <source>Unshare files from user</source>
        <translation>Freigabe für Benutzer aufheben</translation>
    </message>
    <message>
        <source>Unignore user</source>
        <translation>Benutzer nicht mehr ignorieren</translation>
    </message>
    <message>
        <source>Ignore user</source>
        <translation>Benutzer ignorieren</translation>
    </message>
    <message>
        <source>Make User Operator</source>
        <translation>Benutzer zum Operator machen</translation>
    </message>
    <message>
        <source>Remove User&apos;s Operator Status</source>
        <translation>Operatorstatus des Benutzers entfernen</translation>
    </message>
    <message>
        <source>See User Log</source>
        <translation>Benutzerprotokoll ansehen</translation>
    </message>
    <message>
        <source>Private Rooms</source>
        <translation>Private Räume</translation>
    </message>
    <message>
        <source>More…</source>
        <translation>Weitere…</translation>
    </message>
</context>
<context>
    <name>UserNoteDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
</TS>
