<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ActionSetToolBar</name>
    <message>
        <source>Thank you for supporting Brindlex!</source>
        <translation>Merci de soutenir Brindlex !</translation>
    </message>
    <message>
        <source>Support Brindlex!</source>
        <translation>Soutenez Brindlex !</translation>
    </message>
    <message>
        <source>%1 Days Left</source>
        <translation>%1 jours restants</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Absent</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Disponible</translation>
    </message>
</context>
<context>
    <name>AddSharedFolderDialog</name>
    <message>
        <source>Add Shared Folder</source>
        <translation>Ajouter un dossier partagé</translation>
    </message>
    <message>
        <source>Select &amp;Folder</source>
        <translation>Choisir le &amp;dossier</translation>
    </message>
    <message>
        <source>Folder accessible to everyone</source>
        <translation>Dossier accessible à tous</translation>
    </message>
    <message>
        <source>Folder accessible to all user list users</source>
        <translation>Dossier accessible à tous les utilisateurs de la liste</translation>
    </message>
    <message>
        <source>Folder accessible to specific user list groups:</source>
        <translation>Dossier accessible à certains groupes de la liste d&apos;utilisateurs :</translation>
    </message>
    <message>
        <source>Folder is visible to everyone</source>
        <translation>Dossier visible par tous</translation>
    </message>
    <message>
        <source>Select Folder to Share</source>
        <translation>Choisir le dossier à partager</translation>
    </message>
</context>
<context>
    <name>AddUserDialog</name>
    <message>
        <source>Add User</source>
        <translation>Ajouter un utilisateur</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nom d&apos;utilisateur :</translation>
    </message>
    <message>
        <source>User name must not be empty.</source>
        <translation>Le nom d&apos;utilisateur ne doit pas être vide.</translation>
    </message>
    <message>
        <source>User already in list.</source>
        <translation>Utilisateur déjà dans la liste.</translation>
    </message>
    <message>
        <source>User added to list.</source>
        <translation>Utilisateur ajouté à la liste.</translation>
    </message>
    <message>
        <source>User name does not exist.</source>
        <translation>Ce nom d&apos;utilisateur n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>AdminMessageDialog</name>
    <message>
        <source>BrindlexQt Admin Message</source>
        <translation>Message de l&apos;administrateur BrindlexQt</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Envoyé</translation>
    </message>
</context>
<context>
    <name>ChangeListeningPortDialog</name>
    <message>
        <source>Change Listening Port</source>
        <translation>Changer le port d&apos;écoute</translation>
    </message>
    <message>
        <source>New port:</source>
        <translation>Nouveau port :</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Changer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Invalid Port Number</source>
        <translation>Numéro de port invalide</translation>
    </message>
    <message>
        <source>Port Number Not Changed</source>
        <translation>Numéro de port inchangé</translation>
    </message>
    <message>
        <source>Port number has not been changed.</source>
        <translation>Le numéro de port n&apos;a pas été modifié.</translation>
    </message>
    <message>
        <source>Change to Listening Port Pending</source>
        <translation>Changement du port d&apos;écoute en attente</translation>
    </message>
    <message>
        <source>Changes to the listening port will take effect after a client restart.</source>
        <translation>Les changements du port d&apos;écoute prendront effet au prochain redémarrage du client.</translation>
    </message>
    <message>
        <source>Port number must be in the range of 1 to 65534.</source>
        <translation>Le numéro de port doit être compris entre 1 et 65534.</translation>
    </message>
</context>
<context>
    <name>ChangePasswordDialog</name>
    <message>
        <source>Change Password</source>
        <translation>Changer le mot de passe</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>Nouveau mot de passe :</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Must be online to change the password.</source>
        <translation>Vous devez être en ligne pour changer le mot de passe.</translation>
    </message>
</context>
<context>
    <name>ChatForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>ChatLogForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Clear log?</source>
        <translation>Effacer le journal ?</translation>
    </message>
    <message>
        <source>Are you sure you want to erase the contents of this log?</source>
        <translation>Voulez-vous vraiment effacer le contenu de ce journal ?</translation>
    </message>
    <message>
        <source>The log could not be erased: %1</source>
        <translation>Le journal n&apos;a pas pu être effacé : %1</translation>
    </message>
</context>
<context>
    <name>ChatsForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Message List</source>
        <translation>Liste des messages</translation>
    </message>
</context>
<context>
    <name>ColorSelectionDialog</name>
    <message>
        <source>Select Colors</source>
        <translation>Choisir les couleurs</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Changer</translation>
    </message>
</context>
<context>
    <name>CreateRoomDialog</name>
    <message>
        <source>Create Room</source>
        <translation>Créer un salon</translation>
    </message>
    <message>
        <source>Create private room</source>
        <translation>Créer un salon privé</translation>
    </message>
    <message>
        <source>Create/Enter Room</source>
        <translation>Créer/entrer dans le salon</translation>
    </message>
    <message>
        <source>Must be online to create or enter a room.</source>
        <translation>Vous devez être en ligne pour créer un salon ou y entrer.</translation>
    </message>
</context>
<context>
    <name>DataDialog</name>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
</context>
<context>
    <name>DiagnosticsForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Tracked Users</source>
        <translation>Utilisateurs suivis</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Journaux</translation>
    </message>
    <message>
        <source>Dump Data</source>
        <translation>Vider les données</translation>
    </message>
    <message>
        <source>Show Data</source>
        <translation>Afficher les données</translation>
    </message>
    <message>
        <source>Type Navigator</source>
        <translation>Navigateur de types</translation>
    </message>
    <message>
        <source>Data Dump Succeeded</source>
        <translation>Vidage des données réussi</translation>
    </message>
    <message>
        <source>Client data successfully dumped to file.</source>
        <translation>Les données du client ont été écrites dans le fichier.</translation>
    </message>
    <message>
        <source>Data Dump Failed</source>
        <translation>Échec du vidage des données</translation>
    </message>
    <message>
        <source>Error dumping client data to file.</source>
        <translation>Erreur lors de l&apos;écriture des données du client dans le fichier.</translation>
    </message>
</context>
<context>
    <name>DownloadFilesInFolderDialog</name>
    <message>
        <source>Download Files in Folder</source>
        <translation>Télécharger les fichiers du dossier</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Save to subfolder:</source>
        <translation>Enregistrer dans le sous-dossier :</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Select None</source>
        <translation>Ne rien sélectionner</translation>
    </message>
    <message>
        <source>Select Visible in Search Results</source>
        <translation>Sélectionner ceux visibles dans les résultats</translation>
    </message>
    <message>
        <source>Queue paused</source>
        <translation>File d&apos;attente en pause</translation>
    </message>
    <message>
        <source>Download Selected</source>
        <translation>Télécharger la sélection</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Requesting list of files in folder...</source>
        <translation>Demande de la liste des fichiers du dossier...</translation>
    </message>
    <message>
        <source>All files shown.</source>
        <translation>Tous les fichiers sont affichés.</translation>
    </message>
