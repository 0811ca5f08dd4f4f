# A 32-bit Linux program that exits 42 when it runs and the system under it maps memory the
# way Wine needs: Wine reserves fixed address ranges with MAP_FIXED_NOREPLACE, which must give
# exactly the address asked for and must refuse (EEXIST) to map over what is there.
# An emulator that ignores the flag (qemu 7.2 does) makes this exit 1.
# Built with: as --32 i386-probe.s -o probe.o && ld -m elf_i386 probe.o -o probe
        .equ SYS_exit, 1
        .equ SYS_mmap2, 192
        .equ PROT_READ_WRITE, 3
        .equ MAP_PRIVATE_ANONYMOUS_FIXED_NOREPLACE, 0x02 | 0x20 | 0x100000
        .equ EEXIST, 17
        .equ ADDRESS, 0x7ffe0000          # where Wine puts the shared user data

        .globl _start
_start:
        movl $SYS_mmap2, %eax
        movl $ADDRESS, %ebx
        movl $4096, %ecx
        movl $PROT_READ_WRITE, %edx
        movl $MAP_PRIVATE_ANONYMOUS_FIXED_NOREPLACE, %esi
        movl $-1, %edi                    # no file
        xorl %ebp, %ebp
        int $0x80
        cmpl $ADDRESS, %eax
        jne fail
        movl $SYS_mmap2, %eax             # the same range again: it is taken now
        int $0x80
        cmpl $-EEXIST, %eax
        jne fail
        movl $42, %ebx
        jmp exit
fail:
        movl $1, %ebx
exit:
        movl $SYS_exit, %eax
        int $0x80
