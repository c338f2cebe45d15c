# The starter: the code in the viewer region of a document image (image offset
# 02BFh, segment offset 03BFh, behind the entry jump). It makes sure the PC can
# run the viewer, reads the viewer from behind the image in its own program file
# into the segment behind the document's 64 KB, checks it, and jumps to it with
# FS holding the document's segment. Each failure prints one line and ends with
# exit code 2. The file's layout and the viewer's trailer: image/dos_layout.h.
#include "image/dos_layout.h"

# Entered by the entry jump with CS = DS = ES = SS = the prefix's segment, as DOS
# starts a program whose MZ header gives CS = FFF0h.
	.code16
	.arch i8086		# until the processor check has passed
	.text
	.globl starter
starter:
	cld
	call check_processor
	movw $no_386, %dx
	jc fail_early

	movb $0x30, %ah		# DOS version: AL = major (0 on DOS 1)
	int $0x21
	cmpb $3, %al
	jae dos_ok
	movw $old_dos, %dx
	cmpb $2, %al
	jae fail
fail_early:			# DOS 1 has no exit codes; int 20h needs CS = the prefix, as here
	movb $0x09, %ah
	int $0x21
	int $0x20

dos_ok:
	# The document's segment and the viewer's 64 KB behind it must be ours.
	movw %cs, %ax
	addw $DOS_PROGRAM_PARAGRAPHS, %ax
	movw $no_memory, %dx
	jc fail
	cmpw %ax, 0x0002	# the prefix holds the segment behind our memory
	jb fail

	call open_own_file
	movw $unreadable, %dx
	jc fail
	movw %ax, %bx		# the handle stays in BX

	# The trailer: the last 16 bytes.
	movw $0x4202, %ax
	movw $-1, %cx
	movw $-trailer_size, %dx
	int $0x21
	jc fail_unreadable	# a file shorter than the trailer fails here too
	movw %ax, viewer_end
	movw %dx, viewer_end + 2
	movw $trailer_size, %cx
	movw $trailer, %dx
	call read_exactly
	jc fail_damaged
	movw $trailer + DOS_TRAILER_MARK_AT, %si
	movw $magic, %di
	movw $magic_size, %cx
	repe cmpsb
	jne fail_damaged
	movw trailer, %cx
	testw %cx, %cx
	jz fail_damaged
	cmpw $viewer_limit, %cx
	ja fail_damaged

	# The viewer's bytes lie right in front of the trailer.
	movw viewer_end, %dx
	movw viewer_end + 2, %ax
	subw %cx, %dx
	sbbw $0, %ax
	jc fail_damaged
	# In front of them, the header and the image, which must leave the stack room.
	movw $too_large, %di
	testw %ax, %ax
	jnz fail_di
	cmpw $header_size + max_image, %dx
	ja fail_di
	movw %cx, %si		# the size
	movw %ax, %cx
	movw $0x4200, %ax
	int $0x21
	jc fail_unreadable
	movw %si, %cx
	xorw %dx, %dx
	pushw %ds
	movw %cs, %ax
	addw $DOS_VIEWER_SEGMENT_PARAGRAPHS, %ax
	movw %ax, %ds		# read to the viewer's segment, offset 0
	call read_exactly
	popw %ds
	jc fail_damaged
	pushw %si		# the viewer's size, for its sums
	call check_records_loaded
	popw %si
	movw $document_damaged, %dx
	jc fail
	movb $0x3E, %ah
	int $0x21

	call viewer_sums
	cmpw trailer + 2, %ax
	jne fail_damaged
	cmpw trailer + 4, %dx
	jne fail_damaged

	.arch i386
	movw %cs, %ax
	movw %ax, %fs
	addw $DOS_VIEWER_SEGMENT_PARAGRAPHS, %ax
	pushw %ax
	pushw $0
	lret
	.arch i8086

fail_di:
	movw %di, %dx
	jmp fail
fail_unreadable:
	movw $unreadable, %dx
	jmp fail
fail_damaged:
	movw $damaged, %dx
fail:				# DX: the message
	movb $0x09, %ah
	int $0x21
	movw $0x4C02, %ax
	int $0x21

# Carry set unless the processor is a 386 or later. FLAGS bits 12..15 are always
# set on an 8086 and always clear in real mode on a 286.
# In: nothing. Out: CF. Clobbers AX; the other flags are given back as they were.
check_processor:
	pushf			# the flags as they were, given back at the end
	pushf
	popw %ax
	andw $0x0FFF, %ax
	pushw %ax
	popf
	pushf
	popw %ax
	andw $0xF000, %ax
	cmpw $0xF000, %ax
	je 1f
	orw $0x7000, %ax
	pushw %ax
	popf
	pushf
	popw %ax
	testw $0x7000, %ax
	jz 1f
	popf
	clc
	ret
1:	popf
	stc
	ret

