# Encodes the music loops (SOURCE/Sounds/MUSIC *.wav) again at Vorbis quality QUALITY into
# DEST/Sounds, over the copies staged from the desktop's encoding (cmake -P, for the page's data
# package: the loops are most of its sound, and a page is downloaded before it plays).
file(GLOB loops ${SOURCE}/Sounds/MUSIC*.wav)
foreach(loop ${loops})
  get_filename_component(name ${loop} NAME_WE)
  execute_process(COMMAND ${OGGENC} --quiet --quality ${QUALITY} --serial 1
                          --output ${DEST}/Sounds/${name}.ogg ${loop}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "oggenc could not encode ${loop}")
  endif()
endforeach()
