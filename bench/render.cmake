# Frame cost of a screen of 30 tickets in the headless software renderer.
add_executable(bench_render ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp)
target_link_libraries(bench_render PRIVATE bingo_options bingo_scene bingo_render benchmark::benchmark)
