; A stand-in for the emulator program, for tests that run it inside DOSBox.
; A .COM image (nasm -f bin, no MZ header) that uses DOS int 21h only.
;
; It writes C:\FAKEPAC.LOG, lines ending in CR LF:
;   TAIL <command tail>       the bytes after the length byte at PSP 0x80,
;                             without the closing CR
;   INI OK|FAIL               C:\PACIFIST.INI copied byte for byte to C:\INICOPY.TXT
;   OPEN <path> OK|FAIL       per INI line starting "Tos = " or "Image = ":
;                             the rest of the line, trailing spaces cut, opened
;                             for reading
;   MOUNT <path> OK|FAIL      per INI line starting "Mount=": <path>\FAKEPAC.TMP
;                             created, holding "x"
;   END
; Without a PACIFIST.INI the log is TAIL, INI FAIL, END. An empty path fails
; without a try. It also writes C:\FAKEPAC.MEM: "XMS <KB>" with the free
; extended memory its XMS driver reports (total, in KB), or "XMS NONE".
; It exits with errorlevel EXITCODE (0 unless defined), or 1 when the log
; cannot be created; with an EXITCODE other than 0 it first prints
; "Not enough memory", as an emulator that cannot start does.
; Built with -DHANG, it writes and closes its log, then never ends.
; Built with -DWRITEA, it "saves a game" onto drive A: for the first "Image = "
; line it logs WRITE <path> OK|FAIL instead of OPEN, after writing SAVED_TEXT
; at byte SAVE_AT of that file, opened for reading and writing.

        cpu     8086
        org     0x100

%ifndef EXITCODE
%define EXITCODE 0
%endif

CHUNK   equ     512             ; bytes read from the INI at a time
LINEMAX equ     1024            ; longer lines are cut (INI lines are ~270)

start:
        cld
        ; Keep the command tail before anything can touch the PSP.
        xor     cx, cx
        mov     cl, [0x80]
        cmp     cl, 127
        jbe     .len_ok
        mov     cl, 127
.len_ok:
        mov     [tail_len], cx
        mov     si, 0x81
        mov     di, tail
        rep     movsb

        mov     dx, log_name
        call    create
        jnc     .log_ok
        mov     ax, 0x4C01
        int     0x21
.log_ok:
        mov     [log_h], ax

        mov     si, s_tail
        call    log_str
        mov     dx, tail
        mov     cx, [tail_len]
        call    log_bytes
        call    log_crlf

        call    write_mem
        call    copy_ini
        mov     si, s_ini
        call    log_str
        call    log_result

        cmp     word [ini_h], -1
        je      .end
        call    scan_ini
        mov     bx, [ini_h]
        mov     ah, 0x3E
        int     0x21

.end:
        mov     si, s_end
        call    log_str
        call    log_crlf
        mov     bx, [log_h]
        mov     ah, 0x3E
        int     0x21

%ifdef HANG
.hang:
        sti
        hlt
        jmp     .hang
%endif
%if EXITCODE != 0
        mov     dx, s_nomem
        mov     ah, 0x09
        int     0x21
%endif
        mov     ax, 0x4C00 | EXITCODE
        int     0x21

; Writes C:\FAKEPAC.MEM with the XMS driver's free memory. Goes through the
; log's output routines with the log handle swapped for a moment.
write_mem:
        mov     dx, mem_name
        call    create
        jc      .ret
        push    word [log_h]
        mov     [log_h], ax
        mov     si, s_xms
        call    log_str
        push    es
        mov     ax, 0x4300
        int     0x2F
        cmp     al, 0x80
        jne     .none
        mov     ax, 0x4310
        int     0x2F
        mov     [xms_entry], bx
        mov     [xms_entry + 2], es
        mov     ah, 0x08
        call    far [xms_entry]
        pop     es
        mov     ax, dx
        call    log_decimal
        jmp     .close
.none:
        pop     es
        mov     si, s_none
        call    log_str
.close:
        call    log_crlf
        mov     bx, [log_h]
        mov     ah, 0x3E
        int     0x21
        pop     word [log_h]
.ret:
        ret

; AX in decimal digits.
log_decimal:
        mov     di, num + 6
        mov     bx, 10
        xor     cx, cx
.next:
        xor     dx, dx
        div     bx
        add     dl, '0'
        dec     di
        mov     [di], dl
        inc     cx
        or      ax, ax
        jnz     .next
        mov     dx, di
        jmp     log_bytes

