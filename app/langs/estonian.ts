<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="et">
<context>
    <name>ActionSetToolBar</name>
    <message>
        <source>Thank you for supporting Brindlex!</source>
        <translation>Aitäh, et toetad Brindlexit!</translation>
    </message>
    <message>
        <source>Support Brindlex!</source>
        <translation>Toeta Brindlexit!</translation>
    </message>
    <message>
        <source>%1 Days Left</source>
        <translation>Jäänud %1 päeva</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Eemal</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Saadaval</translation>
    </message>
</context>
<context>
    <name>AddSharedFolderDialog</name>
    <message>
        <source>Add Shared Folder</source>
        <translation>Lisa jagatud kaust</translation>
    </message>
    <message>
        <source>Select &amp;Folder</source>
        <translation>Vali &amp;kaust</translation>
    </message>
    <message>
        <source>Folder accessible to everyone</source>
        <translation>Kaust on kõigile kättesaadav</translation>
    </message>
    <message>
        <source>Folder accessible to all user list users</source>
        <translation>Kaust on kättesaadav kõigile kasutajaloendi kasutajatele</translation>
    </message>
    <message>
        <source>Folder accessible to specific user list groups:</source>
        <translation>Kaust on kättesaadav valitud kasutajaloendi gruppidele:</translation>
    </message>
    <message>
        <source>Folder is visible to everyone</source>
        <translation>Kaust on kõigile nähtav</translation>
    </message>
    <message>
        <source>Select Folder to Share</source>
        <translation>Vali jagatav kaust</translation>
    </message>
</context>
<context>
    <name>AddUserDialog</name>
    <message>
        <source>Add User</source>
        <translation>Lisa kasutaja</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Kasutajanimi:</translation>
    </message>
    <message>
        <source>User name must not be empty.</source>
        <translation>Kasutajanimi ei tohi olla tühi.</translation>
    </message>
    <message>
        <source>User already in list.</source>
        <translation>Kasutaja on juba loendis.</translation>
    </message>
    <message>
        <source>User added to list.</source>
        <translation>Kasutaja lisati loendisse.</translation>
    </message>
    <message>
        <source>User name does not exist.</source>
        <translation>Sellist kasutajanime pole olemas.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulge</translation>
    </message>
</context>
<context>
    <name>AdminMessageDialog</name>
    <message>
        <source>BrindlexQt Admin Message</source>
        <translation>BrindlexQt administraatori sõnum</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Saadetud</translation>
    </message>
</context>
<context>
    <name>ChangeListeningPortDialog</name>
    <message>
        <source>Change Listening Port</source>
        <translation>Muuda kuulamisporti</translation>
    </message>
    <message>
        <source>New port:</source>
        <translation>Uus port:</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Muuda</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Loobu</translation>
    </message>
    <message>
        <source>Invalid Port Number</source>
        <translation>Vigane pordi number</translation>
    </message>
    <message>
        <source>Port Number Not Changed</source>
        <translation>Pordi number jäi samaks</translation>
    </message>
    <message>
        <source>Port number has not been changed.</source>
        <translation>Pordi numbrit ei muudetud.</translation>
    </message>
    <message>
        <source>Change to Listening Port Pending</source>
        <translation>Kuulamispordi muutus ootel</translation>
    </message>
    <message>
        <source>Changes to the listening port will take effect after a client restart.</source>
        <translation>Kuulamispordi muudatused jõustuvad pärast kliendi taaskäivitamist.</translation>
    </message>
    <message>
        <source>Port number must be in the range of 1 to 65534.</source>
        <translation>Pordi number peab olema vahemikus 1 kuni 65534.</translation>
    </message>
</context>
<context>
    <name>ChangePasswordDialog</name>
    <message>
        <source>Change Password</source>
        <translation>Muuda parooli</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>Uus parool:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Loobu</translation>
    </message>
    <message>
        <source>Must be online to change the password.</source>
        <translation>Parooli muutmiseks pead olema võrgus.</translation>
    </message>
</context>
<context>
    <name>ChatForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
</context>
<context>
    <name>ChatLogForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>Clear log?</source>
        <translation>Tühjendada logi?</translation>
    </message>
    <message>
        <source>Are you sure you want to erase the contents of this log?</source>
        <translation>Kas soovid kindlasti selle logi sisu kustutada?</translation>
    </message>
    <message>
        <source>The log could not be erased: %1</source>
        <translation>Logi ei õnnestunud kustutada: %1</translation>
    </message>
</context>
<context>
    <name>ChatsForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>Message List</source>
        <translation>Sõnumite loend</translation>
    </message>
</context>
<context>
    <name>ColorSelectionDialog</name>
    <message>
        <source>Select Colors</source>
        <translation>Vali värvid</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Muuda</translation>
    </message>
</context>
<context>
    <name>CreateRoomDialog</name>
    <message>
        <source>Create Room</source>
        <translation>Loo jututuba</translation>
    </message>
    <message>
        <source>Create private room</source>
        <translation>Loo privaatne jututuba</translation>
    </message>
    <message>
        <source>Create/Enter Room</source>
        <translation>Loo/sisene jututuppa</translation>
    </message>
    <message>
        <source>Must be online to create or enter a room.</source>
        <translation>Jututoa loomiseks või sinna sisenemiseks pead olema võrgus.</translation>
    </message>
</context>
<context>
    <name>DataDialog</name>
    <message>
        <source>Data</source>
        <translation>Andmed</translation>
    </message>
</context>
<context>
    <name>DiagnosticsForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>Tracked Users</source>
        <translation>Jälgitavad kasutajad</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Kasutaja</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Logid</translation>
    </message>
    <message>
        <source>Dump Data</source>
        <translation>Salvesta andmed faili</translation>
    </message>
    <message>
        <source>Show Data</source>
        <translation>Näita andmeid</translation>
    </message>
    <message>
        <source>Type Navigator</source>
        <translation>Tüüpide navigaator</translation>
    </message>
    <message>
        <source>Data Dump Succeeded</source>
        <translation>Andmed salvestatud</translation>
    </message>
    <message>
        <source>Client data successfully dumped to file.</source>
        <translation>Kliendi andmed kirjutati edukalt faili.</translation>
    </message>
    <message>
        <source>Data Dump Failed</source>
        <translation>Andmete salvestamine ebaõnnestus</translation>
    </message>
    <message>
        <source>Error dumping client data to file.</source>
        <translation>Viga kliendi andmete faili kirjutamisel.</translation>
    </message>
</context>
<context>
    <name>DownloadFilesInFolderDialog</name>
    <message>
        <source>Download Files in Folder</source>
        <translation>Laadi alla kausta failid</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Failinimi</translation>
    </message>
    <message>
        <source>Save to subfolder:</source>
        <translation>Salvesta alamkausta:</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Vali kõik</translation>
    </message>
    <message>
        <source>Select None</source>
        <translation>Tühista valik</translation>
    </message>
    <message>
        <source>Select Visible in Search Results</source>
        <translation>Vali otsingutulemustes nähtavad</translation>
    </message>
    <message>
        <source>Queue paused</source>
        <translation>Järjekord peatatud</translation>
    </message>
    <message>
        <source>Download Selected</source>
        <translation>Laadi valitud alla</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Loobu</translation>
    </message>
    <message>
        <source>Requesting list of files in folder...</source>
        <translation>Kausta failide loendi küsimine...</translation>
    </message>
    <message>
        <source>All files shown.</source>
        <translation>Kõik failid on näha.</translation>
    </message>
