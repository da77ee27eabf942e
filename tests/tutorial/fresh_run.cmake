# Runs the game on an emptied data folder (DATA_DIR), then checks the run as expect_run does.
file(REMOVE_RECURSE "${DATA_DIR}")
include("${CMAKE_CURRENT_LIST_DIR}/../engine_gfx/expect_run.cmake")
