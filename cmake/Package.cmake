# The Debian package kartei-tools (make package): everything the install rules
# put in place, under /usr. Its dependencies come from the programs' shared
# libraries (dpkg-shlibdeps), plus what the windows load at run time: Qt's
# German translations and the fonts they are laid out with.
set(KT_PACKAGE_MAINTAINER "Kartei Tools developers <kartei-tools@localhost>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kartei-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vokabel-Karteien ansehen, umdrehen, teilen, verbinden und umwandeln")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Four small desktop tools with a German user interface that maintain the"
  "vocabulary card files of the lerno sermo vocabulary system: kt_wenden turns"
  "every card over, kt_teilen divides a card file at a card number, kt_ketten"
  "joins card files, kt_wandeln upgrades old DOS vocabulary files and user lists"
  "to card files. Every tool writes its result into a new file beside its source."
  "The command-line program kartei shows and checks card files, exports them to"
  "CSV, Anki text and Anki packages, imports CSV, and runs the four tools' work"
  "on many files at once."
  "kt_zeigen shows the cards of a card file, checks it and exports it as CSV or"
  "for Anki, as text or as a package; it never writes a card file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KT_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
