<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>ActionSetToolBar</name>
    <message>
        <source>Thank you for supporting Brindlex!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support Brindlex!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Days Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Away</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddSharedFolderDialog</name>
    <message>
        <source>Add Shared Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder accessible to everyone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder accessible to all user list users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder accessible to specific user list groups:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder is visible to everyone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Folder to Share</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddUserDialog</name>
    <message>
        <source>Add User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name must not be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User already in list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User added to list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AdminMessageDialog</name>
    <message>
        <source>BrindlexQt Admin Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sent</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChangeListeningPortDialog</name>
    <message>
        <source>Change Listening Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Port Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port number must be in the range of 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port Number Not Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port number has not been changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change to Listening Port Pending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes to the listening port will take effect after a client restart.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChangePasswordDialog</name>
    <message>
        <source>Change Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatLogForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear log?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to erase the contents of this log?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log could not be erased: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatsForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message List</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorSelectionDialog</name>
    <message>
        <source>Select Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateRoomDialog</name>
    <message>
        <source>Create Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create private room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create/Enter Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Must be online to create or enter a room.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataDialog</name>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiagnosticsForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracked Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dump Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type Navigator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Dump Succeeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client data successfully dumped to file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Dump Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error dumping client data to file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadFilesInFolderDialog</name>
    <message>
        <source>Download Files in Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to subfolder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Visible in Search Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queue paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requesting list of files in folder...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files shown.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notify me when...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File download completes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder download completes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All downloads from user complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-run Search: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExcludedExtensionsDialog</name>
    <message>
        <source>Excluded Download Extensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Excluded Extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FilterHelpDialog</name>
    <message>
        <source>Filter Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Words typed into the filter box show only combinations of folders and files that contain those words; for example:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows only files that contain both words, the folder they are in counting as well.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Prefixing a word with a dash makes sure that shown files &lt;b&gt;don&apos;t&lt;/b&gt; contain it:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows the same files as the first example except those with &amp;quot;bothersome&amp;quot; in the file name or folder name.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Special tokens filter files by attributes:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show audio files with a minimum bitrate of &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show files with a minimum filesize of &lt;i&gt;number&lt;/i&gt; MB)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show folders with at least &lt;i&gt;number&lt;/i&gt; files in them)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (show variable bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (show constant bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(accepted shorthands: mbr for minbitrate, mfs for minfilesize, mfif for minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;An example typed into the filter box:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;which shows all files with both words in the name or folder name, constant bitrate, a bitrate of at least 320, a size of at least 10 megabytes, in folders with at least 8 visible (non-filtered) files.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;With shorthands the same example reads:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FilterWordsDialog</name>
    <message>
        <source>Chat Filter Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtered Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GiftPrivilegesDialog</name>
    <message>
        <source>Gift Privileges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of days to gift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gift Privileges to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Must be online to gift privileges.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemLogDialog</name>
    <message>
        <source>Item Log</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoginAsDialog</name>
    <message>
        <source>Login As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>BrindlexQt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obfuscated port is...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listening port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use UPnP port mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use NAT-PMP port mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Sharing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shared Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit maximum number of queued uploads per user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit maximum megabytes of queued uploads per user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Immediately upload files smaller than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kilobytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept uploads from all user list users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send warning message to downloading users with empty shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename extensions excluded from folder downloads:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t create subfolders for single downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t put downloads in Downloading and Complete folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit maximum number of search results per search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show privately shared search results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show privately shared files when browsing user shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show files in folder dialog when downloading folders from search results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize to tray on close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use old-style transfers view (list instead of tree, requires a client restart to apply)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use old-style search results (list instead of tree, applies to new search windows)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show uploads and downloads in same tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-expand newly browsed shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First open tab when starting:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat timestamps:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activity based</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per message (short)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per message (long)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No timestamps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Away status in application icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open groups dialog when a user is added to the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show diagnostics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show event buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download folders on double-click</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Application Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Application Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qt application style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Window and Column Size Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save client data every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically toggle away mode when idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log room chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log private chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Page to use to translate non-Unicode characters </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable user-level logging (only for special debugging purposes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Search History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat Filter Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification Sounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Sound:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private Chat:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room Chat:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wishlist Results:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browsed Share:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Alert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Online Alert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Info:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Client Configuration Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Client Configuration Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import User List from original Brindlex client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accessible to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Download Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot change username while online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must be disconnected from the Brindlex server to change your username.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logged In Elsewhere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Brindlex account was used to log in elsewhere.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rescan Shares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your client configuration data could not be loaded. Starting from scratch...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unreadable files were kept in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error loading configuration data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share a folder?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Many Brindlex users require that you share something before downloading from them. Would you like to share a folder now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the future</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can always share additional folders by clicking the Share Folder button when viewing the Options-&gt;File Sharing tab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a file to write your configuration data to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client data exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your client data was successfully written to the file you selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client data export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your client data could not be successfully written to the file you selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a file to load your configuration data from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brindlex Client Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please restart your client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close and restart your Brindlex client to load configuration data from the file you selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data import failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client data could not be successfully imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data successfully imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client data successfully imported!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Button Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfers - Queued</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfers - Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfers - In Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfers - Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfers - Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfers - Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat - Usernames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat - Timestamps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat - Statuses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat - Own Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[None]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Listening Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse User&apos;s Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Log Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Message List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obfuscated port is %1, if you&apos;re manually forwarding
your ports be sure to open it as well.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your password was successfully changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Failure: Wrong Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login failed. The password you supplied does not match your username. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Failure: Username is Invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login failed. The username you supplied is invalid. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login failed. Reported failure reason: %1. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shared Files Rescanned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing user list from original Brindlex client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Wave File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wave Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your language setting will take effect next time you run BrindlexQt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Size Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size settings will be reset the next time you run the client.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To import your user list, your original Brindlex client must be set not to save configuration data to the registry (under Options-&gt;General), and the peerset.cfg file must then be located on your computer. The next dialog will ask you to navigate to the exact location of the peerset.cfg file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find User List Configuration File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import could not be completed successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everyone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Folder Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unshare Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset color settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to reset your client&apos;s color settings?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageListForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove chat from list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove chats from list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove chat?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove all selected chats?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove your chat with %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all chats?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove ALL of your chats?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageUsersDialog</name>
    <message>
        <source>Message Multiple Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All User List Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>group: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Must be online to message users.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewVersionDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently Using</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Newest Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReceivedSearchesForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoomForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-Join [on]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-Join [off]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activity Alert [on]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activity Alert [off]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoomWallForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoomsForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh Room List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept Private Room Invitations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Autojoin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Activity Alert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room Wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give Up Membership</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give Up Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reject Private Room Invitations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give up membership?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to give up your membership to the %1 private room?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you SURE you want to give up your ownership of the %1 private room?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REALLY?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Searches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search target:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wish List Searches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received Searches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wish List Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Fastest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Wishlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-enter Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from Wish List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Available [on]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Fastest [on]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wish List Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable All Wish List Searches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable All Wish List Searches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Repeated Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Wish List Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchResultMenuOptions</name>
    <message>
        <source>Download File(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Folder(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse Folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchResultsForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-- saved filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>related searches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShareForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requesting file list...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files returned. The user is either not sharing any files, or is sharing all of their files privately.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user. If this is happening to you a lot, &lt;a href=&quot;%1&quot;&gt;Check here&lt;/a&gt; to make sure that your port is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queue Folder Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download File(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Share To File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The share could not be written to %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShareTreeForm</name>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SharedFilesRescannedDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SharedFolderScanningInProgressDialog</name>
    <message>
        <source>Folder Scanning in Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last folder scanned:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>last folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files scanned:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file count</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SharesForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save To File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-Browse User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Level [%1]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SupportBrindlexDialog</name>
    <message>
        <source>Keep Brindlex Alive!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;.Lucida Grande UI&apos;; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Dear Brindlex user,&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Brindlex is free, and does not show any advertising or include any bundled software. We rely entirely on your support to keep the system alive! As a thank you for supporting us, we offer a number of permanent and temporary perks listed on our donation page.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take me there!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransfersForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit Download Speed to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kilobytes Per Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Complete Downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Slots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit Upload Speed to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Complete/Aborted Uploads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queued</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requesting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Banned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not shared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pending shutdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many megabytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File read error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disallowed extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ETA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kbs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Download Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Complete and Aborted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [off]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [on]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TypeNavigatorDialog</name>
    <message>
        <source>Type Navigator</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploadForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload File(s)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove uploads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove upload</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserGroupConfigDialog</name>
    <message>
        <source>Configure User Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defines the download priority of users belonging to this group. Users who belong to more than one group will be prioritized by their highest-ranked group.

A priority of 0 will not affect the order of downloads by users of this group relative to other downloads. A priority of 1 or more will order downloads by users of this group ahead of all other downloads, except for ones with a higher priority.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept uploads from users in this group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this user group?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserGroupsDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Groups for</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserInfoForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload slots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free to upload?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queued uploads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requesting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No user info.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserListForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unshared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online Alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure User Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message Users</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserMenuOptions</name>
    <message>
        <source>Remove User&apos;s Membership</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give User Membership</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set user&apos;s groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove user from list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add user to list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse user&apos;s files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload to user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get User Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit user note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add user note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove online status alert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alert when user goes online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gift Privileges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-share files with user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unshare files from user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unignore user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make User Operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove User&apos;s Operator Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>See User Log</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserNoteDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
