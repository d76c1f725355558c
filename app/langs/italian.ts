<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>ActionSetToolBar</name>
    <message>
        <source>Thank you for supporting Brindlex!</source>
        <translation>Grazie per sostenere Brindlex!</translation>
    </message>
    <message>
        <source>Support Brindlex!</source>
        <translation>Sostieni Brindlex!</translation>
    </message>
    <message>
        <source>%1 Days Left</source>
        <translation>%1 giorni rimasti</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Assente</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Disponibile</translation>
    </message>
</context>
<context>
    <name>AddSharedFolderDialog</name>
    <message>
        <source>Add Shared Folder</source>
        <translation>Aggiungi cartella condivisa</translation>
    </message>
    <message>
        <source>Select &amp;Folder</source>
        <translation>Scegli &amp;cartella</translation>
    </message>
    <message>
        <source>Folder accessible to everyone</source>
        <translation>Cartella accessibile a tutti</translation>
    </message>
    <message>
        <source>Folder accessible to all user list users</source>
        <translation>Cartella accessibile a tutti gli utenti dell&apos;elenco</translation>
    </message>
    <message>
        <source>Folder accessible to specific user list groups:</source>
        <translation>Cartella accessibile a determinati gruppi dell&apos;elenco utenti:</translation>
    </message>
    <message>
        <source>Folder is visible to everyone</source>
        <translation>Cartella visibile a tutti</translation>
    </message>
    <message>
        <source>Select Folder to Share</source>
        <translation>Scegli la cartella da condividere</translation>
    </message>
</context>
<context>
    <name>AddUserDialog</name>
    <message>
        <source>Add User</source>
        <translation>Aggiungi utente</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nome utente:</translation>
    </message>
    <message>
        <source>User name must not be empty.</source>
        <translation>Il nome utente non può essere vuoto.</translation>
    </message>
    <message>
        <source>User already in list.</source>
        <translation>Utente già nell&apos;elenco.</translation>
    </message>
    <message>
        <source>User added to list.</source>
        <translation>Utente aggiunto all&apos;elenco.</translation>
    </message>
    <message>
        <source>User name does not exist.</source>
        <translation>Il nome utente non esiste.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>AdminMessageDialog</name>
    <message>
        <source>BrindlexQt Admin Message</source>
        <translation>Messaggio dell&apos;amministratore di BrindlexQt</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Inviato</translation>
    </message>
</context>
<context>
    <name>ChangeListeningPortDialog</name>
    <message>
        <source>Change Listening Port</source>
        <translation>Cambia porta di ascolto</translation>
    </message>
    <message>
        <source>New port:</source>
        <translation>Nuova porta:</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambia</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Invalid Port Number</source>
        <translation>Numero di porta non valido</translation>
    </message>
    <message>
        <source>Port Number Not Changed</source>
        <translation>Numero di porta non cambiato</translation>
    </message>
    <message>
        <source>Port number has not been changed.</source>
        <translation>Il numero di porta non è stato cambiato.</translation>
    </message>
    <message>
        <source>Change to Listening Port Pending</source>
        <translation>Cambio della porta di ascolto in sospeso</translation>
    </message>
    <message>
        <source>Changes to the listening port will take effect after a client restart.</source>
        <translation>Le modifiche alla porta di ascolto avranno effetto dopo il riavvio del client.</translation>
    </message>
    <message>
        <source>Port number must be in the range of 1 to 65534.</source>
        <translation>Il numero di porta deve essere compreso tra 1 e 65534.</translation>
    </message>
</context>
<context>
    <name>ChangePasswordDialog</name>
    <message>
        <source>Change Password</source>
        <translation>Cambia password</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>Nuova password:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Must be online to change the password.</source>
        <translation>Devi essere in linea per cambiare la password.</translation>
    </message>
</context>
<context>
    <name>ChatForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>ChatLogForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Clear log?</source>
        <translation>Svuotare il registro?</translation>
    </message>
    <message>
        <source>Are you sure you want to erase the contents of this log?</source>
        <translation>Vuoi davvero cancellare il contenuto di questo registro?</translation>
    </message>
    <message>
        <source>The log could not be erased: %1</source>
        <translation>Impossibile cancellare il registro: %1</translation>
    </message>
</context>
<context>
    <name>ChatsForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Message List</source>
        <translation>Elenco messaggi</translation>
    </message>
</context>
<context>
    <name>ColorSelectionDialog</name>
    <message>
        <source>Select Colors</source>
        <translation>Scegli i colori</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambia</translation>
    </message>
</context>
<context>
    <name>CreateRoomDialog</name>
    <message>
        <source>Create Room</source>
        <translation>Crea stanza</translation>
    </message>
    <message>
        <source>Create private room</source>
        <translation>Crea stanza privata</translation>
    </message>
    <message>
        <source>Create/Enter Room</source>
        <translation>Crea/entra nella stanza</translation>
    </message>
    <message>
        <source>Must be online to create or enter a room.</source>
        <translation>Devi essere in linea per creare una stanza o entrarvi.</translation>
    </message>
</context>
<context>
    <name>DataDialog</name>
    <message>
        <source>Data</source>
        <translation>Dati</translation>
    </message>
</context>
<context>
    <name>DiagnosticsForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Tracked Users</source>
        <translation>Utenti seguiti</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utente</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Registri</translation>
    </message>
    <message>
        <source>Dump Data</source>
        <translation>Esporta dati grezzi</translation>
    </message>
    <message>
        <source>Show Data</source>
        <translation>Mostra dati</translation>
    </message>
    <message>
        <source>Type Navigator</source>
        <translation>Navigatore dei tipi</translation>
    </message>
    <message>
        <source>Data Dump Succeeded</source>
        <translation>Esportazione dei dati riuscita</translation>
    </message>
    <message>
        <source>Client data successfully dumped to file.</source>
        <translation>I dati del client sono stati scritti nel file.</translation>
    </message>
    <message>
        <source>Data Dump Failed</source>
        <translation>Esportazione dei dati non riuscita</translation>
    </message>
    <message>
        <source>Error dumping client data to file.</source>
        <translation>Errore durante la scrittura dei dati del client nel file.</translation>
    </message>
</context>
<context>
    <name>DownloadFilesInFolderDialog</name>
    <message>
        <source>Download Files in Folder</source>
        <translation>Scarica i file della cartella</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nome file</translation>
    </message>
    <message>
        <source>Save to subfolder:</source>
        <translation>Salva nella sottocartella:</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Select None</source>
        <translation>Deseleziona tutto</translation>
    </message>
    <message>
        <source>Select Visible in Search Results</source>
        <translation>Seleziona i visibili nei risultati</translation>
    </message>
    <message>
        <source>Queue paused</source>
        <translation>Coda in pausa</translation>
    </message>
    <message>
        <source>Download Selected</source>
        <translation>Scarica selezionati</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Requesting list of files in folder...</source>
        <translation>Richiesta dell&apos;elenco dei file della cartella...</translation>
    </message>
    <message>
        <source>All files shown.</source>
        <translation>Tutti i file sono mostrati.</translation>
    </message>
