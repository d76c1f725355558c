<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>ActionSetToolBar</name>
    <message>
        <source>Thank you for supporting Brindlex!</source>
        <translation>Спасибо за поддержку Brindlex!</translation>
    </message>
    <message>
        <source>Support Brindlex!</source>
        <translation>Поддержать Brindlex!</translation>
    </message>
    <message>
        <source>%1 Days Left</source>
        <translation>Осталось дней: %1</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Отошёл</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Доступен</translation>
    </message>
</context>
<context>
    <name>AddSharedFolderDialog</name>
    <message>
        <source>Add Shared Folder</source>
        <translation>Добавить общую папку</translation>
    </message>
    <message>
        <source>Select &amp;Folder</source>
        <translation>Выбрать &amp;папку</translation>
    </message>
    <message>
        <source>Folder accessible to everyone</source>
        <translation>Папка доступна всем</translation>
    </message>
    <message>
        <source>Folder accessible to all user list users</source>
        <translation>Папка доступна всем пользователям из списка</translation>
    </message>
    <message>
        <source>Folder accessible to specific user list groups:</source>
        <translation>Папка доступна выбранным группам из списка пользователей:</translation>
    </message>
    <message>
        <source>Folder is visible to everyone</source>
        <translation>Папка видна всем</translation>
    </message>
    <message>
        <source>Select Folder to Share</source>
        <translation>Выберите папку для общего доступа</translation>
    </message>
</context>
<context>
    <name>AddUserDialog</name>
    <message>
        <source>Add User</source>
        <translation>Добавить пользователя</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Имя пользователя:</translation>
    </message>
    <message>
        <source>User name must not be empty.</source>
        <translation>Имя пользователя не может быть пустым.</translation>
    </message>
    <message>
        <source>User already in list.</source>
        <translation>Пользователь уже в списке.</translation>
    </message>
    <message>
        <source>User added to list.</source>
        <translation>Пользователь добавлен в список.</translation>
    </message>
    <message>
        <source>User name does not exist.</source>
        <translation>Такого имени пользователя не существует.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>AdminMessageDialog</name>
    <message>
        <source>BrindlexQt Admin Message</source>
        <translation>Сообщение администратора BrindlexQt</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Отправлено</translation>
    </message>
</context>
<context>
    <name>ChangeListeningPortDialog</name>
    <message>
        <source>Change Listening Port</source>
        <translation>Изменить порт для входящих</translation>
    </message>
    <message>
        <source>New port:</source>
        <translation>Новый порт:</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Invalid Port Number</source>
        <translation>Неверный номер порта</translation>
    </message>
    <message>
        <source>Port Number Not Changed</source>
        <translation>Номер порта не изменён</translation>
    </message>
    <message>
        <source>Port number has not been changed.</source>
        <translation>Номер порта не был изменён.</translation>
    </message>
    <message>
        <source>Change to Listening Port Pending</source>
        <translation>Изменение порта ожидает перезапуска</translation>
    </message>
    <message>
        <source>Changes to the listening port will take effect after a client restart.</source>
        <translation>Изменение порта для входящих вступит в силу после перезапуска клиента.</translation>
    </message>
    <message>
        <source>Port number must be in the range of 1 to 65534.</source>
        <translation>Номер порта должен быть от 1 до 65534.</translation>
    </message>
</context>
<context>
    <name>ChangePasswordDialog</name>
    <message>
        <source>Change Password</source>
        <translation>Изменить пароль</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>Новый пароль:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Must be online to change the password.</source>
        <translation>Чтобы сменить пароль, нужно быть в сети.</translation>
    </message>
</context>
<context>
    <name>ChatForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
</context>
<context>
    <name>ChatLogForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Clear log?</source>
        <translation>Очистить журнал?</translation>
    </message>
    <message>
        <source>Are you sure you want to erase the contents of this log?</source>
        <translation>Вы действительно хотите стереть содержимое этого журнала?</translation>
    </message>
    <message>
        <source>The log could not be erased: %1</source>
        <translation>Не удалось стереть журнал: %1</translation>
    </message>
</context>
<context>
    <name>ChatsForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Message List</source>
        <translation>Список сообщений</translation>
    </message>
</context>
<context>
    <name>ColorSelectionDialog</name>
    <message>
        <source>Select Colors</source>
        <translation>Выбор цветов</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Изменить</translation>
    </message>
</context>
<context>
    <name>CreateRoomDialog</name>
    <message>
        <source>Create Room</source>
        <translation>Создать комнату</translation>
    </message>
    <message>
        <source>Create private room</source>
        <translation>Создать закрытую комнату</translation>
    </message>
    <message>
        <source>Create/Enter Room</source>
        <translation>Создать/войти в комнату</translation>
    </message>
    <message>
        <source>Must be online to create or enter a room.</source>
        <translation>Чтобы создать комнату или войти в неё, нужно быть в сети.</translation>
    </message>
</context>
<context>
    <name>DataDialog</name>
    <message>
        <source>Data</source>
        <translation>Данные</translation>
    </message>
</context>
<context>
    <name>DiagnosticsForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Tracked Users</source>
        <translation>Отслеживаемые пользователи</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Журналы</translation>
    </message>
    <message>
        <source>Dump Data</source>
        <translation>Выгрузить данные</translation>
    </message>
    <message>
        <source>Show Data</source>
        <translation>Показать данные</translation>
    </message>
    <message>
        <source>Type Navigator</source>
        <translation>Навигатор типов</translation>
    </message>
    <message>
        <source>Data Dump Succeeded</source>
        <translation>Данные выгружены</translation>
    </message>
    <message>
        <source>Client data successfully dumped to file.</source>
        <translation>Данные клиента записаны в файл.</translation>
    </message>
    <message>
        <source>Data Dump Failed</source>
        <translation>Ошибка выгрузки данных</translation>
    </message>
    <message>
        <source>Error dumping client data to file.</source>
        <translation>Ошибка записи данных клиента в файл.</translation>
    </message>
</context>
<context>
    <name>DownloadFilesInFolderDialog</name>
    <message>
        <source>Download Files in Folder</source>
        <translation>Скачать файлы из папки</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Save to subfolder:</source>
        <translation>Сохранить в подпапку:</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Select None</source>
        <translation>Снять выбор</translation>
    </message>
    <message>
        <source>Select Visible in Search Results</source>
        <translation>Выбрать видимые в результатах</translation>
    </message>
    <message>
        <source>Queue paused</source>
        <translation>Очередь приостановлена</translation>
    </message>
    <message>
        <source>Download Selected</source>
        <translation>Скачать выбранные</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Requesting list of files in folder...</source>
        <translation>Запрос списка файлов папки...</translation>
    </message>
    <message>
        <source>All files shown.</source>
        <translation>Показаны все файлы.</translation>
    </message>