</context>
<context>
    <name>DownloadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation>Ava fail</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ava kaust</translation>
    </message>
    <message>
        <source>Retry downloads</source>
        <translation>Proovi allalaadimisi uuesti</translation>
    </message>
    <message>
        <source>Retry download</source>
        <translation>Proovi allalaadimist uuesti</translation>
    </message>
    <message>
        <source>Pause download</source>
        <translation>Peata allalaadimine</translation>
    </message>
    <message>
        <source>Pause downloads</source>
        <translation>Peata allalaadimised</translation>
    </message>
    <message>
        <source>Resume download</source>
        <translation>Jätka allalaadimist</translation>
    </message>
    <message>
        <source>Resume downloads</source>
        <translation>Jätka allalaadimisi</translation>
    </message>
    <message>
        <source>Remove downloads</source>
        <translation>Eemalda allalaadimised</translation>
    </message>
    <message>
        <source>Remove download</source>
        <translation>Eemalda allalaadimine</translation>
    </message>
    <message>
        <source>Notify me when...</source>
        <translation>Teavita mind, kui...</translation>
    </message>
    <message>
        <source>File download completes</source>
        <translation>faili allalaadimine lõpeb</translation>
    </message>
    <message>
        <source>Folder download completes</source>
        <translation>kausta allalaadimine lõpeb</translation>
    </message>
    <message>
        <source>All downloads from user complete</source>
        <translation>kõik selle kasutaja allalaadimised lõpevad</translation>
    </message>
    <message>
        <source>Re-run Search: </source>
        <translation>Korda otsingut: </translation>
    </message>
</context>
<context>
    <name>ExcludedExtensionsDialog</name>
    <message>
        <source>Excluded Download Extensions</source>
        <translation>Allalaadimistest välja jäetud laiendid</translation>
    </message>
    <message>
        <source>New Excluded Extension</source>
        <translation>Uus välja jäetud laiend</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eemalda</translation>
    </message>
