# Language level, warnings and everything that makes the build quick.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# Hidden symbols give each loaded module its own copy of the static libraries' state.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# Designated initialisers leave members at their defaults on purpose.
add_compile_options(-fPIC -Wall -Wextra -Werror -Wno-missing-field-initializers)
add_compile_definitions(QT_NO_FOREACH QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

set(TESSALY_UNOPTIMIZED $<$<CONFIG:Release>:-O0>) # optimising a test takes far longer than running it
set(TESSALY_OPTIMIZED -O3)
if(TESSALY_SANITIZE)
    set(TESSALY_OPTIMIZED -O1)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(TESSALY_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link -Wno-error)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(TESSALY_CCACHE_DIR "${PROJECT_SOURCE_DIR}/.cache/ccache" CACHE PATH "Where compiled objects are kept")
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_DIR=${TESSALY_CCACHE_DIR} CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_INODECACHE=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE})
endif()

# A few precompiled headers serve every target.
function(_tessaly_precompiled_header name)
    cmake_parse_arguments(ARG "" "" "HEADERS;LINK" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

set(core_headers
    <algorithm> <array> <chrono> <functional> <map> <memory> <optional> <ranges> <span> <vector>
    <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QLocale> <QPainter>
    <QPointer> <QRect> <QSet> <QStringList> <QTimer> <QVariant>)
set(widget_headers
    <QAction> <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QKeyEvent>
    <QLabel> <QLineEdit> <QListWidget> <QMenu> <QMessageBox> <QPushButton>)

# Qt Test defines two macros that differ from folder to folder, which would rule out sharing its header.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

_tessaly_precompiled_header(pch_core HEADERS ${core_headers} LINK Qt6::Gui)
_tessaly_precompiled_header(pch_optimized HEADERS <algorithm> <span> <vector> <QImage> LINK Qt6::Gui)
target_compile_options(pch_optimized PRIVATE ${TESSALY_OPTIMIZED})
_tessaly_precompiled_header(pch_widgets HEADERS ${core_headers} ${widget_headers} LINK Qt6::Widgets)
_tessaly_precompiled_header(pch_tests HEADERS ${core_headers} ${widget_headers} <QTest> <gmock/gmock.h>
    LINK Qt6::Widgets Qt6::Test GTest::gmock)
target_compile_options(pch_tests PRIVATE ${TESSALY_UNOPTIMIZED})
