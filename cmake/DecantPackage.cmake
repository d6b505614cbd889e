# `make package`: a Debian package and a relocatable .tar.gz of what `cmake --install` puts in
# place (the stripped game, its assets, the menu entry, the icon, the metainfo, the manual page).
set(DECANT_PACKAGE_MAINTAINER "Decant maintainers <maintainers@decant.invalid>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_NAME decant)
set(CPACK_PACKAGE_VENDOR "Decant")
set(CPACK_PACKAGE_CONTACT "${DECANT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "liquid-sorting puzzle game")
# Debian wants the long description in lines under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "A casual puzzle: tap a bottle, then another, and the coloured surface
layer pours across. A level is won when every bottle is empty or full of one
colour. Undo, restart, an extra bottle and level skip; hidden-colour, lock and
tap levels; challenges; a shop of bottle skins, caps and backgrounds.")
# The .tar.gz unpacks into this one folder, which runs from wherever it lands; the binary
# strips itself on install (DECANT_INSTALL_STRIP).
set(CPACK_PACKAGE_FILE_NAME "decant-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DECANT_PACKAGE_MAINTAINER}")
# Depends from the libraries the binary links (dpkg-shlibdeps), never a list kept by hand; SDL_mixer
# and SDL_image, loaded when first needed rather than linked (engine/sdl/late_library.h), are the
# ones named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libsdl2-image-2.0-0")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
