# The browser build (emcmake cmake ...; scripts/run-web.sh does it all): one thread, the
# libraries from a prefix of our own (scripts/web-libraries.sh), and the program linked to
# zintaro.js + zintaro.wasm + zintaro.data (its files) beside a page of our own, in one
# static folder, ZINTARO_WEB_OUT.
set(ZINTARO_WEB_OUT "${CMAKE_BINARY_DIR}/web" CACHE PATH "Folder the browser build is written to")
# The fonts it carries (in /fonts): the text font cut down to our texts' characters, under the
# collections' file names. No emoji font: every picture has its vector art.
include(${CMAKE_CURRENT_LIST_DIR}/FontSubset.cmake)

# The libraries' static builds go by the names the desktop's shared ones have.
foreach(lib SDL2_ttf SDL2_image)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# Exceptions are caught as on the desktop; the routines' symmetric transfer needs tail calls.
# The standard library's gaps (coroutine names, floating-point to_chars) are filled from
# cmake/web/include.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web/include")

# Called once every target exists: the program becomes the page's script.
function(zintaro_web_program)
  set_target_properties(zintaro PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${ZINTARO_WEB_OUT}")
  set(files "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
  foreach(font IN LISTS ZINTARO_FONT_SUBSETS)
    get_filename_component(name "${font}" NAME)
    list(APPEND files "SHELL:--preload-file ${font}@/fonts/${name}")
  endforeach()
  target_link_options(zintaro PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
    # The page may ask for the scene's objects (tools/TreeDumpWeb.cpp), as the browser check does.
    -sEXPORTED_FUNCTIONS=_main,_zintaro_tree
    # SDL's audio needs these two at start-up; a "$" does not survive the shell, so from a file.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_FUNCTION_LIST_DIR}/web/library-functions.txt"
    ${files})
  set_property(TARGET zintaro APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/web/library-functions.txt)
  add_dependencies(zintaro zintaro_font_subset)
  set_property(TARGET zintaro APPEND PROPERTY LINK_DEPENDS ${ZINTARO_FONT_SUBSETS})
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/web/index.html" "${ZINTARO_WEB_OUT}/index.html" COPYONLY)
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL zintaro_web_program)

# --- The app around the program: saves on the browser's IndexedDB (web/data.js), the web
# app's manifest and icons (PNGs drawn from assets/icon.svg, as for the desktop's install) and
# a service worker that keeps every file for offline play (its list written after each link).
function(zintaro_web_app)
  set(web "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/web")
  target_link_options(zintaro PRIVATE -lidbfs.js "SHELL:--pre-js ${web}/data.js")
  set_property(TARGET zintaro APPEND PROPERTY LINK_DEPENDS ${web}/data.js)
  configure_file("${web}/manifest.webmanifest" "${ZINTARO_WEB_OUT}/manifest.webmanifest" COPYONLY)
  configure_file("${PROJECT_SOURCE_DIR}/assets/icon.svg" "${ZINTARO_WEB_OUT}/icons/icon.svg" COPYONLY)
  find_program(ZINTARO_WEB_RSVG_CONVERT rsvg-convert NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(pngs)
  foreach(size 180 192 512)
    set(png "${ZINTARO_WEB_OUT}/icons/icon-${size}.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND "${ZINTARO_WEB_RSVG_CONVERT}" --width ${size} --height ${size} --output "${png}" "${PROJECT_SOURCE_DIR}/assets/icon.svg"
      DEPENDS "${PROJECT_SOURCE_DIR}/assets/icon.svg" COMMENT "Drawing the web app's ${size}x${size} icon" VERBATIM)
    list(APPEND pngs "${png}")
  endforeach()
  # The whole app (scripts/run-web.sh builds this): the program, then the worker's list.
  add_custom_command(OUTPUT "${ZINTARO_WEB_OUT}/service-worker.js"
    COMMAND "${CMAKE_COMMAND}" -DOUT=${ZINTARO_WEB_OUT} -DTEMPLATE=${web}/service-worker.js.in -P ${web}/offline-files.cmake
    DEPENDS zintaro ${pngs} ${web}/service-worker.js.in ${web}/offline-files.cmake ${web}/index.html ${web}/manifest.webmanifest
    COMMENT "Listing the files the service worker keeps" VERBATIM)
  add_custom_target(zintaro_web ALL DEPENDS "${ZINTARO_WEB_OUT}/service-worker.js")
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL zintaro_web_app)
