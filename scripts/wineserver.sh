#!/bin/sh
# The Wine server that a program under Wine starts for the build's prefix (the scripts
# that run the Windows build point WINESERVER here; see scripts/wine-prefix.sh).
#
# Debian's own wineserver command starts the server with -p0: it stops, with the
# prefix's services, whenever no program is running, and the next program starts them
# all again, so programs started close together meet a server that is starting or
# stopping. This one stays FENMARROW_WINESERVER_LINGER seconds (default 60) after the
# last program ends. Its messages go to FENMARROW_WINESERVER_LOG rather than to the
# output of the program that happened to start it, which a test would wait on.
linger=${FENMARROW_WINESERVER_LINGER:-60}
log=${FENMARROW_WINESERVER_LOG:-/dev/null}
server=/usr/lib/wine/wineserver64
if [ ! -x "$server" ]; then server=$(command -v wineserver); fi
exec "$server" -p"$linger" "$@" </dev/null >/dev/null 2>>"$log"
