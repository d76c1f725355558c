<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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
</context>
</TS>
