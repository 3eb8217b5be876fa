# `cpack -G DEB` in the build folder: a Debian package of what `cmake --install`
# installs, under /usr. Its dependencies come from the program's shared libraries
# (dpkg-shlibdeps); Qt's platform plugins are loaded at run time, so they are named.
# cpack packs what was built; it does not build the whole tree (tests included) first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvid-theme-maker)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Corvid")
set(CPACK_PACKAGE_CONTACT "Corvid theme editor <theme-maker@corvid-browser.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "theme editor for the Corvid web browser")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "theme editor for the Corvid web browser\n Creates themes for the Corvid web browser (Chromium extension format)\n from a built-in template or opens theme folders, changes their images,\n colours and layout values, previews them in the browser and packs them\n into CRX files. Debian's Chromium can stand in for the browser\n (corvid-register-chromium). The interface is in Simplified Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.corvid-browser.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "chromium, python3, fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
include(CPack)
