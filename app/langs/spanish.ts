<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ActionSetToolBar</name>
    <message>
        <source>Thank you for supporting Brindlex!</source>
        <translation>¡Gracias por apoyar Brindlex!</translation>
    </message>
    <message>
        <source>Support Brindlex!</source>
        <translation>¡Apoye Brindlex!</translation>
    </message>
    <message>
        <source>%1 Days Left</source>
        <translation>Quedan %1 días</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Ausente</translation>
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
        <translation>Añadir carpeta compartida</translation>
    </message>
    <message>
        <source>Select &amp;Folder</source>
        <translation>Elegir &amp;carpeta</translation>
    </message>
    <message>
        <source>Folder accessible to everyone</source>
        <translation>Carpeta accesible para todos</translation>
    </message>
    <message>
        <source>Folder accessible to all user list users</source>
        <translation>Carpeta accesible para todos los usuarios de la lista</translation>
    </message>
    <message>
        <source>Folder accessible to specific user list groups:</source>
        <translation>Carpeta accesible para ciertos grupos de la lista de usuarios:</translation>
    </message>
    <message>
        <source>Folder is visible to everyone</source>
        <translation>Carpeta visible para todos</translation>
    </message>
    <message>
        <source>Select Folder to Share</source>
        <translation>Elegir la carpeta a compartir</translation>
    </message>
</context>
<context>
    <name>AddUserDialog</name>
    <message>
        <source>Add User</source>
        <translation>Añadir usuario</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nombre de usuario:</translation>
    </message>
    <message>
        <source>User name must not be empty.</source>
        <translation>El nombre de usuario no puede estar vacío.</translation>
    </message>
    <message>
        <source>User already in list.</source>
        <translation>El usuario ya está en la lista.</translation>
    </message>
    <message>
        <source>User added to list.</source>
        <translation>Usuario añadido a la lista.</translation>
    </message>
    <message>
        <source>User name does not exist.</source>
        <translation>El nombre de usuario no existe.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>AdminMessageDialog</name>
    <message>
        <source>BrindlexQt Admin Message</source>
        <translation>Mensaje del administrador de BrindlexQt</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Enviado</translation>
    </message>
</context>
<context>
    <name>ChangeListeningPortDialog</name>
    <message>
        <source>Change Listening Port</source>
        <translation>Cambiar puerto de escucha</translation>
    </message>
    <message>
        <source>New port:</source>
        <translation>Puerto nuevo:</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Invalid Port Number</source>
        <translation>Número de puerto no válido</translation>
    </message>
    <message>
        <source>Port Number Not Changed</source>
        <translation>Número de puerto sin cambios</translation>
    </message>
    <message>
        <source>Port number has not been changed.</source>
        <translation>El número de puerto no se ha cambiado.</translation>
    </message>
    <message>
        <source>Change to Listening Port Pending</source>
        <translation>Cambio de puerto de escucha pendiente</translation>
    </message>
    <message>
        <source>Changes to the listening port will take effect after a client restart.</source>
        <translation>Los cambios del puerto de escucha se aplicarán al reiniciar el cliente.</translation>
    </message>
    <message>
        <source>Port number must be in the range of 1 to 65534.</source>
        <translation>El número de puerto debe estar entre 1 y 65534.</translation>
    </message>
</context>
<context>
    <name>ChangePasswordDialog</name>
    <message>
        <source>Change Password</source>
        <translation>Cambiar contraseña</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>Contraseña nueva:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Must be online to change the password.</source>
        <translation>Debe estar conectado para cambiar la contraseña.</translation>
    </message>
</context>
<context>
    <name>ChatForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
</context>
<context>
    <name>ChatLogForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Clear log?</source>
        <translation>¿Vaciar el registro?</translation>
    </message>
    <message>
        <source>Are you sure you want to erase the contents of this log?</source>
        <translation>¿Seguro que quiere borrar el contenido de este registro?</translation>
    </message>
    <message>
        <source>The log could not be erased: %1</source>
        <translation>No se pudo borrar el registro: %1</translation>
    </message>
</context>
<context>
    <name>ChatsForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Message List</source>
        <translation>Lista de mensajes</translation>
    </message>
</context>
<context>
    <name>ColorSelectionDialog</name>
    <message>
        <source>Select Colors</source>
        <translation>Elegir colores</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambiar</translation>
    </message>
</context>
<context>
    <name>CreateRoomDialog</name>
    <message>
        <source>Create Room</source>
        <translation>Crear sala</translation>
    </message>
    <message>
        <source>Create private room</source>
        <translation>Crear sala privada</translation>
    </message>
    <message>
        <source>Create/Enter Room</source>
        <translation>Crear/entrar en la sala</translation>
    </message>
    <message>
        <source>Must be online to create or enter a room.</source>
        <translation>Debe estar conectado para crear una sala o entrar en ella.</translation>
    </message>
</context>
<context>
    <name>DataDialog</name>
    <message>
        <source>Data</source>
        <translation>Datos</translation>
    </message>
</context>
<context>
    <name>DiagnosticsForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Tracked Users</source>
        <translation>Usuarios seguidos</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Registros</translation>
    </message>
    <message>
        <source>Dump Data</source>
        <translation>Volcar datos</translation>
    </message>
    <message>
        <source>Show Data</source>
        <translation>Mostrar datos</translation>
    </message>
    <message>
        <source>Type Navigator</source>
        <translation>Navegador de tipos</translation>
    </message>
    <message>
        <source>Data Dump Succeeded</source>
        <translation>Volcado de datos correcto</translation>
    </message>
    <message>
        <source>Client data successfully dumped to file.</source>
        <translation>Los datos del cliente se volcaron al archivo correctamente.</translation>
    </message>
    <message>
        <source>Data Dump Failed</source>
        <translation>Error en el volcado de datos</translation>
    </message>
    <message>
        <source>Error dumping client data to file.</source>
        <translation>Error al volcar los datos del cliente al archivo.</translation>
    </message>
</context>
<context>
    <name>DownloadFilesInFolderDialog</name>
    <message>
        <source>Download Files in Folder</source>
        <translation>Descargar archivos de la carpeta</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>Save to subfolder:</source>
        <translation>Guardar en la subcarpeta:</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Select None</source>
        <translation>No seleccionar nada</translation>
    </message>
    <message>
        <source>Select Visible in Search Results</source>
        <translation>Seleccionar los visibles en los resultados</translation>
    </message>
    <message>
        <source>Queue paused</source>
        <translation>Cola en pausa</translation>
    </message>
    <message>
        <source>Download Selected</source>
        <translation>Descargar selección</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Requesting list of files in folder...</source>
        <translation>Pidiendo la lista de archivos de la carpeta...</translation>
    </message>
    <message>
        <source>All files shown.</source>
        <translation>Se muestran todos los archivos.</translation>
    </message>
