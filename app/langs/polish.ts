<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>ActionSetToolBar</name>
    <message>
        <source>Thank you for supporting Brindlex!</source>
        <translation>Dziękujemy za wspieranie Brindlex!</translation>
    </message>
    <message>
        <source>Support Brindlex!</source>
        <translation>Wesprzyj Brindlex!</translation>
    </message>
    <message>
        <source>%1 Days Left</source>
        <translation>Pozostało dni: %1</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Nieobecny</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Dostępny</translation>
    </message>
</context>
<context>
    <name>AddSharedFolderDialog</name>
    <message>
        <source>Add Shared Folder</source>
        <translation>Dodaj udostępniany folder</translation>
    </message>
    <message>
        <source>Select &amp;Folder</source>
        <translation>Wybierz &amp;folder</translation>
    </message>
    <message>
        <source>Folder accessible to everyone</source>
        <translation>Folder dostępny dla wszystkich</translation>
    </message>
    <message>
        <source>Folder accessible to all user list users</source>
        <translation>Folder dostępny dla wszystkich użytkowników z listy</translation>
    </message>
    <message>
        <source>Folder accessible to specific user list groups:</source>
        <translation>Folder dostępny dla wybranych grup z listy użytkowników:</translation>
    </message>
    <message>
        <source>Folder is visible to everyone</source>
        <translation>Folder widoczny dla wszystkich</translation>
    </message>
    <message>
        <source>Select Folder to Share</source>
        <translation>Wybierz folder do udostępnienia</translation>
    </message>
</context>
<context>
    <name>AddUserDialog</name>
    <message>
        <source>Add User</source>
        <translation>Dodaj użytkownika</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nazwa użytkownika:</translation>
    </message>
    <message>
        <source>User name must not be empty.</source>
        <translation>Nazwa użytkownika nie może być pusta.</translation>
    </message>
    <message>
        <source>User already in list.</source>
        <translation>Użytkownik jest już na liście.</translation>
    </message>
    <message>
        <source>User added to list.</source>
        <translation>Dodano użytkownika do listy.</translation>
    </message>
    <message>
        <source>User name does not exist.</source>
        <translation>Taka nazwa użytkownika nie istnieje.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>AdminMessageDialog</name>
    <message>
        <source>BrindlexQt Admin Message</source>
        <translation>Wiadomość od administratora BrindlexQt</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Wysłano</translation>
    </message>
</context>
<context>
    <name>ChangeListeningPortDialog</name>
    <message>
        <source>Change Listening Port</source>
        <translation>Zmień port nasłuchu</translation>
    </message>
    <message>
        <source>New port:</source>
        <translation>Nowy port:</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Zmień</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Invalid Port Number</source>
        <translation>Nieprawidłowy numer portu</translation>
    </message>
    <message>
        <source>Port Number Not Changed</source>
        <translation>Numer portu nie został zmieniony</translation>
    </message>
    <message>
        <source>Port number has not been changed.</source>
        <translation>Numer portu nie został zmieniony.</translation>
    </message>
    <message>
        <source>Change to Listening Port Pending</source>
        <translation>Zmiana portu nasłuchu oczekuje</translation>
    </message>
    <message>
        <source>Changes to the listening port will take effect after a client restart.</source>
        <translation>Zmiany portu nasłuchu zostaną zastosowane po ponownym uruchomieniu klienta.</translation>
    </message>
    <message>
        <source>Port number must be in the range of 1 to 65534.</source>
        <translation>Numer portu musi mieścić się w zakresie od 1 do 65534.</translation>
    </message>
</context>
<context>
    <name>ChangePasswordDialog</name>
    <message>
        <source>Change Password</source>
        <translation>Zmień hasło</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>Nowe hasło:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Must be online to change the password.</source>
        <translation>Aby zmienić hasło, musisz być połączony.</translation>
    </message>
</context>
<context>
    <name>ChatForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>ChatLogForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Clear log?</source>
        <translation>Wyczyścić dziennik?</translation>
    </message>
    <message>
        <source>Are you sure you want to erase the contents of this log?</source>
        <translation>Czy na pewno chcesz usunąć zawartość tego dziennika?</translation>
    </message>
    <message>
        <source>The log could not be erased: %1</source>
        <translation>Nie udało się wyczyścić dziennika: %1</translation>
    </message>
</context>
<context>
    <name>ChatsForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Message List</source>
        <translation>Lista wiadomości</translation>
    </message>
</context>
<context>
    <name>ColorSelectionDialog</name>
    <message>
        <source>Select Colors</source>
        <translation>Wybierz kolory</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Zmień</translation>
    </message>
</context>
<context>
    <name>CreateRoomDialog</name>
    <message>
        <source>Create Room</source>
        <translation>Utwórz pokój</translation>
    </message>
    <message>
        <source>Create private room</source>
        <translation>Utwórz pokój prywatny</translation>
    </message>
    <message>
        <source>Create/Enter Room</source>
        <translation>Utwórz/wejdź do pokoju</translation>
    </message>
    <message>
        <source>Must be online to create or enter a room.</source>
        <translation>Aby utworzyć pokój lub do niego wejść, musisz być połączony.</translation>
    </message>
</context>
<context>
    <name>DataDialog</name>
    <message>
        <source>Data</source>
        <translation>Dane</translation>
    </message>
</context>
<context>
    <name>DiagnosticsForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Tracked Users</source>
        <translation>Śledzeni użytkownicy</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Dzienniki</translation>
    </message>
    <message>
        <source>Dump Data</source>
        <translation>Zrzuć dane</translation>
    </message>
    <message>
        <source>Show Data</source>
        <translation>Pokaż dane</translation>
    </message>
    <message>
        <source>Type Navigator</source>
        <translation>Nawigator typów</translation>
    </message>
    <message>
        <source>Data Dump Succeeded</source>
        <translation>Zrzut danych udany</translation>
    </message>
    <message>
        <source>Client data successfully dumped to file.</source>
        <translation>Dane klienta zostały zapisane do pliku.</translation>
    </message>
    <message>
        <source>Data Dump Failed</source>
        <translation>Zrzut danych nieudany</translation>
    </message>
    <message>
        <source>Error dumping client data to file.</source>
        <translation>Błąd zapisu danych klienta do pliku.</translation>
    </message>
</context>
<context>
    <name>DownloadFilesInFolderDialog</name>
    <message>
        <source>Download Files in Folder</source>
        <translation>Pobierz pliki z folderu</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nazwa pliku</translation>
    </message>
    <message>
        <source>Save to subfolder:</source>
        <translation>Zapisz w podfolderze:</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Zaznacz wszystko</translation>
    </message>
    <message>
        <source>Select None</source>
        <translation>Odznacz wszystko</translation>
    </message>
    <message>
        <source>Select Visible in Search Results</source>
        <translation>Zaznacz widoczne w wynikach</translation>
    </message>
    <message>
        <source>Queue paused</source>
        <translation>Kolejka wstrzymana</translation>
    </message>
    <message>
        <source>Download Selected</source>
        <translation>Pobierz zaznaczone</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Requesting list of files in folder...</source>
        <translation>Pobieranie listy plików z folderu...</translation>
    </message>
    <message>
        <source>All files shown.</source>
        <translation>Pokazano wszystkie pliki.</translation>
    </message>