</context>
<context>
    <name>DownloadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation>Apri file</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Apri cartella</translation>
    </message>
    <message>
        <source>Retry downloads</source>
        <translation>Riprova i download</translation>
    </message>
    <message>
        <source>Retry download</source>
        <translation>Riprova il download</translation>
    </message>
    <message>
        <source>Pause download</source>
        <translation>Metti in pausa il download</translation>
    </message>
    <message>
        <source>Pause downloads</source>
        <translation>Metti in pausa i download</translation>
    </message>
    <message>
        <source>Resume download</source>
        <translation>Riprendi il download</translation>
    </message>
    <message>
        <source>Resume downloads</source>
        <translation>Riprendi i download</translation>
    </message>
    <message>
        <source>Remove downloads</source>
        <translation>Rimuovi i download</translation>
    </message>
    <message>
        <source>Remove download</source>
        <translation>Rimuovi il download</translation>
    </message>
    <message>
        <source>Notify me when...</source>
        <translation>Avvisami quando...</translation>
    </message>
    <message>
        <source>File download completes</source>
        <translation>il download del file è completo</translation>
    </message>
    <message>
        <source>Folder download completes</source>
        <translation>il download della cartella è completo</translation>
    </message>
    <message>
        <source>All downloads from user complete</source>
        <translation>tutti i download dall&apos;utente sono completi</translation>
    </message>
    <message>
        <source>Re-run Search: </source>
        <translation>Ripeti la ricerca: </translation>
    </message>
</context>
<context>
    <name>ExcludedExtensionsDialog</name>
    <message>
        <source>Excluded Download Extensions</source>
        <translation>Estensioni escluse dai download</translation>
    </message>
    <message>
        <source>New Excluded Extension</source>
        <translation>Nuova estensione esclusa</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
