/* The DOS viewer as a flat binary loaded at offset 0 of its own segment:
   start-up code first, then code, read-only data and data; the bss follows in
   memory only, and the stack sits at the top of the segment. Preprocessed, for
   the layout of image/dos_layout.h. */
#include "image/dos_layout.h"
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

__stack_top = 0xFFFC;
/* Below this the bss must end, so that the stack keeps 16 KB. */
__bss_limit = DOS_MAX_VIEWER_SIZE;

SECTIONS
{
  . = 0;
  .text : { KEEP(*(.start)) *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  /* A static constructor would need start-up code that this program does not have. */
  .init_array : { KEEP(*(.init_array .init_array.* .ctors .ctors.*)) }
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    __bss_end = .;
  }
  /DISCARD/ : { *(.eh_frame .eh_frame_hdr .comment .note .note.*) }
  /* Empty sections of dynamic linking, which a flat binary has none of. */
  /DISCARD/ : { *(.got .got.* .igot.* .plt .iplt .rel.*) }
}

ASSERT(SIZEOF(.init_array) == 0, "the DOS viewer has a static constructor: keep its objects local or constexpr")
ASSERT(ADDR(.text) == 0 && _start == 0, "the start-up code must come first")
ASSERT(__bss_end <= __bss_limit, "the DOS viewer leaves too little room for its stack")
