/* The starter at its place in the image: the viewer region (image offset 02BFh),
   which DOS puts behind the 256-byte prefix (offset 03BFh of the document's
   segment). It must end before the first record. Preprocessed, for the layout of
   image/dos_layout.h. */
#include "image/dos_layout.h"
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(starter)

SECTIONS
{
  . = DOS_PREFIX_SIZE + DOS_IMAGE_VIEWER_REGION_AT;
  .text : { *(.text) *(.data) *(.bss) }
  /* Empty sections of dynamic linking, which a flat binary has none of. */
  /DISCARD/ : { *(.note .note.*) *(.got .got.* .igot.* .plt .iplt .rel.*) }
}

ASSERT(starter == DOS_PREFIX_SIZE + DOS_IMAGE_VIEWER_REGION_AT,
       "the starter must begin at the entry jump's target")
ASSERT(. <= DOS_PREFIX_SIZE + DOS_IMAGE_FIRST_RECORD_AT,
       "the starter does not fit the viewer region (image offsets 02BFh..0FD1h)")