</context>
<context>
    <name>FilterHelpDialog</name>
    <message>
        <source>Filter Help</source>
        <translation>Guida ai filtri</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Words typed into the filter box show only combinations of folders and files that contain those words; for example:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows only files that contain both words, the folder they are in counting as well.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Prefixing a word with a dash makes sure that shown files &lt;b&gt;don&apos;t&lt;/b&gt; contain it:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows the same files as the first example except those with &amp;quot;bothersome&amp;quot; in the file name or folder name.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Special tokens filter files by attributes:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show audio files with a minimum bitrate of &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show files with a minimum filesize of &lt;i&gt;number&lt;/i&gt; MB)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show folders with at least &lt;i&gt;number&lt;/i&gt; files in them)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (show variable bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (show constant bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(accepted shorthands: mbr for minbitrate, mfs for minfilesize, mfif for minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;An example typed into the filter box:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;which shows all files with both words in the name or folder name, constant bitrate, a bitrate of at least 320, a size of at least 10 megabytes, in folders with at least 8 visible (non-filtered) files.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;With shorthands the same example reads:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Le parole scritte nel campo filtro mostrano solo le cartelle e i file che contengono quelle parole; per esempio:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;mostra solo i file che contengono entrambe le parole, contando anche la cartella in cui si trovano.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Un trattino davanti a una parola fa sì che i file mostrati &lt;b&gt;non&lt;/b&gt; la contengano:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;mostra gli stessi file del primo esempio, tranne quelli con &amp;quot;bothersome&amp;quot; nel nome del file o della cartella.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Parole chiave speciali filtrano i file per attributi:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (mostra i file audio con un bitrate di almeno &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (mostra i file di almeno &lt;i&gt;number&lt;/i&gt; MB)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (mostra le cartelle con almeno &lt;i&gt;number&lt;/i&gt; file)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (mostra i file audio a bitrate variabile)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (mostra i file audio a bitrate costante)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(abbreviazioni accettate: mbr per minbitrate, mfs per minfilesize, mfif per minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Un esempio scritto nel campo filtro:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;che mostra tutti i file con entrambe le parole nel nome del file o della cartella, a bitrate costante di almeno 320 e di almeno 10 megabyte, in cartelle con almeno 8 file visibili (non filtrati).&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Con le abbreviazioni lo stesso esempio diventa:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <translation>Parole filtrate della chat</translation>
    </message>
    <message>
        <source>Filtered Messages</source>
        <translation>Messaggi filtrati</translation>
    </message>
    <message>
        <source>Filter Words</source>
        <translation>Parole filtrate</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
</context>
<context>
    <name>GiftPrivilegesDialog</name>
    <message>
        <source>Gift Privileges</source>
        <translation>Regala privilegi</translation>
    </message>
    <message>
        <source>Number of days to gift</source>
        <translation>Numero di giorni da regalare</translation>
    </message>
    <message>
        <source>Gift</source>
        <translation>Regala</translation>
    </message>
    <message>
        <source>Gift Privileges to</source>
        <translation>Regala privilegi a</translation>
    </message>
    <message>
        <source>Must be online to gift privileges.</source>
        <translation>Devi essere in linea per regalare privilegi.</translation>
    </message>
</context>
<context>
    <name>ItemLogDialog</name>
    <message>
        <source>Item Log</source>
        <translation>Registro dell&apos;elemento</translation>
    </message>
</context>
<context>
    <name>LoginAsDialog</name>
    <message>
        <source>Login As...</source>
        <translation>Accedi come...</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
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
        <translation>Trasferimenti</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Stanze</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Ricerca</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Utenti</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Sfoglia</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Accesso</translation>
    </message>
    <message>
        <source>Check Ports</source>
        <translation>Test porte</translation>
    </message>
    <message>
        <source>Obfuscated port is...</source>
        <translation>La porta offuscata è...</translation>
    </message>
    <message>
        <source>Listening port</source>
        <translation>Porta di ascolto</translation>
    </message>
    <message>
        <source>Use UPnP port mapping</source>
        <translation>Usa l&apos;inoltro porte UPnP</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>Use NAT-PMP port mapping</source>
        <translation>Usa l&apos;inoltro porte NAT-PMP</translation>
    </message>
    <message>
        <source>Server port</source>
        <translation>Porta del server</translation>
    </message>
    <message>
        <source>File Sharing</source>
        <translation>Condivisione file</translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation>Cartella dei download</translation>
    </message>
    <message>
        <source>Shared Folders</source>
        <translation>Cartelle condivise</translation>
    </message>
    <message>
        <source>Limit maximum number of queued uploads per user</source>
        <translation>Limita il numero di upload in coda per utente</translation>
    </message>
    <message>
        <source>Limit maximum megabytes of queued uploads per user</source>
        <translation>Limita i megabyte di upload in coda per utente</translation>
    </message>
    <message>
        <source>Immediately upload files smaller than</source>
        <translation>Invia subito i file più piccoli di</translation>
    </message>
    <message>
        <source>Kilobytes</source>
        <translation>kilobyte</translation>
    </message>
    <message>
        <source>Accept uploads from all user list users</source>
        <translation>Accetta upload da tutti gli utenti dell&apos;elenco</translation>
    </message>
    <message>
        <source>Send warning message to downloading users with empty shares</source>
        <translation>Avvisa chi scarica senza condividere nulla</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Filename extensions excluded from folder downloads:</source>
        <translation>Estensioni escluse dai download di cartelle:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Don&apos;t create subfolders for single downloads</source>
        <translation>Non creare sottocartelle per i download singoli</translation>
    </message>
    <message>
        <source>Don&apos;t put downloads in Downloading and Complete folders</source>
        <translation>Non mettere i download nelle cartelle Downloading e Complete</translation>
    </message>
    <message>
        <source>Limit maximum number of search results per search</source>
        <translation>Limita il numero di risultati per ricerca</translation>
    </message>
    <message>
        <source>Show privately shared search results</source>
        <translation>Mostra i risultati condivisi privatamente</translation>
    </message>
    <message>
        <source>Show privately shared files when browsing user shares</source>
        <translation>Mostra i file condivisi privatamente sfogliando le condivisioni</translation>
    </message>
    <message>
        <source>Show files in folder dialog when downloading folders from search results</source>
        <translation>Mostra la finestra della cartella scaricando cartelle dai risultati</translation>
    </message>
    <message>
        <source>UI</source>
        <translation>Interfaccia</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Lingua:</translation>
    </message>
    <message>
        <source>Minimize to tray on close</source>
        <translation>Riduci nell&apos;area di notifica alla chiusura</translation>
    </message>
    <message>
        <source>Use old-style transfers view (list instead of tree, requires a client restart to apply)</source>
        <translation>Vista trasferimenti classica (elenco invece di albero, richiede il riavvio del client)</translation>
    </message>
    <message>
        <source>Use old-style search results (list instead of tree, applies to new search windows)</source>
        <translation>Vista risultati classica (elenco invece di albero, per le nuove ricerche)</translation>
    </message>
    <message>
        <source>Show uploads and downloads in same tab</source>
        <translation>Mostra upload e download nella stessa scheda</translation>
    </message>
    <message>
        <source>Auto-expand newly browsed shares</source>
        <translation>Espandi automaticamente le condivisioni sfogliate</translation>
    </message>
    <message>
        <source>First open tab when starting:</source>
        <translation>Scheda aperta all&apos;avvio:</translation>
    </message>
    <message>
        <source>Chat timestamps:</source>
        <translation>Orari nella chat:</translation>
    </message>
    <message>
        <source>Activity based</source>
        <translation>In base all&apos;attività</translation>
    </message>
    <message>
        <source>Per message (short)</source>
        <translation>Per messaggio (breve)</translation>
    </message>
    <message>
        <source>Per message (long)</source>
        <translation>Per messaggio (lungo)</translation>
    </message>
    <message>
        <source>No timestamps</source>
        <translation>Nessun orario</translation>
    </message>
    <message>
        <source>Show Away status in application icon</source>
        <translation>Mostra lo stato assente nell&apos;icona del programma</translation>
    </message>
    <message>
        <source>Open groups dialog when a user is added to the list</source>
        <translation>Apri la finestra dei gruppi quando si aggiunge un utente all&apos;elenco</translation>
    </message>
    <message>
        <source>Show diagnostics</source>
        <translation>Mostra diagnostica</translation>
    </message>
    <message>
        <source>Show event buttons</source>
        <translation>Mostra pulsanti degli eventi</translation>
    </message>
    <message>
        <source>Download folders on double-click</source>
        <translation>Scarica le cartelle con doppio clic</translation>
    </message>
    <message>
        <source>Select Application Colors</source>
        <translation>Scegli i colori del programma</translation>
    </message>
    <message>
        <source>Default Colors</source>
        <translation>Colori predefiniti</translation>
    </message>
    <message>
        <source>Select Application Font</source>
        <translation>Scegli il carattere del programma</translation>
    </message>
    <message>
        <source>Default Font</source>
        <translation>Carattere predefinito</translation>
    </message>
    <message>
        <source>Qt application style:</source>
        <translation>Stile Qt del programma:</translation>
    </message>
    <message>
        <source>Reset Window and Column Size Settings</source>
        <translation>Reimposta le dimensioni di finestre e colonne</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>Save client data every</source>
        <translation>Salva i dati del client ogni</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minuti</translation>
    </message>
    <message>
        <source>Automatically toggle away mode when idle</source>
        <translation>Passa automaticamente ad assente quando inattivo</translation>
    </message>
    <message>
        <source>Log room chat</source>
        <translation>Registra la chat delle stanze</translation>
    </message>
    <message>
        <source>Log private chat</source>
        <translation>Registra la chat privata</translation>
    </message>
    <message>
        <source>Code Page to use to translate non-Unicode characters </source>
        <translation>Tabella codici per convertire i caratteri non Unicode </translation>
    </message>
    <message>
        <source>Enable user-level logging (only for special debugging purposes)</source>
        <translation>Attiva il registro per utente (solo per debug particolari)</translation>
    </message>
    <message>
        <source>Clear Search History</source>
        <translation>Cancella la cronologia delle ricerche</translation>
    </message>
    <message>
        <source>Chat Filter Words</source>
        <translation>Parole filtrate della chat</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>Info utente</translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation>Scegli immagine</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Notification Sounds</source>
        <translation>Suoni di notifica</translation>
    </message>
    <message>
        <source>Default Sound:</source>
        <translation>Suono predefinito:</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Scegli file</translation>
    </message>
    <message>
        <source>Private Chat:</source>
        <translation>Chat privata:</translation>
    </message>
    <message>
        <source>Room Chat:</source>
        <translation>Chat della stanza:</translation>
    </message>
    <message>
        <source>Wishlist Results:</source>
        <translation>Risultati della lista dei desideri:</translation>
    </message>
    <message>
        <source>Browsed Share:</source>
        <translation>Condivisione sfogliata:</translation>
    </message>
    <message>
        <source>Download Alert:</source>
        <translation>Avviso di download:</translation>
    </message>
    <message>
        <source>User Online Alert:</source>
        <translation>Avviso utente in linea:</translation>
    </message>
    <message>
        <source>User Info:</source>
        <translation>Info utente:</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>Export Client Configuration Data</source>
        <translation>Esporta i dati di configurazione del client</translation>
    </message>
    <message>
        <source>Import Client Configuration Data</source>
        <translation>Importa i dati di configurazione del client</translation>
    </message>
    <message>
        <source>Import User List from original Brindlex client</source>
        <translation>Importa l&apos;elenco utenti dal client Brindlex originale</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Cartella condivisa</translation>
    </message>
    <message>
        <source>Accessible to</source>
        <translation>Accessibile a</translation>
    </message>
    <message>
        <source>Set Download Folder</source>
        <translation>Imposta la cartella dei download</translation>
    </message>
    <message>
        <source>Cannot change username while online</source>
        <translation>Impossibile cambiare nome utente mentre si è in linea</translation>
    </message>
    <message>
        <source>You must be disconnected from the Brindlex server to change your username.</source>
        <translation>Devi disconnetterti dal server Brindlex per cambiare il nome utente.</translation>
    </message>
    <message>
        <source>Logged In Elsewhere</source>
        <translation>Accesso da un&apos;altra parte</translation>
    </message>
    <message>
        <source>Your Brindlex account was used to log in elsewhere.</source>
        <translation>Il tuo account Brindlex è stato usato per accedere da un&apos;altra parte.</translation>
    </message>
    <message>
        <source>Rescan Shares</source>
        <translation>Rianalizza condivisioni</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Login As</source>
        <translation>Accedi come</translation>
    </message>
    <message>
        <source>Your client configuration data could not be loaded. Starting from scratch...</source>
        <translation>Impossibile caricare i dati di configurazione del client. Si riparte da zero...</translation>
    </message>
    <message>
        <source>The unreadable files were kept in %1</source>
        <translation>I file illeggibili sono stati conservati in %1</translation>
    </message>
    <message>
        <source>Error loading configuration data</source>
        <translation>Errore nel caricamento dei dati di configurazione</translation>
    </message>
    <message>
        <source>Share a folder?</source>
        <translation>Condividere una cartella?</translation>
    </message>
    <message>
        <source>Many Brindlex users require that you share something before downloading from them. Would you like to share a folder now?</source>
        <translation>Molti utenti di Brindlex chiedono di condividere qualcosa prima di scaricare da loro. Vuoi condividere una cartella adesso?</translation>
    </message>
    <message>
        <source>In the future</source>
        <translation>In futuro</translation>
    </message>
    <message>
        <source>You can always share additional folders by clicking the Share Folder button when viewing the Options-&gt;File Sharing tab.</source>
        <translation>Puoi sempre condividere altre cartelle con il pulsante Condividi cartella nella scheda Opzioni-&gt;Condivisione file.</translation>
    </message>
    <message>
        <source>Select a file to write your configuration data to</source>
        <translation>Scegli il file in cui scrivere i dati di configurazione</translation>
    </message>
    <message>
        <source>Client data exported</source>
        <translation>Dati del client esportati</translation>
    </message>
    <message>
        <source>Your client data was successfully written to the file you selected.</source>
        <translation>I dati del client sono stati scritti nel file scelto.</translation>
    </message>
    <message>
        <source>Client data export failed</source>
        <translation>Esportazione dei dati del client non riuscita</translation>
    </message>
    <message>
        <source>Your client data could not be successfully written to the file you selected.</source>
        <translation>Impossibile scrivere i dati del client nel file scelto.</translation>
    </message>
    <message>
        <source>Select a file to load your configuration data from</source>
        <translation>Scegli il file da cui caricare i dati di configurazione</translation>
    </message>
    <message>
        <source>Brindlex Client Data</source>
        <translation>Dati del client Brindlex</translation>
    </message>
    <message>
        <source>Please restart your client</source>
        <translation>Riavvia il client</translation>
    </message>
    <message>
        <source>Please close and restart your Brindlex client to load configuration data from the file you selected.</source>
        <translation>Chiudi e riavvia il client Brindlex per caricare i dati di configurazione dal file scelto.</translation>
    </message>
    <message>
        <source>Data import failed</source>
        <translation>Importazione dei dati non riuscita</translation>
    </message>
    <message>
        <source>Client data could not be successfully imported.</source>
        <translation>Impossibile importare i dati del client.</translation>
    </message>
    <message>
        <source>Data successfully imported</source>
        <translation>Dati importati</translation>
    </message>
    <message>
        <source>Client data successfully imported!</source>
        <translation>Dati del client importati!</translation>
    </message>
    <message>
        <source>Window Background</source>
        <translation>Sfondo della finestra</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Testo della finestra</translation>
    </message>
    <message>
        <source>Input Background</source>
        <translation>Sfondo dei campi</translation>
    </message>
    <message>
        <source>Input Text</source>
        <translation>Testo dei campi</translation>
    </message>
    <message>
        <source>Button Background</source>
        <translation>Sfondo dei pulsanti</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Testo dei pulsanti</translation>
    </message>
    <message>
        <source>Transfers - Queued</source>
        <translation>Trasferimenti - In coda</translation>
    </message>
    <message>
        <source>Transfers - Complete</source>
        <translation>Trasferimenti - Completati</translation>
    </message>
    <message>
        <source>Transfers - In Progress</source>
        <translation>Trasferimenti - In corso</translation>
    </message>
    <message>
        <source>Transfers - Failed</source>
        <translation>Trasferimenti - Falliti</translation>
    </message>
    <message>
        <source>Transfers - Paused</source>
        <translation>Trasferimenti - In pausa</translation>
    </message>
    <message>
        <source>Transfers - Other</source>
        <translation>Trasferimenti - Altri</translation>
    </message>
    <message>
        <source>Chat - Usernames</source>
        <translation>Chat - Nomi utente</translation>
    </message>
    <message>
        <source>Chat - Timestamps</source>
        <translation>Chat - Orari</translation>
    </message>
    <message>
        <source>Chat - Statuses</source>
        <translation>Chat - Stati</translation>
    </message>
    <message>
        <source>Chat - Own Messages</source>
        <translation>Chat - Messaggi propri</translation>
    </message>
    <message>
        <source>[None]</source>
        <translation>[Nessuna]</translation>
    </message>
    <message>
        <source>Share Folder</source>
        <translation>Condividi cartella</translation>
    </message>
    <message>
        <source>Change Listening Port</source>
        <translation>Cambia porta di ascolto</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Cambia password</translation>
    </message>
    <message>
        <source>Message User</source>
        <translation>Scrivi all&apos;utente</translation>
    </message>
    <message>
        <source>Browse User&apos;s Files</source>
        <translation>Sfoglia i file dell&apos;utente</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Aggiungi utente</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Svuota registro</translation>
    </message>
    <message>
        <source>Open Log Folder</source>
        <translation>Apri cartella dei registri</translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation>Registro della chat</translation>
    </message>
    <message>
        <source>Clear Message List</source>
        <translation>Svuota elenco messaggi</translation>
    </message>
    <message>
        <source>Obfuscated port is %1, if you&apos;re manually forwarding
your ports be sure to open it as well.</source>
        <translation>La porta offuscata è %1; se inoltri le porte a mano,
ricordati di aprire anche questa.</translation>
    </message>
    <message>
        <source>Password Changed</source>
        <translation>Password cambiata</translation>
    </message>
    <message>
        <source>Your password was successfully changed.</source>
        <translation>La password è stata cambiata.</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connessione...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Login Failure: Wrong Password</source>
        <translation>Accesso non riuscito: password errata</translation>
    </message>
    <message>
        <source>Login failed. The password you supplied does not match your username. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Accesso non riuscito. La password indicata non corrisponde al nome utente. Modifica i dati di accesso nella scheda Opzioni e riprova a connetterti.</translation>
    </message>
    <message>
        <source>Login Failure: Username is Invalid</source>
        <translation>Accesso non riuscito: nome utente non valido</translation>
    </message>
    <message>
        <source>Login failed. The username you supplied is invalid. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Accesso non riuscito. Il nome utente indicato non è valido. Modifica i dati di accesso nella scheda Opzioni e riprova a connetterti.</translation>
    </message>
    <message>
        <source>Login Failure</source>
        <translation>Accesso non riuscito</translation>
    </message>
    <message>
        <source>Login failed. Reported failure reason: %1. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Accesso non riuscito. Motivo riportato: %1. Modifica i dati di accesso nella scheda Opzioni e riprova a connetterti.</translation>
    </message>
    <message>
        <source>%1 files added.</source>
        <translation>%1 file aggiunti.</translation>
    </message>
    <message>
        <source>%1 files removed.</source>
        <translation>%1 file rimossi.</translation>
    </message>
    <message>
        <source>Shared Files Rescanned</source>
        <translation>File condivisi rianalizzati</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostica</translation>
    </message>
    <message>
        <source>Importing user list from original Brindlex client</source>
        <translation>Importazione dell&apos;elenco utenti dal client Brindlex originale</translation>
    </message>
    <message>
        <source>Select Wave File</source>
        <translation>Scegli file WAV</translation>
    </message>
    <message>
        <source>Wave Files</source>
        <translation>File WAV</translation>
    </message>
    <message>
        <source>Language Setting</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Your language setting will take effect next time you run BrindlexQt.</source>
        <translation>La lingua scelta avrà effetto al prossimo avvio di BrindlexQt.</translation>
    </message>
    <message>
        <source>Reset Size Settings</source>
        <translation>Reimposta dimensioni</translation>
    </message>
    <message>
        <source>Size settings will be reset the next time you run the client.</source>
        <translation>Le dimensioni saranno reimpostate al prossimo avvio del client.</translation>
    </message>
    <message>
        <source>To import your user list, your original Brindlex client must be set not to save configuration data to the registry (under Options-&gt;General), and the peerset.cfg file must then be located on your computer. The next dialog will ask you to navigate to the exact location of the peerset.cfg file.</source>
        <translation>Per importare l&apos;elenco utenti, il client Brindlex originale non deve salvare i dati di configurazione nel registro di sistema (in Opzioni-&gt;Generale) e il file peerset.cfg deve trovarsi sul computer. La finestra seguente chiederà la posizione esatta del file peerset.cfg.</translation>
    </message>
    <message>
        <source>Find User List Configuration File</source>
        <translation>Trova il file di configurazione dell&apos;elenco utenti</translation>
    </message>
    <message>
        <source>Import could not be completed successfully.</source>
        <translation>Impossibile completare l&apos;importazione.</translation>
    </message>
    <message>
        <source>Everyone</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Elenco utenti</translation>
    </message>
    <message>
        <source>Set Folder Permissions</source>
        <translation>Imposta permessi della cartella</translation>
    </message>
    <message>
        <source>Unshare Folder</source>
        <translation>Smetti di condividere la cartella</translation>
    </message>
    <message>
        <source>Reset color settings?</source>
        <translation>Reimpostare i colori?</translation>
    </message>
    <message>
        <source>Are you sure you want to reset your client&apos;s color settings?</source>
        <translation>Vuoi davvero reimpostare i colori del client?</translation>
    </message>
    <message>
        <source>No listening port could be opened: other users cannot connect to you, and downloads from them may stay queued. Choose another listening port and restart.</source>
        <translation>Non è stato possibile aprire nessuna porta di ascolto: gli altri utenti non possono connettersi a te e i download da loro potrebbero restare in coda. Scegli un&apos;altra porta di ascolto e riavvia.</translation>
    </message>
    <message>
        <source>The obfuscated listening port could not be opened: other users cannot reach you through it.</source>
        <translation>Non è stato possibile aprire la porta di ascolto offuscata: gli altri utenti non possono raggiungerti attraverso di essa.</translation>
    </message>
    <message>
        <source>Your password could not be kept: no keyring answered. You will be asked for it at the next start.</source>
        <translation>Non è stato possibile conservare la password: nessun portachiavi ha risposto. Ti verrà chiesta al prossimo avvio.</translation>
    </message>
    <message>
        <source>Message too long to show</source>
        <translation>Messaggio troppo lungo da mostrare</translation>
    </message>
</context>
<context>
    <name>MessageListForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Remove chat from list</source>
        <translation>Rimuovi chat dall&apos;elenco</translation>
    </message>
    <message>
        <source>Remove chats from list</source>
        <translation>Rimuovi chat dall&apos;elenco</translation>
    </message>
    <message>
        <source>Remove chat?</source>
        <translation>Rimuovere la chat?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove all selected chats?</source>
        <translation>Vuoi davvero rimuovere tutte le chat selezionate?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove your chat with %1?</source>
        <translation>Vuoi davvero rimuovere la chat con %1?</translation>
    </message>
    <message>
        <source>Remove all chats?</source>
        <translation>Rimuovere tutte le chat?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove ALL of your chats?</source>
        <translation>Vuoi davvero rimuovere TUTTE le chat?</translation>
    </message>
</context>
<context>
    <name>MessageUsersDialog</name>
    <message>
        <source>Message Multiple Users</source>
        <translation>Messaggio a più utenti</translation>
    </message>
    <message>
        <source>Send Message</source>
        <translation>Invia messaggio</translation>
    </message>
    <message>
        <source>All User List Users</source>
        <translation>Tutti gli utenti dell&apos;elenco</translation>
    </message>
    <message>
        <source>Downloading Users</source>
        <translation>Utenti che scaricano</translation>
    </message>
    <message>
        <source>group: </source>
        <translation>gruppo: </translation>
    </message>
    <message>
        <source>Must be online to message users.</source>
        <translation>Devi essere in linea per inviare messaggi.</translation>
    </message>
</context>
<context>
    <name>NewVersionDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Currently Using</source>
        <translation>Versione in uso</translation>
    </message>
    <message>
        <source>Newest Available</source>
        <translation>Ultima versione</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>Salta questa versione</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
</context>
<context>
    <name>ReceivedSearchesForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Ricerca</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Corrispondenza</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Riprendi</translation>
    </message>
</context>
<context>
    <name>RoomForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utente</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>File</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>KB/s</translation>
    </message>
    <message>
        <source>Auto-Join [on]</source>
        <translation>Ingresso automatico [sì]</translation>
    </message>
    <message>
        <source>Auto-Join [off]</source>
        <translation>Ingresso automatico [no]</translation>
    </message>
    <message>
        <source>Activity Alert [on]</source>
        <translation>Avviso di attività [sì]</translation>
    </message>
    <message>
        <source>Activity Alert [off]</source>
        <translation>Avviso di attività [no]</translation>
    </message>
</context>
<context>
    <name>RoomWallForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>RoomsForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Room Name</source>
        <translation>Nome stanza</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Utenti</translation>
    </message>
    <message>
        <source>Create Room</source>
        <translation>Crea stanza</translation>
    </message>
    <message>
        <source>Refresh Room List</source>
        <translation>Aggiorna elenco stanze</translation>
    </message>
    <message>
        <source>Accept Private Room Invitations</source>
        <translation>Accetta inviti alle stanze private</translation>
    </message>
    <message>
        <source>Toggle Autojoin</source>
        <translation>Attiva/disattiva ingresso automatico</translation>
    </message>
    <message>
        <source>Toggle Activity Alert</source>
        <translation>Attiva/disattiva avviso di attività</translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation>Registro della chat</translation>
    </message>
    <message>
        <source>Room Wall</source>
        <translation>Bacheca della stanza</translation>
    </message>
    <message>
        <source>Give Up Membership</source>
        <translation>Rinuncia all&apos;iscrizione</translation>
    </message>
    <message>
        <source>Give Up Room</source>
        <translation>Rinuncia alla stanza</translation>
    </message>
    <message>
        <source>Enter Room</source>
        <translation>Entra nella stanza</translation>
    </message>
    <message>
        <source>Reject Private Room Invitations</source>
        <translation>Rifiuta inviti alle stanze private</translation>
    </message>
    <message>
        <source>Give up membership?</source>
        <translation>Rinunciare all&apos;iscrizione?</translation>
    </message>
    <message>
        <source>Are you sure you want to give up your membership to the %1 private room?</source>
        <translation>Vuoi davvero rinunciare all&apos;iscrizione alla stanza privata %1?</translation>
    </message>
    <message>
        <source>Are you SURE you want to give up your ownership of the %1 private room?</source>
        <translation>Vuoi DAVVERO rinunciare alla proprietà della stanza privata %1?</translation>
    </message>
    <message>
        <source>REALLY?</source>
        <translation>DAVVERO?</translation>
    </message>
</context>
<context>
    <name>SearchFilterBar</name>
    <message>
        <source>Filter Help</source>
        <translation>Guida ai filtri</translation>
    </message>
    <message>
        <source>-- saved filters</source>
        <translation>-- filtri salvati</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Azzera</translation>
    </message>
    <message>
        <source>Save Filter</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Default Filter</source>
        <translation>Filtro predefinito</translation>
    </message>
    <message>
        <source>Remove Filter</source>
        <translation>Rimuovi</translation>
    </message>
</context>
<context>
    <name>SearchForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Manual Searches</source>
        <translation>Ricerche manuali</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Search target:</source>
        <translation>Destinazione:</translation>
    </message>
    <message>
        <source>Wish List Searches</source>
        <translation>Ricerche della lista dei desideri</translation>
    </message>
    <message>
        <source>Received Searches</source>
        <translation>Ricerche ricevute</translation>
    </message>
    <message>
        <source>Room: </source>
        <translation>Stanza: </translation>
    </message>
    <message>
        <source>Wish List Item</source>
        <translation>Voce della lista dei desideri</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Elenco utenti</translation>
    </message>
    <message>
        <source>Order by Available</source>
        <translation>Ordina per disponibili</translation>
    </message>
    <message>
        <source>Order by Fastest</source>
        <translation>Ordina per più veloci</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Espandi cartelle</translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation>Espandi utenti</translation>
    </message>
    <message>
        <source>Add to Wishlist</source>
        <translation>Aggiungi ai desideri</translation>
    </message>
    <message>
        <source>Re-enter Search</source>
        <translation>Ripeti ricerca</translation>
    </message>
    <message>
        <source>Stop Search</source>
        <translation>Ferma ricerca</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utente</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Libero</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>KB/s</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Cartella</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attributi</translation>
    </message>
    <message>
        <source>Remove from Wish List</source>
        <translation>Rimuovi dalla lista dei desideri</translation>
    </message>
    <message>
        <source>Order by Available [on]</source>
        <translation>Ordina per disponibili [sì]</translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation>Espandi cartelle [sì]</translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation>Espandi utenti [sì]</translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation>Espandi cartelle [no]</translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation>Espandi utenti [no]</translation>
    </message>
    <message>
        <source>Order by Fastest [on]</source>
        <translation>Ordina per più veloci [sì]</translation>
    </message>
    <message>
        <source>Search Stopped</source>
        <translation>Ricerca fermata</translation>
    </message>
    <message>
        <source>Wish List Search</source>
        <translation>Ricerca della lista dei desideri</translation>
    </message>
    <message>
        <source>Enable All Wish List Searches</source>
        <translation>Attiva tutte le ricerche dei desideri</translation>
    </message>
    <message>
        <source>Disable All Wish List Searches</source>
        <translation>Disattiva tutte le ricerche dei desideri</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Manual Search</source>
        <translation>Ricerca manuale</translation>
    </message>
    <message>
        <source>Show Repeated Results</source>
        <translation>Mostra risultati ripetuti</translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation>Scarta risultati ripetuti</translation>
    </message>
    <message>
        <source>Remove Wish List Search</source>
        <translation>Rimuovi ricerca dei desideri</translation>
    </message>
</context>
<context>
    <name>SearchResultMenuOptions</name>
    <message>
        <source>Download File(s)</source>
        <translation>Scarica file</translation>
    </message>
    <message>
        <source>Download Folder(s)</source>
        <translation>Scarica cartelle</translation>
    </message>
    <message>
        <source>Browse Folder</source>
        <translation>Sfoglia cartella</translation>
    </message>
</context>
<context>
    <name>SearchResultsForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation>Scarta risultati ripetuti</translation>
    </message>
    <message>
        <source>related searches</source>
        <translation>ricerche correlate</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>S</translation>
    </message>
</context>
<context>
    <name>ShareForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Cartella</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation>Guida ai filtri</translation>
    </message>
    <message>
        <source>Requesting file list...</source>
        <translation>Richiesta dell&apos;elenco dei file...</translation>
    </message>
    <message>
        <source>No files returned. The user is either not sharing any files, or is sharing all of their files privately.</source>
        <translation>Nessun file ricevuto. L&apos;utente non condivide file oppure li condivide tutti privatamente.</translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user. If this is happening to you a lot, &lt;a href=&quot;%1&quot;&gt;Check here&lt;/a&gt; to make sure that your port is open.</source>
        <translation>Impossibile stabilire una connessione con l&apos;utente. Se ti capita spesso, &lt;a href=&quot;%1&quot;&gt;verifica qui&lt;/a&gt; che la tua porta sia aperta.</translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation>Scarica cartella</translation>
    </message>
    <message>
        <source>Queue Folder Paused</source>
        <translation>Metti la cartella in coda in pausa</translation>
    </message>
    <message>
        <source>Download File(s)</source>
        <translation>Scarica file</translation>
    </message>
    <message>
        <source>Export Share To File</source>
        <translation>Esporta la condivisione in un file</translation>
    </message>
    <message>
        <source>The share could not be written to %1.</source>
        <translation>Impossibile scrivere la condivisione in %1.</translation>
    </message>
    <message>
        <source>The user&apos;s file list was not shown: it holds more than %1 files and folders, more than one list may hold.</source>
        <translation>L&apos;elenco dei file dell&apos;utente non è stato mostrato: contiene più di %1 file e cartelle, più di quanti un elenco ne possa contenere.</translation>
    </message>
</context>
<context>
    <name>ShareTreeForm</name>
    <message>
        <source>Folder</source>
        <translation>Cartella</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attributi</translation>
    </message>
</context>
<context>
    <name>SharedFilesRescannedDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
</context>
<context>
    <name>SharedFolderScanningInProgressDialog</name>
    <message>
        <source>Folder Scanning in Progress</source>
        <translation>Analisi delle cartelle in corso</translation>
    </message>
    <message>
        <source>Last folder scanned:</source>
        <translation>Ultima cartella analizzata:</translation>
    </message>
    <message>
        <source>last folder</source>
        <translation>ultima cartella</translation>
    </message>
    <message>
        <source>Files scanned:</source>
        <translation>File analizzati:</translation>
    </message>
    <message>
        <source>file count</source>
        <translation>numero di file</translation>
    </message>
</context>
<context>
    <name>SharesForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Expand Level</source>
        <translation>Espandi livello</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Comprimi tutto</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Espandi tutto</translation>
    </message>
    <message>
        <source>Save To File</source>
        <translation>Salva su file</translation>
    </message>
    <message>
        <source>Re-Browse User</source>
        <translation>Sfoglia di nuovo l&apos;utente</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>Invia a</translation>
    </message>
    <message>
        <source>Expand Level [%1]</source>
        <translation>Espandi livello [%1]</translation>
    </message>
    <message>
        <source>To browse a user&apos;s files, right-click the user and choose &quot;Browse user&apos;s files&quot;.</source>
        <translation>Per sfogliare i file di un utente, fai clic destro sull&apos;utente e scegli «Sfoglia i file dell&apos;utente».</translation>
    </message>
</context>
<context>
    <name>SupportBrindlexDialog</name>
    <message>
        <source>Keep Brindlex Alive!</source>
        <translation>Tieni in vita Brindlex!</translation>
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
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Caro utente di Brindlex,&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Brindlex è gratuito, non mostra pubblicità e non include software aggiuntivo. Contiamo interamente sul tuo sostegno per mantenere vivo il sistema! Per ringraziarti, offriamo diversi vantaggi permanenti e temporanei elencati nella nostra pagina delle donazioni.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Take me there!</source>
        <translation>Portami lì!</translation>
    </message>
</context>
<context>
    <name>TransfersForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Limit Download Speed to</source>
        <translation>Limita download a</translation>
    </message>
    <message>
        <source>Kilobytes Per Second</source>
        <translation>KB al secondo</translation>
    </message>
    <message>
        <source>Clear Complete Downloads</source>
        <translation>Rimuovi completati</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Upload Slots</source>
        <translation>Slot di upload</translation>
    </message>
    <message>
        <source>Limit Upload Speed to</source>
        <translation>Limita upload a</translation>
    </message>
    <message>
        <source>Clear Complete/Aborted Uploads</source>
        <translation>Rimuovi completati/annullati</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completato</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>In coda</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Annullato</translation>
    </message>
    <message>
        <source>Local Error</source>
        <translation>Errore locale</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>In download</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>In upload</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Rifiutato</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connessione</translation>
    </message>
    <message>
        <source>Requesting</source>
        <translation>Richiesta</translation>
    </message>
    <message>
        <source>Waiting for Offset</source>
        <translation>In attesa del punto di ripresa</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>In pausa</translation>
    </message>
    <message>
        <source>Banned</source>
        <translation>Bandito</translation>
    </message>
    <message>
        <source>File not shared</source>
        <translation>File non condiviso</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annullato</translation>
    </message>
    <message>
        <source>Pending shutdown</source>
        <translation>Chiusura in sospeso</translation>
    </message>
    <message>
        <source>Too many files</source>
        <translation>Troppi file</translation>
    </message>
    <message>
        <source>Too many megabytes</source>
        <translation>Troppi megabyte</translation>
    </message>
    <message>
        <source>File read error</source>
        <translation>Errore di lettura del file</translation>
    </message>
    <message>
        <source>Disallowed extension</source>
        <translation>Estensione non consentita</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utente</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Cartella</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Avanzamento</translation>
    </message>
    <message>
        <source>ETA</source>
        <translation>Tempo rimasto</translation>
    </message>
    <message>
        <source>Kbs</source>
        <translation>Kb/s</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Posto</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Espandi cartelle</translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation>Espandi utenti</translation>
    </message>
    <message>
        <source>Clear Complete</source>
        <translation>Rimuovi completati</translation>
    </message>
    <message>
        <source>Open Download Folder</source>
        <translation>Apri la cartella dei download</translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation>Espandi cartelle [sì]</translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation>Espandi utenti [sì]</translation>
    </message>
    <message>
        <source>Clear Complete and Aborted</source>
        <translation>Rimuovi completati e annullati</translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [off]</source>
        <translation>Completa gli upload ed esci [no]</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Trasferimenti</translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [on]</source>
        <translation>Completa gli upload ed esci [sì]</translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation>Espandi cartelle [no]</translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation>Espandi utenti [no]</translation>
    </message>
</context>
<context>
    <name>TypeNavigatorDialog</name>
    <message>
        <source>Type Navigator</source>
        <translation>Navigatore dei tipi</translation>
    </message>
</context>
<context>
    <name>UploadForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Cartella</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation>Guida ai filtri</translation>
    </message>
    <message>
        <source>Upload Folder</source>
        <translation>Invia cartella</translation>
    </message>
    <message>
        <source>Upload File(s)</source>
        <translation>Invia file</translation>
    </message>
</context>
<context>
    <name>UploadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation>Apri file</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Apri cartella</translation>
    </message>
    <message>
        <source>Remove uploads</source>
        <translation>Rimuovi upload</translation>
    </message>
    <message>
        <source>Remove upload</source>
        <translation>Rimuovi upload</translation>
    </message>
</context>
<context>
    <name>UserGroupConfigDialog</name>
    <message>
        <source>Configure User Groups</source>
        <translation>Configura gruppi di utenti</translation>
    </message>
    <message>
        <source>Download Priority</source>
        <translation>Priorità di download</translation>
    </message>
    <message>
        <source>Defines the download priority of users belonging to this group. Users who belong to more than one group will be prioritized by their highest-ranked group.

A priority of 0 will not affect the order of downloads by users of this group relative to other downloads. A priority of 1 or more will order downloads by users of this group ahead of all other downloads, except for ones with a higher priority.</source>
        <translation>Definisce la priorità di download degli utenti di questo gruppo. Gli utenti in più gruppi ricevono la priorità del loro gruppo più alto.

Una priorità di 0 non cambia l&apos;ordine dei download degli utenti di questo gruppo rispetto agli altri. Una priorità di 1 o più mette i loro download davanti a tutti gli altri, tranne quelli con priorità più alta.</translation>
    </message>
    <message>
        <source>Accept uploads from users in this group</source>
        <translation>Accetta upload dagli utenti di questo gruppo</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Elimina gruppo</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>Eliminare il gruppo?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this user group?</source>
        <translation>Vuoi davvero eliminare questo gruppo di utenti?</translation>
    </message>
</context>
<context>
    <name>UserGroupsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Create New Group</source>
        <translation>Crea nuovo gruppo</translation>
    </message>
    <message>
        <source>User Groups for</source>
        <translation>Gruppi di utenti di</translation>
    </message>
</context>
<context>
    <name>UserInfoForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Upload slots</source>
        <translation>Slot di upload</translation>
    </message>
    <message>
        <source>Free to upload?</source>
        <translation>Libero per l&apos;upload?</translation>
    </message>
    <message>
        <source>Queued uploads</source>
        <translation>Upload in coda</translation>
    </message>
    <message>
        <source>Requesting...</source>
        <translation>Richiesta in corso...</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>No user info.</source>
        <translation>Nessuna info utente.</translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user.</source>
        <translation>Impossibile stabilire una connessione con l&apos;utente.</translation>
    </message>
</context>
<context>
    <name>UserListForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Elenco utenti</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>Info utente</translation>
    </message>
    <message>
        <source>Unshared</source>
        <translation>Non condivisi</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignorati</translation>
    </message>
    <message>
        <source>Online Alerts</source>
        <translation>Avvisi in linea</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utente</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>File</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>KB/s</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppi</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Aggiungi utente</translation>
    </message>
    <message>
        <source>Configure User Groups</source>
        <translation>Configura gruppi di utenti</translation>
    </message>
    <message>
        <source>Message Users</source>
        <translation>Scrivi agli utenti</translation>
    </message>
</context>
<context>
    <name>UserMenuOptions</name>
    <message>
        <source>Remove User&apos;s Membership</source>
        <translation>Rimuovi l&apos;iscrizione dell&apos;utente</translation>
    </message>
    <message>
        <source>Give User Membership</source>
        <translation>Dai l&apos;iscrizione all&apos;utente</translation>
    </message>
    <message>
        <source>Message user</source>
        <translation>Scrivi all&apos;utente</translation>
    </message>
    <message>
        <source>Set user&apos;s groups</source>
        <translation>Imposta i gruppi dell&apos;utente</translation>
    </message>
    <message>
        <source>Remove user from list</source>
        <translation>Rimuovi utente dall&apos;elenco</translation>
    </message>
    <message>
        <source>Add user to list</source>
        <translation>Aggiungi utente all&apos;elenco</translation>
    </message>
    <message>
        <source>Browse user&apos;s files</source>
        <translation>Sfoglia i file dell&apos;utente</translation>
    </message>
    <message>
        <source>Upload to user</source>
        <translation>Invia all&apos;utente</translation>
    </message>
    <message>
        <source>Get User Info</source>
        <translation>Ottieni info utente</translation>
    </message>
    <message>
        <source>Edit user note</source>
        <translation>Modifica nota utente</translation>
    </message>
    <message>
        <source>Add user note</source>
        <translation>Aggiungi nota utente</translation>
    </message>
    <message>
        <source>Remove online status alert</source>
        <translation>Rimuovi avviso in linea</translation>
    </message>
    <message>
        <source>Alert when user goes online</source>
        <translation>Avvisa quando l&apos;utente è in linea</translation>
    </message>
    <message>
        <source>Gift Privileges</source>
        <translation>Regala privilegi</translation>
    </message>
    <message>
        <source>Re-share files with user</source>
        <translation>Condividi di nuovo i file con l&apos;utente</translation>
    </message>
    <message>
        <source>Unshare files from user</source>
        <translation>Smetti di condividere i file con l&apos;utente</translation>
    </message>
    <message>
        <source>Unignore user</source>
        <translation>Non ignorare più l&apos;utente</translation>
    </message>
    <message>
        <source>Ignore user</source>
        <translation>Ignora utente</translation>
    </message>
    <message>
        <source>Make User Operator</source>
        <translation>Rendi l&apos;utente operatore</translation>
    </message>
    <message>
        <source>Remove User&apos;s Operator Status</source>
        <translation>Rimuovi lo stato di operatore</translation>
    </message>
    <message>
        <source>See User Log</source>
        <translation>Vedi registro utente</translation>
    </message>
    <message>
        <source>Private Rooms</source>
        <translation>Stanze private</translation>
    </message>
    <message>
        <source>More…</source>
        <translation>Altro…</translation>
    </message>
</context>
<context>
    <name>UserNoteDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
</context>
</TS>
