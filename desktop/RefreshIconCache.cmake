# refresh_icon_cache(THEME_DIR): after a real install or uninstall (no DESTDIR) rewrites the icon
# theme's cache in THEME_DIR (PREFIX/share/icons/hicolor), as a package's installation and removal
# do, so that menus and task bars see the icons that came or went at once. A staged install
# (DESTDIR set) leaves the cache to the package built from it. Run at install time (cmake script
# mode); a missing or failing gtk-update-icon-cache fails nothing: GTK then reads the folders
# themselves, only more slowly. The tool deletes the cache once the theme holds no icon at all.
function(refresh_icon_cache theme_dir)
  if(NOT "$ENV{DESTDIR}" STREQUAL "" OR NOT IS_DIRECTORY "${theme_dir}")
    return()
  endif()
  find_program(update_icon_cache gtk-update-icon-cache)
  if(NOT update_icon_cache)
    message(STATUS "gtk-update-icon-cache is not installed: the icon cache in ${theme_dir} was left as it is")
    return()
  endif()
  # -t: a theme folder under another prefix than /usr has no index.theme of its own.
  execute_process(COMMAND "${update_icon_cache}" -q -t -f "${theme_dir}" RESULT_VARIABLE result)
  if(result EQUAL 0)
    message(STATUS "Refreshed the icon cache in ${theme_dir}")
  else()
    message(WARNING "gtk-update-icon-cache failed (${result}) for ${theme_dir}: the icon cache was left as it is")
  endif()
endfunction()
