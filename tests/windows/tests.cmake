# The Windows build's tests, run under Wine: the same test programs as on the
# free desktops, each through wine.sh in a Wine prefix of the build's own; the
# executable's own record, and the installer's icon; no path of the building
# machine in either; a race played on it on a desktop; its installer.
# Each skips (77) where Wine or a tool it needs is missing.
set(zandrel_wine ${CMAKE_CURRENT_LIST_DIR}/wine.sh)
set(zandrel_wine_prefix ${PROJECT_BINARY_DIR}/wine-prefix)

# add_wine_test(TARGET [QTEST]): the test program TARGET as a test of its
# name; QTEST for a Qt Test program, whose results Wine only lets out through
# a file.
function(add_wine_test target)
  set(options)
  if(ARGN STREQUAL "QTEST")
    set(options --qtest)
  endif()
  add_test(NAME ${target} COMMAND ${zandrel_wine} ${zandrel_wine_prefix} ${options} $<TARGET_FILE:${target}>)
  set_tests_properties(${target} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()

# The tests of the program as a player and Windows meet it.
function(add_windows_program_tests)
  set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set(icons ${PROJECT_SOURCE_DIR}/assets/icon/zandrel-windows.ico ${PROJECT_SOURCE_DIR}/assets/icon/zandrel.ico)
  add_test(NAME executable COMMAND ${here}/executable.py $<TARGET_FILE:zandrel> ${PROJECT_VERSION} ${icons})
  add_test(NAME installer_icon COMMAND ${here}/icons.py ${icons} ${zandrel_installer})
  # The folder the Windows Qt is built and kept in: its prefix's parent.
  get_filename_component(qt_cache ${QT6_INSTALL_PREFIX} DIRECTORY)
  add_test(NAME no_builder_paths COMMAND ${here}/paths.py ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR} ${qt_cache}
                                         -- $<TARGET_FILE:zandrel> ${zandrel_installer})
  add_test(NAME play COMMAND ${here}/play.sh ${PROJECT_BINARY_DIR}/wine-play $<TARGET_FILE:zandrel>)
  add_test(NAME installer COMMAND ${here}/installer.sh ${zandrel_installer} $<TARGET_FILE:zandrel>)
  set_tests_properties(executable installer_icon no_builder_paths play installer PROPERTIES SKIP_RETURN_CODE 77
                       TIMEOUT 300)
endfunction()