; Creates (or truncates) the file named at DS:DX. AX = handle, CF on failure.
create:
        mov     ah, 0x3C
        xor     cx, cx
        int     0x21
        ret

; Copies PACIFIST.INI to INICOPY.TXT. Leaves the INI open in [ini_h] (-1 when
; it could not be opened) and [ok] = 1 when every step worked.
copy_ini:
        mov     byte [ok], 0
        mov     word [ini_h], -1
        mov     dx, ini_name
        mov     ax, 0x3D00
        int     0x21
        jc      .ret
        mov     [ini_h], ax
        mov     dx, copy_name
        call    create
        jc      .ret
        mov     [copy_h], ax
        mov     byte [ok], 1
.loop:
        mov     bx, [ini_h]
        mov     cx, CHUNK
        mov     dx, chunk
        mov     ah, 0x3F
        int     0x21
        jc      .failed
        or      ax, ax
        jz      .close
        mov     cx, ax
        mov     bx, [copy_h]
        mov     ah, 0x40
        int     0x21
        jc      .failed
        cmp     ax, cx
        je      .loop
.failed:
        mov     byte [ok], 0
.close:
        mov     bx, [copy_h]
        mov     ah, 0x3E
        int     0x21
        jnc     .ret
        mov     byte [ok], 0
.ret:
        ret

; Reads the INI again from its start, line by line (CR or LF ends a line).
scan_ini:
        mov     bx, [ini_h]
        mov     ax, 0x4200
        xor     cx, cx
        xor     dx, dx
        int     0x21
        mov     word [line_len], 0
.read:
        mov     bx, [ini_h]
        mov     cx, CHUNK
        mov     dx, chunk
        mov     ah, 0x3F
        int     0x21
        jc      .last
        or      ax, ax
        jz      .last
        mov     cx, ax
        mov     si, chunk
.byte:
        lodsb
        cmp     al, 13
        je      .eol
        cmp     al, 10
        je      .eol
        mov     di, [line_len]
        cmp     di, LINEMAX
        jae     .next
        mov     [line + di], al
        inc     word [line_len]
        jmp     .next
.eol:
        push    cx
        push    si
        call    do_line
        pop     si
        pop     cx
        mov     word [line_len], 0
.next:
        loop    .byte
        jmp     .read
.last:
        call    do_line
        ret

; Acts on the line in [line] / [line_len] when it starts with one of the keys.
do_line:
        mov     si, k_tos
        mov     cx, k_tos_len
        call    starts_with
        jnc     .open
        mov     si, k_image
        mov     cx, k_image_len
        call    starts_with
%ifdef WRITEA
        jnc     .image
%else
        jnc     .open
%endif
        mov     si, k_mount
        mov     cx, k_mount_len
        call    starts_with
        jnc     .mount
        ret
.open:
        call    take_path
        mov     si, s_open
        call    log_str
        call    log_path
        mov     byte [ok], 0
        cmp     word [path_len], 0
        je      .open_done
        mov     dx, path
        mov     ax, 0x3D00
        int     0x21
        jc      .open_done
        mov     bx, ax
        mov     ah, 0x3E
        int     0x21
        mov     byte [ok], 1
.open_done:
        call    log_result
        ret
%ifdef WRITEA
.image:
        cmp     byte [image_seen], 0
        jne     .open
        mov     byte [image_seen], 1
        call    take_path
        mov     si, s_write
        call    log_str
        call    log_path
        call    save_disk
        call    log_result
        ret
%endif
.mount:
        call    take_path
        mov     si, s_mount
        call    log_str
        call    log_path
        call    make_tmp
        call    log_result
        ret

; CF clear when the line starts with the CX bytes at SI; then CX = their count.
starts_with:
        cmp     [line_len], cx
        jb      .no
        mov     di, line
        push    cx
        repe    cmpsb
        pop     cx
        jne     .no
        clc
        ret
.no:
        stc
        ret

; Copies the line after its first CX bytes to [path], trailing spaces cut,
; NUL-terminated; [path_len] = its length.
take_path:
        mov     si, line
        add     si, cx
        mov     ax, [line_len]
        sub     ax, cx
.trim:
        or      ax, ax
        jz      .copy
        mov     bx, si
        add     bx, ax
        cmp     byte [bx - 1], ' '
        jne     .copy
        dec     ax
        jmp     .trim
