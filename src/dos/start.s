# Start-up of the DOS viewer. The starter has read the viewer to offset 0 of a
# segment of its own and far-jumped here with FS holding the document's segment
# (the program prefix's). The viewer owns this whole 64 KB segment: code, data,
# bss and, at its top, the stack.
	.code16
	.section .start, "ax"
	.globl _start
_start:
	movw %cs, %ax
	movw %ax, %ds
	movw %ax, %es
	movw %ax, %ss		# interrupts wait one instruction: SS and SP change together
	movw $__stack_top, %sp
	cld
	# DOS does not clear memory: zero the bss.
	movw $__bss_start, %di
	movw $__bss_end, %cx
	subw %di, %cx
	xorb %al, %al
	rep stosb
	# The -m16 code addresses its stack through ESP and calls with 32-bit frames.
	movzwl %sp, %esp
	calll dos_main
	# dos_main ends the program itself; should it ever return, end with an error code.
	movw $0x4CFF, %ax
	int $0x21

	.section .note.GNU-stack, "", @progbits
