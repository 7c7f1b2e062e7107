#!/bin/sh
# Writes the fuzz targets' seed inputs into fuzz/corpus/<target>/: a few tiny
# card files, old files and names that start each target on its main paths.
# Usage: sh fuzz/make-corpus.sh
set -eu
LC_ALL=C
export LC_ALL
corpus=$(dirname "$0")/corpus

zeros() { head -c "$1" /dev/zero; }
byte() { printf "\\$(printf '%03o' "$1")"; }
# A 16-bit number, little-endian.
word() { byte $(($1 & 255)); byte $(($1 >> 8)); }

# One side of a card: the first line holds text, five empty lines, Marke 0.
side() {
    byte ${#1}
    printf '%s' "$1"
    zeros $((60 - ${#1} + 5 * 61 + 1))
}
# A card: number, front, back; not turned.
card() { side "$2"; side "$3"; word "$1"; zeros 2; }
# A card file of a header card and the cards numbered as given.
cards() {
    card 0 "Kopf" "Karte"
    for number in "$@"; do card "$number" "vorn $number" "hinten $number"; done
}

# An old record: front and back first lines in code page 437, ten empty lines.
old_line() {
    text=$(printf "$1")
    byte ${#text}
    printf '%s' "$text"
    zeros $((26 - ${#text}))
}
old_record() { old_line "$1"; zeros $((5 * 27)); old_line "$2"; zeros $((5 * 27)); }

write() { mkdir -p "$corpus/$1"; cat > "$corpus/$1/$2"; }

cards 1 2 3 | write fuzz_turner well-numbered
cards 0 0 | write fuzz_turner unnumbered
cards 3 1 2 | write fuzz_turner out-of-order
{ cards 1; zeros 100; } | write fuzz_turner trailing-piece
printf 'kurz' | write fuzz_turner shorter-than-a-card

{ word 2; cards 1 2 3; } | write fuzz_divider at-2
{ word 0; cards 1 2; } | write fuzz_divider at-0
{ word 3; cards 1 2; } | write fuzz_divider past-the-end
{ word 1; printf 'kurz'; } | write fuzz_divider shorter-than-a-card

# The joiner reads a step's kind and a new file's length from the end of
# its input, the file's bytes from the front.
# Steps: a file of 2 records, one of 3, the joined file into itself, a new
# start, the first joined file as a first file again.
{ cards 1; cards 1 2; byte 2; byte 1; byte 3; byte 2; byte 0xA6; byte 8; byte 0; byte 0xC4; byte 5; byte 0; } \
    | write fuzz_joiner two-files-then-itself
# Steps: 800 bytes (one card and a trailing piece), then 10 bytes.
{ cards; zeros 62; printf 'zehn bytes'; byte 10; byte 0; byte 0; byte 0x20; byte 3; byte 0; } \
    | write fuzz_joiner trailing-piece-and-short

{ old_record 'K\204se' 'cheese'; old_record 'Stra\341e' 'street'; } | write fuzz_upgrader umlauts
old_record '\260\261\262\333' '\373\374\375\376\377' | write fuzz_upgrader dos-signs
{ old_record 'a' 'b'; printf 'rest'; } | write fuzz_upgrader trailing-piece
{ byte 255; zeros 323; } | write fuzz_upgrader long-length-byte

printf 'ENGLISCH.V0' | write fuzz_names old-file
printf 'daten/v-liste' | write fuzz_names user-list
printf 'X.vkx' | write fuzz_names turned-file
printf 'X.vs1' | write fuzz_names divided-file
printf 'w\303\266rter.neu.vk' | write fuzz_names utf-8
printf ' -65537' | write fuzz_names number

# The CSV import reads its first byte as the size of the pieces it is read in
# (its value modulo 64, plus 1) and the character set (its value / 64: the
# table's own, UTF-8, Windows-1252, the table's own).
printf '\007Nummer,Vorderseite,R\303\274ckseite,Gedreht,Marke vorn,Marke hinten\r\n1,"Er sagt ""ja"", na\n\nK\303\244se;",yes,0,0,0\r\n2,"a\342\220\215b\342\220\212c", x ,1,2,200\r\n' \
    | write fuzz_csv_import exported
printf '\001\357\273\277R\303\274ckseite,Vorderseite\nhouse,Haus\n"a\r\nb\rc",\n' | write fuzz_csv_import from-elsewhere
printf '\003Vorderseite,R\303\274ckseite,Gedreht\r\na,b,0\r\n2' | write fuzz_csv_import cut-short
printf '\040Vorderseite,R\303\274ckseite\na,"b\n' | write fuzz_csv_import open-quote
# For spreadsheets: a byte order mark and semicolons; as Excel saves it on a
# German Windows: semicolons and Windows-1252, found and named; neither.
printf '\002\357\273\277Nummer;Vorderseite;R\303\274ckseite;Gedreht;Marke vorn;Marke hinten\r\n1;"K\303\244se; Brot";"a,b\nc";1;0;0\r\n' \
    | write fuzz_csv_import spreadsheet
printf '\005"Vorderseite";"R\374ckseite";"Gedreht"\r\n"K\344se\nStra\337e";cheese;1\r\n\200\201;"\342\220\212";0\r\n' \
    | write fuzz_csv_import windows-1252
printf '\205Vorderseite;R\374ckseite\r\nK\344se;cheese\r\n' | write fuzz_csv_import windows-1252-named
printf '\102Vorderseite;R\374ckseite\r\nK\344se;cheese\r\n' | write fuzz_csv_import windows-1252-as-utf-8
printf '\003Vorderseite;R\201ckseite\r\na;b\r\n' | write fuzz_csv_import code-page-850
printf '\004\377\376V\000;\000R\000\374\000\r\000\n\000' | write fuzz_csv_import utf-16

# Lines: a length byte, then its bytes; then Marke; the turn flag after both sides.
printf '\005K\344se\000\003\r\n\033\000\000\000\007\000\002\200\201\000\000\000\000\000\001' \
    | write fuzz_windows_1252 control-and-high-bytes
printf '\004 "," \002\r\n\001\n\000\000\000\377\006\000\000\000\000\000\000\000' | write fuzz_windows_1252 quotes-and-breaks

# The editor: the number of records less one and whether they are
# well-formed (not 0 mod 4), a seed a record, whether a rest follows (0 mod
# 8); then edits, each an operation (mod 10: 0, 1 typing, 2 end of typing,
# 3 insert, 4 remove, 5 move, 6 undo, 7 redo, 8 replace, 9 save) and its
# bytes.
printf '\004\001\020\040\060\100\120\001\000\001\000\004\003\010\011\002\003\002\001\011\004\002\001\002\005\002\002\003\001\006\006\007\011' \
    | write fuzz_editor edits-and-saves
printf '\002\000\377\376\375\000\005\002\001\002\000\007\003\001\000\006\011\010\002\001\003\011' | write fuzz_editor odd-numbers-and-rest
