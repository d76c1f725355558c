# Precompiled headers: the standard and Qt headers most units include, parsed once per library
# and once for all the test executables instead of once per unit.
# Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to check that every unit includes what it uses.

set(BRINDLEX_PCH_CORE
  <algorithm> <cstring> <functional> <limits> <list> <map> <memory> <set> <string> <utility> <vector>
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
  <QObject> <QPointer> <QString> <QStringList> <QTimer> <QUrl> <QVariant> <QtEndian> <QtGlobal>)
set(BRINDLEX_PCH_NETWORK <QHostAddress> <QTcpServer> <QTcpSocket>)
set(BRINDLEX_PCH_WIDGETS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QEvent> <QFont> <QIcon> <QLabel>
  <QLineEdit> <QMenu> <QPalette> <QPushButton> <QTabWidget> <QTreeWidget> <QTreeWidgetItem>
  <QVBoxLayout> <QWidget>)
set(BRINDLEX_PCH_TEST <QProcess> <QRegularExpression> <QSignalSpy> <QStandardPaths> <QTemporaryDir> <QtTest>)

function(brindlex_precompile target)
  if(TARGET ${target})
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

brindlex_precompile(brindlex_store ${BRINDLEX_PCH_CORE})
foreach(lib brindlex_server brindlex_peer brindlex_shares brindlex_transfers)
  brindlex_precompile(${lib} ${BRINDLEX_PCH_CORE} ${BRINDLEX_PCH_NETWORK})
endforeach()
brindlex_precompile(brindlex_platform ${BRINDLEX_PCH_CORE} ${BRINDLEX_PCH_WIDGETS})
foreach(lib brindlex_widgets brindlex_views brindlex_app)
  brindlex_precompile(${lib} ${BRINDLEX_PCH_CORE} ${BRINDLEX_PCH_NETWORK} ${BRINDLEX_PCH_WIDGETS})
endforeach()

# Every test executable compiles with the support library's Qt modules and definitions, so all of
# them load the header the support library builds.
if(TARGET brindlex_test_support)
  brindlex_precompile(brindlex_test_support
    ${BRINDLEX_PCH_CORE} ${BRINDLEX_PCH_NETWORK} ${BRINDLEX_PCH_WIDGETS} ${BRINDLEX_PCH_TEST})
  foreach(dir tests tests/harness)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} PROPERTY BUILDSYSTEM_TARGETS)
      foreach(t ${targets})
        get_target_property(type ${t} TYPE)
        get_target_property(libs ${t} LINK_LIBRARIES)
        if(type STREQUAL "EXECUTABLE" AND "brindlex_test_support" IN_LIST libs)
          target_precompile_headers(${t} REUSE_FROM brindlex_test_support)
          # A test includes its own moc output, so its moc unit is empty: loading the header
          # there would cost more than the unit itself.
          get_target_property(bindir ${t} BINARY_DIR)
          set_source_files_properties(${bindir}/${t}_autogen/mocs_compilation.cpp
            DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
      endforeach()
    endif()
  endforeach()
endif()