# Carry set unless DOS loaded every record of the image: the image bytes the MZ
# header gives (pages of 512 bytes, the last one holding its count, 0 for a whole
# page, less the header) must reach the end of the last record. A failed read of
# the header, and records running beyond what a segment holds, set carry too.
# In: BX the handle, DS = ES = the prefix's segment, the image at DS:0100h.
# Out: CF. Clobbers EAX, ECX, EDX, ESI; the file is left at offset 6.
	.arch i386
check_records_loaded:
	movw $0x4200, %ax
	xorw %cx, %cx
	xorw %dx, %dx
	int $0x21
	jc 9f
	movw $mz_header_size, %cx
	movw $mz_header, %dx
	call read_exactly
	jc 9f
	movzwl DOS_PREFIX_SIZE + DOS_IMAGE_LINE_COUNT_AT, %ecx
	movl $DOS_IMAGE_FIRST_RECORD_AT, %esi
1:	jecxz 2f
	cmpl $max_image, %esi
	jae 9f
	movzbl DOS_PREFIX_SIZE(%esi), %eax	# a record: its length byte, then its text
	leal 1(%esi,%eax), %esi
	decl %ecx
	jmp 1b
2:	movzwl mz_header + 4, %eax	# pages
	shll $9, %eax
	movzwl mz_header + 2, %edx	# bytes in the last page
	testl %eax, %eax
	jz 3f
	testl %edx, %edx
	jz 3f
	subl $512, %eax
	addl %edx, %eax
3:	subl $header_size, %eax
	cmpl %esi, %eax
	jl 9f
	clc
	ret
9:	stc
	ret
	.arch i8086

# Opens the program's own file for reading: DOS 3 puts its full name behind the
# environment's strings and a word count.
# In: DS = the prefix's segment. Out: AX the handle, CF on failure.
# Clobbers CX, DX, DI; ES is set back to DS.
open_own_file:
	pushw %ds
	movw 0x002C, %es	# the environment's segment
	xorw %di, %di
	xorb %al, %al
	movw $0x8000, %cx	# an environment holds at most 32 KB
1:	cmpb %es:(%di), %al	# an empty string ends the strings
	je 2f
	repne scasb
	jcxz 3f
	jmp 1b
2:	cmpw $1, %es:1(%di)	# the count of strings behind: the name is the first
	jb 3f
	addw $3, %di		# the terminator and the count word
	movw %di, %dx
	pushw %es
	popw %ds
	movw $0x3D00, %ax
	int $0x21
	popw %ds
	pushw %ds
	popw %es
	ret
3:	popw %ds
	pushw %ds
	popw %es
	stc
	ret

# Reads CX bytes from handle BX to DS:DX; carry set unless all of them came.
# Out: CF. Clobbers AX; BX, CX, DX and the segment registers stay.
read_exactly:
	pushw %cx
	movb $0x3F, %ah
	int $0x21
	popw %cx
	jc 1f
	cmpw %cx, %ax
	jne 1f
	clc
	ret
1:	stc
	ret

# The two sums over the viewer's bytes (see the trailer above).
# In: SI the viewer's size (1 or more), CS = the prefix's segment, the viewer at
# offset 0 of the segment 1000h above it. Out: AX the sum, DX the sum of the
# running sums. Clobbers BX, CX, SI; DS stays.
viewer_sums:
	movw %si, %cx
	pushw %ds
	movw %cs, %ax
	addw $DOS_VIEWER_SEGMENT_PARAGRAPHS, %ax
	movw %ax, %ds
	xorw %si, %si
	xorw %bx, %bx		# the sum of the bytes
	xorw %dx, %dx		# the sum of the running sums
	xorb %ah, %ah
1:	lodsb
	addw %ax, %bx
	addw %bx, %dx
	loop 1b
	popw %ds
	movw %bx, %ax
	ret

	.set trailer_size, DOS_TRAILER_SIZE
	.set magic_size, DOS_TRAILER_SIZE - DOS_TRAILER_MARK_AT
	.set viewer_limit, DOS_MAX_VIEWER_SIZE
	.set header_size, DOS_MZ_HEADER_SIZE
	.set max_image, DOS_MAX_SEGMENT_IMAGE
magic:		.ascii DOS_TRAILER_MARK
no_386:		.ascii "This document needs a 386 or later processor.\r\n$"
old_dos:	.ascii "This document needs DOS 3.0 or later.\r\n$"
no_memory:	.ascii "Not enough memory to show this document.\r\n$"
unreadable:	.ascii "Cannot read the viewer from this program's file.\r\n$"
damaged:	.ascii "The viewer in this program's file is damaged.\r\n$"
document_damaged: .ascii "The document in this program's file is damaged.\r\n$"
too_large:	.ascii "This document is too large to show under DOS.\r\n$"
viewer_end:	.word 0, 0
trailer:	.fill trailer_size, 1, 0
	.set mz_header_size, 6		# the signature, bytes in the last page, pages
mz_header:	.fill mz_header_size, 1, 0

	.section .note.GNU-stack, "", @progbits
