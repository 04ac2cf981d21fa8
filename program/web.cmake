# The web builds (scripts/build-web): the headless host for Node and the page,
# whose host and page files are in host/web/.
set(web_src ${CMAKE_SOURCE_DIR}/host/web)
set(web_out ${ANATOMY_WEB_OUT})
if(NOT web_out)
  set(web_out ${CMAKE_BINARY_DIR})
endif()

# The same command line as the native binary, on the real file system.
add_executable(anatomy-node node_main.cpp)
target_link_libraries(anatomy-node PRIVATE host host_sdl app)
target_link_options(anatomy-node PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1 -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB --pre-js ${web_src}/node_pre.js)
set_target_properties(anatomy-node PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${web_out}
  LINK_DEPENDS ${web_src}/node_pre.js)

# The page: the program, its host, and the data preloaded from the data folder.
add_executable(anatomy-web web_main.cpp)
target_link_libraries(anatomy-web PRIVATE host_web app)
set(page_files ${web_src}/web_library.js ${web_src}/web_pre.js)
# The sound's mixing never reaches a wait of the page, though its calls
# through pointers make it look as if it might: left as it is, it runs at
# full speed.
set(not_waiting "'OPL3_*','platform::AudioOutput::RenderUntil*','platform::AudioSource::Skip*',\
'platform::FmChip::Render*','platform::AdvanceSilentCore*'")
target_link_options(anatomy-web PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB
  -sEXPORTED_RUNTIME_METHODS=['callMain'] -sASYNCIFY -sASYNCIFY_IMPORTS=['web_wait','web_wait_restart'] -sASYNCIFY_STACK_SIZE=262144
  -sASYNCIFY_REMOVE=[${not_waiting}] -lidbfs.js
  --js-library ${web_src}/web_library.js --pre-js ${web_src}/web_pre.js
  --preload-file ${web_out}/data@/data)
set_target_properties(anatomy-web PROPERTIES OUTPUT_NAME anatomy SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${web_out}
  LINK_DEPENDS "${page_files}")
# The page's files beside it, named by their content (page_files.cmake).
set(page_sources index.html page.js audio_worklet.js service_worker.js manifest.webmanifest icon.svg page_files.cmake)
list(TRANSFORM page_sources PREPEND ${web_src}/)
add_custom_command(OUTPUT ${web_out}/index.html ${web_out}/sw.js ${web_out}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -DSRC=${web_src} -DOUT=${web_out} -P ${web_src}/page_files.cmake
  DEPENDS anatomy-web ${page_sources} VERBATIM)
add_custom_target(anatomy-page ALL DEPENDS ${web_out}/index.html)
