# Shared helpers for the area libraries and their tests.

# Precompiled headers shared in spirit by every target: Qt and the standard
# library are what every translation unit pulls in.
set(VKT_PCH_CORE <QtCore/QString> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QList>
    <QtCore/QHash> <QtCore/QFile> <QtCore/QDir> <optional> <variant> <vector> <functional>
    <memory> <string>)
set(VKT_PCH_WIDGETS ${VKT_PCH_CORE} <QtWidgets/QWidget> <QtWidgets/QLabel>
    <QtWidgets/QPushButton> <QtWidgets/QLineEdit> <QtGui/QPainter>)

# vkt_library(name [WIDGETS] [APP] SOURCES ... LIBS ...)
#   WIDGETS: uses the widget headers in its precompiled header.
#   APP:     part of the main program (linked into PrjVkt2).
function(vkt_library name)
  cmake_parse_arguments(ARG "WIDGETS;APP" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_WIDGETS)
    target_precompile_headers(${name} PRIVATE ${VKT_PCH_WIDGETS})
  else()
    target_precompile_headers(${name} PRIVATE ${VKT_PCH_CORE})
  endif()
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  set_property(GLOBAL APPEND PROPERTY VKT_ALL_LIBS ${name})
  if(ARG_APP)
    set_property(GLOBAL APPEND PROPERTY VKT_APP_LIBS ${name})
  endif()
endfunction()

# vkt_test(name SOURCES ... LIBS ...): one GoogleTest executable per area,
# run on Qt's offscreen platform. Tests are built without optimisation.
function(vkt_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vkt_testsupport GTest::gtest Qt6::Widgets Qt6::Test)
  target_precompile_headers(${name} PRIVATE ${VKT_PCH_WIDGETS} <gtest/gtest.h>)
  target_compile_options(${name} PRIVATE -O0)
  target_compile_definitions(${name} PRIVATE
    VKT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VKT_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    VKT_SHARED_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/../shared/fixtures")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8"
    TIMEOUT 600)
endfunction()