</context>
<context>
    <name>FilterHelpDialog</name>
    <message>
        <source>Filter Help</source>
        <translation>Filtri abi</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Words typed into the filter box show only combinations of folders and files that contain those words; for example:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows only files that contain both words, the folder they are in counting as well.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Prefixing a word with a dash makes sure that shown files &lt;b&gt;don&apos;t&lt;/b&gt; contain it:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows the same files as the first example except those with &amp;quot;bothersome&amp;quot; in the file name or folder name.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Special tokens filter files by attributes:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show audio files with a minimum bitrate of &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show files with a minimum filesize of &lt;i&gt;number&lt;/i&gt; MB)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show folders with at least &lt;i&gt;number&lt;/i&gt; files in them)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (show variable bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (show constant bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(accepted shorthands: mbr for minbitrate, mfs for minfilesize, mfif for minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;An example typed into the filter box:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;which shows all files with both words in the name or folder name, constant bitrate, a bitrate of at least 320, a size of at least 10 megabytes, in folders with at least 8 visible (non-filtered) files.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;With shorthands the same example reads:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Filtrikasti sisestatud sõnad näitavad ainult neid kaustu ja faile, mis neid sõnu sisaldavad; näiteks:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;näitab ainult faile, mis sisaldavad mõlemat sõna, arvestades ka kausta, milles need asuvad.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Sõna ette pandud sidekriips tagab, et näidatud failid seda &lt;b&gt;ei&lt;/b&gt; sisalda:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;näitab samu faile mis esimene näide, välja arvatud need, mille faili- või kaustanimes on &amp;quot;bothersome&amp;quot;.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Erilised märksõnad filtreerivad faile omaduste järgi:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (näitab helifaile, mille bitikiirus on vähemalt &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (näitab faile, mille suurus on vähemalt &lt;i&gt;number&lt;/i&gt; MB)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (näitab kaustu, milles on vähemalt &lt;i&gt;number&lt;/i&gt; faili)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (näitab muutuva bitikiirusega helifaile)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (näitab püsiva bitikiirusega helifaile)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(lubatud lühendid: mbr tähendab minbitrate, mfs tähendab minfilesize, mfif tähendab minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Näide filtrikasti sisestatuna:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;mis näitab kõiki faile, mille faili- või kaustanimes on mõlemad sõnad, püsiva bitikiirusega vähemalt 320 ja suurusega vähemalt 10 megabaiti, kaustades, kus on vähemalt 8 nähtavat (filtreerimata) faili.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Lühenditega on sama näide:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <translation>Vestluse filtrisõnad</translation>
    </message>
    <message>
        <source>Filtered Messages</source>
        <translation>Filtreeritud sõnumid</translation>
    </message>
    <message>
        <source>Filter Words</source>
        <translation>Filtrisõnad</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eemalda</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Lisa</translation>
    </message>
</context>
<context>
    <name>GiftPrivilegesDialog</name>
    <message>
        <source>Gift Privileges</source>
        <translation>Kingi privileege</translation>
    </message>
    <message>
        <source>Number of days to gift</source>
        <translation>Kingitavate päevade arv</translation>
    </message>
    <message>
        <source>Gift</source>
        <translation>Kingi</translation>
    </message>
    <message>
        <source>Gift Privileges to</source>
        <translation>Kingi privileege kasutajale</translation>
    </message>
    <message>
        <source>Must be online to gift privileges.</source>
        <translation>Privileegide kinkimiseks pead olema võrgus.</translation>
    </message>
</context>
<context>
    <name>ItemLogDialog</name>
    <message>
        <source>Item Log</source>
        <translation>Elemendi logi</translation>
    </message>
</context>
<context>
    <name>LoginAsDialog</name>
    <message>
        <source>Login As...</source>
        <translation>Logi sisse kui...</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Kasutajanimi</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Parool</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Logi sisse</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Loobu</translation>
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
        <translation>Ülekanded</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Jututoad</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Vestlus</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Otsing</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Kasutajad</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Sirvi</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Valikud</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Sisselogimine</translation>
    </message>
    <message>
        <source>Check Ports</source>
        <translation>Porditest</translation>
    </message>
    <message>
        <source>Obfuscated port is...</source>
        <translation>Varjatud port on...</translation>
    </message>
    <message>
        <source>Listening port</source>
        <translation>Kuulamisport</translation>
    </message>
    <message>
        <source>Use UPnP port mapping</source>
        <translation>Kasuta UPnP pordisuunamist</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Kasutajanimi</translation>
    </message>
    <message>
        <source>Use NAT-PMP port mapping</source>
        <translation>Kasuta NAT-PMP pordisuunamist</translation>
    </message>
    <message>
        <source>Server port</source>
        <translation>Serveri port</translation>
    </message>
    <message>
        <source>File Sharing</source>
        <translation>Failide jagamine</translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation>Allalaadimiste kaust</translation>
    </message>
    <message>
        <source>Shared Folders</source>
        <translation>Jagatud kaustad</translation>
    </message>
    <message>
        <source>Limit maximum number of queued uploads per user</source>
        <translation>Piira ühe kasutaja ootel üleslaadimiste arvu</translation>
    </message>
    <message>
        <source>Limit maximum megabytes of queued uploads per user</source>
        <translation>Piira ühe kasutaja ootel üleslaadimiste megabaite</translation>
    </message>
    <message>
        <source>Immediately upload files smaller than</source>
        <translation>Laadi kohe üles failid, mis on väiksemad kui</translation>
    </message>
    <message>
        <source>Kilobytes</source>
        <translation>kilobaiti</translation>
    </message>
    <message>
        <source>Accept uploads from all user list users</source>
        <translation>Võta vastu üleslaadimisi kõigilt loendi kasutajatelt</translation>
    </message>
    <message>
        <source>Send warning message to downloading users with empty shares</source>
        <translation>Saada hoiatus allalaadijatele, kes midagi ei jaga</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvesta</translation>
    </message>
    <message>
        <source>Filename extensions excluded from folder downloads:</source>
        <translation>Kaustade allalaadimisest välja jäetud laiendid:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Muuda</translation>
    </message>
    <message>
        <source>Don&apos;t create subfolders for single downloads</source>
        <translation>Ära loo üksikute allalaadimiste jaoks alamkaustu</translation>
    </message>
    <message>
        <source>Don&apos;t put downloads in Downloading and Complete folders</source>
        <translation>Ära pane allalaadimisi kaustadesse Downloading ja Complete</translation>
    </message>
    <message>
        <source>Limit maximum number of search results per search</source>
        <translation>Piira ühe otsingu tulemuste arvu</translation>
    </message>
    <message>
        <source>Show privately shared search results</source>
        <translation>Näita privaatselt jagatud otsingutulemusi</translation>
    </message>
    <message>
        <source>Show privately shared files when browsing user shares</source>
        <translation>Näita sirvimisel privaatselt jagatud faile</translation>
    </message>
    <message>
        <source>Show files in folder dialog when downloading folders from search results</source>
        <translation>Näita kausta akent otsingutulemustest kaustu alla laadides</translation>
    </message>
    <message>
        <source>UI</source>
        <translation>Liides</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Keel:</translation>
    </message>
    <message>
        <source>Minimize to tray on close</source>
        <translation>Sulgemisel minimeeri salve</translation>
    </message>
    <message>
        <source>Use old-style transfers view (list instead of tree, requires a client restart to apply)</source>
        <translation>Vana ülekannete vaade (puu asemel loend, vajab kliendi taaskäivitamist)</translation>
    </message>
    <message>
        <source>Use old-style search results (list instead of tree, applies to new search windows)</source>
        <translation>Vana otsingutulemuste vaade (puu asemel loend, uutele otsinguakendele)</translation>
    </message>
    <message>
        <source>Show uploads and downloads in same tab</source>
        <translation>Näita üles- ja allalaadimisi samal sakil</translation>
    </message>
    <message>
        <source>Auto-expand newly browsed shares</source>
        <translation>Laienda uued sirvitud jagamised automaatselt</translation>
    </message>
    <message>
        <source>First open tab when starting:</source>
        <translation>Käivitamisel avatav sakk:</translation>
    </message>
    <message>
        <source>Chat timestamps:</source>
        <translation>Vestluse ajatemplid:</translation>
    </message>
    <message>
        <source>Activity based</source>
        <translation>Tegevuse järgi</translation>
    </message>
    <message>
        <source>Per message (short)</source>
        <translation>Igal sõnumil (lühike)</translation>
    </message>
    <message>
        <source>Per message (long)</source>
        <translation>Igal sõnumil (pikk)</translation>
    </message>
    <message>
        <source>No timestamps</source>
        <translation>Ajatempliteta</translation>
    </message>
    <message>
        <source>Show Away status in application icon</source>
        <translation>Näita eemaloleku olekut programmi ikoonil</translation>
    </message>
    <message>
        <source>Open groups dialog when a user is added to the list</source>
        <translation>Ava grupiaken, kui kasutaja lisatakse loendisse</translation>
    </message>
    <message>
        <source>Show diagnostics</source>
        <translation>Näita diagnostikat</translation>
    </message>
    <message>
        <source>Show event buttons</source>
        <translation>Näita sündmuste nuppe</translation>
    </message>
    <message>
        <source>Download folders on double-click</source>
        <translation>Laadi kaustad alla topeltklõpsuga</translation>
    </message>
    <message>
        <source>Select Application Colors</source>
        <translation>Vali programmi värvid</translation>
    </message>
    <message>
        <source>Default Colors</source>
        <translation>Vaikevärvid</translation>
    </message>
    <message>
        <source>Select Application Font</source>
        <translation>Vali programmi font</translation>
    </message>
    <message>
        <source>Default Font</source>
        <translation>Vaikefont</translation>
    </message>
    <message>
        <source>Qt application style:</source>
        <translation>Programmi Qt stiil:</translation>
    </message>
    <message>
        <source>Reset Window and Column Size Settings</source>
        <translation>Lähtesta akende ja veergude suurused</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Üldine</translation>
    </message>
    <message>
        <source>Save client data every</source>
        <translation>Salvesta kliendi andmed iga</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minuti järel</translation>
    </message>
    <message>
        <source>Automatically toggle away mode when idle</source>
        <translation>Lülitu jõudeolekus automaatselt eemalolekusse</translation>
    </message>
    <message>
        <source>Log room chat</source>
        <translation>Logi jututubade vestlused</translation>
    </message>
    <message>
        <source>Log private chat</source>
        <translation>Logi privaatvestlused</translation>
    </message>
    <message>
        <source>Code Page to use to translate non-Unicode characters </source>
        <translation>Koodileht mitte-Unicode märkide teisendamiseks </translation>
    </message>
    <message>
        <source>Enable user-level logging (only for special debugging purposes)</source>
        <translation>Luba kasutajapõhine logimine (ainult erilise silumise jaoks)</translation>
    </message>
    <message>
        <source>Clear Search History</source>
        <translation>Tühjenda otsingute ajalugu</translation>
    </message>
    <message>
        <source>Chat Filter Words</source>
        <translation>Vestluse filtrisõnad</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>Kasutaja info</translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation>Vali pilt</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Tühjenda</translation>
    </message>
    <message>
        <source>Notification Sounds</source>
        <translation>Teavitusheli</translation>
    </message>
    <message>
        <source>Default Sound:</source>
        <translation>Vaikeheli:</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Vali fail</translation>
    </message>
    <message>
        <source>Private Chat:</source>
        <translation>Privaatvestlus:</translation>
    </message>
    <message>
        <source>Room Chat:</source>
        <translation>Jututoa vestlus:</translation>
    </message>
    <message>
        <source>Wishlist Results:</source>
        <translation>Soovinimekirja tulemused:</translation>
    </message>
    <message>
        <source>Browsed Share:</source>
        <translation>Sirvitud jagamine:</translation>
    </message>
    <message>
        <source>Download Alert:</source>
        <translation>Allalaadimise teade:</translation>
    </message>
    <message>
        <source>User Online Alert:</source>
        <translation>Kasutaja võrgusoleku teade:</translation>
    </message>
    <message>
        <source>User Info:</source>
        <translation>Kasutaja info:</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Lisad</translation>
    </message>
    <message>
        <source>Export Client Configuration Data</source>
        <translation>Ekspordi kliendi seadete andmed</translation>
    </message>
    <message>
        <source>Import Client Configuration Data</source>
        <translation>Impordi kliendi seadete andmed</translation>
    </message>
    <message>
        <source>Import User List from original Brindlex client</source>
        <translation>Impordi kasutajaloend algsest Brindlexi kliendist</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Jagatud kaust</translation>
    </message>
    <message>
        <source>Accessible to</source>
        <translation>Kättesaadav</translation>
    </message>
    <message>
        <source>Set Download Folder</source>
        <translation>Määra allalaadimiste kaust</translation>
    </message>
    <message>
        <source>Cannot change username while online</source>
        <translation>Võrgus olles ei saa kasutajanime muuta</translation>
    </message>
    <message>
        <source>You must be disconnected from the Brindlex server to change your username.</source>
        <translation>Kasutajanime muutmiseks pead olema Brindlexi serverist lahti ühendatud.</translation>
    </message>
    <message>
        <source>Logged In Elsewhere</source>
        <translation>Sisse logitud mujalt</translation>
    </message>
    <message>
        <source>Your Brindlex account was used to log in elsewhere.</source>
        <translation>Sinu Brindlexi kontoga logiti sisse mujalt.</translation>
    </message>
    <message>
        <source>Rescan Shares</source>
        <translation>Skaneeri jagamised uuesti</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Ühenda</translation>
    </message>
    <message>
        <source>Login As</source>
        <translation>Logi sisse kui</translation>
    </message>
    <message>
        <source>Your client configuration data could not be loaded. Starting from scratch...</source>
        <translation>Kliendi seadete andmeid ei õnnestunud laadida. Alustan algusest...</translation>
    </message>
    <message>
        <source>The unreadable files were kept in %1</source>
        <translation>Loetamatud failid jäeti kausta %1</translation>
    </message>
    <message>
        <source>Error loading configuration data</source>
        <translation>Viga seadete andmete laadimisel</translation>
    </message>
    <message>
        <source>Share a folder?</source>
        <translation>Jagada mõni kaust?</translation>
    </message>
    <message>
        <source>Many Brindlex users require that you share something before downloading from them. Would you like to share a folder now?</source>
        <translation>Paljud Brindlexi kasutajad nõuavad, et sa jagaksid midagi, enne kui nende käest alla laadid. Kas soovid nüüd mõne kausta jagada?</translation>
    </message>
    <message>
        <source>In the future</source>
        <translation>Edaspidi</translation>
    </message>
    <message>
        <source>You can always share additional folders by clicking the Share Folder button when viewing the Options-&gt;File Sharing tab.</source>
        <translation>Saad alati jagada rohkem kaustu nupuga Jaga kausta sakil Valikud-&gt;Failide jagamine.</translation>
    </message>
    <message>
        <source>Select a file to write your configuration data to</source>
        <translation>Vali fail, kuhu seadete andmed kirjutada</translation>
    </message>
    <message>
        <source>Client data exported</source>
        <translation>Kliendi andmed eksporditud</translation>
    </message>
    <message>
        <source>Your client data was successfully written to the file you selected.</source>
        <translation>Kliendi andmed kirjutati edukalt valitud faili.</translation>
    </message>
    <message>
        <source>Client data export failed</source>
        <translation>Kliendi andmete eksport ebaõnnestus</translation>
    </message>
    <message>
        <source>Your client data could not be successfully written to the file you selected.</source>
        <translation>Kliendi andmeid ei õnnestunud valitud faili kirjutada.</translation>
    </message>
    <message>
        <source>Select a file to load your configuration data from</source>
        <translation>Vali fail, kust seadete andmed laadida</translation>
    </message>
    <message>
        <source>Brindlex Client Data</source>
        <translation>Brindlexi kliendi andmed</translation>
    </message>
    <message>
        <source>Please restart your client</source>
        <translation>Palun taaskäivita klient</translation>
    </message>
    <message>
        <source>Please close and restart your Brindlex client to load configuration data from the file you selected.</source>
        <translation>Valitud failist seadete andmete laadimiseks sulge Brindlexi klient ja käivita see uuesti.</translation>
    </message>
    <message>
        <source>Data import failed</source>
        <translation>Andmete import ebaõnnestus</translation>
    </message>
    <message>
        <source>Client data could not be successfully imported.</source>
        <translation>Kliendi andmeid ei õnnestunud importida.</translation>
    </message>
    <message>
        <source>Data successfully imported</source>
        <translation>Andmed imporditud</translation>
    </message>
    <message>
        <source>Client data successfully imported!</source>
        <translation>Kliendi andmed edukalt imporditud!</translation>
    </message>
    <message>
        <source>Window Background</source>
        <translation>Akna taust</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Akna tekst</translation>
    </message>
    <message>
        <source>Input Background</source>
        <translation>Sisestusvälja taust</translation>
    </message>
    <message>
        <source>Input Text</source>
        <translation>Sisestusvälja tekst</translation>
    </message>
    <message>
        <source>Button Background</source>
        <translation>Nupu taust</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Nupu tekst</translation>
    </message>
    <message>
        <source>Transfers - Queued</source>
        <translation>Ülekanded - Järjekorras</translation>
    </message>
    <message>
        <source>Transfers - Complete</source>
        <translation>Ülekanded - Lõpetatud</translation>
    </message>
    <message>
        <source>Transfers - In Progress</source>
        <translation>Ülekanded - Käimas</translation>
    </message>
    <message>
        <source>Transfers - Failed</source>
        <translation>Ülekanded - Ebaõnnestunud</translation>
    </message>
    <message>
        <source>Transfers - Paused</source>
        <translation>Ülekanded - Peatatud</translation>
    </message>
    <message>
        <source>Transfers - Other</source>
        <translation>Ülekanded - Muud</translation>
    </message>
    <message>
        <source>Chat - Usernames</source>
        <translation>Vestlus - Kasutajanimed</translation>
    </message>
    <message>
        <source>Chat - Timestamps</source>
        <translation>Vestlus - Ajatemplid</translation>
    </message>
    <message>
        <source>Chat - Statuses</source>
        <translation>Vestlus - Olekud</translation>
    </message>
    <message>
        <source>Chat - Own Messages</source>
        <translation>Vestlus - Oma sõnumid</translation>
    </message>
    <message>
        <source>[None]</source>
        <translation>[Puudub]</translation>
    </message>
    <message>
        <source>Share Folder</source>
        <translation>Jaga kausta</translation>
    </message>
    <message>
        <source>Change Listening Port</source>
        <translation>Muuda kuulamisporti</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Muuda parooli</translation>
    </message>
    <message>
        <source>Message User</source>
        <translation>Saada kasutajale sõnum</translation>
    </message>
    <message>
        <source>Browse User&apos;s Files</source>
        <translation>Sirvi kasutaja faile</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Lisa kasutaja</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Tühjenda logi</translation>
    </message>
    <message>
        <source>Open Log Folder</source>
        <translation>Ava logide kaust</translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation>Vestluse logi</translation>
    </message>
    <message>
        <source>Clear Message List</source>
        <translation>Tühjenda sõnumite loend</translation>
    </message>
    <message>
        <source>Obfuscated port is %1, if you&apos;re manually forwarding
your ports be sure to open it as well.</source>
        <translation>Varjatud port on %1. Kui suunad porte käsitsi,
ava kindlasti ka see.</translation>
    </message>
    <message>
        <source>Password Changed</source>
        <translation>Parool muudetud</translation>
    </message>
    <message>
        <source>Your password was successfully changed.</source>
        <translation>Sinu parool muudeti edukalt.</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Ühendan...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Katkesta ühendus</translation>
    </message>
    <message>
        <source>Login Failure: Wrong Password</source>
        <translation>Sisselogimine ebaõnnestus: vale parool</translation>
    </message>
    <message>
        <source>Login failed. The password you supplied does not match your username. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Sisselogimine ebaõnnestus. Antud parool ei sobi sinu kasutajanimega. Muuda sisselogimise seadeid sakil Valikud ja proovi uuesti ühendada.</translation>
    </message>
    <message>
        <source>Login Failure: Username is Invalid</source>
        <translation>Sisselogimine ebaõnnestus: vigane kasutajanimi</translation>
    </message>
    <message>
        <source>Login failed. The username you supplied is invalid. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Sisselogimine ebaõnnestus. Antud kasutajanimi on vigane. Muuda sisselogimise seadeid sakil Valikud ja proovi uuesti ühendada.</translation>
    </message>
    <message>
        <source>Login Failure</source>
        <translation>Sisselogimine ebaõnnestus</translation>
    </message>
    <message>
        <source>Login failed. Reported failure reason: %1. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Sisselogimine ebaõnnestus. Teatatud põhjus: %1. Muuda sisselogimise seadeid sakil Valikud ja proovi uuesti ühendada.</translation>
    </message>
    <message>
        <source>%1 files added.</source>
        <translation>Lisati %1 faili.</translation>
    </message>
    <message>
        <source>%1 files removed.</source>
        <translation>Eemaldati %1 faili.</translation>
    </message>
    <message>
        <source>Shared Files Rescanned</source>
        <translation>Jagatud failid skaneeriti uuesti</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostika</translation>
    </message>
    <message>
        <source>Importing user list from original Brindlex client</source>
        <translation>Kasutajaloendi import algsest Brindlexi kliendist</translation>
    </message>
    <message>
        <source>Select Wave File</source>
        <translation>Vali WAV-fail</translation>
    </message>
    <message>
        <source>Wave Files</source>
        <translation>WAV-failid</translation>
    </message>
    <message>
        <source>Language Setting</source>
        <translation>Keele seade</translation>
    </message>
    <message>
        <source>Your language setting will take effect next time you run BrindlexQt.</source>
        <translation>Keele seade jõustub BrindlexQt järgmisel käivitamisel.</translation>
    </message>
    <message>
        <source>Reset Size Settings</source>
        <translation>Lähtesta suurused</translation>
    </message>
    <message>
        <source>Size settings will be reset the next time you run the client.</source>
        <translation>Suurused lähtestatakse kliendi järgmisel käivitamisel.</translation>
    </message>
    <message>
        <source>To import your user list, your original Brindlex client must be set not to save configuration data to the registry (under Options-&gt;General), and the peerset.cfg file must then be located on your computer. The next dialog will ask you to navigate to the exact location of the peerset.cfg file.</source>
        <translation>Kasutajaloendi importimiseks ei tohi algne Brindlexi klient salvestada seadete andmeid registrisse (Valikud-&gt;Üldine) ja fail peerset.cfg peab asuma sinu arvutis. Järgmises aknas tuleb valida faili peerset.cfg täpne asukoht.</translation>
    </message>
    <message>
        <source>Find User List Configuration File</source>
        <translation>Leia kasutajaloendi seadete fail</translation>
    </message>
    <message>
        <source>Import could not be completed successfully.</source>
        <translation>Importi ei õnnestunud lõpule viia.</translation>
    </message>
    <message>
        <source>Everyone</source>
        <translation>Kõik</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Kasutajaloend</translation>
    </message>
    <message>
        <source>Set Folder Permissions</source>
        <translation>Määra kausta õigused</translation>
    </message>
    <message>
        <source>Unshare Folder</source>
        <translation>Lõpeta kausta jagamine</translation>
    </message>
    <message>
        <source>Reset color settings?</source>
        <translation>Lähtestada värvid?</translation>
    </message>
    <message>
        <source>Are you sure you want to reset your client&apos;s color settings?</source>
        <translation>Kas soovid kindlasti kliendi värviseaded lähtestada?</translation>
    </message>
    <message>
        <source>No listening port could be opened: other users cannot connect to you, and downloads from them may stay queued. Choose another listening port and restart.</source>
        <translation>Ühtegi kuulamisporti ei õnnestunud avada: teised kasutajad ei saa sinuga ühendust ja nende juurest allalaadimised võivad jääda järjekorda. Vali teine kuulamisport ja taaskäivita.</translation>
    </message>
    <message>
        <source>The obfuscated listening port could not be opened: other users cannot reach you through it.</source>
        <translation>Varjatud kuulamisporti ei õnnestunud avada: teised kasutajad ei jõua sinuni selle kaudu.</translation>
    </message>
    <message>
        <source>Your password could not be kept: no keyring answered. You will be asked for it at the next start.</source>
        <translation>Sinu parooli ei õnnestunud säilitada: ükski võtmehoidja ei vastanud. Järgmisel käivitamisel küsitakse seda uuesti.</translation>
    </message>
    <message>
        <source>Message too long to show</source>
        <translation>Sõnum on näitamiseks liiga pikk</translation>
    </message>
</context>
<context>
    <name>MessageListForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>Remove chat from list</source>
        <translation>Eemalda vestlus loendist</translation>
    </message>
    <message>
        <source>Remove chats from list</source>
        <translation>Eemalda vestlused loendist</translation>
    </message>
    <message>
        <source>Remove chat?</source>
        <translation>Eemaldada vestlus?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove all selected chats?</source>
        <translation>Kas soovid kindlasti kõik valitud vestlused eemaldada?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove your chat with %1?</source>
        <translation>Kas soovid kindlasti eemaldada oma vestluse kasutajaga %1?</translation>
    </message>
    <message>
        <source>Remove all chats?</source>
        <translation>Eemaldada kõik vestlused?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove ALL of your chats?</source>
        <translation>Kas soovid kindlasti eemaldada KÕIK oma vestlused?</translation>
    </message>
</context>
<context>
    <name>MessageUsersDialog</name>
    <message>
        <source>Message Multiple Users</source>
        <translation>Sõnum mitmele kasutajale</translation>
    </message>
    <message>
        <source>Send Message</source>
        <translation>Saada sõnum</translation>
    </message>
    <message>
        <source>All User List Users</source>
        <translation>Kõik loendi kasutajad</translation>
    </message>
    <message>
        <source>Downloading Users</source>
        <translation>Allalaadivad kasutajad</translation>
    </message>
    <message>
        <source>group: </source>
        <translation>grupp: </translation>
    </message>
    <message>
        <source>Must be online to message users.</source>
        <translation>Kasutajatele kirjutamiseks pead olema võrgus.</translation>
    </message>
</context>
<context>
    <name>NewVersionDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialoog</translation>
    </message>
    <message>
        <source>Currently Using</source>
        <translation>Praegu kasutusel</translation>
    </message>
    <message>
        <source>Newest Available</source>
        <translation>Uusim saadaval</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>Jäta see versioon vahele</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Laadi alla</translation>
    </message>
</context>
<context>
    <name>ReceivedSearchesForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Otsing</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Vaste</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Peata</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Jätka</translation>
    </message>
</context>
<context>
    <name>RoomForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Kasutaja</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Failid</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>KB/s</translation>
    </message>
    <message>
        <source>Auto-Join [on]</source>
        <translation>Automaatne sisenemine [sees]</translation>
    </message>
    <message>
        <source>Auto-Join [off]</source>
        <translation>Automaatne sisenemine [väljas]</translation>
    </message>
    <message>
        <source>Activity Alert [on]</source>
        <translation>Tegevuse teade [sees]</translation>
    </message>
    <message>
        <source>Activity Alert [off]</source>
        <translation>Tegevuse teade [väljas]</translation>
    </message>
</context>
<context>
    <name>RoomWallForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
</context>
<context>
    <name>RoomsForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>Room Name</source>
        <translation>Jututoa nimi</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Kasutajad</translation>
    </message>
    <message>
        <source>Create Room</source>
        <translation>Loo jututuba</translation>
    </message>
    <message>
        <source>Refresh Room List</source>
        <translation>Värskenda jututubade loendit</translation>
    </message>
    <message>
        <source>Accept Private Room Invitations</source>
        <translation>Võta vastu kutsed privaatsetesse tubadesse</translation>
    </message>
    <message>
        <source>Toggle Autojoin</source>
        <translation>Lülita automaatset sisenemist</translation>
    </message>
    <message>
        <source>Toggle Activity Alert</source>
        <translation>Lülita tegevuse teadet</translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation>Vestluse logi</translation>
    </message>
    <message>
        <source>Room Wall</source>
        <translation>Jututoa sein</translation>
    </message>
    <message>
        <source>Give Up Membership</source>
        <translation>Loobu liikmesusest</translation>
    </message>
    <message>
        <source>Give Up Room</source>
        <translation>Loobu jututoast</translation>
    </message>
    <message>
        <source>Enter Room</source>
        <translation>Sisene jututuppa</translation>
    </message>
    <message>
        <source>Reject Private Room Invitations</source>
        <translation>Keeldu kutsetest privaatsetesse tubadesse</translation>
    </message>
    <message>
        <source>Give up membership?</source>
        <translation>Loobuda liikmesusest?</translation>
    </message>
    <message>
        <source>Are you sure you want to give up your membership to the %1 private room?</source>
        <translation>Kas soovid kindlasti loobuda liikmesusest privaatses jututoas %1?</translation>
    </message>
    <message>
        <source>Are you SURE you want to give up your ownership of the %1 private room?</source>
        <translation>Kas soovid TÕESTI loobuda privaatse jututoa %1 omandist?</translation>
    </message>
    <message>
        <source>REALLY?</source>
        <translation>TÕESTI?</translation>
    </message>
</context>
<context>
    <name>SearchFilterBar</name>
    <message>
        <source>Filter Help</source>
        <translation>Filtri abi</translation>
    </message>
    <message>
        <source>-- saved filters</source>
        <translation>-- salvestatud filtrid</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Nulli</translation>
    </message>
    <message>
        <source>Save Filter</source>
        <translation>Salvesta</translation>
    </message>
    <message>
        <source>Default Filter</source>
        <translation>Vaikefilter</translation>
    </message>
    <message>
        <source>Remove Filter</source>
        <translation>Eemalda</translation>
    </message>
</context>
<context>
    <name>SearchForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>Manual Searches</source>
        <translation>Käsitsi otsingud</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Otsi</translation>
    </message>
    <message>
        <source>Search target:</source>
        <translation>Otsingu siht:</translation>
    </message>
    <message>
        <source>Wish List Searches</source>
        <translation>Soovinimekirja otsingud</translation>
    </message>
    <message>
        <source>Received Searches</source>
        <translation>Saabunud otsingud</translation>
    </message>
    <message>
        <source>Room: </source>
        <translation>Jututuba: </translation>
    </message>
    <message>
        <source>Wish List Item</source>
        <translation>Soovinimekirja kirje</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Kõik</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Kasutajaloend</translation>
    </message>
    <message>
        <source>Order by Available</source>
        <translation>Järjesta saadavuse järgi</translation>
    </message>
    <message>
        <source>Order by Fastest</source>
        <translation>Järjesta kiiruse järgi</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Laienda kaustad</translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation>Laienda kasutajad</translation>
    </message>
    <message>
        <source>Add to Wishlist</source>
        <translation>Lisa soovidesse</translation>
    </message>
    <message>
        <source>Re-enter Search</source>
        <translation>Korda otsingut</translation>
    </message>
    <message>
        <source>Stop Search</source>
        <translation>Peata otsing</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Kasutaja</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Vaba</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>KB/s</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Kaust</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Suurus</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Omadused</translation>
    </message>
    <message>
        <source>Remove from Wish List</source>
        <translation>Eemalda soovinimekirjast</translation>
    </message>
    <message>
        <source>Order by Available [on]</source>
        <translation>Järjesta saadavuse järgi [sees]</translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation>Laienda kaustad [sees]</translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation>Laienda kasutajad [sees]</translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation>Laienda kaustad [väljas]</translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation>Laienda kasutajad [väljas]</translation>
    </message>
    <message>
        <source>Order by Fastest [on]</source>
        <translation>Järjesta kiiruse järgi [sees]</translation>
    </message>
    <message>
        <source>Search Stopped</source>
        <translation>Otsing peatatud</translation>
    </message>
    <message>
        <source>Wish List Search</source>
        <translation>Soovinimekirja otsing</translation>
    </message>
    <message>
        <source>Enable All Wish List Searches</source>
        <translation>Luba kõik soovinimekirja otsingud</translation>
    </message>
    <message>
        <source>Disable All Wish List Searches</source>
        <translation>Keela kõik soovinimekirja otsingud</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>J</translation>
    </message>
    <message>
        <source>Manual Search</source>
        <translation>Käsitsi otsing</translation>
    </message>
    <message>
        <source>Show Repeated Results</source>
        <translation>Näita korduvaid tulemusi</translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation>Jäta korduvad tulemused välja</translation>
    </message>
    <message>
        <source>Remove Wish List Search</source>
        <translation>Eemalda soovinimekirja otsing</translation>
    </message>
</context>
<context>
    <name>SearchResultMenuOptions</name>
    <message>
        <source>Download File(s)</source>
        <translation>Laadi fail(id) alla</translation>
    </message>
    <message>
        <source>Download Folder(s)</source>
        <translation>Laadi kaust(ad) alla</translation>
    </message>
    <message>
        <source>Browse Folder</source>
        <translation>Sirvi kausta</translation>
    </message>
</context>
<context>
    <name>SearchResultsForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation>Jäta korduvad tulemused välja</translation>
    </message>
    <message>
        <source>related searches</source>
        <translation>seotud otsingud</translation>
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
        <translation>Vorm</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Kaust</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation>Filtri abi</translation>
    </message>
    <message>
        <source>Requesting file list...</source>
        <translation>Failide loendi küsimine...</translation>
    </message>
    <message>
        <source>No files returned. The user is either not sharing any files, or is sharing all of their files privately.</source>
        <translation>Faile ei saabunud. Kasutaja kas ei jaga ühtegi faili või jagab kõiki privaatselt.</translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user. If this is happening to you a lot, &lt;a href=&quot;%1&quot;&gt;Check here&lt;/a&gt; to make sure that your port is open.</source>
        <translation>Kasutajaga ei õnnestunud ühendust luua. Kui see juhtub sageli, &lt;a href=&quot;%1&quot;&gt;kontrolli siit&lt;/a&gt;, kas sinu port on avatud.</translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation>Laadi kaust alla</translation>
    </message>
    <message>
        <source>Queue Folder Paused</source>
        <translation>Pane kaust peatatuna järjekorda</translation>
    </message>
    <message>
        <source>Download File(s)</source>
        <translation>Laadi fail(id) alla</translation>
    </message>
    <message>
        <source>Export Share To File</source>
        <translation>Ekspordi jagamine faili</translation>
    </message>
    <message>
        <source>The share could not be written to %1.</source>
        <translation>Jagamist ei õnnestunud kirjutada asukohta %1.</translation>
    </message>
    <message>
        <source>The user&apos;s file list was not shown: it holds more than %1 files and folders, more than one list may hold.</source>
        <translation>Kasutaja failide loendit ei näidatud: selles on üle %1 faili ja kausta, rohkem kui üks loend mahutada saab.</translation>
    </message>
</context>
<context>
    <name>ShareTreeForm</name>
    <message>
        <source>Folder</source>
        <translation>Kaust</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Suurus</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Omadused</translation>
    </message>
</context>
<context>
    <name>SharedFilesRescannedDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialoog</translation>
    </message>
</context>
<context>
    <name>SharedFolderScanningInProgressDialog</name>
    <message>
        <source>Folder Scanning in Progress</source>
        <translation>Kaustade skaneerimine käib</translation>
    </message>
    <message>
        <source>Last folder scanned:</source>
        <translation>Viimati skaneeritud kaust:</translation>
    </message>
    <message>
        <source>last folder</source>
        <translation>viimane kaust</translation>
    </message>
    <message>
        <source>Files scanned:</source>
        <translation>Skaneeritud faile:</translation>
    </message>
    <message>
        <source>file count</source>
        <translation>failide arv</translation>
    </message>
</context>
<context>
    <name>SharesForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>Expand Level</source>
        <translation>Laienda tase</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Ahenda kõik</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Laienda kõik</translation>
    </message>
    <message>
        <source>Save To File</source>
        <translation>Salvesta faili</translation>
    </message>
    <message>
        <source>Re-Browse User</source>
        <translation>Sirvi kasutajat uuesti</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>Laadi üles kasutajale</translation>
    </message>
    <message>
        <source>Expand Level [%1]</source>
        <translation>Laienda tase [%1]</translation>
    </message>
    <message>
        <source>To browse a user&apos;s files, right-click the user and choose &quot;Browse user&apos;s files&quot;.</source>
        <translation>Kasutaja failide sirvimiseks paremklõpsa kasutajal ja vali „Sirvi kasutaja faile“.</translation>
    </message>
</context>
<context>
    <name>SupportBrindlexDialog</name>
    <message>
        <source>Keep Brindlex Alive!</source>
        <translation>Hoia Brindlex elus!</translation>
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
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Hea Brindlexi kasutaja!&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Brindlex on tasuta, ei näita reklaame ega sisalda kaasapandud tarkvara. Süsteemi elushoidmine sõltub täielikult sinu toetusest! Tänuks toetuse eest pakume mitmeid püsivaid ja ajutisi soodustusi, mis on kirjas meie annetuste lehel.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Take me there!</source>
        <translation>Vii mind sinna!</translation>
    </message>
</context>
<context>
    <name>TransfersForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Allalaadimised</translation>
    </message>
    <message>
        <source>Limit Download Speed to</source>
        <translation>Piira allalaadimist:</translation>
    </message>
    <message>
        <source>Kilobytes Per Second</source>
        <translation>KB sekundis</translation>
    </message>
    <message>
        <source>Clear Complete Downloads</source>
        <translation>Eemalda lõpetatud</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Üleslaadimised</translation>
    </message>
    <message>
        <source>Upload Slots</source>
        <translation>Üleslaadimiskohad</translation>
    </message>
    <message>
        <source>Limit Upload Speed to</source>
        <translation>Piira üleslaadimist:</translation>
    </message>
    <message>
        <source>Clear Complete/Aborted Uploads</source>
        <translation>Eemalda lõpetatud/katkestatud</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Lõpetatud</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>Järjekorras</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Katkestatud</translation>
    </message>
    <message>
        <source>Local Error</source>
        <translation>Kohalik viga</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Allalaadimine</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Üleslaadimine</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Keelatud</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Ühendamine</translation>
    </message>
    <message>
        <source>Requesting</source>
        <translation>Küsimine</translation>
    </message>
    <message>
        <source>Waiting for Offset</source>
        <translation>Jätkukoha ootamine</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Peatatud</translation>
    </message>
    <message>
        <source>Banned</source>
        <translation>Blokeeritud</translation>
    </message>
    <message>
        <source>File not shared</source>
        <translation>Faili ei jagata</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Tühistatud</translation>
    </message>
    <message>
        <source>Pending shutdown</source>
        <translation>Ootab sulgemist</translation>
    </message>
    <message>
        <source>Too many files</source>
        <translation>Liiga palju faile</translation>
    </message>
    <message>
        <source>Too many megabytes</source>
        <translation>Liiga palju megabaite</translation>
    </message>
    <message>
        <source>File read error</source>
        <translation>Faili lugemise viga</translation>
    </message>
    <message>
        <source>Disallowed extension</source>
        <translation>Keelatud laiend</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Kasutaja</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Kaust</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Olek</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Edenemine</translation>
    </message>
    <message>
        <source>ETA</source>
        <translation>Jäänud</translation>
    </message>
    <message>
        <source>Kbs</source>
        <translation>Kb/s</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Suurus</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Koht</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Laienda kaustad</translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation>Laienda kasutajad</translation>
    </message>
    <message>
        <source>Clear Complete</source>
        <translation>Eemalda lõpetatud</translation>
    </message>
    <message>
        <source>Open Download Folder</source>
        <translation>Ava allalaadimiste kaust</translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation>Laienda kaustad [sees]</translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation>Laienda kasutajad [sees]</translation>
    </message>
    <message>
        <source>Clear Complete and Aborted</source>
        <translation>Eemalda lõpetatud ja katkestatud</translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [off]</source>
        <translation>Lõpeta üleslaadimised ja välju [väljas]</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Ülekanded</translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [on]</source>
        <translation>Lõpeta üleslaadimised ja välju [sees]</translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation>Laienda kaustad [väljas]</translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation>Laienda kasutajad [väljas]</translation>
    </message>
</context>
<context>
    <name>TypeNavigatorDialog</name>
    <message>
        <source>Type Navigator</source>
        <translation>Tüüpide navigaator</translation>
    </message>
</context>
<context>
    <name>UploadForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Kaust</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation>Filtri abi</translation>
    </message>
    <message>
        <source>Upload Folder</source>
        <translation>Laadi kaust üles</translation>
    </message>
    <message>
        <source>Upload File(s)</source>
        <translation>Laadi fail(id) üles</translation>
    </message>
</context>
<context>
    <name>UploadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation>Ava fail</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ava kaust</translation>
    </message>
    <message>
        <source>Remove uploads</source>
        <translation>Eemalda üleslaadimised</translation>
    </message>
    <message>
        <source>Remove upload</source>
        <translation>Eemalda üleslaadimine</translation>
    </message>
</context>
<context>
    <name>UserGroupConfigDialog</name>
    <message>
        <source>Configure User Groups</source>
        <translation>Seadista kasutajagrupid</translation>
    </message>
    <message>
        <source>Download Priority</source>
        <translation>Allalaadimise prioriteet</translation>
    </message>
    <message>
        <source>Defines the download priority of users belonging to this group. Users who belong to more than one group will be prioritized by their highest-ranked group.

A priority of 0 will not affect the order of downloads by users of this group relative to other downloads. A priority of 1 or more will order downloads by users of this group ahead of all other downloads, except for ones with a higher priority.</source>
        <translation>Määrab selle grupi kasutajate allalaadimise prioriteedi. Mitmesse gruppi kuuluvad kasutajad saavad oma kõrgeima grupi prioriteedi.

Prioriteet 0 ei muuda selle grupi kasutajate allalaadimiste järjekorda teiste allalaadimiste suhtes. Prioriteet 1 või rohkem seab nende allalaadimised kõigist teistest ettepoole, välja arvatud kõrgema prioriteediga allalaadimised.</translation>
    </message>
    <message>
        <source>Accept uploads from users in this group</source>
        <translation>Võta vastu üleslaadimisi selle grupi kasutajatelt</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Kustuta grupp</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>Kustutada grupp?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this user group?</source>
        <translation>Kas soovid kindlasti selle kasutajagrupi kustutada?</translation>
    </message>
</context>
<context>
    <name>UserGroupsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialoog</translation>
    </message>
    <message>
        <source>Create New Group</source>
        <translation>Loo uus grupp</translation>
    </message>
    <message>
        <source>User Groups for</source>
        <translation>Kasutaja grupid:</translation>
    </message>
</context>
<context>
    <name>UserInfoForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>Upload slots</source>
        <translation>Üleslaadimiskohad</translation>
    </message>
    <message>
        <source>Free to upload?</source>
        <translation>Vaba üleslaadimiseks?</translation>
    </message>
    <message>
        <source>Queued uploads</source>
        <translation>Ootel üleslaadimised</translation>
    </message>
    <message>
        <source>Requesting...</source>
        <translation>Küsimine...</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Jah</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ei</translation>
    </message>
    <message>
        <source>No user info.</source>
        <translation>Kasutaja info puudub.</translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user.</source>
        <translation>Kasutajaga ei õnnestunud ühendust luua.</translation>
    </message>
</context>
<context>
    <name>UserListForm</name>
    <message>
        <source>Form</source>
        <translation>Vorm</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Kasutajaloend</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>Kasutaja info</translation>
    </message>
    <message>
        <source>Unshared</source>
        <translation>Jagamata</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Eiratud</translation>
    </message>
    <message>
        <source>Online Alerts</source>
        <translation>Võrgusoleku teated</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Kasutaja</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Failid</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>KB/s</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupid</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Märkus</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Lisa kasutaja</translation>
    </message>
    <message>
        <source>Configure User Groups</source>
        <translation>Seadista kasutajagrupid</translation>
    </message>
    <message>
        <source>Message Users</source>
        <translation>Kirjuta kasutajatele</translation>
    </message>
</context>
<context>
    <name>UserMenuOptions</name>
    <message>
        <source>Remove User&apos;s Membership</source>
        <translation>Eemalda kasutaja liikmesus</translation>
    </message>
    <message>
        <source>Give User Membership</source>
        <translation>Anna kasutajale liikmesus</translation>
    </message>
    <message>
        <source>Message user</source>
        <translation>Kirjuta kasutajale</translation>
    </message>
    <message>
        <source>Set user&apos;s groups</source>
        <translation>Määra kasutaja grupid</translation>
    </message>
    <message>
        <source>Remove user from list</source>
        <translation>Eemalda kasutaja loendist</translation>
    </message>
    <message>
        <source>Add user to list</source>
        <translation>Lisa kasutaja loendisse</translation>
    </message>
    <message>
        <source>Browse user&apos;s files</source>
        <translation>Sirvi kasutaja faile</translation>
    </message>
    <message>
        <source>Upload to user</source>
        <translation>Laadi üles kasutajale</translation>
    </message>
    <message>
        <source>Get User Info</source>
        <translation>Küsi kasutaja infot</translation>
    </message>
    <message>
        <source>Edit user note</source>
        <translation>Muuda kasutaja märkust</translation>
    </message>
    <message>
        <source>Add user note</source>
        <translation>Lisa kasutaja märkus</translation>
    </message>
    <message>
        <source>Remove online status alert</source>
        <translation>Eemalda võrgusoleku teade</translation>
    </message>
    <message>
        <source>Alert when user goes online</source>
        <translation>Teavita, kui kasutaja tuleb võrku</translation>
    </message>
    <message>
        <source>Gift Privileges</source>
        <translation>Kingi privileege</translation>
    </message>
    <message>
        <source>Re-share files with user</source>
        <translation>Jaga faile kasutajaga uuesti</translation>
    </message>
    <message>
        <source>Unshare files from user</source>
        <translation>Lõpeta failide jagamine kasutajaga</translation>
    </message>
    <message>
        <source>Unignore user</source>
        <translation>Lõpeta kasutaja eiramine</translation>
    </message>
    <message>
        <source>Ignore user</source>
        <translation>Eira kasutajat</translation>
    </message>
    <message>
        <source>Make User Operator</source>
        <translation>Tee kasutaja operaatoriks</translation>
    </message>
    <message>
        <source>Remove User&apos;s Operator Status</source>
        <translation>Eemalda kasutaja operaatori olek</translation>
    </message>
    <message>
        <source>See User Log</source>
        <translation>Vaata kasutaja logi</translation>
    </message>
    <message>
        <source>Private Rooms</source>
        <translation>Privaatsed jututoad</translation>
    </message>
    <message>
        <source>More…</source>
        <translation>Veel…</translation>
    </message>
</context>
<context>
    <name>UserNoteDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialoog</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvesta</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Tühjenda</translation>
    </message>
</context>
</TS>