</context>
<context>
    <name>DownloadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>Retry downloads</source>
        <translation>Повторить загрузки</translation>
    </message>
    <message>
        <source>Retry download</source>
        <translation>Повторить загрузку</translation>
    </message>
    <message>
        <source>Pause download</source>
        <translation>Приостановить загрузку</translation>
    </message>
    <message>
        <source>Pause downloads</source>
        <translation>Приостановить загрузки</translation>
    </message>
    <message>
        <source>Resume download</source>
        <translation>Возобновить загрузку</translation>
    </message>
    <message>
        <source>Resume downloads</source>
        <translation>Возобновить загрузки</translation>
    </message>
    <message>
        <source>Remove downloads</source>
        <translation>Удалить загрузки</translation>
    </message>
    <message>
        <source>Remove download</source>
        <translation>Удалить загрузку</translation>
    </message>
    <message>
        <source>Notify me when...</source>
        <translation>Уведомить, когда...</translation>
    </message>
    <message>
        <source>File download completes</source>
        <translation>загрузка файла завершится</translation>
    </message>
    <message>
        <source>Folder download completes</source>
        <translation>загрузка папки завершится</translation>
    </message>
    <message>
        <source>All downloads from user complete</source>
        <translation>все загрузки от пользователя завершатся</translation>
    </message>
    <message>
        <source>Re-run Search: </source>
        <translation>Повторить поиск: </translation>
    </message>
