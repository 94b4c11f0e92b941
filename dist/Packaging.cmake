# The Debian package, built from a release build with "cpack -G DEB". Its library
# dependencies are found by dpkg-shlibdeps; the Windows faces the program is designed with
# come from fonts-wine, and fontconfig reads the rule that shows them.
set(CPACK_PACKAGE_NAME vorim-skin-creator)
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
