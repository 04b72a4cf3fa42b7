# cmake -DINSTALLED_FILES=BUILD/installed-files.cmake -DPREFIX=PREFIX -P uninstall.cmake: removes
# from $DESTDIR/PREFIX exactly the files that the build's install rules put there (the list that
# desktop/CMakeLists.txt writes), and no folder: every one of them may hold other programs' files.
# A file already gone is passed over, so uninstalling twice does no harm. A real uninstall (no
# DESTDIR) refreshes the icon cache, as the install did.
foreach(variable INSTALLED_FILES PREFIX)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "usage: cmake -DINSTALLED_FILES=BUILD/installed-files.cmake -DPREFIX=PREFIX -P uninstall.cmake")
  endif()
endforeach()
if(NOT EXISTS "${INSTALLED_FILES}")
  message(FATAL_ERROR "${INSTALLED_FILES} does not exist: the build folder was configured "
                      "before it had install rules, and make install writes it")
endif()
include("${INSTALLED_FILES}")
include("${CMAKE_CURRENT_LIST_DIR}/RefreshIconCache.cmake")

set(root "$ENV{DESTDIR}${PREFIX}")
foreach(file IN LISTS installed_files)
  set(path "${root}/${file}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing: ${path}")
    file(REMOVE "${path}")
  else()
    message(STATUS "Not installed: ${path}")
  endif()
endforeach()
refresh_icon_cache("${PREFIX}/${icon_theme_dir}")
