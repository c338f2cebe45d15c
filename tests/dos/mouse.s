# MOUSE.COM TICKS: a mouse driver for the DOSBox tests, resident on int 33h, that
# plays one left press held TICKS timer ticks (55 ms each), so that the DOS
# viewer's click wait runs on the BIOS clock as it does on a real PC. Its keys go
# into the BIOS keyboard buffer: "2" and Enter at the driver's reset (page 2), and
# ESC once the press has been reported and the viewer asks again, when the driver
# also gives int 33h back to the driver it replaced. The right button is never
# pressed, and the mouse never moves.
	.code16
	.text
	.globl _start
_start:
	movw $0x81, %si		# the command tail: TICKS in decimal
	xorw %bx, %bx
1:	lodsb
	cmpb $' ', %al
	je 1b
2:	subb $'0', %al
	jb 3f
	cmpb $9, %al
	ja 3f
	cbw
	xchgw %ax, %bx
	movw $10, %cx
	mulw %cx
	addw %ax, %bx
	lodsb
	jmp 2b
3:	movw %bx, hold_ticks
	movw $0x3533, %ax	# the driver replaced: ES:BX
	int $0x21
	movw %bx, old_vector
	movw %es, old_vector + 2
	movw $0x2533, %ax
	movw $handler, %dx
	int $0x21
	movw $((resident_end - _start + 0x100 + 15) / 16), %dx
	movw $0x3100, %ax	# stay resident
	int $0x21

# Int 33h: functions 00h, 03h, 05h and 0Bh; DS is the caller's.
handler:
	cmpw $0x0000, %ax
	je reset
	cmpw $0x0003, %ax
	je status
	cmpw $0x0005, %ax
	je press
	cmpw $0x000B, %ax
	je motion
	iret
reset:
	pushw %cx
	movw $0x0332, %cx	# "2"
	call stuff
	movw $0x1C0D, %cx	# Enter
	call stuff
	popw %cx
	movw $0xFFFF, %ax	# installed, two buttons
	movw $2, %bx
	iret
motion:
	xorw %cx, %cx
	xorw %dx, %dx
	iret
status:
	call buttons
	movw %ax, %bx
	xorw %cx, %cx
	xorw %dx, %dx
	iret
press:
	testw %bx, %bx
	jnz 2f
	cmpb $0, %cs:state
	jne 1f
	movb $1, %cs:state	# the one press, now
	call ticks
	movw %ax, %cs:pressed_at
	movw $1, %ax		# the left down, one press
	movw $1, %bx
	iret
1:	cmpb $1, %cs:state
	jne 2f
	movb $2, %cs:state
	pushw %cx
	movw $0x011B, %cx	# ESC
	call stuff
	popw %cx
	call unhook
2:	call buttons
	xorw %bx, %bx		# no press since the last query
	iret

# AX: the buttons down, the left while its press lasts. Clobbers nothing else.
buttons:
	xorw %ax, %ax
	cmpb $0, %cs:state
	je 1f
	call ticks
	subw %cs:pressed_at, %ax
	cmpw %cs:hold_ticks, %ax
	movw $0, %ax
	jae 1f
	movw $1, %ax
1:	ret

# AX: the low word of the BIOS tick count.
ticks:
	pushw %ds
	movw $0x0040, %ax
	movw %ax, %ds
	movw 0x006C, %ax
	popw %ds
	ret

# CX (scan code, character) into the BIOS keyboard buffer.
stuff:
	pushw %ax
	movb $0x05, %ah
	int $0x16
	popw %ax
	ret

# Int 33h back to the replaced driver, so that later programs meet that one.
unhook:
	pushw %ds
	pushw %ax
	xorw %ax, %ax
	movw %ax, %ds
	cli
	movw %cs:old_vector, %ax
	movw %ax, 0x33 * 4
	movw %cs:old_vector + 2, %ax
	movw %ax, 0x33 * 4 + 2
	sti
	popw %ax
	popw %ds
	ret

state:		.byte 0		# 0 before the press, 1 reported, 2 ESC given
pressed_at:	.word 0
hold_ticks:	.word 0
old_vector:	.word 0, 0
resident_end:

	.section .note.GNU-stack, "", @progbits
