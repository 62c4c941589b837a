#!/usr/bin/env bash
# Synthesises one of the game's sound effects with sox and encodes it as MP3 with lame.
#
#   make_sound.sh <name> <output.mp3>
#
# <name> is the resource name as listed in sounds.txt ("audio/flip.mp3", "audio_btn_click.mp3").
# SOX and LAME name the programs (default: sox and lame from PATH).
#
# Every sound is mono, 44.1 kHz, levelled (peak at -3 dBFS, but its loudest 50 ms no louder than
# -14 dB RMS) and encoded at 96 kbit/s CBR with the LAME gapless header, so decoders that honour it
# (mpg123, and so SDL2_mixer) trim the encoder delay and padding. All but the loop get short fades
# at both ends. Noise is seeded (sox -R): a sound comes out byte for byte the same on every run.
set -euo pipefail

SOX=${SOX:-sox}
LAME=${LAME:-lame}

if [[ $# -ne 2 ]]; then
  echo "usage: $0 <name> <output.mp3>" >&2
  exit 2
fi
name=$1
out=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
w=$work

readonly RATE=44100
readonly PEAK_DB=-3
readonly LOUD_DB=-14
readonly BITRATE=96
# Every building block is made this much below full scale, so that the mixes never clip; the
# final normalisation brings the level back up.
readonly HEADROOM=0.2

# ---------------------------------------------------------------------------------------------
# Building blocks. Every block writes one mono .sox file (32-bit) in $w.

# sox with seeded noise and warnings shown. The envelopes pad a sound and trim it again, after
# which sox reports the end pad as not applied; that note is dropped.
sx() { "$SOX" -R -V2 "$@" 2> >(grep -v 'pads not applied' >&2); }

# Frequency in Hz of a note name ("C5", "F#4", "Bb3") or of a number given in Hz.
hz() {
  awk -v n="$1" 'BEGIN {
    if (n ~ /^[0-9.]+$/) { printf "%.3f", n; exit }
    s["C"]=0; s["D"]=2; s["E"]=4; s["F"]=5; s["G"]=7; s["A"]=9; s["B"]=11
    k = s[substr(n, 1, 1)]; r = substr(n, 2)
    if (substr(r, 1, 1) == "#") { k++; r = substr(r, 2) } else if (substr(r, 1, 1) == "b") { k--; r = substr(r, 2) }
    printf "%.3f", 440 * 2 ^ (((r + 1) * 12 + k - 69) / 12) }'
}

# calc EXPR: floating-point arithmetic.
calc() { awk "BEGIN { printf \"%.6f\", $* }"; }

# envelope TYPE ATTACK LEN DECAY: sox effects shaping a sound LEN seconds long: an attack of
# ATTACK seconds (fade TYPE), then an exponential fall of 100 dB per DECAY seconds, and a short
# release at the very end so that a cut-off tail never clicks.
envelope() {
  awk -v type="$1" -v a="$2" -v l="$3" -v d="$4" 'BEGIN {
    r = l * 0.2; if (r > 0.012) r = 0.012
    if (d > l) printf "pad 0 %s ", d - l
    printf "fade l 0 %s %s ", d, d
    if (d > l) printf "trim 0 %s ", l; else if (d < l) printf "pad 0 %s ", l - d
    printf "fade %s %s -0 %s\n", type, a, r }'
}

# tone OUT WAVE FREQ LEN DECAY AMP [ATTACK]
# A tone (FREQ may be an exponential sweep "f1/f2") falling by 100 dB per DECAY seconds, LEN
# seconds long, with a quarter-sine attack (default 2 ms).
tone() {
  local out=$1 wave=$2 freq=$3 len=$4 decay=$5 amp=$6 attack=${7:-0.002}
  # shellcheck disable=SC2046  # the envelope is a list of effect arguments
  sx -n -r $RATE -c 1 "$out" synth "$len" "$wave" "$freq" \
     $(envelope q "$attack" "$len" "$decay") vol "$(calc "$amp * $HEADROOM")"
}

