// The libFuzzer entry of one fuzz executable: the build names the target function with
// KPW_FUZZ_DOEL.
#include "FuzzDoelen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t grootte)
{
    return fuzz::KPW_FUZZ_DOEL(data, grootte);
}
