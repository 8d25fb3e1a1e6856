# The calculation is defined on the x87 80-bit extended format. Refuse, at
# configure time and with a plain message, a target whose long double is
# something else (MSVC's 64-bit long double, the 128-bit quad of AArch64 ...).
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
  #include <limits>
  static_assert(std::numeric_limits<long double>::digits == 64);
  int main() { return 0; }
" KVADRIK_LONG_DOUBLE_IS_X87_EXTENDED)
if(NOT KVADRIK_LONG_DOUBLE_IS_X87_EXTENDED)
  message(FATAL_ERROR
    "Kvadrik needs a long double with a 64-bit significand (the x87 80-bit "
    "extended format, as on x86 and x86-64 with GCC, Clang or MinGW). This "
    "compiler's target has none, so its results would differ from Kvadrik's.")
endif()
