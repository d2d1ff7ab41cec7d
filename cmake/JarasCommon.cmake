# Flags every Jaras target shares: one place to change the language level and warnings.
add_library(jaras_flags INTERFACE)
target_compile_features(jaras_flags INTERFACE cxx_std_20)
target_compile_options(jaras_flags INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