</context>
<context>
    <name>DownloadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation>Otwórz plik</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Otwórz folder</translation>
    </message>
    <message>
        <source>Retry downloads</source>
        <translation>Ponów pobierania</translation>
    </message>
    <message>
        <source>Retry download</source>
        <translation>Ponów pobieranie</translation>
    </message>
    <message>
        <source>Pause download</source>
        <translation>Wstrzymaj pobieranie</translation>
    </message>
    <message>
        <source>Pause downloads</source>
        <translation>Wstrzymaj pobierania</translation>
    </message>
    <message>
        <source>Resume download</source>
        <translation>Wznów pobieranie</translation>
    </message>
    <message>
        <source>Resume downloads</source>
        <translation>Wznów pobierania</translation>
    </message>
    <message>
        <source>Remove downloads</source>
        <translation>Usuń pobierania</translation>
    </message>
    <message>
        <source>Remove download</source>
        <translation>Usuń pobieranie</translation>
    </message>
    <message>
        <source>Notify me when...</source>
        <translation>Powiadom mnie, gdy...</translation>
    </message>
    <message>
        <source>File download completes</source>
        <translation>zakończy się pobieranie pliku</translation>
    </message>
    <message>
        <source>Folder download completes</source>
        <translation>zakończy się pobieranie folderu</translation>
    </message>
    <message>
        <source>All downloads from user complete</source>
        <translation>zakończą się wszystkie pobierania od użytkownika</translation>
    </message>
    <message>
        <source>Re-run Search: </source>
        <translation>Ponów wyszukiwanie: </translation>
    </message>
</context>
<context>
    <name>ExcludedExtensionsDialog</name>
    <message>
        <source>Excluded Download Extensions</source>
        <translation>Rozszerzenia wykluczone z pobierania</translation>
    </message>
    <message>
        <source>New Excluded Extension</source>
        <translation>Nowe wykluczone rozszerzenie</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