</context>
<context>
    <name>DownloadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation>Ouvrir le fichier</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Retry downloads</source>
        <translation>Relancer les téléchargements</translation>
    </message>
    <message>
        <source>Retry download</source>
        <translation>Relancer le téléchargement</translation>
    </message>
    <message>
        <source>Pause download</source>
        <translation>Suspendre le téléchargement</translation>
    </message>
    <message>
        <source>Pause downloads</source>
        <translation>Suspendre les téléchargements</translation>
    </message>
    <message>
        <source>Resume download</source>
        <translation>Reprendre le téléchargement</translation>
    </message>
    <message>
        <source>Resume downloads</source>
        <translation>Reprendre les téléchargements</translation>
    </message>
    <message>
        <source>Remove downloads</source>
        <translation>Supprimer les téléchargements</translation>
    </message>
    <message>
        <source>Remove download</source>
        <translation>Supprimer le téléchargement</translation>
    </message>
    <message>
        <source>Notify me when...</source>
        <translation>M&apos;avertir quand...</translation>
    </message>
    <message>
        <source>File download completes</source>
        <translation>le téléchargement du fichier est terminé</translation>
    </message>
    <message>
        <source>Folder download completes</source>
        <translation>le téléchargement du dossier est terminé</translation>
    </message>
    <message>
        <source>All downloads from user complete</source>
        <translation>tous les téléchargements de l&apos;utilisateur sont terminés</translation>
    </message>
    <message>
        <source>Re-run Search: </source>
        <translation>Relancer la recherche : </translation>
    </message>
