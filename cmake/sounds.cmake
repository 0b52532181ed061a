# The game's sounds as shipped: every WAV clip under content/Audio/SFX encoded to Ogg Vorbis
# (Debian's oggenc, from vorbis-tools), a tenth of the size; a fixed stream serial keeps builds
# reproducible.
# encode_sounds(TARGET OUT_DIR) makes TARGET build OUT_DIR/<name>.ogg for each clip.
find_program(OGGENC oggenc REQUIRED)
function(encode_sounds target out_dir)
  get_filename_component(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.. ABSOLUTE)
  file(GLOB clips CONFIGURE_DEPENDS ${root}/content/Audio/SFX/*.wav)
  set(encoded)
  foreach(clip IN LISTS clips)
    get_filename_component(name ${clip} NAME_WE)
    set(ogg ${out_dir}/${name}.ogg)
    add_custom_command(OUTPUT ${ogg}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${OGGENC} --quiet --quality=4 --serial=1 --output=${ogg} ${clip}
      DEPENDS ${clip} VERBATIM)
    list(APPEND encoded ${ogg})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${encoded})
endfunction()
