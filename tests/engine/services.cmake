# Engine platform-service tests that need more than a plain test program.

# The keyring round trip of the libsecret store runs inside a private D-Bus session with its
# own unlocked keyring (scripts/with-keyring), so it never touches a real user's keyring.
add_executable(engine_libsecret_store_check
  ${CMAKE_CURRENT_LIST_DIR}/support/libsecret_store_check.cpp)
target_link_libraries(engine_libsecret_store_check
  PRIVATE bingo_options bingo_engine GTest::gtest GTest::gtest_main)
add_test(NAME engine.LibsecretStoreKeyring.SecretsRoundTripThroughTheKeyring
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-keyring $<TARGET_FILE:engine_libsecret_store_check>)
set_tests_properties(engine.LibsecretStoreKeyring.SecretsRoundTripThroughTheKeyring
  PROPERTIES LABELS unit TIMEOUT 60 ENVIRONMENT "BINGO_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