</context>
<context>
    <name>ExcludedExtensionsDialog</name>
    <message>
        <source>Excluded Download Extensions</source>
        <translation>Extensions exclues des téléchargements</translation>
    </message>
    <message>
        <source>New Excluded Extension</source>
        <translation>Nouvelle extension exclue</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>FilterHelpDialog</name>
    <message>
        <source>Filter Help</source>
        <translation>Aide sur les filtres</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Words typed into the filter box show only combinations of folders and files that contain those words; for example:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows only files that contain both words, the folder they are in counting as well.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Prefixing a word with a dash makes sure that shown files &lt;b&gt;don&apos;t&lt;/b&gt; contain it:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows the same files as the first example except those with &amp;quot;bothersome&amp;quot; in the file name or folder name.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Special tokens filter files by attributes:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show audio files with a minimum bitrate of &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show files with a minimum filesize of &lt;i&gt;number&lt;/i&gt; MB)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show folders with at least &lt;i&gt;number&lt;/i&gt; files in them)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (show variable bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (show constant bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(accepted shorthands: mbr for minbitrate, mfs for minfilesize, mfif for minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;An example typed into the filter box:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;which shows all files with both words in the name or folder name, constant bitrate, a bitrate of at least 320, a size of at least 10 megabytes, in folders with at least 8 visible (non-filtered) files.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;With shorthands the same example reads:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Les mots saisis dans le champ de filtre n&apos;affichent que les dossiers et fichiers qui contiennent ces mots ; par exemple :&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;n&apos;affiche que les fichiers qui contiennent les deux mots, le dossier qui les contient comptant aussi.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Un tiret devant un mot garantit que les fichiers affichés &lt;b&gt;ne&lt;/b&gt; le contiennent &lt;b&gt;pas&lt;/b&gt; :&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;affiche les mêmes fichiers que le premier exemple, sauf ceux dont le nom de fichier ou de dossier contient &amp;quot;bothersome&amp;quot;.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Des mots-clés spéciaux filtrent les fichiers par attributs :&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (affiche les fichiers audio d&apos;un débit d&apos;au moins &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (affiche les fichiers d&apos;au moins &lt;i&gt;number&lt;/i&gt; Mo)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (affiche les dossiers contenant au moins &lt;i&gt;number&lt;/i&gt; fichiers)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (affiche les fichiers audio à débit variable)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (affiche les fichiers audio à débit constant)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(abréviations acceptées : mbr pour minbitrate, mfs pour minfilesize, mfif pour minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Un exemple saisi dans le champ de filtre :&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;qui affiche tous les fichiers dont le nom ou le dossier contient les deux mots, à débit constant, d&apos;un débit d&apos;au moins 320 et d&apos;une taille d&apos;au moins 10 mégaoctets, dans des dossiers contenant au moins 8 fichiers visibles (non filtrés).&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Avec les abréviations, le même exemple s&apos;écrit :&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <translation>Mots filtrés du chat</translation>
    </message>
    <message>
        <source>Filtered Messages</source>
        <translation>Messages filtrés</translation>
    </message>
    <message>
        <source>Filter Words</source>
        <translation>Mots filtrés</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
</context>
<context>
    <name>GiftPrivilegesDialog</name>
    <message>
        <source>Gift Privileges</source>
        <translation>Offrir des privilèges</translation>
    </message>
    <message>
        <source>Number of days to gift</source>
        <translation>Nombre de jours à offrir</translation>
    </message>
    <message>
        <source>Gift</source>
        <translation>Offrir</translation>
    </message>
    <message>
        <source>Gift Privileges to</source>
        <translation>Offrir des privilèges à</translation>
    </message>
    <message>
        <source>Must be online to gift privileges.</source>
        <translation>Vous devez être en ligne pour offrir des privilèges.</translation>
    </message>
</context>
<context>
    <name>ItemLogDialog</name>
    <message>
        <source>Item Log</source>
        <translation>Journal de l&apos;élément</translation>
    </message>
</context>
<context>
    <name>LoginAsDialog</name>
    <message>
        <source>Login As...</source>
        <translation>Se connecter en tant que...</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>Transferts</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Salons</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Utilisateurs</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Check Ports</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Obfuscated port is...</source>
        <translation>Le port masqué est...</translation>
    </message>
    <message>
        <source>Listening port</source>
        <translation>Port d&apos;écoute</translation>
    </message>
    <message>
        <source>Use UPnP port mapping</source>
        <translation>Utiliser la redirection de port UPnP</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Use NAT-PMP port mapping</source>
        <translation>Utiliser la redirection de port NAT-PMP</translation>
    </message>
    <message>
        <source>Server port</source>
        <translation>Port du serveur</translation>
    </message>
    <message>
        <source>File Sharing</source>
        <translation>Partage de fichiers</translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation>Dossier de téléchargement</translation>
    </message>
    <message>
        <source>Shared Folders</source>
        <translation>Dossiers partagés</translation>
    </message>
    <message>
        <source>Limit maximum number of queued uploads per user</source>
        <translation>Limiter le nombre d&apos;envois en attente par utilisateur</translation>
    </message>
    <message>
        <source>Limit maximum megabytes of queued uploads per user</source>
        <translation>Limiter les mégaoctets d&apos;envois en attente par utilisateur</translation>
    </message>
    <message>
        <source>Immediately upload files smaller than</source>
        <translation>Envoyer aussitôt les fichiers de moins de</translation>
    </message>
    <message>
        <source>Kilobytes</source>
        <translation>kilo-octets</translation>
    </message>
    <message>
        <source>Accept uploads from all user list users</source>
        <translation>Accepter les envois de tous les utilisateurs de la liste</translation>
    </message>
    <message>
        <source>Send warning message to downloading users with empty shares</source>
        <translation>Avertir les utilisateurs qui téléchargent sans rien partager</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Filename extensions excluded from folder downloads:</source>
        <translation>Extensions exclues des téléchargements de dossiers :</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Don&apos;t create subfolders for single downloads</source>
        <translation>Ne pas créer de sous-dossier pour un téléchargement isolé</translation>
    </message>
    <message>
        <source>Don&apos;t put downloads in Downloading and Complete folders</source>
        <translation>Ne pas ranger les téléchargements dans les dossiers Downloading et Complete</translation>
    </message>
    <message>
        <source>Limit maximum number of search results per search</source>
        <translation>Limiter le nombre de résultats par recherche</translation>
    </message>
    <message>
        <source>Show privately shared search results</source>
        <translation>Afficher les résultats partagés en privé</translation>
    </message>
    <message>
        <source>Show privately shared files when browsing user shares</source>
        <translation>Afficher les fichiers partagés en privé en parcourant les partages</translation>
    </message>
    <message>
        <source>Show files in folder dialog when downloading folders from search results</source>
        <translation>Afficher la fenêtre du dossier lors du téléchargement de dossiers depuis les résultats</translation>
    </message>
    <message>
        <source>UI</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Langue :</translation>
    </message>
    <message>
        <source>Minimize to tray on close</source>
        <translation>Réduire dans la zone de notification à la fermeture</translation>
    </message>
    <message>
        <source>Use old-style transfers view (list instead of tree, requires a client restart to apply)</source>
        <translation>Ancienne vue des transferts (liste au lieu d&apos;arbre, après redémarrage du client)</translation>
    </message>
    <message>
        <source>Use old-style search results (list instead of tree, applies to new search windows)</source>
        <translation>Ancienne vue des résultats (liste au lieu d&apos;arbre, pour les nouvelles recherches)</translation>
    </message>
    <message>
        <source>Show uploads and downloads in same tab</source>
        <translation>Afficher envois et téléchargements dans le même onglet</translation>
    </message>
    <message>
        <source>Auto-expand newly browsed shares</source>
        <translation>Déplier automatiquement les partages parcourus</translation>
    </message>
    <message>
        <source>First open tab when starting:</source>
        <translation>Onglet ouvert au démarrage :</translation>
    </message>
    <message>
        <source>Chat timestamps:</source>
        <translation>Horodatage du chat :</translation>
    </message>
    <message>
        <source>Activity based</source>
        <translation>Selon l&apos;activité</translation>
    </message>
    <message>
        <source>Per message (short)</source>
        <translation>Par message (court)</translation>
    </message>
    <message>
        <source>Per message (long)</source>
        <translation>Par message (long)</translation>
    </message>
    <message>
        <source>No timestamps</source>
        <translation>Aucun horodatage</translation>
    </message>
    <message>
        <source>Show Away status in application icon</source>
        <translation>Afficher l&apos;état absent dans l&apos;icône du programme</translation>
    </message>
    <message>
        <source>Open groups dialog when a user is added to the list</source>
        <translation>Ouvrir la fenêtre des groupes quand un utilisateur est ajouté</translation>
    </message>
    <message>
        <source>Show diagnostics</source>
        <translation>Afficher les diagnostics</translation>
    </message>
    <message>
        <source>Show event buttons</source>
        <translation>Afficher les boutons d&apos;événements</translation>
    </message>
    <message>
        <source>Download folders on double-click</source>
        <translation>Télécharger les dossiers par double-clic</translation>
    </message>
    <message>
        <source>Select Application Colors</source>
        <translation>Choisir les couleurs du programme</translation>
    </message>
    <message>
        <source>Default Colors</source>
        <translation>Couleurs par défaut</translation>
    </message>
    <message>
        <source>Select Application Font</source>
        <translation>Choisir la police du programme</translation>
    </message>
    <message>
        <source>Default Font</source>
        <translation>Police par défaut</translation>
    </message>
    <message>
        <source>Qt application style:</source>
        <translation>Style Qt du programme :</translation>
    </message>
    <message>
        <source>Reset Window and Column Size Settings</source>
        <translation>Réinitialiser la taille des fenêtres et des colonnes</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Save client data every</source>
        <translation>Enregistrer les données du client toutes les</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Automatically toggle away mode when idle</source>
        <translation>Passer automatiquement en mode absent en cas d&apos;inactivité</translation>
    </message>
    <message>
        <source>Log room chat</source>
        <translation>Journaliser le chat des salons</translation>
    </message>
    <message>
        <source>Log private chat</source>
        <translation>Journaliser le chat privé</translation>
    </message>
    <message>
        <source>Code Page to use to translate non-Unicode characters </source>
        <translation>Page de code pour convertir les caractères non Unicode </translation>
    </message>
    <message>
        <source>Enable user-level logging (only for special debugging purposes)</source>
        <translation>Activer la journalisation par utilisateur (débogage uniquement)</translation>
    </message>
    <message>
        <source>Clear Search History</source>
        <translation>Effacer l&apos;historique des recherches</translation>
    </message>
    <message>
        <source>Chat Filter Words</source>
        <translation>Mots filtrés du chat</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>Infos utilisateur</translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation>Choisir une image</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Notification Sounds</source>
        <translation>Sons de notification</translation>
    </message>
    <message>
        <source>Default Sound:</source>
        <translation>Son par défaut :</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>Private Chat:</source>
        <translation>Chat privé :</translation>
    </message>
    <message>
        <source>Room Chat:</source>
        <translation>Chat de salon :</translation>
    </message>
    <message>
        <source>Wishlist Results:</source>
        <translation>Résultats de la liste de souhaits :</translation>
    </message>
    <message>
        <source>Browsed Share:</source>
        <translation>Partage parcouru :</translation>
    </message>
    <message>
        <source>Download Alert:</source>
        <translation>Alerte de téléchargement :</translation>
    </message>
    <message>
        <source>User Online Alert:</source>
        <translation>Alerte de connexion :</translation>
    </message>
    <message>
        <source>User Info:</source>
        <translation>Infos utilisateur :</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Export Client Configuration Data</source>
        <translation>Exporter les données de configuration du client</translation>
    </message>
    <message>
        <source>Import Client Configuration Data</source>
        <translation>Importer les données de configuration du client</translation>
    </message>
    <message>
        <source>Import User List from original Brindlex client</source>
        <translation>Importer la liste d&apos;utilisateurs du client Brindlex d&apos;origine</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Dossier partagé</translation>
    </message>
    <message>
        <source>Accessible to</source>
        <translation>Accessible à</translation>
    </message>
    <message>
        <source>Set Download Folder</source>
        <translation>Définir le dossier de téléchargement</translation>
    </message>
    <message>
        <source>Cannot change username while online</source>
        <translation>Impossible de changer de nom d&apos;utilisateur en ligne</translation>
    </message>
    <message>
        <source>You must be disconnected from the Brindlex server to change your username.</source>
        <translation>Vous devez être déconnecté du serveur Brindlex pour changer de nom d&apos;utilisateur.</translation>
    </message>
    <message>
        <source>Logged In Elsewhere</source>
        <translation>Connecté ailleurs</translation>
    </message>
    <message>
        <source>Your Brindlex account was used to log in elsewhere.</source>
        <translation>Votre compte Brindlex a été utilisé pour se connecter ailleurs.</translation>
    </message>
    <message>
        <source>Rescan Shares</source>
        <translation>Réanalyser les partages</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Login As</source>
        <translation>Se connecter en tant que</translation>
    </message>
    <message>
        <source>Your client configuration data could not be loaded. Starting from scratch...</source>
        <translation>Vos données de configuration n&apos;ont pas pu être chargées. Démarrage à zéro...</translation>
    </message>
    <message>
        <source>The unreadable files were kept in %1</source>
        <translation>Les fichiers illisibles ont été conservés dans %1</translation>
    </message>
    <message>
        <source>Error loading configuration data</source>
        <translation>Erreur lors du chargement des données de configuration</translation>
    </message>
    <message>
        <source>Share a folder?</source>
        <translation>Partager un dossier ?</translation>
    </message>
    <message>
        <source>Many Brindlex users require that you share something before downloading from them. Would you like to share a folder now?</source>
        <translation>Beaucoup d&apos;utilisateurs de Brindlex exigent que vous partagiez quelque chose avant de télécharger chez eux. Voulez-vous partager un dossier maintenant ?</translation>
    </message>
    <message>
        <source>In the future</source>
        <translation>À l&apos;avenir</translation>
    </message>
    <message>
        <source>You can always share additional folders by clicking the Share Folder button when viewing the Options-&gt;File Sharing tab.</source>
        <translation>Vous pouvez toujours partager d&apos;autres dossiers avec le bouton Partager un dossier dans l&apos;onglet Options-&gt;Partage de fichiers.</translation>
    </message>
    <message>
        <source>Select a file to write your configuration data to</source>
        <translation>Choisissez le fichier où écrire vos données de configuration</translation>
    </message>
    <message>
        <source>Client data exported</source>
        <translation>Données du client exportées</translation>
    </message>
    <message>
        <source>Your client data was successfully written to the file you selected.</source>
        <translation>Vos données du client ont été écrites dans le fichier choisi.</translation>
    </message>
    <message>
        <source>Client data export failed</source>
        <translation>Échec de l&apos;export des données du client</translation>
    </message>
    <message>
        <source>Your client data could not be successfully written to the file you selected.</source>
        <translation>Vos données du client n&apos;ont pas pu être écrites dans le fichier choisi.</translation>
    </message>
    <message>
        <source>Select a file to load your configuration data from</source>
        <translation>Choisissez le fichier d&apos;où charger vos données de configuration</translation>
    </message>
    <message>
        <source>Brindlex Client Data</source>
        <translation>Données du client Brindlex</translation>
    </message>
    <message>
        <source>Please restart your client</source>
        <translation>Veuillez redémarrer votre client</translation>
    </message>
    <message>
        <source>Please close and restart your Brindlex client to load configuration data from the file you selected.</source>
        <translation>Veuillez fermer puis redémarrer votre client Brindlex pour charger les données de configuration du fichier choisi.</translation>
    </message>
    <message>
        <source>Data import failed</source>
        <translation>Échec de l&apos;import des données</translation>
    </message>
    <message>
        <source>Client data could not be successfully imported.</source>
        <translation>Les données du client n&apos;ont pas pu être importées.</translation>
    </message>
    <message>
        <source>Data successfully imported</source>
        <translation>Données importées</translation>
    </message>
    <message>
        <source>Client data successfully imported!</source>
        <translation>Données du client importées !</translation>
    </message>
    <message>
        <source>Window Background</source>
        <translation>Fond de la fenêtre</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Texte de la fenêtre</translation>
    </message>
    <message>
        <source>Input Background</source>
        <translation>Fond des champs</translation>
    </message>
    <message>
        <source>Input Text</source>
        <translation>Texte des champs</translation>
    </message>
    <message>
        <source>Button Background</source>
        <translation>Fond des boutons</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Texte des boutons</translation>
    </message>
    <message>
        <source>Transfers - Queued</source>
        <translation>Transferts - En attente</translation>
    </message>
    <message>
        <source>Transfers - Complete</source>
        <translation>Transferts - Terminés</translation>
    </message>
    <message>
        <source>Transfers - In Progress</source>
        <translation>Transferts - En cours</translation>
    </message>
    <message>
        <source>Transfers - Failed</source>
        <translation>Transferts - Échoués</translation>
    </message>
    <message>
        <source>Transfers - Paused</source>
        <translation>Transferts - En pause</translation>
    </message>
    <message>
        <source>Transfers - Other</source>
        <translation>Transferts - Autres</translation>
    </message>
    <message>
        <source>Chat - Usernames</source>
        <translation>Chat - Noms d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Chat - Timestamps</source>
        <translation>Chat - Horodatages</translation>
    </message>
    <message>
        <source>Chat - Statuses</source>
        <translation>Chat - États</translation>
    </message>
    <message>
        <source>Chat - Own Messages</source>
        <translation>Chat - Mes messages</translation>
    </message>
    <message>
        <source>[None]</source>
        <translation>[Aucune]</translation>
    </message>
    <message>
        <source>Share Folder</source>
        <translation>Partager un dossier</translation>
    </message>
    <message>
        <source>Change Listening Port</source>
        <translation>Changer le port d&apos;écoute</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Changer le mot de passe</translation>
    </message>
    <message>
        <source>Message User</source>
        <translation>Envoyer un message</translation>
    </message>
    <message>
        <source>Browse User&apos;s Files</source>
        <translation>Parcourir les fichiers de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Ajouter un utilisateur</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Effacer le journal</translation>
    </message>
    <message>
        <source>Open Log Folder</source>
        <translation>Ouvrir le dossier des journaux</translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation>Journal du chat</translation>
    </message>
    <message>
        <source>Clear Message List</source>
        <translation>Vider la liste des messages</translation>
    </message>
    <message>
        <source>Obfuscated port is %1, if you&apos;re manually forwarding
your ports be sure to open it as well.</source>
        <translation>Le port masqué est %1 ; si vous redirigez vos ports à la main,
pensez à l&apos;ouvrir aussi.</translation>
    </message>
    <message>
        <source>Password Changed</source>
        <translation>Mot de passe modifié</translation>
    </message>
    <message>
        <source>Your password was successfully changed.</source>
        <translation>Votre mot de passe a été modifié.</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connexion...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>Login Failure: Wrong Password</source>
        <translation>Échec de connexion : mot de passe incorrect</translation>
    </message>
    <message>
        <source>Login failed. The password you supplied does not match your username. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Échec de connexion. Le mot de passe fourni ne correspond pas à votre nom d&apos;utilisateur. Modifiez vos paramètres de connexion dans l&apos;onglet Options et reconnectez-vous.</translation>
    </message>
    <message>
        <source>Login Failure: Username is Invalid</source>
        <translation>Échec de connexion : nom d&apos;utilisateur invalide</translation>
    </message>
    <message>
        <source>Login failed. The username you supplied is invalid. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Échec de connexion. Le nom d&apos;utilisateur fourni est invalide. Modifiez vos paramètres de connexion dans l&apos;onglet Options et reconnectez-vous.</translation>
    </message>
    <message>
        <source>Login Failure</source>
        <translation>Échec de connexion</translation>
    </message>
    <message>
        <source>Login failed. Reported failure reason: %1. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>Échec de connexion. Motif indiqué : %1. Modifiez vos paramètres de connexion dans l&apos;onglet Options et reconnectez-vous.</translation>
    </message>
    <message>
        <source>%1 files added.</source>
        <translation>%1 fichiers ajoutés.</translation>
    </message>
    <message>
        <source>%1 files removed.</source>
        <translation>%1 fichiers retirés.</translation>
    </message>
    <message>
        <source>Shared Files Rescanned</source>
        <translation>Fichiers partagés réanalysés</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>Importing user list from original Brindlex client</source>
        <translation>Import de la liste d&apos;utilisateurs du client Brindlex d&apos;origine</translation>
    </message>
    <message>
        <source>Select Wave File</source>
        <translation>Choisir un fichier WAV</translation>
    </message>
    <message>
        <source>Wave Files</source>
        <translation>Fichiers WAV</translation>
    </message>
    <message>
        <source>Language Setting</source>
        <translation>Paramètre de langue</translation>
    </message>
    <message>
        <source>Your language setting will take effect next time you run BrindlexQt.</source>
        <translation>Votre choix de langue prendra effet au prochain lancement de BrindlexQt.</translation>
    </message>
    <message>
        <source>Reset Size Settings</source>
        <translation>Réinitialiser les tailles</translation>
    </message>
    <message>
        <source>Size settings will be reset the next time you run the client.</source>
        <translation>Les tailles seront réinitialisées au prochain lancement du client.</translation>
    </message>
    <message>
        <source>To import your user list, your original Brindlex client must be set not to save configuration data to the registry (under Options-&gt;General), and the peerset.cfg file must then be located on your computer. The next dialog will ask you to navigate to the exact location of the peerset.cfg file.</source>
        <translation>Pour importer votre liste d&apos;utilisateurs, votre client Brindlex d&apos;origine ne doit pas enregistrer ses données de configuration dans le registre (sous Options-&gt;Général), et le fichier peerset.cfg doit se trouver sur votre ordinateur. La fenêtre suivante vous demandera l&apos;emplacement exact du fichier peerset.cfg.</translation>
    </message>
    <message>
        <source>Find User List Configuration File</source>
        <translation>Trouver le fichier de configuration de la liste d&apos;utilisateurs</translation>
    </message>
    <message>
        <source>Import could not be completed successfully.</source>
        <translation>L&apos;import n&apos;a pas pu être mené à bien.</translation>
    </message>
    <message>
        <source>Everyone</source>
        <translation>Tout le monde</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Liste d&apos;utilisateurs</translation>
    </message>
    <message>
        <source>Set Folder Permissions</source>
        <translation>Définir les droits du dossier</translation>
    </message>
    <message>
        <source>Unshare Folder</source>
        <translation>Ne plus partager le dossier</translation>
    </message>
    <message>
        <source>Reset color settings?</source>
        <translation>Réinitialiser les couleurs ?</translation>
    </message>
    <message>
        <source>Are you sure you want to reset your client&apos;s color settings?</source>
        <translation>Voulez-vous vraiment réinitialiser les couleurs du client ?</translation>
    </message>
    <message>
        <source>No listening port could be opened: other users cannot connect to you, and downloads from them may stay queued. Choose another listening port and restart.</source>
        <translation>Aucun port d&apos;écoute n&apos;a pu être ouvert : les autres utilisateurs ne peuvent pas se connecter à vous, et vos téléchargements chez eux risquent de rester en attente. Choisissez un autre port d&apos;écoute et redémarrez.</translation>
    </message>
    <message>
        <source>The obfuscated listening port could not be opened: other users cannot reach you through it.</source>
        <translation>Le port d&apos;écoute masqué n&apos;a pas pu être ouvert : les autres utilisateurs ne peuvent pas vous joindre par lui.</translation>
    </message>
    <message>
        <source>Your password could not be kept: no keyring answered. You will be asked for it at the next start.</source>
        <translation>Votre mot de passe n&apos;a pas pu être conservé : aucun trousseau n&apos;a répondu. Il vous sera demandé au prochain démarrage.</translation>
    </message>
    <message>
        <source>Message too long to show</source>
        <translation>Message trop long pour être affiché</translation>
    </message>
</context>
<context>
    <name>MessageListForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Remove chat from list</source>
        <translation>Retirer le chat de la liste</translation>
    </message>
    <message>
        <source>Remove chats from list</source>
        <translation>Retirer les chats de la liste</translation>
    </message>
    <message>
        <source>Remove chat?</source>
        <translation>Retirer le chat ?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove all selected chats?</source>
        <translation>Voulez-vous vraiment retirer tous les chats sélectionnés ?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove your chat with %1?</source>
        <translation>Voulez-vous vraiment retirer votre chat avec %1 ?</translation>
    </message>
    <message>
        <source>Remove all chats?</source>
        <translation>Retirer tous les chats ?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove ALL of your chats?</source>
        <translation>Voulez-vous vraiment retirer TOUS vos chats ?</translation>
    </message>
</context>
<context>
    <name>MessageUsersDialog</name>
    <message>
        <source>Message Multiple Users</source>
        <translation>Message à plusieurs utilisateurs</translation>
    </message>
    <message>
        <source>Send Message</source>
        <translation>Envoyer le message</translation>
    </message>
    <message>
        <source>All User List Users</source>
        <translation>Tous les utilisateurs de la liste</translation>
    </message>
    <message>
        <source>Downloading Users</source>
        <translation>Utilisateurs qui téléchargent</translation>
    </message>
    <message>
        <source>group: </source>
        <translation>groupe : </translation>
    </message>
    <message>
        <source>Must be online to message users.</source>
        <translation>Vous devez être en ligne pour envoyer des messages.</translation>
    </message>
</context>
<context>
    <name>NewVersionDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>Currently Using</source>
        <translation>Version utilisée</translation>
    </message>
    <message>
        <source>Newest Available</source>
        <translation>Dernière version</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>Ignorer cette version</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
</context>
<context>
    <name>ReceivedSearchesForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Correspondance</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
</context>
<context>
    <name>RoomForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>Ko/s</translation>
    </message>
    <message>
        <source>Auto-Join [on]</source>
        <translation>Entrée auto [oui]</translation>
    </message>
    <message>
        <source>Auto-Join [off]</source>
        <translation>Entrée auto [non]</translation>
    </message>
    <message>
        <source>Activity Alert [on]</source>
        <translation>Alerte d&apos;activité [oui]</translation>
    </message>
    <message>
        <source>Activity Alert [off]</source>
        <translation>Alerte d&apos;activité [non]</translation>
    </message>
</context>
<context>
    <name>RoomWallForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>RoomsForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Room Name</source>
        <translation>Nom du salon</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Utilisateurs</translation>
    </message>
    <message>
        <source>Create Room</source>
        <translation>Créer un salon</translation>
    </message>
    <message>
        <source>Refresh Room List</source>
        <translation>Actualiser la liste des salons</translation>
    </message>
    <message>
        <source>Accept Private Room Invitations</source>
        <translation>Accepter les invitations aux salons privés</translation>
    </message>
    <message>
        <source>Toggle Autojoin</source>
        <translation>Entrée auto oui/non</translation>
    </message>
    <message>
        <source>Toggle Activity Alert</source>
        <translation>Alerte d&apos;activité oui/non</translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation>Journal du chat</translation>
    </message>
    <message>
        <source>Room Wall</source>
        <translation>Mur du salon</translation>
    </message>
    <message>
        <source>Give Up Membership</source>
        <translation>Renoncer à l&apos;adhésion</translation>
    </message>
    <message>
        <source>Give Up Room</source>
        <translation>Renoncer au salon</translation>
    </message>
    <message>
        <source>Enter Room</source>
        <translation>Entrer dans le salon</translation>
    </message>
    <message>
        <source>Reject Private Room Invitations</source>
        <translation>Refuser les invitations aux salons privés</translation>
    </message>
    <message>
        <source>Give up membership?</source>
        <translation>Renoncer à l&apos;adhésion ?</translation>
    </message>
    <message>
        <source>Are you sure you want to give up your membership to the %1 private room?</source>
        <translation>Voulez-vous vraiment renoncer à votre adhésion au salon privé %1 ?</translation>
    </message>
    <message>
        <source>Are you SURE you want to give up your ownership of the %1 private room?</source>
        <translation>Voulez-vous VRAIMENT renoncer à la propriété du salon privé %1 ?</translation>
    </message>
    <message>
        <source>REALLY?</source>
        <translation>VRAIMENT ?</translation>
    </message>
</context>
<context>
    <name>SearchFilterBar</name>
    <message>
        <source>Filter Help</source>
        <translation>Aide sur les filtres</translation>
    </message>
    <message>
        <source>-- saved filters</source>
        <translation>-- filtres enregistrés</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Save Filter</source>
        <translation>Garder</translation>
    </message>
    <message>
        <source>Default Filter</source>
        <translation>Filtre par défaut</translation>
    </message>
    <message>
        <source>Remove Filter</source>
        <translation>Retirer</translation>
    </message>
</context>
<context>
    <name>SearchForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Manual Searches</source>
        <translation>Recherches manuelles</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Search target:</source>
        <translation>Cible :</translation>
    </message>
    <message>
        <source>Wish List Searches</source>
        <translation>Recherches de la liste de souhaits</translation>
    </message>
    <message>
        <source>Received Searches</source>
        <translation>Recherches reçues</translation>
    </message>
    <message>
        <source>Room: </source>
        <translation>Salon : </translation>
    </message>
    <message>
        <source>Wish List Item</source>
        <translation>Élément de la liste de souhaits</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Liste d&apos;utilisateurs</translation>
    </message>
    <message>
        <source>Order by Available</source>
        <translation>Trier par disponibilité</translation>
    </message>
    <message>
        <source>Order by Fastest</source>
        <translation>Trier par vitesse</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Déplier les dossiers</translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation>Déplier les utilisateurs</translation>
    </message>
    <message>
        <source>Add to Wishlist</source>
        <translation>Ajouter aux souhaits</translation>
    </message>
    <message>
        <source>Re-enter Search</source>
        <translation>Relancer la recherche</translation>
    </message>
    <message>
        <source>Stop Search</source>
        <translation>Arrêter la recherche</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>Ko/s</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attributs</translation>
    </message>
    <message>
        <source>Remove from Wish List</source>
        <translation>Retirer de la liste de souhaits</translation>
    </message>
    <message>
        <source>Order by Available [on]</source>
        <translation>Trier par disponibilité [oui]</translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation>Déplier les dossiers [oui]</translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation>Déplier les utilisateurs [oui]</translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation>Déplier les dossiers [non]</translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation>Déplier les utilisateurs [non]</translation>
    </message>
    <message>
        <source>Order by Fastest [on]</source>
        <translation>Trier par vitesse [oui]</translation>
    </message>
    <message>
        <source>Search Stopped</source>
        <translation>Recherche arrêtée</translation>
    </message>
    <message>
        <source>Wish List Search</source>
        <translation>Recherche de la liste de souhaits</translation>
    </message>
    <message>
        <source>Enable All Wish List Searches</source>
        <translation>Activer toutes les recherches de souhaits</translation>
    </message>
    <message>
        <source>Disable All Wish List Searches</source>
        <translation>Désactiver toutes les recherches de souhaits</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Manual Search</source>
        <translation>Recherche manuelle</translation>
    </message>
    <message>
        <source>Show Repeated Results</source>
        <translation>Afficher les résultats répétés</translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation>Écarter les résultats répétés</translation>
    </message>
    <message>
        <source>Remove Wish List Search</source>
        <translation>Retirer la recherche de souhaits</translation>
    </message>
</context>
<context>
    <name>SearchResultMenuOptions</name>
    <message>
        <source>Download File(s)</source>
        <translation>Télécharger le(s) fichier(s)</translation>
    </message>
    <message>
        <source>Download Folder(s)</source>
        <translation>Télécharger le(s) dossier(s)</translation>
    </message>
    <message>
        <source>Browse Folder</source>
        <translation>Parcourir le dossier</translation>
    </message>
</context>
<context>
    <name>SearchResultsForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation>Écarter les résultats répétés</translation>
    </message>
    <message>
        <source>related searches</source>
        <translation>recherches associées</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>O</translation>
    </message>
</context>
<context>
    <name>ShareForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation>Aide sur les filtres</translation>
    </message>
    <message>
        <source>Requesting file list...</source>
        <translation>Demande de la liste des fichiers...</translation>
    </message>
    <message>
        <source>No files returned. The user is either not sharing any files, or is sharing all of their files privately.</source>
        <translation>Aucun fichier reçu. L&apos;utilisateur ne partage aucun fichier ou les partage tous en privé.</translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user. If this is happening to you a lot, &lt;a href=&quot;%1&quot;&gt;Check here&lt;/a&gt; to make sure that your port is open.</source>
        <translation>Impossible d&apos;établir une connexion avec l&apos;utilisateur. Si cela vous arrive souvent, &lt;a href=&quot;%1&quot;&gt;vérifiez ici&lt;/a&gt; que votre port est ouvert.</translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation>Télécharger le dossier</translation>
    </message>
    <message>
        <source>Queue Folder Paused</source>
        <translation>Mettre le dossier en attente (en pause)</translation>
    </message>
    <message>
        <source>Download File(s)</source>
        <translation>Télécharger le(s) fichier(s)</translation>
    </message>
    <message>
        <source>Export Share To File</source>
        <translation>Exporter le partage dans un fichier</translation>
    </message>
    <message>
        <source>The share could not be written to %1.</source>
        <translation>Le partage n&apos;a pas pu être écrit dans %1.</translation>
    </message>
    <message>
        <source>The user&apos;s file list was not shown: it holds more than %1 files and folders, more than one list may hold.</source>
        <translation>La liste de fichiers de l&apos;utilisateur n&apos;a pas été affichée : elle contient plus de %1 fichiers et dossiers, plus qu&apos;une liste n&apos;en peut contenir.</translation>
    </message>
</context>
<context>
    <name>ShareTreeForm</name>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attributs</translation>
    </message>
</context>
<context>
    <name>SharedFilesRescannedDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
</context>
<context>
    <name>SharedFolderScanningInProgressDialog</name>
    <message>
        <source>Folder Scanning in Progress</source>
        <translation>Analyse des dossiers en cours</translation>
    </message>
    <message>
        <source>Last folder scanned:</source>
        <translation>Dernier dossier analysé :</translation>
    </message>
    <message>
        <source>last folder</source>
        <translation>dernier dossier</translation>
    </message>
    <message>
        <source>Files scanned:</source>
        <translation>Fichiers analysés :</translation>
    </message>
    <message>
        <source>file count</source>
        <translation>nombre de fichiers</translation>
    </message>
</context>
<context>
    <name>SharesForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Expand Level</source>
        <translation>Déplier un niveau</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Tout replier</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Tout déplier</translation>
    </message>
    <message>
        <source>Save To File</source>
        <translation>Enregistrer dans un fichier</translation>
    </message>
    <message>
        <source>Re-Browse User</source>
        <translation>Reparcourir l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>Envoyer à</translation>
    </message>
    <message>
        <source>Expand Level [%1]</source>
        <translation>Déplier un niveau [%1]</translation>
    </message>
    <message>
        <source>To browse a user&apos;s files, right-click the user and choose &quot;Browse user&apos;s files&quot;.</source>
        <translation>Pour parcourir les fichiers d&apos;un utilisateur, faites un clic droit sur l&apos;utilisateur et choisissez « Parcourir les fichiers de l&apos;utilisateur ».</translation>
    </message>
</context>
<context>
    <name>SupportBrindlexDialog</name>
    <message>
        <source>Keep Brindlex Alive!</source>
        <translation>Gardez Brindlex en vie !</translation>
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
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Cher utilisateur de Brindlex,&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Brindlex est gratuit, n&apos;affiche aucune publicité et n&apos;inclut aucun logiciel tiers. Nous dépendons entièrement de votre soutien pour faire vivre le réseau ! Pour vous remercier de votre soutien, nous offrons des avantages permanents et temporaires, présentés sur notre page de dons.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Take me there!</source>
        <translation>J&apos;y vais !</translation>
    </message>
</context>
<context>
    <name>TransfersForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Téléchargements</translation>
    </message>
    <message>
        <source>Limit Download Speed to</source>
        <translation>Limiter le débit à</translation>
    </message>
    <message>
        <source>Kilobytes Per Second</source>
        <translation>Ko par seconde</translation>
    </message>
    <message>
        <source>Clear Complete Downloads</source>
        <translation>Effacer les terminés</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Envois</translation>
    </message>
    <message>
        <source>Upload Slots</source>
        <translation>Emplacements d&apos;envoi</translation>
    </message>
    <message>
        <source>Limit Upload Speed to</source>
        <translation>Limiter le débit à</translation>
    </message>
    <message>
        <source>Clear Complete/Aborted Uploads</source>
        <translation>Effacer terminés/annulés</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>Local Error</source>
        <translation>Erreur locale</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Téléchargement</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Envoi</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Refusé</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Requesting</source>
        <translation>Demande</translation>
    </message>
    <message>
        <source>Waiting for Offset</source>
        <translation>Attente du point de reprise</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Banned</source>
        <translation>Banni</translation>
    </message>
    <message>
        <source>File not shared</source>
        <translation>Fichier non partagé</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>Pending shutdown</source>
        <translation>Arrêt en attente</translation>
    </message>
    <message>
        <source>Too many files</source>
        <translation>Trop de fichiers</translation>
    </message>
    <message>
        <source>Too many megabytes</source>
        <translation>Trop de mégaoctets</translation>
    </message>
    <message>
        <source>File read error</source>
        <translation>Erreur de lecture du fichier</translation>
    </message>
    <message>
        <source>Disallowed extension</source>
        <translation>Extension interdite</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>ETA</source>
        <translation>Reste</translation>
    </message>
    <message>
        <source>Kbs</source>
        <translation>Kb/s</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Déplier les dossiers</translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation>Déplier les utilisateurs</translation>
    </message>
    <message>
        <source>Clear Complete</source>
        <translation>Effacer les terminés</translation>
    </message>
    <message>
        <source>Open Download Folder</source>
        <translation>Ouvrir le dossier de téléchargement</translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation>Déplier les dossiers [oui]</translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation>Déplier les utilisateurs [oui]</translation>
    </message>
    <message>
        <source>Clear Complete and Aborted</source>
        <translation>Effacer terminés et annulés</translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [off]</source>
        <translation>Finir les envois et quitter [non]</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Transferts</translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [on]</source>
        <translation>Finir les envois et quitter [oui]</translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation>Déplier les dossiers [non]</translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation>Déplier les utilisateurs [non]</translation>
    </message>
</context>
<context>
    <name>TypeNavigatorDialog</name>
    <message>
        <source>Type Navigator</source>
        <translation>Navigateur de types</translation>
    </message>
</context>
<context>
    <name>UploadForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation>Aide sur les filtres</translation>
    </message>
    <message>
        <source>Upload Folder</source>
        <translation>Envoyer le dossier</translation>
    </message>
    <message>
        <source>Upload File(s)</source>
        <translation>Envoyer le(s) fichier(s)</translation>
    </message>
</context>
<context>
    <name>UploadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation>Ouvrir le fichier</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Remove uploads</source>
        <translation>Retirer les envois</translation>
    </message>
    <message>
        <source>Remove upload</source>
        <translation>Retirer l&apos;envoi</translation>
    </message>
</context>
<context>
    <name>UserGroupConfigDialog</name>
    <message>
        <source>Configure User Groups</source>
        <translation>Configurer les groupes d&apos;utilisateurs</translation>
    </message>
    <message>
        <source>Download Priority</source>
        <translation>Priorité de téléchargement</translation>
    </message>
    <message>
        <source>Defines the download priority of users belonging to this group. Users who belong to more than one group will be prioritized by their highest-ranked group.

A priority of 0 will not affect the order of downloads by users of this group relative to other downloads. A priority of 1 or more will order downloads by users of this group ahead of all other downloads, except for ones with a higher priority.</source>
        <translation>Définit la priorité de téléchargement des utilisateurs de ce groupe. Les utilisateurs de plusieurs groupes prennent la priorité de leur groupe le mieux classé.

Une priorité de 0 ne change pas l&apos;ordre des téléchargements des utilisateurs de ce groupe par rapport aux autres. Une priorité de 1 ou plus place leurs téléchargements avant tous les autres, sauf ceux de priorité plus élevée.</translation>
    </message>
    <message>
        <source>Accept uploads from users in this group</source>
        <translation>Accepter les envois des utilisateurs de ce groupe</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Supprimer le groupe</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>Supprimer le groupe ?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this user group?</source>
        <translation>Voulez-vous vraiment supprimer ce groupe d&apos;utilisateurs ?</translation>
    </message>
</context>
<context>
    <name>UserGroupsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>Create New Group</source>
        <translation>Créer un groupe</translation>
    </message>
    <message>
        <source>User Groups for</source>
        <translation>Groupes d&apos;utilisateurs de</translation>
    </message>
</context>
<context>
    <name>UserInfoForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>Upload slots</source>
        <translation>Emplacements d&apos;envoi</translation>
    </message>
    <message>
        <source>Free to upload?</source>
        <translation>Envoi libre ?</translation>
    </message>
    <message>
        <source>Queued uploads</source>
        <translation>Envois en attente</translation>
    </message>
    <message>
        <source>Requesting...</source>
        <translation>Demande en cours...</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>No user info.</source>
        <translation>Aucune info utilisateur.</translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user.</source>
        <translation>Impossible d&apos;établir une connexion avec l&apos;utilisateur.</translation>
    </message>
</context>
<context>
    <name>UserListForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Liste d&apos;utilisateurs</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>Infos utilisateur</translation>
    </message>
    <message>
        <source>Unshared</source>
        <translation>Non partagés</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignorés</translation>
    </message>
    <message>
        <source>Online Alerts</source>
        <translation>Alertes de connexion</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>Ko/s</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Ajouter un utilisateur</translation>
    </message>
    <message>
        <source>Configure User Groups</source>
        <translation>Configurer les groupes d&apos;utilisateurs</translation>
    </message>
    <message>
        <source>Message Users</source>
        <translation>Écrire aux utilisateurs</translation>
    </message>
</context>
<context>
    <name>UserMenuOptions</name>
    <message>
        <source>Remove User&apos;s Membership</source>
        <translation>Retirer l&apos;adhésion de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Give User Membership</source>
        <translation>Donner l&apos;adhésion à l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Message user</source>
        <translation>Écrire à l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Set user&apos;s groups</source>
        <translation>Définir les groupes de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Remove user from list</source>
        <translation>Retirer l&apos;utilisateur de la liste</translation>
    </message>
    <message>
        <source>Add user to list</source>
        <translation>Ajouter l&apos;utilisateur à la liste</translation>
    </message>
    <message>
        <source>Browse user&apos;s files</source>
        <translation>Parcourir les fichiers de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Upload to user</source>
        <translation>Envoyer à l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Get User Info</source>
        <translation>Obtenir les infos utilisateur</translation>
    </message>
    <message>
        <source>Edit user note</source>
        <translation>Modifier la note</translation>
    </message>
    <message>
        <source>Add user note</source>
        <translation>Ajouter une note</translation>
    </message>
    <message>
        <source>Remove online status alert</source>
        <translation>Retirer l&apos;alerte de connexion</translation>
    </message>
    <message>
        <source>Alert when user goes online</source>
        <translation>M&apos;alerter quand l&apos;utilisateur se connecte</translation>
    </message>
    <message>
        <source>Gift Privileges</source>
        <translation>Offrir des privilèges</translation>
    </message>
    <message>
        <source>Re-share files with user</source>
        <translation>Repartager les fichiers avec l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Unshare files from user</source>
        <translation>Ne plus partager avec l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Unignore user</source>
        <translation>Ne plus ignorer l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Ignore user</source>
        <translation>Ignorer l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Make User Operator</source>
        <translation>Nommer l&apos;utilisateur opérateur</translation>
    </message>
    <message>
        <source>Remove User&apos;s Operator Status</source>
        <translation>Retirer le statut d&apos;opérateur</translation>
    </message>
    <message>
        <source>See User Log</source>
        <translation>Voir le journal de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Private Rooms</source>
        <translation>Salons privés</translation>
    </message>
    <message>
        <source>More…</source>
        <translation>Plus…</translation>
    </message>
</context>
<context>
    <name>UserNoteDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
</context>
</TS>
