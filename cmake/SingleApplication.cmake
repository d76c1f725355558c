# Debian ships the single-instance component as a static library with headers and no CMake package.
find_path(SINGLEAPPLICATION_INCLUDE_DIR singleapplication/singleapplication.h REQUIRED)
find_library(SINGLEAPPLICATION_LIBRARY NAMES SingleApplication REQUIRED)
add_library(brindlex_singleapplication INTERFACE)
target_include_directories(brindlex_singleapplication INTERFACE ${SINGLEAPPLICATION_INCLUDE_DIR}/singleapplication)
target_compile_definitions(brindlex_singleapplication INTERFACE QAPPLICATION_CLASS=QApplication)
target_link_libraries(brindlex_singleapplication INTERFACE ${SINGLEAPPLICATION_LIBRARY} Qt5::Widgets Qt5::Network)
