# Flags every Jaras target shares: one place to change the language level and warnings.
add_library(jaras_flags INTERFACE)
target_compile_features(jaras_flags INTERFACE cxx_std_20)
target_compile_options(jaras_flags INTERFACE -Wall -Wextra -Wno-missing-field-initializers
    # A parameter that hides a field, a base without a virtual destructor, a C cast that
    # can drop const or reinterpret, an override that hides an overload, a format string
    # that is not a literal: each has cost a real bug somewhere.
    -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wformat=2)

# The test command turns warnings into errors, so that a new one fails the build where it
# appears instead of scrolling past; a plain build (another compiler, a newer Qt) still
# builds with warnings.
option(JARAS_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
if(JARAS_WARNINGS_AS_ERRORS)
    target_compile_options(jaras_flags INTERFACE -Werror)
endif()

# The test command also runs the suite on a build with these sanitizers, so that memory
# errors and undefined behaviour fail a test instead of hiding in a working build.
option(JARAS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(JARAS_SANITIZE)
    target_compile_options(jaras_flags INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
        # Reports name files relative to the source folder, wherever the clone is.
        -fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.)
    target_link_options(jaras_flags INTERFACE -fsanitize=address,undefined)
endif()

# Compiling is most of a build's time, and most of each file's compile is Qt's headers:
# each library parses the Qt headers its files use once, into a precompiled header.
# Turning it off (-DJARAS_PRECOMPILED_HEADERS=OFF) shows that every file still includes
# what it uses.
option(JARAS_PRECOMPILED_HEADERS "Precompile the Qt headers of each library and of the tests" ON)

# Qt headers most of the core library's files use (no Qt Widgets there).
set(JARAS_PCH_CORE
    <QString> <QStringList> <QByteArray> <QList> <QHash> <QVariant> <QObject>
    <QDir> <QFile> <QFileInfo> <QTextStream> <QDateTime>)
# ... and those of the windows.
set(JARAS_PCH_WIDGETS
    <QWidget> <QDialog> <QApplication> <QLabel> <QPushButton> <QToolButton> <QCheckBox>
    <QComboBox> <QLineEdit> <QProgressBar> <QTableView> <QBoxLayout> <QGridLayout> <QStyle>)

# jaras_precompile_headers(<target> <header>...)
function(jaras_precompile_headers target)
    if(JARAS_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()