</context>
<context>
    <name>FilterHelpDialog</name>
    <message>
        <source>Filter Help</source>
        <translation>Pomoc filtrów</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Words typed into the filter box show only combinations of folders and files that contain those words; for example:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows only files that contain both words, the folder they are in counting as well.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Prefixing a word with a dash makes sure that shown files &lt;b&gt;don&apos;t&lt;/b&gt; contain it:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows the same files as the first example except those with &amp;quot;bothersome&amp;quot; in the file name or folder name.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Special tokens filter files by attributes:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show audio files with a minimum bitrate of &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show files with a minimum filesize of &lt;i&gt;number&lt;/i&gt; MB)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show folders with at least &lt;i&gt;number&lt;/i&gt; files in them)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (show variable bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (show constant bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(accepted shorthands: mbr for minbitrate, mfs for minfilesize, mfif for minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;An example typed into the filter box:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;which shows all files with both words in the name or folder name, constant bitrate, a bitrate of at least 320, a size of at least 10 megabytes, in folders with at least 8 visible (non-filtered) files.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;With shorthands the same example reads:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Słowa wpisane w pole filtra pokazują tylko foldery i pliki, które je zawierają; na przykład:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;pokazuje tylko pliki zawierające oba słowa, przy czym liczy się też folder, w którym leżą.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Myślnik przed słowem sprawia, że pokazane pliki go &lt;b&gt;nie&lt;/b&gt; zawierają:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;pokazuje te same pliki co pierwszy przykład, z wyjątkiem tych, które mają &amp;quot;bothersome&amp;quot; w nazwie pliku lub folderu.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Specjalne słowa kluczowe filtrują pliki według atrybutów:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (pokazuje pliki audio o przepływności co najmniej &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (pokazuje pliki o rozmiarze co najmniej &lt;i&gt;number&lt;/i&gt; MB)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (pokazuje foldery z co najmniej &lt;i&gt;number&lt;/i&gt; plikami)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (pokazuje pliki audio o zmiennej przepływności)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (pokazuje pliki audio o stałej przepływności)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(dozwolone skróty: mbr dla minbitrate, mfs dla minfilesize, mfif dla minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Przykład wpisany w pole filtra:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;pokazuje wszystkie pliki z oboma słowami w nazwie pliku lub folderu, o stałej przepływności co najmniej 320 i rozmiarze co najmniej 10 megabajtów, w folderach z co najmniej 8 widocznymi (nieodfiltrowanymi) plikami.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Ze skrótami ten sam przykład wygląda tak:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <translation>Filtrowane słowa czatu</translation>
    </message>
    <message>
        <source>Filtered Messages</source>
        <translation>Odfiltrowane wiadomości</translation>
    </message>
    <message>
        <source>Filter Words</source>
        <translation>Filtrowane słowa</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
</context>
<context>
    <name>GiftPrivilegesDialog</name>
    <message>
        <source>Gift Privileges</source>
        <translation>Podaruj przywileje</translation>
    </message>
    <message>
        <source>Number of days to gift</source>
        <translation>Liczba dni do podarowania</translation>
    </message>
    <message>
        <source>Gift</source>
        <translation>Podaruj</translation>
    </message>
    <message>
        <source>Gift Privileges to</source>
        <translation>Podaruj przywileje użytkownikowi</translation>
    </message>
    <message>
        <source>Must be online to gift privileges.</source>
        <translation>Aby podarować przywileje, musisz być połączony.</translation>
    </message>
</context>
<context>
    <name>ItemLogDialog</name>
    <message>
        <source>Item Log</source>
        <translation>Dziennik elementu</translation>
    </message>
</context>
<context>
    <name>LoginAsDialog</name>
    <message>
        <source>Login As...</source>
        <translation>Zaloguj jako...</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Zaloguj</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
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
        <translation>Transfery</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Pokoje</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Czat</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Szukaj</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Przeglądaj</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Logowanie</translation>
    </message>
    <message>
        <source>Check Ports</source>
        <translation>Test portów</translation>
    </message>
    <message>
        <source>Obfuscated port is...</source>
        <translation>Port zaciemniony to...</translation>
    </message>
    <message>
        <source>Listening port</source>
        <translation>Port nasłuchu</translation>
    </message>
    <message>
        <source>Use UPnP port mapping</source>
        <translation>Użyj przekierowania portów UPnP</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message>
        <source>Use NAT-PMP port mapping</source>
        <translation>Użyj przekierowania portów NAT-PMP</translation>
    </message>
    <message>
        <source>Server port</source>
        <translation>Port serwera</translation>
    </message>
    <message>
        <source>File Sharing</source>
        <translation>Udostępnianie plików</translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation>Folder pobierania</translation>
    </message>
    <message>
        <source>Shared Folders</source>
        <translation>Udostępniane foldery</translation>
    </message>
    <message>
        <source>Limit maximum number of queued uploads per user</source>
        <translation>Ogranicz liczbę wysyłań w kolejce na użytkownika</translation>
    </message>
    <message>
        <source>Limit maximum megabytes of queued uploads per user</source>
        <translation>Ogranicz megabajty wysyłań w kolejce na użytkownika</translation>
    </message>
    <message>
        <source>Immediately upload files smaller than</source>
        <translation>Od razu wysyłaj pliki mniejsze niż</translation>
    </message>
    <message>
        <source>Kilobytes</source>
        <translation>kilobajtów</translation>
    </message>
    <message>
        <source>Accept uploads from all user list users</source>
        <translation>Przyjmuj wysyłania od wszystkich użytkowników z listy</translation>
    </message>
    <message>
        <source>Send warning message to downloading users with empty shares</source>
        <translation>Wysyłaj ostrzeżenie pobierającym, którzy nic nie udostępniają</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Filename extensions excluded from folder downloads:</source>
        <translation>Rozszerzenia wykluczone z pobierania folderów:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Don&apos;t create subfolders for single downloads</source>
        <translation>Nie twórz podfolderów dla pojedynczych pobrań</translation>
    </message>
    <message>
        <source>Don&apos;t put downloads in Downloading and Complete folders</source>
        <translation>Nie umieszczaj pobrań w folderach Downloading i Complete</translation>
    </message>
    <message>
        <source>Limit maximum number of search results per search</source>
        <translation>Ogranicz liczbę wyników na wyszukiwanie</translation>
    </message>
    <message>
        <source>Show privately shared search results</source>
        <translation>Pokazuj wyniki udostępnione prywatnie</translation>
    </message>
    <message>
        <source>Show privately shared files when browsing user shares</source>
        <translation>Pokazuj prywatnie udostępnione pliki podczas przeglądania</translation>
    </message>
    <message>
        <source>Show files in folder dialog when downloading folders from search results</source>
        <translation>Pokazuj okno folderu przy pobieraniu folderów z wyników</translation>
    </message>
    <message>
        <source>UI</source>
        <translation>Interfejs</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Język:</translation>
    </message>
    <message>
        <source>Minimize to tray on close</source>
        <translation>Przy zamykaniu minimalizuj do zasobnika</translation>
    </message>
    <message>
        <source>Use old-style transfers view (list instead of tree, requires a client restart to apply)</source>
        <translation>Stary widok transferów (lista zamiast drzewa, wymaga ponownego uruchomienia klienta)</translation>
    </message>
    <message>
        <source>Use old-style search results (list instead of tree, applies to new search windows)</source>
        <translation>Stary widok wyników (lista zamiast drzewa, dla nowych wyszukiwań)</translation>
    </message>
    <message>
        <source>Show uploads and downloads in same tab</source>
        <translation>Pokazuj wysyłania i pobierania w jednej karcie</translation>
    </message>
    <message>
        <source>Auto-expand newly browsed shares</source>
        <translation>Automatycznie rozwijaj nowo przeglądane udziały</translation>
    </message>
    <message>
        <source>First open tab when starting:</source>
        <translation>Karta otwierana przy starcie:</translation>
    </message>
    <message>
        <source>Chat timestamps:</source>
        <translation>Znaczniki czasu czatu:</translation>
    </message>
    <message>
        <source>Activity based</source>
        <translation>Według aktywności</translation>
    </message>
    <message>
        <source>Per message (short)</source>
        <translation>Przy wiadomości (krótkie)</translation>
    </message>
    <message>
        <source>Per message (long)</source>
        <translation>Przy wiadomości (długie)</translation>
    </message>
    <message>
        <source>No timestamps</source>
        <translation>Bez znaczników czasu</translation>
    </message>
    <message>
        <source>Show Away status in application icon</source>
        <translation>Pokazuj stan nieobecności w ikonie programu</translation>
    </message>
    <message>
        <source>Open groups dialog when a user is added to the list</source>
        <translation>Otwieraj okno grup po dodaniu użytkownika do listy</translation>
    </message>
    <message>
        <source>Show diagnostics</source>
        <translation>Pokazuj diagnostykę</translation>
    </message>
    <message>
        <source>Show event buttons</source>
        <translation>Pokazuj przyciski zdarzeń</translation>
    </message>
    <message>
        <source>Download folders on double-click</source>
        <translation>Pobieraj foldery podwójnym kliknięciem</translation>
    </message>
    <message>
        <source>Select Application Colors</source>
        <translation>Wybierz kolory programu</translation>
    </message>
    <message>
        <source>Default Colors</source>
        <translation>Domyślne kolory</translation>
    </message>
    <message>
        <source>Select Application Font</source>
        <translation>Wybierz czcionkę programu</translation>
    </message>
    <message>
        <source>Default Font</source>
        <translation>Domyślna czcionka</translation>
    </message>
    <message>
        <source>Qt application style:</source>
        <translation>Styl Qt programu:</translation>
    </message>
    <message>
        <source>Reset Window and Column Size Settings</source>
        <translation>Przywróć rozmiary okien i kolumn</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Ogólne</translation>
    </message>
    <message>
        <source>Save client data every</source>
        <translation>Zapisuj dane klienta co</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minut</translation>
    </message>
    <message>
        <source>Automatically toggle away mode when idle</source>
        <translation>Automatycznie przełączaj na nieobecność przy bezczynności</translation>
    </message>
    <message>
        <source>Log room chat</source>
        <translation>Zapisuj czat pokojów</translation>
    </message>
    <message>
        <source>Log private chat</source>
        <translation>Zapisuj czat prywatny</translation>
    </message>
    <message>
        <source>Code Page to use to translate non-Unicode characters </source>
        <translation>Strona kodowa do przekształcania znaków spoza Unicode </translation>
    </message>
    <message>
        <source>Enable user-level logging (only for special debugging purposes)</source>
        <translation>Włącz dziennik dla użytkowników (tylko do specjalnego debugowania)</translation>
    </message>
    <message>
        <source>Clear Search History</source>
        <translation>Wyczyść historię wyszukiwania</translation>
    </message>
    <message>
        <source>Chat Filter Words</source>
        <translation>Filtrowane słowa czatu</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>Informacje o użytkowniku</translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation>Wybierz obraz</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Notification Sounds</source>
        <translation>Dźwięki powiadomień</translation>
    </message>
    <message>
        <source>Default Sound:</source>
        <translation>Dźwięk domyślny:</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Wybierz plik</translation>
    </message>
    <message>
        <source>Private Chat:</source>
        <translation>Czat prywatny:</translation>
    </message>
    <message>
        <source>Room Chat:</source>
        <translation>Czat pokoju:</translation>
    </message>
    <message>
        <source>Wishlist Results:</source>
        <translation>Wyniki listy życzeń:</translation>
    </message>
    <message>
        <source>Browsed Share:</source>
        <translation>Przeglądany udział:</translation>
    </message>
    <message>
        <source>Download Alert:</source>
        <translation>Powiadomienie o pobraniu:</translation>
    </message>
    <message>
        <source>User Online Alert:</source>
        <translation>Powiadomienie o połączeniu:</translation>
    </message>
    <message>
        <source>User Info:</source>
        <translation>Informacje o użytkowniku:</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Dodatki</translation>
    </message>
    <message>
        <source>Export Client Configuration Data</source>
        <translation>Eksportuj dane konfiguracji klienta</translation>
    </message>
    <message>
        <source>Import Client Configuration Data</source>
        <translation>Importuj dane konfiguracji klienta</translation>
    </message>
    <message>
        <source>Import User List from original Brindlex client</source>
        <translation>Importuj listę użytkowników z oryginalnego klienta Brindlex</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Udostępniany folder</translation>
    </message>
    <message>
        <source>Accessible to</source>
        <translation>Dostępny dla</translation>
    </message>
    <message>
        <source>Set Download Folder</source>
        <translation>Ustaw folder pobierania</translation>
    </message>
    <message>
        <source>Cannot change username while online</source>
        <translation>Nie można zmienić nazwy użytkownika po połączeniu</translation>
    </message>
    <message>
        <source>You must be disconnected from the Brindlex server to change your username.</source>
        <translation>Aby zmienić nazwę użytkownika, musisz być rozłączony z serwerem Brindlex.</translation>
    </message>
    <message>
        <source>Logged In Elsewhere</source>
        <translation>Zalogowano gdzie indziej</translation>
    </message>
    <message>
        <source>Your Brindlex account was used to log in elsewhere.</source>
        <translation>Twoje konto Brindlex zostało użyte do zalogowania gdzie indziej.</translation>
    </message>
    <message>
        <source>Rescan Shares</source>
        <translation>Przeskanuj udziały</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Połącz</translation>
    </message>
    <message>
        <source>Login As</source>
        <translation>Zaloguj jako</translation>
    </message>
    <message>
        <source>Your client configuration data could not be loaded. Starting from scratch...</source>
        <translation>Nie udało się wczytać danych konfiguracji klienta. Zaczynam od nowa...</translation>
    </message>
    <message>
        <source>The unreadable files were kept in %1</source>
        <translation>Nieczytelne pliki zachowano w %1</translation>
    </message>
    <message>
        <source>Error loading configuration data</source>
        <translation>Błąd wczytywania danych konfiguracji</translation>
    </message>
    <message>
        <source>Share a folder?</source>
        <translation>Udostępnić folder?</translation>
    </message>
    <message>
        <source>Many Brindlex users require that you share something before downloading from them. Would you like to share a folder now?</source>
        <translation>Wielu użytkowników Brindlex wymaga, aby coś udostępnić, zanim się od nich pobierze. Czy chcesz teraz udostępnić folder?</translation>
    </message>
    <message>
        <source>In the future</source>
        <translation>Na przyszłość</translation>
    </message>
    <message>
        <source>You can always share additional folders by clicking the Share Folder button when viewing the Options-&gt;File Sharing tab.</source>
        <translation>Zawsze możesz udostępnić kolejne foldery przyciskiem Udostępnij folder w karcie Opcje-&gt;Udostępnianie plików.</translation>
    </message>
    <message>
        <source>Select a file to write your configuration data to</source>
        <translation>Wybierz plik, do którego zapisać dane konfiguracji</translation>
    </message>
    <message>
        <source>Client data exported</source>
        <translation>Wyeksportowano dane klienta</translation>
    </message>
    <message>
        <source>Your client data was successfully written to the file you selected.</source>
        <translation>Dane klienta zostały zapisane do wybranego pliku.</translation>
    </message>
    <message>
        <source>Client data export failed</source>
        <translation>Eksport danych klienta nieudany</translation>
    </message>
    <message>
        <source>Your client data could not be successfully written to the file you selected.</source>
        <translation>Nie udało się zapisać danych klienta do wybranego pliku.</translation>
    </message>
    <message>
        <source>Select a file to load your configuration data from</source>
        <translation>Wybierz plik, z którego wczytać dane konfiguracji</translation>
    </message>
    <message>
        <source>Brindlex Client Data</source>
        <translation>Dane klienta Brindlex</translation>
    </message>
    <message>
        <source>Please restart your client</source>
        <translation>Uruchom klienta ponownie</translation>
    </message>
    <message>
        <source>Please close and restart your Brindlex client to load configuration data from the file you selected.</source>
        <translation>Zamknij i ponownie uruchom klienta Brindlex, aby wczytać dane konfiguracji z wybranego pliku.</translation>
    </message>
    <message>
        <source>Data import failed</source>
        <translation>Import danych nieudany</translation>
    </message>
    <message>
        <source>Client data could not be successfully imported.</source>
        <translation>Nie udało się zaimportować danych klienta.</translation>
    </message>
    <message>
        <source>Data successfully imported</source>
        <translation>Zaimportowano dane</translation>
    </message>
    <message>
        <source>Client data successfully imported!</source>
        <translation>Dane klienta zostały zaimportowane!</translation>
    </message>
    <message>
        <source>Window Background</source>
        <translation>Tło okna</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Tekst okna</translation>
    </message>
    <message>
        <source>Input Background</source>
        <translation>Tło pól</translation>
    </message>
    <message>
        <source>Input Text</source>
        <translation>Tekst pól</translation>
    </message>
    <message>
        <source>Button Background</source>
        <translation>Tło przycisków</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Tekst przycisków</translation>
    </message>
    <message>
        <source>Transfers - Queued</source>
        <translation>Transfery - W kolejce</translation>
    </message>
    <message>
        <source>Transfers - Complete</source>
        <translation>Transfery - Ukończone</translation>
    </message>
    <message>
        <source>Transfers - In Progress</source>
        <translation>Transfery - W toku</translation>
    </message>
    <message>
        <source>Transfers - Failed</source>
        <translation>Transfery - Nieudane</translation>
    </message>
    <message>
        <source>Transfers - Paused</source>
        <translation>Transfery - Wstrzymane</translation>
    </message>
    <message>
        <source>Transfers - Other</source>
        <translation>Transfery - Inne</translation>
    </message>
    <message>
        <source>Chat - Usernames</source>
        <translation>Czat - Nazwy użytkowników</translation>
    </message>
    <message>
        <source>Chat - Timestamps</source>
        <translation>Czat - Znaczniki czasu</translation>
    </message>
    <message>
        <source>Chat - Statuses</source>
        <translation>Czat - Stany</translation>
    </message>
    <message>
        <source>Chat - Own Messages</source>
        <translation>Czat - Własne wiadomości</translation>
    </message>
    <message>
        <source>[None]</source>
        <translation>[Brak]</translation>
    </message>
    <message>
        <source>Share Folder</source>
        <translation>Udostępnij folder</translation>
    </message>
    <message>
        <source>Change Listening Port</source>
        <translation>Zmień port nasłuchu</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Zmień hasło</translation>
    </message>
    <message>
        <source>Message User</source>
        <translation>Napisz do użytkownika</translation>
    </message>
    <message>
        <source>Browse User&apos;s Files</source>
        <translation>Przeglądaj pliki użytkownika</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Dodaj użytkownika</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Wyczyść dziennik</translation>
    </message>
    <message>
        <source>Open Log Folder</source>
        <translation>Otwórz folder dzienników</translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation>Dziennik czatu</translation>
    </message>
    <message>
        <source>Clear Message List</source>
        <translation>Wyczyść listę wiadomości</translation>
    </message>
    <message>
        <source>Obfuscated port is %1, if you&apos;re manually forwarding
your ports be sure to open it as well.</source>
        <translation>Port zaciemniony to %1; jeśli przekierowujesz porty ręcznie,
otwórz również ten.</translation>
    </message>
    <message>
        <source>Password Changed</source>
        <translation>Hasło zmienione</translation>
    </message>
    <message>
        <source>Your password was successfully changed.</source>
        <translation>Hasło zostało zmienione.</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Łączenie...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Rozłącz</translation>
    </message>
    <message>
        <source>Login Failure: Wrong Password</source>
        <translation>Błąd logowania: złe hasło</translation>
    </message>
    <message>
        <source>Login failed. The password you supplied does not match your username. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Logowanie nieudane. Podane hasło nie pasuje do nazwy użytkownika. Zmień ustawienia logowania w karcie Opcje i połącz się ponownie.</translation>
    </message>
    <message>
        <source>Login Failure: Username is Invalid</source>
        <translation>Błąd logowania: nieprawidłowa nazwa użytkownika</translation>
    </message>
    <message>
        <source>Login failed. The username you supplied is invalid. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Logowanie nieudane. Podana nazwa użytkownika jest nieprawidłowa. Zmień ustawienia logowania w karcie Opcje i połącz się ponownie.</translation>
    </message>
    <message>
        <source>Login Failure</source>
        <translation>Błąd logowania</translation>
    </message>
    <message>
        <source>Login failed. Reported failure reason: %1. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Logowanie nieudane. Podany powód: %1. Zmień ustawienia logowania w karcie Opcje i połącz się ponownie.</translation>
    </message>
    <message>
        <source>%1 files added.</source>
        <translation>Dodano plików: %1.</translation>
    </message>
    <message>
        <source>%1 files removed.</source>
        <translation>Usunięto plików: %1.</translation>
    </message>
    <message>
        <source>Shared Files Rescanned</source>
        <translation>Udostępnione pliki przeskanowane</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostyka</translation>
    </message>
    <message>
        <source>Importing user list from original Brindlex client</source>
        <translation>Import listy użytkowników z oryginalnego klienta Brindlex</translation>
    </message>
    <message>
        <source>Select Wave File</source>
        <translation>Wybierz plik WAV</translation>
    </message>
    <message>
        <source>Wave Files</source>
        <translation>Pliki WAV</translation>
    </message>
    <message>
        <source>Language Setting</source>
        <translation>Ustawienie języka</translation>
    </message>
    <message>
        <source>Your language setting will take effect next time you run BrindlexQt.</source>
        <translation>Ustawienie języka zacznie działać przy następnym uruchomieniu BrindlexQt.</translation>
    </message>
    <message>
        <source>Reset Size Settings</source>
        <translation>Przywróć rozmiary</translation>
    </message>
    <message>
        <source>Size settings will be reset the next time you run the client.</source>
        <translation>Rozmiary zostaną przywrócone przy następnym uruchomieniu klienta.</translation>
    </message>
    <message>
        <source>To import your user list, your original Brindlex client must be set not to save configuration data to the registry (under Options-&gt;General), and the peerset.cfg file must then be located on your computer. The next dialog will ask you to navigate to the exact location of the peerset.cfg file.</source>
        <translation>Aby zaimportować listę użytkowników, oryginalny klient Brindlex nie może zapisywać danych konfiguracji w rejestrze (w Opcje-&gt;Ogólne), a plik peerset.cfg musi znajdować się na komputerze. W następnym oknie wskażesz dokładne położenie pliku peerset.cfg.</translation>
    </message>
    <message>
        <source>Find User List Configuration File</source>
        <translation>Znajdź plik konfiguracji listy użytkowników</translation>
    </message>
    <message>
        <source>Import could not be completed successfully.</source>
        <translation>Nie udało się dokończyć importu.</translation>
    </message>
    <message>
        <source>Everyone</source>
        <translation>Wszyscy</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Lista użytkowników</translation>
    </message>
    <message>
        <source>Set Folder Permissions</source>
        <translation>Ustaw uprawnienia folderu</translation>
    </message>
    <message>
        <source>Unshare Folder</source>
        <translation>Przestań udostępniać folder</translation>
    </message>
    <message>
        <source>Reset color settings?</source>
        <translation>Przywrócić kolory?</translation>
    </message>
    <message>
        <source>Are you sure you want to reset your client&apos;s color settings?</source>
        <translation>Czy na pewno chcesz przywrócić domyślne kolory klienta?</translation>
    </message>
    <message>
        <source>No listening port could be opened: other users cannot connect to you, and downloads from them may stay queued. Choose another listening port and restart.</source>
        <translation>Nie udało się otworzyć żadnego portu nasłuchu: inni użytkownicy nie mogą się z tobą połączyć, a pobierania od nich mogą utknąć w kolejce. Wybierz inny port nasłuchu i uruchom program ponownie.</translation>
    </message>
    <message>
        <source>The obfuscated listening port could not be opened: other users cannot reach you through it.</source>
        <translation>Nie udało się otworzyć zaciemnionego portu nasłuchu: inni użytkownicy nie dotrą do ciebie przez ten port.</translation>
    </message>
    <message>
        <source>Your password could not be kept: no keyring answered. You will be asked for it at the next start.</source>
        <translation>Nie udało się zachować hasła: żaden pęk kluczy nie odpowiedział. Przy następnym uruchomieniu zostaniesz o nie poproszony.</translation>
    </message>
    <message>
        <source>Message too long to show</source>
        <translation>Wiadomość za długa, by ją wyświetlić</translation>
    </message>
</context>
<context>
    <name>MessageListForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Remove chat from list</source>
        <translation>Usuń czat z listy</translation>
    </message>
    <message>
        <source>Remove chats from list</source>
        <translation>Usuń czaty z listy</translation>
    </message>
    <message>
        <source>Remove chat?</source>
        <translation>Usunąć czat?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove all selected chats?</source>
        <translation>Czy na pewno chcesz usunąć wszystkie zaznaczone czaty?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove your chat with %1?</source>
        <translation>Czy na pewno chcesz usunąć czat z %1?</translation>
    </message>
    <message>
        <source>Remove all chats?</source>
        <translation>Usunąć wszystkie czaty?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove ALL of your chats?</source>
        <translation>Czy na pewno chcesz usunąć WSZYSTKIE czaty?</translation>
    </message>
</context>
<context>
    <name>MessageUsersDialog</name>
    <message>
        <source>Message Multiple Users</source>
        <translation>Wiadomość do wielu użytkowników</translation>
    </message>
    <message>
        <source>Send Message</source>
        <translation>Wyślij wiadomość</translation>
    </message>
    <message>
        <source>All User List Users</source>
        <translation>Wszyscy użytkownicy z listy</translation>
    </message>
    <message>
        <source>Downloading Users</source>
        <translation>Pobierający użytkownicy</translation>
    </message>
    <message>
        <source>group: </source>
        <translation>grupa: </translation>
    </message>
    <message>
        <source>Must be online to message users.</source>
        <translation>Aby pisać do użytkowników, musisz być połączony.</translation>
    </message>
</context>
<context>
    <name>NewVersionDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno</translation>
    </message>
    <message>
        <source>Currently Using</source>
        <translation>Używana wersja</translation>
    </message>
    <message>
        <source>Newest Available</source>
        <translation>Najnowsza wersja</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>Pomiń tę wersję</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Pobierz</translation>
    </message>
</context>
<context>
    <name>ReceivedSearchesForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Wyszukiwanie</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Dopasowanie</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Wstrzymaj</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Wznów</translation>
    </message>
</context>
<context>
    <name>RoomForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Pliki</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>KB/s</translation>
    </message>
    <message>
        <source>Auto-Join [on]</source>
        <translation>Autowejście [wł.]</translation>
    </message>
    <message>
        <source>Auto-Join [off]</source>
        <translation>Autowejście [wył.]</translation>
    </message>
    <message>
        <source>Activity Alert [on]</source>
        <translation>Powiadomienie o aktywności [wł.]</translation>
    </message>
    <message>
        <source>Activity Alert [off]</source>
        <translation>Powiadomienie o aktywności [wył.]</translation>
    </message>
</context>
<context>
    <name>RoomWallForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>RoomsForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Room Name</source>
        <translation>Nazwa pokoju</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Create Room</source>
        <translation>Utwórz pokój</translation>
    </message>
    <message>
        <source>Refresh Room List</source>
        <translation>Odśwież listę pokojów</translation>
    </message>
    <message>
        <source>Accept Private Room Invitations</source>
        <translation>Przyjmuj zaproszenia do pokojów prywatnych</translation>
    </message>
    <message>
        <source>Toggle Autojoin</source>
        <translation>Przełącz autowejście</translation>
    </message>
    <message>
        <source>Toggle Activity Alert</source>
        <translation>Przełącz powiadomienie o aktywności</translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation>Dziennik czatu</translation>
    </message>
    <message>
        <source>Room Wall</source>
        <translation>Ściana pokoju</translation>
    </message>
    <message>
        <source>Give Up Membership</source>
        <translation>Zrezygnuj z członkostwa</translation>
    </message>
    <message>
        <source>Give Up Room</source>
        <translation>Zrzeknij się pokoju</translation>
    </message>
    <message>
        <source>Enter Room</source>
        <translation>Wejdź do pokoju</translation>
    </message>
    <message>
        <source>Reject Private Room Invitations</source>
        <translation>Odrzucaj zaproszenia do pokojów prywatnych</translation>
    </message>
    <message>
        <source>Give up membership?</source>
        <translation>Zrezygnować z członkostwa?</translation>
    </message>
    <message>
        <source>Are you sure you want to give up your membership to the %1 private room?</source>
        <translation>Czy na pewno chcesz zrezygnować z członkostwa w prywatnym pokoju %1?</translation>
    </message>
    <message>
        <source>Are you SURE you want to give up your ownership of the %1 private room?</source>
        <translation>Czy NA PEWNO chcesz zrzec się własności prywatnego pokoju %1?</translation>
    </message>
    <message>
        <source>REALLY?</source>
        <translation>NAPRAWDĘ?</translation>
    </message>
</context>
<context>
    <name>SearchFilterBar</name>
    <message>
        <source>Filter Help</source>
        <translation>Pomoc filtrów</translation>
    </message>
    <message>
        <source>-- saved filters</source>
        <translation>-- zapisane filtry</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Czyść</translation>
    </message>
    <message>
        <source>Save Filter</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Default Filter</source>
        <translation>Domyślny filtr</translation>
    </message>
    <message>
        <source>Remove Filter</source>
        <translation>Usuń</translation>
    </message>
</context>
<context>
    <name>SearchForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Manual Searches</source>
        <translation>Wyszukiwania ręczne</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Szukaj</translation>
    </message>
    <message>
        <source>Search target:</source>
        <translation>Cel wyszukiwania:</translation>
    </message>
    <message>
        <source>Wish List Searches</source>
        <translation>Wyszukiwania z listy życzeń</translation>
    </message>
    <message>
        <source>Received Searches</source>
        <translation>Otrzymane wyszukiwania</translation>
    </message>
    <message>
        <source>Room: </source>
        <translation>Pokój: </translation>
    </message>
    <message>
        <source>Wish List Item</source>
        <translation>Pozycja listy życzeń</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Wszyscy</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Lista użytkowników</translation>
    </message>
    <message>
        <source>Order by Available</source>
        <translation>Sortuj wg dostępności</translation>
    </message>
    <message>
        <source>Order by Fastest</source>
        <translation>Sortuj wg szybkości</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Rozwiń foldery</translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation>Rozwiń użytkowników</translation>
    </message>
    <message>
        <source>Add to Wishlist</source>
        <translation>Dodaj do życzeń</translation>
    </message>
    <message>
        <source>Re-enter Search</source>
        <translation>Ponów wyszukiwanie</translation>
    </message>
    <message>
        <source>Stop Search</source>
        <translation>Zatrzymaj wyszukiwanie</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Wolny</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>KB/s</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Rozmiar</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Atrybuty</translation>
    </message>
    <message>
        <source>Remove from Wish List</source>
        <translation>Usuń z listy życzeń</translation>
    </message>
    <message>
        <source>Order by Available [on]</source>
        <translation>Sortuj wg dostępności [wł.]</translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation>Rozwiń foldery [wł.]</translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation>Rozwiń użytkowników [wł.]</translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation>Rozwiń foldery [wył.]</translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation>Rozwiń użytkowników [wył.]</translation>
    </message>
    <message>
        <source>Order by Fastest [on]</source>
        <translation>Sortuj wg szybkości [wł.]</translation>
    </message>
    <message>
        <source>Search Stopped</source>
        <translation>Wyszukiwanie zatrzymane</translation>
    </message>
    <message>
        <source>Wish List Search</source>
        <translation>Wyszukiwanie z listy życzeń</translation>
    </message>
    <message>
        <source>Enable All Wish List Searches</source>
        <translation>Włącz wszystkie wyszukiwania z listy życzeń</translation>
    </message>
    <message>
        <source>Disable All Wish List Searches</source>
        <translation>Wyłącz wszystkie wyszukiwania z listy życzeń</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Manual Search</source>
        <translation>Wyszukiwanie ręczne</translation>
    </message>
    <message>
        <source>Show Repeated Results</source>
        <translation>Pokaż powtórzone wyniki</translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation>Odrzucaj powtórzone wyniki</translation>
    </message>
    <message>
        <source>Remove Wish List Search</source>
        <translation>Usuń wyszukiwanie z listy życzeń</translation>
    </message>
</context>
<context>
    <name>SearchResultMenuOptions</name>
    <message>
        <source>Download File(s)</source>
        <translation>Pobierz plik(i)</translation>
    </message>
    <message>
        <source>Download Folder(s)</source>
        <translation>Pobierz folder(y)</translation>
    </message>
    <message>
        <source>Browse Folder</source>
        <translation>Przeglądaj folder</translation>
    </message>
</context>
<context>
    <name>SearchResultsForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation>Odrzucaj powtórzone wyniki</translation>
    </message>
    <message>
        <source>related searches</source>
        <translation>podobne wyszukiwania</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>T</translation>
    </message>
</context>
<context>
    <name>ShareForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation>Pomoc filtrów</translation>
    </message>
    <message>
        <source>Requesting file list...</source>
        <translation>Pobieranie listy plików...</translation>
    </message>
    <message>
        <source>No files returned. The user is either not sharing any files, or is sharing all of their files privately.</source>
        <translation>Nie otrzymano plików. Użytkownik nic nie udostępnia albo udostępnia wszystko prywatnie.</translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user. If this is happening to you a lot, &lt;a href=&quot;%1&quot;&gt;Check here&lt;/a&gt; to make sure that your port is open.</source>
        <translation>Nie udało się połączyć z użytkownikiem. Jeśli zdarza się to często, &lt;a href=&quot;%1&quot;&gt;sprawdź tutaj&lt;/a&gt;, czy twój port jest otwarty.</translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation>Pobierz folder</translation>
    </message>
    <message>
        <source>Queue Folder Paused</source>
        <translation>Dodaj folder do kolejki jako wstrzymany</translation>
    </message>
    <message>
        <source>Download File(s)</source>
        <translation>Pobierz plik(i)</translation>
    </message>
    <message>
        <source>Export Share To File</source>
        <translation>Eksportuj udział do pliku</translation>
    </message>
    <message>
        <source>The share could not be written to %1.</source>
        <translation>Nie udało się zapisać udziału do %1.</translation>
    </message>
    <message>
        <source>The user&apos;s file list was not shown: it holds more than %1 files and folders, more than one list may hold.</source>
        <translation>Nie pokazano listy plików użytkownika: zawiera ponad %1 plików i folderów, więcej niż może pomieścić jedna lista.</translation>
    </message>
</context>
<context>
    <name>ShareTreeForm</name>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Rozmiar</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Atrybuty</translation>
    </message>
</context>
<context>
    <name>SharedFilesRescannedDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno</translation>
    </message>
</context>
<context>
    <name>SharedFolderScanningInProgressDialog</name>
    <message>
        <source>Folder Scanning in Progress</source>
        <translation>Trwa skanowanie folderów</translation>
    </message>
    <message>
        <source>Last folder scanned:</source>
        <translation>Ostatnio przeskanowany folder:</translation>
    </message>
    <message>
        <source>last folder</source>
        <translation>ostatni folder</translation>
    </message>
    <message>
        <source>Files scanned:</source>
        <translation>Przeskanowane pliki:</translation>
    </message>
    <message>
        <source>file count</source>
        <translation>liczba plików</translation>
    </message>
</context>
<context>
    <name>SharesForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Expand Level</source>
        <translation>Rozwiń poziom</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Zwiń wszystko</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Rozwiń wszystko</translation>
    </message>
    <message>
        <source>Save To File</source>
        <translation>Zapisz do pliku</translation>
    </message>
    <message>
        <source>Re-Browse User</source>
        <translation>Przeglądaj ponownie</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>Wyślij do</translation>
    </message>
    <message>
        <source>Expand Level [%1]</source>
        <translation>Rozwiń poziom [%1]</translation>
    </message>
    <message>
        <source>To browse a user&apos;s files, right-click the user and choose &quot;Browse user&apos;s files&quot;.</source>
        <translation>Aby przeglądać pliki użytkownika, kliknij go prawym przyciskiem i wybierz „Przeglądaj pliki użytkownika”.</translation>
    </message>
</context>
<context>
    <name>SupportBrindlexDialog</name>
    <message>
        <source>Keep Brindlex Alive!</source>
        <translation>Utrzymaj Brindlex przy życiu!</translation>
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
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Drogi użytkowniku Brindlex,&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Brindlex jest darmowy, nie wyświetla reklam i nie zawiera dołączonego oprogramowania. Utrzymanie systemu zależy wyłącznie od twojego wsparcia! W podziękowaniu oferujemy szereg stałych i czasowych korzyści, opisanych na naszej stronie darowizn.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Take me there!</source>
        <translation>Zabierz mnie tam!</translation>
    </message>
</context>
<context>
    <name>TransfersForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Pobierania</translation>
    </message>
    <message>
        <source>Limit Download Speed to</source>
        <translation>Ogranicz pobieranie do</translation>
    </message>
    <message>
        <source>Kilobytes Per Second</source>
        <translation>KB na sekundę</translation>
    </message>
    <message>
        <source>Clear Complete Downloads</source>
        <translation>Wyczyść ukończone</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Wysyłania</translation>
    </message>
    <message>
        <source>Upload Slots</source>
        <translation>Sloty wysyłania</translation>
    </message>
    <message>
        <source>Limit Upload Speed to</source>
        <translation>Ogranicz wysyłanie do</translation>
    </message>
    <message>
        <source>Clear Complete/Aborted Uploads</source>
        <translation>Wyczyść ukończone/przerwane</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Ukończone</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>W kolejce</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Przerwane</translation>
    </message>
    <message>
        <source>Local Error</source>
        <translation>Błąd lokalny</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Pobieranie</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Wysyłanie</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Odmowa</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Łączenie</translation>
    </message>
    <message>
        <source>Requesting</source>
        <translation>Żądanie</translation>
    </message>
    <message>
        <source>Waiting for Offset</source>
        <translation>Oczekiwanie na punkt wznowienia</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Wstrzymane</translation>
    </message>
    <message>
        <source>Banned</source>
        <translation>Zablokowany</translation>
    </message>
    <message>
        <source>File not shared</source>
        <translation>Plik nie jest udostępniany</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Anulowane</translation>
    </message>
    <message>
        <source>Pending shutdown</source>
        <translation>Oczekuje na zamknięcie</translation>
    </message>
    <message>
        <source>Too many files</source>
        <translation>Za dużo plików</translation>
    </message>
    <message>
        <source>Too many megabytes</source>
        <translation>Za dużo megabajtów</translation>
    </message>
    <message>
        <source>File read error</source>
        <translation>Błąd odczytu pliku</translation>
    </message>
    <message>
        <source>Disallowed extension</source>
        <translation>Niedozwolone rozszerzenie</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Postęp</translation>
    </message>
    <message>
        <source>ETA</source>
        <translation>Pozostało</translation>
    </message>
    <message>
        <source>Kbs</source>
        <translation>Kb/s</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Rozmiar</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Miejsce</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Rozwiń foldery</translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation>Rozwiń użytkowników</translation>
    </message>
    <message>
        <source>Clear Complete</source>
        <translation>Wyczyść ukończone</translation>
    </message>
    <message>
        <source>Open Download Folder</source>
        <translation>Otwórz folder pobierania</translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation>Rozwiń foldery [wł.]</translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation>Rozwiń użytkowników [wł.]</translation>
    </message>
    <message>
        <source>Clear Complete and Aborted</source>
        <translation>Wyczyść ukończone i przerwane</translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [off]</source>
        <translation>Dokończ wysyłania i zakończ [wył.]</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Transfery</translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [on]</source>
        <translation>Dokończ wysyłania i zakończ [wł.]</translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation>Rozwiń foldery [wył.]</translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation>Rozwiń użytkowników [wył.]</translation>
    </message>
</context>
<context>
    <name>TypeNavigatorDialog</name>
    <message>
        <source>Type Navigator</source>
        <translation>Nawigator typów</translation>
    </message>
</context>
<context>
    <name>UploadForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation>Pomoc filtrów</translation>
    </message>
    <message>
        <source>Upload Folder</source>
        <translation>Wyślij folder</translation>
    </message>
    <message>
        <source>Upload File(s)</source>
        <translation>Wyślij plik(i)</translation>
    </message>
</context>
<context>
    <name>UploadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation>Otwórz plik</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Otwórz folder</translation>
    </message>
    <message>
        <source>Remove uploads</source>
        <translation>Usuń wysyłania</translation>
    </message>
    <message>
        <source>Remove upload</source>
        <translation>Usuń wysyłanie</translation>
    </message>
</context>
<context>
    <name>UserGroupConfigDialog</name>
    <message>
        <source>Configure User Groups</source>
        <translation>Konfiguruj grupy użytkowników</translation>
    </message>
    <message>
        <source>Download Priority</source>
        <translation>Priorytet pobierania</translation>
    </message>
    <message>
        <source>Defines the download priority of users belonging to this group. Users who belong to more than one group will be prioritized by their highest-ranked group.

A priority of 0 will not affect the order of downloads by users of this group relative to other downloads. A priority of 1 or more will order downloads by users of this group ahead of all other downloads, except for ones with a higher priority.</source>
        <translation>Określa priorytet pobierania użytkowników z tej grupy. Użytkownicy należący do kilku grup otrzymują priorytet najwyżej ocenionej grupy.

Priorytet 0 nie zmienia kolejności pobrań użytkowników tej grupy względem innych pobrań. Priorytet 1 lub wyższy stawia ich pobrania przed wszystkimi innymi, oprócz tych o wyższym priorytecie.</translation>
    </message>
    <message>
        <source>Accept uploads from users in this group</source>
        <translation>Przyjmuj wysyłania od użytkowników z tej grupy</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Usuń grupę</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>Usunąć grupę?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this user group?</source>
        <translation>Czy na pewno chcesz usunąć tę grupę użytkowników?</translation>
    </message>
</context>
<context>
    <name>UserGroupsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno</translation>
    </message>
    <message>
        <source>Create New Group</source>
        <translation>Utwórz nową grupę</translation>
    </message>
    <message>
        <source>User Groups for</source>
        <translation>Grupy użytkownika</translation>
    </message>
</context>
<context>
    <name>UserInfoForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Upload slots</source>
        <translation>Sloty wysyłania</translation>
    </message>
    <message>
        <source>Free to upload?</source>
        <translation>Wolny slot?</translation>
    </message>
    <message>
        <source>Queued uploads</source>
        <translation>Wysyłania w kolejce</translation>
    </message>
    <message>
        <source>Requesting...</source>
        <translation>Pobieranie informacji...</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>No user info.</source>
        <translation>Brak informacji o użytkowniku.</translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user.</source>
        <translation>Nie udało się połączyć z użytkownikiem.</translation>
    </message>
</context>
<context>
    <name>UserListForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Lista użytkowników</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>Informacje o użytkowniku</translation>
    </message>
    <message>
        <source>Unshared</source>
        <translation>Bez udostępniania</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignorowani</translation>
    </message>
    <message>
        <source>Online Alerts</source>
        <translation>Powiadomienia o połączeniu</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Pliki</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>KB/s</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupy</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notatka</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Dodaj użytkownika</translation>
    </message>
    <message>
        <source>Configure User Groups</source>
        <translation>Konfiguruj grupy użytkowników</translation>
    </message>
    <message>
        <source>Message Users</source>
        <translation>Napisz do użytkowników</translation>
    </message>
</context>
<context>
    <name>UserMenuOptions</name>
    <message>
        <source>Remove User&apos;s Membership</source>
        <translation>Odbierz członkostwo użytkownikowi</translation>
    </message>
    <message>
        <source>Give User Membership</source>
        <translation>Nadaj członkostwo użytkownikowi</translation>
    </message>
    <message>
        <source>Message user</source>
        <translation>Napisz do użytkownika</translation>
    </message>
    <message>
        <source>Set user&apos;s groups</source>
        <translation>Ustaw grupy użytkownika</translation>
    </message>
    <message>
        <source>Remove user from list</source>
        <translation>Usuń użytkownika z listy</translation>
    </message>
    <message>
        <source>Add user to list</source>
        <translation>Dodaj użytkownika do listy</translation>
    </message>
    <message>
        <source>Browse user&apos;s files</source>
        <translation>Przeglądaj pliki użytkownika</translation>
    </message>
    <message>
        <source>Upload to user</source>
        <translation>Wyślij do użytkownika</translation>
    </message>
    <message>
        <source>Get User Info</source>
        <translation>Pobierz informacje o użytkowniku</translation>
    </message>
    <message>
        <source>Edit user note</source>
        <translation>Edytuj notatkę</translation>
    </message>
    <message>
        <source>Add user note</source>
        <translation>Dodaj notatkę</translation>
    </message>
    <message>
        <source>Remove online status alert</source>
        <translation>Usuń powiadomienie o połączeniu</translation>
    </message>
    <message>
        <source>Alert when user goes online</source>
        <translation>Powiadom, gdy użytkownik się połączy</translation>
    </message>
    <message>
        <source>Gift Privileges</source>
        <translation>Podaruj przywileje</translation>
    </message>
    <message>
        <source>Re-share files with user</source>
        <translation>Ponownie udostępnij pliki użytkownikowi</translation>
    </message>
    <message>
        <source>Unshare files from user</source>
        <translation>Przestań udostępniać pliki użytkownikowi</translation>
    </message>
    <message>
        <source>Unignore user</source>
        <translation>Przestań ignorować użytkownika</translation>
    </message>
    <message>
        <source>Ignore user</source>
        <translation>Ignoruj użytkownika</translation>
    </message>
    <message>
        <source>Make User Operator</source>
        <translation>Nadaj status operatora</translation>
    </message>
    <message>
        <source>Remove User&apos;s Operator Status</source>
        <translation>Odbierz status operatora</translation>
    </message>
    <message>
        <source>See User Log</source>
        <translation>Zobacz dziennik użytkownika</translation>
    </message>
    <message>
        <source>Private Rooms</source>
        <translation>Pokoje prywatne</translation>
    </message>
    <message>
        <source>More…</source>
        <translation>Więcej…</translation>
    </message>
</context>
<context>
    <name>UserNoteDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
</context>
</TS>
