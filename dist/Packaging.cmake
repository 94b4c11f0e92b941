# The Debian package, built from a release build with "cpack -G DEB". Its library
# dependencies are found by dpkg-shlibdeps; the Windows faces the program is designed with
# come from fonts-wine, and fontconfig reads the rule that shows them.
set(CPACK_PACKAGE_NAME vorim-skin-creator)

# The licence (MIT, the file LICENSE), installed as the package's copyright file in Debian's
# machine-readable form, whose licence text is the LICENSE's permission notice with each line
# indented and each blank line a " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _licence)
string(FIND "${_licence}" "Permission is hereby granted" _notice)
string(SUBSTRING "${_licence}" ${_notice} -1 _licence)
string(STRIP "${_licence}" _licence)
string(REPLACE "\n\n" "\n.\n" _licence "${_licence}")
string(REPLACE "\n" "\n " VSC_LICENCE_TEXT "${_licence}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
# The package's history, in Debian's changelog form (the package is native: changelog.gz).
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  COMMAND gzip -9n -c ${CMAKE_CURRENT_LIST_DIR}/changelog > ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(vsc_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_VENDOR "Vorim Skin Creator developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "skin editor for the Vorim application")
set(CPACK_PACKAGE_DESCRIPTION "A desktop editor, with a Russian user interface, for the skins of
the Vorim application: 44 colours and 14 font names, shown at once on a
live mock-up of Vorim's side panel, saved as *.vrk files and as skin
packages.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vorim Skin Creator developers <skin-creator@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VSC_PUBLIC_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fontconfig")
# Qt's own dialogs in the desktop's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
include(CPack)
