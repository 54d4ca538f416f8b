# Plots of an autoplay balancing run, one line per run (a bot and a seed), from dir/<run>.dat
# (columns: minute money treated treated_in_minute beds purchases occupancy_percent).
# gnuplot -e "dir='build-balance'; runs='seed-1 human-seed-1'" scripts/balance.gp
file(s) = sprintf("%s/%s.dat", dir, s)
n = words(runs)
# Runs that play alike draw one over another: the first widest, so each stays visible.
width(k) = 1 + 2.5 * (n - k) / (n > 1 ? n - 1 : 1)
# The default bot's runs solid, the human-paced bot's dashed.
dash(k) = strstrt(word(runs, k), "human") > 0 ? 2 : 1
set grid
set key top left
set xlabel "game time (minutes)"
set style data linespoints
set pointsize 0.5
set yrange [0:*]
set offsets 0, 0, graph 0.05, 0  # room above the highest line

# Per figure: the PNG's name, the y label, the column plotted.
names = "money treated beds purchases occupancy"
ylabels = "currency patients beds purchases percent"
columns = "2 4 5 6 7"
title(i) = i == 1 ? "Money" : i == 2 ? "Patients treated per minute" : i == 3 ? "Beds in play" : \
           i == 4 ? "Things bought" : "Beds holding a patient (mean over the minute)"

do for [i = 1:5] {
  set terminal pngcairo size 900, 540 font ",11"
  set output sprintf("%s/%s.png", dir, word(names, i))
  set title title(i)
  set ylabel word(ylabels, i)
  c = int(word(columns, i))
  if (i == 3 || i == 4) { plot for [k = 1:n] file(word(runs, k)) using 1:c with fsteps lw width(k) dt dash(k) title word(runs, k) } \
  else { plot for [k = 1:n] file(word(runs, k)) using 1:c lw width(k) dt dash(k) title word(runs, k) }
  unset output
}

set terminal pngcairo size 1800, 900 font ",10"
set output sprintf("%s/balance.png", dir)
set multiplot layout 2, 3 title "Ward Round autoplay balance (solid: default bot, dashed: --autoplay=human)"
do for [i = 1:5] {
  set title title(i)
  set ylabel word(ylabels, i)
  c = int(word(columns, i))
  if (i == 3 || i == 4) { plot for [k = 1:n] file(word(runs, k)) using 1:c with fsteps lw width(k) dt dash(k) title word(runs, k) } \
  else { plot for [k = 1:n] file(word(runs, k)) using 1:c lw width(k) dt dash(k) title word(runs, k) }
}
unset multiplot
unset output