# noise OUT LEN LOW HIGH COLOUR ATTACK DECAY AMP
# Band-limited noise (highpass LOW, lowpass HIGH) with a half-cosine attack and a decay as in tone.
noise() {
  local out=$1 len=$2 low=$3 high=$4 colour=$5 attack=$6 decay=$7 amp=$8
  # shellcheck disable=SC2046
  sx -n -r $RATE -c 1 "$out" synth "$len" "$colour" gain -6 highpass "$low" lowpass "$high" \
     lowpass "$high" gain -n -1 $(envelope h "$attack" "$len" "$decay") \
     vol "$(calc "$amp * $HEADROOM")"
}

# swish OUT LEN FROM TO WIDTH ATTACK DECAY AMP
# A band of noise about 2*WIDTH Hz wide whose centre glides from FROM to TO Hz: low-passed noise
# ring-modulated by a sine sweep. The sound of paper and card surfaces rubbing.
swish() {
  local out=$1 len=$2 from=$3 to=$4 width=$5 attack=$6 decay=$7 amp=$8
  # shellcheck disable=SC2046
  sx -n -r $RATE -c 1 "$out" synth "$len" whitenoise lowpass "$width" lowpass "$width" \
     synth "$len" sine fmod "$from/$to" gain -n -1 $(envelope h "$attack" "$len" "$decay") \
     vol "$(calc "$amp * $HEADROOM")"
}

