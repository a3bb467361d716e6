# The offscreen display: EGL (Mesa surfaceless) and the GL renderer; not in the browser build.
if(NOT EMSCRIPTEN)
  target_sources(platform_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/offscreen_egl.cpp)
  list(APPEND FACETTA_APP_DRIVERS Offscreen)
endif()
