# The Debian package: cpack -G DEB in the build folder, or the package target.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavenda)
set(CPACK_PACKAGE_VENDOR "The Kavenda developers")
set(CPACK_PACKAGE_CONTACT "The Kavenda developers <support@kavenda.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spectacle lens analysis programs for ophthalmic optics")
set(CPACK_PACKAGE_DESCRIPTION
    "Interactive calculators for teachers and students of ophthalmic optics and
for clinicians: single-vision lens form and off-axis optics, lens filter
colorimetry, prescription and tilt compensation, thick and thin lens and
mirror ray diagrams, Tscherning best-form curves and progressive lens maps.
The command-line tool kavenda-calc runs the same calculations for tables and
batch work.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kavenda.org)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
include(CPack)
