# Copies the files under SOURCE whose paths do not match the regular expression EXCLUDE to DEST,
# keeping their folders (cmake -P, for the page's data package).
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(file ${files})
  if(NOT file MATCHES "${EXCLUDE}")
    get_filename_component(folder ${DEST}/${file} DIRECTORY)
    file(COPY ${SOURCE}/${file} DESTINATION ${folder})
  endif()
endforeach()
