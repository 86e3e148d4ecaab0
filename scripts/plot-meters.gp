# Plots a meters trace (fenmarrow-sim run --meters) as meters.png: the four needs over the session.
# Usage: gnuplot -e "trace='meters.txt'; out='meters.png'" scripts/plot-meters.gp
set terminal pngcairo size 1280,560 font "Sans,12" noenhanced
set output out
set title "Fenmarrow demo: the wolf's four meters over the session"
set xlabel "game time (minutes)"
set ylabel "meter (percent of full)"
set yrange [0:105]
set ytics 0,25,100
set grid ytics xtics lc rgb "#d0d0d0"
set key outside right top vertical
set border lw 1.2
# Game time in ms to minutes; fractions to percent.
plot trace using ($1/60000):($2*100) with lines lw 2.5 lc rgb "#be2828" title "health", \
     ""    using ($1/60000):($3*100) with lines lw 2.5 lc rgb "#dcaf23" title "stamina", \
     ""    using ($1/60000):($4*100) with lines lw 4 lc rgb "#37af46" title "hunger", \
     ""    using ($1/60000):($5*100) with lines lw 2.5 dt (8,5) lc rgb "#2d82d7" title "thirst"