.copy:
        mov     [path_len], ax
        mov     cx, ax
        mov     di, path
        rep     movsb
        mov     byte [di], 0
        ret

; Creates <path>\FAKEPAC.TMP holding "x"; [ok] = 1 when it worked.
make_tmp:
        mov     byte [ok], 0
        mov     cx, [path_len]
        jcxz    .ret
        mov     di, path
        add     di, cx
        mov     al, [di - 1]
        cmp     al, '\'
        je      .name
        cmp     al, '/'
        je      .name
        mov     byte [di], '\'
        inc     di
.name:
        mov     si, tmp_name
        mov     cx, tmp_name_len + 1
        rep     movsb
        mov     dx, path
        call    create
        jc      .ret
        mov     bx, ax
        mov     dx, s_x
        mov     cx, 1
        mov     ah, 0x40
        int     0x21
        jc      .close
        cmp     ax, 1
        jne     .close
        mov     byte [ok], 1
.close:
        mov     ah, 0x3E
        int     0x21
.ret:
        ret

%ifdef WRITEA
SAVE_AT equ     10240

; Writes s_saved at SAVE_AT of the file named in [path]; [ok] = 1 when it worked.
save_disk:
        mov     byte [ok], 0
        cmp     word [path_len], 0
        je      .ret
        mov     dx, path
        mov     ax, 0x3D02
        int     0x21
        jc      .ret
        mov     bx, ax
        mov     ax, 0x4200
        xor     cx, cx
        mov     dx, SAVE_AT
        int     0x21
        jc      .close
        mov     dx, s_saved
        mov     cx, s_saved_len
        mov     ah, 0x40
        int     0x21
        jc      .close
        cmp     ax, s_saved_len
        jne     .close
        mov     byte [ok], 1
.close:
        mov     ah, 0x3E
        int     0x21
.ret:
        ret
%endif

; Log output. Each writes to [log_h]; a failed write is not reported anywhere.
log_bytes:                      ; DX = bytes, CX = count
        jcxz    .ret            ; a write of 0 bytes would truncate the file
        mov     bx, [log_h]
        mov     ah, 0x40
        int     0x21
.ret:
        ret

log_str:                        ; SI = NUL-terminated text
        mov     dx, si
        xor     cx, cx
.len:
        lodsb
        or      al, al
        jz      .write
        inc     cx
        jmp     .len
.write:
        jmp     log_bytes

log_path:                       ; the path in [path], [path_len]
        mov     dx, path
        mov     cx, [path_len]
        jmp     log_bytes

log_result:                     ; " OK" or " FAIL" from [ok], then CR LF
        mov     si, s_ok
        cmp     byte [ok], 0
        jne     .write
        mov     si, s_fail
.write:
        call    log_str
log_crlf:
        mov     dx, s_crlf
        mov     cx, 2
        jmp     log_bytes

log_name        db      'C:\FAKEPAC.LOG', 0
mem_name        db      'C:\FAKEPAC.MEM', 0
s_xms           db      'XMS ', 0
s_none          db      'NONE', 0
s_nomem         db      'Not enough memory', 13, 10, '$'
ini_name        db      'C:\PACIFIST.INI', 0
copy_name       db      'C:\INICOPY.TXT', 0
tmp_name        db      'FAKEPAC.TMP'
tmp_name_len    equ     $ - tmp_name
                db      0
k_tos           db      'Tos = '
k_tos_len       equ     $ - k_tos
k_image         db      'Image = '
k_image_len     equ     $ - k_image
k_mount         db      'Mount='
k_mount_len     equ     $ - k_mount
s_tail          db      'TAIL ', 0
s_ini           db      'INI', 0
s_open          db      'OPEN ', 0
s_mount         db      'MOUNT ', 0
s_end           db      'END', 0
s_ok            db      ' OK', 0
s_fail          db      ' FAIL', 0
s_crlf          db      13, 10
s_x             db      'x'
%ifdef WRITEA
s_write         db      'WRITE ', 0
s_saved         db      'FAKEPAC SAVED THE GAME'
s_saved_len     equ     $ - s_saved
%endif

        section .bss
xms_entry       resw    2
num             resb    6
tail_len        resw    1
log_h           resw    1
ini_h           resw    1
copy_h          resw    1
line_len        resw    1
path_len        resw    1
ok              resb    1
%ifdef WRITEA
image_seen      resb    1
%endif
tail            resb    128
chunk           resb    CHUNK
line            resb    LINEMAX
path            resb    LINEMAX + 16
