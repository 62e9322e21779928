#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The speaker's real output through SDL's disk audio driver: the bulletin
# board's chime "MB ML O3 L16 C C#" is middle C then C sharp, 125 ms each at
# tempo 120, within 1%; a background tune does not hold up the keys; a
# foreground quarter note (500 ms, still legato from the chime) holds its
# caller until it ends.
. "$(dirname "$0")/lib.sh"

audio="$E2E_DIR/audio.raw"
start 80 25 "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio $PROBE --printer=none"
wait_for "PROBE READY"
keys t
keys x
wait_for "KEY 120 STATUS" 1
sleep 0.6
started=$(date +%s%N)
keys f
wait_for "TUNE OVER" 5
waited_ms=$((($(date +%s%N) - started) / 1000000))
[ "$waited_ms" -ge 480 ] || fail "the foreground tune returned after ${waited_ms} ms"
keys q
expect_restored
[ -s "$audio" ] || fail "no audio was written"

notes=$("$TONE_PROBE" "$audio" 48000)
echo "$notes"
awk '
    function near(got, want) { return got >= want * 0.99 && got <= want * 1.01 }
    $1 == "NOTE" { n++; f[n] = $2; len[n] = $3 }
    END {
        if (n != 3) { print "FAIL: " n " notes, not 3"; exit 1 }
        if (!near(f[1], 261.63) || !near(len[1], 125)) { print "FAIL: first note " f[1] " Hz " len[1] " ms"; exit 1 }
        if (!near(f[2], 277.18) || !near(len[2], 125)) { print "FAIL: second note " f[2] " Hz " len[2] " ms"; exit 1 }
        if (!near(f[3], 261.63) || !near(len[3], 500)) { print "FAIL: third note " f[3] " Hz " len[3] " ms"; exit 1 }
    }' <<<"$notes" || exit 1

# The real binary: DRILLS plays the chime as its bulletin board comes up, while
# the audio device may still be opening; it sounds whole all the same.
"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
audio="$E2E_DIR/drills.raw"
start 80 25 "cd class && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio $CLAVITOR drills --printer=none"
wait_for "W    Word Zinger"
sleep 0.5
keys q
wait_for "Y/N?"
sleep 0.2
keys y
expect_restored
notes=$("$TONE_PROBE" "$audio" 48000)
echo "$notes"
awk '
    function near(got, want) { return got >= want * 0.99 && got <= want * 1.01 }
    $1 == "NOTE" { n++; f[n] = $2; len[n] = $3 }
    END {
        if (n < 2) { print "FAIL: " n " notes"; exit 1 }
        if (!near(f[1], 261.63) || !near(len[1], 125)) { print "FAIL: first note " f[1] " Hz " len[1] " ms"; exit 1 }
        if (!near(f[2], 277.18) || !near(len[2], 125)) { print "FAIL: second note " f[2] " Hz " len[2] " ms"; exit 1 }
    }' <<<"$notes" || exit 1
echo PASS
