# Flags every Jaras target shares: one place to change the language level and warnings.
add_library(jaras_flags INTERFACE)
target_compile_features(jaras_flags INTERFACE cxx_std_20)
target_compile_options(jaras_flags INTERFACE -Wall -Wextra -Wno-missing-field-initializers)

# The test command also runs the suite on a build with these sanitizers, so that memory
# errors and undefined behaviour fail a test instead of hiding in a working build.
option(JARAS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(JARAS_SANITIZE)
    target_compile_options(jaras_flags INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(jaras_flags INTERFACE -fsanitize=address,undefined)
endif()
