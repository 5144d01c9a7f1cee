# What a distribution needs beyond the program's own install rules: the
# manual pages in English and Simplified Chinese, the Debian copyright file
# and changelog, and the CPack settings that make the Debian package.
include(GNUInstallDirs)
set(zandrel_packaging ${CMAKE_CURRENT_LIST_DIR})
set(zandrel_packaging_out ${PROJECT_BINARY_DIR}/packaging)

# The manual pages' headers name the version.
foreach(page zandrel.6 zandrel.zh_CN.6)
  configure_file(${zandrel_packaging}/man/${page}.in ${zandrel_packaging_out}/source/man/${page} @ONLY)
endforeach()
configure_file(${zandrel_packaging}/changelog ${zandrel_packaging_out}/source/changelog COPYONLY)

# Compressed as Debian wants them: best compression, and no name or time
# stamp in the header, so that equal sources give equal packages.
set(zandrel_compressed)
foreach(pair IN ITEMS "man/zandrel.6|man/zandrel.6.gz"
                      "man/zandrel.zh_CN.6|man/zh_CN/zandrel.6.gz"
                      "changelog|changelog.Debian.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 output)
  add_custom_command(
    OUTPUT ${zandrel_packaging_out}/${output}
    COMMAND sh -c "mkdir -p \"$(dirname \"$2\")\" && gzip -9nc \"$1\" > \"$2\""
            sh ${zandrel_packaging_out}/source/${source} ${zandrel_packaging_out}/${output}
    DEPENDS ${zandrel_packaging_out}/source/${source}
    VERBATIM)
  list(APPEND zandrel_compressed ${zandrel_packaging_out}/${output})
endforeach()
add_custom_target(zandrel_compressed_docs ALL DEPENDS ${zandrel_compressed})

# A stripped program keeps no use for the compiler's notes in .comment;
# Debian's own tools (dh_strip) remove them as well.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    set(bindir [[${CMAKE_INSTALL_BINDIR}]])
    cmake_path(ABSOLUTE_PATH bindir BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\")
    execute_process(COMMAND [[${CMAKE_OBJCOPY}]] --remove-section=.comment
                            \"\$ENV{DESTDIR}\${bindir}/$<TARGET_FILE_NAME:zandrel>\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

set(zandrel_docdir ${CMAKE_INSTALL_DATADIR}/doc/zandrel)
install(FILES ${zandrel_packaging_out}/man/zandrel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${zandrel_packaging_out}/man/zh_CN/zandrel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man6)
install(FILES ${zandrel_packaging}/copyright ${zandrel_packaging_out}/changelog.Debian.gz
        DESTINATION ${zandrel_docdir})
# AppStream 1.0 warns that the software-centre entry names no home page, and
# lintian reports any warning of appstreamcli as one tag. The project has no
# home page yet; the install test validates the entry itself and fails on any
# other finding. Only where that AppStream runs: elsewhere the override would
# be unused.
file(READ ${zandrel_packaging}/lintian-overrides zandrel_lintian_overrides)
if(zandrel_appstream_version VERSION_GREATER_EQUAL 1.0)
  string(APPEND zandrel_lintian_overrides [=[
# AppStream 1.0 warns of the software-centre entry's missing home page
# (url-homepage-missing): the project has none yet.
zandrel: appstream-metadata-validation-failed
]=])
endif()
file(CONFIGURE OUTPUT ${zandrel_packaging_out}/lintian-overrides CONTENT "${zandrel_lintian_overrides}" @ONLY)
install(FILES ${zandrel_packaging_out}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zandrel)

# The Debian package. Debian's games live in /usr/games: `./dev package`
# configures CMAKE_INSTALL_BINDIR=games.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zandrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zandrel developers <maintainers@zandrel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "horse race betting game for one player")
# No semicolons: CPack would read them as list separators.
set(CPACK_PACKAGE_DESCRIPTION [=[
Zandrel is a small betting game with a Simplified Chinese interface.
Four horses stand on four lanes. You back one of them and start the race,
and the horses advance in small random steps until one of them reaches
the finish line. Backing the winner adds 20 to your purse, backing any
other horse takes 10 away. The purse holds play money only.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
