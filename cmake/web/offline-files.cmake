# cmake -DOUT=<the web folder> -DTEMPLATE=<service-worker.js.in> -P offline-files.cmake
# Writes OUT/service-worker.js with the list of every file in OUT and a version made from
# their checksums, so each build that changes a file is a new version for the browsers.
file(GLOB_RECURSE files RELATIVE "${OUT}" "${OUT}/*")
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
set(sums "")
set(ZINTARO_WEB_FILES "'./'")
foreach(f IN LISTS files)
  file(SHA256 "${OUT}/${f}" sum)
  string(APPEND sums "${f} ${sum}\n")
  string(APPEND ZINTARO_WEB_FILES ", '${f}'")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING "${version}" 0 16 ZINTARO_WEB_VERSION)
configure_file("${TEMPLATE}" "${OUT}/service-worker.js" @ONLY)
