# Assets (ours) and fonts (from Debian packages, never committed) go beside the binaries.
set(BLOB_RUNTIME_ASSETS ${CMAKE_BINARY_DIR}/assets)
set(BLOB_FONT_LATIN /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
set(BLOB_FONT_CJK /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
add_custom_target(blob_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${BLOB_RUNTIME_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BLOB_RUNTIME_ASSETS}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BLOB_FONT_LATIN} ${BLOB_RUNTIME_ASSETS}/fonts/latin.ttf
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BLOB_FONT_CJK} ${BLOB_RUNTIME_ASSETS}/fonts/cjk.ttc
  COMMENT "Copying assets and fonts")