</context>
<context>
    <name>DownloadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>Retry downloads</source>
        <translation>Reintentar descargas</translation>
    </message>
    <message>
        <source>Retry download</source>
        <translation>Reintentar descarga</translation>
    </message>
    <message>
        <source>Pause download</source>
        <translation>Pausar descarga</translation>
    </message>
    <message>
        <source>Pause downloads</source>
        <translation>Pausar descargas</translation>
    </message>
    <message>
        <source>Resume download</source>
        <translation>Reanudar descarga</translation>
    </message>
    <message>
        <source>Resume downloads</source>
        <translation>Reanudar descargas</translation>
    </message>
    <message>
        <source>Remove downloads</source>
        <translation>Quitar descargas</translation>
    </message>
    <message>
        <source>Remove download</source>
        <translation>Quitar descarga</translation>
    </message>
    <message>
        <source>Notify me when...</source>
        <translation>Avisarme cuando...</translation>
    </message>
    <message>
        <source>File download completes</source>
        <translation>termine la descarga del archivo</translation>
    </message>
    <message>
        <source>Folder download completes</source>
        <translation>termine la descarga de la carpeta</translation>
    </message>
    <message>
        <source>All downloads from user complete</source>
        <translation>terminen todas las descargas del usuario</translation>
    </message>
    <message>
        <source>Re-run Search: </source>
        <translation>Repetir búsqueda: </translation>
    </message>
</context>
<context>
    <name>ExcludedExtensionsDialog</name>
    <message>
        <source>Excluded Download Extensions</source>
        <translation>Extensiones excluidas de las descargas</translation>
    </message>
    <message>
        <source>New Excluded Extension</source>
        <translation>Nueva extensión excluida</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
