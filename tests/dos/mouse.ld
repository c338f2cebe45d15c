/* MOUSE.COM: a flat .COM program, loaded at offset 100h of its segment. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
  . = 0x100;
  .text : { *(.text) *(.data) *(.bss) }
  /DISCARD/ : { *(.note .note.*) *(.got .got.* .igot.* .plt .iplt .rel.*) }
}

ASSERT(_start == 0x100, "a .COM program begins at 100h")