# mix OUT FILE OFFSET VOLUME [FILE OFFSET VOLUME ...]
# Sums the files, each delayed by OFFSET seconds and scaled by VOLUME.
mix() {
  local out=$1; shift
  local args=() i=0
  while [[ $# -gt 0 ]]; do
    local file=$1 offset=$2 volume=$3; shift 3
    i=$((i + 1))
    if [[ $offset != 0 ]]; then
      sx "$file" "$out.in$i.sox" pad "$offset"
      file=$out.in$i.sox
    fi
    args+=(-v "$volume" "$file")
  done
  if [[ ${#args[@]} -eq 2 ]]; then
    sx "${args[@]}" "$out"
  else
    sx -m "${args[@]}" "$out"
  fi
}

# marimba OUT NOTE LEN [DECAY] [AMP]
# A struck wooden bar: the fundamental, the bar's fourth-octave overtone (3.93x) fading fast,
# a faint tenth (9.2x) and a tiny mallet knock.
marimba() {
  local out=$1 f; f=$(hz "$2"); local len=$3 decay=${4:-1.2} amp=${5:-1}
  tone "$out.p1.sox" sine "$f" "$len" "$decay" 0.75
  tone "$out.p2.sox" sine "$(calc "$f * 3.93")" "$len" "$(calc "$decay * 0.22")" 0.18
  local parts=("$out.p1.sox" 0 "$amp" "$out.p2.sox" 0 "$amp")
  local f3; f3=$(calc "$f * 9.2")
  if awk "BEGIN { exit !($f3 < 12000) }"; then
    tone "$out.p3.sox" sine "$f3" "$len" "$(calc "$decay * 0.08")" 0.05
    parts+=("$out.p3.sox" 0 "$amp")
  fi
  noise "$out.k.sox" 0.012 200 3000 pinknoise 0.0015 0.03 0.12
  parts+=("$out.k.sox" 0 "$amp")
  mix "$out" "${parts[@]}"
}

# bell OUT NOTE LEN [DECAY] [AMP]
# A small bright bell / glockenspiel bar: fundamental plus octave and inharmonic partials
# (2.76x, 5.4x) that fade faster than the fundamental.
bell() {
  local out=$1 f; f=$(hz "$2"); local len=$3 decay=${4:-2.0} amp=${5:-1}
  tone "$out.p1.sox" sine "$f" "$len" "$decay" 0.6
  tone "$out.p2.sox" sine "$(calc "$f * 2")" "$len" "$(calc "$decay * 0.5")" 0.14
  tone "$out.p3.sox" sine "$(calc "$f * 2.76")" "$len" "$(calc "$decay * 0.3")" 0.16
  local parts=("$out.p1.sox" 0 "$amp" "$out.p2.sox" 0 "$amp" "$out.p3.sox" 0 "$amp")
  local f4; f4=$(calc "$f * 5.4")
  if awk "BEGIN { exit !($f4 < 16000) }"; then
    tone "$out.p4.sox" sine "$f4" "$len" "$(calc "$decay * 0.12")" 0.06
    parts+=("$out.p4.sox" 0 "$amp")
  fi
  mix "$out" "${parts[@]}"
}

# harp OUT NOTE LEN [AMP]
# A plucked string, softened so it sounds like a harp rather than a steel guitar.
harp() {
  local out=$1 f; f=$(hz "$2"); local len=$3 amp=${4:-1}
  sx -n -r $RATE -c 1 "$out" synth "$len" pluck "$f" highpass 80 lowpass 3500 lowpass 5000 \
     fade q 0.003 -0 "$(calc "$len * 0.6")" vol "$(calc "$amp * $HEADROOM")"
}

# tap OUT [PITCH] [AMP]
# A card put down on the felt: a short dull knock of noise over a small body thump at PITCH Hz.
tap() {
  local out=$1 pitch=${2:-280} amp=${3:-1}
  noise "$out.n.sox" 0.035 350 3200 pinknoise 0.001 0.07 0.8
  tone "$out.t.sox" sine "$pitch/$(calc "$pitch * 0.7")" 0.05 0.1 0.35 0.001
  mix "$out" "$out.n.sox" 0 "$amp" "$out.t.sox" 0 "$amp"
}

# sequence OUT KIND LEN DECAY STEP NOTE... : notes of one instrument, STEP seconds apart.
sequence() {
  local out=$1 kind=$2 len=$3 decay=$4 step=$5; shift 5
  local parts=() i=0
  for note in "$@"; do
    "$kind" "$out.n$i.sox" "$note" "$len" "$decay"
    parts+=("$out.n$i.sox" "$(calc "$i * $step")" 1)
    i=$((i + 1))
  done
  mix "$out" "${parts[@]}"
}

# loudness FILE: "PEAK RMS50" in dB: the sample peak and the RMS of the loudest 50 ms
# (windows of 50 ms every 10 ms).
loudness() {
  sx "$1" -t dat - | awk -v rate=$RATE '
    /^;/ { next }
    { v = $2; if (v < 0) v = -v; if (v > pk) pk = v
      acc += $2 * $2; if (++fill == rate / 100) { block[nb++] = acc; acc = 0; fill = 0 } }
    END {
      if (fill > 0) block[nb++] = acc
      for (i = 0; i < nb; i++) {
        sum = 0; for (j = i; j < i + 5 && j < nb; j++) sum += block[j]
        if (sum > best) best = sum
      }
      rms = sqrt(best / (rate * 0.05))
      printf "%.2f %.2f\n", (pk > 0 ? 20 * log(pk) / log(10) : -200), (rms > 0 ? 20 * log(rms) / log(10) : -200) }'
}

# gain_for FILE: the gain in dB that brings FILE to the common level: the peak at PEAK_DB, but the
# loudest 50 ms no louder than LOUD_DB RMS, so that dense sounds do not stand out.
gain_for() {
  loudness "$1" | awk -v peak="$PEAK_DB" -v loud="$LOUD_DB" '
    { g = peak - $1; if (loud - $2 < g) g = loud - $2; printf "%.2f\n", g }'
}

# finish IN [FADE] : fades both ends (the end over FADE seconds), sets the level, encodes $out.
# 3 ms of lead-in silence keep the encoder's pre-echo of a sharp first attack inside the file.
finish() {
  local in=$1 fadeout=${2:-0.015}
  sx "$in" "$w/faded.sox" fade h 0.002 -0 "$fadeout" pad 0.003
  sx "$w/faded.sox" -b 16 "$w/final.wav" gain "$(gain_for "$w/faded.sox")"
  encode "$w/final.wav"
}

# finish_loop IN : as finish but without fades, so that the end joins the start.
finish_loop() {
  sx "$1" -b 16 "$w/final.wav" gain "$(gain_for "$1")"
  encode "$w/final.wav"
}

encode() {
  mkdir -p "$(dirname "$out")"
  "$LAME" --quiet --noreplaygain -m m -b "$BITRATE" -q 2 "$1" "$out.part"
  mv -f "$out.part" "$out"
}

# ---------------------------------------------------------------------------------------------
# The sounds.

# Collect notes: a major pentatonic run from C5 to A6, so successive collections climb.
readonly SCORE_NOTES=(C5 D5 E5 G5 A5 C6 D6 E6 G6 A6)

case $name in
  audio/click_setting.mp3)
    # A soft wooden "tock".
    tone "$w/a.sox" sine 1250 0.07 0.16 0.8
    tone "$w/b.sox" sine 3400 0.07 0.04 0.15
    noise "$w/c.sox" 0.01 800 6000 pinknoise 0.0005 0.015 0.25
    mix "$w/s.sox" "$w/a.sox" 0 1 "$w/b.sox" 0 1 "$w/c.sox" 0 1
    finish "$w/s.sox" 0.01
    ;;

  audio_btn_click.mp3)
    # A round, rising "pop".
    tone "$w/a.sox" sine 520/980 0.08 0.2 0.9 0.001
    noise "$w/b.sox" 0.008 1000 5000 pinknoise 0.0005 0.012 0.15
    mix "$w/s.sox" "$w/a.sox" 0 1 "$w/b.sox" 0 1
    finish "$w/s.sox" 0.012
    ;;

  audio/score_[0-9]*.mp3)
    index=${name#audio/score_}
    index=${index%.mp3}
    if [[ ! $index =~ ^([1-9]|10)$ ]]; then
      echo "$0: no sound is defined for $name" >&2
      exit 1
    fi
    marimba "$w/a.sox" "${SCORE_NOTES[$((index - 1))]}" 0.45 1.3
    finish "$w/a.sox" 0.04
    ;;

  audio/flip.mp3)
    # A soft "thwip" rising in pitch as the card turns, and a light touch-down.
    swish "$w/a.sox" 0.1 1600 5200 1400 0.02 0.22 1
    tap "$w/b.sox" 320 0.35
    mix "$w/s.sox" "$w/a.sox" 0 0.9 "$w/b.sox" 0.075 1
    finish "$w/s.sox"
    ;;

  audio/flip_over.mp3)
    # The waste pile turned back over: a longer falling whoosh with a brief riffle, then the
    # stack set down.
    swish "$w/a.sox" 0.3 3800 1400 1800 0.07 0.8 1
    parts=("$w/a.sox" 0 0.8)
    for i in 0 1 2 3 4; do
      noise "$w/r$i.sox" 0.02 1500 6000 whitenoise 0.001 0.05 0.3
      parts+=("$w/r$i.sox" "$(calc "0.05 + $i * 0.04")" 1)
    done
    tap "$w/b.sox" 230 0.8
    parts+=("$w/b.sox" 0.29 1)
    mix "$w/s.sox" "${parts[@]}"
    finish "$w/s.sox" 0.02
    ;;

  audio/deal.mp3)
    # A riffle: a quick train of card snaps, speeding up and fading a little at the end.
    offsets=(0 0.05 0.095 0.14 0.18 0.22 0.255 0.29 0.325 0.36 0.39 0.42 0.45 0.48 0.51 0.54)
    centres=(2600 3200 2900 3500 2700 3300 3000 3600 2800 3400 3100 2700 3500 2900 3300 3000)
    parts=()
    for i in "${!offsets[@]}"; do
      swish "$w/k$i.sox" 0.035 "${centres[$i]}" "$(calc "${centres[$i]} * 1.3")" 1800 0.002 0.09 1
      parts+=("$w/k$i.sox" "${offsets[$i]}" "$(calc "0.55 - $i * 0.012")")
    done
    swish "$w/bed.sox" 0.6 2000 2600 1500 0.05 1.5 0.25
    parts+=("$w/bed.sox" 0 1)
    tap "$w/end.sox" 260 0.5
    parts+=("$w/end.sox" 0.56 1)
    mix "$w/s.sox" "${parts[@]}"
    finish "$w/s.sox" 0.03
    ;;

  audio/card_move_1.mp3)
    # One card slid across the table and put down.
    swish "$w/a.sox" 0.16 2400 3400 2000 0.05 0.35 1
    tap "$w/b.sox" 290 0.6
    mix "$w/s.sox" "$w/a.sox" 0 0.8 "$w/b.sox" 0.14 1
    finish "$w/s.sox" 0.02
    ;;

  audio/card_move_2.mp3)
    # A small stack slid and put down: fuller and lower than one card, with a heavier landing.
    swish "$w/a.sox" 0.2 1300 1900 1200 0.06 0.45 1
    swish "$w/b.sox" 0.2 3000 3900 2000 0.06 0.4 1
    tap "$w/c.sox" 220 0.9
    mix "$w/s.sox" "$w/a.sox" 0 0.55 "$w/b.sox" 0.01 0.45 "$w/c.sox" 0.18 1
    finish "$w/s.sox" 0.02
    ;;

  audio/card_shake.mp3)
    # A quick double tap of the card wobbling in place.
    tap "$w/a.sox" 300 1
    tap "$w/b.sox" 340 0.85
    swish "$w/c.sox" 0.16 1800 2300 1500 0.01 0.5 0.25
    mix "$w/s.sox" "$w/a.sox" 0 1 "$w/b.sox" 0.085 1 "$w/c.sox" 0 1
    finish "$w/s.sox" 0.02
    ;;

  audio/undo.mp3)
    # A swish pulled backwards (swelling, falling) over a soft descending glide.
    swish "$w/a.sox" 0.22 4200 1600 1600 0.16 2.0 1
    tone "$w/b.sox" triangle 900/520 0.22 0.6 0.35 0.03
    mix "$w/s.sox" "$w/a.sox" 0 0.4 "$w/b.sox" 0.02 1
    finish "$w/s.sox" 0.05
    ;;

  audio/use_magic.mp3)
    # A wand flick: a rising shimmer of fast bell notes over an upward whoosh.
    notes=(C6 D6 E6 G6 A6 C7 D7 E7 G7)
    parts=()
    for i in "${!notes[@]}"; do
      bell "$w/n$i.sox" "${notes[$i]}" 0.45 0.9
      parts+=("$w/n$i.sox" "$(calc "$i * 0.04")" "$(calc "0.45 + $i * 0.03")")
    done
    swish "$w/w.sox" 0.45 1500 7000 1500 0.2 1.6 1
    parts+=("$w/w.sox" 0 0.45)
    mix "$w/s.sox" "${parts[@]}"
    finish "$w/s.sox" 0.12
    ;;

  audio/add_magic.mp3)
    # The wand arrives: a bright two-bell chime with a sparkle on top.
    bell "$w/a.sox" G6 0.7 1.6
    bell "$w/b.sox" C7 0.65 1.6
    bell "$w/c.sox" E7 0.3 0.5
    bell "$w/d.sox" G7 0.25 0.4
    mix "$w/s.sox" "$w/a.sox" 0 0.8 "$w/b.sox" 0.05 0.8 "$w/c.sox" 0.11 0.35 "$w/d.sox" 0.16 0.3
    finish "$w/s.sox" 0.12
    ;;

  audio/collect_coin.mp3)
    # A coin: a short high note stepping up a fourth to a ringing one.
    bell "$w/a.sox" B6 0.08 0.5
    bell "$w/b.sox" E7 0.4 1.0
    mix "$w/s.sox" "$w/a.sox" 0 0.9 "$w/b.sox" 0.07 1
    finish "$w/s.sox" 0.06
    ;;

  audio/harp_flourish.mp3)
    # A harp glissando up two octaves of C major, the top note left ringing.
    notes=(C4 D4 E4 F4 G4 A4 B4 C5 D5 E5 F5 G5 A5 B5 C6)
    parts=()
    for i in "${!notes[@]}"; do
      harp "$w/n$i.sox" "${notes[$i]}" 1.4
      parts+=("$w/n$i.sox" "$(calc "$i * 0.042")" "$(calc "0.5 + $i * 0.015")")
    done
    bell "$w/top.sox" C6 1.1 2.2
    parts+=("$w/top.sox" "$(calc "14 * 0.042")" 0.5)
    mix "$w/s.sox" "${parts[@]}"
    finish "$w/s.sox" 0.25
    ;;

  audio/win_anime.mp3)
    # A looping arpeggio, C - Am - F - G, eighth notes at 150 bpm (0.2 s), 3.2 s per turn.
    # The last slot is a rest so the seam falls where the notes have died away; the tails that
    # run past the end are folded back onto the start, so the file loops without a gap or a jump.
    step=0.2
    period=3.2
    arp=(C5 E5 G5 C6  A4 C5 E5 A5  F4 A4 C5 F5  G4 B4 D5 -)
    bass=(C4 A3 F3 G3)
    parts=()
    for i in "${!arp[@]}"; do
      [[ ${arp[$i]} == - ]] && continue
      marimba "$w/n$i.sox" "${arp[$i]}" 0.9 0.9
      bell "$w/g$i.sox" "${arp[$i]}" 0.6 0.7
      parts+=("$w/n$i.sox" "$(calc "$i * $step")" 0.7 "$w/g$i.sox" "$(calc "$i * $step")" 0.25)
    done
    for i in "${!bass[@]}"; do
      marimba "$w/b$i.sox" "${bass[$i]}" 0.8 0.9
      parts+=("$w/b$i.sox" "$(calc "$i * 4 * $step")" 0.6)
    done
    mix "$w/long.sox" "${parts[@]}"
    sx "$w/long.sox" "$w/head.sox" trim 0 "$period"
    sx "$w/long.sox" "$w/tail.sox" trim "$period"
    mix "$w/s.sox" "$w/head.sox" 0 1 "$w/tail.sox" 0 1
    sx "$w/s.sox" "$w/loop.sox" trim 0 "$period"
    finish_loop "$w/loop.sox"
    ;;

  audio/you_win.mp3)
    # A fanfare: a quick rising C major arpeggio into a held, shimmering chord.
    sequence "$w/run.sox" bell 0.5 1.0 0.1 C5 E5 G5
    bell "$w/c1.sox" C6 1.5 2.6
    bell "$w/c2.sox" E6 1.45 2.4
    bell "$w/c3.sox" G6 1.4 2.2
    marimba "$w/lo.sox" C4 1.5 2.0
    # A soft brass-like pad under the chord: low-passed sawtooth with a slow attack.
    sx -n -r $RATE -c 1 "$w/pad.sox" synth 1.3 sawtooth "$(hz C5)" synth 1.3 sawtooth mix "$(hz G5)" \
       lowpass 1800 lowpass 2400 tremolo 5.5 12 fade h 0.05 1.3 0.7 vol "$(calc "0.5 * $HEADROOM")"
    mix "$w/s.sox" "$w/run.sox" 0 0.8 "$w/c1.sox" 0.3 0.55 "$w/c2.sox" 0.32 0.45 \
        "$w/c3.sox" 0.34 0.4 "$w/lo.sox" 0.3 0.5 "$w/pad.sox" 0.3 0.35
    finish "$w/s.sox" 0.3
    ;;

  audio/no_move.mp3)
    # A gentle falling "oh well": three soft notes down to a low one.
    sequence "$w/run.sox" marimba 0.6 1.4 0.17 E5 C5 A4
    tone "$w/lo.sox" triangle "$(hz A3)" 0.55 1.6 0.2 0.02
    mix "$w/s.sox" "$w/run.sox" 0 1 "$w/lo.sox" 0.34 1
    finish "$w/s.sox" 0.15
    ;;

  audio/game_window_open.mp3)
    # A soft upward whoosh and glide.
    swish "$w/a.sox" 0.24 1200 3600 1500 0.1 0.9 1
    tone "$w/b.sox" sine 480/960 0.22 0.5 0.45 0.02
    mix "$w/s.sox" "$w/a.sox" 0 0.6 "$w/b.sox" 0 1
    finish "$w/s.sox" 0.05
    ;;

  audio/game_window_close.mp3)
    # The mirror of opening: a soft downward whoosh and glide.
    swish "$w/a.sox" 0.24 3600 1200 1500 0.1 0.9 1
    tone "$w/b.sox" sine 960/480 0.22 0.5 0.45 0.02
    mix "$w/s.sox" "$w/a.sox" 0 0.6 "$w/b.sox" 0 1
    finish "$w/s.sox" 0.05
    ;;

  audio/hint_button.mp3)
    # "Here's an idea": two quick high bell notes, a fifth apart.
    bell "$w/a.sox" E6 0.3 0.8
    bell "$w/b.sox" B6 0.32 1.0
    mix "$w/s.sox" "$w/a.sox" 0 0.8 "$w/b.sox" 0.08 0.8
    finish "$w/s.sox" 0.08
    ;;

  audio/switch_page.mp3)
    # A page turned: a short paper swish with a light tick.
    swish "$w/a.sox" 0.13 5200 3000 2500 0.025 0.3 1
    tone "$w/b.sox" sine 1500 0.03 0.08 0.25 0.004
    mix "$w/s.sox" "$w/a.sox" 0 0.8 "$w/b.sox" 0.09 1
    finish "$w/s.sox" 0.02
    ;;

  audio/reward.mp3)
    # A bright reward: a rising G major arpeggio on bells into a sparkling top chord.
    sequence "$w/run.sox" bell 0.7 1.4 0.08 G5 B5 D6 G6
    bell "$w/t1.sox" B6 0.8 1.8
    bell "$w/t2.sox" D7 0.75 1.6
    sequence "$w/sp.sox" bell 0.2 0.35 0.05 G7 B7 D8 B7
    mix "$w/s.sox" "$w/run.sox" 0 0.8 "$w/t1.sox" 0.32 0.45 "$w/t2.sox" 0.34 0.4 "$w/sp.sox" 0.4 0.2
    finish "$w/s.sox" 0.25
    ;;

  audio/star_fly.mp3)
    # A shimmering rise: a trembling sweep over an upward airy whoosh.
    sx -n -r $RATE -c 1 "$w/a.sox" synth 0.55 sine 1100/3400 tremolo 28 70 \
       fade h 0.12 0.55 0.3 vol "$(calc "0.5 * $HEADROOM")"
    swish "$w/b.sox" 0.55 2500 8000 1500 0.15 1.6 1
    mix "$w/s.sox" "$w/a.sox" 0 1 "$w/b.sox" 0 0.45
    finish "$w/s.sox" 0.08
    ;;

  audio/crown_down.mp3)
    # The crown lands: a soft thump and a bright ringing chord.
    tone "$w/a.sox" sine 180/80 0.15 0.35 0.9 0.002
    noise "$w/k.sox" 0.04 200 2000 pinknoise 0.002 0.08 0.4
    bell "$w/b.sox" C6 0.75 1.8
    bell "$w/c.sox" G6 0.72 1.6
    bell "$w/d.sox" C7 0.7 1.4
    mix "$w/s.sox" "$w/a.sox" 0 0.8 "$w/k.sox" 0 0.8 "$w/b.sox" 0.02 0.45 "$w/c.sox" 0.03 0.35 \
        "$w/d.sox" 0.04 0.3
    finish "$w/s.sox" 0.15
    ;;

  *)
    echo "$0: no sound is defined for $name" >&2
    exit 1
    ;;
esac