</context>
<context>
    <name>ExcludedExtensionsDialog</name>
    <message>
        <source>Excluded Download Extensions</source>
        <translation>Исключённые расширения загрузок</translation>
    </message>
    <message>
        <source>New Excluded Extension</source>
        <translation>Новое исключённое расширение</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>FilterHelpDialog</name>
    <message>
        <source>Filter Help</source>
        <translation>Справка по фильтрам</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Words typed into the filter box show only combinations of folders and files that contain those words; for example:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows only files that contain both words, the folder they are in counting as well.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Prefixing a word with a dash makes sure that shown files &lt;b&gt;don&apos;t&lt;/b&gt; contain it:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows the same files as the first example except those with &amp;quot;bothersome&amp;quot; in the file name or folder name.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Special tokens filter files by attributes:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show audio files with a minimum bitrate of &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show files with a minimum filesize of &lt;i&gt;number&lt;/i&gt; MB)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show folders with at least &lt;i&gt;number&lt;/i&gt; files in them)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (show variable bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (show constant bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(accepted shorthands: mbr for minbitrate, mfs for minfilesize, mfif for minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;An example typed into the filter box:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;which shows all files with both words in the name or folder name, constant bitrate, a bitrate of at least 320, a size of at least 10 megabytes, in folders with at least 8 visible (non-filtered) files.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;With shorthands the same example reads:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Слова в поле фильтра оставляют только папки и файлы, содержащие эти слова; например:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;показывает только файлы, содержащие оба слова, с учётом папки, в которой они лежат.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Дефис перед словом означает, что показанные файлы его &lt;b&gt;не&lt;/b&gt; содержат:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;показывает те же файлы, что и первый пример, кроме тех, в имени файла или папки которых есть &amp;quot;bothersome&amp;quot;.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Особые ключевые слова фильтруют файлы по атрибутам:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (аудиофайлы с битрейтом не менее &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (файлы размером не менее &lt;i&gt;number&lt;/i&gt; МБ)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (папки, в которых не менее &lt;i&gt;number&lt;/i&gt; файлов)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (аудиофайлы с переменным битрейтом)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (аудиофайлы с постоянным битрейтом)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(допустимые сокращения: mbr вместо minbitrate, mfs вместо minfilesize, mfif вместо minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Пример для поля фильтра:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;показывает все файлы с обоими словами в имени файла или папки, с постоянным битрейтом не менее 320 и размером не менее 10 мегабайт, в папках, где видно (не отфильтровано) не менее 8 файлов.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;С сокращениями тот же пример выглядит так:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>FilterWordsDialog</name>
    <message>
        <source>Chat Filter Words</source>
        <translation>Фильтруемые слова чата</translation>
    </message>
    <message>
        <source>Filtered Messages</source>
        <translation>Отфильтрованные сообщения</translation>
    </message>
    <message>
        <source>Filter Words</source>
        <translation>Фильтруемые слова</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
</context>
<context>
    <name>GiftPrivilegesDialog</name>
    <message>
        <source>Gift Privileges</source>
        <translation>Подарить привилегии</translation>
    </message>
    <message>
        <source>Number of days to gift</source>
        <translation>Сколько дней подарить</translation>
    </message>
    <message>
        <source>Gift</source>
        <translation>Подарить</translation>
    </message>
    <message>
        <source>Gift Privileges to</source>
        <translation>Подарить привилегии пользователю</translation>
    </message>
    <message>
        <source>Must be online to gift privileges.</source>
        <translation>Чтобы дарить привилегии, нужно быть в сети.</translation>
    </message>
</context>
<context>
    <name>ItemLogDialog</name>
    <message>
        <source>Item Log</source>
        <translation>Журнал элемента</translation>
    </message>
</context>
<context>
    <name>LoginAsDialog</name>
    <message>
        <source>Login As...</source>
        <translation>Войти как...</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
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
        <translation>Передачи</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Комнаты</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Чат</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Пользователи</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Check Ports</source>
        <translation>Проверка</translation>
    </message>
    <message>
        <source>Obfuscated port is...</source>
        <translation>Скрытый порт...</translation>
    </message>
    <message>
        <source>Listening port</source>
        <translation>Порт для входящих</translation>
    </message>
    <message>
        <source>Use UPnP port mapping</source>
        <translation>Использовать проброс портов UPnP</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Use NAT-PMP port mapping</source>
        <translation>Использовать проброс портов NAT-PMP</translation>
    </message>
    <message>
        <source>Server port</source>
        <translation>Порт сервера</translation>
    </message>
    <message>
        <source>File Sharing</source>
        <translation>Общий доступ</translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation>Папка загрузок</translation>
    </message>
    <message>
        <source>Shared Folders</source>
        <translation>Общие папки</translation>
    </message>
    <message>
        <source>Limit maximum number of queued uploads per user</source>
        <translation>Ограничить число отдач в очереди на пользователя</translation>
    </message>
    <message>
        <source>Limit maximum megabytes of queued uploads per user</source>
        <translation>Ограничить мегабайты отдач в очереди на пользователя</translation>
    </message>
    <message>
        <source>Immediately upload files smaller than</source>
        <translation>Сразу отдавать файлы меньше чем</translation>
    </message>
    <message>
        <source>Kilobytes</source>
        <translation>килобайт</translation>
    </message>
    <message>
        <source>Accept uploads from all user list users</source>
        <translation>Принимать отдачи от всех пользователей из списка</translation>
    </message>
    <message>
        <source>Send warning message to downloading users with empty shares</source>
        <translation>Предупреждать скачивающих, которые ничего не раздают</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Filename extensions excluded from folder downloads:</source>
        <translation>Расширения, исключённые из загрузки папок:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Don&apos;t create subfolders for single downloads</source>
        <translation>Не создавать подпапки для одиночных загрузок</translation>
    </message>
    <message>
        <source>Don&apos;t put downloads in Downloading and Complete folders</source>
        <translation>Не раскладывать загрузки по папкам Downloading и Complete</translation>
    </message>
    <message>
        <source>Limit maximum number of search results per search</source>
        <translation>Ограничить число результатов одного поиска</translation>
    </message>
    <message>
        <source>Show privately shared search results</source>
        <translation>Показывать результаты из закрытого доступа</translation>
    </message>
    <message>
        <source>Show privately shared files when browsing user shares</source>
        <translation>Показывать файлы закрытого доступа при обзоре</translation>
    </message>
    <message>
        <source>Show files in folder dialog when downloading folders from search results</source>
        <translation>Показывать окно папки при загрузке папок из результатов</translation>
    </message>
    <message>
        <source>UI</source>
        <translation>Интерфейс</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Язык:</translation>
    </message>
    <message>
        <source>Minimize to tray on close</source>
        <translation>Сворачивать в трей при закрытии</translation>
    </message>
    <message>
        <source>Use old-style transfers view (list instead of tree, requires a client restart to apply)</source>
        <translation>Старый вид передач (список вместо дерева, нужен перезапуск клиента)</translation>
    </message>
    <message>
        <source>Use old-style search results (list instead of tree, applies to new search windows)</source>
        <translation>Старый вид результатов (список вместо дерева, для новых поисков)</translation>
    </message>
    <message>
        <source>Show uploads and downloads in same tab</source>
        <translation>Показывать отдачи и загрузки на одной вкладке</translation>
    </message>
    <message>
        <source>Auto-expand newly browsed shares</source>
        <translation>Автоматически раскрывать просматриваемые раздачи</translation>
    </message>
    <message>
        <source>First open tab when starting:</source>
        <translation>Первая вкладка при запуске:</translation>
    </message>
    <message>
        <source>Chat timestamps:</source>
        <translation>Время в чате:</translation>
    </message>
    <message>
        <source>Activity based</source>
        <translation>По активности</translation>
    </message>
    <message>
        <source>Per message (short)</source>
        <translation>У каждого сообщения (кратко)</translation>
    </message>
    <message>
        <source>Per message (long)</source>
        <translation>У каждого сообщения (полностью)</translation>
    </message>
    <message>
        <source>No timestamps</source>
        <translation>Без времени</translation>
    </message>
    <message>
        <source>Show Away status in application icon</source>
        <translation>Показывать статус «отошёл» на значке программы</translation>
    </message>
    <message>
        <source>Open groups dialog when a user is added to the list</source>
        <translation>Открывать окно групп при добавлении пользователя в список</translation>
    </message>
    <message>
        <source>Show diagnostics</source>
        <translation>Показывать диагностику</translation>
    </message>
    <message>
        <source>Show event buttons</source>
        <translation>Показывать кнопки событий</translation>
    </message>
    <message>
        <source>Download folders on double-click</source>
        <translation>Скачивать папки двойным щелчком</translation>
    </message>
    <message>
        <source>Select Application Colors</source>
        <translation>Выбрать цвета программы</translation>
    </message>
    <message>
        <source>Default Colors</source>
        <translation>Цвета по умолчанию</translation>
    </message>
    <message>
        <source>Select Application Font</source>
        <translation>Выбрать шрифт программы</translation>
    </message>
    <message>
        <source>Default Font</source>
        <translation>Шрифт по умолчанию</translation>
    </message>
    <message>
        <source>Qt application style:</source>
        <translation>Стиль Qt:</translation>
    </message>
    <message>
        <source>Reset Window and Column Size Settings</source>
        <translation>Сбросить размеры окон и столбцов</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Save client data every</source>
        <translation>Сохранять данные клиента каждые</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>минут</translation>
    </message>
    <message>
        <source>Automatically toggle away mode when idle</source>
        <translation>Автоматически включать «отошёл» при бездействии</translation>
    </message>
    <message>
        <source>Log room chat</source>
        <translation>Вести журнал чата комнат</translation>
    </message>
    <message>
        <source>Log private chat</source>
        <translation>Вести журнал личного чата</translation>
    </message>
    <message>
        <source>Code Page to use to translate non-Unicode characters </source>
        <translation>Кодовая страница для символов не в Юникоде </translation>
    </message>
    <message>
        <source>Enable user-level logging (only for special debugging purposes)</source>
        <translation>Включить журнал по пользователям (только для особой отладки)</translation>
    </message>
    <message>
        <source>Clear Search History</source>
        <translation>Очистить историю поиска</translation>
    </message>
    <message>
        <source>Chat Filter Words</source>
        <translation>Фильтруемые слова чата</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>О пользователе</translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation>Выбрать картинку</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Notification Sounds</source>
        <translation>Звуки уведомлений</translation>
    </message>
    <message>
        <source>Default Sound:</source>
        <translation>Звук по умолчанию:</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Выбрать файл</translation>
    </message>
    <message>
        <source>Private Chat:</source>
        <translation>Личный чат:</translation>
    </message>
    <message>
        <source>Room Chat:</source>
        <translation>Чат комнаты:</translation>
    </message>
    <message>
        <source>Wishlist Results:</source>
        <translation>Результаты списка желаний:</translation>
    </message>
    <message>
        <source>Browsed Share:</source>
        <translation>Просмотренная раздача:</translation>
    </message>
    <message>
        <source>Download Alert:</source>
        <translation>Оповещение о загрузке:</translation>
    </message>
    <message>
        <source>User Online Alert:</source>
        <translation>Оповещение о входе:</translation>
    </message>
    <message>
        <source>User Info:</source>
        <translation>О пользователе:</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Дополнительно</translation>
    </message>
    <message>
        <source>Export Client Configuration Data</source>
        <translation>Экспортировать данные настроек клиента</translation>
    </message>
    <message>
        <source>Import Client Configuration Data</source>
        <translation>Импортировать данные настроек клиента</translation>
    </message>
    <message>
        <source>Import User List from original Brindlex client</source>
        <translation>Импортировать список пользователей из исходного клиента Brindlex</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Общая папка</translation>
    </message>
    <message>
        <source>Accessible to</source>
        <translation>Доступна для</translation>
    </message>
    <message>
        <source>Set Download Folder</source>
        <translation>Задать папку загрузок</translation>
    </message>
    <message>
        <source>Cannot change username while online</source>
        <translation>Нельзя сменить имя пользователя в сети</translation>
    </message>
    <message>
        <source>You must be disconnected from the Brindlex server to change your username.</source>
        <translation>Чтобы сменить имя пользователя, отключитесь от сервера Brindlex.</translation>
    </message>
    <message>
        <source>Logged In Elsewhere</source>
        <translation>Вход с другого места</translation>
    </message>
    <message>
        <source>Your Brindlex account was used to log in elsewhere.</source>
        <translation>С вашей учётной записью Brindlex выполнен вход в другом месте.</translation>
    </message>
    <message>
        <source>Rescan Shares</source>
        <translation>Пересканировать общие папки</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
    <message>
        <source>Login As</source>
        <translation>Войти как</translation>
    </message>
    <message>
        <source>Your client configuration data could not be loaded. Starting from scratch...</source>
        <translation>Не удалось загрузить данные настроек клиента. Начинаем с чистого листа...</translation>
    </message>
    <message>
        <source>The unreadable files were kept in %1</source>
        <translation>Нечитаемые файлы сохранены в %1</translation>
    </message>
    <message>
        <source>Error loading configuration data</source>
        <translation>Ошибка загрузки данных настроек</translation>
    </message>
    <message>
        <source>Share a folder?</source>
        <translation>Открыть общий доступ к папке?</translation>
    </message>
    <message>
        <source>Many Brindlex users require that you share something before downloading from them. Would you like to share a folder now?</source>
        <translation>Многие пользователи Brindlex требуют что-нибудь раздавать, прежде чем скачивать у них. Открыть общий доступ к папке сейчас?</translation>
    </message>
    <message>
        <source>In the future</source>
        <translation>На будущее</translation>
    </message>
    <message>
        <source>You can always share additional folders by clicking the Share Folder button when viewing the Options-&gt;File Sharing tab.</source>
        <translation>Вы всегда можете открыть доступ к другим папкам кнопкой «Открыть доступ к папке» на вкладке Настройки-&gt;Общий доступ.</translation>
    </message>
    <message>
        <source>Select a file to write your configuration data to</source>
        <translation>Выберите файл для записи данных настроек</translation>
    </message>
    <message>
        <source>Client data exported</source>
        <translation>Данные клиента экспортированы</translation>
    </message>
    <message>
        <source>Your client data was successfully written to the file you selected.</source>
        <translation>Данные клиента записаны в выбранный файл.</translation>
    </message>
    <message>
        <source>Client data export failed</source>
        <translation>Ошибка экспорта данных клиента</translation>
    </message>
    <message>
        <source>Your client data could not be successfully written to the file you selected.</source>
        <translation>Не удалось записать данные клиента в выбранный файл.</translation>
    </message>
    <message>
        <source>Select a file to load your configuration data from</source>
        <translation>Выберите файл для загрузки данных настроек</translation>
    </message>
    <message>
        <source>Brindlex Client Data</source>
        <translation>Данные клиента Brindlex</translation>
    </message>
    <message>
        <source>Please restart your client</source>
        <translation>Перезапустите клиент</translation>
    </message>
    <message>
        <source>Please close and restart your Brindlex client to load configuration data from the file you selected.</source>
        <translation>Закройте и снова запустите клиент Brindlex, чтобы загрузить данные настроек из выбранного файла.</translation>
    </message>
    <message>
        <source>Data import failed</source>
        <translation>Ошибка импорта данных</translation>
    </message>
    <message>
        <source>Client data could not be successfully imported.</source>
        <translation>Не удалось импортировать данные клиента.</translation>
    </message>
    <message>
        <source>Data successfully imported</source>
        <translation>Данные импортированы</translation>
    </message>
    <message>
        <source>Client data successfully imported!</source>
        <translation>Данные клиента импортированы!</translation>
    </message>
    <message>
        <source>Window Background</source>
        <translation>Фон окна</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Текст окна</translation>
    </message>
    <message>
        <source>Input Background</source>
        <translation>Фон полей ввода</translation>
    </message>
    <message>
        <source>Input Text</source>
        <translation>Текст полей ввода</translation>
    </message>
    <message>
        <source>Button Background</source>
        <translation>Фон кнопок</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Текст кнопок</translation>
    </message>
    <message>
        <source>Transfers - Queued</source>
        <translation>Передачи - В очереди</translation>
    </message>
    <message>
        <source>Transfers - Complete</source>
        <translation>Передачи - Завершены</translation>
    </message>
    <message>
        <source>Transfers - In Progress</source>
        <translation>Передачи - Идут</translation>
    </message>
    <message>
        <source>Transfers - Failed</source>
        <translation>Передачи - Ошибка</translation>
    </message>
    <message>
        <source>Transfers - Paused</source>
        <translation>Передачи - Приостановлены</translation>
    </message>
    <message>
        <source>Transfers - Other</source>
        <translation>Передачи - Прочие</translation>
    </message>
    <message>
        <source>Chat - Usernames</source>
        <translation>Чат - Имена пользователей</translation>
    </message>
    <message>
        <source>Chat - Timestamps</source>
        <translation>Чат - Время</translation>
    </message>
    <message>
        <source>Chat - Statuses</source>
        <translation>Чат - Статусы</translation>
    </message>
    <message>
        <source>Chat - Own Messages</source>
        <translation>Чат - Свои сообщения</translation>
    </message>
    <message>
        <source>[None]</source>
        <translation>[Нет]</translation>
    </message>
    <message>
        <source>Share Folder</source>
        <translation>Открыть доступ к папке</translation>
    </message>
    <message>
        <source>Change Listening Port</source>
        <translation>Изменить порт для входящих</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Изменить пароль</translation>
    </message>
    <message>
        <source>Message User</source>
        <translation>Написать пользователю</translation>
    </message>
    <message>
        <source>Browse User&apos;s Files</source>
        <translation>Просмотреть файлы пользователя</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Добавить пользователя</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Очистить журнал</translation>
    </message>
    <message>
        <source>Open Log Folder</source>
        <translation>Открыть папку журналов</translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation>Журнал чата</translation>
    </message>
    <message>
        <source>Clear Message List</source>
        <translation>Очистить список сообщений</translation>
    </message>
    <message>
        <source>Obfuscated port is %1, if you&apos;re manually forwarding
your ports be sure to open it as well.</source>
        <translation>Скрытый порт: %1. Если вы пробрасываете порты вручную,
откройте и его.</translation>
    </message>
    <message>
        <source>Password Changed</source>
        <translation>Пароль изменён</translation>
    </message>
    <message>
        <source>Your password was successfully changed.</source>
        <translation>Ваш пароль изменён.</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Подключение...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключиться</translation>
    </message>
    <message>
        <source>Login Failure: Wrong Password</source>
        <translation>Ошибка входа: неверный пароль</translation>
    </message>
    <message>
        <source>Login failed. The password you supplied does not match your username. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Не удалось войти. Указанный пароль не подходит к имени пользователя. Измените параметры входа на вкладке «Настройки» и подключитесь снова.</translation>
    </message>
    <message>
        <source>Login Failure: Username is Invalid</source>
        <translation>Ошибка входа: недопустимое имя пользователя</translation>
    </message>
    <message>
        <source>Login failed. The username you supplied is invalid. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Не удалось войти. Указанное имя пользователя недопустимо. Измените параметры входа на вкладке «Настройки» и подключитесь снова.</translation>
    </message>
    <message>
        <source>Login Failure</source>
        <translation>Ошибка входа</translation>
    </message>
    <message>
        <source>Login failed. Reported failure reason: %1. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Не удалось войти. Причина: %1. Измените параметры входа на вкладке «Настройки» и подключитесь снова.</translation>
    </message>
    <message>
        <source>%1 files added.</source>
        <translation>Добавлено файлов: %1.</translation>
    </message>
    <message>
        <source>%1 files removed.</source>
        <translation>Удалено файлов: %1.</translation>
    </message>
    <message>
        <source>Shared Files Rescanned</source>
        <translation>Общие файлы пересканированы</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Диагностика</translation>
    </message>
    <message>
        <source>Importing user list from original Brindlex client</source>
        <translation>Импорт списка пользователей из исходного клиента Brindlex</translation>
    </message>
    <message>
        <source>Select Wave File</source>
        <translation>Выберите WAV-файл</translation>
    </message>
    <message>
        <source>Wave Files</source>
        <translation>WAV-файлы</translation>
    </message>
    <message>
        <source>Language Setting</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Your language setting will take effect next time you run BrindlexQt.</source>
        <translation>Выбранный язык вступит в силу при следующем запуске BrindlexQt.</translation>
    </message>
    <message>
        <source>Reset Size Settings</source>
        <translation>Сброс размеров</translation>
    </message>
    <message>
        <source>Size settings will be reset the next time you run the client.</source>
        <translation>Размеры будут сброшены при следующем запуске клиента.</translation>
    </message>
    <message>
        <source>To import your user list, your original Brindlex client must be set not to save configuration data to the registry (under Options-&gt;General), and the peerset.cfg file must then be located on your computer. The next dialog will ask you to navigate to the exact location of the peerset.cfg file.</source>
        <translation>Чтобы импортировать список пользователей, исходный клиент Brindlex не должен хранить данные настроек в реестре (Настройки-&gt;Общие), а файл peerset.cfg должен находиться на вашем компьютере. В следующем окне укажите точное расположение файла peerset.cfg.</translation>
    </message>
    <message>
        <source>Find User List Configuration File</source>
        <translation>Найти файл настроек списка пользователей</translation>
    </message>
    <message>
        <source>Import could not be completed successfully.</source>
        <translation>Не удалось завершить импорт.</translation>
    </message>
    <message>
        <source>Everyone</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Список пользователей</translation>
    </message>
    <message>
        <source>Set Folder Permissions</source>
        <translation>Задать права на папку</translation>
    </message>
    <message>
        <source>Unshare Folder</source>
        <translation>Закрыть доступ к папке</translation>
    </message>
    <message>
        <source>Reset color settings?</source>
        <translation>Сбросить цвета?</translation>
    </message>
    <message>
        <source>Are you sure you want to reset your client&apos;s color settings?</source>
        <translation>Вы действительно хотите сбросить настройки цветов клиента?</translation>
    </message>
    <message>
        <source>No listening port could be opened: other users cannot connect to you, and downloads from them may stay queued. Choose another listening port and restart.</source>
        <translation>Не удалось открыть ни одного порта для входящих: другие пользователи не смогут подключиться к вам, а загрузки у них могут остаться в очереди. Выберите другой порт для входящих и перезапустите клиент.</translation>
    </message>
    <message>
        <source>The obfuscated listening port could not be opened: other users cannot reach you through it.</source>
        <translation>Не удалось открыть скрытый порт для входящих: через него другие пользователи вас не достигнут.</translation>
    </message>
    <message>
        <source>Your password could not be kept: no keyring answered. You will be asked for it at the next start.</source>
        <translation>Не удалось сохранить пароль: связка ключей не ответила. При следующем запуске он будет запрошен снова.</translation>
    </message>
    <message>
        <source>Message too long to show</source>
        <translation>Сообщение слишком длинное для показа</translation>
    </message>
</context>
<context>
    <name>MessageListForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Remove chat from list</source>
        <translation>Убрать чат из списка</translation>
    </message>
    <message>
        <source>Remove chats from list</source>
        <translation>Убрать чаты из списка</translation>
    </message>
    <message>
        <source>Remove chat?</source>
        <translation>Убрать чат?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove all selected chats?</source>
        <translation>Вы действительно хотите убрать все выбранные чаты?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove your chat with %1?</source>
        <translation>Вы действительно хотите убрать чат с %1?</translation>
    </message>
    <message>
        <source>Remove all chats?</source>
        <translation>Убрать все чаты?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove ALL of your chats?</source>
        <translation>Вы действительно хотите убрать ВСЕ чаты?</translation>
    </message>
</context>
<context>
    <name>MessageUsersDialog</name>
    <message>
        <source>Message Multiple Users</source>
        <translation>Сообщение нескольким пользователям</translation>
    </message>
    <message>
        <source>Send Message</source>
        <translation>Отправить сообщение</translation>
    </message>
    <message>
        <source>All User List Users</source>
        <translation>Все пользователи из списка</translation>
    </message>
    <message>
        <source>Downloading Users</source>
        <translation>Скачивающие пользователи</translation>
    </message>
    <message>
        <source>group: </source>
        <translation>группа: </translation>
    </message>
    <message>
        <source>Must be online to message users.</source>
        <translation>Чтобы писать пользователям, нужно быть в сети.</translation>
    </message>
</context>
<context>
    <name>NewVersionDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Currently Using</source>
        <translation>Текущая версия</translation>
    </message>
    <message>
        <source>Newest Available</source>
        <translation>Новейшая версия</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>Пропустить эту версию</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Скачать</translation>
    </message>
</context>
<context>
    <name>ReceivedSearchesForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Совпадение</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Продолжить</translation>
    </message>
</context>
<context>
    <name>RoomForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>КБ/с</translation>
    </message>
    <message>
        <source>Auto-Join [on]</source>
        <translation>Автовход [вкл]</translation>
    </message>
    <message>
        <source>Auto-Join [off]</source>
        <translation>Автовход [выкл]</translation>
    </message>
    <message>
        <source>Activity Alert [on]</source>
        <translation>Оповещение об активности [вкл]</translation>
    </message>
    <message>
        <source>Activity Alert [off]</source>
        <translation>Оповещение об активности [выкл]</translation>
    </message>
</context>
<context>
    <name>RoomWallForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
</context>
<context>
    <name>RoomsForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Room Name</source>
        <translation>Название комнаты</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Пользователи</translation>
    </message>
    <message>
        <source>Create Room</source>
        <translation>Создать комнату</translation>
    </message>
    <message>
        <source>Refresh Room List</source>
        <translation>Обновить список комнат</translation>
    </message>
    <message>
        <source>Accept Private Room Invitations</source>
        <translation>Принимать приглашения в закрытые комнаты</translation>
    </message>
    <message>
        <source>Toggle Autojoin</source>
        <translation>Переключить автовход</translation>
    </message>
    <message>
        <source>Toggle Activity Alert</source>
        <translation>Переключить оповещение об активности</translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation>Журнал чата</translation>
    </message>
    <message>
        <source>Room Wall</source>
        <translation>Стена комнаты</translation>
    </message>
    <message>
        <source>Give Up Membership</source>
        <translation>Отказаться от членства</translation>
    </message>
    <message>
        <source>Give Up Room</source>
        <translation>Отказаться от комнаты</translation>
    </message>
    <message>
        <source>Enter Room</source>
        <translation>Войти в комнату</translation>
    </message>
    <message>
        <source>Reject Private Room Invitations</source>
        <translation>Отклонять приглашения в закрытые комнаты</translation>
    </message>
    <message>
        <source>Give up membership?</source>
        <translation>Отказаться от членства?</translation>
    </message>
    <message>
        <source>Are you sure you want to give up your membership to the %1 private room?</source>
        <translation>Вы действительно хотите отказаться от членства в закрытой комнате %1?</translation>
    </message>
    <message>
        <source>Are you SURE you want to give up your ownership of the %1 private room?</source>
        <translation>Вы ТОЧНО хотите отказаться от владения закрытой комнатой %1?</translation>
    </message>
    <message>
        <source>REALLY?</source>
        <translation>ТОЧНО?</translation>
    </message>
</context>
<context>
    <name>SearchFilterBar</name>
    <message>
        <source>Filter Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>-- saved filters</source>
        <translation>-- сохранённые фильтры</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Save Filter</source>
        <translation>Записать</translation>
    </message>
    <message>
        <source>Default Filter</source>
        <translation>Основной фильтр</translation>
    </message>
    <message>
        <source>Remove Filter</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>SearchForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Manual Searches</source>
        <translation>Ручные поиски</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Search target:</source>
        <translation>Где искать:</translation>
    </message>
    <message>
        <source>Wish List Searches</source>
        <translation>Поиски списка желаний</translation>
    </message>
    <message>
        <source>Received Searches</source>
        <translation>Полученные поиски</translation>
    </message>
    <message>
        <source>Room: </source>
        <translation>Комната: </translation>
    </message>
    <message>
        <source>Wish List Item</source>
        <translation>Элемент списка желаний</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Везде</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Список пользователей</translation>
    </message>
    <message>
        <source>Order by Available</source>
        <translation>Сначала доступные</translation>
    </message>
    <message>
        <source>Order by Fastest</source>
        <translation>Сначала быстрые</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Раскрыть папки</translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation>Раскрыть пользователей</translation>
    </message>
    <message>
        <source>Add to Wishlist</source>
        <translation>В список желаний</translation>
    </message>
    <message>
        <source>Re-enter Search</source>
        <translation>Повторить поиск</translation>
    </message>
    <message>
        <source>Stop Search</source>
        <translation>Остановить поиск</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Своб.</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>КБ/с</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Атрибуты</translation>
    </message>
    <message>
        <source>Remove from Wish List</source>
        <translation>Убрать из списка желаний</translation>
    </message>
    <message>
        <source>Order by Available [on]</source>
        <translation>Сначала доступные [вкл]</translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation>Раскрыть папки [вкл]</translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation>Раскрыть пользователей [вкл]</translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation>Раскрыть папки [выкл]</translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation>Раскрыть пользователей [выкл]</translation>
    </message>
    <message>
        <source>Order by Fastest [on]</source>
        <translation>Сначала быстрые [вкл]</translation>
    </message>
    <message>
        <source>Search Stopped</source>
        <translation>Поиск остановлен</translation>
    </message>
    <message>
        <source>Wish List Search</source>
        <translation>Поиск списка желаний</translation>
    </message>
    <message>
        <source>Enable All Wish List Searches</source>
        <translation>Включить все поиски списка желаний</translation>
    </message>
    <message>
        <source>Disable All Wish List Searches</source>
        <translation>Выключить все поиски списка желаний</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Д</translation>
    </message>
    <message>
        <source>Manual Search</source>
        <translation>Ручной поиск</translation>
    </message>
    <message>
        <source>Show Repeated Results</source>
        <translation>Показывать повторы</translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation>Отбрасывать повторы</translation>
    </message>
    <message>
        <source>Remove Wish List Search</source>
        <translation>Удалить поиск списка желаний</translation>
    </message>
</context>
<context>
    <name>SearchResultMenuOptions</name>
    <message>
        <source>Download File(s)</source>
        <translation>Скачать файл(ы)</translation>
    </message>
    <message>
        <source>Download Folder(s)</source>
        <translation>Скачать папку(и)</translation>
    </message>
    <message>
        <source>Browse Folder</source>
        <translation>Обзор папки</translation>
    </message>
</context>
<context>
    <name>SearchResultsForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation>Отбрасывать повторы</translation>
    </message>
    <message>
        <source>related searches</source>
        <translation>похожие поиски</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Д</translation>
    </message>
</context>
<context>
    <name>ShareForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation>Справка по фильтрам</translation>
    </message>
    <message>
        <source>Requesting file list...</source>
        <translation>Запрос списка файлов...</translation>
    </message>
    <message>
        <source>No files returned. The user is either not sharing any files, or is sharing all of their files privately.</source>
        <translation>Файлы не получены. Пользователь либо ничего не раздаёт, либо раздаёт всё только закрыто.</translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user. If this is happening to you a lot, &lt;a href=&quot;%1&quot;&gt;Check here&lt;/a&gt; to make sure that your port is open.</source>
        <translation>Не удалось соединиться с пользователем. Если это происходит часто, &lt;a href=&quot;%1&quot;&gt;проверьте здесь&lt;/a&gt;, открыт ли ваш порт.</translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation>Скачать папку</translation>
    </message>
    <message>
        <source>Queue Folder Paused</source>
        <translation>Поставить папку в очередь на паузе</translation>
    </message>
    <message>
        <source>Download File(s)</source>
        <translation>Скачать файл(ы)</translation>
    </message>
    <message>
        <source>Export Share To File</source>
        <translation>Экспортировать раздачу в файл</translation>
    </message>
    <message>
        <source>The share could not be written to %1.</source>
        <translation>Не удалось записать раздачу в %1.</translation>
    </message>
    <message>
        <source>The user&apos;s file list was not shown: it holds more than %1 files and folders, more than one list may hold.</source>
        <translation>Список файлов пользователя не показан: в нём больше %1 файлов и папок, чем может содержать один список.</translation>
    </message>
</context>
<context>
    <name>ShareTreeForm</name>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Атрибуты</translation>
    </message>
</context>
<context>
    <name>SharedFilesRescannedDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
</context>
<context>
    <name>SharedFolderScanningInProgressDialog</name>
    <message>
        <source>Folder Scanning in Progress</source>
        <translation>Идёт сканирование папок</translation>
    </message>
    <message>
        <source>Last folder scanned:</source>
        <translation>Последняя просканированная папка:</translation>
    </message>
    <message>
        <source>last folder</source>
        <translation>последняя папка</translation>
    </message>
    <message>
        <source>Files scanned:</source>
        <translation>Просканировано файлов:</translation>
    </message>
    <message>
        <source>file count</source>
        <translation>число файлов</translation>
    </message>
</context>
<context>
    <name>SharesForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Expand Level</source>
        <translation>Раскрыть уровень</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Свернуть все</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Раскрыть все</translation>
    </message>
    <message>
        <source>Save To File</source>
        <translation>Сохранить в файл</translation>
    </message>
    <message>
        <source>Re-Browse User</source>
        <translation>Обзор пользователя заново</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>Отдать</translation>
    </message>
    <message>
        <source>Expand Level [%1]</source>
        <translation>Раскрыть уровень [%1]</translation>
    </message>
    <message>
        <source>To browse a user&apos;s files, right-click the user and choose &quot;Browse user&apos;s files&quot;.</source>
        <translation>Чтобы просмотреть файлы пользователя, щёлкните по нему правой кнопкой и выберите «Просмотреть файлы пользователя».</translation>
    </message>
</context>
<context>
    <name>SupportBrindlexDialog</name>
    <message>
        <source>Keep Brindlex Alive!</source>
        <translation>Помогите Brindlex жить!</translation>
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
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Уважаемый пользователь Brindlex!&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Brindlex бесплатен, не показывает рекламу и не содержит навязанных программ. Жизнь системы целиком зависит от вашей поддержки! В благодарность мы предлагаем ряд постоянных и временных преимуществ, перечисленных на нашей странице пожертвований.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Take me there!</source>
        <translation>Перейти!</translation>
    </message>
</context>
<context>
    <name>TransfersForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Загрузки</translation>
    </message>
    <message>
        <source>Limit Download Speed to</source>
        <translation>Ограничить загрузку до</translation>
    </message>
    <message>
        <source>Kilobytes Per Second</source>
        <translation>КБ в секунду</translation>
    </message>
    <message>
        <source>Clear Complete Downloads</source>
        <translation>Убрать завершённые</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Отдачи</translation>
    </message>
    <message>
        <source>Upload Slots</source>
        <translation>Слоты отдачи</translation>
    </message>
    <message>
        <source>Limit Upload Speed to</source>
        <translation>Ограничить отдачу до</translation>
    </message>
    <message>
        <source>Clear Complete/Aborted Uploads</source>
        <translation>Убрать завершённые/прерванные</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Завершено</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>В очереди</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Прервано</translation>
    </message>
    <message>
        <source>Local Error</source>
        <translation>Локальная ошибка</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Загружается</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Отдаётся</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Отказано</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Соединение</translation>
    </message>
    <message>
        <source>Requesting</source>
        <translation>Запрос</translation>
    </message>
    <message>
        <source>Waiting for Offset</source>
        <translation>Ожидание смещения</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Приостановлено</translation>
    </message>
    <message>
        <source>Banned</source>
        <translation>Заблокирован</translation>
    </message>
    <message>
        <source>File not shared</source>
        <translation>Файл не раздаётся</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Отменено</translation>
    </message>
    <message>
        <source>Pending shutdown</source>
        <translation>Ожидает завершения</translation>
    </message>
    <message>
        <source>Too many files</source>
        <translation>Слишком много файлов</translation>
    </message>
    <message>
        <source>Too many megabytes</source>
        <translation>Слишком много мегабайт</translation>
    </message>
    <message>
        <source>File read error</source>
        <translation>Ошибка чтения файла</translation>
    </message>
    <message>
        <source>Disallowed extension</source>
        <translation>Запрещённое расширение</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Ход</translation>
    </message>
    <message>
        <source>ETA</source>
        <translation>Осталось</translation>
    </message>
    <message>
        <source>Kbs</source>
        <translation>Кб/с</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Место</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Раскрыть папки</translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation>Раскрыть пользователей</translation>
    </message>
    <message>
        <source>Clear Complete</source>
        <translation>Убрать завершённые</translation>
    </message>
    <message>
        <source>Open Download Folder</source>
        <translation>Открыть папку загрузок</translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation>Раскрыть папки [вкл]</translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation>Раскрыть пользователей [вкл]</translation>
    </message>
    <message>
        <source>Clear Complete and Aborted</source>
        <translation>Убрать завершённые и прерванные</translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [off]</source>
        <translation>Завершить отдачи и выйти [выкл]</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Передачи</translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [on]</source>
        <translation>Завершить отдачи и выйти [вкл]</translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation>Раскрыть папки [выкл]</translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation>Раскрыть пользователей [выкл]</translation>
    </message>
</context>
<context>
    <name>TypeNavigatorDialog</name>
    <message>
        <source>Type Navigator</source>
        <translation>Навигатор типов</translation>
    </message>
</context>
<context>
    <name>UploadForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation>Справка по фильтрам</translation>
    </message>
    <message>
        <source>Upload Folder</source>
        <translation>Отдать папку</translation>
    </message>
    <message>
        <source>Upload File(s)</source>
        <translation>Отдать файл(ы)</translation>
    </message>
</context>
<context>
    <name>UploadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>Remove uploads</source>
        <translation>Удалить отдачи</translation>
    </message>
    <message>
        <source>Remove upload</source>
        <translation>Удалить отдачу</translation>
    </message>
</context>
<context>
    <name>UserGroupConfigDialog</name>
    <message>
        <source>Configure User Groups</source>
        <translation>Настроить группы пользователей</translation>
    </message>
    <message>
        <source>Download Priority</source>
        <translation>Приоритет загрузки</translation>
    </message>
    <message>
        <source>Defines the download priority of users belonging to this group. Users who belong to more than one group will be prioritized by their highest-ranked group.

A priority of 0 will not affect the order of downloads by users of this group relative to other downloads. A priority of 1 or more will order downloads by users of this group ahead of all other downloads, except for ones with a higher priority.</source>
        <translation>Задаёт приоритет загрузки для пользователей этой группы. Пользователи из нескольких групп получают приоритет самой высокой из них.

Приоритет 0 не меняет порядок загрузок пользователей этой группы относительно других загрузок. Приоритет 1 и выше ставит их загрузки перед всеми остальными, кроме загрузок с более высоким приоритетом.</translation>
    </message>
    <message>
        <source>Accept uploads from users in this group</source>
        <translation>Принимать отдачи от пользователей этой группы</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Удалить группу</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>Удалить группу?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this user group?</source>
        <translation>Вы действительно хотите удалить эту группу пользователей?</translation>
    </message>
</context>
<context>
    <name>UserGroupsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Create New Group</source>
        <translation>Создать группу</translation>
    </message>
    <message>
        <source>User Groups for</source>
        <translation>Группы пользователя</translation>
    </message>
</context>
<context>
    <name>UserInfoForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Upload slots</source>
        <translation>Слоты отдачи</translation>
    </message>
    <message>
        <source>Free to upload?</source>
        <translation>Свободен для отдачи?</translation>
    </message>
    <message>
        <source>Queued uploads</source>
        <translation>Отдачи в очереди</translation>
    </message>
    <message>
        <source>Requesting...</source>
        <translation>Запрос...</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>No user info.</source>
        <translation>Нет сведений о пользователе.</translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user.</source>
        <translation>Не удалось соединиться с пользователем.</translation>
    </message>
</context>
<context>
    <name>UserListForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Список пользователей</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>О пользователе</translation>
    </message>
    <message>
        <source>Unshared</source>
        <translation>Без доступа</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Игнорируемые</translation>
    </message>
    <message>
        <source>Online Alerts</source>
        <translation>Оповещения о входе</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>КБ/с</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Заметка</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Добавить пользователя</translation>
    </message>
    <message>
        <source>Configure User Groups</source>
        <translation>Настроить группы пользователей</translation>
    </message>
    <message>
        <source>Message Users</source>
        <translation>Написать пользователям</translation>
    </message>
</context>
<context>
    <name>UserMenuOptions</name>
    <message>
        <source>Remove User&apos;s Membership</source>
        <translation>Лишить пользователя членства</translation>
    </message>
    <message>
        <source>Give User Membership</source>
        <translation>Дать пользователю членство</translation>
    </message>
    <message>
        <source>Message user</source>
        <translation>Написать пользователю</translation>
    </message>
    <message>
        <source>Set user&apos;s groups</source>
        <translation>Задать группы пользователя</translation>
    </message>
    <message>
        <source>Remove user from list</source>
        <translation>Убрать пользователя из списка</translation>
    </message>
    <message>
        <source>Add user to list</source>
        <translation>Добавить пользователя в список</translation>
    </message>
    <message>
        <source>Browse user&apos;s files</source>
        <translation>Просмотреть файлы пользователя</translation>
    </message>
    <message>
        <source>Upload to user</source>
        <translation>Отдать пользователю</translation>
    </message>
    <message>
        <source>Get User Info</source>
        <translation>Получить сведения о пользователе</translation>
    </message>
    <message>
        <source>Edit user note</source>
        <translation>Изменить заметку</translation>
    </message>
    <message>
        <source>Add user note</source>
        <translation>Добавить заметку</translation>
    </message>
    <message>
        <source>Remove online status alert</source>
        <translation>Убрать оповещение о входе</translation>
    </message>
    <message>
        <source>Alert when user goes online</source>
        <translation>Оповестить, когда пользователь войдёт</translation>
    </message>
    <message>
        <source>Gift Privileges</source>
        <translation>Подарить привилегии</translation>
    </message>
    <message>
        <source>Re-share files with user</source>
        <translation>Снова открыть доступ пользователю</translation>
    </message>
    <message>
        <source>Unshare files from user</source>
        <translation>Закрыть доступ пользователю</translation>
    </message>
    <message>
        <source>Unignore user</source>
        <translation>Перестать игнорировать пользователя</translation>
    </message>
    <message>
        <source>Ignore user</source>
        <translation>Игнорировать пользователя</translation>
    </message>
    <message>
        <source>Make User Operator</source>
        <translation>Сделать пользователя оператором</translation>
    </message>
    <message>
        <source>Remove User&apos;s Operator Status</source>
        <translation>Снять статус оператора</translation>
    </message>
    <message>
        <source>See User Log</source>
        <translation>Журнал пользователя</translation>
    </message>
    <message>
        <source>Private Rooms</source>
        <translation>Закрытые комнаты</translation>
    </message>
    <message>
        <source>More…</source>
        <translation>Ещё…</translation>
    </message>
</context>
<context>
    <name>UserNoteDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
</context>
</TS>