</context>
<context>
    <name>FilterHelpDialog</name>
    <message>
        <source>Filter Help</source>
        <translation>Ayuda de filtros</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Words typed into the filter box show only combinations of folders and files that contain those words; for example:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows only files that contain both words, the folder they are in counting as well.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Prefixing a word with a dash makes sure that shown files &lt;b&gt;don&apos;t&lt;/b&gt; contain it:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;shows the same files as the first example except those with &amp;quot;bothersome&amp;quot; in the file name or folder name.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Special tokens filter files by attributes:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show audio files with a minimum bitrate of &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show files with a minimum filesize of &lt;i&gt;number&lt;/i&gt; MB)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (show folders with at least &lt;i&gt;number&lt;/i&gt; files in them)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (show variable bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (show constant bitrate audio files)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(accepted shorthands: mbr for minbitrate, mfs for minfilesize, mfif for minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;An example typed into the filter box:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;which shows all files with both words in the name or folder name, constant bitrate, a bitrate of at least 320, a size of at least 10 megabytes, in folders with at least 8 visible (non-filtered) files.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;With shorthands the same example reads:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;p, li { white-space: pre-wrap; }&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-size:13pt; font-weight:400; font-style:normal;&quot;&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Las palabras escritas en el cuadro de filtro muestran solo las carpetas y archivos que las contienen; por ejemplo:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;muestra solo los archivos que contienen ambas palabras, contando también la carpeta en la que están.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Un guion delante de una palabra asegura que los archivos mostrados &lt;b&gt;no&lt;/b&gt; la contengan:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container -bothersome&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;muestra los mismos archivos que el primer ejemplo salvo los que tienen &amp;quot;bothersome&amp;quot; en el nombre del archivo o de la carpeta.&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Unas palabras clave especiales filtran los archivos por atributos:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minbitrate&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (muestra archivos de audio con una tasa de bits de al menos &lt;i&gt;number&lt;/i&gt;.)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesize&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (muestra archivos de al menos &lt;i&gt;number&lt;/i&gt; MB)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;minfilesinfolder&lt;/b&gt;:&lt;i&gt;number&lt;/i&gt; (muestra carpetas con al menos &lt;i&gt;number&lt;/i&gt; archivos)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;isvbr&lt;/b&gt; (muestra archivos de audio con tasa de bits variable)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;b&gt;iscbr&lt;/b&gt; (muestra archivos de audio con tasa de bits constante)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;(abreviaturas admitidas: mbr por minbitrate, mfs por minfilesize, mfif por minfilesinfolder)&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Un ejemplo escrito en el cuadro de filtro:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr minbitrate:320 minfilesize:10 minfilesinfolder:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;que muestra todos los archivos con ambas palabras en el nombre del archivo o de la carpeta, con tasa de bits constante de al menos 320 y un tamaño de al menos 10 megabytes, en carpetas con al menos 8 archivos visibles (no filtrados).&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:12pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;Con abreviaturas, el mismo ejemplo queda así:&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:12pt;&quot;&gt;&lt;i&gt;lackluster container iscbr mbr:320 mfs:10 mfif:8&lt;/i&gt;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>FilterWordsDialog</name>
    <message>
        <source>Chat Filter Words</source>
        <translation>Palabras filtradas del chat</translation>
    </message>
    <message>
        <source>Filtered Messages</source>
        <translation>Mensajes filtrados</translation>
    </message>
    <message>
        <source>Filter Words</source>
        <translation>Palabras filtradas</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
</context>
<context>
    <name>GiftPrivilegesDialog</name>
    <message>
        <source>Gift Privileges</source>
        <translation>Regalar privilegios</translation>
    </message>
    <message>
        <source>Number of days to gift</source>
        <translation>Número de días a regalar</translation>
    </message>
    <message>
        <source>Gift</source>
        <translation>Regalar</translation>
    </message>
    <message>
        <source>Gift Privileges to</source>
        <translation>Regalar privilegios a</translation>
    </message>
    <message>
        <source>Must be online to gift privileges.</source>
        <translation>Debe estar conectado para regalar privilegios.</translation>
    </message>
</context>
<context>
    <name>ItemLogDialog</name>
    <message>
        <source>Item Log</source>
        <translation>Registro del elemento</translation>
    </message>
</context>
<context>
    <name>LoginAsDialog</name>
    <message>
        <source>Login As...</source>
        <translation>Iniciar sesión como...</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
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
        <translation>Transferencias</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Salas</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Usuarios</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Explorar</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Sesión</translation>
    </message>
    <message>
        <source>Check Ports</source>
        <translation>Comprobar</translation>
    </message>
    <message>
        <source>Obfuscated port is...</source>
        <translation>El puerto ofuscado es...</translation>
    </message>
    <message>
        <source>Listening port</source>
        <translation>Puerto de escucha</translation>
    </message>
    <message>
        <source>Use UPnP port mapping</source>
        <translation>Usar redirección de puertos UPnP</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Use NAT-PMP port mapping</source>
        <translation>Usar redirección de puertos NAT-PMP</translation>
    </message>
    <message>
        <source>Server port</source>
        <translation>Puerto del servidor</translation>
    </message>
    <message>
        <source>File Sharing</source>
        <translation>Compartir archivos</translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation>Carpeta de descargas</translation>
    </message>
    <message>
        <source>Shared Folders</source>
        <translation>Carpetas compartidas</translation>
    </message>
    <message>
        <source>Limit maximum number of queued uploads per user</source>
        <translation>Limitar el número de subidas en cola por usuario</translation>
    </message>
    <message>
        <source>Limit maximum megabytes of queued uploads per user</source>
        <translation>Limitar los megabytes de subidas en cola por usuario</translation>
    </message>
    <message>
        <source>Immediately upload files smaller than</source>
        <translation>Subir al momento archivos de menos de</translation>
    </message>
    <message>
        <source>Kilobytes</source>
        <translation>kilobytes</translation>
    </message>
    <message>
        <source>Accept uploads from all user list users</source>
        <translation>Aceptar subidas de todos los usuarios de la lista</translation>
    </message>
    <message>
        <source>Send warning message to downloading users with empty shares</source>
        <translation>Avisar a los usuarios que descargan sin compartir nada</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Filename extensions excluded from folder downloads:</source>
        <translation>Extensiones excluidas de las descargas de carpetas:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Don&apos;t create subfolders for single downloads</source>
        <translation>No crear subcarpetas para descargas sueltas</translation>
    </message>
    <message>
        <source>Don&apos;t put downloads in Downloading and Complete folders</source>
        <translation>No poner las descargas en las carpetas Downloading y Complete</translation>
    </message>
    <message>
        <source>Limit maximum number of search results per search</source>
        <translation>Limitar el número de resultados por búsqueda</translation>
    </message>
    <message>
        <source>Show privately shared search results</source>
        <translation>Mostrar resultados compartidos en privado</translation>
    </message>
    <message>
        <source>Show privately shared files when browsing user shares</source>
        <translation>Mostrar archivos compartidos en privado al explorar</translation>
    </message>
    <message>
        <source>Show files in folder dialog when downloading folders from search results</source>
        <translation>Mostrar la ventana de carpeta al descargar carpetas desde los resultados</translation>
    </message>
    <message>
        <source>UI</source>
        <translation>Interfaz</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Idioma:</translation>
    </message>
    <message>
        <source>Minimize to tray on close</source>
        <translation>Minimizar a la bandeja al cerrar</translation>
    </message>
    <message>
        <source>Use old-style transfers view (list instead of tree, requires a client restart to apply)</source>
        <translation>Vista antigua de transferencias (lista en vez de árbol, requiere reiniciar el cliente)</translation>
    </message>
    <message>
        <source>Use old-style search results (list instead of tree, applies to new search windows)</source>
        <translation>Vista antigua de resultados (lista en vez de árbol, para nuevas búsquedas)</translation>
    </message>
    <message>
        <source>Show uploads and downloads in same tab</source>
        <translation>Mostrar subidas y descargas en la misma pestaña</translation>
    </message>
    <message>
        <source>Auto-expand newly browsed shares</source>
        <translation>Desplegar automáticamente los recursos explorados</translation>
    </message>
    <message>
        <source>First open tab when starting:</source>
        <translation>Pestaña abierta al iniciar:</translation>
    </message>
    <message>
        <source>Chat timestamps:</source>
        <translation>Marcas de tiempo del chat:</translation>
    </message>
    <message>
        <source>Activity based</source>
        <translation>Según la actividad</translation>
    </message>
    <message>
        <source>Per message (short)</source>
        <translation>Por mensaje (corta)</translation>
    </message>
    <message>
        <source>Per message (long)</source>
        <translation>Por mensaje (larga)</translation>
    </message>
    <message>
        <source>No timestamps</source>
        <translation>Sin marcas de tiempo</translation>
    </message>
    <message>
        <source>Show Away status in application icon</source>
        <translation>Mostrar el estado ausente en el icono del programa</translation>
    </message>
    <message>
        <source>Open groups dialog when a user is added to the list</source>
        <translation>Abrir la ventana de grupos al añadir un usuario a la lista</translation>
    </message>
    <message>
        <source>Show diagnostics</source>
        <translation>Mostrar diagnósticos</translation>
    </message>
    <message>
        <source>Show event buttons</source>
        <translation>Mostrar botones de eventos</translation>
    </message>
    <message>
        <source>Download folders on double-click</source>
        <translation>Descargar carpetas con doble clic</translation>
    </message>
    <message>
        <source>Select Application Colors</source>
        <translation>Elegir colores del programa</translation>
    </message>
    <message>
        <source>Default Colors</source>
        <translation>Colores predeterminados</translation>
    </message>
    <message>
        <source>Select Application Font</source>
        <translation>Elegir la fuente del programa</translation>
    </message>
    <message>
        <source>Default Font</source>
        <translation>Fuente predeterminada</translation>
    </message>
    <message>
        <source>Qt application style:</source>
        <translation>Estilo Qt del programa:</translation>
    </message>
    <message>
        <source>Reset Window and Column Size Settings</source>
        <translation>Restablecer tamaños de ventanas y columnas</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Save client data every</source>
        <translation>Guardar los datos del cliente cada</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutos</translation>
    </message>
    <message>
        <source>Automatically toggle away mode when idle</source>
        <translation>Pasar a ausente automáticamente tras un tiempo inactivo</translation>
    </message>
    <message>
        <source>Log room chat</source>
        <translation>Registrar el chat de las salas</translation>
    </message>
    <message>
        <source>Log private chat</source>
        <translation>Registrar el chat privado</translation>
    </message>
    <message>
        <source>Code Page to use to translate non-Unicode characters </source>
        <translation>Página de códigos para convertir caracteres no Unicode </translation>
    </message>
    <message>
        <source>Enable user-level logging (only for special debugging purposes)</source>
        <translation>Activar el registro por usuario (solo para depuración especial)</translation>
    </message>
    <message>
        <source>Clear Search History</source>
        <translation>Borrar historial de búsqueda</translation>
    </message>
    <message>
        <source>Chat Filter Words</source>
        <translation>Palabras filtradas del chat</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>Info de usuario</translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation>Elegir imagen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Notification Sounds</source>
        <translation>Sonidos de aviso</translation>
    </message>
    <message>
        <source>Default Sound:</source>
        <translation>Sonido predeterminado:</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Elegir archivo</translation>
    </message>
    <message>
        <source>Private Chat:</source>
        <translation>Chat privado:</translation>
    </message>
    <message>
        <source>Room Chat:</source>
        <translation>Chat de sala:</translation>
    </message>
    <message>
        <source>Wishlist Results:</source>
        <translation>Resultados de la lista de deseos:</translation>
    </message>
    <message>
        <source>Browsed Share:</source>
        <translation>Recurso compartido explorado:</translation>
    </message>
    <message>
        <source>Download Alert:</source>
        <translation>Aviso de descarga:</translation>
    </message>
    <message>
        <source>User Online Alert:</source>
        <translation>Aviso de usuario conectado:</translation>
    </message>
    <message>
        <source>User Info:</source>
        <translation>Info de usuario:</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Export Client Configuration Data</source>
        <translation>Exportar los datos de configuración del cliente</translation>
    </message>
    <message>
        <source>Import Client Configuration Data</source>
        <translation>Importar los datos de configuración del cliente</translation>
    </message>
    <message>
        <source>Import User List from original Brindlex client</source>
        <translation>Importar la lista de usuarios del cliente Brindlex original</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Carpeta compartida</translation>
    </message>
    <message>
        <source>Accessible to</source>
        <translation>Accesible para</translation>
    </message>
    <message>
        <source>Set Download Folder</source>
        <translation>Elegir carpeta de descargas</translation>
    </message>
    <message>
        <source>Cannot change username while online</source>
        <translation>No se puede cambiar el nombre de usuario estando conectado</translation>
    </message>
    <message>
        <source>You must be disconnected from the Brindlex server to change your username.</source>
        <translation>Debe desconectarse del servidor de Brindlex para cambiar el nombre de usuario.</translation>
    </message>
    <message>
        <source>Logged In Elsewhere</source>
        <translation>Sesión iniciada en otro lugar</translation>
    </message>
    <message>
        <source>Your Brindlex account was used to log in elsewhere.</source>
        <translation>Su cuenta de Brindlex se usó para iniciar sesión en otro lugar.</translation>
    </message>
    <message>
        <source>Rescan Shares</source>
        <translation>Reanalizar compartidos</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Login As</source>
        <translation>Iniciar sesión como</translation>
    </message>
    <message>
        <source>Your client configuration data could not be loaded. Starting from scratch...</source>
        <translation>No se pudieron cargar los datos de configuración del cliente. Se empieza desde cero...</translation>
    </message>
    <message>
        <source>The unreadable files were kept in %1</source>
        <translation>Los archivos ilegibles se guardaron en %1</translation>
    </message>
    <message>
        <source>Error loading configuration data</source>
        <translation>Error al cargar los datos de configuración</translation>
    </message>
    <message>
        <source>Share a folder?</source>
        <translation>¿Compartir una carpeta?</translation>
    </message>
    <message>
        <source>Many Brindlex users require that you share something before downloading from them. Would you like to share a folder now?</source>
        <translation>Muchos usuarios de Brindlex piden que comparta algo antes de descargar de ellos. ¿Quiere compartir una carpeta ahora?</translation>
    </message>
    <message>
        <source>In the future</source>
        <translation>En el futuro</translation>
    </message>
    <message>
        <source>You can always share additional folders by clicking the Share Folder button when viewing the Options-&gt;File Sharing tab.</source>
        <translation>Siempre puede compartir más carpetas con el botón Compartir carpeta en la pestaña Opciones-&gt;Compartir archivos.</translation>
    </message>
    <message>
        <source>Select a file to write your configuration data to</source>
        <translation>Elija el archivo donde escribir sus datos de configuración</translation>
    </message>
    <message>
        <source>Client data exported</source>
        <translation>Datos del cliente exportados</translation>
    </message>
    <message>
        <source>Your client data was successfully written to the file you selected.</source>
        <translation>Los datos del cliente se escribieron correctamente en el archivo elegido.</translation>
    </message>
    <message>
        <source>Client data export failed</source>
        <translation>Error al exportar los datos del cliente</translation>
    </message>
    <message>
        <source>Your client data could not be successfully written to the file you selected.</source>
        <translation>No se pudieron escribir los datos del cliente en el archivo elegido.</translation>
    </message>
    <message>
        <source>Select a file to load your configuration data from</source>
        <translation>Elija el archivo desde el que cargar sus datos de configuración</translation>
    </message>
    <message>
        <source>Brindlex Client Data</source>
        <translation>Datos del cliente Brindlex</translation>
    </message>
    <message>
        <source>Please restart your client</source>
        <translation>Reinicie el cliente</translation>
    </message>
    <message>
        <source>Please close and restart your Brindlex client to load configuration data from the file you selected.</source>
        <translation>Cierre y vuelva a abrir el cliente Brindlex para cargar los datos de configuración del archivo elegido.</translation>
    </message>
    <message>
        <source>Data import failed</source>
        <translation>Error al importar los datos</translation>
    </message>
    <message>
        <source>Client data could not be successfully imported.</source>
        <translation>No se pudieron importar los datos del cliente.</translation>
    </message>
    <message>
        <source>Data successfully imported</source>
        <translation>Datos importados correctamente</translation>
    </message>
    <message>
        <source>Client data successfully imported!</source>
        <translation>¡Datos del cliente importados correctamente!</translation>
    </message>
    <message>
        <source>Window Background</source>
        <translation>Fondo de la ventana</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Texto de la ventana</translation>
    </message>
    <message>
        <source>Input Background</source>
        <translation>Fondo de los campos</translation>
    </message>
    <message>
        <source>Input Text</source>
        <translation>Texto de los campos</translation>
    </message>
    <message>
        <source>Button Background</source>
        <translation>Fondo de los botones</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Texto de los botones</translation>
    </message>
    <message>
        <source>Transfers - Queued</source>
        <translation>Transferencias - En cola</translation>
    </message>
    <message>
        <source>Transfers - Complete</source>
        <translation>Transferencias - Completadas</translation>
    </message>
    <message>
        <source>Transfers - In Progress</source>
        <translation>Transferencias - En curso</translation>
    </message>
    <message>
        <source>Transfers - Failed</source>
        <translation>Transferencias - Fallidas</translation>
    </message>
    <message>
        <source>Transfers - Paused</source>
        <translation>Transferencias - En pausa</translation>
    </message>
    <message>
        <source>Transfers - Other</source>
        <translation>Transferencias - Otras</translation>
    </message>
    <message>
        <source>Chat - Usernames</source>
        <translation>Chat - Nombres de usuario</translation>
    </message>
    <message>
        <source>Chat - Timestamps</source>
        <translation>Chat - Marcas de tiempo</translation>
    </message>
    <message>
        <source>Chat - Statuses</source>
        <translation>Chat - Estados</translation>
    </message>
    <message>
        <source>Chat - Own Messages</source>
        <translation>Chat - Mensajes propios</translation>
    </message>
    <message>
        <source>[None]</source>
        <translation>[Ninguna]</translation>
    </message>
    <message>
        <source>Share Folder</source>
        <translation>Compartir carpeta</translation>
    </message>
    <message>
        <source>Change Listening Port</source>
        <translation>Cambiar puerto de escucha</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Cambiar contraseña</translation>
    </message>
    <message>
        <source>Message User</source>
        <translation>Enviar mensaje</translation>
    </message>
    <message>
        <source>Browse User&apos;s Files</source>
        <translation>Explorar archivos del usuario</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Añadir usuario</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Vaciar registro</translation>
    </message>
    <message>
        <source>Open Log Folder</source>
        <translation>Abrir carpeta de registros</translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation>Registro del chat</translation>
    </message>
    <message>
        <source>Clear Message List</source>
        <translation>Vaciar lista de mensajes</translation>
    </message>
    <message>
        <source>Obfuscated port is %1, if you&apos;re manually forwarding
your ports be sure to open it as well.</source>
        <translation>El puerto ofuscado es %1; si redirige los puertos a mano,
asegúrese de abrirlo también.</translation>
    </message>
    <message>
        <source>Password Changed</source>
        <translation>Contraseña cambiada</translation>
    </message>
    <message>
        <source>Your password was successfully changed.</source>
        <translation>Su contraseña se cambió correctamente.</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Conectando...</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Login Failure: Wrong Password</source>
        <translation>Error de inicio de sesión: contraseña incorrecta</translation>
    </message>
    <message>
        <source>Login failed. The password you supplied does not match your username. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>No se pudo iniciar sesión. La contraseña indicada no corresponde a su nombre de usuario. Cambie los datos de acceso en la pestaña Opciones e intente conectar de nuevo.</translation>
    </message>
    <message>
        <source>Login Failure: Username is Invalid</source>
        <translation>Error de inicio de sesión: nombre de usuario no válido</translation>
    </message>
    <message>
        <source>Login failed. The username you supplied is invalid. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>No se pudo iniciar sesión. El nombre de usuario indicado no es válido. Cambie los datos de acceso en la pestaña Opciones e intente conectar de nuevo.</translation>
    </message>
    <message>
        <source>Login Failure</source>
        <translation>Error de inicio de sesión</translation>
    </message>
    <message>
        <source>Login failed. Reported failure reason: %1. Please change your login settings in the Options tab and try reconnecting.</source>
        <translation>No se pudo iniciar sesión. Motivo indicado: %1. Cambie los datos de acceso en la pestaña Opciones e intente conectar de nuevo.</translation>
    </message>
    <message>
        <source>%1 files added.</source>
        <translation>%1 archivos añadidos.</translation>
    </message>
    <message>
        <source>%1 files removed.</source>
        <translation>%1 archivos quitados.</translation>
    </message>
    <message>
        <source>Shared Files Rescanned</source>
        <translation>Archivos compartidos analizados de nuevo</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnósticos</translation>
    </message>
    <message>
        <source>Importing user list from original Brindlex client</source>
        <translation>Importación de la lista de usuarios del cliente Brindlex original</translation>
    </message>
    <message>
        <source>Select Wave File</source>
        <translation>Elegir archivo WAV</translation>
    </message>
    <message>
        <source>Wave Files</source>
        <translation>Archivos WAV</translation>
    </message>
    <message>
        <source>Language Setting</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Your language setting will take effect next time you run BrindlexQt.</source>
        <translation>El idioma elegido se aplicará la próxima vez que inicie BrindlexQt.</translation>
    </message>
    <message>
        <source>Reset Size Settings</source>
        <translation>Restablecer tamaños</translation>
    </message>
    <message>
        <source>Size settings will be reset the next time you run the client.</source>
        <translation>Los tamaños se restablecerán la próxima vez que inicie el cliente.</translation>
    </message>
    <message>
        <source>To import your user list, your original Brindlex client must be set not to save configuration data to the registry (under Options-&gt;General), and the peerset.cfg file must then be located on your computer. The next dialog will ask you to navigate to the exact location of the peerset.cfg file.</source>
        <translation>Para importar su lista de usuarios, el cliente Brindlex original no debe guardar los datos de configuración en el registro (en Opciones-&gt;General) y el archivo peerset.cfg debe estar en su equipo. La siguiente ventana le pedirá la ubicación exacta del archivo peerset.cfg.</translation>
    </message>
    <message>
        <source>Find User List Configuration File</source>
        <translation>Buscar el archivo de configuración de la lista de usuarios</translation>
    </message>
    <message>
        <source>Import could not be completed successfully.</source>
        <translation>No se pudo completar la importación.</translation>
    </message>
    <message>
        <source>Everyone</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Lista de usuarios</translation>
    </message>
    <message>
        <source>Set Folder Permissions</source>
        <translation>Definir permisos de la carpeta</translation>
    </message>
    <message>
        <source>Unshare Folder</source>
        <translation>Dejar de compartir la carpeta</translation>
    </message>
    <message>
        <source>Reset color settings?</source>
        <translation>¿Restablecer los colores?</translation>
    </message>
    <message>
        <source>Are you sure you want to reset your client&apos;s color settings?</source>
        <translation>¿Seguro que quiere restablecer los colores del cliente?</translation>
    </message>
    <message>
        <source>No listening port could be opened: other users cannot connect to you, and downloads from them may stay queued. Choose another listening port and restart.</source>
        <translation>No se pudo abrir ningún puerto de escucha: los demás usuarios no pueden conectarse con usted y sus descargas de ellos pueden quedarse en cola. Elija otro puerto de escucha y reinicie.</translation>
    </message>
    <message>
        <source>The obfuscated listening port could not be opened: other users cannot reach you through it.</source>
        <translation>No se pudo abrir el puerto de escucha ofuscado: los demás usuarios no pueden llegar a usted por él.</translation>
    </message>
    <message>
        <source>Your password could not be kept: no keyring answered. You will be asked for it at the next start.</source>
        <translation>No se pudo guardar su contraseña: ningún llavero respondió. Se le pedirá en el próximo inicio.</translation>
    </message>
    <message>
        <source>Message too long to show</source>
        <translation>Mensaje demasiado largo para mostrarlo</translation>
    </message>
</context>
<context>
    <name>MessageListForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Remove chat from list</source>
        <translation>Quitar chat de la lista</translation>
    </message>
    <message>
        <source>Remove chats from list</source>
        <translation>Quitar chats de la lista</translation>
    </message>
    <message>
        <source>Remove chat?</source>
        <translation>¿Quitar el chat?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove all selected chats?</source>
        <translation>¿Seguro que quiere quitar todos los chats seleccionados?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove your chat with %1?</source>
        <translation>¿Seguro que quiere quitar su chat con %1?</translation>
    </message>
    <message>
        <source>Remove all chats?</source>
        <translation>¿Quitar todos los chats?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove ALL of your chats?</source>
        <translation>¿Seguro que quiere quitar TODOS sus chats?</translation>
    </message>
</context>
<context>
    <name>MessageUsersDialog</name>
    <message>
        <source>Message Multiple Users</source>
        <translation>Mensaje a varios usuarios</translation>
    </message>
    <message>
        <source>Send Message</source>
        <translation>Enviar mensaje</translation>
    </message>
    <message>
        <source>All User List Users</source>
        <translation>Todos los usuarios de la lista</translation>
    </message>
    <message>
        <source>Downloading Users</source>
        <translation>Usuarios que descargan</translation>
    </message>
    <message>
        <source>group: </source>
        <translation>grupo: </translation>
    </message>
    <message>
        <source>Must be online to message users.</source>
        <translation>Debe estar conectado para enviar mensajes.</translation>
    </message>
</context>
<context>
    <name>NewVersionDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Currently Using</source>
        <translation>Versión actual</translation>
    </message>
    <message>
        <source>Newest Available</source>
        <translation>Versión más reciente</translation>
    </message>
    <message>
        <source>Skip this version</source>
        <translation>Omitir esta versión</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
</context>
<context>
    <name>ReceivedSearchesForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Coincidencia</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
</context>
<context>
    <name>RoomForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>KB/s</translation>
    </message>
    <message>
        <source>Auto-Join [on]</source>
        <translation>Entrada automática [sí]</translation>
    </message>
    <message>
        <source>Auto-Join [off]</source>
        <translation>Entrada automática [no]</translation>
    </message>
    <message>
        <source>Activity Alert [on]</source>
        <translation>Aviso de actividad [sí]</translation>
    </message>
    <message>
        <source>Activity Alert [off]</source>
        <translation>Aviso de actividad [no]</translation>
    </message>
</context>
<context>
    <name>RoomWallForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
</context>
<context>
    <name>RoomsForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Room Name</source>
        <translation>Nombre de la sala</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Usuarios</translation>
    </message>
    <message>
        <source>Create Room</source>
        <translation>Crear sala</translation>
    </message>
    <message>
        <source>Refresh Room List</source>
        <translation>Actualizar lista de salas</translation>
    </message>
    <message>
        <source>Accept Private Room Invitations</source>
        <translation>Aceptar invitaciones a salas privadas</translation>
    </message>
    <message>
        <source>Toggle Autojoin</source>
        <translation>Alternar entrada automática</translation>
    </message>
    <message>
        <source>Toggle Activity Alert</source>
        <translation>Alternar aviso de actividad</translation>
    </message>
    <message>
        <source>Chat Log</source>
        <translation>Registro del chat</translation>
    </message>
    <message>
        <source>Room Wall</source>
        <translation>Muro de la sala</translation>
    </message>
    <message>
        <source>Give Up Membership</source>
        <translation>Renunciar a la membresía</translation>
    </message>
    <message>
        <source>Give Up Room</source>
        <translation>Renunciar a la sala</translation>
    </message>
    <message>
        <source>Enter Room</source>
        <translation>Entrar en la sala</translation>
    </message>
    <message>
        <source>Reject Private Room Invitations</source>
        <translation>Rechazar invitaciones a salas privadas</translation>
    </message>
    <message>
        <source>Give up membership?</source>
        <translation>¿Renunciar a la membresía?</translation>
    </message>
    <message>
        <source>Are you sure you want to give up your membership to the %1 private room?</source>
        <translation>¿Seguro que quiere renunciar a su membresía en la sala privada %1?</translation>
    </message>
    <message>
        <source>Are you SURE you want to give up your ownership of the %1 private room?</source>
        <translation>¿SEGURO que quiere renunciar a la propiedad de la sala privada %1?</translation>
    </message>
    <message>
        <source>REALLY?</source>
        <translation>¿DE VERDAD?</translation>
    </message>
</context>
<context>
    <name>SearchFilterBar</name>
    <message>
        <source>Filter Help</source>
        <translation>Ayuda de filtros</translation>
    </message>
    <message>
        <source>-- saved filters</source>
        <translation>-- filtros guardados</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Save Filter</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Default Filter</source>
        <translation>Filtro por defecto</translation>
    </message>
    <message>
        <source>Remove Filter</source>
        <translation>Quitar</translation>
    </message>
</context>
<context>
    <name>SearchForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Manual Searches</source>
        <translation>Búsquedas manuales</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Search target:</source>
        <translation>Buscar en:</translation>
    </message>
    <message>
        <source>Wish List Searches</source>
        <translation>Búsquedas de la lista de deseos</translation>
    </message>
    <message>
        <source>Received Searches</source>
        <translation>Búsquedas recibidas</translation>
    </message>
    <message>
        <source>Room: </source>
        <translation>Sala: </translation>
    </message>
    <message>
        <source>Wish List Item</source>
        <translation>Elemento de la lista de deseos</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Lista de usuarios</translation>
    </message>
    <message>
        <source>Order by Available</source>
        <translation>Ordenar por disponibles</translation>
    </message>
    <message>
        <source>Order by Fastest</source>
        <translation>Ordenar por más rápidos</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Desplegar carpetas</translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation>Desplegar usuarios</translation>
    </message>
    <message>
        <source>Add to Wishlist</source>
        <translation>Añadir a deseos</translation>
    </message>
    <message>
        <source>Re-enter Search</source>
        <translation>Repetir búsqueda</translation>
    </message>
    <message>
        <source>Stop Search</source>
        <translation>Detener búsqueda</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>KB/s</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Atributos</translation>
    </message>
    <message>
        <source>Remove from Wish List</source>
        <translation>Quitar de la lista de deseos</translation>
    </message>
    <message>
        <source>Order by Available [on]</source>
        <translation>Ordenar por disponibles [sí]</translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation>Desplegar carpetas [sí]</translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation>Desplegar usuarios [sí]</translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation>Desplegar carpetas [no]</translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation>Desplegar usuarios [no]</translation>
    </message>
    <message>
        <source>Order by Fastest [on]</source>
        <translation>Ordenar por más rápidos [sí]</translation>
    </message>
    <message>
        <source>Search Stopped</source>
        <translation>Búsqueda detenida</translation>
    </message>
    <message>
        <source>Wish List Search</source>
        <translation>Búsqueda de la lista de deseos</translation>
    </message>
    <message>
        <source>Enable All Wish List Searches</source>
        <translation>Activar todas las búsquedas de deseos</translation>
    </message>
    <message>
        <source>Disable All Wish List Searches</source>
        <translation>Desactivar todas las búsquedas de deseos</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Manual Search</source>
        <translation>Búsqueda manual</translation>
    </message>
    <message>
        <source>Show Repeated Results</source>
        <translation>Mostrar resultados repetidos</translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation>Descartar resultados repetidos</translation>
    </message>
    <message>
        <source>Remove Wish List Search</source>
        <translation>Quitar búsqueda de deseos</translation>
    </message>
</context>
<context>
    <name>SearchResultMenuOptions</name>
    <message>
        <source>Download File(s)</source>
        <translation>Descargar archivo(s)</translation>
    </message>
    <message>
        <source>Download Folder(s)</source>
        <translation>Descargar carpeta(s)</translation>
    </message>
    <message>
        <source>Browse Folder</source>
        <translation>Explorar carpeta</translation>
    </message>
</context>
<context>
    <name>SearchResultsForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Discard Repeated Results</source>
        <translation>Descartar resultados repetidos</translation>
    </message>
    <message>
        <source>related searches</source>
        <translation>búsquedas relacionadas</translation>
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
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation>Ayuda de filtros</translation>
    </message>
    <message>
        <source>Requesting file list...</source>
        <translation>Pidiendo la lista de archivos...</translation>
    </message>
    <message>
        <source>No files returned. The user is either not sharing any files, or is sharing all of their files privately.</source>
        <translation>No se recibió ningún archivo. El usuario no comparte archivos o los comparte todos en privado.</translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user. If this is happening to you a lot, &lt;a href=&quot;%1&quot;&gt;Check here&lt;/a&gt; to make sure that your port is open.</source>
        <translation>No se pudo conectar con el usuario. Si le ocurre a menudo, &lt;a href=&quot;%1&quot;&gt;compruebe aquí&lt;/a&gt; que su puerto esté abierto.</translation>
    </message>
    <message>
        <source>Download Folder</source>
        <translation>Descargar carpeta</translation>
    </message>
    <message>
        <source>Queue Folder Paused</source>
        <translation>Poner la carpeta en cola pausada</translation>
    </message>
    <message>
        <source>Download File(s)</source>
        <translation>Descargar archivo(s)</translation>
    </message>
    <message>
        <source>Export Share To File</source>
        <translation>Exportar recurso compartido a un archivo</translation>
    </message>
    <message>
        <source>The share could not be written to %1.</source>
        <translation>No se pudo escribir el recurso compartido en %1.</translation>
    </message>
    <message>
        <source>The user&apos;s file list was not shown: it holds more than %1 files and folders, more than one list may hold.</source>
        <translation>No se mostró la lista de archivos del usuario: contiene más de %1 archivos y carpetas, más de los que admite una lista.</translation>
    </message>
</context>
<context>
    <name>ShareTreeForm</name>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Atributos</translation>
    </message>
</context>
<context>
    <name>SharedFilesRescannedDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
</context>
<context>
    <name>SharedFolderScanningInProgressDialog</name>
    <message>
        <source>Folder Scanning in Progress</source>
        <translation>Análisis de carpetas en curso</translation>
    </message>
    <message>
        <source>Last folder scanned:</source>
        <translation>Última carpeta analizada:</translation>
    </message>
    <message>
        <source>last folder</source>
        <translation>última carpeta</translation>
    </message>
    <message>
        <source>Files scanned:</source>
        <translation>Archivos analizados:</translation>
    </message>
    <message>
        <source>file count</source>
        <translation>número de archivos</translation>
    </message>
</context>
<context>
    <name>SharesForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Expand Level</source>
        <translation>Desplegar nivel</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Plegar todo</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Desplegar todo</translation>
    </message>
    <message>
        <source>Save To File</source>
        <translation>Guardar en archivo</translation>
    </message>
    <message>
        <source>Re-Browse User</source>
        <translation>Volver a explorar al usuario</translation>
    </message>
    <message>
        <source>Upload to</source>
        <translation>Subir a</translation>
    </message>
    <message>
        <source>Expand Level [%1]</source>
        <translation>Desplegar nivel [%1]</translation>
    </message>
    <message>
        <source>To browse a user&apos;s files, right-click the user and choose &quot;Browse user&apos;s files&quot;.</source>
        <translation>Para explorar los archivos de un usuario, haga clic derecho en el usuario y elija «Explorar archivos del usuario».</translation>
    </message>
</context>
<context>
    <name>SupportBrindlexDialog</name>
    <message>
        <source>Keep Brindlex Alive!</source>
        <translation>¡Mantenga vivo Brindlex!</translation>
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
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Estimado usuario de Brindlex:&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Brindlex es gratuito, no muestra publicidad ni incluye programas añadidos. ¡Dependemos por completo de su apoyo para mantener vivo el sistema! Como agradecimiento, ofrecemos varias ventajas permanentes y temporales que se detallan en nuestra página de donaciones.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Take me there!</source>
        <translation>¡Lléveme allí!</translation>
    </message>
</context>
<context>
    <name>TransfersForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Descargas</translation>
    </message>
    <message>
        <source>Limit Download Speed to</source>
        <translation>Limitar descarga a</translation>
    </message>
    <message>
        <source>Kilobytes Per Second</source>
        <translation>KB por segundo</translation>
    </message>
    <message>
        <source>Clear Complete Downloads</source>
        <translation>Quitar completadas</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Subidas</translation>
    </message>
    <message>
        <source>Upload Slots</source>
        <translation>Huecos de subida</translation>
    </message>
    <message>
        <source>Limit Upload Speed to</source>
        <translation>Limitar subida a</translation>
    </message>
    <message>
        <source>Clear Complete/Aborted Uploads</source>
        <translation>Quitar completadas/canceladas</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completada</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>En cola</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Cancelada</translation>
    </message>
    <message>
        <source>Local Error</source>
        <translation>Error local</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Descargando</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Subiendo</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Denegada</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Conectando</translation>
    </message>
    <message>
        <source>Requesting</source>
        <translation>Solicitando</translation>
    </message>
    <message>
        <source>Waiting for Offset</source>
        <translation>Esperando punto de reanudación</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Banned</source>
        <translation>Bloqueado</translation>
    </message>
    <message>
        <source>File not shared</source>
        <translation>Archivo no compartido</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelada</translation>
    </message>
    <message>
        <source>Pending shutdown</source>
        <translation>Cierre pendiente</translation>
    </message>
    <message>
        <source>Too many files</source>
        <translation>Demasiados archivos</translation>
    </message>
    <message>
        <source>Too many megabytes</source>
        <translation>Demasiados megabytes</translation>
    </message>
    <message>
        <source>File read error</source>
        <translation>Error de lectura</translation>
    </message>
    <message>
        <source>Disallowed extension</source>
        <translation>Extensión no permitida</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>ETA</source>
        <translation>Restante</translation>
    </message>
    <message>
        <source>Kbs</source>
        <translation>Kb/s</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Puesto</translation>
    </message>
    <message>
        <source>Expand Folders</source>
        <translation>Desplegar carpetas</translation>
    </message>
    <message>
        <source>Expand Users</source>
        <translation>Desplegar usuarios</translation>
    </message>
    <message>
        <source>Clear Complete</source>
        <translation>Quitar completadas</translation>
    </message>
    <message>
        <source>Open Download Folder</source>
        <translation>Abrir carpeta de descargas</translation>
    </message>
    <message>
        <source>Expand Folders [on]</source>
        <translation>Desplegar carpetas [sí]</translation>
    </message>
    <message>
        <source>Expand Users [on]</source>
        <translation>Desplegar usuarios [sí]</translation>
    </message>
    <message>
        <source>Clear Complete and Aborted</source>
        <translation>Quitar completadas y canceladas</translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [off]</source>
        <translation>Terminar subidas y salir [no]</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Transferencias</translation>
    </message>
    <message>
        <source>Finish Uploads and Quit [on]</source>
        <translation>Terminar subidas y salir [sí]</translation>
    </message>
    <message>
        <source>Expand Folders [off]</source>
        <translation>Desplegar carpetas [no]</translation>
    </message>
    <message>
        <source>Expand Users [off]</source>
        <translation>Desplegar usuarios [no]</translation>
    </message>
</context>
<context>
    <name>TypeNavigatorDialog</name>
    <message>
        <source>Type Navigator</source>
        <translation>Navegador de tipos</translation>
    </message>
</context>
<context>
    <name>UploadForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Filter Help</source>
        <translation>Ayuda de filtros</translation>
    </message>
    <message>
        <source>Upload Folder</source>
        <translation>Subir carpeta</translation>
    </message>
    <message>
        <source>Upload File(s)</source>
        <translation>Subir archivo(s)</translation>
    </message>
</context>
<context>
    <name>UploadMenuOptions</name>
    <message>
        <source>Open File</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>Remove uploads</source>
        <translation>Quitar subidas</translation>
    </message>
    <message>
        <source>Remove upload</source>
        <translation>Quitar subida</translation>
    </message>
</context>
<context>
    <name>UserGroupConfigDialog</name>
    <message>
        <source>Configure User Groups</source>
        <translation>Configurar grupos de usuarios</translation>
    </message>
    <message>
        <source>Download Priority</source>
        <translation>Prioridad de descarga</translation>
    </message>
    <message>
        <source>Defines the download priority of users belonging to this group. Users who belong to more than one group will be prioritized by their highest-ranked group.

A priority of 0 will not affect the order of downloads by users of this group relative to other downloads. A priority of 1 or more will order downloads by users of this group ahead of all other downloads, except for ones with a higher priority.</source>
        <translation>Define la prioridad de descarga de los usuarios de este grupo. Los usuarios de varios grupos reciben la prioridad de su grupo mejor clasificado.

Una prioridad de 0 no cambia el orden de las descargas de los usuarios de este grupo respecto a las demás. Una prioridad de 1 o más pone sus descargas por delante de todas las demás, salvo las de prioridad mayor.</translation>
    </message>
    <message>
        <source>Accept uploads from users in this group</source>
        <translation>Aceptar subidas de los usuarios de este grupo</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Borrar grupo</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>¿Borrar el grupo?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this user group?</source>
        <translation>¿Seguro que quiere borrar este grupo de usuarios?</translation>
    </message>
</context>
<context>
    <name>UserGroupsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Create New Group</source>
        <translation>Crear grupo nuevo</translation>
    </message>
    <message>
        <source>User Groups for</source>
        <translation>Grupos de usuarios de</translation>
    </message>
</context>
<context>
    <name>UserInfoForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Upload slots</source>
        <translation>Huecos de subida</translation>
    </message>
    <message>
        <source>Free to upload?</source>
        <translation>¿Subida libre?</translation>
    </message>
    <message>
        <source>Queued uploads</source>
        <translation>Subidas en cola</translation>
    </message>
    <message>
        <source>Requesting...</source>
        <translation>Solicitando...</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>No user info.</source>
        <translation>Sin información del usuario.</translation>
    </message>
    <message>
        <source>A connection could not be successfully formed to the user.</source>
        <translation>No se pudo conectar con el usuario.</translation>
    </message>
</context>
<context>
    <name>UserListForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>Lista de usuarios</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>Info de usuario</translation>
    </message>
    <message>
        <source>Unshared</source>
        <translation>Sin compartir</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignorados</translation>
    </message>
    <message>
        <source>Online Alerts</source>
        <translation>Avisos de conexión</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>KB/s</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Añadir usuario</translation>
    </message>
    <message>
        <source>Configure User Groups</source>
        <translation>Configurar grupos de usuarios</translation>
    </message>
    <message>
        <source>Message Users</source>
        <translation>Enviar mensaje a usuarios</translation>
    </message>
</context>
<context>
    <name>UserMenuOptions</name>
    <message>
        <source>Remove User&apos;s Membership</source>
        <translation>Quitar la membresía del usuario</translation>
    </message>
    <message>
        <source>Give User Membership</source>
        <translation>Dar membresía al usuario</translation>
    </message>
    <message>
        <source>Message user</source>
        <translation>Enviar mensaje al usuario</translation>
    </message>
    <message>
        <source>Set user&apos;s groups</source>
        <translation>Definir grupos del usuario</translation>
    </message>
    <message>
        <source>Remove user from list</source>
        <translation>Quitar usuario de la lista</translation>
    </message>
    <message>
        <source>Add user to list</source>
        <translation>Añadir usuario a la lista</translation>
    </message>
    <message>
        <source>Browse user&apos;s files</source>
        <translation>Explorar archivos del usuario</translation>
    </message>
    <message>
        <source>Upload to user</source>
        <translation>Subir al usuario</translation>
    </message>
    <message>
        <source>Get User Info</source>
        <translation>Obtener info del usuario</translation>
    </message>
    <message>
        <source>Edit user note</source>
        <translation>Editar nota del usuario</translation>
    </message>
    <message>
        <source>Add user note</source>
        <translation>Añadir nota al usuario</translation>
    </message>
    <message>
        <source>Remove online status alert</source>
        <translation>Quitar aviso de conexión</translation>
    </message>
    <message>
        <source>Alert when user goes online</source>
        <translation>Avisar cuando el usuario se conecte</translation>
    </message>
    <message>
        <source>Gift Privileges</source>
        <translation>Regalar privilegios</translation>
    </message>
    <message>
        <source>Re-share files with user</source>
        <translation>Volver a compartir archivos con el usuario</translation>
    </message>
    <message>
        <source>Unshare files from user</source>
        <translation>Dejar de compartir archivos con el usuario</translation>
    </message>
    <message>
        <source>Unignore user</source>
        <translation>Dejar de ignorar al usuario</translation>
    </message>
    <message>
        <source>Ignore user</source>
        <translation>Ignorar al usuario</translation>
    </message>
    <message>
        <source>Make User Operator</source>
        <translation>Hacer operador al usuario</translation>
    </message>
    <message>
        <source>Remove User&apos;s Operator Status</source>
        <translation>Quitar estado de operador al usuario</translation>
    </message>
    <message>
        <source>See User Log</source>
        <translation>Ver registro del usuario</translation>
    </message>
    <message>
        <source>Private Rooms</source>
        <translation>Salas privadas</translation>
    </message>
    <message>
        <source>More…</source>
        <translation>Más…</translation>
    </message>
</context>
<context>
    <name>UserNoteDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
</context>
</TS>
