/* The starter at its place in the image: image offset 02BFh, which DOS puts at
   offset 03BFh of the document's segment. It must end before the first record. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(starter)

SECTIONS
{
  . = 0x3BF;
  .text : { *(.text) *(.data) *(.bss) }
  /* Empty sections of dynamic linking, which a flat binary has none of. */
  /DISCARD/ : { *(.note .note.*) *(.got .got.* .igot.* .plt .iplt .rel.*) }
}

ASSERT(starter == 0x3BF, "the starter must begin at the entry jump's target")
ASSERT(. <= 0x10D2, "the starter does not fit the viewer region (image offsets 02BFh..0FD1h)")
