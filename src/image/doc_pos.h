// An offset into the document image, as the image and each build's byte reader take it.
#pragma once

#include <cstdint>

namespace docwrap {

// 32 bits: a host document may outgrow the 64 KB segment.
using DocPos = uint32_t;

}  // namespace docwrap
