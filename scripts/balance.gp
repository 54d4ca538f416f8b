# Plots of an autoplay balancing run, one line per seed, from dir/seed-<S>.dat
# (columns: minute money treated treated_in_minute beds purchases).
# gnuplot -e "dir='build-balance'; seeds='1 2 3'" scripts/balance.gp
file(s) = sprintf("%s/seed-%s.dat", dir, s)
n = words(seeds)
# Seeds that play alike draw one over another: the first widest, so each stays visible.
width(k) = 1 + 2.5 * (n - k) / (n > 1 ? n - 1 : 1)
set grid
set key top left
set xlabel "game time (minutes)"
set style data linespoints
set pointsize 0.5
set yrange [0:*]
set offsets 0, 0, graph 0.05, 0  # room above the highest line

# Per figure: the PNG's name, the y label, the column plotted.
names = "money treated beds purchases"
ylabels = "currency patients beds purchases"
columns = "2 4 5 6"
title(i) = i == 1 ? "Money" : i == 2 ? "Patients treated per minute" : i == 3 ? "Beds in play" : "Things bought"

do for [i = 1:4] {
  set terminal pngcairo size 900, 540 font ",11"
  set output sprintf("%s/%s.png", dir, word(names, i))
  set title title(i)
  set ylabel word(ylabels, i)
  c = int(word(columns, i))
  if (i >= 3) { plot for [k = 1:n] file(word(seeds, k)) using 1:c with fsteps lw width(k) title "seed ".word(seeds, k) } \
  else { plot for [k = 1:n] file(word(seeds, k)) using 1:c lw width(k) title "seed ".word(seeds, k) }
  unset output
}

set terminal pngcairo size 1400, 900 font ",10"
set output sprintf("%s/balance.png", dir)
set multiplot layout 2, 2 title "Ward Round autoplay balance"
do for [i = 1:4] {
  set title title(i)
  set ylabel word(ylabels, i)
  c = int(word(columns, i))
  if (i >= 3) { plot for [k = 1:n] file(word(seeds, k)) using 1:c with fsteps lw width(k) title "seed ".word(seeds, k) } \
  else { plot for [k = 1:n] file(word(seeds, k)) using 1:c lw width(k) title "seed ".word(seeds, k) }
}
unset multiplot
unset output
