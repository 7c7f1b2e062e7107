#!/bin/sh
# Writes two small files in the old DOS format for trying the tools:
# ENGLISCH.V0, an old vocabulary file, and V-LISTE, an old user list.
# Usage: sh make-examples.sh [folder]   (default: the folder of this script)
#
# An old file is a row of 324-byte records, one per card, the first being the
# header card. A record holds six lines of the front and six of the back, each
# a length byte and up to 26 characters in code page 437, zeros behind them.
set -eu
# Every character is one byte, so that ${#text} counts bytes.
LC_ALL=C
export LC_ALL

folder=${1:-$(dirname "$0")}

# The German letters in code page 437, as printf escapes.
ae='\204' oe='\224' ue='\201' Ae='\216' Oe='\231' Ue='\232' ss='\341'

# One line: its length byte, its characters, zeros up to 27 bytes in all.
# The text comes with printf escapes and holds no "%".
line() {
    text=$(printf "$1")
    length=${#text}
    if [ "$length" -gt 26 ]; then
        echo "make-examples.sh: line longer than 26 characters: $1" >&2
        exit 1
    fi
    printf "\\$(printf '%03o' "$length")"
    printf '%s' "$text"
    while [ "$length" -lt 26 ]; do
        printf '\000'
        length=$((length + 1))
    done
}

# Four empty lines: 108 zero bytes.
four_empty_lines() {
    i=0
    while [ "$i" -lt 108 ]; do
        printf '\000'
        i=$((i + 1))
    done
}

# One record: two lines of the front, two of the back, the other lines empty.
card() {
    line "$1"; line "$2"; four_empty_lines
    line "$3"; line "$4"; four_empty_lines
}

{
    card 'Deutsch' '' 'Englisch' ''
    card "K${ae}se" 'der' 'cheese' ''
    card "Br${oe}tchen" 'das, -' 'bread roll' ''
    card "T${ue}r" 'die, -en' 'door' ''
    card "Stra${ss}e" 'die, -n' 'street' ''
    card "${Ae}pfel" 'die (Plural)' 'apples' ''
    card "${Ue}bung" 'die, -en' 'exercise' ''
    card "${Oe}l" 'das' 'oil' ''
    card "gr${oe}${ss}er" '' 'bigger' 'larger'
    card "s${ue}${ss}" '' 'sweet' ''
    card "Fu${ss}ball" 'der' 'football' 'soccer (US)'
} >"$folder/ENGLISCH.V0"

{
    card "Eigene W${oe}rter" '' 'own words' ''
    card "sch${oe}n" '' 'beautiful' 'lovely'
    card "M${ae}dchen" 'das, -' 'girl' ''
    card "gr${ue}${ss}en" '' 'to greet' ''
} >"$folder/V-LISTE"
