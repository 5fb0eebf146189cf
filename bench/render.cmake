# Frame cost of a screen of 30 tickets in the headless software renderer.
add_executable(bench_render ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp)
target_link_libraries(bench_render PRIVATE bingo_options bingo_scene bingo_render benchmark::benchmark)

# The live screen with 30 tickets and the chat open: update, layout, and the software frame
# whole, with one changed number and unchanged.
add_executable(bench_frame ${CMAKE_CURRENT_LIST_DIR}/frame_bench.cpp)
target_link_libraries(bench_frame PRIVATE bingo_options bingo_scene bingo_render benchmark::benchmark)
# The tests' headless front end with the generated pictures.
target_include_directories(bench_frame PRIVATE ${PROJECT_SOURCE_DIR}/tests)
